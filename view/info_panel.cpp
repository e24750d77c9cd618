// The information panel of the selected object, in the upper right: its name, figure,
// magnitude, spectral class, places, today's rise, transit and set, and for the bodies their
// distance, size and phase. It only formats the facts worked out at the last clock step.
#include <imgui.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "view/window_panels.h"

namespace {

// A signed number with the true minus sign (U+2212), as printed matter writes it.
void signedNumber(char* out, std::size_t capacity, double value, int decimals) {
    // The sign is printed apart from the magnitude, so -1.46 with two decimals gives "−1.46".
    // Callers test for NaN first.
    std::snprintf(out, capacity, "%s%.*f", value < 0.0 ? "−" : "", decimals, std::fabs(value));
}

void row(const char* label, const char* text) {
    ImGui::TableNextRow();
    ImGui::TableNextColumn();
    ImGui::TextDisabled("%s", label);
    ImGui::TableNextColumn();
    ImGui::TextUnformatted(text);
}

// Prints the first event of the wanted kind and ignores later ones of that kind. A day without one
// still gets its row, reading "なし", so the rise, transit and set rows keep their places.
void eventRow(const char* label, const DayEvents& events, SkyEventKind kind) {
    for (int32_t k = 0; k < events.count; ++k) {
        if (events.events[k].kind != kind) continue;
        char hhmm[16];
        formatClockHours(events.events[k].civilHours, hhmm, sizeof hhmm);
        row(label, hhmm);
        return;
    }
    row(label, "なし");
}

void rightAscension(char* out, std::size_t capacity, double deg) {
    // fmod keeps the sign of its argument, so the added 24 and second fmod bring negative angles
    // into 0 to 24 hours: -15 degrees is -1 h and becomes 23 h.
    const double hours = std::fmod(std::fmod(deg / 15.0, 24.0) + 24.0, 24.0);
    int h = static_cast<int>(hours);
    double m = (hours - h) * 60.0;
    // From 59.95 on, one decimal would print as "60.0m". The minutes go to zero and the hour moves
    // up instead, 23 h wrapping to 0 h.
    if (m >= 59.95) {
        m = 0.0;
        h = (h + 1) % 24;
    }
    std::snprintf(out, capacity, "%dh %04.1fm", h, m);
}

void declination(char* out, std::size_t capacity, double deg) {
    // Splitting the absolute value keeps the sign where the whole degrees are zero: -0.5 prints as
    // "−0° 30′".
    const double a = std::fabs(deg);
    int d = static_cast<int>(a);
    int m = static_cast<int>(std::lround((a - d) * 60.0));
    // Rounding can reach a full degree: 10.995 has 59.7 minutes, which rounds to 60 and is carried
    // to give 11° 00′.
    if (m == 60) {
        m = 0;
        ++d;
    }
    std::snprintf(out, capacity, "%s%d° %02d′", deg < 0.0 ? "−" : "+", d, m);
}

// Adds rows to the table the caller has open, so it must run between BeginTable and EndTable. The
// description is filled only for bodies, hence the caller's isBody test.
void bodyRows(const ObjectFacts& facts) {
    const BodyDescription& d = facts.description;
    char text[96];
    if (facts.object.kind == SkyObjectKind::moon) {
        std::snprintf(text, sizeof text, "%.0f km", d.distanceKm);
    } else {
        std::snprintf(text, sizeof text, "%.4f au", d.distanceAu);
    }
    row("距離", text);
    if (facts.object.kind == SkyObjectKind::sun || facts.object.kind == SkyObjectKind::moon) {
        // The Sun and the Moon are shown in arcminutes, the planets in arcseconds: 1900 arcseconds
        // prints as 31.7′.
        std::snprintf(text, sizeof text, "%.1f′", d.apparentDiameterArcsec / 60.0);
    } else {
        std::snprintf(text, sizeof text, "%.1f″", d.apparentDiameterArcsec);
    }
    row("視直径", text);
    if (facts.object.kind != SkyObjectKind::sun) {
        std::snprintf(text, sizeof text, "%.0f %%", d.illuminatedFraction * 100.0);
        row("輝面比", text);
    }
    if (facts.object.kind == SkyObjectKind::moon) {
        // A null pointer must not reach %s, so a missing phase name becomes an empty string.
        std::snprintf(text, sizeof text, "%.1f（%s）", d.moonAgeDays, d.phaseName != nullptr ? d.phaseName : "");
        row("月齢", text);
    }
}

}  // namespace

