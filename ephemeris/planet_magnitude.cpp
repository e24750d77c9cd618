// Magnitudes of the planets (Mallama and Hilton 2018), the Sun and the Moon (Allen).
#include "ephemeris/planet_magnitude.h"

#include <cmath>

#include "time/angles.h"

// Turns distances and viewing angles into visual magnitudes, where smaller means brighter. For
// planets, a distance term is added to a phase curve chosen by planet, with phase angles in
// degrees; the Sun and Moon have formulas of their own. saturnRingTiltDeg supplies the tilt that
// the caller must put in the geometry before asking for Saturn's magnitude. The functions share no
// state.
double planetMagnitude(PlanetId planet, const MagnitudeGeometry& g) {
    const double a = g.phaseAngleDeg;
    const double distanceTerm = 5.0 * std::log10(g.helioAu * g.geoAu);
    double v1 = 0.0;  // V(1, alpha)
    switch (planet) {
        case kMercury:
            v1 = -0.613 + a * (6.3280e-02 + a * (-1.6336e-03 + a * (3.3644e-05 + a * (-3.4265e-07 +
                                                                                    a * (1.6893e-09 + a * -3.0334e-12)))));
            break;
        case kVenus:
            v1 = a < 163.7 ? -4.384 + a * (-1.044e-03 + a * (3.687e-04 + a * (-2.814e-06 + a * 8.938e-09)))
                           : 236.05828 + a * (-2.81914 + a * 8.39034e-03);
            break;
        case kMars: v1 = -1.601 + a * (2.267e-02 + a * -1.302e-04); break;
        case kJupiter: v1 = -9.395 + a * (-3.7e-04 + a * 6.16e-04); break;
        case kSaturn: {
            // The sign of the tilt is dropped, so either face of the rings brightens Saturn
            // equally.
            const double sinTilt = std::sin(std::fabs(g.ringTiltDeg) * kDegToRad);
            // The exponential is a brightening near opposition: full at a = 0, about a tenth left
            // at 1 degree.
            v1 = -8.914 - 1.825 * sinTilt + 0.026 * a - 0.378 * sinTilt * std::exp(-2.25 * a);
            break;
        }
        case kUranus: v1 = -7.110 - 8.4e-04 * g.subLatitudeDeg + a * (6.587e-03 + a * 1.045e-04); break;
        case kNeptune: v1 = -7.00; break;  // its phase curve holds only beyond 1.9 degrees, never seen from the Earth
    }
    return distanceTerm + v1;
}

double sunMagnitude(double distanceAu) { return -26.74 + 5.0 * std::log10(distanceAu); }

double moonMagnitude(double phaseAngleDeg, double sunDistanceAu, double earthDistanceKm) {
    const double a = std::fabs(phaseAngleDeg);
    // At 90 degrees the phase terms add 2.34 + 0.26, giving about -10.13 at the mean distances.
    return -12.73 + 0.026 * a + 4e-9 * a * a * a * a + 5.0 * std::log10(sunDistanceAu * earthDistanceKm / 384400.0);
}

double saturnRingTiltDeg(double eclLonRad, double eclLatRad, double tCenturies) {
    const double t = tCenturies;
    const double inclinationRad = (28.075216 - 0.012998 * t + 0.000004 * t * t) * kDegToRad;
    const double nodeRad = (169.508470 + 1.394681 * t + 0.000412 * t * t) * kDegToRad;
    // With zero latitude, a longitude at the node gives 0 (rings edge-on), and 90 degrees further
    // on the full inclination, about 28 degrees.
    const double sinB = std::sin(inclinationRad) * std::cos(eclLatRad) * std::sin(eclLonRad - nodeRad) -
                        std::cos(inclinationRad) * std::sin(eclLatRad);
    return toDeg(std::asin(sinB));
}
