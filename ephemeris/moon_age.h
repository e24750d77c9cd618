// The Moon's age (days since the last new moon, 月齢) and the name of its phase.
#pragma once

#include "ephemeris/body.h"

// The Moon's elongation in longitude from the Sun, degrees in [0, 360): 0 at new moon, 90 at
// first quarter, 180 at full moon, 270 at last quarter.
double moonSunLongitudeDeg(const BodyRecord& moon, const SunRecord& sun);

// Days from the last new moon (the Moon's and the Sun's apparent longitudes equal) to the
// instant of `tYears` (Julian years from 1975 January 0.0, the series' time argument): the
// series of the Sun and the Moon solved for the new moon by a few steps at the mean
// synodic rate, 12.1907 degrees a day. Reference: 29.53 days after one new moon, about 0
// again; half a lunation after it, about 14.77.
double moonAgeDays(double tYears);

// The phase's name as the planetarium writes it, UTF-8: "新月", "上弦", "満月", "下弦" within
// half a day's motion (6 degrees of elongation) of those moments; between them "三日月" (waxing
// crescent), "十三夜" (waxing gibbous), "居待月" (waning gibbous), "有明月" (waning crescent).
const char* moonPhaseName(double moonSunLongitudeDeg);
