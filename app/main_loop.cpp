#include "app/main_loop.h"

#include "app/commands.h"
#include "ephemeris/body.h"
#include "ephemeris/body_description.h"
#include "ephemeris/star_update.h"
#include "ephemeris/topocentric.h"
#include "platform/kit.h"
#include "view/body_drawing.h"
#include "view/constellation_drawing.h"
#include "view/ground.h"
#include "view/inset_map.h"
#include "view/key_codes.h"
#include "view/sky_glow.h"
#include "view/sky_lines.h"
#include "view/star_drawing.h"
#include "view/sky_pick.h"
#include "view/status_line.h"

namespace {

// Lets the clock step forwards from speed index 5 up and backwards below it; a reset
// first brings the clock back to the present at real-time speed. True when every place
// must be recomputed.
bool stepClock(SkyRecords& sky, LoopState& loop, bool reset) {
    // The dialog has set the clock and the site: every place is worked out anew, as at a reset.
    if (loop.answers.clockSet && !reset) {
        loop.forceStep = true;
        return stepForward(sky.clock, loop.speedIndex, loop.forceStep);
    }
    if (reset) {
        initFromLocalTime(sky.clock);
        loop.speedIndex = kRealTimeSpeedIndex;
        loop.forceStep = true;
        return stepForward(sky.clock, loop.speedIndex, loop.forceStep);
    }
    if (loop.speedIndex >= kRealTimeSpeedIndex) {
        return stepForward(sky.clock, loop.speedIndex, loop.forceStep);
    }
    return stepBackward(sky.clock, loop.speedIndex, loop.forceStep);
}

}  // namespace

// The star workers first, joined; then the Sun here and the Moon and planets on their
// workers, joined. The two groups never overlap.
void recomputePlaces(SkyRecords& sky, const DisplayToggles& toggles, const SkyLayers& layers) {
    sky.job.refraction = layers.atmosphere;
    if (toggles.showStars) runStarUpdate(sky.job);
    if (toggles.showPlanets) runBodyStep(sky.job);
}

void initLoopState(LoopState& loop) {
    loop = LoopState{};
    loop.toggles = kInitialToggles;
    loop.layers = kInitialSkyLayers;
    loop.speedIndex = kRealTimeSpeedIndex;
    loop.forceStep = false;
    loop.camera = kInitialCamera;
    loop.drag = MouseDragState{false, 0, 0};
    loop.toolbar = ToolbarState{false, 0};
    loop.pacing = FramePacing{0, 0};
    loop.assets = FrameAssets{false, -1, ToolbarImages{-1, -1, -1}, StarDrawMemo{}, SkyGlow{}, SkyLinesMemo{}};
    loop.redraw = RedrawState{false, false};
    initAnswers(loop.answers);
}

FrameLook frameLook(const LoopState& loop) {
    return {loop.toggles, loop.layers, loop.speedIndex, loop.camera.viewMode, loop.camera.yaw, loop.camera.pitch};
}

bool sameLook(const FrameLook& a, const FrameLook& b) {
    const DisplayToggles& s = a.toggles;
    const DisplayToggles& t = b.toggles;
    return s.showGround == t.showGround && s.showStars == t.showStars && s.showPlanets == t.showPlanets &&
           s.showConstellations == t.showConstellations && s.showNames == t.showNames &&
           s.showOrbitMap == t.showOrbitMap && sameSkyLayers(a.layers, b.layers) && a.speedIndex == b.speedIndex &&
           a.viewMode == b.viewMode && a.yaw == b.yaw && a.pitch == b.pitch;
}

// Call it once per frame, as it moves the redraw state on. After a single change in frame 10,
// frame 10 is drawn and sets followUp, frame 11 is drawn because of it and clears it, and frame 12
// is not drawn.
bool frameMustBeDrawn(LoopState& loop, const FrameLook& before, bool clockChanged, bool exposed) {
    bool keyDown = false;
    for (uint8_t key : loop.input.keys) keyDown = keyDown || key != 0;
    const bool changed = clockChanged || exposed || keyDown || loop.input.leftDown ||
                         !sameLook(before, frameLook(loop)) || !loop.redraw.drawnOnce;
    const bool draw = changed || loop.redraw.followUp;
    loop.redraw.drawnOnce = true;
    // This keeps `changed`, not `draw`: with `draw`, each follow-up would ask for another and
    // drawing would never stop.
    loop.redraw.followUp = changed;
    return draw;
}

