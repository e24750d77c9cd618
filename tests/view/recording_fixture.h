// A fresh recording kit for every test, and short ways to look at what was drawn.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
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

inline std::vector<KitCall> callsOfKind(KitCallKind kind) {
    std::vector<KitCall> found;
    for (const KitCall& call : kitRecordCalls()) {
        if (call.kind == kind) found.push_back(call);
    }
    return found;
}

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
