// Heliocentric ecliptic places of Mercury, Venus and Mars from abbreviated trigonometric
// series. Mercury's runs on Julian centuries from J2000.0 (tCenturies) and gives its
// radius vector directly; Venus's and Mars's run on Julian years from 1975 January 0.0
// (tYears), build the longitude and latitude on an equation of centre and give the
// radius vector through its common logarithm. Arguments are in degrees.
//
// Accuracy: against true apparent places from a high-precision ephemeris (the
// AccuracyReference test, tests/data/accuracy_reference.csv), the geocentric apparent
// places built on these series stay within 0.0063 degrees for Mercury, 0.0061 for Venus
// and 0.0169 for Mars in right ascension and declination (0.0106, 0.0088 and 0.0182 in
// azimuth and altitude), measured at 362 instants. Valid over the clock's range, 2015 to
// 2034, where that was measured.
#include <cmath>
#include <cstddef>
#include <span>

#include "ephemeris/periodic_term.h"
#include "ephemeris/series.h"
#include "time/observer_clock.h"

namespace {

// Mercury's radius vector (AU): the elliptic terms in the mean anomaly and its multiples.
constexpr PeriodicTerm kMercuryDistance[] = {
    {0.078341, 0.000008, 354.795, 149472.515},
    {0.007955, 0.000002, 169.59, 298945.03},
    {0.001214, 0.0, 344.38, 448417.55},
    {0.000218, 0.0, 159.2, 597890.1},
    {0.000042, 0.0, 334.0, 747363.0},
    {0.000006, 0.0, 149.0, 896835.0},
};

// Mercury's longitude: the equation of centre and its harmonics, then the planetary
// perturbations. The row of rate 1 has the argument 148 + T degrees.
constexpr PeriodicTerm kMercuryLongitude[] = {
    {23.4405, 0.0023, 84.7947, 149472.5153},
    {2.9818, 0.0006, 259.589, 298945.031},
    {0.5258, 0.0, 74.38, 448417.55},
    {0.1796, 0.0, 137.84, 298945.77},
    {0.1061, 0.0, 249.2, 597890.1},
    {0.085, 0.0, 143.0, 149473.3},
    {0.076, 0.0, 312.6, 448418.3},
    {0.0256, 0.0, 127.4, 597890.8},
    {0.023, 0.0, 64.0, 747362.6},
    {0.0081, 0.0, 302.0, 747363.0},
    {0.0069, 0.0, 148.0, 1.0},
    {0.0052, 0.0, 239.0, 896835.0},
    {0.0023, 0.0, 117.0, 896836.0},
    {0.0019, 0.0, 85.0, 6356.0},
    {0.0011, 0.0, 54.0, 1046308.0},
    {0.001, 0.0, 234.0, 32437.0},
    {0.0009, 0.0, 171.0, 143403.0},
    {0.0006, 0.0, 268.0, 155828.0},
    {0.0005, 0.0, 292.0, 1046308.0},
    {0.0004, 0.0, 84.0, 143117.0},
    {0.0003, 0.0, 63.0, 181909.0},
    {0.0003, 0.0, 288.0, 123392.0},
    {0.0003, 0.0, 11.0, 448419.0},
};

// Mercury's latitude: the inclination terms on the argument of latitude and its multiples.
constexpr PeriodicTerm kMercuryLatitude[] = {
    {6.7057, 0.0017, 113.919, 149472.886},
    {1.4396, 0.0005, 119.12, 0.37},
    {1.3643, 0.0005, 288.71, 298945.4},
    {0.3123, 0.0, 103.51, 448417.92},
    {0.0753, 0.0, 278.3, 597890.4},
    {0.0367, 0.0, 55.7, 149472.1},
    {0.0187, 0.0, 93.1, 747362.9},
    {0.005, 0.0, 230.0, 298945.0},
    {0.0047, 0.0, 268.0, 896835.0},
    {0.0028, 0.0, 342.0, 448419.0},
    {0.0023, 0.0, 347.0, 298946.0},
    {0.002, 0.0, 157.0, 597891.0},
    {0.0012, 0.0, 83.0, 1046308.0},
    {0.0009, 0.0, 331.0, 747364.0},
    {0.0009, 0.0, 45.0, 448417.0},
    {0.0005, 0.0, 352.0, 149474.0},
    {0.0003, 0.0, 146.0, 896836.0},
};

// Venus's equation of centre, degrees, with the planetary perturbations.
constexpr PeriodicTerm kVenusCentre[] = {
    {0.7775, -0.00005, 178.954, 585.178},
    {0.0033, 0.0, 357.9, 1170.35},
    {0.0031, 0.0, 242.3, 450.37},
    {0.002, 0.0, 273.5, 675.55},
    {0.0014, 0.0, 31.1, 225.18},
    {0.001, 0.0, 233.1, 90.38},
    {0.0008, 0.0, 350.0, 1.5},
    {0.0008, 0.0, 136.0, 554.8},
    {0.0004, 0.0, 295.0, 540.7},
    {0.0004, 0.0, 61.0, -44.4},
    {0.0004, 0.0, 17.0, -30.3},
    {0.0003, 0.0, 125.0, 900.7},
    {0.0003, 0.0, 44.0, 11.0},
};

// Common logarithm of Venus's radius vector.
constexpr PeriodicTerm kVenusDistance[] = {
    {-0.002947, 0.00000021, 178.954, 585.178},
    {-0.000015, 0.0, 357.9, 1170.35},
    {0.00001, 0.0, 62.3, 450.37},
    {0.000008, 0.0, 93.0, 675.6},
};

// Mars's equation of centre, degrees, with the planetary perturbations.
constexpr PeriodicTerm kMarsCentre[] = {
    {10.6886, 0.0001, 273.768, 191.399},
    {0.6225, 0.0, 187.54, 382.797},
    {0.0503, 0.0, 101.31, 574.196},
    {0.0146, 0.0, 62.31, 0.198},
    {0.0071, 0.0, 71.8, 161.05},
    {0.0061, 0.0, 230.2, 130.71},
    {0.0046, 0.0, 15.1, 765.59},
    {0.0045, 0.0, 147.5, 322.11},
    {0.0039, 0.0, 279.3, -22.81},
    {0.0024, 0.0, 207.7, 168.59},
    {0.002, 0.0, 140.1, 145.78},
    {0.0018, 0.0, 224.7, 10.98},
    {0.0014, 0.0, 221.8, -45.62},
    {0.001, 0.0, 91.4, -30.34},
    {0.0009, 0.0, 268.0, 100.4},
    {0.0009, 0.0, 343.0, 352.5},
    {0.0007, 0.0, 71.0, 123.0},
    {0.0007, 0.0, 203.0, 291.8},
    {0.0006, 0.0, 62.0, 513.5},
    {0.0005, 0.0, 289.0, 957.0},
    {0.0005, 0.0, 13.0, 167.0},
    {0.0004, 0.0, 318.0, -60.7},
    {0.0004, 0.0, 318.0, 179.2},
    {0.0004, 0.0, 85.0, 8.9},
    {0.0004, 0.0, 57.0, 483.2},
    {0.0004, 0.0, 7.0, -214.2},
    {0.0003, 0.0, 1.0, 100.2},
};

// Common logarithm of Mars's radius vector.
constexpr PeriodicTerm kMarsDistance[] = {
    {-0.040421, -0.00000039, 273.768, 191.399},
    {-0.002825, 0.0, 187.54, 382.797},
    {-0.000249, 0.0, 101.31, 574.196},
    {-0.000024, 0.0, 15.1, 765.59},
    {0.000023, 0.0, 251.7, 161.05},
    {0.000022, 0.0, 327.6, 322.11},
    {0.000017, 0.0, 50.2, 130.71},
    {0.000007, 0.0, 27.0, 168.6},
    {0.000006, 0.0, 320.0, 145.8},
};

}  // namespace

