// Stars, figures, bodies and the inset map against the recording kit, with the real camera
// mathematics: the ground view facing north at 24 degrees unless a test says otherwise.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/shared/text16.h"
#include "tests/view/recording_fixture.h"
#include "view/body_drawing.h"
#include "view/camera.h"
#include "view/constellation_drawing.h"
#include "view/inset_map.h"
#include "view/sky_sphere.h"
#include "view/star_drawing.h"

namespace {

// Draws through the recording kit and compares the recorded calls with the expected ones, along
// with what the drawing writes back into the records. Drawing a star stores its position and its
// onScreen flag, and the figure drawing takes its line ends and its choice of lines from those two
// fields, so stars have to be handled before figures. The figure tests fill the fields by hand
// instead. Each test starts with the camera set and no calls recorded, and loops clear the calls
// again for each case.
class SkyDrawing : public RecordingKitTest {
protected:
    void SetUp() override {
        // The base class starts the kit afresh, so the camera is set up after it.
        RecordingKitTest::SetUp();
        CameraState camera = kInitialCamera;
        setUpCamera(camera);
        // Drops the recorded calls but keeps the camera, which the tests still use to project
        // points to the screen.
        kitRecordClearCalls();
    }
};

// Azimuth comes first, then altitude, both in degrees. Classes 0 to 6 can be drawn; the tests pass
// -1 or 7 for a star that the drawing must refuse.
StarRecord starAt(double azimuthDeg, double altitudeDeg, int32_t spectralClass = 2, double magnitude = 1.0,
                  const char16_t* name = u"") {
    StarRecord star{};
    star.place = {azimuthDeg, altitudeDeg};
    star.spectralClass = spectralClass;
    star.magnitude = magnitude;
    copyText16(star.name, 32, name);
    return star;
}

TEST_F(SkyDrawing, StarsStandOnTheSkySphereByAzimuthAndAltitude) {
    // The sphere has radius 100: x = 100 cos(az) cos(alt), y = 100 sin(alt), z = -100 sin(az)
    // cos(alt). Azimuth 45 at altitude 30 gives 100 × 0.7071 × 0.8660 = 61.2372 for x, the same
    // negated for z, and 50 for y. At the zenith the azimuth drops out.
    struct {
        double az, alt;
        float x, y, z;
    } cases[] = {{0, 0, 100, 0, 0},   {90, 0, 0, 0, -100},  {180, 0, -100, 0, 0},
                 {270, 0, 0, 0, 100}, {123, 90, 0, 100, 0}, {45, 30, 61.2372f, 50, -61.2372f}};
    for (const auto& c : cases) {
        StarRecord star = starAt(c.az, c.alt);
        // The position is written even when nothing is drawn, so rows on the horizon or behind the
        // camera can be checked too.
        drawStar(star, true, true);
        EXPECT_NEAR(star.position[0], c.x, 1e-3) << c.az << " " << c.alt;
        EXPECT_NEAR(star.position[1], c.y, 1e-3);
        EXPECT_NEAR(star.position[2], c.z, 1e-3);
    }
}

TEST_F(SkyDrawing, ColourAndRadiusTablesAtTheirEdges) {
    // Colour and radius change at different magnitudes. Class 1 at 7.99 still has its full colour
    // but already the smallest radius, 0.05, while at 8.0 the colours are darker: class 0 falls
    // from (0, 160, 200) to (0, 80, 100). At the bright end the radius stays at 0.6, even for -27.
    struct {
        int32_t cls;
        double magnitude;
        int r, g, b;
        float radius;
    } cases[] = {
        {2, 1.0, 245, 245, 245, 0.4f},  {5, 8.0, 125, 70, 0, 0.05f},   {0, -1.44, 0, 160, 200, 0.6f},
        {6, 0.0, 230, 85, 40, 0.5f},    {1, 7.99, 40, 130, 250, 0.05f}, {3, 6.99, 255, 255, 170, 0.1f},
        {4, 8.0, 125, 125, 0, 0.05f},   {0, 8.0, 0, 80, 100, 0.05f},   {6, -2.0, 230, 85, 40, 0.6f},
        {4, -27.0, 255, 255, 0, 0.6f},  {1, -0.99, 40, 130, 250, 0.6f}, {3, 4.5, 255, 255, 170, 0.2f},
    };
    for (const auto& c : cases) {
        kitRecordClearCalls();
        // Azimuth 180 at altitude 24 is where the camera looks, so the star is in view and only
        // class and magnitude vary.
        StarRecord star = starAt(180.0, 24.0, c.cls, c.magnitude);
        drawStar(star, true, false);
        const auto spheres = sphereCalls();
        ASSERT_EQ(spheres.size(), 1u) << c.magnitude;
        EXPECT_EQ(spheres[0].diffuse, kitColour(c.r, c.g, c.b)) << c.cls << " " << c.magnitude;
        EXPECT_FLOAT_EQ(spheres[0].radius, c.radius) << c.magnitude;
        EXPECT_EQ(spheres[0].divisions, 8);
        EXPECT_TRUE(spheres[0].filled);
    }
}

TEST_F(SkyDrawing, HorizonHidesStarsOnlyWhileTheGroundIsShown) {
    // With the ground shown, altitude 0 itself counts as hidden and 0.01 is drawn. Without the
    // ground, altitude does not hide a star.
    struct {
        double alt;
        bool ground;
        bool drawn;
    } cases[] = {{-0.5, true, false}, {0.0, true, false}, {0.01, true, true}, {-0.5, false, true}, {0.0, false, true}};
    for (const auto& c : cases) {
        kitRecordClearCalls();
        StarRecord star = starAt(180.0, c.alt);
        // Starts the flag at the opposite of the expected value, so the check passes only if
        // drawStar writes it both ways: true when drawn, false when the horizon hides the star.
        star.onScreen = !c.drawn;
        drawStar(star, c.ground, true);
        EXPECT_EQ(callsOfKind(kCallDrawSphere).size(), c.drawn ? 1u : 0u) << c.alt << " " << c.ground;
        EXPECT_EQ(star.onScreen, c.drawn);
    }
}

TEST_F(SkyDrawing, StarsOutsideTheViewOrWithoutPlaceKeepTheirState) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A star out of view still gets its position, but one with an unknown class, or an altitude
    // that is NaN or out of range, does not. The second row is both below the horizon and out of
    // view, and keeps its flag; a star hidden by the horizon but inside the view has it cleared.
    struct {
        StarRecord star;
        bool horizonOn;
        bool positionWritten;
    } cases[] = {
        {starAt(0.0, 30.0), false, true},         // behind the camera, in the south
        {starAt(0.0, -30.0), true, true},         // there, below a shown horizon
        {starAt(180.0, 24.0, -1), false, false},  // a class the drawing does not know
        {starAt(180.0, 24.0, 7), false, false},
        {starAt(180.0, nan), false, false},
        {starAt(180.0, 90.5), false, false},
        {starAt(180.0, -1e9), false, false},
    };
    for (auto& c : cases) {
        // Tries both earlier flag values, since a flag that was always cleared would pass with
        // false alone.
        for (const bool before : {false, true}) {
            kitRecordClearCalls();
            StarRecord star = c.star;
            star.onScreen = before;
            // A marker no written row can produce: at azimuth 0 and altitude 30 or -30, x is 100
            // cos 30 = 86.6.
            star.position[0] = 7.0f;
            drawStar(star, c.horizonOn, true);
            EXPECT_TRUE(kitRecordCalls().empty());
            EXPECT_EQ(star.onScreen, before);
            EXPECT_EQ(star.position[0] != 7.0f, c.positionWritten);
        }
    }
}

