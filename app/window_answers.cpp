/*
 * Turns pointer, wheel and key input into selections, panels and saved settings around the drawing
 * of each frame. The state between the steps lives in AnswersState: runAnswersBeforeSky runs the
 * panels on new input, answerClicks judges presses and releases on the sky,
 * prepareAnswersForDrawing brings the facts up to date and fills the overlay, and
 * finishAnswersFrame closes the UI frame and saves changed switches. What the panels ask for
 * passes through applyUiRequests, and a new selection from a panel or a click goes through select.
 * uiBegun keeps the UI to one frame per pass of the loop, so finishAnswersFrame has to come last
 * to clear it.
 */
#include "app/window_answers.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/main_loop.h"
#include "app/sky_records.h"
#include "view/sky_pick.h"
#include "view/toolbar.h"

namespace {

// Points at the render copies and not at the sky records, so picks and the ring agree with the
// bodies as drawn.
DrawnBodies drawnBodies(const LoopState& loop) {
    return {&loop.copies.sun, &loop.copies.moon, loop.copies.planets};
}

// Only pointers into sky and loop, gathered afresh for each call.
FactSources factSources(const SkyRecords& sky, const LoopState& loop) {
    return {&sky.clock,
            &sky.sun,
            &sky.moon,
            sky.planets,
            drawnBodies(loop),
            sky.stars.get(),
            sky.starCount,
            sky.constellations.get(),
            sky.constellationCount};
}

// Also clears the selection, when given kNoSkyObject. The facts are worked out at once, so they
// are no longer stale, and the follow-up frames let the panel appear or vanish.
void select(SkyRecords& sky, LoopState& loop, SkyObjectRef object) {
    AnswersState& a = loop.answers;
    workOutFacts(a.facts, object, factSources(sky, loop), a.dayEvents);
    a.factsStale = false;
    a.changed = true;
    a.uiFollowUp = kUiFollowUpFrames;
}

}  // namespace

// The order matters: a clear comes before a choice, so when both are asked for, the chosen object
// stays selected.
void applyUiRequests(SkyRecords& sky, LoopState& loop, const UiRequests& requests) {
    AnswersState& a = loop.answers;
    if (requests.clearSelection) select(sky, loop, kNoSkyObject);
    if (requests.choose) {
        select(sky, loop, requests.chosen);
        HorizontalPlace place{};
        // When no place is found, the object remains selected and the camera stays where it is.
        if (skyObjectPlace(requests.chosen, sky.stars.get(), sky.starCount, sky.constellations.get(),
                           sky.constellationCount, drawnBodies(loop), place)) {
            turnCameraTowards(loop.camera, place, loop.toggles.showGround);
        }
    }
    if (requests.applyDateSite) {
        char line[64];
        // The same six-decimal form as start-up builds from the saved site, so the clock gets the
        // same line after a restart.
        std::snprintf(line, sizeof line, "%.6f,%.6f", requests.latitudeDeg, requests.longitudeDeg);
        setSiteLine(sky.clock, line);
        CivilDateTime when = requests.when;
        // The clock starts on the whole minute: 12:34:56 is set as 12:34:00.
        when.second = 0;
        initFromDateTime(sky.clock, when);
        a.clockSet = true;
        a.settings.haveSite = true;
        a.settings.latitudeDeg = requests.latitudeDeg;
        a.settings.longitudeDeg = requests.longitudeDeg;
        // Saved here because finishAnswersFrame compares only the switches and would not notice a
        // new site. If the write fails, the site still holds for this run.
        if (!a.settingsPath.empty() && !writeSettings(a.settingsPath.c_str(), a.settings)) {
            std::fprintf(stderr, "orbelune: the settings could not be written to %s\n", a.settingsPath.c_str());
        }
    }
    // The two switch flags need no further work here; they only mark the frame as changed.
    if (requests.togglesChanged || requests.layersChanged || requests.choose || requests.clearSelection ||
        requests.applyDateSite) {
        a.changed = true;
    }
}

