// What the sky's brightness lets the window show, at the anchors of the eye's experience:
// the real catalogue and site, the frame composed with the recording kit, and the stars
// counted as drawn all round the sky. Each case says which state of the atmosphere it needs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <set>
#include <tuple>

#include "app/main_loop.h"
#include "app/startup.h"
#include "atmosphere/extinction.h"
#include "ephemeris/star_update.h"
#include "tests/view/recording_fixture.h"
#include "view/camera.h"
#include "view/sky_lines.h"
#include "view/star_drawing.h"

namespace {

class SkyLightTest : public WorkingDirectoryTest {
protected:
    void SetUp() override {
        WorkingDirectoryTest::SetUp();
        copyFromData({"location.txt", "hipparcos.txt", "asset"});
    }

    // Starts the planetarium at a clock time of Tokyo with these layers and works out the
    // places for them.
    void startAt(CivilDateTime when, const SkyLayers& layers) {
        CommandLine line;
        line.haveTime = true;
        line.time = when;
        line.haveSite = true;
        line.site = "35.681,139.767";
        sky = std::make_unique<SkyRecords>();
        loop = std::make_unique<LoopState>();
        ASSERT_EQ(startUp(*sky, *loop, line), kStartupLoaded);
        loop->layers = layers;
        recomputePlaces(*sky, loop->toggles, loop->layers);
        refreshRenderCopies(loop->copies, *sky, layers.atmosphere);
    }

    // The ground view turned all round and up: every star sphere drawn, by its centre, with
    // its radius and colour; and the planets' models drawn.
    struct Drawn {
        std::set<std::tuple<long, long, long>> centres;
        std::vector<SphereCall> spheres;
        std::set<int> models;
    };
    Drawn drawAllRound() {
        Drawn drawn;
        for (int pitch = 0; pitch <= 2; ++pitch) {
            for (int yaw = 0; yaw < 8; ++yaw) {
                loop->camera.viewMode = kGroundView;
                loop->camera.yaw = static_cast<float>(yaw * 0.785398);
                loop->camera.pitch = static_cast<float>(pitch * 0.7);
                setUpCamera(loop->camera);
                kitRecordClearCalls();
                composeFrame(loop->assets, sky->stars.get(), sky->starCount, sky->constellations.get(),
                             sky->constellationCount, loop->copies, loop->speedIndex, loop->toggles, kGroundView,
                             loop->layers);
                for (const SphereCall& s : sphereCalls()) {
                    const auto key = std::make_tuple(std::lround(s.centre.x * 100), std::lround(s.centre.y * 100),
                                                     std::lround(s.centre.z * 100));
                    if (drawn.centres.insert(key).second) drawn.spheres.push_back(s);
                }
                for (const KitCall& c : callsOfKind(kCallDrawModel)) drawn.models.insert(c.ints[0]);
            }
        }
        return drawn;
    }

    // The places (as drawn) of the stars the drawing knows (a spectral class) above an
    // altitude, and how many of them were drawn. Stars of the same place count once.
    std::set<std::tuple<long, long, long>> starsAbove(double altitudeDeg) const {
        std::set<std::tuple<long, long, long>> keys;
        for (int32_t i = 0; i < sky->starCount; ++i) {
            const StarRecord& star = sky->stars[i];
            if (star.spectralClass < 0 || star.spectralClass > 6 || star.place.altitudeDeg <= altitudeDeg) continue;
            keys.insert(std::make_tuple(std::lround(star.position[0] * 100), std::lround(star.position[1] * 100),
                                        std::lround(star.position[2] * 100)));
        }
        return keys;
    }
    static std::size_t drawnOf(const Drawn& drawn, const std::set<std::tuple<long, long, long>>& keys) {
        std::size_t n = 0;
        for (const auto& key : keys) n += drawn.centres.count(key);
        return n;
    }

