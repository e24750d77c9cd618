// The nine solar-system bodies: their records, the time argument of the series and the
// apparent-place pipeline (series, heliocentric to geocentric, aberration and light time,
// ecliptic to equatorial, equatorial to horizontal).
#pragma once
#include <cstdint>

#include "time/horizontal.h"
#include "time/observer_clock.h"

// BodyRecord fields, with their units:
//   place                    azimuthDeg, altitudeDeg: degrees, azimuth from the south through the west
//   daysJ2000                days from JD 2451545.0 to 0h of the clock's date
//   helioX/Y/Z, geoX/Y/Z     heliocentric and geocentric ecliptic coordinates, AU (planets)
//   geoDistance              distance from the Earth, AU (planets)
//   name                     label (UTF-16)
//   modelHandle              kit model; textureHandle: kit image of the inset map
//   tCenturies               Julian centuries from J2000.0: the clock's (0h of the date), or for
//                            Mercury, Uranus and Neptune that of the instant, which their series read
//   tYears                   Julian years from 1975 January 0.0 UT, with Delta-T (the Sun, the
//                            Moon, Venus to Saturn; read by their series)
//   radius                   AU for the Sun (R) and the planets (r); km for the Moon (its distance)
//   helioLon, helioLat       heliocentric ecliptic longitude and latitude, radians (planets); the
//                            longitude is brought into one turn keeping its sign for Venus to
//                            Saturn (within -2 pi to 2 pi), not reduced for Mercury, Uranus, Neptune
//   eclLon, eclLat           geocentric apparent ecliptic longitude and latitude, radians; the
//                            longitude is not reduced to one turn
//   rightAscension           radians, 0 to 2 pi; declination: radians
//   insetRadius              orbit circle in the inset map, pixels (planets)
struct BodyRecord {
    HorizontalPlace place;  // azimuthDeg, altitudeDeg
    double daysJ2000;       // copy of the clock's, at the start of each computation
    double helioX, helioY, helioZ;  // heliocentric ecliptic, AU (planets only)
    double geoX, geoY, geoZ;        // geocentric ecliptic, AU (planets only)
    double geoDistance;             // AU (planets only)
    char16_t name[32];
    int modelHandle;
    int textureHandle;
    double tCenturies;  // T read by the Mercury, Uranus and Neptune series (see computePlanet)
    double tYears;      // Julian years from 1975 January 0.0 UT with Delta-T
    double radius;      // planets: r (AU); Sun: R (AU); Moon: geocentric distance (km)
    double helioLon;    // l, radians (planets only), see the table for its reduction
    double helioLat;    // b, radians (planets only)
    double eclLon;      // geocentric apparent ecliptic longitude, radians
    double eclLat;      // geocentric ecliptic latitude, radians
    double rightAscension;  // radians, 0..2 pi
    double declination;     // radians
    float insetRadius;      // orbit radius in the inset map, pixels (planets only)
};

// SunRecord fields, with their units:
//   body                 the Sun's BodyRecord (radius: R, the Earth-Sun distance, AU)
//   geometricLonRad/Deg  geometric ecliptic longitude: the apparent one plus the annual
//                        aberration, 0.0057 degrees; radians and degrees, not reduced
//   earthTextureHandle   kit image of the Earth in the inset map
//   earthInsetX/Y        the Earth's offset from the inset map's centre, pixels (x right,
//                        y down), written while drawing the map
struct SunRecord {
    BodyRecord body;
    double geometricLonRad;  // apparent longitude + 0.0057 deg
    double geometricLonDeg;
    int earthTextureHandle;
    float earthInsetX;  // the Earth's offset in the inset map, written while drawing it
    float earthInsetY;
};

// EarthPosition fields: x, y, z, the heliocentric ecliptic position of the Earth, AU (x to
// the vernal equinox, z to the north ecliptic pole; z is 0).
struct EarthPosition {
    double x, y, z;
};

// Aberration (light-time) constants of the planets, degrees.
constexpr double kAberrationMercuryDeg = 0.0035;
constexpr double kAberrationVenusDeg = 0.0048;
constexpr double kAberrationMarsDeg = 0.0071;
constexpr double kAberrationJupiterDeg = 0.0129;
constexpr double kAberrationSaturnDeg = 0.0174;
constexpr double kAberrationUranusDeg = 0.0249;
constexpr double kAberrationNeptuneDeg = 0.0312;

enum PlanetId : int32_t {
    kMercury = 0,
    kVenus = 1,
    kMars = 2,
    kJupiter = 3,
    kSaturn = 4,
    kUranus = 5,
    kNeptune = 6,
};

void computeTimeArgument(BodyRecord& record, ObserverClock clock);
// T of the clock's instant (not of 0h of the date), Julian centuries of universal time.
double instantCenturies(const ObserverClock& clock);
// Direction of (x, y) from +x toward +y, degrees in [0, 360).
double fullCircleAngleDeg(double x, double y);
void geocentricEcliptic(BodyRecord& record);
void correctForAberration(BodyRecord& record, double aberrationConstantDeg,
                          double sunGeometricLonDeg, double sunRadiusAu);
void eclipticToEquatorial(BodyRecord& record, double obliquityRad);

void computeSun(SunRecord& sun, ObserverClock clock);
void setEarthPosition(EarthPosition& earth, const SunRecord& sun);
void computeMoon(BodyRecord& moon, ObserverClock clock);
void computePlanet(BodyRecord& record, PlanetId planet, ObserverClock clock, SunRecord sun,
                   const EarthPosition& earth);

struct RecomputeJob;
// Sun on the calling thread, then the Moon and the seven planets on eight worker threads,
// joined before it returns.
void runBodyStep(const RecomputeJob& job);
// The worker of one slot: 0 Jupiter, 1 Moon, 2 Mercury, 3 Venus, 4 Mars, 5 Saturn,
// 6 Uranus, 7 Neptune.
int bodyWorker(const RecomputeJob& job, int slot);
