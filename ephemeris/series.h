// Abbreviated trigonometric series of the Sun, the Moon and the planets. Each reads one
// time field of its record (tYears, or tCenturies for Mercury, Uranus and Neptune) and
// writes its place: the Sun its apparent longitude and distance, the Moon its geocentric
// longitude, latitude and distance, a planet its heliocentric longitude, latitude and
// radius vector.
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
