// The menu of a right click: the search, the date and place, the layer switches (the four
// of the function keys, mirrored, and the sky's further ones), the help and a way to close.
#include <imgui.h>

#include "view/window_panels.h"

namespace {

bool switchItem(const char* label, bool& value) {
    bool on = value;
    if (!ImGui::MenuItem(label, nullptr, &on)) return false;
    value = on;
    return true;
}

}  // namespace

void runSkyMenu(UiPanels& panels, const ObserverClock& clock, DisplayToggles& toggles, SkyLayers& layers,
                UiRequests& requests) {
    if (panels.menuRequested) {
        ImGui::SetNextWindowPos(ImVec2(panels.menuX, panels.menuY));
        ImGui::OpenPopup("sky_menu");
        panels.menuRequested = false;
    }
    panels.menuOpen = ImGui::BeginPopup("sky_menu", ImGuiWindowFlags_NoSavedSettings);
    if (!panels.menuOpen) return;
    if (ImGui::MenuItem("天体を探す…")) {
        panels.searchOpen = true;
        panels.focusField = true;
        panels.searchText[0] = '\0';
        panels.listedQuery[0] = '\0';
        panels.matchCount = 0;
    }
    if (ImGui::MenuItem("日時と場所…")) {
        panels.dialogOpen = true;
        fillDateSiteDialog(panels.dialog, clock);
    }
    ImGui::Separator();
    // The function keys' switches: turning the stars off takes the figures along, as F6 does.
    if (switchItem("地上", toggles.showGround)) requests.togglesChanged = true;
    if (switchItem("恒星", toggles.showStars)) {
        if (!toggles.showStars) toggles.showConstellations = false;
        requests.togglesChanged = true;
    }
    if (switchItem("惑星", toggles.showPlanets)) requests.togglesChanged = true;
    if (switchItem("星座", toggles.showConstellations)) requests.togglesChanged = true;
    ImGui::Separator();
    bool changed = false;
    changed |= switchItem("大気", layers.atmosphere);
    changed |= switchItem("方位", layers.directions);
    changed |= switchItem("方位・高度の線", layers.azimuthalGrid);
    changed |= switchItem("赤経・赤緯の線", layers.equatorialGrid);
    changed |= switchItem("天の赤道", layers.equator);
    changed |= switchItem("黄道", layers.ecliptic);
    changed |= switchItem("子午線", layers.meridian);
    if (changed) requests.layersChanged = true;
    ImGui::Separator();
    if (ImGui::MenuItem("使い方")) panels.helpOpen = true;
    if (ImGui::MenuItem("閉じる")) ImGui::CloseCurrentPopup();
    ImGui::EndPopup();
}
