// The help overlay: the key map, the mouse and the menu, in Japanese, so that the function
// keys can be found without the manual.
#include <imgui.h>

#include "view/window_panels.h"

namespace {

// Both pointers refer to string literals, so rows own nothing and need no cleanup.
struct HelpRow {
    const char* what;
    const char* meaning;
};

const HelpRow kKeys[] = {
    {"F1 / F2", "地上から見る / 宇宙から見る"},
    {"F3 / F4", "地上を表示 / 消す"},
    {"F5 / F6", "恒星を表示 / 消す（星座も消える）"},
    {"F7 / F8", "惑星を表示 / 消す"},
    {"F11 / F12", "星座を表示 / 消す"},
    {"↑ ↓ ← →", "視線を上下・左右に動かす"},
    {"テンキー 8 2 4 6", "北・南・西・東を向く"},
    {"テンキー 5", "視線の高さを戻す"},
    {"Esc", "終了"},
};

const HelpRow kMouse[] = {
    {"ドラッグ", "視線を回す"},
    {"ホイール", "時間の進む速さ（奥へ速く、手前へ遅く・逆向き）"},
    {"クリック", "天体を選んで情報を見る（何もない空で選択を解く）"},
    {"右クリック", "メニュー"},
    {"ツールバー", "見上・地平で視点、恒星・惑星・星座・名称・軌道で表示、ﾘｾｯﾄで現在の時刻へ"},
};

const HelpRow kMenu[] = {
    {"天体を探す…", "名前（漢字・かな・英語）で探して、そちらを向く"},
    {"日時と場所…", "日時（日本時）と緯度・経度、都市の一覧"},
    {"表示の切り替え", "地上・恒星・惑星・星座、大気・方位・線"},
};

// Draws one two-column table. Each id must differ from the other tables in the same window,
// because ImGui keeps table state by id.
void table(const char* id, const HelpRow* rows, int count) {
    // When BeginTable returns false nothing may be added, and EndTable must not be called.
    if (!ImGui::BeginTable(id, 2, ImGuiTableFlags_SizingFixedFit)) return;
    for (int i = 0; i < count; ++i) {
        ImGui::TableNextRow();
        ImGui::TableNextColumn();
        ImGui::TextUnformatted(rows[i].what);
        ImGui::TableNextColumn();
        ImGui::TextUnformatted(rows[i].meaning);
    }
    ImGui::EndTable();
}

}  // namespace

void runHelpOverlay(UiPanels& panels) {
    const ImVec2 centre = ImGui::GetIO().DisplaySize;
    // `centre` holds the full display size, halved here. The 0.5 pivot puts the window's own
    // middle on that point, and the Appearing condition lets the user drag it afterwards.
    ImGui::SetNextWindowPos(ImVec2(centre.x * 0.5f, centre.y * 0.5f), ImGuiCond_Appearing, ImVec2(0.5f, 0.5f));
    const ImGuiWindowFlags flags =
        ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoCollapse;
    // ImGui takes the window id from "###help" alone. The title bar's close button clears helpOpen
    // through the pointer.
    if (ImGui::Begin("使い方###help", &panels.helpOpen, flags)) {
        ImGui::TextDisabled("キー");
        table("keys", kKeys, static_cast<int>(sizeof kKeys / sizeof kKeys[0]));
        ImGui::Separator();
        ImGui::TextDisabled("マウス");
        table("mouse", kMouse, static_cast<int>(sizeof kMouse / sizeof kMouse[0]));
        ImGui::Separator();
        ImGui::TextDisabled("メニュー（右クリック）");
        table("menu", kMenu, static_cast<int>(sizeof kMenu / sizeof kMenu[0]));
        if (ImGui::Button("閉じる")) panels.helpOpen = false;
    }
    // End must be called even when Begin returned false.
    ImGui::End();
}