void runInfoPanel(const ObjectFacts& facts, const ObserverClock& clock, UiRequests& requests) {
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    // The pivot (1, 0) pins the top right corner 10 pixels from the display's edges. Setting it
    // every frame keeps it there when the display is resized or the panel's width changes, so the
    // panel grows to the left and downwards.
    ImGui::SetNextWindowPos(ImVec2(display.x - 10.0f, 10.0f), ImGuiCond_Always, ImVec2(1.0f, 0.0f));
    // Auto-resize fits the contents within these limits; the height limit follows the display.
    ImGui::SetNextWindowSizeConstraints(ImVec2(250.0f, 0.0f), ImVec2(360.0f, display.y - 60.0f));
    const ImGuiWindowFlags flags = ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoMove |
                                   ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings |
                                   ImGuiWindowFlags_NoFocusOnAppearing;
    char title[128];
    // The visible title changes with the selection, but the id after "###" stays the same, so
    // ImGui treats it as one window throughout.
    std::snprintf(title, sizeof title, "%s###info", facts.nameUtf8);
    bool open = true;
    if (ImGui::Begin(title, &open, flags)) {
        char text[96];
        if (ImGui::BeginTable("facts", 2, ImGuiTableFlags_SizingFixedFit)) {
            if (facts.figureUtf8[0] != '\0') row("星座", facts.figureUtf8);
            // NaN marks a value the object does not have, and its row is left out. Zero could not
            // serve as the mark, being a real magnitude.
            if (std::isfinite(facts.magnitude)) {
                signedNumber(text, sizeof text, facts.magnitude, 2);
                row("等級", text);
            }
            if (facts.spectralClass[0] != '\0') row("スペクトル型", facts.spectralClass);
            // One test covers both rows, since workOutFacts takes right ascension and declination
            // from the same record.
            if (std::isfinite(facts.raDeg)) {
                rightAscension(text, sizeof text, facts.raDeg);
                row("赤経", text);
                declination(text, sizeof text, facts.decDeg);
                row("赤緯", text);
            }
            if (std::isfinite(facts.place.altitudeDeg)) {
                std::snprintf(text, sizeof text, "%.1f°", facts.place.azimuthDeg);
                row("方位", text);
                signedNumber(text, sizeof text, facts.place.altitudeDeg, 1);
                // Appends the degree sign at the terminator signedNumber left, with only the
                // remaining space as capacity.
                std::snprintf(text + std::strlen(text), sizeof text - std::strlen(text), "°");
                row("高度", text);
            }
            if (facts.haveEvents) {
                // An object that stays up or down all day gets a single row in place of the three
                // event rows; its transit is not listed either.
                if (facts.events.visibility == DayVisibility::alwaysUp) {
                    row("出・入", "沈まない");
                } else if (facts.events.visibility == DayVisibility::alwaysDown) {
                    row("出・入", "昇らない");
                } else {
                    eventRow("出", facts.events, SkyEventKind::rise);
                    eventRow("南中", facts.events, SkyEventKind::transit);
                    eventRow("入", facts.events, SkyEventKind::set);
                }
            }
            if (facts.isBody) bodyRows(facts);
            ImGui::EndTable();
        }
        // The same limit, altitude at or below 0, as workOutFacts uses for the next rise. NaN
        // fails the first test, so an object without a place gets no such line.
        if (std::isfinite(facts.place.altitudeDeg) && facts.place.altitudeDeg <= 0.0) {
            // Days of the month start at 1, so 0 can mean that no next rise was found.
            if (facts.nextRiseDay > 0) {
                char hhmm[16];
                formatClockHours(facts.nextRiseHours, hhmm, sizeof hhmm);
                ImGui::TextColored(ImVec4(1.0f, 0.8f, 0.5f, 1.0f), "地平線の下（%d月%d日 %s に出）", facts.nextRiseMonth,
                                   facts.nextRiseDay, hhmm);
            } else {
                ImGui::TextColored(ImVec4(1.0f, 0.8f, 0.5f, 1.0f), "地平線の下");
            }
        }
        ImGui::TextDisabled("時刻は日本時（%d年%d月%d日）", clock.year, clock.month, clock.day);
    }
    ImGui::End();
    // ImGui clears `open` when the close button is pressed. The panel does not touch the selection
    // itself; it only leaves a request for the caller.
    if (!open) requests.clearSelection = true;
}
