// The dialog of "日時と場所…": date and time of the clock's zone (UTC+9) with a "今" button,
// latitude and longitude, and the list of places. "適用" sets the clock and the site only
// when every field is sound; a refused field shows its message beside it.
#include <imgui.h>

#include <cstdio>

#include "view/place_list.h"
#include "view/window_panels.h"

namespace {

const ImVec4 kMessageColour(1.0f, 0.55f, 0.45f, 1.0f);

// Draws one row: label, input box from x = 70, and the message only when there is one. The "##"
// ids give each box an identity without a visible label.
void field(const char* label, const char* id, char* text, std::size_t capacity, const FieldMessage& message) {
    ImGui::TextUnformatted(label);
    ImGui::SameLine(70.0f);
    ImGui::SetNextItemWidth(140.0f);
    ImGui::InputText(id, text, capacity);
    if (message.utf8[0] != '\0') {
        ImGui::SameLine();
        ImGui::TextColored(kMessageColour, "%s", message.utf8);
    }
}

// Writes forms that the dialog's readers accept, with a four-digit year and two-digit minutes:
// 9:05 on 5 March 2025 becomes "2025-03-05" and "09:05".
void writeDateTime(DateSiteDialog& dialog, const ObserverClock& clock) {
    std::snprintf(dialog.date, sizeof dialog.date, "%04d-%02d-%02d", clock.year, clock.month, clock.day);
    std::snprintf(dialog.time, sizeof dialog.time, "%02d:%02d", clock.hour, clock.minute);
}

}  // namespace

// Overwrites whatever was typed with the clock's values, clears the messages and leaves no place
// selected (-1).
void fillDateSiteDialog(DateSiteDialog& dialog, const ObserverClock& clock) {
    writeDateTime(dialog, clock);
    std::snprintf(dialog.latitude, sizeof dialog.latitude, "%.4f", clock.latitudeDeg);
    std::snprintf(dialog.longitude, sizeof dialog.longitude, "%.4f", clock.longitudeDeg);
    for (FieldMessage& m : dialog.messages) m.utf8[0] = '\0';
    dialog.placeIndex = -1;
}

// The outputs count only when this returns true: a good latitude is already written even if
// another field is refused.
bool readDateSiteDialog(DateSiteDialog& dialog, CivilDateTime& when, double& latitudeDeg, double& longitudeDeg) {
    for (FieldMessage& m : dialog.messages) m.utf8[0] = '\0';
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    bool sound = readDialogDate(dialog.date, year, month, day, dialog.messages[0]);
    // Each reader is called before "&& sound", so short-circuiting cannot skip it and every bad
    // field gets its message in one pass.
    sound = readDialogTime(dialog.time, hour, minute, dialog.messages[1]) && sound;
    sound = readDialogLatitude(dialog.latitude, latitudeDeg, dialog.messages[2]) && sound;
    sound = readDialogLongitude(dialog.longitude, longitudeDeg, dialog.messages[3]) && sound;
    if (!sound) return false;
    // A date beyond the clock's years still succeeds, moved by the reader to the first or last day
    // of the range, while the typed time is kept.
    when = CivilDateTime{year, month, day, hour, minute, 0};
    // The clamped date is what will be shown.
    std::snprintf(dialog.date, sizeof dialog.date, "%04d-%02d-%02d", year, month, day);
    return true;
}

// Runs once per frame while the dialog is open. It never changes the clock or the site itself, but
// leaves the values in requests.
void runDateSitePanel(UiPanels& panels, const ObserverClock& clock, UiRequests& requests) {
    DateSiteDialog& dialog = panels.dialog;
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    // The pivot (0.5, 0.5) centres the window on this point, and only when it appears, so the user
    // can move it afterwards.
    ImGui::SetNextWindowPos(ImVec2(display.x * 0.5f, display.y * 0.45f), ImGuiCond_Appearing, ImVec2(0.5f, 0.5f));
    const ImGuiWindowFlags flags =
        ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_AlwaysAutoResize;
    // ImGui takes the window's identity from "###dateplace", so the title can change freely. The
    // title bar's close button clears dialogOpen.
    if (ImGui::Begin("日時と場所###dateplace", &panels.dialogOpen, flags)) {
        field("日付", "##date", dialog.date, sizeof dialog.date, dialog.messages[0]);
        field("時刻", "##time", dialog.time, sizeof dialog.time, dialog.messages[1]);
        ImGui::SameLine();
        if (ImGui::Button("今")) {
            // The present time is set on a copy, so the running clock stays as it is and only the
            // date and time texts change.
            ObserverClock present = clock;
            initFromLocalTime(present);
            writeDateTime(dialog, present);
        }
        ImGui::TextDisabled("日本時（UTC+9）、2015年から2034年まで");
        ImGui::Separator();
        field("緯度", "##latitude", dialog.latitude, sizeof dialog.latitude, dialog.messages[2]);
        field("経度", "##longitude", dialog.longitude, sizeof dialog.longitude, dialog.messages[3]);
        ImGui::TextDisabled("北緯・東経が正、度の小数で");
        if (ImGui::BeginListBox("##places", ImVec2(300.0f, ImGui::GetTextLineHeightWithSpacing() * 8.5f))) {
            for (int i = 0; i < placeCount(); ++i) {
                const NamedPlace& place = placeAt(i);
                // The index as id keeps rows apart even if two places share a name.
                ImGui::PushID(i);
                if (ImGui::Selectable(place.nameUtf8, dialog.placeIndex == i)) {
                    // The index only highlights the row; what gets applied is the text in the two
                    // fields, read like typed input.
                    dialog.placeIndex = i;
                    std::snprintf(dialog.latitude, sizeof dialog.latitude, "%.4f", place.latitudeDeg);
                    std::snprintf(dialog.longitude, sizeof dialog.longitude, "%.4f", place.longitudeDeg);
                    // The old messages were about text that has just been replaced; those of date
                    // and time stay.
                    dialog.messages[2].utf8[0] = '\0';
                    dialog.messages[3].utf8[0] = '\0';
                }
                ImGui::PopID();
            }
            // Called only when BeginListBox returned true, unlike End below, which must follow
            // Begin whatever it returned.
            ImGui::EndListBox();
        }
        ImGui::Separator();
        if (ImGui::Button("適用")) {
            // On refusal the dialog stays open with its messages, and no request is raised.
            if (readDateSiteDialog(dialog, requests.when, requests.latitudeDeg, requests.longitudeDeg)) {
                requests.applyDateSite = true;
                panels.dialogOpen = false;
            }
        }
        ImGui::SameLine();
        if (ImGui::Button("閉じる")) panels.dialogOpen = false;
    }
    ImGui::End();
}
