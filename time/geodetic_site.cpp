// The site on the WGS84 ellipsoid (Meeus, Astronomical Algorithms, chapter 11).
#include "time/geodetic_site.h"

#include <cmath>

#include "time/angles.h"

void siteOnEarth(SiteOnEarth& site, double latitudeDeg, double longitudeDeg) {
    constexpr double kFlattening = 1.0 / 298.257223563;
    constexpr double kPolarOverEquatorial = 1.0 - kFlattening;  // b / a
    const double latitudeRad = latitudeDeg * kDegToRad;
    // u, the reduced latitude: atan2 keeps the poles exact.
    const double u = std::atan2(kPolarOverEquatorial * std::sin(latitudeRad), std::cos(latitudeRad));
    site.rhoSinPhi = kPolarOverEquatorial * std::sin(u);
    site.rhoCosPhi = std::cos(u);
    site.latitudeRad = latitudeRad;
    site.longitudeDeg = longitudeDeg;
}