void mercurySeries(BodyRecord& record) {
    const double tCenturies = record.tCenturies;
    const double radiusAu = cosineSeries(kMercuryDistance, 1, 0.395283 + 0.000002 * tCenturies, tCenturies);
    const double longitudeDeg =
        cosineSeries(kMercuryLongitude, 1, 252.2502 + 149474.0714 * tCenturies, tCenturies);
    const double latitudeDeg = cosineSeries(kMercuryLatitude, 0, 0.0, tCenturies);

    record.radius = radiusAu;
    record.helioLon = longitudeDeg * kDegToRad;  // not reduced to one turn
    record.helioLat = latitudeDeg * kDegToRad;
}

void venusSeries(BodyRecord& record) {
    const double tYears = record.tYears;
    const double centreDeg = addSines(0.0, kVenusCentre, tYears);
    // Mean longitude, the reduction from the orbit to the ecliptic (on twice the argument
    // of latitude), the nutation in longitude, a half-yearly term, then the equation of
    // centre; evaluated left to right.
    const double longitudeDeg = 310.1735 + 585.19212 * tYears -
                                0.0503 * sinDeg(107.44 + 1170.37 * tYears + 2.0 * centreDeg) -
                                0.0048 * sinDeg(248.6 - 19.34 * tYears) -
                                0.0004 * sinDeg(198.0 + 720.0 * tYears) + centreDeg;
    const double logRadiusAu = cosineSeries(kVenusDistance, 1, -0.140658, tYears);

    record.radius = std::pow(10.0, logRadiusAu);
    record.helioLon = reduceToTurnDeg(longitudeDeg) * kDegToRad;
    // Sine of the inclination times the sine of the argument of latitude.
    record.helioLat = std::asin(0.05922 * sinDeg(233.72 + 585.183 * tYears + centreDeg));
}

void marsSeries(BodyRecord& record) {
    const double tYears = record.tYears;
    const double centreDeg = addSines(0.0, kMarsCentre, tYears);
    // Built as Venus's longitude, with Mars's mean motion and orbital tilt.
    const double longitudeDeg = 249.3542 + 191.41696 * tYears -
                                0.0149 * sinDeg(40.01 + 382.819 * tYears + 2.0 * centreDeg) -
                                0.0048 * sinDeg(248.6 - 19.34 * tYears) -
                                0.0004 * sinDeg(198.0 + 720.0 * tYears) + centreDeg;
    const double logRadiusAu = cosineSeries(kMarsDistance, 0, 0.183844, tYears);  // mean value first

    record.radius = std::pow(10.0, logRadiusAu);
    record.helioLon = reduceToTurnDeg(longitudeDeg) * kDegToRad;
    record.helioLat = std::asin(0.03227 * sinDeg(200.0 + 191.409 * tYears + centreDeg));
}