TEST_F(SkyDrawing, StarLabelSitsLeftAndBelowTheStar) {
    StarRecord star = starAt(180.0, 24.0, 2, -1.44, u"シリウス");
    drawStar(star, true, true);
    const KitVec3 screen = kitWorldToScreen({star.position[0], star.position[1], star.position[2]});
    EXPECT_NEAR(screen.x, 576.0f, 0.01f);  // due north: the middle of the window
    const auto texts = textCalls();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "シリウス");
    // The offset is applied before the fraction is cut, and the test repeats that order. A
    // projected x of 575.995 would give 545, not 546, so a fixed pixel number would be fragile.
    EXPECT_EQ(texts[0].x, static_cast<int>(std::trunc(screen.x - 30)));
    EXPECT_EQ(texts[0].y, static_cast<int>(std::trunc(screen.y + 14)));
    EXPECT_EQ(texts[0].colour, kitColour(255, 255, 255));
    // The label comes before the sphere; with names off only the sphere.
    EXPECT_EQ(callKinds(), (std::vector<KitCallKind>{kCallDrawText, kCallDrawSphere}));
    kitRecordClearCalls();
    drawStar(star, true, false);
    EXPECT_EQ(callKinds(), (std::vector<KitCallKind>{kCallDrawSphere}));
}