namespace {

// Runs one UI frame: the panels built, their requests applied.
void runUiFrame(SkyRecords& sky, LoopState& loop) {
    AnswersState& a = loop.answers;
    // If no frame could be begun, uiBegun stays false and finishAnswersFrame does not end one that
    // never started.
    if (!kitUiBeginFrame(a.uiInput)) return;
    a.uiBegun = true;
    a.uiRan = true;
    const PanelContext context{&sky.clock,   sky.stars.get(),        sky.starCount, sky.constellations.get(),
                               sky.constellationCount, &a.facts};
    UiRequests requests{};
    const bool openBefore[3] = {a.panels.searchOpen, a.panels.dialogOpen, a.panels.helpOpen};
    runWindowPanels(a.panels, requests, context, loop.toggles, loop.layers);
    applyUiRequests(sky, loop, requests);
    // A window opened from the menu is first laid out in the next frame (hidden, to size it)
    // and shown in the one after.
    const bool openAfter[3] = {a.panels.searchOpen, a.panels.dialogOpen, a.panels.helpOpen};
    for (int k = 0; k < 3; ++k) {
        if (openAfter[k] && !openBefore[k]) a.uiFollowUp = kUiFollowUpFrames + 1;
    }
}

// A wheel notch counts as two changes, from 0 to 1 and back to 0 in the next reading.
bool sameInput(const KitUiInput& a, const KitUiInput& b) {
    return a.mouseX == b.mouseX && a.mouseY == b.mouseY && a.buttons == b.buttons && a.wheelNotches == b.wheelNotches;
}

// Inclusive on both sides: with slop 3, both 97 and 103 are within reach of 100.
bool within(int32_t a, int32_t b, int32_t slop) { return a - b <= slop && b - a <= slop; }

// A switch left out of this comparison could change without being saved.
bool sameToggles(const DisplayToggles& s, const DisplayToggles& t) {
    return s.showGround == t.showGround && s.showStars == t.showStars && s.showPlanets == t.showPlanets &&
           s.showConstellations == t.showConstellations && s.showNames == t.showNames &&
           s.showOrbitMap == t.showOrbitMap;
}

bool sameLayers(const SkyLayers& s, const SkyLayers& t) { return sameSkyLayers(s, t); }

}  // namespace

void initAnswers(AnswersState& answers) {
    answers.panels = UiPanels{};
    initUiPanels(answers.panels);
    answers.facts = ObjectFacts{};
    answers.facts.object = kNoSkyObject;
    answers.dayEvents.today.valid = false;
    answers.dayEvents.nextDay.valid = false;
    answers.factsStale = false;
    answers.click = ClickTracking{};
    // A position outside the window, so that the first real pointer reading counts as new input.
    answers.uiInput = KitUiInput{-1, -1, 0, 0};
    answers.uiFollowUp = 0;
    answers.uiBegun = false;
    answers.uiRan = false;
    answers.uiHasMouse = false;
    answers.changed = false;
    answers.clockSet = false;
    answers.settings = defaultSettings();
    answers.settingsPath.clear();
    // Equal to the settings from the start, so nothing is written until a switch changes.
    answers.savedToggles = answers.settings.toggles;
    answers.savedLayers = answers.settings.layers;
}

// The saved copies are set together with the live switches; otherwise the values just loaded would
// look like a change by the user, and the file would be rewritten after the first frame.
void applyStartupSettings(LoopState& loop, const Settings& settings) {
    AnswersState& a = loop.answers;
    a.settings = settings;
    loop.toggles = settings.toggles;
    loop.layers = settings.layers;
    a.savedToggles = settings.toggles;
    a.savedLayers = settings.layers;
}

// Returns whether the UI holds the pointer. UI frames are run only for a while after the last
// input, so an open but idle panel does not force redrawing.
bool runAnswersBeforeSky(SkyRecords& sky, LoopState& loop, int32_t wheelNotches) {
    AnswersState& a = loop.answers;
    a.changed = false;
    const InputReading& input = loop.input;
    // Asked before the early return, so the kit is asked in every frame, whether a panel is open
    // or not.
    const bool arrived = kitUiTakeInputArrived();
    if (!anyPanelOpen(a.panels, a.facts)) {
        a.uiHasMouse = false;
        a.uiFollowUp = 0;
        return false;
    }
    // The wheel goes to the UI only where the UI has the pointer.
    const KitUiInput now{input.mouseX, input.mouseY, input.buttons, kitUiWantsMouse() ? wheelNotches : 0};
    bool keyDown = false;
    // A key held down renews the follow-up count in each frame.
    for (uint8_t key : input.keys) keyDown = keyDown || key != 0;
    if (!sameInput(now, a.uiInput) || arrived || keyDown) a.uiFollowUp = kUiFollowUpFrames;
    a.uiInput = now;
    if (a.uiFollowUp > 0) {
        // Counted down before the UI frame, which may itself set the count anew through a
        // selection or an opened window; afterwards, one of those frames would be lost.
        --a.uiFollowUp;
        runUiFrame(sky, loop);
        a.changed = true;
    }
    // Asked again, since the UI frame may have opened or closed a panel.
    a.uiHasMouse = anyPanelOpen(a.panels, a.facts) && kitUiWantsMouse();
    return a.uiHasMouse;
}

