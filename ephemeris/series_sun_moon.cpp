// Geocentric places of the Sun and the Moon from abbreviated trigonometric series in
// T = Julian years from 1975 January 0.0 (tYears). Arguments are in degrees; longitudes
// are accumulated in degrees and stored in radians without reduction to one turn, since
// they are only ever used through sine and cosine.
//
// Accuracy: against true apparent places from a high-precision ephemeris (the
// AccuracyReference test, tests/data/accuracy_reference.csv), the apparent places built on
// these series stay within 0.0030 degrees for the Sun and 0.0059 degrees for the Moon in
// right ascension and declination (0.0057 and 0.0094 in azimuth and altitude), measured at
// 362 instants. Valid over the clock's range, 2015 to 2034, where that was measured.
#include <cmath>
#include <cstddef>
#include <span>

#include "ephemeris/periodic_term.h"
#include "ephemeris/series.h"
#include "time/observer_clock.h"

namespace {

// Sun's apparent longitude: the equation of centre (first two rows), the nutation in
// longitude, the monthly term of the Earth about the Earth-Moon barycentre and the
// planetary perturbations. The mean longitude enters after the first row.
constexpr PeriodicTerm kSunLongitude[] = {
    {1.9159, -0.00005, 356.531, 359.991},
    {0.02, 0.0, 353.06, 719.981},
    {-0.0048, 0.0, 248.64, -19.341},
    {0.002, 0.0, 285.0, 329.64},
    {0.0018, 0.0, 334.2, -4452.67},
    {0.0018, 0.0, 293.7, -0.2},
    {0.0015, 0.0, 242.4, 450.37},
    {0.0013, 0.0, 211.1, 225.18},
    {0.0008, 0.0, 208.0, 659.29},
    {0.0007, 0.0, 53.5, 90.38},
    {0.0007, 0.0, 12.1, -30.35},
    {0.0006, 0.0, 239.1, 337.18},
    {0.0005, 0.0, 10.1, -1.5},
    {0.0005, 0.0, 99.1, -22.81},
    {0.0004, 0.0, 264.8, 315.56},
    {0.0004, 0.0, 233.8, 299.3},
    {-0.0004, 0.0, 198.1, 720.02},
    {0.0003, 0.0, 349.6, 1079.97},
    {0.0003, 0.0, 241.2, -44.43},
};

// Common logarithm of the Sun's distance in AU: the elliptic terms and the chief
// perturbations. The mean value enters after the first row.
constexpr PeriodicTerm kSunDistance[] = {
    {-0.007261, 0.0000002, 356.53, 359.991},
    {-0.000091, 0.0, 353.1, 719.98},
    {0.000013, 0.0, 205.8, 4452.67},
    {0.000007, 0.0, 62.0, 450.4},
    {0.000007, 0.0, 105.0, 329.6},
};

// Moon's horizontal parallax: the elliptic term, evection, variation and smaller terms.
// The first two rows are added before the mean parallax.
constexpr PeriodicTerm kMoonParallax[] = {
    {0.0095, 0.0, 287.2, -4133.35},
    {0.0518, 0.0, 338.92, 4771.989},
    {0.0078, 0.0, 51.7, 8905.34},
    {0.0028, 0.0, 317.8, 9543.98},
    {0.0009, 0.0, 31.0, 13677.3},
    {0.0005, 0.0, 305.0, -8545.4},
    {0.0004, 0.0, 284.0, -3773.4},
    {0.0003, 0.0, 342.0, 4412.0},
};

// Moon's longitude after the equation of centre: evection, variation, the second elliptic
// term, the annual equation, the reduction to the ecliptic and the smaller periodic
// terms. The two long-period rows of rates -1.33 and -19.34 degrees a year are the terms
// aDeg and bDeg of moonSeries, which also shift the main argument.
constexpr PeriodicTerm kMoonLongitude[] = {
    {1.274, 0.0, 107.248, -4133.3536},
    {0.6583, 0.0, 51.668, 8905.3422},
    {0.2136, 0.0, 317.831, 9543.9773},
    {0.1856, 0.0, 176.531, 359.9905},
    {0.1143, 0.0, 292.463, 9664.0404},
    {0.0588, 0.0, 86.16, 638.635},
    {0.0572, 0.0, 103.78, -3773.363},
    {0.0533, 0.0, 30.58, 13677.331},
    {0.0459, 0.0, 124.86, -8545.352},
    {0.041, 0.0, 342.38, 4411.998},
    {0.0348, 0.0, 25.83, 4452.671},
    {0.0305, 0.0, 155.45, 5131.979},
    {0.0153, 0.0, 240.79, 758.698},
    {0.0125, 0.0, 271.38, 14436.029},
    {0.011, 0.0, 226.45, -4892.052},
    {0.0107, 0.0, 55.58, -13038.696},
    {0.01, 0.0, 296.75, 14315.966},
    {0.0085, 0.0, 34.5, -8266.71},
    {0.0079, 0.0, 290.7, -4493.34},
    {0.0068, 0.0, 228.2, 9265.33},
    {0.0052, 0.0, 133.1, 319.32},
    {0.005, 0.0, 202.4, 4812.66},
    {0.0048, 0.0, 68.6, -19.34},
    {0.004, 0.0, 34.1, 13317.34},
    {0.004, 0.0, 9.5, 18449.32},
    {0.004, 0.0, 93.8, -1.33},
    {0.0039, 0.0, 103.3, 17810.68},
    {0.0037, 0.0, 65.1, 5410.62},
    {0.0027, 0.0, 321.3, 9183.99},
    {0.0026, 0.0, 174.8, -13797.39},
    {0.0024, 0.0, 82.7, 998.63},
    {0.0024, 0.0, 4.7, 9224.66},
    {0.0022, 0.0, 121.4, -8185.36},
    {0.0021, 0.0, 134.4, 9903.97},
    {0.0021, 0.0, 173.1, 719.98},
    {0.0021, 0.0, 100.3, -3413.37},
    {0.002, 0.0, 248.6, -19.34},
    {0.0018, 0.0, 98.1, 4013.29},
    {0.0016, 0.0, 344.1, 18569.38},
    {0.0012, 0.0, 52.1, -12678.71},
    {0.0011, 0.0, 250.3, 19208.02},
    {0.0009, 0.0, 81.0, -8586.0},
    {0.0008, 0.0, 207.0, 14037.3},
    {0.0008, 0.0, 31.0, -7906.7},
    {0.0007, 0.0, 346.0, 4052.0},
    {0.0007, 0.0, 294.0, -4853.3},
    {0.0007, 0.0, 90.0, 278.6},
    {0.0006, 0.0, 237.0, 1118.7},
    {0.0005, 0.0, 82.0, 22582.7},
    {0.0005, 0.0, 276.0, 19088.0},
    {0.0005, 0.0, 73.0, -17450.7},
    {0.0005, 0.0, 112.0, 5091.3},
    {0.0004, 0.0, 116.0, -398.7},
    {0.0004, 0.0, 25.0, -120.1},
    {0.0004, 0.0, 181.0, 9584.7},
    {0.0004, 0.0, 18.0, 720.0},
    {0.0003, 0.0, 60.0, -3814.0},
    {0.0003, 0.0, 13.0, -3494.7},
    {0.0003, 0.0, 13.0, 18089.3},
    {0.0003, 0.0, 152.0, 5492.0},
    {0.0003, 0.0, 317.0, -40.7},
    {0.0003, 0.0, 348.0, 23221.3},
};

// Moon's latitude after the main inclination term.
constexpr PeriodicTerm kMoonLatitude[] = {
    {0.2806, 0.0, 215.147, 9604.0088},
    {0.2777, 0.0, 77.316, 60.0316},
    {0.1732, 0.0, 4.563, -4073.322},
    {0.0554, 0.0, 308.98, 8965.374},
    {0.0463, 0.0, 343.48, 698.667},
    {0.0326, 0.0, 287.9, 13737.362},
    {0.0172, 0.0, 194.06, 14375.997},
    {0.0093, 0.0, 25.6, -8845.31},
    {0.0088, 0.0, 98.4, -4711.96},
    {0.0082, 0.0, 1.1, -3713.33},
    {0.0043, 0.0, 322.4, 5470.66},
    {0.0042, 0.0, 266.8, 18509.35},
    {0.0034, 0.0, 188.0, -4433.31},
    {0.0025, 0.0, 312.5, 8605.38},
    {0.0022, 0.0, 291.4, 13377.37},
    {0.0021, 0.0, 340.0, 1058.66},
    {0.0019, 0.0, 218.6, 9244.02},
    {0.0018, 0.0, 291.8, -8206.68},
    {0.0018, 0.0, 52.8, 5192.01},
    {0.0017, 0.0, 168.7, 14496.06},
    {0.0016, 0.0, 73.8, 420.02},
    {0.0015, 0.0, 262.1, 9284.69},
    {0.0015, 0.0, 31.7, 9964.0},
    {0.0014, 0.0, 260.8, -299.96},
    {0.0013, 0.0, 239.7, 4472.03},
    {0.0013, 0.0, 30.4, 379.35},
    {0.0012, 0.0, 304.9, 4812.68},
    {0.0012, 0.0, 12.4, -4851.36},
    {0.0011, 0.0, 173.0, 19147.99},
    {0.001, 0.0, 312.9, -12978.66},
    {0.0008, 0.0, 1.0, 17870.7},
    {0.0008, 0.0, 190.0, 9724.1},
    {0.0007, 0.0, 22.0, 13098.7},
    {0.0006, 0.0, 117.0, 5590.7},
    {0.0006, 0.0, 47.0, -13617.3},
    {0.0005, 0.0, 22.0, -8485.3},
    {0.0005, 0.0, 150.0, 4193.4},
    {0.0004, 0.0, 119.0, -9483.9},
    {0.0004, 0.0, 246.0, 23281.3},
    {0.0004, 0.0, 301.0, 10242.6},
    {0.0004, 0.0, 126.0, 9325.4},
    {0.0004, 0.0, 104.0, 14097.4},
    {0.0003, 0.0, 340.0, 22642.7},
    {0.0003, 0.0, 270.0, 18149.4},
    {0.0003, 0.0, 358.0, -3353.3},
    {0.0003, 0.0, 148.0, 19268.0},
};

constexpr double kSunMeanLongitudeDeg = 279.0358;
constexpr double kSunMeanMotionDegPerYear = 360.00769;
constexpr double kSunLogDistanceMeanAu = 0.00003;  // common logarithm of the distance in AU
// The apparent longitude includes the annual aberration; adding it back gives the
// geometric longitude used for the Earth's heliocentric position.
constexpr double kSunAberrationDeg = 0.0057;

constexpr double kEarthEquatorialRadiusKm = 6378.14;
constexpr double kMoonMeanParallaxDeg = 0.9507;

}  // namespace