// Drawing the whole catalogue with the memo of places gives the calls and records of
// drawing each star on its own, also after the places have moved.
TEST_F(SkyDrawing, StarsDrawnTogetherMatchStarsDrawnOneByOne) {
    // One star for each path: named and in view, below the horizon, behind the camera, of an
    // unknown class, and faint.
    std::vector<StarRecord> together = {starAt(180.0, 24.0, 2, 1.0, u"ベガ"), starAt(170.0, -2.0), starAt(10.0, 5.0),
                                        starAt(200.0, 30.0, -1), starAt(185.0, 40.0, 5, 8.0)};
    std::vector<StarRecord> alone = together;
    // Kept across the frames, so that later frames draw with what earlier ones stored.
    StarDrawMemo memo;
    // Frame 0 fills the memo, frame 1 repeats the same places, and frame 2 moves two stars, one of
    // which rises from altitude -2 to 3 and so starts to be drawn.
    for (int frame = 0; frame < 3; ++frame) {
        if (frame == 2) {
            for (auto* stars : {&together, &alone}) {
                (*stars)[0].place = {178.5, 25.5};
                (*stars)[1].place = {171.0, 3.0};
            }
        }
        kitRecordClearCalls();
        drawStars(together.data(), static_cast<int32_t>(together.size()), true, true, memo);
        // callKinds and sphereCalls return copies, so these results outlive the clearing of the
        // calls below.
        const std::vector<KitCallKind> kindsTogether = callKinds();
        const auto spheresTogether = sphereCalls();
        kitRecordClearCalls();
        for (auto& star : alone) drawStar(star, true, true);
        EXPECT_EQ(callKinds(), kindsTogether) << frame;
        const auto spheresAlone = sphereCalls();
        ASSERT_EQ(spheresAlone.size(), spheresTogether.size());
        for (std::size_t k = 0; k < spheresAlone.size(); ++k) {
            // Compared exactly, without tolerance: here the memo must not change a single bit of
            // the result.
            EXPECT_EQ(spheresAlone[k].centre.x, spheresTogether[k].centre.x);
            EXPECT_EQ(spheresAlone[k].centre.y, spheresTogether[k].centre.y);
            EXPECT_EQ(spheresAlone[k].centre.z, spheresTogether[k].centre.z);
            EXPECT_EQ(spheresAlone[k].radius, spheresTogether[k].radius);
        }
        for (std::size_t i = 0; i < alone.size(); ++i) {
            EXPECT_EQ(alone[i].onScreen, together[i].onScreen) << frame << " " << i;
            for (int c = 0; c < 3; ++c) EXPECT_EQ(alone[i].position[c], together[i].position[c]);
        }
    }
}

