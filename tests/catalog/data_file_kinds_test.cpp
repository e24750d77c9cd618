// What lies at a data file's path: every reader refuses, at once and without filling memory,
// what is no regular file of its format's size, and reads a sound file up to its limit.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "catalog/constellations.h"
#include "catalog/star_catalog.h"
#include "time/observer_clock.h"

namespace {

long peakResidentKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

struct Reader {
    const char* name;
    std::size_t limitBytes;
    std::string soundStart;  // a sound file's first bytes; the rest of the file is zeros
    std::function<bool(const char*)> readFaulty;
};

std::vector<Reader> readers() {
    static std::vector<StarRecord> stars(kStarCapacity);
    static std::vector<ConstellationRecord> figures(kConstellationCapacity);
    const std::string figureLine = std::string("a,1,2\r\n");
    std::string utf16;
    for (char c : figureLine) utf16 += std::string{c, '\0'};
    return {
        {"site", kSiteFileMaxBytes, "35.0,135.0\n",
         [](const char* path) {
             ObserverClock clock{};
             return readSiteFileFrom(clock, path);
         }},
        {"stars", kStarFileMaxBytes, "1\n2\n3\n4\n5\nHIP 5|01 00 00.0|+01 00 00|0|0|A0|5\n",
         [](const char* path) {
             int32_t count = 0;
             return loadStarCatalogueFrom(path, stars.data(), count);
         }},
        {"figures", kConstellationFileMaxBytes, utf16,
         [](const char* path) {
             int32_t count = 0;
             for (auto& figure : figures) figure = ConstellationRecord{};
             return readConstellationFileFrom(path, figures.data(), count);
         }},
    };
}

// A file of `size` bytes that starts with `start`: the rest is a hole, so a file of
// gigabytes costs nothing on the disc.
std::string sparseFile(const std::string& name, const std::string& start, off_t size) {
    const std::string path = testing::TempDir() + "orbelune_kinds_" + std::to_string(::getpid()) + "_" + name;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(::write(fd, start.data(), start.size()), static_cast<ssize_t>(start.size()));
    EXPECT_EQ(::ftruncate(fd, size), 0);
    ::close(fd);
    return path;
}

}  // namespace

TEST(DataFileKinds, ASoundFileIsReadUpToItsFormatsLimitAndNotAByteMore) {
    for (const Reader& reader : readers()) {
        const std::string atLimit = sparseFile(reader.name, reader.soundStart, static_cast<off_t>(reader.limitBytes));
        EXPECT_FALSE(reader.readFaulty(atLimit.c_str())) << reader.name << " at its limit";
        const std::string over = sparseFile(reader.name, reader.soundStart, static_cast<off_t>(reader.limitBytes) + 1);
        EXPECT_TRUE(reader.readFaulty(over.c_str())) << reader.name << " one byte over its limit";
        std::remove(atLimit.c_str());
        std::remove(over.c_str());
    }
}

TEST(DataFileKinds, WhatIsNoRegularFileOrFarTooLargeIsRefusedAtOnce) {
    const std::string fifo = testing::TempDir() + "orbelune_kinds_fifo_" + std::to_string(::getpid());
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // 50 GB for a few bytes of text: refused by its size, not read.
    const std::string huge = sparseFile("huge", "35.0,135.0\n", off_t{50} << 30);
    const std::string link = testing::TempDir() + "orbelune_kinds_link_" + std::to_string(::getpid());
    ASSERT_EQ(::symlink("/dev/zero", link.c_str()), 0);
    const long peakBefore = peakResidentKb();
    for (const Reader& reader : readers()) {
        // A FIFO with no writer would block its open for ever: a hang fails the test by its
        // time-out.
        for (const std::string& path : {fifo, huge, link, std::string("/dev/zero"), std::string("/dev/null"),
                                        testing::TempDir()}) {
            EXPECT_TRUE(reader.readFaulty(path.c_str())) << reader.name << ": " << path;
        }
    }
    EXPECT_LT(peakResidentKb() - peakBefore, 16 * 1024) << "kB of memory taken by files that were refused";
    std::remove(fifo.c_str());
    std::remove(huge.c_str());
    std::remove(link.c_str());
}
