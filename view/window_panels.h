// The window's menu, information panel, search, date-and-place dialog and help overlay,
// built with ImGui's own API inside a UI frame the kit has begun. They change nothing of the
// program themselves: what the user asked for comes back in UiRequests, which the main loop
// applies.
#pragma once
#include <cstdint>

#include "catalog/constellations.h"
#include "catalog/star_catalog.h"
#include "time/observer_clock.h"
#include "view/dialog_fields.h"
#include "view/display_toggles.h"
#include "view/object_facts.h"
#include "view/object_search.h"
#include "view/sky_layers.h"

constexpr int kSearchListCapacity = 40;

// The date-and-place dialog's fields as typed (UTF-8), and the message beside each refused
// one (empty when none): 0 date, 1 time, 2 latitude, 3 longitude.
struct DateSiteDialog {
    char date[32], time[16], latitude[32], longitude[32];
    FieldMessage messages[4];
    int32_t placeIndex;  // the place last picked from the list, -1 none
};

// UiPanels fields: menuRequested, a right click asked for the menu (opened at the next UI
// frame, where the click was); menuX, menuY, that point, window pixels; searchOpen,
// dialogOpen, helpOpen, which parts are open (the information panel is open while something
// is selected); focusField, the part just opened gives its text field the keyboard.
struct UiPanels {
    bool menuRequested;
    float menuX, menuY;
    bool menuOpen;
    bool searchOpen, dialogOpen, helpOpen;
    bool focusField;
    char searchText[96];
    char listedQuery[96];  // the query the list below was made for
    int32_t matchCount;
    SearchMatch matches[kSearchListCapacity];
    DateSiteDialog dialog;
};

// What one UI frame asked for.
struct UiRequests {
    bool togglesChanged, layersChanged;
    bool choose;  // an object was chosen in the search: select it and turn to it
    SkyObjectRef chosen;
    bool clearSelection;
    bool applyDateSite;  // the dialog's values were accepted: set the clock and the site
    CivilDateTime when;
    double latitudeDeg, longitudeDeg;
};

// What the panels read.
struct PanelContext {
    const ObserverClock* clock;
    const StarRecord* stars;
    int32_t starCount;
    const ConstellationRecord* constellations;
    int32_t constellationCount;
    const ObjectFacts* facts;  // the selected object's (object none: no panel)
};

void initUiPanels(UiPanels& panels);
// Whether anything of the UI is open or asked for (the frame then runs the UI).
bool anyPanelOpen(const UiPanels& panels, const ObjectFacts& facts);

// Builds every open part in one UI frame; the toggles and layers are changed in place by the
// menu (with togglesChanged, layersChanged set).
void runWindowPanels(UiPanels& panels, UiRequests& requests, const PanelContext& context,
                     DisplayToggles& toggles, SkyLayers& layers);

// The parts, each in its own file.
void runSkyMenu(UiPanels& panels, const ObserverClock& clock, DisplayToggles& toggles, SkyLayers& layers,
                UiRequests& requests);
void runInfoPanel(const ObjectFacts& facts, const ObserverClock& clock, UiRequests& requests);
void runSearchPanel(UiPanels& panels, const PanelContext& context, UiRequests& requests);
void runDateSitePanel(UiPanels& panels, const ObserverClock& clock, UiRequests& requests);
void runHelpOverlay(UiPanels& panels);

// The dialog's fields filled from the clock: its date, time and site.
void fillDateSiteDialog(DateSiteDialog& dialog, const ObserverClock& clock);
// Reads the four fields; true, with the values, when every one is sound. Each refused field
// gets its message; the others' are cleared.
bool readDateSiteDialog(DateSiteDialog& dialog, CivilDateTime& when, double& latitudeDeg, double& longitudeDeg);
