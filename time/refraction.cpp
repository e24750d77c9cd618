// Saemundsson's refraction (Meeus, Astronomical Algorithms, eq. 16.4), continued below the
// horizon.
#include "time/refraction.h"

#include <cmath>

#include "time/angles.h"

namespace {

// Below this true altitude the formula's divisor h + 5.11 heads for zero; the value here
// is tapered instead.
constexpr double kLowestFormulaAltitudeDeg = -1.0;

double saemundssonDeg(double trueAltitudeDeg) {
    const double h = trueAltitudeDeg;
    return (1.02 / std::tan((h + 10.3 / (h + 5.11)) * kDegToRad) + 0.0019279) / 60.0;
}

}  // namespace

double refractionDeg(double trueAltitudeDeg) {
    const double h = trueAltitudeDeg;
    if (!(h > -90.0)) return 0.0;  // the nadir and below, or not a number
    if (h >= kLowestFormulaAltitudeDeg) return saemundssonDeg(h > 90.0 ? 90.0 : h);
    return saemundssonDeg(kLowestFormulaAltitudeDeg) * (h + 90.0) / (kLowestFormulaAltitudeDeg + 90.0);
}
