/*
 * Runs the open panels once per frame and gathers what they ask for in one set of requests.
 */
#include "view/window_panels.h"

#include <cstring>

void initUiPanels(UiPanels& panels) {
    panels = UiPanels{};
    panels.dialog.placeIndex = -1;
}

// A requested menu counts as open before its popup exists, and a selected object counts because
// its info panel shows.
bool anyPanelOpen(const UiPanels& panels, const ObjectFacts& facts) {
    return panels.menuRequested || panels.menuOpen || panels.searchOpen || panels.dialogOpen ||
           panels.helpOpen || facts.object.kind != SkyObjectKind::none;
}

void runWindowPanels(UiPanels& panels, UiRequests& requests, const PanelContext& context,
                     DisplayToggles& toggles, SkyLayers& layers) {
    // Requests last one call, so the caller must act on them before the next.
    requests = UiRequests{};
    if (context.facts != nullptr && context.facts->object.kind != SkyObjectKind::none) {
        runInfoPanel(*context.facts, *context.clock, requests);
    }
    if (panels.searchOpen) runSearchPanel(panels, context, requests);
    if (panels.dialogOpen) runDateSitePanel(panels, *context.clock, requests);
    if (panels.helpOpen) runHelpOverlay(panels);
    // Runs last, so a panel opened from the menu first appears on the following call.
    runSkyMenu(panels, *context.clock, toggles, layers, requests);
}
