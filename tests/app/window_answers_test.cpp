// The window's answers against the recording kit and ImGui's own state: what a click
// selects, the panel's facts and their rest, the menu, the search that turns the camera, the
// keyboard kept from the sky while a field has it, the dialog's checks and what applying it
// does, and the remembered settings at start-up and on a change.
#include <imgui.h>
#include <imgui_internal.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/startup.h"
#include "tests/view/recording_fixture.h"
#include "view/key_codes.h"
#include "view/sky_pick.h"
#include "view/sky_sphere.h"

namespace fs = std::filesystem;

namespace {

// 2026-01-04 20:00 at the data's site (Tokyo): the Moon and Jupiter high in the east.
constexpr CivilDateTime kEvening = {2026, 1, 4, 20, 0, 0};

CommandLine eveningLine() {
    CommandLine line;
    line.haveTime = true;
    line.time = kEvening;
    return line;
}

KitVec3 screenOf(const HorizontalPlace& place) { return kitWorldToScreen(skyPoint(place.azimuthDeg, place.altitudeDeg)); }

std::string readText(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class AnswersTest : public WorkingDirectoryTest {
protected:
    void SetUp() override {
        WorkingDirectoryTest::SetUp();
        copyFromData({"location.txt", "hipparcos.txt", "asset"});
        kitRecordSetTick(1000);
    }
    void TearDown() override {
        if (sky) shutDown(*sky);
        WorkingDirectoryTest::TearDown();
    }

    void start(const CommandLine& line = eveningLine()) {
        sky = std::make_unique<SkyRecords>();
        loop = std::make_unique<LoopState>();
        ASSERT_EQ(startUp(*sky, *loop, line), kStartupLoaded);
        frame();
        frame();
    }
    // One frame; true when it was drawn.
    bool frame() {
        kitRecordClearCalls();
        EXPECT_TRUE(runFrame(*sky, *loop));
        return !callsOfKind(kCallPresent).empty();
    }
    // Frames until one is not drawn; false when the loop never came to rest.
    bool settle() {
        for (int i = 0; i < 10; ++i) {
            if (!frame()) return true;
        }
        return false;
    }
    void read() { readInput(loop->input); }
    void hold(int key) {
        kitRecordSetKey(key, true);
        read();
        frame();
        kitRecordSetKey(key, false);
        read();
        frame();
    }
    void click(float x, float y, int button = 1) {
        kitRecordSetMouse(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
        read();
        frame();
        kitRecordSetMouseButtons(button);
        read();
        frame();
        kitRecordSetMouseButtons(0);
        read();
        frame();
    }
    SkyObjectKind selected() const { return loop->answers.facts.object.kind; }
    static ImGuiWindow* shownWindow(const char* id) {
        ImGuiWindow* window = ImGui::FindWindowByName(id);
        return window != nullptr && window->WasActive ? window : nullptr;
    }
    std::vector<CircleCall> rings() {
        std::vector<CircleCall> found;
        for (const CircleCall& c : circleCalls()) {
            if (!c.filled && c.colour == kitColour(255, 210, 90)) found.push_back(c);
        }
        return found;
    }

    std::unique_ptr<SkyRecords> sky;
    std::unique_ptr<LoopState> loop;
};

TEST_F(AnswersTest, AClickOnTheMoonShowsItsPanelAndRingAndEmptyGroundClearsThem) {
    start();
    hold(kKeyPad6);  // face east
    ASSERT_TRUE(settle());
    const KitVec3 moon = screenOf(loop->copies.moon.place);
    ASSERT_GT(loop->copies.moon.place.altitudeDeg, 5.0);

    click(moon.x + 4.0f, moon.y - 3.0f);
    EXPECT_EQ(selected(), SkyObjectKind::moon);
    EXPECT_STREQ(loop->answers.facts.nameUtf8, "月");
    ASSERT_TRUE(settle());
    // The panel in the upper right, its right edge 10 pixels in.
    ImGuiWindow* panel = shownWindow("###info");
    ASSERT_NE(panel, nullptr);
    EXPECT_NEAR(panel->Pos.x + panel->Size.x, 1142.0f, 1.0f);
    EXPECT_NEAR(panel->Pos.y, 10.0f, 1.0f);

    // The facts from the observer's astronomy: the Moon's distance, size, phase and age.
    const ObjectFacts& facts = loop->answers.facts;
    EXPECT_TRUE(facts.isBody);
    EXPECT_GT(facts.description.distanceKm, 356000.0);
    EXPECT_LT(facts.description.distanceKm, 407000.0);
    EXPECT_NEAR(facts.description.apparentDiameterArcsec / 60.0, 31.5, 2.0);
    EXPECT_GT(facts.description.moonAgeDays, 13.0);  // full on 2026-01-03
    EXPECT_LT(facts.description.moonAgeDays, 17.0);
    EXPECT_TRUE(facts.haveEvents);
    EXPECT_NEAR(facts.place.altitudeDeg, loop->copies.moon.place.altitudeDeg, 1e-9);

    // At rest nothing is drawn; a clock step draws the ring where the Moon has gone and the
    // panel's values with it.
    const double altitudeBefore = facts.place.altitudeDeg;
    EXPECT_FALSE(frame());
    kitRecordAdvanceTick(60000);
    EXPECT_TRUE(frame());
    EXPECT_NE(loop->answers.facts.place.altitudeDeg, altitudeBefore);
    ASSERT_EQ(rings().size(), 1u);
    const KitVec3 moved = screenOf(loop->copies.moon.place);
    EXPECT_NEAR(rings()[0].centreX, moved.x, 1.0);
    EXPECT_NEAR(rings()[0].centreY, moved.y, 1.0);
    ASSERT_TRUE(settle());

    click(200.0f, 600.0f);  // the ground: nothing is drawn there
    EXPECT_EQ(selected(), SkyObjectKind::none);
    kitRecordAdvanceTick(60000);
    EXPECT_TRUE(frame());
    EXPECT_TRUE(rings().empty());
    EXPECT_TRUE(callsOfKind(kCallUiDraw).empty()) << "with nothing open the UI is not drawn";
}

TEST_F(AnswersTest, APressMovedOrHeldTooLongOrOnTheToolbarSelectsNothing) {
    start();
    hold(kKeyPad6);
    ASSERT_TRUE(settle());
    const KitVec3 moon = screenOf(loop->copies.moon.place);
    struct Case {
        const char* what;
        float releaseDx;
        int32_t heldMs;
    };
    for (const Case& c : {Case{"moved past the slop", 6.0f, 0}, Case{"held too long", 0.0f, 700}}) {
        SCOPED_TRACE(c.what);
        kitRecordSetMouse(static_cast<int>(moon.x), static_cast<int>(moon.y));
        kitRecordSetMouseButtons(1);
        read();
        frame();
        kitRecordAdvanceTick(c.heldMs);
        kitRecordSetMouse(static_cast<int>(moon.x + c.releaseDx), static_cast<int>(moon.y));
        kitRecordSetMouseButtons(0);
        read();
        frame();
        EXPECT_EQ(selected(), SkyObjectKind::none);
    }
    // No part of the UI was ever made for it.
    settle();
    EXPECT_TRUE(callsOfKind(kCallUiDraw).empty());
}

// Picking under the initial camera (north, 24 degrees up): a body before a star, the
// brighter of two stars, only within 10 pixels, and only what the frame draws.
TEST_F(AnswersTest, PickingPrefersBodiesThenBrighterStarsWithinTenPixels) {
    CameraState camera = kInitialCamera;
    setUpCamera(camera);
    const HorizontalPlace base{180.0, 35.0};  // due north
    const KitVec3 at = screenOf(base);
    auto place = [](double dAltDeg) { return HorizontalPlace{180.0, 35.0 + dAltDeg}; };

    StarRecord stars[2] = {};
    for (StarRecord& s : stars) s.spectralClass = 2;
    SunRecord sun{};
    BodyRecord moon{};
    BodyRecord planets[7] = {};
    sun.body.place = moon.place = {0.0, -60.0};
    for (BodyRecord& p : planets) p.place = {0.0, -60.0};
    const DrawnBodies bodies{&sun, &moon, planets};
    const DisplayToggles all = kInitialToggles;

    struct Case {
        const char* what;
        double faintAltDeg, faintMag, brightAltDeg, brightMag, moonAltDeg;
        DisplayToggles toggles;
        SkyObjectKind kind;
        int32_t index;
    };
    DisplayToggles noStars = all;
    noStars.showStars = false;
    DisplayToggles noGround = all;
    noGround.showGround = false;
    const Case cases[] = {
        {"the brighter star, though farther", 0.05, 4.0, 0.8, 1.0, -60.0, all, SkyObjectKind::star, 1},
        {"the Moon before a nearer star", 0.0, 4.0, 0.1, 1.0, 0.8, all, SkyObjectKind::moon, 0},
        {"nothing beyond ten pixels", 1.5, 4.0, -1.5, 1.0, -60.0, all, SkyObjectKind::none, 0},
        {"no star while the stars are hidden", 0.0, 4.0, 0.1, 1.0, -60.0, noStars, SkyObjectKind::none, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stars[0].place = place(c.faintAltDeg);
        stars[0].magnitude = c.faintMag;
        stars[1].place = place(c.brightAltDeg);
        stars[1].magnitude = c.brightMag;
        moon.place = c.moonAltDeg > -60.0 ? place(c.moonAltDeg) : HorizontalPlace{0.0, -60.0};
        const SkyObjectRef got = pickSkyObject(at.x, at.y, stars, 2, bodies, c.toggles);
        EXPECT_EQ(got.kind, c.kind);
        if (c.kind == SkyObjectKind::star) {
            EXPECT_EQ(got.index, c.index);
        }
    }
    // The distances the table stands on: 0.8 degrees is within ten pixels, 1.5 beyond.
    EXPECT_LT(std::fabs(screenOf(place(0.8)).y - at.y), kPickRadiusPx);
    EXPECT_GT(std::fabs(screenOf(place(1.5)).y - at.y), kPickRadiusPx);

    // Below a shown horizon nothing is chosen; without the ground a star there is.
    CameraState low = kInitialCamera;
    low.pitch = 0.0f;
    setUpCamera(low);
    stars[0].place = {180.0, -0.5};
    stars[0].magnitude = 1.0;
    const KitVec3 below = screenOf(stars[0].place);
    EXPECT_EQ(pickSkyObject(below.x, below.y, stars, 1, bodies, all).kind, SkyObjectKind::none);
    EXPECT_EQ(pickSkyObject(below.x, below.y, stars, 1, bodies, noGround).kind, SkyObjectKind::star);
}

TEST_F(AnswersTest, ARightClickOpensTheMenuAndAClickOutsideClosesItSelectingNothing) {
    start();
    ASSERT_TRUE(settle());
    click(300.0f, 150.0f, 2);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(loop->answers.panels.menuOpen);
    EXPECT_GT(ImGui::GetCurrentContext()->OpenPopupStack.Size, 0);
    EXPECT_TRUE(kitUiWantsMouse());

    // Far from the menu, on a star or not: the click only closes the menu.
    click(900.0f, 400.0f);
    settle();
    EXPECT_FALSE(loop->answers.panels.menuOpen);
    EXPECT_EQ(selected(), SkyObjectKind::none);
    // A right click on the toolbar opens nothing.
    click(800.0f, 640.0f, 2);
    settle();
    EXPECT_FALSE(loop->answers.panels.menuOpen);
}

TEST_F(AnswersTest, TypingJupiterAndReturnTurnsTheCameraToItWhileTheSkySeesNoKeys) {
    start();
    ASSERT_TRUE(settle());
    loop->answers.panels.searchOpen = true;
    loop->answers.panels.focusField = true;
    loop->answers.uiFollowUp = 2;
    ASSERT_TRUE(settle());
    ASSERT_NE(shownWindow("###search"), nullptr);
    EXPECT_TRUE(kitUiWantsKeyboard());

    kitRecordUiType("jupiter");
    frame();
    ASSERT_GE(loop->answers.panels.matchCount, 1);
    EXPECT_EQ(loop->answers.panels.matches[0].object.kind, SkyObjectKind::planet);
    EXPECT_EQ(loop->answers.panels.matches[0].object.index, kJupiter);

    // An arrow key while the field has the keyboard does not turn the camera.
    const float yaw = loop->camera.yaw;
    hold(kKeyLeft);
    EXPECT_EQ(loop->camera.yaw, yaw);

    kitRecordUiTapKey(ImGuiKey_Enter);
    frame();
    frame();
    EXPECT_EQ(selected(), SkyObjectKind::planet);
    EXPECT_FALSE(loop->answers.panels.searchOpen);
    settle();
    const KitVec3 jupiter = screenOf(loop->copies.planets[kJupiter].place);
    EXPECT_NEAR(jupiter.x, 576.0f, 1.0f);
    EXPECT_NEAR(jupiter.y, 324.0f, 1.0f);
    // With the search closed the sky has the keys again.
    const float turned = loop->camera.yaw;
    hold(kKeyLeft);
    EXPECT_NE(loop->camera.yaw, turned);
}

TEST_F(AnswersTest, ChoosingTurnsTheSpaceViewAndBelowTheHorizonTellsTheRise) {
    // 2026-12-13 21:00: Jupiter a few degrees below the horizon, rising at about 21:28.
    CommandLine line;
    line.haveTime = true;
    line.time = {2026, 12, 13, 21, 0, 0};
    start(line);
    UiRequests choose{};
    choose.choose = true;
    choose.chosen = {SkyObjectKind::planet, kJupiter};
    applyUiRequests(*sky, *loop, choose);
    const ObjectFacts& facts = loop->answers.facts;
    ASSERT_LT(facts.place.altitudeDeg, 0.0);
    EXPECT_EQ(facts.nextRiseMonth, 12);
    EXPECT_EQ(facts.nextRiseDay, 13);
    EXPECT_GT(facts.nextRiseHours, 21.0);
    EXPECT_LT(facts.nextRiseHours, 22.0);
    // The ground view faces its azimuth at the lowest pitch the ground allows.
    EXPECT_FLOAT_EQ(loop->camera.pitch, kGroundFloorRad);
    const KitVec3 below = screenOf(facts.place);
    EXPECT_NEAR(below.x, 576.0f, 1.0f);

    // Seen from space, from a later hour when it is up: the camera looks at it.
    hold(kKeyF2);
    kitRecordAdvanceTick(1000);
    UiRequests later{};
    later.applyDateSite = true;
    later.when = {2026, 12, 13, 23, 30, 0};
    later.latitudeDeg = sky->clock.latitudeDeg;
    later.longitudeDeg = sky->clock.longitudeDeg;
    applyUiRequests(*sky, *loop, later);
    frame();
    applyUiRequests(*sky, *loop, choose);
    settle();
    const HorizontalPlace up = loop->copies.planets[kJupiter].place;
    ASSERT_GT(up.altitudeDeg, 0.0);
    ASSERT_LT(up.altitudeDeg, 45.0);
    const KitVec3 seen = screenOf(up);
    EXPECT_NEAR(seen.x, 576.0f, 1.0f);
    EXPECT_NEAR(seen.y, 324.0f, 1.0f);
}

TEST_F(AnswersTest, TheDialogRefusesWhatIsNoDateOrPlaceAndNamesTheField) {
    struct Case {
        const char* date;
        const char* time;
        const char* latitude;
        const char* longitude;
        int refusedField;  // -1: accepted
    };
    const Case cases[] = {
        {"2034-13-40", "21:00", "35", "139", 0},
        {"2026-05-05", "25:10", "35", "139", 1},
        {"2026-05-05", "21:00", "95", "139", 2},
        {"2026-05-05", "21:00", "35", "13x", 3},
        {"2026-05-05", "21:00", "", "139", 2},
        {"2026-05-05", "21:30", "43.0642", "141.3469", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.date) + " " + c.time + " " + c.latitude + "," + c.longitude);
        DateSiteDialog dialog{};
        std::snprintf(dialog.date, sizeof dialog.date, "%s", c.date);
        std::snprintf(dialog.time, sizeof dialog.time, "%s", c.time);
        std::snprintf(dialog.latitude, sizeof dialog.latitude, "%s", c.latitude);
        std::snprintf(dialog.longitude, sizeof dialog.longitude, "%s", c.longitude);
        CivilDateTime when{};
        double latitude = 0.0, longitude = 0.0;
        const bool accepted = readDateSiteDialog(dialog, when, latitude, longitude);
        EXPECT_EQ(accepted, c.refusedField < 0);
        for (int f = 0; f < 4; ++f) EXPECT_EQ(dialog.messages[f].utf8[0] != '\0', f == c.refusedField) << "field " << f;
        if (accepted) {
            EXPECT_EQ(when.hour, 21);
            EXPECT_EQ(when.minute, 30);
            EXPECT_DOUBLE_EQ(latitude, 43.0642);
        }
    }
}

TEST_F(AnswersTest, ApplyingTheDialogSetsTheClockAndSiteRecomputesAndRemembersTheSite) {
    start();
    ASSERT_TRUE(settle());
    UiRequests apply{};
    apply.applyDateSite = true;
    apply.when = {2030, 7, 7, 21, 30, 0};
    apply.latitudeDeg = 43.0642;
    apply.longitudeDeg = 141.3469;
    const double moonBefore = loop->copies.moon.place.altitudeDeg;
    applyUiRequests(*sky, *loop, apply);
    EXPECT_TRUE(frame());
    bool dateShown = false, siteShown = false;
    for (const TextCall& t : textCalls()) {
        dateShown = dateShown || t.text == "2030年 7月 7日 21時30分";
        siteShown = siteShown || t.text == "経度141.3°緯度43.1°";
    }
    EXPECT_TRUE(dateShown);
    EXPECT_TRUE(siteShown);
    EXPECT_NE(loop->copies.moon.place.altitudeDeg, moonBefore);
    EXPECT_EQ(loop->copies.clock.minute, 30);  // placed at the set minute, not one on

    const fs::path kept = configHome / "orbelune" / "settings.ini";
    ASSERT_TRUE(fs::exists(kept));
    Settings read{};
    std::string problem;
    ASSERT_EQ(readSettings(kept.c_str(), read, problem), SettingsRead::loaded) << problem;
    EXPECT_TRUE(read.haveSite);
    EXPECT_DOUBLE_EQ(read.latitudeDeg, 43.0642);
}

TEST_F(AnswersTest, SettingsAreReadAtStartTheCommandLineSiteWinsAndAChangeIsWritten) {
    const fs::path kept = configHome / "orbelune" / "settings.ini";
    Settings remembered = defaultSettings();
    remembered.toggles.showGround = false;
    remembered.layers.ecliptic = true;
    remembered.haveSite = true;
    remembered.latitudeDeg = 43.0642;
    remembered.longitudeDeg = 141.3469;
    ASSERT_TRUE(writeSettings(kept.c_str(), remembered));
    const std::string written = readText(kept);

    start();
    EXPECT_FALSE(loop->toggles.showGround);
    EXPECT_TRUE(loop->layers.ecliptic);
    EXPECT_NEAR(sky->clock.latitudeDeg, 43.0642, 1e-9);
    EXPECT_EQ(readText(kept), written) << "nothing was changed, nothing is written";
    shutDown(*sky);
    sky.reset();

    CommandLine line = eveningLine();
    line.haveSite = true;
    line.site = "-33.8688,151.2093";
    start(line);
    EXPECT_NEAR(sky->clock.latitudeDeg, -33.8688, 1e-9);
    // F3 turns the ground on: the change is written, with the remembered site, not --site.
    hold(kKeyF3);
    Settings now{};
    std::string problem;
    ASSERT_EQ(readSettings(kept.c_str(), now, problem), SettingsRead::loaded) << problem;
    EXPECT_TRUE(now.toggles.showGround);
    EXPECT_TRUE(now.layers.ecliptic);
    EXPECT_DOUBLE_EQ(now.latitudeDeg, 43.0642);
}

TEST_F(AnswersTest, AFaultySettingsFileGivesTheDefaultsAndIsLeftAlone) {
    const fs::path kept = configHome / "orbelune" / "settings.ini";
    fs::create_directories(kept.parent_path());
    const std::string faulty = "[layers]\nground = off\nstars = maybe\n";
    std::ofstream(kept) << faulty;
    testing::internal::CaptureStderr();
    start();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("line 3"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_TRUE(loop->toggles.showGround);
    EXPECT_EQ(readText(kept), faulty);
}

}  // namespace

namespace {

// The panel's facts of stars: the figure a star belongs to, its class, and a day on which it
// never sets or never rises (Tokyo, 35.7 degrees north).
TEST_F(AnswersTest, AStarsFactsGiveItsFigureClassAndWhetherItEverSetsOrRises) {
    start();
    struct Case {
        int32_t hip;
        const char* spectralClass;
        bool inFigure;
        DayVisibility visibility;
    };
    const Case cases[] = {
        {11767, "F", true, DayVisibility::alwaysUp},     // Polaris, 89 degrees north
        {71683, "G", true, DayVisibility::alwaysDown},   // Alpha Centauri, 61 degrees south
        {32349, "A", true, DayVisibility::crosses},      // Sirius
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hip);
        const int32_t star = starWithHip(sky->stars.get(), sky->starCount, c.hip);
        ASSERT_GE(star, 0);
        UiRequests choose{};
        choose.choose = true;
        choose.chosen = {SkyObjectKind::star, star};
        applyUiRequests(*sky, *loop, choose);
        const ObjectFacts& facts = loop->answers.facts;
        EXPECT_STREQ(facts.spectralClass, c.spectralClass);
        EXPECT_EQ(facts.figureUtf8[0] != '\0', c.inFigure) << facts.figureUtf8;
        ASSERT_TRUE(facts.haveEvents);
        EXPECT_EQ(facts.events.visibility, c.visibility);
        EXPECT_NEAR(facts.raDeg, sky->stars[star].raDeg, 1e-9);
        EXPECT_FALSE(facts.isBody);
    }
}

}  // namespace
