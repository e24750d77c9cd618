// The Moon's phase as the window draws it: the Moon model, lit from the Sun's true direction
// by the body drawing, rendered by the real kit (SDL's offscreen driver with Mesa's software
// renderer). The lit part of its disc must match the illuminated fraction of the Moon, and
// the lit limb must face the Sun.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <cstdlib>
#include <vector>

#include "ephemeris/body.h"
#include "platform/kit.h"
#include "platform/gl/kit_state.h"
#include "view/body_drawing.h"
#include "view/body_setup.h"
#include "view/camera.h"
#include "view/sky_sphere.h"
#include "view/sunlight.h"

namespace {

constexpr int kWidth = 1152, kHeight = 648;

struct Frame {
    std::vector<uint8_t> rgb;
    int brightness(int x, int y) const {
        const std::size_t at = (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 3;
        return rgb[at] + rgb[at + 1] + rgb[at + 2];
    }
};

class MoonPhase : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
        kitSetScreenSize(kWidth, kHeight, 32);
        kitSetMultisample(0);
        kitSetVsync(false);
        kitSetBackgroundColour(3, 3, 3);
        opened_ = kitInit() == 0;
    }
    static void TearDownTestSuite() { kitShutdown(); }
    static bool opened_;
};
bool MoonPhase::opened_ = false;

// The Moon drawn alone, filling a narrow view from the centre of the sky sphere, with the
// light `light`; the frame as read back.
Frame drawMoon(const BodyRecord& moon, KitVec3 light) {
    kitClearScreen();
    kitSetLightDirection(light);
    drawBody(moon, false, false);
    Frame frame;
    EXPECT_TRUE(sdlReadFrame(frame.rgb));
    return frame;
}

