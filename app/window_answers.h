// The window's answers in the main loop: the menu, the selection and its panel, the search,
// the date-and-place dialog and the help, their UI frames, and the remembered settings.
// The UI runs only while something of it is open, and then only in frames whose input
// changed (and a few after, while ImGui settles its layout): a window at rest with a panel
// open draws nothing.
#pragma once
#include <cstdint>
#include <string>

#include "app/settings.h"
#include "ephemeris/sky_events.h"
#include "platform/kit.h"
#include "view/object_facts.h"
#include "view/window_panels.h"

// A press of the left or right button that may become a click: released within
// kClickSlopPx of where it went down and within kClickMs, with nothing of the UI under it.
constexpr int32_t kClickSlopPx = 4;
constexpr int32_t kClickMs = 500;
// UI frames run when its input changed. The frame after a drawn change is drawn too (the
// sky's own follow-up), and the UI runs in it: ImGui sizes a new window in the frame after
// it first appears.
constexpr int32_t kUiFollowUpFrames = 1;

struct ClickTracking {
    int32_t buttonsBefore;  // the buttons of the previous frame
    int32_t pressX[2], pressY[2];
    int32_t pressTick[2];
    bool pressCounts[2];  // the press was on the open sky (not the UI, not the toolbar)
};

// AnswersState fields: panels, the UI's open parts; facts, the selected object's (none: no
// selection); dayEvents, the day's events kept for the panel; factsStale, the facts must be
// worked out again before the next drawing; uiInput, uiFollowUp, uiBegun, the last UI
// input, the frames still to run, and a UI frame begun and not yet ended; changed, something
// of the answers changed in this frame, which is then drawn; clockSet, the dialog set the
// clock and the site in this frame; settings, settingsPath, what is remembered and where.
struct AnswersState {
    UiPanels panels;
    ObjectFacts facts;
    KeptFactDays dayEvents;
    bool factsStale;
    ClickTracking click;
    KitUiInput uiInput;
    int32_t uiFollowUp;
    bool uiBegun;
    bool uiRan;  // a UI frame ran in this frame
    bool uiHasMouse;
    bool changed;
    bool clockSet;
    Settings settings;
    std::string settingsPath;
    DisplayToggles savedToggles;
    SkyLayers savedLayers;
};

void initAnswers(AnswersState& answers);

struct SkyRecords;
struct LoopState;

// At the top of a frame, before the sky reads its input: runs a UI frame when one is due
// (begun here, drawn with the frame) and applies what it asked for. `wheelNotches` go to the
// UI when the pointer is over it. True when the UI has the pointer: the sky then sees no
// button, drag or wheel.
bool runAnswersBeforeSky(SkyRecords& sky, LoopState& loop, int32_t wheelNotches);
// What a UI frame asked for: the selection chosen (and the camera turned to it) or cleared,
// the clock and the site set (the places then worked out anew in this frame, as at a reset,
// and the site kept in the settings).
void applyUiRequests(SkyRecords& sky, LoopState& loop, const UiRequests& requests);
// After the sky's input: a click on the open sky selects (or clears), a right click above
// the toolbar opens the menu.
void answerClicks(SkyRecords& sky, LoopState& loop, bool uiHasMouse);
// While drawing, after the render copies were taken: the facts worked out again if stale, a
// UI frame begun when one is open and none was begun at the top (the frame was drawn for
// the sky's sake, a clock step), and what the sky's drawing needs of the selection.
struct SkyOverlay {
    bool ring;
    HorizontalPlace ringPlace;
    bool ui;  // a UI frame is begun: drawn last
};
void prepareAnswersForDrawing(SkyRecords& sky, LoopState& loop, SkyOverlay& overlay);
// Ends a UI frame left begun (not drawn) and keeps the settings when the user changed one.
void finishAnswersFrame(LoopState& loop);

// The settings read at start-up: toggles and layers into the loop, the site into the clock
// unless the command line gives one (then `siteFromSettings` stays false).
void applyStartupSettings(LoopState& loop, const Settings& settings);