    std::unique_ptr<SkyRecords> sky;
    std::unique_ptr<LoopState> loop;
};

constexpr SkyLayers kAtmosphere = {true, true, false, false, false, false, false};

TEST_F(SkyLightTest, ADarkNightShowsEveryStarAsInABlackSkyButForTheExtinctionLowDown) {
    // The Sun 51 degrees down, the Moon set. Needs: the atmosphere on.
    startAt({2027, 1, 8, 21, 0, 0}, kAtmosphere);
    const Drawn drawn = drawAllRound();
    // All of them down to 10 degrees; below, the faintest go in the extinction.
    const auto high = starsAbove(10.0), all = starsAbove(0.0);
    std::printf("stars drawn on a dark night: %zu of %zu above the horizon\n", drawn.centres.size(), all.size());
    EXPECT_EQ(drawnOf(drawn, high), high.size());
    EXPECT_GT(drawnOf(drawn, all), all.size() * 98 / 100);
    EXPECT_EQ(drawn.centres.size(), drawnOf(drawn, all));
    EXPECT_GT(drawn.centres.size(), 9000u);
    // No sky is drawn behind them.
    for (const KitCall& c : kitRecordCalls()) EXPECT_NE(c.kind, kCallDrawColourTriangles);
    // Every star is drawn in its own colour at the size of its magnitude plus the extinction
    // beyond the zenith's: above 30 degrees, within 0.2 magnitudes of today's.
    int sizedAsToday = 0, above30 = 0;
    for (int32_t i = 0; i < sky->starCount; ++i) {
        const StarRecord& star = sky->stars[i];
        if (star.place.altitudeDeg < 30.0) continue;
        ++above30;
        const double extinction = extinctionBeyondZenithMag(star.place.altitudeDeg);
        EXPECT_LT(extinction, 0.2);
        sizedAsToday += starRadiusWorld(star.magnitude + extinction) == starRadiusWorld(star.magnitude) ? 1 : 0;
    }
    EXPECT_GT(sizedAsToday, above30 * 9 / 10);
    // The star count still counts the catalogue.
    bool counted = false;
    for (const TextCall& t : textCalls()) counted = counted || t.text == "恒星数 20000";
    EXPECT_TRUE(counted);
}

TEST_F(SkyLightTest, AtTheEndOfCivilTwilightAboutTheFiftyBrightestRemain) {
    // The Sun's centre 6 degrees below the horizon at 17:12, the Moon set. Needs: atmosphere on.
    startAt({2027, 1, 8, 17, 12, 0}, kAtmosphere);
    EXPECT_NEAR(loop->copies.sunAirless.altitudeDeg, -6.0, 0.1);
    const Drawn drawn = drawAllRound();
    std::printf("stars drawn at the end of civil twilight: %zu\n", drawn.centres.size());
    EXPECT_GE(drawn.centres.size(), 30u);
    EXPECT_LE(drawn.centres.size(), 75u);
    // The sky is drawn first, before every star.
    const Drawn again = drawAllRound();
    EXPECT_EQ(kitRecordCalls().front().kind, kCallClearScreen);
    EXPECT_EQ(kitRecordCalls()[1].kind, kCallDrawColourTriangles);
}

TEST_F(SkyLightTest, AHighFullMoonFadesTheStarsFainterThanAboutFifth) {
    // The full Moon 75 degrees up at midnight. Needs: atmosphere on.
    startAt({2027, 1, 23, 0, 0, 0}, kAtmosphere);
    EXPECT_GT(loop->copies.moonAirless.altitudeDeg, 70.0);
    drawAllRound();
    int brightShown = 0, bright = 0, faintShown = 0;
    for (int32_t i = 0; i < sky->starCount; ++i) {
        const StarRecord& star = sky->stars[i];
        if (star.place.altitudeDeg < 30.0) continue;
        const StarSight sight =
            starSight(loop->assets.skyGlow, star.magnitude, star.place.altitudeDeg, star.place.azimuthDeg);
        if (star.magnitude < 4.0) {
            ++bright;
            brightShown += sight.fraction == 1.0 ? 1 : 0;
        }
        if (star.magnitude > 6.5) faintShown += sight.fraction > 0.0 ? 1 : 0;
    }
    EXPECT_EQ(brightShown, bright);  // to the fourth magnitude in full
    EXPECT_EQ(faintShown, 0);        // none beyond six and a half
    const Drawn drawn = drawAllRound();
    std::printf("stars drawn under the high full Moon: %zu\n", drawn.centres.size());
    EXPECT_LT(drawn.centres.size(), 2500u);
    EXPECT_GT(drawn.centres.size(), 300u);
}

TEST_F(SkyLightTest, ByDayNoStarButVenusFarFromTheSunAndTheMoon) {
    // 10:00 on 2026-12-15: the Sun 27 degrees up, Venus at -4.7 some 45 degrees west of it
    // and 38 degrees up. Needs: atmosphere on.
    startAt({2026, 12, 15, 10, 0, 0}, kAtmosphere);
    const Drawn drawn = drawAllRound();
    EXPECT_EQ(drawn.centres.size(), 0u);
    EXPECT_EQ(drawn.models.count(sky->planets[kVenus].modelHandle), 1u);
    EXPECT_EQ(drawn.models.count(sky->sun.body.modelHandle), 1u);
    for (int p = 0; p < 7; ++p) {
        if (p != kVenus) {
            EXPECT_EQ(drawn.models.count(sky->planets[p].modelHandle), 0u) << p;
        }
    }
}

TEST_F(SkyLightTest, ByDayTheMoonIsAlwaysDrawn) {
    // 2027-01-08 12:00: a thin Moon a day after new, 34 degrees up beside the Sun. Needs:
    // atmosphere on.
    startAt({2027, 1, 8, 12, 0, 0}, kAtmosphere);
    ASSERT_GT(loop->copies.moon.place.altitudeDeg, 0.0);
    const Drawn drawn = drawAllRound();
    EXPECT_EQ(drawn.models.count(sky->moon.modelHandle), 1u);
}

TEST_F(SkyLightTest, WithTheAtmosphereOffEveryStarAndBodyIsAsInABlackSky) {
    // Needs: atmosphere off. By day every star above the horizon is drawn as today.
    startAt({2026, 12, 15, 10, 0, 0}, kNoSkyLayers);
    const Drawn drawn = drawAllRound();
    const auto all = starsAbove(0.0);
    EXPECT_EQ(drawn.centres.size(), all.size());
    EXPECT_EQ(drawnOf(drawn, all), all.size());
    for (const KitCall& c : kitRecordCalls()) EXPECT_NE(c.kind, kCallDrawColourTriangles);
    // Without refraction the star places are the airless ones.
    StarRecord star = sky->stars[0];
    updateStar(star, sky->clock);
    EXPECT_NEAR(star.place.altitudeDeg, sky->stars[0].place.altitudeDeg, 1e-9);
}

TEST_F(SkyLightTest, NorthStandsUnderThePoleStar) {
    // 19:40 on 2027-01-05, Polaris near its upper transit; the first view faces north.
    // Needs: the directions on (the atmosphere either way: refraction moves no azimuth).
    for (bool atmosphere : {false, true}) {
        SkyLayers layers = kAtmosphere;
        layers.atmosphere = atmosphere;
        startAt({2027, 1, 5, 19, 40, 0}, layers);
        const StarRecord* polaris = nullptr;
        for (int32_t i = 0; i < sky->starCount; ++i) {
            if (sky->stars[i].hip == 11767) polaris = &sky->stars[i];
        }
        ASSERT_NE(polaris, nullptr);
        ASSERT_NEAR(polaris->place.azimuthDeg, 180.0, 0.15);
        setUpCamera(loop->camera);
        kitRecordClearCalls();
        composeFrame(loop->assets, sky->stars.get(), sky->starCount, sky->constellations.get(),
                     sky->constellationCount, loop->copies, loop->speedIndex, loop->toggles, kGroundView, layers);
        const KitVec3 star = kitWorldToScreen({polaris->position[0], polaris->position[1], polaris->position[2]});
        int norths = 0;
        for (const TextCall& t : textCalls()) {
            if (t.text != "北") continue;
            ++norths;
            EXPECT_NEAR(t.x + kDirectionGlyphPx / 2.0, star.x, 3.0);
            EXPECT_GT(t.y, star.y + 100.0);  // at the horizon, below the star
        }
        EXPECT_EQ(norths, 1);
        // The two neighbouring intercardinal points are in this view too, on either side.
        int between = 0;
        for (const TextCall& t : textCalls()) between += t.text == "北東" || t.text == "北西" ? 1 : 0;
        EXPECT_EQ(between, 2);
        shutDown(*sky);
    }
}

TEST_F(SkyLightTest, DirectionsOnlyWithTheGroundAndTheirSwitch) {
    startAt({2027, 1, 5, 19, 40, 0}, kNoSkyLayers);
    const auto directionsDrawn = [&](const SkyLayers& layers, int viewMode) {
        loop->camera.viewMode = static_cast<ViewMode>(viewMode);
        setUpCamera(loop->camera);
        kitRecordClearCalls();
        composeFrame(loop->assets, sky->stars.get(), sky->starCount, sky->constellations.get(),
                     sky->constellationCount, loop->copies, loop->speedIndex, loop->toggles, viewMode, layers);
        int n = 0;
        for (const TextCall& t : textCalls()) {
            for (const char* name : {"北", "東", "南", "西", "北東", "南東", "南西", "北西"}) n += t.text == name ? 1 : 0;
        }
        return n;
    };
    EXPECT_EQ(directionsDrawn(kNoSkyLayers, kGroundView), 0);
    EXPECT_GT(directionsDrawn(kAtmosphere, kGroundView), 0);
    // Seen from space the whole rim is in view.
    EXPECT_EQ(directionsDrawn(kAtmosphere, kSpaceView), 8);
    loop->toggles.showGround = false;
    EXPECT_EQ(directionsDrawn(kAtmosphere, kSpaceView), 0);
}

}  // namespace
