// The status line: simulated date and time, local sidereal time, site, and clock speed,
// in white along the bottom of the window.
#pragma once
#include <cstdint>

#include "time/observer_clock.h"

// Labels of the eleven clock speeds (simulated minutes per real minute, negative running
// backwards), seven columns wide with the number right-aligned.
extern const char* const kSpeedLabels[11];

void drawStatusLine(const ObserverClock& clock, int32_t speedIndex);
