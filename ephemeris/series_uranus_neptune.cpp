// Heliocentric ecliptic places of Uranus and Neptune from abbreviated trigonometric series
// in T = Julian centuries from J2000.0 (tCenturies). Distance, longitude and latitude are
// each a short sum of cosine terms plus a polynomial part; several amplitudes grow in
// proportion to T. The longitude is not reduced to one turn: it is only used through sine
// and cosine.
//
// Accuracy: against true apparent places from a high-precision ephemeris (the
// AccuracyReference test, tests/data/accuracy_reference.csv), the geocentric apparent
// places built on these series stay within 0.0063 degrees for Uranus and 0.0081 for
// Neptune in right ascension and declination (0.0043 and 0.0070 in azimuth and altitude),
// measured at 362 instants. Valid over the clock's range, 2015 to 2034, where that was
// measured.
#include <cmath>
#include <cstddef>
#include <span>

#include "ephemeris/periodic_term.h"
#include "ephemeris/series.h"
#include "time/observer_clock.h"

namespace {

// Uranus's radius vector (AU): the eccentricity term and the planetary perturbations.
constexpr PeriodicTerm kUranusDistance[] = {
    {0.90579, 0.0, 320.313, 408.729},
    {0.0, 0.361949, 19.879, 440.702},
    {0.0, 0.166685, 307.419, 702.024},
    {0.06271, 0.0, 67.99, 799.95},
};

// Uranus's longitude: the equation of centre and the planetary perturbations.
constexpr PeriodicTerm kUranusLongitude[] = {
    {5.35857, 0.0, 48.85031, 460.61987},
    {0.0, 3.20671, 114.0274, 705.15539},
    {0.0, 2.69325, 317.7651, 597.77389},
    {0.58964, 0.0, 188.3245, 919.0429},
    {0.12397, 0.0, 354.5935, 1065.1192},
    {0.01475, 0.0, 351.028, 2608.702},
    {0.0009, 0.0, 247.7, 1968.3},
    {0.00036, 0.0, 10.4, 5647.4},
    {0.00017, 0.0, 183.6, 2356.6},
    {0.00017, 0.0, 321.9, 2873.2},
    {0.0, 0.00015, 313.4, 3798.6},
    {0.00014, 0.0, 308.1, 3157.9},
};

// Uranus's latitude: the orbit's tilt and its perturbations.
constexpr PeriodicTerm kUranusLatitude[] = {
    {0.0, 1.78488, 188.32394, 507.52281},
    {1.15483, 0.0, 128.15303, 419.91739},
    {0.67756, 0.0, 273.6644, 652.9504},
    {0.0, 0.56518, 354.9571, 892.2869},
    {0.1349, 0.0, 83.3517, 998.0302},
    {0.0, 0.00036, 263.0, 1526.5},
    {0.00025, 0.0, 194.2, 3030.9},
};

// Neptune's radius vector (AU): the eccentricity term and the planetary perturbations.
constexpr PeriodicTerm kNeptuneDistance[] = {
    {0.0, 0.009784, 195.7, 515.2},
    {0.260457, 0.0, 79.994, 222.371},
    {0.004944, 0.0, 90.1, 2815.4},
    {0.003364, 0.0, 308.1, 524.0},
};

// Neptune's longitude: the equation of centre and the planetary perturbations.
constexpr PeriodicTerm kNeptuneLongitude[] = {
    {0.9745, 0.0, 167.7269, 221.3904},
    {0.0, 0.04403, 332.797, 684.128},
    {0.0, 0.02928, 342.114, 904.371},
    {0.01344, 0.0, 50.826, 986.281},
    {0.00945, 0.0, 0.09, 2815.89},
    {0.00235, 0.0, 309.35, 2266.5},
    {0.00225, 0.0, 127.61, 2279.43},
    {0.00023, 0.0, 19.2, 5851.6},
};

// Neptune's latitude: the orbit's tilt and small perturbations.
constexpr PeriodicTerm kNeptuneLatitude[] = {
    {1.76958, 0.0, 83.11018, 218.87906},
    {0.01366, 0.0, 338.864, 447.128},
    {0.00015, 0.0, 224.7, 1107.1},
    {0.00015, 0.0, 187.5, 2596.7},
    {0.00012, 0.0, 243.9, 3035.0},
};

}  // namespace

void uranusSeries(BodyRecord& record) {
    const double tCenturies = record.tCenturies;
    record.radius = cosineSeries(kUranusDistance, 1, 19.203034 + 0.042617 * tCenturies, tCenturies);
    const double longitudeDeg = cosineSeries(kUranusLongitude, 1, 313.33676 + 428.7288 * tCenturies, tCenturies);
    record.helioLon = longitudeDeg * kDegToRad;
    const double latitudeDeg = cosineSeries(kUranusLatitude, 1, -0.02997, tCenturies);
    record.helioLat = latitudeDeg * kDegToRad;
}

void neptuneSeries(BodyRecord& record) {
    const double tCenturies = record.tCenturies;
    record.radius = cosineSeries(kNeptuneDistance, 2, 30.073033, tCenturies);  // mean after two rows
    const double longitudeDeg =
        cosineSeries(kNeptuneLongitude, 1, -55.13323 + 219.93503 * tCenturies, tCenturies);
    record.helioLon = longitudeDeg * kDegToRad;
    const double latitudeDeg = cosineSeries(kNeptuneLatitude, 1, 0.01725, tCenturies);
    record.helioLat = latitudeDeg * kDegToRad;
}