TEST_F(MoonPhase, TheLitPartOfTheDiscIsTheIlluminatedFractionFacingTheSun) {
    ASSERT_TRUE(opened_);
    const int moonModel = kitLoadModel(ORBELUNE_DATA_DIR "/asset/moon.mqo");
    ASSERT_GE(moonModel, 0);
    kitSetModelScale(moonModel, {kMoonModelScale, kMoonModelScale, kMoonModelScale});

    // Clock times (UTC+9) and the Moon's illuminated fraction then, from a high-precision
    // ephemeris: new moon, first quarter, full moon.
    const struct {
        CivilDateTime when;
        double fraction;
    } cases[] = {{{2026, 12, 9, 12, 0, 0}, 0.002}, {{2026, 12, 17, 21, 0, 0}, 0.53}, {{2026, 12, 24, 11, 0, 0}, 0.999}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.when.year << "-" << c.when.month << "-" << c.when.day << " " << c.when.hour
                                        << ":00");
        ObserverClock clock{};
        setSiteLine(clock, "35.681,139.767\n");
        initFromDateTime(clock, c.when);
        SunRecord sun{};
        BodyRecord moon{};
        computeSun(sun, clock);
        computeMoon(moon, clock);
        moon.modelHandle = moonModel;

        // Look at the Moon from the centre of the sphere with a view 3 degrees high: its
        // disc is about 370 pixels across.
        const KitVec3 centre = skyPoint(moon.place.azimuthDeg, moon.place.altitudeDeg);
        kitSetPerspective(0.0524f, 50.0f, 300.0f);
        kitSetCameraByTarget({0.0f, 0.0f, 0.0f}, centre);
        const KitVec3 eyeToMoon = kitNormalize(centre);

        // Lit full face on, the whole disc; lit from straight behind, the night side alone;
        // then the Sun's own light, as the frame draws it.
        const Frame full = drawMoon(moon, eyeToMoon);
        const Frame night = drawMoon(moon, {-eyeToMoon.x, -eyeToMoon.y, -eyeToMoon.z});
        const Frame sunlit = drawMoon(moon, sunlightOnMoon(sun, moon));

        int disc = 0, lit = 0, nightVisible = 0;
        double litX = 0.0, litY = 0.0, discX = 0.0, discY = 0.0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                if (full.brightness(x, y) <= 3 * 3 + 6) continue;
                ++disc;
                discX += x;
                discY += y;
                if (night.brightness(x, y) > 3 * 3 + 6) ++nightVisible;
                if (sunlit.brightness(x, y) > night.brightness(x, y) + 6) {
                    ++lit;
                    litX += x;
                    litY += y;
                }
            }
        }
        ASSERT_GT(disc, 50000) << "the Moon does not fill the view";
        // The night side stays a dim disc, as earthshine shows it, not a hole in the sky.
        EXPECT_GT(nightVisible, disc * 95 / 100);
        const double measured = static_cast<double>(lit) / disc;
        std::printf("lit fraction %.3f (illuminated fraction %.3f)\n", measured, c.fraction);
        EXPECT_NEAR(measured, c.fraction, 0.05);

        if (lit > 200 && measured < 0.95) {
            // From the disc's centre toward the lit part, against the Sun's direction on
            // the screen: the projection of a short step from the Moon toward the Sun.
            const KitVec3 toSun = skyPoint(sun.body.place.azimuthDeg, sun.body.place.altitudeDeg);
            const double along = (toSun.x * eyeToMoon.x + toSun.y * eyeToMoon.y + toSun.z * eyeToMoon.z);
            const KitVec3 step{static_cast<float>(toSun.x - along * eyeToMoon.x),
                               static_cast<float>(toSun.y - along * eyeToMoon.y),
                               static_cast<float>(toSun.z - along * eyeToMoon.z)};
            const KitVec3 stepUnit = kitNormalize(step);
            const KitVec3 here = kitWorldToScreen(centre);
            const KitVec3 there = kitWorldToScreen(
                {centre.x + 0.5f * stepUnit.x, centre.y + 0.5f * stepUnit.y, centre.z + 0.5f * stepUnit.z});
            const double sunAngle = std::atan2(there.y - here.y, there.x - here.x);
            const double litAngle = std::atan2(litY / lit - discY / disc, litX / lit - discX / disc);
            double differenceDeg = std::fabs(sunAngle - litAngle) * 180.0 / 3.141592653589793;
            if (differenceDeg > 180.0) differenceDeg = 360.0 - differenceDeg;
            std::printf("lit limb %.1f degrees from the Sun's direction on the screen\n", differenceDeg);
            EXPECT_LT(differenceDeg, 5.0) << "the lit limb does not face the Sun";
        }
    }
}

// By day the sky's light lies in front of the Moon: two days from new, 12 degrees from the
// Sun, its unlit side is the sky's own blue (the airlight over it, in place of the earthshine
// of a dark sky), where without it the disc stood dark on the blue.
TEST_F(MoonPhase, ByDayTheUnlitSideIsTheSkysColour) {
    ASSERT_TRUE(opened_);
    const int moonModel = kitLoadModel(ORBELUNE_DATA_DIR "/asset/moon.mqo");
    ASSERT_GE(moonModel, 0);
    kitSetModelScale(moonModel, {kMoonModelScale, kMoonModelScale, kMoonModelScale});
    BodyRecord moon{};
    moon.place = {30.0, 40.0};
    moon.modelHandle = moonModel;
    const KitVec3 centre = skyPoint(moon.place.azimuthDeg, moon.place.altitudeDeg);
    kitSetPerspective(0.0524f, 50.0f, 300.0f);
    kitSetCameraByTarget({0.0f, 0.0f, 0.0f}, centre);
    // Lit from straight behind (the light travels toward the eye): the unlit side alone.
    const KitVec3 eyeToMoon = kitNormalize(centre);
    const KitVec3 away{-eyeToMoon.x, -eyeToMoon.y, -eyeToMoon.z};

    const int sky[3] = {70, 120, 200};
    kitSetBackgroundColour(sky[0], sky[1], sky[2]);
    const int skyBrightness = sky[0] + sky[1] + sky[2];
    const auto unlitSide = [&](uint32_t airlight) {
        kitSetModelAirlight(moonModel, airlight);
        const Frame frame = drawMoon(moon, away);
        // The disc's middle, well inside its 370 pixels.
        int lowest = 3 * 255, highest = 0;
        for (int y = kHeight / 2 - 100; y < kHeight / 2 + 100; y += 5) {
            for (int x = kWidth / 2 - 100; x < kWidth / 2 + 100; x += 5) {
                lowest = std::min(lowest, frame.brightness(x, y));
                highest = std::max(highest, frame.brightness(x, y));
            }
        }
        return std::make_pair(lowest, highest);
    };
    const auto dark = unlitSide(kitColour(0, 0, 0));
    EXPECT_LT(dark.second, skyBrightness - 100) << "without the airlight the disc is dark on the sky";
    const auto airlit = unlitSide(kitColour(sky[0], sky[1], sky[2]));
    EXPECT_GE(airlit.first, skyBrightness - 6);
    EXPECT_LE(airlit.second, skyBrightness + 6);
    kitSetModelAirlight(moonModel, kitColour(0, 0, 0));
    kitSetBackgroundColour(3, 3, 3);
}

}  // namespace

