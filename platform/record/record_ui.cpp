// The recording kit's user interface: ImGui's own context and state, no back end and no
// pixels. The program's panels run against it as they do in the window, so tests read what
// they did (ImGui's state, the program's records) and the frames drawn are kept among the
// calls.
#include <imgui.h>

#include "platform/kit.h"
#include "platform/record/kit_record.h"
#include "platform/record/record_ui.h"
#include "platform/ui/ui_font.h"

namespace {

// Runs ImGui frames without a renderer, keeping one context and the state between frames in a
// single RecordUi. The context is made by the first frame or typed text, whichever comes first,
// and lasts until recordUiReset. kitUiBeginFrame feeds the pointer, wheel and tapped key to ImGui;
// the panels then run, and kitUiEndFrame stores what the query functions report until the next
// frame ends.
struct RecordUi {
    ImGuiContext* context = nullptr;
    bool frameBegun = false;
    bool wantsMouse = false;
    bool wantsKeyboard = false;
    bool inputArrived = false;
    int lastVertices = 0;
    bool settling = false;
    UiGlyphs glyphs;
    int keyDownNext = -1;  // an ImGuiKey_ value tapped: down for the next frame
    int keyUpNext = -1;    // and up for the one after
};

RecordUi& ui() {
    static RecordUi state;
    return state;
}

void makeContext(RecordUi& u) {
    u.context = ImGui::CreateContext();
    ImGui::SetCurrentContext(u.context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.ConfigInputTextCursorBlink = false;
    // Maps each ImGuiKey_ value to itself, so a tapped key can index KeysDown directly.
    for (int k = 0; k < ImGuiKey_COUNT; ++k) io.KeyMap[k] = k;
    buildUiFont(io, "", 0, 15.0f, u.glyphs);
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    // Asking for the pixels makes ImGui build the font atlas, which NewFrame needs; the pixels
    // themselves go unused.
    io.Fonts->GetTexDataAsAlpha8(&pixels, &width, &height);
    applyUiStyle(ImGui::GetStyle());
}

}  // namespace

void recordUiReset() {
    RecordUi& u = ui();
    // The context has to be destroyed before the assignment overwrites the only pointer to it.
    if (u.context != nullptr) ImGui::DestroyContext(u.context);
    u = RecordUi{};
}

void kitRecordUiType(const char* utf8Text) {
    RecordUi& u = ui();
    if (u.context == nullptr) makeContext(u);
    ImGui::SetCurrentContext(u.context);
    ImGui::GetIO().AddInputCharactersUTF8(utf8Text);
    u.inputArrived = true;
}

void kitRecordUiTapKey(int imguiKey) {
    if (imguiKey < 0 || imguiKey >= ImGuiKey_COUNT) return;
    // One tap is held at a time: a second before the next frame replaces the first.
    ui().keyDownNext = imguiKey;
    ui().inputArrived = true;
}

void kitUiAddGlyphs(const char* utf8Text) {
    // Glyphs count only until the context exists, as the font is built with it.
    if (ui().context == nullptr && utf8Text != nullptr) ui().glyphs.text += utf8Text;
}

bool kitUiBeginFrame(const KitUiInput& input) {
    RecordUi& u = ui();
    if (u.context == nullptr) makeContext(u);
    ImGui::SetCurrentContext(u.context);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(1152.0f, 648.0f);
    io.DeltaTime = 1.0f / 60.0f;
    io.MousePos = ImVec2(static_cast<float>(input.mouseX), static_cast<float>(input.mouseY));
    for (int b = 0; b < 3; ++b) io.MouseDown[b] = (input.buttons & (1 << b)) != 0;
    io.MouseWheel = static_cast<float>(input.wheelNotches);
    // The release comes before the new press, so a key tapped again for this frame ends up down.
    if (u.keyUpNext >= 0) io.KeysDown[u.keyUpNext] = false;
    u.keyUpNext = -1;
    if (u.keyDownNext >= 0) {
        io.KeysDown[u.keyDownNext] = true;
        u.keyUpNext = u.keyDownNext;
        u.keyDownNext = -1;
    }
    ImGui::NewFrame();
    u.frameBegun = true;
    return true;
}

void kitUiEndFrame(bool draw) {
    RecordUi& u = ui();
    if (!u.frameBegun) return;
    u.frameBegun = false;
    ImGui::SetCurrentContext(u.context);
    ImGui::Render();
    const ImGuiIO& io = ImGui::GetIO();
    u.wantsMouse = io.WantCaptureMouse;
    u.wantsKeyboard = io.WantTextInput;
    const int vertices = ImGui::GetDrawData()->TotalVtxCount;
    // True while the vertex count still changes: 400 then 520 gives true, and another 520 gives
    // false.
    u.settling = vertices != u.lastVertices;
    u.lastVertices = vertices;
    if (draw) {
        const ImDrawData* data = ImGui::GetDrawData();
        recordUiDrawn(data->CmdListsCount, data->TotalVtxCount);
    }
}

bool kitUiWantsMouse() { return ui().context != nullptr && ui().wantsMouse; }
bool kitUiWantsKeyboard() { return ui().context != nullptr && ui().wantsKeyboard; }

bool kitUiSettling() { return ui().settling; }

bool kitUiTakeInputArrived() {
    const bool arrived = ui().inputArrived;
    ui().inputArrived = false;
    return arrived;
}
