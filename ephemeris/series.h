// Abbreviated trigonometric series of the Sun, the Moon and the planets. Each reads one
// time field of its record (tYears, or tCenturies for Mercury, Uranus and Neptune) and
// writes its place: the Sun its apparent longitude and distance, the Moon its geocentric
// longitude, latitude and distance, a planet its heliocentric longitude, latitude and
// radius vector.
//
// The series are short (a handful of periodic terms each, a few amplitudes growing in
// time), in time counted from 1975 January 0.0 or J2000.0. The apparent places built on them
// stay within 0.025 degrees of true apparent places from a high-precision ephemeris over
// the clock's range, 2015 to 2034 (Jupiter the worst, then Mars); the AccuracyReference
// test holds each body to its measured budget. Outside that range they promise nothing.
#pragma once
#include "ephemeris/body.h"

void sunSeries(SunRecord& sun);
void moonSeries(BodyRecord& moon);
void mercurySeries(BodyRecord& record);
void venusSeries(BodyRecord& record);
void marsSeries(BodyRecord& record);
void jupiterSeries(BodyRecord& record);
void saturnSeries(BodyRecord& record);
void uranusSeries(BodyRecord& record);
void neptuneSeries(BodyRecord& record);
