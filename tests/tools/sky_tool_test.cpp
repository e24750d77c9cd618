// orbelune-sky as a user runs it: the present in any time zone, the site file of the
// working directory held to the planetarium's own rules, and catalogues that are no
// catalogue.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <glob.h>
#include <string>
#include <vector>
#include <algorithm>
#include <sys/wait.h>

namespace {

// Standard output of a shell command; `status` gets its exit status.
std::string run(const std::string& command, int* status = nullptr) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return out;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
    const int raw = pclose(pipe);
    const int exitStatus = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    if (status != nullptr) *status = exitStatus;
    return exitStatus == 0 ? out : "failed: " + out;
}

std::string faketimeLibrary() {
    glob_t found{};
    std::string path;
    if (glob("/usr/lib/*/faketime/libfaketime.so.1", 0, nullptr, &found) == 0 && found.gl_pathc > 0) {
        path = found.gl_pathv[0];
    }
    globfree(&found);
    return path;
}

// The wall-clock text of `instant` in zone `tz`, as libfaketime reads FAKETIME in that zone.
std::string wallClockIn(const char* tz, std::time_t instant) {
    const char* saved = std::getenv("TZ");
    const std::string before = saved != nullptr ? saved : "";
    setenv("TZ", tz, 1);
    tzset();
    std::tm local{};
    localtime_r(&instant, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    if (saved != nullptr) {
        setenv("TZ", before.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
    return text;
}

// Without --time the present instant is shown as civil time of UTC+9, whatever time zone the
// computer is set to: the same instant, pinned by libfaketime and written in each zone's own
// wall-clock time, gives the same places under every TZ.
TEST(SkyTool, ThePresentIsTheSameInstantInEveryTimeZone) {
    const std::string library = faketimeLibrary();
    if (library.empty()) GTEST_SKIP() << "libfaketime is missing (Debian package faketime)";
    const std::string tool = std::string(ORBELUNE_SKY_BIN) + " --site 35.681,139.767";

    // 2026-12-13 23:48 UT: late evening in London, 08:48 the next morning in Tokyo.
    const std::time_t instant = 1797205680;
    const std::string expected = run(tool + " --time 2026-12-14T08:48");
    ASSERT_EQ(expected.rfind("object,", 0), 0u) << expected;

    for (const char* tz : {"UTC", "Asia/Tokyo", "America/New_York", "Europe/London"}) {
        // In the sanitizer build the preloaded library comes before AddressSanitizer's
        // runtime, which it then must be told to accept.
        const std::string command = "TZ=" + std::string(tz) + " FAKETIME='@" + wallClockIn(tz, instant) +
                                    "' FAKETIME_DONT_FAKE_MONOTONIC=1 LD_PRELOAD=" + library +
                                    " ASAN_OPTIONS=\"${ASAN_OPTIONS:-}:verify_asan_link_order=0\" " + tool;
        EXPECT_EQ(run(command), expected) << "TZ=" << tz;
    }
}

// Without --site the site comes from ./location.txt, read by the planetarium's own rules: a
// byte-order mark is skipped, and a place off the Earth ends the tool with status 2.
TEST(SkyTool, TheSiteFileOfTheWorkingDirectoryFollowsThePlanetariumsRules) {
    const std::string directory = testing::TempDir() + "orbelune_sky_site";
    ASSERT_EQ(std::system(("mkdir -p " + directory).c_str()), 0);
    const std::string tool = "cd " + directory + " && " + ORBELUNE_SKY_BIN + " --time 2026-12-17T21:00";
    const std::string expected = run(std::string(ORBELUNE_SKY_BIN) + " --site 35.681,139.767 --time 2026-12-17T21:00");
    struct {
        const char* content;
        int status;
    } cases[] = {{"\xEF\xBB\xBF" "35.681,139.767\r\n", 0}, {"95,139.767\n", 2}, {"1e999,139.767\n", 2},
                 {"35.681,1e999\n", 2}};
    for (const auto& c : cases) {
        std::FILE* site = std::fopen((directory + "/location.txt").c_str(), "wb");
        ASSERT_NE(site, nullptr);
        std::fputs(c.content, site);
        std::fclose(site);
        int status = -1;
        const std::string out = run(tool + " 2>/dev/null", &status);
        EXPECT_EQ(status, c.status) << c.content;
        if (c.status == 0) {
            EXPECT_EQ(out, expected);
        }
    }
    std::remove((directory + "/location.txt").c_str());
    std::remove(directory.c_str());
}

// The day's events as CSV: every body in order, the Sun's six twilights, each time on the date
// asked for, and a body that stays up all day in one row.
TEST(SkyTool, EventsOfTheDayAsCsv) {
    int status = -1;
    const std::string tokyo =
        run(std::string(ORBELUNE_SKY_BIN) + " --site 35.6895,139.6917 --events --date 2026-06-21", &status);
    ASSERT_EQ(status, 0) << tokyo;
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < tokyo.size();) {
        const std::size_t end = tokyo.find('\n', start);
        lines.push_back(tokyo.substr(start, end - start));
        start = end + 1;
    }
    ASSERT_EQ(lines.front(), "object,event,time");
    EXPECT_EQ(lines.size(), 1u + 9u * 3u + 6u);
    EXPECT_EQ(lines[1].substr(0, 9), "sun,rise,");
    EXPECT_EQ(lines[4], "sun,astronomical_dawn," + lines[4].substr(22));
    EXPECT_EQ(lines[9], "sun,astronomical_dusk," + lines[9].substr(22));
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string time = lines[i].substr(lines[i].rfind(',') + 1);
        ASSERT_EQ(time.size(), 19u) << lines[i];
        EXPECT_EQ(time.substr(0, 11), "2026-06-21T") << lines[i];
    }
    EXPECT_NE(tokyo.find("sun,rise,2026-06-21T04:25:"), std::string::npos) << tokyo;

    const std::string polar = run(std::string(ORBELUNE_SKY_BIN) + " --site 70,25 --events --date 2026-06-21", &status);
    ASSERT_EQ(status, 0);
    EXPECT_NE(polar.find("\nsun,always_up,\nsun,none_astronomical_dawn,\nsun,none_nautical_dawn,"), std::string::npos)
        << polar;
    EXPECT_EQ(polar.find("sun,rise"), std::string::npos);
}

TEST(SkyTool, DescriptionAndTheApparentPlaces) {
    int status = -1;
    const std::string describe =
        run(std::string(ORBELUNE_SKY_BIN) + " --site 35.6895,139.6917 --describe --time 2026-03-03T20:38", &status);
    ASSERT_EQ(status, 0) << describe;
    ASSERT_EQ(describe.rfind("object,magnitude,illuminated_fraction,phase_angle_deg,elongation_deg,distance_au,"
                             "apparent_diameter_arcsec,moon_age_days\nsun,",
                             0),
              0u)
        << describe;
    // The full Moon: nearly all lit, its age given; the Sun's age field empty.
    EXPECT_NE(describe.find("\nmoon,-12."), std::string::npos) << describe;
    EXPECT_NE(describe.find(",\nmoon,"), std::string::npos) << describe;

    const std::string places = run(std::string(ORBELUNE_SKY_BIN) + " --site 35.6895,139.6917 --time 2026-06-21T12:00");
    ASSERT_EQ(places.rfind("object,ra_deg,dec_deg,azimuth_deg,altitude_deg,apparent_azimuth_deg,apparent_altitude_deg\n", 0),
              0u);
}

// A bad combination is one line on standard error and status 2.
TEST(SkyTool, BadEventArgumentsEndWithStatusTwo) {
    for (const char* args : {"--events --time 2026-06-21T12:00", "--events --date 2026-13-01", "--date 2026-06-01",
                             "--events --date 2040-01-01"}) {
        int status = -1;
        const std::string err = run(std::string(ORBELUNE_SKY_BIN) + " --site 35,135 " + args + " 2>&1 >/dev/null", &status);
        EXPECT_EQ(status, 2) << args;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << args << ": " << err;
    }
}

// Whatever the catalogue's path names, a faulty one ends the tool with one line on standard
// error and status 2: a device that never ends (not std::bad_alloc after gigabytes), a FIFO
// with no writer (not a hang), a file without a star; a path's control bytes are escaped.
TEST(SkyTool, ACatalogueThatIsNoCatalogueIsOneLineAndStatusTwo) {
    const std::string directory = testing::TempDir() + "orbelune_sky_catalogue";
    ASSERT_EQ(std::system(("rm -rf " + directory + " && mkdir -p " + directory + " && mkfifo " + directory +
                           "/fifo.txt && printf '1\\n2\\n3\\n4\\n5\\nno star\\n' > " + directory + "/empty.txt")
                              .c_str()),
              0);
    const std::string escaped = directory + "/\x1b[31mred.txt";
    for (const std::string& path :
         {std::string("/dev/zero"), directory + "/fifo.txt", directory + "/empty.txt", directory, escaped}) {
        const std::string shellPath =
            path == escaped ? "\"" + directory + "/$(printf '\\033[31mred.txt')\"" : "'" + path + "'";
        int status = -1;
        const std::string err = run(std::string("timeout 10 ") + ORBELUNE_SKY_BIN + " --site 35,139 --time 2026-12-17T21:00 --catalogue " +
                                        shellPath + " 2>&1 >/dev/null",
                                    &status);
        EXPECT_EQ(status, 2) << path;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_EQ(err.find('\x1b'), std::string::npos) << err;
        if (path == escaped) {
            EXPECT_NE(err.find("/\\x1b[31mred.txt is faulty"), std::string::npos) << err;
        }
    }
    std::system(("rm -rf " + directory).c_str());
}

}  // namespace
