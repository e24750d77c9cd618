// The frame composition: assets loaded on the first frame only, the layer order, what
// each toggle lets through, and the star count.
#include "app/main_loop.h"
#include "tests/view/recording_fixture.h"

#include <cmath>

namespace {

class ComposeFrameTest : public RecordingKitTest {
protected:
    void SetUp() override {
        RecordingKitTest::SetUp();
        // Loading happens in the first compose(), so a test that wants failing loads can still
        // change this setting before that call.
        kitRecordSetAssetLoading(kAssetsAlways);
        copies.clock.year = 2026;
        copies.clock.month = 12;
        copies.clock.day = 13;
        copies.clock.hour = 21;
    }

    // Stars and bodies at azimuth 0, altitude 0: on the horizon in the south, so none of
    // them is drawn while the ground is shown.
    void compose(const DisplayToggles& toggles, int32_t viewMode, int32_t starCount = 1234) {
        composeFrame(assets, stars.data(), starCount, constellations.data(), 0, copies, 5, toggles, viewMode);
    }

    std::vector<StarRecord> stars = std::vector<StarRecord>(kStarCapacity);
    std::vector<ConstellationRecord> constellations = std::vector<ConstellationRecord>(kConstellationCapacity);

    FrameAssets assets{false, -1, {-1, -1, -1}, {}, {}, {}};
    RenderCopies copies{};
};

// The calls of one frame, with the status line, the toolbar, the map and the bodies' lights
// each folded to one mark (a body's light: its direction and its airlight).
std::vector<std::string> layers() {
    std::vector<std::string> out;
    for (const KitCall& call : kitRecordCalls()) {
        std::string mark;
        switch (call.kind) {
            case kCallLoadModel:
            case kCallLoadImage: mark = "load " + loadOf(call).path; break;
            case kCallClearScreen: mark = "clear"; break;
            case kCallDrawModel: mark = "model " + kitRecordModelPath(drawModelOf(call).model); break;
            case kCallSetImageFiltering: mark = "filter " + std::to_string(filteringOf(call).mode); break;
            case kCallPresent: mark = "present"; break;
            case kCallDrawText: {
                // The star count at the top, the toolbar's labels on row 632, the status line.
                const TextCall text = textOf(call);
                if (text.y == 0) mark = "text " + text.text;
                else if (text.y == 632) mark = "toolbar";
                else mark = "status";
                break;
            }
            case kCallDrawImage: mark = imageOf(call).y >= 628 ? "toolbar" : "map"; break;
            case kCallDrawRect:
            case kCallDrawCircle:
            case kCallDrawImageF: mark = "map"; break;
            case kCallSetLightDirection:
            case kCallSetModelAirlight: mark = "light"; break;
            default: mark = "other"; break;
        }
        if (out.empty() || out.back() != mark || (mark != "status" && mark != "toolbar" && mark != "map" && mark != "light")) {
            out.push_back(mark);
        }
    }
    return out;
}

// Each row gives the full list of marks, so a layer that should be absent is checked as well. The
// orbit map brings its own pair of filter calls, 1 before it and 0 after, and the star count goes
// away with the stars.
TEST_F(ComposeFrameTest, LayersFollowTheirOrderForEachSetOfToggles) {
    const DisplayToggles allOn = {true, true, true, true, true, true};
    const DisplayToggles allOff = {false, false, false, false, false, false};
    const struct {
        const char* what;
        DisplayToggles toggles;
        int32_t viewMode;
        std::vector<std::string> expected;
    } cases[] = {
        {"every toggle off: clear, status line, toolbar", allOff, kGroundView,
         {"clear", "status", "toolbar", "present"}},
        {"space view, all on", allOn, kSpaceView,
         {"clear", "model asset/ground.mqo", "text 恒星数  1234", "light", "filter 1", "map", "filter 0", "status",
          "toolbar", "present"}},
        {"ground view, all on", allOn, kGroundView,
         {"clear", "model asset/ground.mqo", "text 恒星数  1234", "light", "filter 1", "map", "filter 0", "status",
          "toolbar", "present"}},
        {"start-up toggles", kInitialToggles, kGroundView,
         {"clear", "model asset/ground.mqo", "text 恒星数  1234", "light", "status", "toolbar", "present"}},
        {"ground off, stars off", {false, false, true, true, true, false}, kSpaceView,
         {"clear", "light", "status", "toolbar", "present"}},
    };
    // Without this call the load marks would appear in the first row's list only.
    compose(allOff, kGroundView);  // the first frame loads the assets
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Recorded calls pile up across frames, so each row needs an empty record.
        kitRecordClearCalls();
        compose(c.toggles, c.viewMode);
        EXPECT_EQ(layers(), c.expected);
    }
}