// Drawn at its size in the sky (about 15 pixels across in the ground view), the Moon is drawn
// in a coarser form of its model: at first quarter it must still show the half disc that its
// full model shows drawn at four times the size and filtered down to the window's pixels.
TEST_F(MoonPhase, AtItsSizeInTheSkyTheMoonLooksAsItsFullModelDoes) {
    ASSERT_TRUE(opened_);
    const int moonModel = kitLoadModel(ORBELUNE_DATA_DIR "/asset/moon.mqo");
    ASSERT_GE(moonModel, 0);
    kitSetModelScale(moonModel, {kMoonModelScale, kMoonModelScale, kMoonModelScale});
    kitSetBackgroundColour(3, 3, 3);
    BodyRecord moon{};
    moon.place = {150.0, 35.0};
    moon.modelHandle = moonModel;
    const KitVec3 centre = skyPoint(moon.place.azimuthDeg, moon.place.altitudeDeg);
    kitSetPerspective(kGroundFovRad, kNearClipWorld, kFarClipWorld);
    kitSetCameraByTarget({0.0f, 0.0f, 0.0f}, centre);
    // The light crosses the line of sight: the disc half lit.
    const KitVec3 eyeToMoon = kitNormalize(centre);
    const KitVec3 across = kitNormalize({-eyeToMoon.z, 0.0f, eyeToMoon.x});
    const Frame window = drawMoon(moon, across);
    Frame reference;
    reference.rgb.assign(static_cast<std::size_t>(kWidth) * kHeight * 3, 0);
    ASSERT_TRUE(kitBeginOffscreen(4, 0));
    kitClearScreen();
    kitSetLightDirection(across);
    drawBody(moon, false, false);
    ASSERT_TRUE(kitEndOffscreen(reference.rgb.data()));

    // The box of 40 pixels around the disc's centre.
    const KitVec3 middle = kitWorldToScreen(centre);
    long windowLight = 0, referenceLight = 0, difference = 0, worst = 0;
    for (int y = static_cast<int>(middle.y) - 20; y < static_cast<int>(middle.y) + 20; ++y) {
        for (int x = static_cast<int>(middle.x) - 20; x < static_cast<int>(middle.x) + 20; ++x) {
            const int a = window.brightness(x, y), b = reference.brightness(x, y);
            windowLight += a - 9;
            referenceLight += b - 9;
            difference += std::abs(a - b);
            worst = std::max<long>(worst, std::abs(a - b));
        }
    }
    const double meanDifference = static_cast<double>(difference) / 1600.0;
    std::printf("light %ld against %ld, mean difference %.2f, worst %ld (sums of three levels)\n", windowLight,
                referenceLight, meanDifference, worst);
    ASSERT_GT(referenceLight, 20000) << "the Moon is not in the box";
    // The full model drawn at this size: 1.4 % less light, a mean difference of 2.3.
    EXPECT_NEAR(static_cast<double>(windowLight) / static_cast<double>(referenceLight), 1.0, 0.05);
    EXPECT_LT(meanDifference, 4.0);
}