// Between clock steps the drawing shifts each star's kept sines and cosines instead of
// asking the library again: along a night of minute steps, across the south point where the
// azimuth wraps, up to the zenith and after a jump, every position is the one worked out
// afresh, to within a few float steps at radius 100 (one step is 7.6e-6).
TEST_F(SkyDrawing, KeptStarPositionsFollowTheirPlacesAsWorkedOutAfresh) {
    // The first star passes from 360 to 0 after 40 steps of 0.25 degrees. The second climbs 0.017
    // degrees a step from 80 and reaches the zenith at the 589th. The third starts below the
    // horizon and makes the jump.
    std::vector<StarRecord> stars = {starAt(350.0, 10.0), starAt(120.0, 80.0), starAt(200.0, -30.0)};
    StarDrawMemo memo;
    for (int step = 0; step < 600; ++step) {
        if (step == 300) stars[2].place = {30.0, 45.0};  // a jump: the clock set anew
        for (StarRecord& star : stars) {
            star.place.azimuthDeg = std::fmod(star.place.azimuthDeg + 0.25, 360.0);
            // Held at 90 because a higher altitude is no place at all: the star would be skipped
            // and its old position kept.
            star.place.altitudeDeg = std::min(90.0, star.place.altitudeDeg + 0.017);
        }
        drawStars(stars.data(), static_cast<int32_t>(stars.size()), false, false, memo);
        for (const StarRecord& star : stars) {
            // Checked after every step, so an error that builds up over the 600 shifts shows at
            // the step where it passes the tolerance.
            const KitVec3 fresh = skyPoint(star.place.azimuthDeg, star.place.altitudeDeg);
            EXPECT_NEAR(star.position[0], fresh.x, 2e-5) << step;
            EXPECT_NEAR(star.position[1], fresh.y, 2e-5) << step;
            EXPECT_NEAR(star.position[2], fresh.z, 2e-5) << step;
        }
    }
}

// One figure of one line from star 0 (the anchor) to star 1.
struct Figure {
    std::vector<StarRecord> stars;
    std::vector<ConstellationRecord> table = std::vector<ConstellationRecord>(1);
    // The flags say which ends count as drawn. A negative bClass makes star 1 a star without a
    // place.
    Figure(bool aOn, bool bOn, int32_t bClass = 2) {
        stars = {starAt(180.0, 24.0), starAt(170.0, 20.0, bClass)};
        for (auto& s : stars) {
            // Stands in for drawing the stars first: drawConstellations takes its line ends from
            // these stored positions.
            const KitVec3 p = skyPointOf(s);
            s.position[0] = p.x;
            s.position[1] = p.y;
            s.position[2] = p.z;
        }
        // A star without a place never gets a position, so a line drawn to it would run to the
        // origin, the centre of the sky sphere.
        if (bClass < 0) stars[1].position[0] = stars[1].position[1] = stars[1].position[2] = 0.0f;
        stars[0].onScreen = aOn;
        stars[1].onScreen = bOn;
        ConstellationRecord& f = table[0];
        f.complete = true;
        // The catalogue numbers identify the ends, while startStars and endStars are indexes into
        // the star array. The line starts at the anchor, which the name tests rely on.
        f.startHips = {100};
        f.endHips = {200};
        f.startStars = {0};
        f.endStars = {1};
        f.anchorHip = 100;
        copyText16(f.name, 32, u"オリオン");
    }
    static KitVec3 skyPointOf(const StarRecord& s) {
        // Works the place out separately from the program's own functions. Azimuth 180 at altitude
        // 24 gives about (-91.35, 40.67, 0).
        const double h = s.place.altitudeDeg * 3.141592653589793 / 180.0, a = -s.place.azimuthDeg * 3.141592653589793 / 180.0;
        return {static_cast<float>(std::cos(a) * 100 * std::cos(h)), static_cast<float>(std::sin(h) * 100),
                static_cast<float>(std::sin(a) * 100 * std::cos(h))};
    }
};

TEST_F(SkyDrawing, FigureLinesNeedOneOrBothEndsDrawn) {
    // One drawn end is enough, except in the space view with the ground shown, where both are
    // needed. With neither end drawn there is no line.
    struct {
        bool aOn, bOn, ground;
        int viewMode;
        bool line;
    } cases[] = {
        {true, false, false, kGroundView, true}, {true, false, false, kSpaceView, true},
        {true, false, true, kGroundView, true},  {true, false, true, kSpaceView, false},
        {true, true, true, kSpaceView, true},    {false, true, true, kGroundView, true},
        {false, false, false, kGroundView, false}, {false, false, true, kSpaceView, false},
    };
    for (const auto& c : cases) {
        kitRecordClearCalls();
        Figure f(c.aOn, c.bOn);
        drawConstellations(f.stars.data(), f.table.data(), 1, false, c.ground, c.viewMode);
        const auto lines = lineCalls();
        ASSERT_EQ(lines.size(), c.line ? 1u : 0u) << c.aOn << c.bOn << c.ground << c.viewMode;
        if (c.line) {
            // The ends must be the stored positions exactly, not places worked out again.
            EXPECT_EQ(lines[0].from.x, f.stars[0].position[0]);
            EXPECT_EQ(lines[0].to.z, f.stars[1].position[2]);
            EXPECT_EQ(lines[0].colour, kitColour(80, 80, 80));
        }
    }
}

