#include "time/near_sin_cos.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "time/angles.h"

namespace {

// An angle walked in small steps, then thrown far, then walked again: every result agrees
// with the library to a few units in the last place, and the anchor stays within the
// series' reach of the angle it last served (so a far throw goes to the library).
TEST(NearSinCos, StepsAndThrowsAgreeWithTheLibrary) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    SinCosAnchor anchor{nan, nan, nan};
    double angleRad = 0.3;
    const struct {
        int steps;
        double stepRad;
    } legs[] = {
        {400, 0.00437},   // a star's azimuth a minute at a time, over many anchors
        {1, 1.5},         // far beyond the series
        {50, -0.0011},    // backwards
        {1, -3.0},        // across the half turn
        {30, 0.0199},     // each step just inside the series' reach
    };
    int libraryCalls = 0;
    for (const auto& leg : legs) {
        for (int k = 0; k < leg.steps; ++k) {
            angleRad += leg.stepRad;
            const double before = anchor.angleRad;
            double s = 0.0, c = 0.0;
            sinCosNear(angleRad, anchor, s, c);
            if (anchor.angleRad != before) ++libraryCalls;
            EXPECT_NEAR(s, std::sin(angleRad), 4e-16) << angleRad;
            EXPECT_NEAR(c, std::cos(angleRad), 4e-16) << angleRad;
            EXPECT_LE(std::fabs(angleRad - anchor.angleRad), kSmallAngleRad);
        }
    }
    // The library is asked about once per kSmallAngleRad travelled, and at each throw.
    EXPECT_GT(libraryCalls, 80);
    EXPECT_LT(libraryCalls, 140);
}

TEST(NearSinCos, ANanAngleOrAnchorGoesToTheLibrary) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    SinCosAnchor fresh{nan, nan, nan};
    double s = 0.0, c = 0.0;
    sinCosNear(0.5, fresh, s, c);
    EXPECT_EQ(s, std::sin(0.5));
    EXPECT_EQ(c, std::cos(0.5));
    EXPECT_EQ(fresh.angleRad, 0.5);
    sinCosNear(nan, fresh, s, c);
    EXPECT_TRUE(std::isnan(s) && std::isnan(c));
}

}  // namespace
