// A fresh recording kit for every test, a working directory of its own, and held keys; the
// typed views of what was drawn are in recorded_calls.h.
#pragma once
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/record/kit_record.h"
#include "tests/view/recorded_calls.h"

// The remembered settings go to a folder of the test process's own, never the user's.
class RecordingKitTest : public ::testing::Test {
protected:
    void SetUp() override {
        kitRecordReset();
        kitRecordResetTime();
        configHome = std::filesystem::temp_directory_path() / ("orbelune-config-" + std::to_string(::getpid()));
        std::filesystem::remove_all(configHome);
        ::setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);
    }
    void TearDown() override {
        kitRecordReset();
        std::filesystem::remove_all(configHome);
    }
    std::filesystem::path configHome;
};

// The recording kit in a fresh, empty working directory of the test's own, with copies of
// the files of data/ the test asks for; the directory is left and removed afterwards.
class WorkingDirectoryTest : public RecordingKitTest {
protected:
    void SetUp() override {
        RecordingKitTest::SetUp();
        previous = std::filesystem::current_path();
        workDir = std::filesystem::temp_directory_path() /
                  ("orbelune-" + std::to_string(::getpid()) + "-" +
                   testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() + "-" +
                   testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(workDir);
        std::filesystem::create_directories(workDir / "asset");
        std::filesystem::current_path(workDir);
    }
    void TearDown() override {
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(workDir);
        RecordingKitTest::TearDown();
    }
    // Copies these files or folders of data/ (paths relative to it) into the directory.
    static void copyFromData(std::initializer_list<const char*> items) {
        const std::filesystem::path data = ORBELUNE_DATA_DIR;
        for (const char* item : items) {
            std::filesystem::copy(data / item, item,
                                  std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        }
    }

    std::filesystem::path previous;
    std::filesystem::path workDir;
};

// Key states with the given keys down.
struct HeldKeys {
    uint8_t states[256] = {};
    HeldKeys(std::initializer_list<int> codes) {
        for (int code : codes) states[code] = 1;
    }
};