void sunSeries(SunRecord& sun) {
    const double tYears = sun.body.tYears;
    const std::span<const PeriodicTerm> longitudeTerms(kSunLongitude);
    const std::span<const PeriodicTerm> distanceTerms(kSunDistance);

    double longitudeDeg = sineTerm(longitudeTerms[0], tYears);
    longitudeDeg += kSunMeanLongitudeDeg + kSunMeanMotionDegPerYear * tYears;
    longitudeDeg = addSines(longitudeDeg, longitudeTerms.subspan(1), tYears);

    double logDistanceAu = cosineTerm(distanceTerms[0], tYears);
    logDistanceAu += kSunLogDistanceMeanAu;
    logDistanceAu = addCosines(logDistanceAu, distanceTerms.subspan(1), tYears);

    sun.body.eclLat = 0.0;
    sun.geometricLonDeg = longitudeDeg + kSunAberrationDeg;
    sun.body.eclLon = longitudeDeg * kDegToRad;
    sun.geometricLonRad = sun.geometricLonDeg * kDegToRad;
    sun.body.radius = std::pow(10.0, logDistanceAu);
}

void moonSeries(BodyRecord& moon) {
    const double tYears = moon.tYears;

    // Distance from the horizontal parallax.
    const std::span<const PeriodicTerm> parallaxTerms(kMoonParallax);
    double parallaxDeg = cosineTerm(parallaxTerms[0], tYears);
    parallaxDeg += cosineTerm(parallaxTerms[1], tYears) + kMoonMeanParallaxDeg;
    parallaxDeg = addCosines(parallaxDeg, parallaxTerms.subspan(2), tYears);
    moon.radius = kEarthEquatorialRadiusKm / sinDeg(parallaxDeg);

    // Long-period terms (node and planetary) that shift the mean anomaly and the
    // argument of latitude; aDeg and bDeg are also terms of the longitude itself.
    const double aDeg = 0.004 * sinDeg(93.8 - 1.33 * tYears);
    const double bDeg = 0.002 * sinDeg(248.6 - 19.34 * tYears);
    const double cDeg = 0.0006 * sinDeg(249.0 - 19.3 * tYears);
    const double dDeg = 0.0006 * sinDeg(66.0 + 0.2 * tYears);

    // Longitude: equation of centre on the perturbed mean anomaly, the mean longitude,
    // then the periodic terms.
    const double anomalyDeg = (338.915 + 4771.9886 * tYears) + (cDeg + (dDeg + (bDeg + aDeg)));
    double longitudeDeg = 6.2887 * sinDeg(anomalyDeg);
    longitudeDeg += 124.8754 + 4812.67881 * tYears;
    longitudeDeg = addSines(longitudeDeg, kMoonLongitude, tYears);
    moon.eclLon = longitudeDeg * kDegToRad;

    // Latitude: the inclination term on the perturbed argument of latitude, then the
    // periodic terms.
    const double eDeg = 0.0043 * sinDeg(342.0 - 19.36 * tYears);
    const double fDeg = 0.0267 * sinDeg(68.64 - 19.341 * tYears);
    const double gDeg = 0.0005 * sinDeg(358.0 - 19.4 * tYears);
    const double argumentOfLatitudeDeg =
        (4832.0202 * tYears + 236.231) + ((((eDeg + fDeg) + aDeg) + bDeg) + gDeg);
    double latitudeDeg = 5.1282 * sinDeg(argumentOfLatitudeDeg);
    latitudeDeg = addSines(latitudeDeg, kMoonLatitude, tYears);
    moon.eclLat = latitudeDeg * kDegToRad;
}
