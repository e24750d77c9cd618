// Sunlight on the Moon and the planets: the light travels from the Sun toward each body, and
// the camera's light comes back for whatever is drawn after the bodies.
#include "view/sunlight.h"

#include <cmath>

#include "tests/view/recording_fixture.h"
#include "view/body_drawing.h"

namespace {

SunRecord sunAt(double azimuthDeg, double altitudeDeg, double distanceAu) {
    SunRecord sun{};
    sun.body.place = {azimuthDeg, altitudeDeg};
    sun.body.radius = distanceAu;
    return sun;
}

void expectDirection(KitVec3 got, KitVec3 want, const char* what, double tolerance = 1e-4) {
    EXPECT_NEAR(got.x, want.x, tolerance) << what;
    EXPECT_NEAR(got.y, want.y, tolerance) << what;
    EXPECT_NEAR(got.z, want.z, tolerance) << what;
}

// World frame: x south, y zenith, z east; azimuth from the south through the west.
TEST(Sunlight, TravelsFromTheSunTowardTheBody) {
    const SunRecord southSun = sunAt(0.0, 0.0, 1.0);  // on the horizon in the south
    struct {
        const char* what;
        HorizontalPlace body;
        double distanceAu;
        KitVec3 want;
    } cases[] = {
        // Full: the body opposite the Sun is lit from behind the Earth, the light going north.
        {"opposite the Sun", {180.0, 0.0}, 1.0, {-1.0f, 0.0f, 0.0f}},
        // New: a near body in the Sun's direction is lit from its far side, toward the Earth.
        {"near, toward the Sun", {0.0, 0.0}, 0.0026, {-1.0f, 0.0f, 0.0f}},
        // A far planet beyond the Sun in the same direction: the light goes on southward.
        {"beyond the Sun", {0.0, 0.0}, 5.0, {1.0f, 0.0f, 0.0f}},
        // At the zenith, 1 AU away: from (1, 0, 0) to (0, 1, 0).
        {"overhead", {0.0, 90.0}, 1.0, {-0.70710678f, 0.70710678f, 0.0f}},
        // Due west (azimuth 90 is -z) at 1 AU.
        {"west", {90.0, 0.0}, 1.0, {-0.70710678f, 0.0f, -0.70710678f}},
    };
    for (const auto& c : cases) expectDirection(sunlightDirection(southSun, c.body, c.distanceAu), c.want, c.what);

    // The Moon's distance is in km: at 384400 km it is lit, to 0.15 degrees, from the Sun
    // toward the Earth, whatever its place.
    BodyRecord moon{};
    moon.place = {123.0, 45.0};
    moon.radius = 384400.0;
    expectDirection(sunlightOnMoon(sunAt(300.0, -20.0, 0.984), moon),
                    kitNormalize(KitVec3{-std::cos(-300.0f * 0.01745329f) * std::cos(-20.0f * 0.01745329f),
                                         -std::sin(-20.0f * 0.01745329f),
                                         -std::sin(-300.0f * 0.01745329f) * std::cos(-20.0f * 0.01745329f)}),
                    "the Moon", 0.003);  // 0.15 degrees is 0.0026 of a unit vector
    // A body with no place yet gets a light from above rather than no light at all.
    expectDirection(sunlightDirection(sunAt(0.0, 0.0, 0.0), {0.0, 0.0}, 0.0), {0.0f, -1.0f, 0.0f}, "no place");
}

class BodiesInSunlight : public RecordingKitTest {};

TEST_F(BodiesInSunlight, EachBodyHasItsLightAndTheCameraLightComesBack) {
    kitSetLightDirection({0.0f, 1.0f, 0.0f});  // the camera's light
    const SunRecord sun = sunAt(0.0, 30.0, 0.99);
    BodyRecord moon{};
    moon.place = {180.0, 20.0};
    moon.radius = 380000.0;
    BodyRecord planets[7]{};
    for (int i = 0; i < 7; ++i) {
        planets[i].place = {20.0 * i, 10.0 + i};
        planets[i].geoDistance = 0.5 + i;
    }
    kitRecordClearCalls();
    drawBodies(sun, moon, planets, false, true);
    const std::vector<KitVec3> lights = lightCalls();
    ASSERT_EQ(lights.size(), 9u);
    expectDirection(lights[0], sunlightOnMoon(sun, moon), "the Moon");
    for (std::size_t i = 0; i < 7; ++i) expectDirection(lights[1 + i], sunlightOnPlanet(sun, planets[i]), "a planet");
    expectDirection(lights[8], {0.0f, 1.0f, 0.0f}, "the camera's light afterwards");
    expectDirection(kitLightDirection(), {0.0f, 1.0f, 0.0f}, "the kit's light afterwards");
}

// On the lit sky the Moon and each planet drawn take the sky's colour at their place as their
// airlight; on a black sky, or without the atmosphere, black.
TEST_F(BodiesInSunlight, OnTheLitSkyTheBodiesTakeTheSkysColourAtTheirPlace) {
    const SunRecord sun = sunAt(0.0, 30.0, 0.99);
    const int moonModel = kitLoadModel(ORBELUNE_DATA_DIR "/asset/moon.mqo");
    BodyRecord moon{};
    moon.place = {40.0, 35.0};
    moon.radius = 380000.0;
    moon.modelHandle = moonModel;
    BodyRecord planets[7]{};
    for (int i = 0; i < 7; ++i) planets[i].modelHandle = -1;
    const double bright[7] = {-9, -9, -9, -9, -9, -9, -9};  // shown by day
    const auto moonAirlight = [&](const SkyGlow* glow) {
        kitRecordClearCalls();
        drawBodies(sun, moon, planets, true, false, glow, bright);
        for (const KitCall& call : kitRecordCalls()) {
            if (call.kind == kCallSetModelAirlight && call.ints[0] == moonModel) return call.colour;
        }
        ADD_FAILURE() << "no airlight for the Moon";
        return uint32_t{0};
    };
    SkyGlow day{};
    updateSkyGlow(day, {30.0, 0.0, 35.0, 40.0, 150.0});
    ASSERT_TRUE(day.lit);
    int rgb[3];
    glowColour(day, 35.0, 40.0, rgb);
    ASSERT_GT(rgb[2], 100);  // the day's blue
    EXPECT_EQ(moonAirlight(&day), kitColour(rgb[0], rgb[1], rgb[2]));
    EXPECT_EQ(moonAirlight(nullptr), kitColour(0, 0, 0));
    SkyGlow night{};
    updateSkyGlow(night, {-40.0, 0.0, -20.0, 40.0, 150.0});
    ASSERT_FALSE(night.lit);
    EXPECT_EQ(moonAirlight(&night), kitColour(0, 0, 0));
}

}  // namespace
