// The lines of the sky, each on its own switch (view/sky_layers.h): the azimuthal grid
// (altitude every 10 degrees, azimuth every 15), the equatorial grid of date (every hour of
// right ascension, every 10 degrees of declination; only every 90 degrees and every 6 hours
// on to the poles), the celestial equator, the ecliptic of date and the meridian, in their
// own colours, with a few small labels. Drawn as 3D lines (the figures' smoothing) on the
// stars' sphere, so that the ground hides them as it hides the stars; with the atmosphere,
// what is fixed to the stars is lifted by refraction as they are. And the directions: the
// cardinal and intercardinal points at the horizon.
#pragma once

#include <vector>

#include "platform/kit.h"
#include "time/horizontal.h"
#include "time/observer_clock.h"
#include "view/sky_layers.h"

// The horizon place of a point of the equator of date (right ascension and declination,
// radians) for the clock's site and sidereal time, lifted by refraction when asked.
HorizontalPlace equatorialPlace(const ObserverClock& clock, double raRad, double decRad, bool refraction);
// The horizon place of a point of the ecliptic of date (longitude, radians; latitude 0), by
// the clock's obliquity: sin dec = sin eps sin lambda, tan ra = cos eps sin lambda / cos lambda.
HorizontalPlace eclipticPlace(const ObserverClock& clock, double longitudeRad, bool refraction);

// The chords of the lines last worked out, and what they were worked out for: they change
// only with the clock's step, the site, the switches and the ground. grid: a chord of one of
// the two grids.
struct SkyLineChord {
    KitVec3 from, to;
    uint32_t colour;
    bool grid;
};
struct SkyLinesMemo {
    bool valid;
    SkyLayers layers;
    bool groundHides;
    double siderealRad, latitudeRad, obliquityRad;
    double stepDeg;  // the chords' length along their line
    std::vector<SkyLineChord> chords;
};

// The lines switched on, before the constellation figures. groundHides: the ground shown,
// where what lies below the horizon is left out. With a memo, the chords are worked out
// again only when what they depend on changed. Chords of 5 degrees in the ground view, 10 in
// the space view. Seen from space the two grids are drawn only on the side of the sphere
// that faces the eye, as on a globe, cut at its outline: through the sphere their far side
// crossed the near one in a second, mirrored mesh (and cost twice as much to draw); the
// equator, the ecliptic and the meridian stay whole rings.
void drawSkyLines(const SkyLayers& layers, const ObserverClock& clock, bool groundHides, SkyLinesMemo* memo = nullptr,
                  int viewMode = 0);
// Their labels, after the ground (text lies over everything drawn before it); seen from
// space the grids' labels on the far side are left out with their lines.
void drawSkyLineLabels(const SkyLayers& layers, const ObserverClock& clock, bool groundHides, int viewMode = 0);

// Seen from the eye E outside the sky sphere of radius R, how far a point P of the sphere
// lies on the eye's side of the plane of the sphere's outline: P.E - R^2, positive on the
// side facing the eye, 0 on the outline (where the line of sight grazes the sphere) and
// negative on the far side.
double nearSideOfOutline(KitVec3 point, KitVec3 eye);

// 北 東 南 西 at their azimuths, 北東 南東 南西 北西 smaller (in a dimmer colour, the kit having
// one font size), centred just above the horizon; in the space view on the ground's rim.
// The label's top-left corner for a point on the screen: centred for `characters` glyphs of
// the default font, its foot kDirectionLiftPx above the point.
constexpr int kDirectionGlyphPx = 15;
constexpr int kDirectionLiftPx = 4;
void drawDirections(int viewMode);