TEST_F(SkyDrawing, FigureLinesNeverRunToAStarWithoutPlace) {
    // One drawn end in the ground view would normally give a line, so only the missing place can
    // hold this one back.
    Figure f(true, false, -1);
    drawConstellations(f.stars.data(), f.table.data(), 1, true, false, kGroundView);
    EXPECT_TRUE(callsOfKind(kCallDrawLine3D).empty());
    Figure incomplete(true, true);
    // An incomplete figure gives no calls at all, not even its name, though names are on and both
    // ends are marked drawn.
    incomplete.table[0].complete = false;
    drawConstellations(incomplete.stars.data(), incomplete.table.data(), 1, true, false, kGroundView);
    EXPECT_TRUE(kitRecordCalls().empty());
}

TEST_F(SkyDrawing, FigureNameBesideTheAnchorWhenItsLineIsDrawnInFull) {
    // The name needs names switched on, both ends drawn, and a line that starts at the anchor. In
    // the last row the anchor is the line's end star, so no name appears.
    struct {
        bool aOn, bOn, names;
        int anchorHip;
        bool name;
    } cases[] = {{true, true, true, 100, true},  {true, false, true, 100, false}, {false, true, true, 100, false},
                 {true, true, false, 100, false}, {true, true, true, 200, false}};
    for (const auto& c : cases) {
        kitRecordClearCalls();
        Figure f(c.aOn, c.bOn);
        f.table[0].anchorHip = c.anchorHip;
        drawConstellations(f.stars.data(), f.table.data(), 1, c.names, true, kGroundView);
        const auto texts = textCalls();
        ASSERT_EQ(texts.size(), c.name ? 1u : 0u);
        if (c.name) {
            const KitVec3 s = kitWorldToScreen(Figure::skyPointOf(f.stars[0]));
            EXPECT_EQ(texts[0].text, "オリオン");
            EXPECT_EQ(texts[0].x, static_cast<int>(std::trunc(s.x - 30)));
            // 24 pixels below the star, ten lower than the star's own label, with the same shift
            // of 30 to the left.
            EXPECT_EQ(texts[0].y, static_cast<int>(std::trunc(s.y + 24)));
            EXPECT_EQ(texts[0].colour, kitColour(40, 130, 250));
        }
    }
    // An anchor outside the view gives no name, even with both stars marked drawn.
    Figure behind(true, true);
    // Moves the anchor to azimuth 0 on the horizon, behind the camera, while its flag still says
    // drawn. The name therefore has to depend on the projected position as well as on the flags.
    behind.stars[0].position[0] = 100.0f;
    behind.stars[0].position[1] = 0.0f;
    behind.stars[0].position[2] = 0.0f;
    kitRecordClearCalls();
    drawConstellations(behind.stars.data(), behind.table.data(), 1, true, true, kGroundView);
    EXPECT_TRUE(callsOfKind(kCallDrawText).empty());
}

// On the sky's light (the blue of day, twilight) the blue name gets a dark shadow a pixel
// down and right, drawn under it; on a black sky it stays alone.
TEST_F(SkyDrawing, FigureNameOnTheLitSkyHasADarkShadowUnderIt) {
    Figure f(true, true);
    f.table[0].anchorHip = 100;
    // The last argument says the sky is lit. The calls that leave it out expect a single text,
    // with no shadow.
    drawConstellations(f.stars.data(), f.table.data(), 1, true, true, kGroundView, true);
    const auto texts = textCalls();
    ASSERT_EQ(texts.size(), 2u);
    // The shadow is recorded first, so the blue name is drawn over it.
    EXPECT_EQ(texts[0].x, texts[1].x + 1);
    EXPECT_EQ(texts[0].y, texts[1].y + 1);
    EXPECT_EQ(texts[0].text, texts[1].text);
    EXPECT_EQ(texts[0].colour, kitColour(8, 16, 40));
    EXPECT_EQ(texts[1].colour, kitColour(40, 130, 250));
}

