// Sunlight on the Moon and the planets: the direction in which the Sun's light travels when
// it reaches a body, in the world frame of the drawing (x south, y zenith, z east), so that
// each body shows the phase it has in the sky. The Sun itself and the ground keep the
// camera's light.
#pragma once
#include "ephemeris/body.h"
#include "platform/kit.h"
#include "time/geodetic_site.h"  // kAstronomicalUnitKm: turns the Moon's distance into the unit of the Sun's

// From the Sun toward a body at `bodyDistanceAu` from the Earth in the direction of its
// place: the body's geocentric vector less the Sun's. Both vectors are built from the
// apparent horizontal places and distances that the body step has written.
KitVec3 sunlightDirection(const SunRecord& sun, const HorizontalPlace& bodyPlace, double bodyDistanceAu);
// The Moon: 0.0026 AU from the Earth, so its light comes, to a small fraction of a degree,
// from the Sun toward the Earth.
KitVec3 sunlightOnMoon(const SunRecord& sun, const BodyRecord& moon);
KitVec3 sunlightOnPlanet(const SunRecord& sun, const BodyRecord& planet);