bool readInput(InputReading& input) {
    input.buttons = kitGetMouseButtons();
    input.leftDown = (input.buttons & 1) != 0;
    kitGetKeyStates(input.keys);
    return kitProcessMessages();
}

void refreshRenderCopies(RenderCopies& copies, const SkyRecords& sky, bool refraction) {
    copies.clock = sky.clock;
    copies.sun = sky.sun;
    copies.moon = sky.moon;
    for (int i = 0; i < 7; ++i) copies.planets[i] = sky.planets[i];
    // The window shows each body where the observer sees it, from the site rather than from
    // the centre of the Earth (the Moon up to a degree lower); the labels follow. The records
    // keep their geocentric places, and the inset map its heliocentric ones.
    ObservedPlace observed[kObservedBodyCount];
    // With the atmosphere they stand where the air lifts them.
    observeBodies(observed, sky.clock, sky.sun, sky.moon, sky.planets);
    const auto shown = [refraction](const ObservedPlace& p) { return refraction ? p.apparent : p.topocentric; };
    copies.sunAirless = observed[0].topocentric;
    copies.moonAirless = observed[1].topocentric;
    copies.sun.body.place = shown(observed[0]);
    copies.moon.place = shown(observed[1]);
    for (int i = 0; i < 7; ++i) copies.planets[i].place = shown(observed[2 + i]);
    BodyDescription described[kObservedBodyCount];
    describeBodies(described, sky.clock, sky.sun, sky.moon, sky.planets);
    copies.moonPhaseAngleDeg = described[1].phaseAngleDeg;
    for (int i = 0; i < 7; ++i) copies.planetMagnitudes[i] = described[2 + i].magnitude;
}

namespace {

SkyScene sceneOf(const RenderCopies& copies) {
    return {copies.sunAirless.altitudeDeg, copies.sunAirless.azimuthDeg, copies.moonAirless.altitudeDeg,
            copies.moonAirless.azimuthDeg, copies.moonPhaseAngleDeg};
}

}  // namespace

void composeFrame(FrameAssets& assets, StarRecord* stars, int32_t starCount,
                  ConstellationRecord* constellations, int32_t constellationCount,
                  RenderCopies& copies, int32_t speedIndex, const DisplayToggles& toggles,
                  int32_t viewMode, const SkyLayers& layers, const SkyOverlay* overlay) {
    if (!assets.loaded) {
        assets.groundModel = loadGroundModel();
        loadToolbarImages(assets.toolbar);
        assets.loaded = true;
    }
    // The sky's light is the ground view's alone: seen from space the sky stays black.
    const SkyGlow* glow = nullptr;
    if (layers.atmosphere && viewMode == kGroundView) {
        updateSkyGlow(assets.skyGlow, sceneOf(copies));
        glow = &assets.skyGlow;
    }
    // As the stars are, the lines and labels below a shown horizon are left out in both views.
    const bool groundHides = toggles.showGround;
    kitClearScreen();
    if (glow != nullptr) drawSkyGlow(*glow);

    // The ground stands behind the figures when seen from space ...
    if (toggles.showGround && viewMode == kSpaceView) drawGround(assets.groundModel);

    drawSkyLines(layers, copies.clock, groundHides, &assets.skyLines, viewMode);

    if (toggles.showConstellations) {
        drawConstellations(stars, constellations, constellationCount, toggles.showNames, toggles.showGround, viewMode,
                           glow != nullptr && glow->lit);
    }

    // ... and in front of them when seen from the ground.
    if (toggles.showGround && viewMode == kGroundView) drawGround(assets.groundModel);

    drawSkyLineLabels(layers, copies.clock, groundHides, viewMode);
    if (layers.directions && toggles.showGround) drawDirections(viewMode);

    if (toggles.showStars) {
        drawStars(stars, starCount, toggles.showGround, toggles.showNames, assets.starMemo, glow);
        kitDrawTextF(0, 0, kitColour(255, 255, 255), "恒星数 %5d", starCount);
    }

    if (toggles.showPlanets) {
        drawBodies(copies.sun, copies.moon, copies.planets, toggles.showGround, toggles.showNames, glow,
                   copies.planetMagnitudes);
    }

    if (toggles.showOrbitMap) drawInsetMap(copies.sun, copies.moon, copies.planets);

    if (overlay != nullptr && overlay->ring) drawSelectionRing(overlay->ringPlace, toggles.showGround);

    drawStatusLine(copies.clock, speedIndex);
    drawToolbar(assets.toolbar, viewMode, toggles);
    if (overlay != nullptr && overlay->ui) kitUiEndFrame(true);
    kitPresent();
}

