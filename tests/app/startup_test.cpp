// Start-up and shutdown against the recording kit, in a scratch working directory holding
// copies of the data files: the kit's settings, the loading order, the three fault
// dialogs with their exit statuses, the body set-up, and the first frames of the loop.
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/startup.h"
#include "tests/view/recording_fixture.h"
#include "view/body_setup.h"
#include "view/key_codes.h"

namespace fs = std::filesystem;

namespace {

class StartupTest : public WorkingDirectoryTest {
protected:
    void SetUp() override {
        WorkingDirectoryTest::SetUp();
        copyFromData({"location.txt", "hipparcos.txt", "asset"});
    }

    std::vector<std::string> loadedPaths() {
        std::vector<std::string> paths;
        for (const LoadCall& load : loadCalls()) paths.push_back(load.path);
        return paths;
    }
    // The files that gave a handle, in the order they were loaded.
    std::vector<std::string> filesLoaded() {
        std::vector<std::string> paths;
        for (const LoadCall& load : loadCalls()) {
            if (load.handle >= 0) paths.push_back(load.path);
        }
        return paths;
    }
    // Leaves asset/ with only the files the planetarium had before the planets got their
    // own looks.
    static void keepOnlyTheOriginalAssets() {
        for (const PlanetSetUp& setUp : kPlanetSetUps) {
            fs::remove(fs::path("asset") / (std::string(setUp.fileStem) + ".png"));
            fs::remove(fs::path("asset") / (std::string(setUp.fileStem) + ".mqo"));
        }
    }

};

TEST_F(StartupTest, SettingsComeBeforeTheWindowAndEscapeAtStartEndsBeforeAnyFrame) {
    kitRecordSetKey(kKeyEscape, true);
    EXPECT_EQ(runOrbelune(), 0);

    const std::vector<KitCall>& calls = kitRecordCalls();
    ASSERT_GE(calls.size(), 8u);
    // Every setting reaches the kit as kWindowSettings holds it, the size first.
    const WindowSettings& s = kWindowSettings;
    EXPECT_EQ(calls[0].kind, kCallSetScreenSize);
    const ScreenSizeCall size = screenSizeOf(calls[0]);
    EXPECT_EQ(size.widthPx, s.widthPx);
    EXPECT_EQ(size.heightPx, s.heightPx);
    EXPECT_EQ(size.colourBits, s.colourBits);
    const std::vector<WindowTitleCall> titles = windowTitleCalls();
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_EQ(titles[0].title, s.title);
    EXPECT_EQ(switchedOnOf(callsOfKind(kCallSetRunWhileInactive)[0]), s.runWhileInactive ? 1 : 0);
    EXPECT_EQ(multisamplesOf(callsOfKind(kCallSetMultisample)[0]), s.samples);
    EXPECT_EQ(switchedOnOf(callsOfKind(kCallSetVsync)[0]), s.vsync ? 1 : 0);
    const FontCall font = fontOf(callsOfKind(kCallSetDefaultFont)[0]);
    EXPECT_EQ(font.sizePx, s.fontSizePx);
    EXPECT_EQ(font.thickness, s.fontThickness);
    const BackgroundColourCall background = backgroundColourOf(callsOfKind(kCallSetBackgroundColour)[0]);
    EXPECT_EQ(background.red, s.backgroundRed);
    EXPECT_EQ(background.green, s.backgroundGreen);
    EXPECT_EQ(background.blue, s.backgroundBlue);
    const std::vector<KitCallKind> kinds = callKinds();
    const auto init = std::find(kinds.begin(), kinds.end(), kCallInit);
    ASSERT_NE(init, kinds.end());
    for (auto it = kinds.begin(); it != init; ++it) {
        EXPECT_NE(*it, kCallLoadModel);
        EXPECT_NE(*it, kCallLoadImage);
    }
    EXPECT_TRUE(callsOfKind(kCallClearScreen).empty());
    EXPECT_TRUE(callsOfKind(kCallPresent).empty());
    EXPECT_EQ(kinds.back(), kCallShutdown);
}

TEST_F(StartupTest, AWindowClosedBeforeTheFirstFrameEndsWithZero) {
    kitRecordSetWindowClosed(true);
    EXPECT_EQ(runOrbelune(), 0);
    EXPECT_TRUE(callsOfKind(kCallPresent).empty());
    EXPECT_EQ(callsOfKind(kCallProcessMessages).size(), 1u);
    EXPECT_EQ(kitRecordCalls().back().kind, kCallShutdown);
}

TEST_F(StartupTest, FaultyFilesEndAfterTheirDialogWithTheirStatus) {
    const struct {
        const char* what;
        std::vector<const char*> removed;
        bool initFails;
        int status;
        const char* message;  // nullptr: no dialog
        const char* rewritten = nullptr;  // a file given other content
        const char* content = nullptr;
    } cases[] = {
        {"the kit cannot start", {}, true, -1, nullptr},
        {"no site file", {"location.txt"}, false, 1, "位置ファイルが異常です"},
        {"no site file and no stars", {"location.txt", "hipparcos.txt"}, false, 1, "位置ファイルが異常です"},
        {"no star file", {"hipparcos.txt"}, false, -1, "恒星ファイルが異常です"},
        {"no figure file", {"asset/constellation.txt"}, false, -1, "星座ファイルが異常です"},
        {"no star file and no figures", {"hipparcos.txt", "asset/constellation.txt"}, false, -1, "恒星ファイルが異常です"},
        {"a catalogue without a star", {}, false, -1, "恒星ファイルが異常です", "hipparcos.txt",
         "1\n2\n3\n4\n5\n\x13\xe7 no star here\n|||\n"},
        {"a site far beyond the longitudes", {}, false, 1, "位置ファイルが異常です", "location.txt", "35,-1e308\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        kitRecordReset();
        for (const char* file : c.removed) fs::rename(file, std::string(file) + ".away");
        if (c.rewritten != nullptr) {
            fs::rename(c.rewritten, std::string(c.rewritten) + ".away");
            std::ofstream(c.rewritten, std::ios::binary) << c.content;
        }
        kitRecordSetInitFails(c.initFails);

        EXPECT_EQ(runOrbelune(), c.status);

        const std::vector<WarningCall> warnings = warningCalls();
        const std::vector<KitCallKind> kinds = callKinds();
        if (c.message == nullptr) {
            EXPECT_TRUE(warnings.empty());
            EXPECT_TRUE(loadedPaths().empty()) << "nothing is loaded";
            EXPECT_EQ(kinds.back(), kCallInit);
        } else {
            ASSERT_EQ(warnings.size(), 1u);
            EXPECT_EQ(warnings[0].message, c.message);
            EXPECT_EQ(warnings[0].caption, "警告");
            // The dialog comes while the window is open; the kit shuts down after it.
            ASSERT_GE(kinds.size(), 2u);
            EXPECT_EQ(kinds[kinds.size() - 2], kCallShowWarning);
            EXPECT_EQ(kinds.back(), kCallShutdown);
            EXPECT_TRUE(callsOfKind(kCallPresent).empty());
        }
        for (const char* file : c.removed) fs::rename(std::string(file) + ".away", file);
        if (c.rewritten != nullptr) fs::rename(std::string(c.rewritten) + ".away", c.rewritten);
    }
}

TEST_F(StartupTest, AWarningThatCannotBeShownGoesToStandardError) {
    fs::remove("hipparcos.txt");
    kitRecordSetWarningShown(false);
    testing::internal::CaptureStderr();
    const int status = runOrbelune();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, -1);
    EXPECT_EQ(err, "恒星ファイルが異常です\n");
    EXPECT_EQ(kitRecordCalls().back().kind, kCallShutdown);
}

// A working directory with only the original asset set: every planet draws a plain
// duplicate of the planet model, as before the planets had looks of their own.
TEST_F(StartupTest, ModelsAndImagesLoadInOrderAndTheBodiesGetTheirSetUp) {
    keepOnlyTheOriginalAssets();
    auto sky = std::make_unique<SkyRecords>();
    auto loop = std::make_unique<LoopState>();
    ASSERT_EQ(startUp(*sky, *loop), kStartupLoaded);

    EXPECT_EQ(filesLoaded(),
              (std::vector<std::string>{"asset/planet.mqo", "asset/planet.png", "asset/earth.png",
                                        "asset/sun.png", "asset/sun.mqo", "asset/moon.png",
                                        "asset/moon.mqo"}));
    EXPECT_EQ(kitRecordModelPath(sky->sun.body.modelHandle), "asset/sun.mqo");
    EXPECT_EQ(kitRecordImagePath(sky->sun.body.textureHandle), "asset/sun.png");
    EXPECT_EQ(kitRecordImagePath(sky->sun.earthTextureHandle), "asset/earth.png");
    EXPECT_EQ(kitRecordModelPath(sky->moon.modelHandle), "asset/moon.mqo");
    EXPECT_EQ(kitRecordImagePath(sky->moon.textureHandle), "asset/moon.png");
    EXPECT_TRUE(sky->sun.body.name == std::u16string_view(u"太陽"));
    EXPECT_TRUE(sky->moon.name == std::u16string_view(u"月"));

    // Each planet, in PlanetId order, gets the set-up of its own row of the table.
    for (int i = 0; i < 7; ++i) {
        const BodyRecord& planet = sky->planets[i];
        EXPECT_TRUE(planet.name == std::u16string_view(kPlanetSetUps[i].name)) << i;
        EXPECT_FLOAT_EQ(planet.insetRadius, kPlanetSetUps[i].insetRadius);
        EXPECT_EQ(planet.textureHandle, sky->planetImage);
        EXPECT_NE(planet.modelHandle, sky->planetModel) << "each planet has its own duplicate";
        EXPECT_EQ(kitRecordModelPath(planet.modelHandle), "asset/planet.mqo");
    }
    EXPECT_TRUE(callsOfKind(kCallSetModelTexture).empty()) << "nothing painted on any model";
    // Scales: the Sun 3, the Moon 1.5, each planet duplicate 0.6; the source is not scaled.
    for (const ModelCall& scale : modelCalls(kCallSetModelScale)) {
        const int model = scale.model;
        const float expected = model == sky->sun.body.modelHandle ? 3.0f
                               : model == sky->moon.modelHandle   ? 1.5f
                                                                  : 0.6f;
        EXPECT_NE(model, sky->planetModel);
        EXPECT_FLOAT_EQ(scale.value.x, expected);
        EXPECT_FLOAT_EQ(scale.value.y, expected);
        EXPECT_FLOAT_EQ(scale.value.z, expected);
    }
    EXPECT_EQ(callsOfKind(kCallSetModelScale).size(), 9u);

    // The job refers to the master records.
    EXPECT_EQ(sky->job.clock, &sky->clock);
    EXPECT_EQ(sky->job.stars.size(), static_cast<std::size_t>(sky->starCount));
    EXPECT_EQ(&sky->job.stars[sky->starCount - 1], &sky->stars[sky->starCount - 1]);
    EXPECT_EQ(sky->job.starCache, sky->starCache.get());
    EXPECT_EQ(&sky->job.planets[kNeptune], &sky->planets[kNeptune]);
    EXPECT_EQ(sky->job.earth, &sky->earth);

    EXPECT_TRUE(loop->forceStep);
    EXPECT_EQ(loop->speedIndex, 5);
    EXPECT_FALSE(callsOfKind(kCallSetCameraByAngles).empty()) << "the camera is set up";
    shutDown(*sky);
}

// The asset folder as made by the generator: Saturn has its own model with its ring, and
// each other planet its duplicate of the planet model painted with its own map.
TEST_F(StartupTest, EachPlanetGetsItsOwnLookFromTheAssetFolder) {
    auto sky = std::make_unique<SkyRecords>();
    auto loop = std::make_unique<LoopState>();
    ASSERT_EQ(startUp(*sky, *loop), kStartupLoaded);

    EXPECT_EQ(filesLoaded(),
              (std::vector<std::string>{"asset/planet.mqo", "asset/planet.png", "asset/earth.png",
                                        "asset/sun.png", "asset/sun.mqo", "asset/moon.png", "asset/moon.mqo",
                                        "asset/mercury.png", "asset/venus.png", "asset/mars.png",
                                        "asset/jupiter.png", "asset/saturn.mqo", "asset/uranus.png",
                                        "asset/neptune.png"}));
    const std::vector<PaintCall> paints = paintCalls();
    for (int i = 0; i < 7; ++i) {
        const char* stem = kPlanetSetUps[i].fileStem;
        SCOPED_TRACE(stem);
        const BodyRecord& planet = sky->planets[i];
        EXPECT_EQ(planet.textureHandle, sky->planetImage) << "the inset map keeps the shared image";
        std::vector<std::string> painted;
        for (const PaintCall& paint : paints)
            if (paint.model == planet.modelHandle) painted.push_back(kitRecordImagePath(paint.image));
        if (i == kSaturn) {
            EXPECT_EQ(kitRecordModelPath(planet.modelHandle), "asset/saturn.mqo");
            EXPECT_TRUE(painted.empty()) << "Saturn's model carries its own map";
        } else {
            EXPECT_EQ(kitRecordModelPath(planet.modelHandle), "asset/planet.mqo");
            EXPECT_NE(planet.modelHandle, sky->planetModel);
            EXPECT_EQ(painted, std::vector<std::string>{"asset/" + std::string(stem) + ".png"});
        }
    }
    EXPECT_EQ(paints.size(), 6u);
    // Saturn's own model is scaled like the duplicates.
    std::vector<KitVec3> saturnScales;
    for (const ModelCall& scale : modelCalls(kCallSetModelScale))
        if (scale.model == sky->planets[kSaturn].modelHandle) saturnScales.push_back(scale.value);
    ASSERT_EQ(saturnScales.size(), 1u);
    EXPECT_FLOAT_EQ(saturnScales[0].x, 0.6f);
    EXPECT_FLOAT_EQ(saturnScales[0].y, 0.6f);
    EXPECT_FLOAT_EQ(saturnScales[0].z, 0.6f);
    EXPECT_EQ(callsOfKind(kCallSetModelScale).size(), 9u);
    shutDown(*sky);
}

TEST_F(StartupTest, TheLoopStepsDrawsAnswersTheWheelAndResetsTheClock) {
    auto sky = std::make_unique<SkyRecords>();
    auto loop = std::make_unique<LoopState>();
    kitRecordSetTick(1000);
    ASSERT_EQ(startUp(*sky, *loop), kStartupLoaded);
    ASSERT_GT(sky->starCount, 0);

    // The first frame: the forced step recomputes the stars and bodies at the local time.
    ASSERT_TRUE(runFrame(*sky, *loop));
    EXPECT_FALSE(loop->forceStep);
    EXPECT_EQ(loop->copies.clock.minute, 0);
    EXPECT_NE(sky->stars[0].place.altitudeDeg, 0.0);
    EXPECT_NE(loop->copies.sun.body.place.altitudeDeg, 0.0);
    const std::vector<TextCall> firstTexts = textCalls();
    EXPECT_TRUE(std::any_of(firstTexts.begin(), firstTexts.end(),
                            [](const TextCall& t) { return t.text == "2026年12月13日 21時 0分"; }));

    // A wheel notch away from the user: 40 times real time, recomputed at once.
    kitRecordAddWheelNotches(1);
    kitRecordClearCalls();
    ASSERT_TRUE(runFrame(*sky, *loop));
    EXPECT_EQ(loop->speedIndex, 6);
    // The speed label is the one text on row 600.
    const std::vector<TextCall> texts = textCalls();
    const auto label = std::find_if(texts.begin(), texts.end(), [](const TextCall& t) { return t.y == 600; });
    ASSERT_NE(label, texts.end());
    EXPECT_EQ(label->text, "   40倍速");

    // Run fast backwards for a while, then press the reset button: the clock is back at
    // the present and the speed at real time.
    loop->speedIndex = 0;
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(runFrame(*sky, *loop));
    EXPECT_NE(sky->clock.hour, 21);
    kitRecordSetUtcDateTime({2027, 3, 3, 20, 6, 7});  // 2027-03-04 05:06 in UTC+9
    kitRecordSetMouse(1120, 640);
    kitRecordSetMouseButtons(1);
    loop->input.leftDown = true;
    ASSERT_TRUE(runFrame(*sky, *loop));
    EXPECT_EQ(loop->speedIndex, 5);
    EXPECT_EQ(loop->copies.clock.year, 2027);
    EXPECT_EQ(loop->copies.clock.hour, 5);
    EXPECT_EQ(loop->copies.clock.minute, 6);

    // Closing the window ends the loop after the frame; Escape ends it at the top.
    kitRecordSetWindowClosed(true);
    EXPECT_FALSE(runFrame(*sky, *loop));
    kitRecordSetWindowClosed(false);
    kitRecordSetKey(kKeyEscape, true);
    readInput(loop->input);
    kitRecordClearCalls();
    EXPECT_FALSE(runFrame(*sky, *loop));
    EXPECT_TRUE(kitRecordCalls().empty());
    shutDown(*sky);
}

// At rest the loop reads input and sleeps but neither draws nor presents; every kind of
// change draws the next frame at once, followed by one more (the figures read the star
// states of the frame before), and then the loop is at rest again.
struct RedrawCase {
    const char* what;
    void (*act)(LoopState& loop);      // the change, made between two frames
    void (*settle)(LoopState& loop);   // what ends it
    bool changesLook;                  // toggles, camera or speed
    bool stepsClock;
};

void readNextInput(LoopState& loop) { readInput(loop.input); }

const RedrawCase kRedrawCases[] = {
    {"the minute step", [](LoopState&) { kitRecordAdvanceTick(60000); }, [](LoopState&) {}, false, true},
    {"a camera key", [](LoopState& loop) { kitRecordSetKey(kKeyLeft, true); readNextInput(loop); },
     [](LoopState& loop) { kitRecordSetKey(kKeyLeft, false); readNextInput(loop); }, true, false},
    {"a toggle key", [](LoopState& loop) { kitRecordSetKey(kKeyF4, true); readNextInput(loop); },
     [](LoopState& loop) { kitRecordSetKey(kKeyF4, false); readNextInput(loop); }, true, false},
    {"a wheel notch", [](LoopState&) { kitRecordAddWheelNotches(1); }, [](LoopState&) {}, true, true},
    // The pointer moves while held, so that the press is a drag and not a click (which would
    // select what is under it).
    {"a drag",
     [](LoopState& loop) {
         kitRecordSetMouse(500, 300);
         kitRecordSetMouseButtons(1);
         readNextInput(loop);
     },
     [](LoopState& loop) {
         kitRecordSetMouse(506, 300);
         kitRecordSetMouseButtons(0);
         readNextInput(loop);
     },
     false, false},
    {"a toolbar button",
     [](LoopState& loop) {
         kitRecordAdvanceTick(1000);  // past the toolbar's repeat pause
         kitRecordSetMouse(768 + 48 * 6 + 24, 640);
         kitRecordSetMouseButtons(1);
         readNextInput(loop);
     },
     [](LoopState& loop) {
         kitRecordSetMouseButtons(0);
         readNextInput(loop);
     },
     true, false},
    {"the window uncovered", [](LoopState&) { kitRecordSetWindowExposed(); }, [](LoopState&) {}, false, false},
};

// Runs one frame and tells whether it was drawn (cleared and presented).
bool frameDrawn(SkyRecords& sky, LoopState& loop) {
    kitRecordClearCalls();
    EXPECT_TRUE(runFrame(sky, loop));
    const bool cleared = !callsOfKind(kCallClearScreen).empty();
    const bool presented = !callsOfKind(kCallPresent).empty();
    EXPECT_EQ(cleared, presented);
    return presented;
}

TEST_F(StartupTest, AtRestNothingIsDrawnAndEveryChangeDrawsAtOnce) {
    for (const RedrawCase& c : kRedrawCases) {
        SCOPED_TRACE(c.what);
        kitRecordReset();
        kitRecordResetTime();
        kitRecordSetTick(1000);
        auto sky = std::make_unique<SkyRecords>();
        auto loop = std::make_unique<LoopState>();
        ASSERT_EQ(startUp(*sky, *loop), kStartupLoaded);
        // The first frame and its follow-up, then rest: input is still read once a frame
        // and the loop still sleeps to its schedule.
        EXPECT_TRUE(frameDrawn(*sky, *loop));
        EXPECT_TRUE(frameDrawn(*sky, *loop));
        const int64_t sleptBefore = kitRecordSleptMs();
        for (int i = 0; i < 5; ++i) {
            EXPECT_FALSE(frameDrawn(*sky, *loop));
            EXPECT_EQ(callsOfKind(kCallProcessMessages).size(), 1u);
        }
        EXPECT_GE(kitRecordSleptMs() - sleptBefore, 5 * 15);
        const FrameLook restLook = frameLook(*loop);
        const int minute = loop->copies.clock.minute;

        c.act(*loop);
        EXPECT_TRUE(frameDrawn(*sky, *loop)) << "the change shows in the next frame";
        if (c.stepsClock && !c.changesLook) {
            EXPECT_EQ(loop->copies.clock.minute, (minute + 1) % 60) << "the new minute is drawn at once";
        }
        c.settle(*loop);
        EXPECT_TRUE(frameDrawn(*sky, *loop)) << "one more frame after the change";
        // At rest again within a frame or two (a held button or key still drawing until the
        // release is read).
        bool rested = false;
        for (int i = 0; i < 3 && !rested; ++i) rested = !frameDrawn(*sky, *loop);
        EXPECT_TRUE(rested);
        if (c.changesLook) {
            EXPECT_FALSE(sameLook(restLook, frameLook(*loop))) << "the change was one the frame shows";
        }
        shutDown(*sky);
    }
}

}  // namespace