BodyRecord bodyAt(double az, double alt, int model, const char16_t* name) {
    BodyRecord body{};
    body.place = {az, alt};
    body.modelHandle = model;
    copyText16(body.name, 32, name);
    return body;
}

TEST_F(SkyDrawing, BodiesAreModelsWithTheirNames) {
    // The model is loaded before the calls are cleared, which keeps the load out of the expected
    // list.
    const int model = kitLoadModel(ORBELUNE_DATA_DIR "/asset/planet.mqo");
    kitRecordClearCalls();
    drawBody(bodyAt(180.0, 24.0, model, u"木星"), true, true);
    EXPECT_EQ(callKinds(), (std::vector<KitCallKind>{kCallDrawText, kCallSetModelPosition, kCallDrawModel}));
    const auto text = textCalls().at(0);
    const KitVec3 screen = kitWorldToScreen(Figure::skyPointOf(starAt(180.0, 24.0)));
    EXPECT_EQ(text.text, "木星");
    // Bodies have their own label offset, 15 left and 25 down, unlike the 30 and 14 of stars.
    EXPECT_EQ(text.x, static_cast<int>(std::trunc(screen.x - 15)));
    EXPECT_EQ(text.y, static_cast<int>(std::trunc(screen.y + 25)));
    const auto position = modelCalls(kCallSetModelPosition).at(0);
    EXPECT_EQ(position.model, model);
    EXPECT_NEAR(position.value.x, -100.0f * std::cos(24.0f * 3.14159265f / 180.0f), 1e-3);

    // Bodies follow the horizon rule of the stars: altitude 0 is hidden while the ground is shown.
    // Switching names off removes only the text, and a body out of view or with a NaN altitude
    // leaves no calls at all.
    struct {
        double az, alt;
        bool ground, names;
        std::vector<KitCallKind> kinds;
    } cases[] = {
        {180.0, 0.0, true, true, {}},
        {180.0, -3.0, true, true, {}},
        {180.0, -3.0, false, true, {kCallDrawText, kCallSetModelPosition, kCallDrawModel}},
        {180.0, 24.0, true, false, {kCallSetModelPosition, kCallDrawModel}},
        {0.0, 10.0, false, true, {}},  // behind the camera
        {180.0, std::numeric_limits<double>::quiet_NaN(), false, true, {}},
    };
    for (const auto& c : cases) {
        kitRecordClearCalls();
        drawBody(bodyAt(c.az, c.alt, model, u"月"), c.ground, c.names);
        EXPECT_EQ(callKinds(), c.kinds) << c.az << " " << c.alt << " " << c.ground << c.names;
    }
}