void drawSkyFrame(SkyRecords& sky, LoopState& loop) {
    refreshRenderCopies(loop.copies, sky, loop.layers.atmosphere);
    SkyOverlay overlay{};
    prepareAnswersForDrawing(sky, loop, overlay);
    composeFrame(loop.assets, sky.stars.get(), sky.starCount, sky.constellations.get(),
                 sky.constellationCount, loop.copies, loop.speedIndex, loop.toggles,
                 loop.camera.viewMode, loop.layers, &overlay);
    if (overlay.ui) loop.answers.uiBegun = false;  // ended and drawn with the frame
}

bool runFrame(SkyRecords& sky, LoopState& loop) {
    InputReading& input = loop.input;
    if (input.keys[kKeyEscape]) return false;
    kitGetMousePoint(input.mouseX, input.mouseY);
    const FrameLook before = frameLook(loop);

    // The UI first, so that the sky knows what the UI takes: the pointer over a panel or the
    // menu, the keyboard while a text field has it (then the sky sees no key but Escape).
    const int32_t notches = kitGetWheelNotches();
    const bool uiHasMouse = runAnswersBeforeSky(sky, loop, notches);
    uint8_t skyKeys[256];
    for (int k = 0; k < 256; ++k) skyKeys[k] = input.keys[k];
    if (kitUiWantsKeyboard() && anyPanelOpen(loop.answers.panels, loop.answers.facts)) {
        for (int k = 0; k < 256; ++k) skyKeys[k] = k == kKeyEscape ? input.keys[k] : 0;
    }
    const bool skyLeftDown = input.leftDown && !uiHasMouse;

    applyToggleKeys(skyKeys, loop.toggles);
    applyCameraKeys(loop.camera, skyKeys, loop.toggles.showGround);
    applyMouseDrag(loop.drag, skyLeftDown, input.mouseX, input.mouseY, loop.camera,
                   loop.toggles.showGround);
    if (!uiHasMouse) applyWheelNotches(notches, loop.speedIndex, loop.forceStep);
    const bool reset = handleToolbarClick(loop.toolbar, skyLeftDown, input.mouseX, input.mouseY,
                                          loop.camera, loop.toggles);
    answerClicks(sky, loop, uiHasMouse);

    const bool clockSet = loop.answers.clockSet;
    bool clockChanged = stepClock(sky, loop, reset);
    loop.answers.clockSet = false;
    // The atmosphere switched: the stars' places are lifted (or let down) at once.
    if (clockChanged || sky.job.refraction != loop.layers.atmosphere) {
        recomputePlaces(sky, loop.toggles, loop.layers);
        loop.answers.factsStale = true;
        clockChanged = true;
    }

    const bool exposed = kitTakeWindowExposed();
    if (frameMustBeDrawn(loop, before, clockChanged || reset || clockSet, exposed || loop.answers.changed)) {
        drawSkyFrame(sky, loop);
    }
    finishAnswersFrame(loop);
    paceFrame(loop.pacing);
    return !readInput(input);
}

// Expects loop.input to hold a first reading already, since runFrame looks at the keys before it
// reads any.
void runMainLoop(SkyRecords& sky, LoopState& loop) {
    while (runFrame(sky, loop)) {
    }
}