// A press only records where and when it happened; the release decides whether it was a click. Bit
// 0 picks an object and bit 1 opens the menu.
void answerClicks(SkyRecords& sky, LoopState& loop, bool uiHasMouse) {
    AnswersState& a = loop.answers;
    ClickTracking& c = a.click;
    const InputReading& input = loop.input;
    const int32_t tick = kitTickMs();
    for (int b = 0; b < 2; ++b) {
        const bool was = (c.buttonsBefore & (1 << b)) != 0;
        const bool down = (input.buttons & (1 << b)) != 0;
        if (down && !was) {
            c.pressX[b] = input.mouseX;
            c.pressY[b] = input.mouseY;
            c.pressTick[b] = tick;
            // Judged at the press alone: a press that begins on a panel or the toolbar never
            // becomes a click on the sky, wherever it is released.
            c.pressCounts[b] = !uiHasMouse && input.mouseY < kToolbarTopPx;
        }
        if (!down && was && c.pressCounts[b]) {
            c.pressCounts[b] = false;
            // The mask keeps the time right when the tick count passes from 0x7fffffff to 0:
            // pressed at 0x7ffffff0 and released at 0x10 gives 0x20, or 32 ms.
            const bool click = within(input.mouseX, c.pressX[b], kClickSlopPx) &&
                               within(input.mouseY, c.pressY[b], kClickSlopPx) &&
                               ((tick - c.pressTick[b]) & 0x7fffffff) <= kClickMs;
            if (!click) continue;
            if (b == 0) {
                const SkyObjectRef picked =
                    pickSkyObject(static_cast<float>(c.pressX[0]), static_cast<float>(c.pressY[0]), sky.stars.get(),
                                  sky.starCount, drawnBodies(loop), loop.toggles);
                // A click on empty sky clears an existing selection; with nothing selected it
                // changes nothing and causes no redraw.
                if (picked.kind != SkyObjectKind::none || a.facts.object.kind != SkyObjectKind::none) {
                    select(sky, loop, picked);
                }
            } else {
                a.panels.menuRequested = true;
                a.panels.menuX = static_cast<float>(c.pressX[1]);
                a.panels.menuY = static_cast<float>(c.pressY[1]);
                a.changed = true;
                a.uiFollowUp = kUiFollowUpFrames;
            }
        }
    }
    // Stored after both buttons were judged, so that the next frame sees each press and release
    // exactly once.
    c.buttonsBefore = input.buttons;
}

void prepareAnswersForDrawing(SkyRecords& sky, LoopState& loop, SkyOverlay& overlay) {
    AnswersState& a = loop.answers;
    // Stale facts are refreshed here, just before drawing, so the panel shows the same moment as
    // the sky.
    if (a.factsStale && a.facts.object.kind != SkyObjectKind::none) {
        workOutFacts(a.facts, a.facts.object, factSources(sky, loop), a.dayEvents);
    }
    a.factsStale = false;
    overlay = SkyOverlay{};
    if (a.facts.object.kind != SkyObjectKind::none) {
        overlay.ring = skyObjectPlace(a.facts.object, sky.stars.get(), sky.starCount, sky.constellations.get(),
                                      sky.constellationCount, drawnBodies(loop), overlay.ringPlace);
    }
    // When no UI frame was run before the sky, one is run now; otherwise open panels would be
    // absent from the newly drawn frame.
    if (!a.uiBegun && anyPanelOpen(a.panels, a.facts)) runUiFrame(sky, loop);
    overlay.ui = a.uiBegun;
}

void finishAnswersFrame(LoopState& loop) {
    AnswersState& a = loop.answers;
    if (a.uiBegun) kitUiEndFrame(false);
    a.uiBegun = false;
    // A UI frame drawn otherwise than the one before: one more, until the layout stands.
    if (a.uiRan && kitUiSettling() && a.uiFollowUp == 0) a.uiFollowUp = 1;
    a.uiRan = false;
    // Any change of a switch by the user, from the menu, a key or the toolbar, is kept.
    if (sameToggles(loop.toggles, a.savedToggles) && sameLayers(loop.layers, a.savedLayers)) return;
    // Updated before the write, so a failed write is reported once and not tried again every
    // frame.
    a.savedToggles = loop.toggles;
    a.savedLayers = loop.layers;
    // Only the switches are replaced, so a chosen site is written along with them.
    a.settings.toggles = loop.toggles;
    a.settings.layers = loop.layers;
    if (!a.settingsPath.empty() && !writeSettings(a.settingsPath.c_str(), a.settings)) {
        std::fprintf(stderr, "orbelune: the settings could not be written to %s\n", a.settingsPath.c_str());
    }
}
