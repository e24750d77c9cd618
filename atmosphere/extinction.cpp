// Kasten and Young's airmass, and the extinction beyond the zenith's.
#include "atmosphere/extinction.h"

#include <cmath>

double airmassOfAltitude(double apparentAltitudeDeg) {
    const double h = apparentAltitudeDeg > 0.0 ? (apparentAltitudeDeg < 90.0 ? apparentAltitudeDeg : 90.0) : 0.0;
    return 1.0 / (std::sin(h * 3.14159265358979323846 / 180.0) + 0.50572 * std::pow(h + 6.07995, -1.6364));
}

double extinctionBeyondZenithMag(double apparentAltitudeDeg) {
    return kExtinctionPerAirmass * (airmassOfAltitude(apparentAltitudeDeg) - 1.0);
}
