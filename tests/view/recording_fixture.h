// A fresh recording kit for every test, and short ways to look at what was drawn.
#pragma once
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/kit_record.h"

class RecordingKitTest : public ::testing::Test {
protected:
    void SetUp() override {
        kitRecordReset();
        kitRecordResetTime();
    }
    void TearDown() override { kitRecordReset(); }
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

inline std::vector<KitCall> callsOfKind(KitCallKind kind) {
    std::vector<KitCall> found;
    for (const KitCall& call : kitRecordCalls()) {
        if (call.kind == kind) found.push_back(call);
    }
    return found;
}

// Typed views of the recorded calls of one kind, in the order drawn.
struct TextCall {
    int x, y;  // top-left corner, pixels
    uint32_t colour;
    std::string text;  // UTF-8
};
struct SphereCall {
    KitVec3 centre;
    float radius;  // world units
    int divisions;
    bool filled;
    uint32_t diffuse, specular;
};
struct LineCall {
    KitVec3 from, to;
    uint32_t colour;
};
struct ImageCall {
    float x, y;  // top-left corner, pixels (whole pixels for the integer call)
    int image;
    bool transparent;
};
struct CircleCall {
    int centreX, centreY, radius;
    bool filled;
    int thickness;
    uint32_t colour;
};
struct ModelCall {
    int model;
    KitVec3 value;  // the position or the scale
};
struct CameraCall {
    KitVec3 eye;
    float v, h, t;  // by angles: vertical and horizontal rotation, twist
};

inline std::vector<TextCall> textCalls() {
    std::vector<TextCall> found;
    for (const KitCall& c : callsOfKind(kCallDrawText)) found.push_back({c.ints[0], c.ints[1], c.colour, c.text});
    return found;
}
inline std::vector<SphereCall> sphereCalls() {
    std::vector<SphereCall> found;
    for (const KitCall& c : callsOfKind(kCallDrawSphere)) {
        found.push_back({{c.floats[0], c.floats[1], c.floats[2]}, c.floats[3], c.ints[0], c.ints[1] != 0, c.colour,
                         static_cast<uint32_t>(c.ints[2])});
    }
    return found;
}
inline std::vector<LineCall> lineCalls() {
    std::vector<LineCall> found;
    for (const KitCall& c : callsOfKind(kCallDrawLine3D)) {
        found.push_back({{c.floats[0], c.floats[1], c.floats[2]}, {c.floats[3], c.floats[4], c.floats[5]}, c.colour});
    }
    return found;
}
// Images drawn at whole pixels and at float pixels, each in its own order.
inline std::vector<ImageCall> imageCalls() {
    std::vector<ImageCall> found;
    for (const KitCall& c : callsOfKind(kCallDrawImage)) {
        found.push_back({static_cast<float>(c.ints[0]), static_cast<float>(c.ints[1]), c.ints[2], c.ints[3] != 0});
    }
    return found;
}
inline std::vector<ImageCall> imageFCalls() {
    std::vector<ImageCall> found;
    for (const KitCall& c : callsOfKind(kCallDrawImageF)) found.push_back({c.floats[0], c.floats[1], c.ints[0], c.ints[1] != 0});
    return found;
}
inline std::vector<CircleCall> circleCalls() {
    std::vector<CircleCall> found;
    for (const KitCall& c : callsOfKind(kCallDrawCircle)) {
        found.push_back({c.ints[0], c.ints[1], c.ints[2], c.ints[3] != 0, c.ints[4], c.colour});
    }
    return found;
}
// kCallSetModelPosition or kCallSetModelScale.
inline std::vector<ModelCall> modelCalls(KitCallKind kind) {
    std::vector<ModelCall> found;
    for (const KitCall& c : callsOfKind(kind)) found.push_back({c.ints[0], {c.floats[0], c.floats[1], c.floats[2]}});
    return found;
}
struct PerspectiveCall {
    float fovYRad, nearZ, farZ;
};
struct CameraTargetCall {
    KitVec3 eye, target;
};
inline PerspectiveCall perspectiveOf(const KitCall& c) { return {c.floats[0], c.floats[1], c.floats[2]}; }
inline CameraCall cameraByAnglesOf(const KitCall& c) {
    return {{c.floats[0], c.floats[1], c.floats[2]}, c.floats[3], c.floats[4], c.floats[5]};
}
inline CameraTargetCall cameraByTargetOf(const KitCall& c) {
    return {{c.floats[0], c.floats[1], c.floats[2]}, {c.floats[3], c.floats[4], c.floats[5]}};
}
inline KitVec3 lightOf(const KitCall& c) { return {c.floats[0], c.floats[1], c.floats[2]}; }

inline std::vector<KitCallKind> callKinds() {
    std::vector<KitCallKind> kinds;
    for (const KitCall& call : kitRecordCalls()) kinds.push_back(call.kind);
    return kinds;
}

// Key states with the given keys down.
struct HeldKeys {
    uint8_t states[256] = {};
    HeldKeys(std::initializer_list<int> codes) {
        for (int code : codes) states[code] = 1;
    }
};
