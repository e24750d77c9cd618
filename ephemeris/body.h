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
//   tCenturies               Julian centuries read by the Mercury, Uranus and Neptune series
//   tYears                   Julian years from 1975 January 0.0 UT, with Delta-T
//   radius                   AU for the Sun (R) and the planets (r); km for the Moon (its distance)
//   helioLon, helioLat       heliocentric ecliptic longitude and latitude, radians (planets)
//   eclLon, eclLat           geocentric apparent ecliptic longitude and latitude, radians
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
    double helioLon;    // l, radians (planets only), not reduced
    double helioLat;    // b, radians (planets only)
    double eclLon;      // geocentric apparent ecliptic longitude, radians
    double eclLat;      // geocentric ecliptic latitude, radians
    double rightAscension;  // radians, 0..2 pi
    double declination;     // radians
    float insetRadius;      // orbit radius in the inset map, pixels (planets only)
};

struct SunRecord {
    BodyRecord body;
    double geometricLonRad;  // apparent longitude + 0.0057 deg
    double geometricLonDeg;
    int earthTextureHandle;
    float earthInsetX;  // the Earth's offset in the inset map, written while drawing it
    float earthInsetY;
};

// Heliocentric ecliptic position of the Earth, AU.
struct EarthPosition {
    double x, y, z;
};

// Aberration (light-time) constants of the planets, degrees.
constexpr double kAberrationMercury = 0.0035;
constexpr double kAberrationVenus = 0.0048;
constexpr double kAberrationMars = 0.0071;
constexpr double kAberrationJupiter = 0.0129;
constexpr double kAberrationSaturn = 0.0174;
constexpr double kAberrationUranus = 0.0249;
constexpr double kAberrationNeptune = 0.0312;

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
double fullCircleAngle(double x, double y);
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