TEST_F(SkyDrawing, InsetMapPlacesBodiesOnTheirCircles) {
    kitRecordSetAssetLoading(kAssetsAlways);
    SunRecord sun{};
    sun.geometricLonRad = 0.0;  // the Earth opposite: straight above the Sun
    sun.body.textureHandle = kitLoadImage("asset/sun.png");
    sun.earthTextureHandle = kitLoadImage("asset/earth.png");
    BodyRecord moon{};
    moon.textureHandle = kitLoadImage("asset/moon.png");
    // All seven planets share one image, so below they are told apart by the order of drawing, not
    // by handle.
    const int planetImage = kitLoadImage("asset/planet.png");
    kitRecordClearCalls();
    moon.eclLon = 0.0;  // new moon at a Sun longitude of 0: on the Sun's side of the Earth
    BodyRecord planets[7]{};
    // Circle radii in pixels. The gap at 45 is the Earth's circle, which is not part of this
    // array.
    const float radii[7] = {15, 30, 60, 75, 90, 105, 120};
    for (int p = 0; p < 7; ++p) {
        planets[p].insetRadius = radii[p];
        planets[p].textureHandle = planetImage;
        // Mercury is a quarter turn round. The others are six whole turns below zero and must land
        // where longitude 0 does.
        planets[p].helioLon = p == 0 ? 3.141592653589793 / 2 : -12.0 * 3.141592653589793;  // unreduced
    }
    drawInsetMap(sun, moon, planets);
    const auto& calls = kitRecordCalls();
    ASSERT_GE(calls.size(), 4u);
    // Smooth images inside the map, the kit's nearest-pixel default again after it.
    EXPECT_EQ(calls.front().kind, kCallSetImageFiltering);
    EXPECT_EQ(filteringOf(calls.front()).mode, kBilinearFiltering);
    EXPECT_EQ(calls.back().kind, kCallSetImageFiltering);
    EXPECT_EQ(filteringOf(calls.back()).mode, kNearestFiltering);
    const std::vector<RectCall> rects = rectCalls();
    ASSERT_EQ(rects.size(), 2u);
    const RectCall& background = rects[0];
    // The map is a 300-pixel square in the window's top right corner, and its centre (1002, 150)
    // is the origin for every body.
    EXPECT_EQ(background.x1, 852);
    EXPECT_EQ(background.y1, 0);
    EXPECT_EQ(background.x2, 1152);
    EXPECT_EQ(background.y2, 300);
    EXPECT_TRUE(background.filled);
    EXPECT_EQ(background.colour, kitColour(0, 0, 0));
    const RectCall& frame = rects[1];
    EXPECT_FALSE(frame.filled);
    EXPECT_EQ(frame.colour, kitColour(0, 160, 200));
    const auto sunImage = imageCalls().at(0);
    // The image's corner is 7 pixels left of the centre and 8 above it.
    EXPECT_EQ(sunImage.x, 995);
    EXPECT_EQ(sunImage.y, 142);
    EXPECT_EQ(sunImage.image, sun.body.textureHandle);
    EXPECT_TRUE(sunImage.transparent);
    const auto images = imageFCalls();
    ASSERT_EQ(images.size(), 9u);  // Earth, Moon, seven planets
    // These small images have their corner 3 pixels left of and above the body: 1002 - 3 = 999,
    // and 150 - 45 - 3 = 102 for the Earth.
    EXPECT_NEAR(images[0].x, 999.0f, 1e-4);
    EXPECT_NEAR(images[0].y, 102.0f, 1e-4);
    // The drawing also writes the Earth's offset from the map's centre back into the Sun's record;
    // negative is up.
    EXPECT_NEAR(sun.earthInsetY, -45.0f, 1e-5);
    EXPECT_NEAR(images[1].x, 999.0f, 1e-4);  // the Moon, 6 pixels sunward of the Earth
    EXPECT_NEAR(images[1].y, 108.0f, 1e-4);
    // Longitude 90 lies to the right of the Sun: 1002 + 15 - 3 = 1014, level with the centre at
    // 150 - 3 = 147.
    EXPECT_NEAR(images[2].x, 1014.0f, 1e-4);  // Mercury at 90 degrees
    EXPECT_NEAR(images[2].y, 147.0f, 1e-4);
    for (int p = 1; p < 7; ++p) {
        EXPECT_NEAR(images[2 + p].x, 999.0f, 1e-3);  // longitude 0: straight below
        EXPECT_NEAR(images[2 + p].y, 147.0f + radii[p], 1e-3);
    }
    const auto circles = circleCalls();
    // The Earth's circle, drawn first, and one for each planet. The Moon has none.
    ASSERT_EQ(circles.size(), 8u);
    EXPECT_EQ(circles[0].radius, 45);
    for (const auto& c : circles) {
        EXPECT_EQ(c.centreX, 1002);
        EXPECT_EQ(c.centreY, 150);
        EXPECT_FALSE(c.filled);
        EXPECT_EQ(c.thickness, 1);
        EXPECT_EQ(c.colour, kitColour(120, 120, 120));
    }
}

}  // namespace
