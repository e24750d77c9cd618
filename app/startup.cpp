#include "app/startup.h"

#include <cstdio>
#include <functional>
#include <thread>

#include "app/settings.h"
#include "platform/kit.h"
#include "view/body_setup.h"
#include "view/object_search.h"
#include "view/place_list.h"

namespace {

void freeRecords(SkyRecords& sky) {
    sky.job = RecomputeJob{};
    sky.stars.reset();
    sky.starCache.reset();
    sky.constellations.reset();
}

// A fault in a data file: the dialog while the window is still open, then the kit is shut
// down and the records freed.
int endWithFault(SkyRecords& sky, const char* utf8Text, int status) {
    showStartupWarning(utf8Text);
    kitShutdown();
    freeRecords(sky);
    return status;
}

// What the catalogue loader found wrong.
struct CatalogueLoad {
    bool starsFaulty = false;
    bool figuresFaulty = false;
};

// Reads the star catalogue (with the names of the named stars) and, when it is sound, the
// constellation figures, resolved against the stars. Touches only these records and the
// files, so it may run beside the window's start.
void loadCatalogues(SkyRecords& sky, CatalogueLoad& load) {
    sky.stars = std::make_unique<StarRecord[]>(kStarCapacity);
    sky.starCount = 0;
    if (loadStarCatalogue(sky.stars.get(), sky.starCount)) {
        load.starsFaulty = true;
        return;
    }
    attachStarNames(sky.stars.get(), sky.starCount);
    sky.starCache = std::make_unique<StarUpdateCache>();

    sky.constellations = std::make_unique<ConstellationRecord[]>(kConstellationCapacity);
    sky.constellationCount = 0;
    if (readConstellationFile(sky.constellations.get(), sky.constellationCount)) {
        load.figuresFaulty = true;
        return;
    }
    resolveConstellationStars(sky.stars.get(), sky.starCount, sky.constellations.get(), sky.constellationCount);
    applyConstellationNames(sky.constellations.get(), sky.constellationCount);
}

// The remembered settings, when there are any: a faulty file is told in one line and the
// defaults are used (and the file is left alone until the user changes a setting).
Settings readStartupSettings(LoopState& loop) {
    Settings settings = defaultSettings();
    loop.answers.settingsPath = settingsPath();
    if (loop.answers.settingsPath.empty()) return settings;
    std::string problem;
    if (readSettings(loop.answers.settingsPath.c_str(), settings, problem) == SettingsRead::faulty) {
        std::fprintf(stderr, "orbelune: %s; the default settings are used\n", problem.c_str());
        settings = defaultSettings();
    }
    return settings;
}

// The characters of every name the panels and lists may show, for the UI's font.
void offerNamesToUi(const SkyRecords& sky) {
    char name[96];
    for (int32_t i = 0; i < sky.starCount; ++i) {
        if (sky.stars[i].name[0] == u'\0') continue;
        skyObjectName({SkyObjectKind::star, i}, sky.stars.get(), sky.starCount, sky.constellations.get(),
                      sky.constellationCount, name, static_cast<int>(sizeof name));
        kitUiAddGlyphs(name);
    }
    for (int32_t i = 0; i < sky.constellationCount; ++i) {
        skyObjectName({SkyObjectKind::constellation, i}, sky.stars.get(), sky.starCount, sky.constellations.get(),
                      sky.constellationCount, name, static_cast<int>(sizeof name));
        kitUiAddGlyphs(name);
    }
    for (int i = 0; i < placeCount(); ++i) kitUiAddGlyphs(placeAt(i).nameUtf8);
}

}  // namespace

void configureKit() {
    const WindowSettings& s = kWindowSettings;
    kitSetScreenSize(s.widthPx, s.heightPx, s.colourBits);
    kitSetRunWhileInactive(s.runWhileInactive);
    kitSetMultisample(s.samples);
    kitSetDefaultFont(s.fontSizePx, s.fontThickness);
    kitSetWindowTitle(s.title);
    kitSetBackgroundColour(s.backgroundRed, s.backgroundGreen, s.backgroundBlue);
    kitSetVsync(s.vsync);
}

void showStartupWarning(const char* utf8Text) {
    if (!kitShowWarning(utf8Text, "警告")) std::fprintf(stderr, "%s\n", utf8Text);
}

int startUp(SkyRecords& sky, LoopState& loop, const CommandLine& line) {
    // The catalogue and the figures are parsed while the window opens: both only turn files
    // into their records, and opening the window (loading the graphics driver, building
    // the drawing programs) is the longer wait. Their faults are told below, in the order
    // the files have always been checked.
    CatalogueLoad catalogues;
    std::thread loader(loadCatalogues, std::ref(sky), std::ref(catalogues));
    const int kitStatus = kitInit();
    loader.join();
    if (kitStatus != 0) {
        freeRecords(sky);
        return kExitDataFault;
    }

    initLoopState(loop);
    sky.planetModel = kitLoadModel("asset/planet.mqo");
    sky.planetImage = kitLoadImage("asset/planet.png");

    const Settings settings = readStartupSettings(loop);
    applyStartupSettings(loop, settings);
    if (line.haveSite) {
        setSiteLine(sky.clock, line.site.c_str());
    } else if (settings.haveSite) {
        char site[64];
        std::snprintf(site, sizeof site, "%.6f,%.6f", settings.latitudeDeg, settings.longitudeDeg);
        setSiteLine(sky.clock, site);
    } else if (readSiteFile(sky.clock)) {
        return endWithFault(sky, "位置ファイルが異常です", kExitSiteFault);
    }
    if (line.haveTime) {
        initFromDateTime(sky.clock, line.time);
    } else {
        initFromLocalTime(sky.clock);
    }

    if (catalogues.starsFaulty) return endWithFault(sky, "恒星ファイルが異常です", kExitDataFault);
    linkStarsToJob(sky.job, sky.clock, sky.stars.get(), sky.starCount, *sky.starCache);
    if (catalogues.figuresFaulty) return endWithFault(sky, "星座ファイルが異常です", kExitDataFault);

    setUpSunBody(sky.sun);
    setUpMoonBody(sky.moon);
    for (int i = 0; i < 7; ++i) {
        setUpPlanetBodyWithOwnLook(sky.planets[i], sky.planetModel, kPlanetSetUps[i], sky.planetImage);
    }
    linkBodiesToJob(sky.job, sky.sun, sky.earth, sky.moon, sky.planets);
    offerNamesToUi(sky);

    loop.forceStep = true;
    setUpCamera(loop.camera);

    // The first input reading; a window closed already ends the run before any frame.
    if (readInput(loop.input)) {
        shutDown(sky);
        return kExitNormal;
    }
    return kStartupLoaded;
}

void shutDown(SkyRecords& sky) {
    kitShutdown();
    freeRecords(sky);
}

int runOrbelune(const CommandLine& line) {
    configureKit();
    const auto sky = std::make_unique<SkyRecords>();
    const auto loop = std::make_unique<LoopState>();
    const int status = startUp(*sky, *loop, line);
    if (status != kStartupLoaded) return status;
    runMainLoop(*sky, *loop);
    shutDown(*sky);
    return kExitNormal;
}
