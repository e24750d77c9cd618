// Saemundsson's refraction and its continuation below the horizon.
#include "time/refraction.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Eq. 16.4 (1010 hPa, 10 degrees C) with Meeus's zenith constant, arcminutes, worked by hand.
TEST(Refraction, SaemundssonAboveTheHorizon) {
    struct Case {
        double altitudeDeg, refractionArcmin, toleranceArcmin;
    };
    const Case cases[] = {
        {0.0, 28.984, 0.001},   // 1.02 / tan(2.01566 deg) + 0.0019
        {10.0, 5.410, 0.001},   // 1.02 / tan(10.68167 deg) + 0.0019
        {45.0, 1.015, 0.001},   // 1.02 / tan(45.20555 deg) + 0.0019
        {90.0, 0.0, 1e-6},      // the zenith
        {-1.0, 38.797, 0.001},  // the last altitude of the formula itself
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(refractionDeg(c.altitudeDeg) * 60.0, c.refractionArcmin, c.toleranceArcmin) << c.altitudeDeg;
    }
}

// Defined everywhere, never a jump, nothing at the nadir, and the apparent altitude grows with
// the true one, so that no two true altitudes show at the same place.
TEST(Refraction, ContinuousAndMonotonicDownToTheNadir) {
    EXPECT_EQ(refractionDeg(-90.0), 0.0);
    EXPECT_EQ(refractionDeg(-120.0), 0.0);
    EXPECT_EQ(refractionDeg(std::nan("")), 0.0);
    double previousApparent = -90.0;
    double previousR = refractionDeg(-90.0);
    for (double h = -90.0 + 0.001; h <= 90.0; h += 0.001) {
        const double r = refractionDeg(h);
        ASSERT_TRUE(std::isfinite(r)) << h;
        ASSERT_GE(r, 0.0) << h;
        ASSERT_LT(std::fabs(r - previousR), 0.001) << "a jump at " << h;
        ASSERT_GT(h + r, previousApparent) << "apparent altitude goes back at " << h;
        previousApparent = h + r;
        previousR = r;
    }
    // The formula's singularity at -5.11 degrees is never reached.
    EXPECT_LT(refractionDeg(-5.11), 1.0);
}

}  // namespace
