// The search of "天体を探す…": a text field and the list of its matches. A click on one, or
// Return for the first, chooses it; the main loop then selects it and turns the camera.
#include <imgui.h>

#include <cstdio>
#include <cstring>

#include "view/window_panels.h"

namespace {

void choose(UiPanels& panels, UiRequests& requests, const SearchMatch& match) {
    requests.choose = true;
    requests.chosen = match.object;
    panels.searchOpen = false;
}

}  // namespace

void runSearchPanel(UiPanels& panels, const PanelContext& context, UiRequests& requests) {
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    ImGui::SetNextWindowPos(ImVec2(20.0f, 40.0f), ImGuiCond_Appearing);
    ImGui::SetNextWindowSize(ImVec2(330.0f, 0.0f), ImGuiCond_Appearing);
    ImGui::SetNextWindowSizeConstraints(ImVec2(260.0f, 0.0f), ImVec2(display.x * 0.5f, display.y - 80.0f));
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoCollapse |
                                   ImGuiWindowFlags_AlwaysAutoResize;
    if (ImGui::Begin("天体を探す###search", &panels.searchOpen, flags)) {
        if (panels.focusField) {
            ImGui::SetKeyboardFocusHere();
            panels.focusField = false;
        }
        ImGui::SetNextItemWidth(-1.0f);
        const bool entered = ImGui::InputTextWithHint("##query", "名前：火星、かせい、mars、シリウス、HIP 32349",
                                                      panels.searchText, sizeof panels.searchText,
                                                      ImGuiInputTextFlags_EnterReturnsTrue);
        if (std::strcmp(panels.searchText, panels.listedQuery) != 0) {
            std::snprintf(panels.listedQuery, sizeof panels.listedQuery, "%s", panels.searchText);
            panels.matchCount = searchSkyObjects(panels.searchText, context.stars, context.starCount,
                                                 context.constellations, context.constellationCount,
                                                 panels.matches, kSearchListCapacity);
        }
        if (entered) {
            if (panels.matchCount > 0) {
                choose(panels, requests, panels.matches[0]);
            } else {
                ImGui::SetKeyboardFocusHere(-1);  // the field keeps the keyboard
            }
        }
        if (panels.searchText[0] != '\0' && panels.matchCount == 0) ImGui::TextDisabled("見つかりません");
        if (panels.matchCount > 0 &&
            ImGui::BeginListBox("##matches", ImVec2(-1.0f, ImGui::GetTextLineHeightWithSpacing() * 10.5f))) {
            for (int32_t i = 0; i < panels.matchCount && panels.searchOpen; ++i) {
                ImGui::PushID(i);
                if (ImGui::Selectable(panels.matches[i].labelUtf8, i == 0)) choose(panels, requests, panels.matches[i]);
                ImGui::PopID();
            }
            ImGui::EndListBox();
        }
    }
    ImGui::End();
}
