// The function keys and the wheel. Every key acts on its level, read once a frame: a held
// key repeats its action each frame, and the "off" key of a toggle wins over its "on" key.
#pragma once
#include <cstdint>

#include "view/display_toggles.h"

constexpr int32_t kSlowestSpeedIndex = 0;
constexpr int32_t kRealTimeSpeedIndex = 5;
constexpr int32_t kFastestSpeedIndex = 10;

// F3/F4 ground, F5/F6 stars (F6 takes the figures along), F7/F8 planets, F11/F12 figures.
void applyToggleKeys(const uint8_t keys[256], DisplayToggles& toggles);
// One speed step per frame whatever the number of notches, away from the user faster
// forwards; any turn sets forceStep, even at the ends of the range.
void applyWheelNotches(int notches, int32_t& speedIndex, bool& forceStep);
// Reads the kit's wheel count and applies it.
void applyWheel(int32_t& speedIndex, bool& forceStep);
