// Heliocentric ecliptic places of Jupiter and Saturn from abbreviated trigonometric series
// in T = Julian years from 1975 January 0.0 (tYears). Both planets share one scheme: a
// mean anomaly carrying the mutual perturbations of the two planets, an equation of centre
// in its multiples, a radius vector from the ellipse times a logarithmic correction, and a
// latitude from the orbit's tilt plus small terms. Only the constants differ.
//
// Accuracy: against true apparent places from a high-precision ephemeris (the
// AccuracyReference test, tests/data/accuracy_reference.csv), the geocentric apparent
// places built on these series stay within 0.0229 degrees for Jupiter (the least accurate
// body) and 0.0045 for Saturn in right ascension and declination (0.0244 and 0.0075 in
// azimuth and altitude), measured at 362 instants. Valid over the clock's range, 2015 to
// 2034, where that was measured.
#include <cmath>
#include <span>

#include "ephemeris/periodic_term.h"
#include "ephemeris/series.h"
#include "time/angles.h"
#include "time/observer_clock.h"

namespace {

// Jupiter's mean anomaly: the great inequality with Saturn and the other perturbations.
// The mean motion enters after the first row.
constexpr PeriodicTerm kJupiterMeanArgument[] = {
    {0.035, 0.00028, 245.94, -30.349},
    {-0.0019, -0.00002, 162.78, 0.38},
    {0.3323, 0.0, 162.78, 0.385},
    {0.0541, 0.0, 38.46, -36.256},
    {0.0447, 0.0, 293.42, -29.941},
    {0.0342, 0.0, 44.5, -5.907},
    {0.023, 0.0, 201.25, -24.035},
    {0.0222, 0.0, 109.99, -18.128},
    {-0.0048, 0.0, 248.6, -19.34},
    {0.0047, 0.0, 184.6, -11.81},
    {0.0045, 0.0, 150.1, -54.38},
    {0.0042, 0.0, 130.7, -42.16},
    {0.0039, 0.0, 7.6, 6.31},
    {0.0031, 0.0, 163.2, 12.22},
    {0.0031, 0.0, 145.6, 0.77},
    {0.0024, 0.0, 191.3, -0.23},
    {0.0019, 0.0, 148.4, 24.44},
    {0.0017, 0.0, 197.9, -29.941},
    {0.001, 0.0, 307.9, 36.66},
    {0.001, 0.0, 252.6, -72.51},
    {0.01, 0.0, 269.0, -60.29},
    {0.01, 0.0, 278.7, -29.53},
    {0.0008, 0.0, 52.0, -66.6},
    {0.0008, 0.0, 24.0, -35.8},
    {0.0005, 0.0, 356.0, -5.5},
    {0.0005, 0.0, 186.0, -23.6},
    {0.0004, 0.0, 344.0, -5.9},
    {0.0004, 0.0, 222.0, -48.1},
    {-0.0004, 0.0, 198.0, 720.0},
    {0.0004, 0.0, 140.0, -48.5},
    {0.0004, 0.0, 104.0, -24.0},
    {0.0003, 0.0, 317.0, -30.3},
    {0.0003, 0.0, 280.0, -17.7},
    {0.0003, 0.0, 262.0, -60.7},
    {0.0003, 0.0, 211.0, -26.1},
    {0.0003, 0.0, 209.0, 42.6},
    {0.0003, 0.0, 1.0, -90.6},
};

// Common logarithm of the factor on Jupiter's elliptic radius vector.
constexpr PeriodicTerm kJupiterDistance[] = {
    {0.000132, 0.0000011, 245.93, -30.349},
    {0.00023, 0.0, 38.47, -36.256},
    {0.000168, 0.0, 293.36, -29.941},
    {0.000074, 0.0, 200.5, -24.03},
    {0.000055, 0.0, 110.0, -18.13},
    {0.000038, 0.0, 39.3, -5.91},
    {0.000024, 0.0, 150.9, -54.38},
    {0.000023, 0.0, 336.4, 0.41},
    {0.000019, 0.0, 131.7, -42.16},
    {0.000009, 0.0, 180.0, -11.8},
    {0.000007, 0.0, 277.0, -60.3},
    {0.000006, 0.0, 330.0, 24.4},
    {0.000006, 0.0, 53.0, -66.6},
    {0.000006, 0.0, 188.0, 6.3},
    {0.000006, 0.0, 251.0, -72.5},
    {0.000006, 0.0, 198.0, -29.9},
    {0.000005, 0.0, 353.5, 12.22},
};

// Jupiter's latitude: small periodic terms after the orbit's tilt.
constexpr PeriodicTerm kJupiterLatitude[] = {
    {0.001, 0.0, 291.9, -29.94},
    {0.0003, 0.0, 196.0, -24.0},
};

// Saturn's mean anomaly: the great inequality with Jupiter and the other perturbations.
// The mean motion enters after the first row.
constexpr PeriodicTerm kSaturnMeanArgument[] = {
    {0.0934, 0.00075, 250.29, 12.221},
    {0.0057, 0.00005, 265.8, -11.81},
    {0.0049, 0.00004, 162.7, 0.38},
    {0.0019, 0.00002, 262.0, 24.44},
    {0.8081, 0.0, 342.74, 0.385},
    {0.19, 0.0, 3.57, -11.813},
    {0.1173, 0.0, 224.52, -5.907},
    {0.0093, 0.0, 176.6, 6.31},
    {0.0089, 0.0, 218.5, -36.26},
    {0.008, 0.0, 10.4, -0.23},
    {0.0078, 0.0, 56.8, 0.63},
    {0.0074, 0.0, 325.4, 0.77},
    {0.0073, 0.0, 209.4, -24.03},
    {0.0064, 0.0, 202.0, -11.59},
    {-0.0048, 0.0, 248.6, -19.34},
    {0.0034, 0.0, 105.2, -30.35},
    {0.0034, 0.0, 23.6, -15.87},
    {0.0025, 0.0, 348.4, -11.41},
    {0.0022, 0.0, 102.5, -7.94},
    {0.0021, 0.0, 53.5, -3.65},
    {0.002, 0.0, 220.4, -18.13},
    {0.0018, 0.0, 326.7, -54.38},
    {0.0017, 0.0, 173.0, -5.5},
    {0.0014, 0.0, 165.5, -5.91},
    {0.0013, 0.0, 307.9, -42.16},
    {0.0009, 0.0, 292.0, -29.9},
    {0.0009, 0.0, 287.0, -17.7},
    {0.0008, 0.0, 299.0, -48.5},
    {0.0007, 0.0, 146.0, 24.4},
    {0.0007, 0.0, 155.0, 12.2},
    {0.0007, 0.0, 237.0, 12.6},
    {0.0005, 0.0, 199.7, -12.4},
    {0.0005, 0.0, 146.0, -10.0},
    {0.0005, 0.0, 6.0, 12.6},
    {0.0005, 0.0, 75.0, -72.5},
    {0.0004, 0.0, 57.0, -60.3},
    {0.0004, 0.0, 137.0, -23.8},
    {0.0004, 0.0, 187.0, -23.6},
    {-0.0004, 0.0, 198.0, 720.0},
    {0.0003, 0.0, 255.0, -0.2},
    {0.0003, 0.0, 202.0, -7.3},
    {0.0003, 0.0, 182.0, 4.3},
    {0.0003, 0.0, 122.0, -7.9},
    {0.0003, 0.0, 87.0, 6.3},
    {0.0003, 0.0, 116.0, -24.0},
    {0.0003, 0.0, 111.0, -20.1},
};

// Common logarithm of the factor on Saturn's elliptic radius vector; the constant part
// enters after the first row.
constexpr PeriodicTerm kSaturnDistance[] = {
    {0.000354, 0.0000028, 70.28, 12.22},
    {0.000021, 0.0000002, 265.8, -11.81},
    {0.000701, 0.0, 3.43, -11.813},
    {0.000378, 0.0, 110.54, -18.128},
    {0.000244, 0.0, 219.13, -5.907},
    {0.000114, 0.0, 158.22, 0.383},
    {0.000064, 0.0, 218.1, -36.26},
    {0.000042, 0.0, 215.8, -24.03},
    {0.000024, 0.0, 201.8, -11.59},
    {0.000024, 0.0, 1.3, 6.31},
    {0.000019, 0.0, 307.7, 12.22},
    {0.000015, 0.0, 326.3, -54.38},
    {0.00001, 0.0, 311.1, -42.16},
    {0.00001, 0.0, 83.2, 24.44},
    {0.000009, 0.0, 348.0, -11.4},
    {0.000008, 0.0, 129.0, -30.3},
    {0.000006, 0.0, 295.0, -29.9},
    {0.000006, 0.0, 148.0, -48.5},
    {0.000006, 0.0, 103.0, -7.9},
    {0.000005, 0.0, 318.0, 24.4},
    {0.000005, 0.0, 24.0, -15.9},
};

// Saturn's latitude: small periodic terms after the orbit's tilt.
constexpr PeriodicTerm kSaturnLatitude[] = {
    {0.0024, 0.0, 3.9, -11.81},
    {0.0008, 0.0, 269.0, -5.9},
    {0.0005, 0.0, 135.0, -30.3},
};

// The constants of one planet: angles and amplitudes in degrees, rates in degrees per
// Julian year, the distance in AU, the rest without unit.
struct GiantPlanetOrbit {
    std::span<const PeriodicTerm> meanAnomalyTerms;
    double meanAnomalyAtEpoch;  // c0, degrees
    double meanMotion;          // c1, degrees per Julian year
    double meanAnomalyOffset;   // c2, degrees, a plain addition
    double centre1, centre2, centre3, centre4;  // equation of centre in M, 2M, 3M, 4M
    double reductionAmplitude, reductionPhase;  // orbit to ecliptic, on twice V
    double perihelionLongitude;  // from the anomaly to the ecliptic longitude
    std::span<const PeriodicTerm> logDistanceTerms;
    double logDistanceConstant;  // added after the first term
    double semiLatusRectumAu;  // a (1 - e^2) of the ellipse
    double eccentricity;
    double sinInclination, perihelionArgument;  // the tilted orbit, from its node
    double latitudeAmplitude, latitudeGrowth, latitudePhase;  // correction in V
    std::span<const PeriodicTerm> latitudeTerms;
};

constexpr GiantPlanetOrbit kJupiterOrbit{
    kJupiterMeanArgument, 341.5208, 30.34907, 0.0004,
    5.528, 0.1666, 0.007, 0.0003,
    0.0075, 5.94,
    13.6526,
    kJupiterDistance, 0.0,  // no constant part: adding zero leaves the sum unchanged
    5.190688, 0.048254,
    0.022889, 272.975,
    0.0128, 0.0001, 35.52,
    kJupiterLatitude,
};

constexpr GiantPlanetOrbit kSaturnOrbit{
    kSaturnMeanArgument, 12.3042, 12.22117, 0.0008,
    6.4215, 0.2248, 0.0109, 0.0006,
    0.0272, 135.53,
    91.856,
    kSaturnDistance, 0.000183,
    9.508863, 0.056061,
    0.043519, 337.763,
    0.0286, 0.00023, 77.06,
    kSaturnLatitude,
};

// General precession in longitude, degrees per year: the series give places referred to
// the equinox of date.
constexpr double kPrecessionDegPerYear = 0.01396;

void giantPlanetSeries(BodyRecord& record, const GiantPlanetOrbit& orbit) {
    const double tYears = record.tYears;

    // Mean anomaly M with its perturbations.
    double meanAnomalyDeg = sineTerm(orbit.meanAnomalyTerms[0], tYears);
    meanAnomalyDeg += orbit.meanMotion * tYears + orbit.meanAnomalyAtEpoch;
    meanAnomalyDeg += orbit.meanAnomalyOffset;
    for (const PeriodicTerm& term : orbit.meanAnomalyTerms.subspan(1)) meanAnomalyDeg += sineTerm(term, tYears);

    // True anomaly V through the equation of centre, then the ecliptic longitude L from
    // the longitude of the perihelion; each sum left to right.
    const double trueAnomalyDeg =
        meanAnomalyDeg + orbit.centre1 * sinDeg(meanAnomalyDeg) + orbit.centre2 * sinDeg(2.0 * meanAnomalyDeg) +
        orbit.centre3 * sinDeg(3.0 * meanAnomalyDeg) + orbit.centre4 * sinDeg(4.0 * meanAnomalyDeg);
    const double longitudeDeg =
        trueAnomalyDeg + orbit.reductionAmplitude * sinDeg(2.0 * trueAnomalyDeg + orbit.reductionPhase) +
        orbit.perihelionLongitude + kPrecessionDegPerYear * tYears;

    double logFactor = cosineTerm(orbit.logDistanceTerms[0], tYears);
    logFactor += orbit.logDistanceConstant;
    for (const PeriodicTerm& term : orbit.logDistanceTerms.subspan(1)) {
        logFactor += cosineTerm(term, tYears);
    }

    // Brought into one turn keeping its sign, so it lies between -2 pi and 2 pi.
    record.helioLon = reduceToTurnDeg(longitudeDeg) * kDegToRad;
    // Radius vector of the ellipse p / (1 + e cos V), times the perturbation factor.
    record.radius = std::pow(10.0, logFactor) * orbit.semiLatusRectumAu /
                    (1.0 + orbit.eccentricity * cosDeg(trueAnomalyDeg));

    double latitudeDeg = toDeg(std::asin(orbit.sinInclination * sinDeg(trueAnomalyDeg + orbit.perihelionArgument))) +
                         (orbit.latitudeAmplitude + orbit.latitudeGrowth * tYears) *
                             sinDeg(trueAnomalyDeg + orbit.latitudePhase);
    for (const PeriodicTerm& term : orbit.latitudeTerms) latitudeDeg += sineTerm(term, tYears);
    record.helioLat = latitudeDeg * kDegToRad;
}

}  // namespace

void jupiterSeries(BodyRecord& record) { giantPlanetSeries(record, kJupiterOrbit); }

void saturnSeries(BodyRecord& record) { giantPlanetSeries(record, kSaturnOrbit); }
