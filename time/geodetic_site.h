// The observer's place on the Earth as a point of the WGS84 ellipsoid at sea level, for the
// diurnal parallax of the Sun, the Moon and the planets.
#pragma once

// SiteOnEarth fields, with their units:
//   rhoCosPhi, rhoSinPhi   the site's distance from the Earth's axis and from the equatorial
//                          plane, in equatorial radii of the Earth (rho cos phi', rho sin phi')
//   latitudeRad            geodetic latitude (the horizon's tilt), radians, north positive
//   longitudeDeg           east positive, degrees
struct SiteOnEarth {
    double rhoCosPhi;
    double rhoSinPhi;
    double latitudeRad;
    double longitudeDeg;
};

// The Earth's equatorial radius (WGS84), km, and the astronomical unit (IAU 2012), km.
constexpr double kEarthEquatorialRadiusKm = 6378.137;
constexpr double kAstronomicalUnitKm = 149597870.7;

// The site at sea level on the WGS84 ellipsoid (a = 6378.137 km, f = 1 / 298.257223563),
// by Meeus, Astronomical Algorithms, chapter 11: tan u = (b / a) tan phi,
// rho sin phi' = (b / a) sin u, rho cos phi' = cos u.
// Reference values (the same point from the geodetic-to-Cartesian form N cos phi,
// N (1 - e^2) sin phi): Tokyo, 35.6895 N, gives rho cos phi' = 0.8131173, rho sin phi' = 0.5801482;
// the pole gives 0 and b / a = 0.9966472.
void siteOnEarth(SiteOnEarth& site, double latitudeDeg, double longitudeDeg);