TEST_F(ComposeFrameTest, TheFirstFrameLoadsGroundAndToolbarImagesOnce) {
    compose(kInitialToggles, kGroundView);
    const std::vector<std::string> first = layers();
    // The loads must be the first four marks of the frame, ahead of the clear; load marks are
    // never folded, so a repeated load would show here.
    const std::vector<std::string> loads(first.begin(), first.begin() + 4);
    EXPECT_EQ(loads, (std::vector<std::string>{"load asset/ground.mqo", "load asset/off.png",
                                                "load asset/on.png", "load asset/button.png"}));
    kitRecordClearCalls();
    compose(kInitialToggles, kGroundView);
    EXPECT_TRUE(callsOfKind(kCallLoadModel).empty());
    EXPECT_TRUE(callsOfKind(kCallLoadImage).empty());
}

// With every load failing, the frame must still run through to its present, leaving out models and
// images but keeping all 13 texts.
TEST_F(ComposeFrameTest, WithoutItsModelTheGroundIsLeftAway) {
    kitRecordSetAssetLoading(kAssetsNever);
    compose(kInitialToggles, kGroundView);
    EXPECT_TRUE(callsOfKind(kCallDrawModel).empty());
    EXPECT_TRUE(callsOfKind(kCallDrawImage).empty());
    EXPECT_EQ(callsOfKind(kCallDrawText).size(), 1u + 4u + 8u);  // count, status, labels
    EXPECT_EQ(kitRecordCalls().back().kind, kCallPresent);
}

// The number is padded to six places: 0 gets five spaces before it and 20000 gets one.
TEST_F(ComposeFrameTest, TheStarCountIsTheLoadedNumberRightAlignedInWhite) {
    for (const auto& c : {std::pair{0, "恒星数     0"}, std::pair{20000, "恒星数 20000"}}) {
        // The count is read as the first text in the record, so the previous round's texts must be
        // gone or the second round would see the first count again.
        kitRecordClearCalls();
        compose(kInitialToggles, kGroundView, c.first);
        const TextCall count = textCalls().front();
        EXPECT_EQ(count.text, c.second);
        EXPECT_EQ(count.x, 0);
        EXPECT_EQ(count.y, 0);
        EXPECT_EQ(count.colour, kitColour(255, 255, 255));
    }
}

}  // namespace

namespace {

// The render copies put each body where the observer sees it: the Moon, low in the sky, a
// good part of a degree below its geocentric place, a planet by seconds of arc; the records
// themselves, and the copies' other fields, keep the geocentric values.
TEST(RenderCopies, BodiesStandAtTheirPlacesFromTheSite) {
    SkyRecords sky{};
    setSiteLine(sky.clock, "35.6895,139.6917\n");
    initFromDateTime(sky.clock, {2026, 6, 21, 12, 0, 0});  // the Moon about 12 degrees up in the east
    computeSun(sky.sun, sky.clock);
    setEarthPosition(sky.earth, sky.sun);
    computeMoon(sky.moon, sky.clock);
    for (int p = 0; p < 7; ++p) computePlanet(sky.planets[p], static_cast<PlanetId>(p), sky.clock, sky.sun, sky.earth);
    const BodyRecord moonBefore = sky.moon;
    RenderCopies copies{};
    refreshRenderCopies(copies, sky);

    const double drop = sky.moon.place.altitudeDeg - copies.moon.place.altitudeDeg;
    EXPECT_GT(drop, 0.8);
    EXPECT_LT(drop, 0.96);
    EXPECT_EQ(sky.moon.place.altitudeDeg, moonBefore.place.altitudeDeg);
    EXPECT_EQ(copies.moon.rightAscension, sky.moon.rightAscension);
    for (int p = 0; p < 7; ++p) {
        EXPECT_NE(copies.planets[p].place.altitudeDeg, sky.planets[p].place.altitudeDeg) << p;
        EXPECT_LT(std::fabs(copies.planets[p].place.altitudeDeg - sky.planets[p].place.altitudeDeg), 0.01) << p;
    }
}

}  // namespace
