// The window's user interface: Dear ImGui's context, its SDL2 and OpenGL 3 back ends and its
// font, made at the first UI frame (never, in a run whose UI is never opened). The program's
// main loop reads input once a frame as levels; the UI gets the same reading (pointer,
// buttons, wheel) from the program, and the keys and typed text from the window's events.
// A key pressed and released between two UI frames is seen down for one frame, as the sky's
// keys are, so that a quick Return is not lost.
#include <imgui.h>
#include <imgui_freetype.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/gl/kit_state.h"
#include "platform/kit.h"
#include "platform/ui/ui_font.h"

namespace {

struct WindowUi {
    bool made = false;
    bool failed = false;  // tried once and could not: no second try
    bool frameBegun = false;
    bool wantsMouse = false;
    bool wantsKeyboard = false;
    bool inputArrived = false;
    int lastVertices = 0;
    bool settling = false;
    ImGuiContext* context = nullptr;
    UiGlyphs glyphs;
    // Keys pressed since the last frame began, and releases held back until it has seen them.
    bool pressedSinceFrame[512] = {};
    bool releaseHeld[512] = {};
    // Modifiers held with a key pressed since the last frame: a quick Ctrl+A is over before
    // the frame reads the modifier state.
    int modsSinceFrame = 0;
    bool nearestFont = false;
};

WindowUi& ui() {
    static WindowUi state;
    return state;
}

bool makeUi(WindowUi& u) {
    SdlKit& kit = sdlKit();
    if (!kit.open) return false;
    IMGUI_CHECKVERSION();
    u.context = ImGui::CreateContext();
    ImGui::SetCurrentContext(u.context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // the program writes nothing but its settings and its cache
    io.LogFilename = nullptr;
    io.ConfigInputTextCursorBlink = false;  // a blinking caret would redraw the sky at rest
    std::string facePath;
    int faceIndex = 0;
    if (!sdlDefaultFaceFile(facePath, faceIndex)) {
        std::fprintf(stderr, "orbelune: no face for the menu and panels; they use ImGui's own\n");
    }
    buildUiFont(io, facePath.c_str(), faceIndex, static_cast<float>(kit.settings.fontSize), u.glyphs);
    if (!ImGui_ImplSDL2_InitForOpenGL(kit.window, kit.context) || !ImGui_ImplOpenGL3_Init("#version 330 core")) {
        std::fprintf(stderr, "orbelune: the menu and panels could not be set up\n");
        ImGui::DestroyContext(u.context);
        u.context = nullptr;
        return false;
    }
    applyUiStyle(ImGui::GetStyle());
    return true;
}

}  // namespace

void kitUiAddGlyphs(const char* utf8Text) {
    WindowUi& u = ui();
    if (!u.made && utf8Text != nullptr) u.glyphs.text += utf8Text;
}

bool kitUiBeginFrame(const KitUiInput& input) {
    WindowUi& u = ui();
    if (!u.made) {
        if (u.failed) return false;
        u.made = makeUi(u);
        u.failed = !u.made;
        if (!u.made) return false;
    }
    SdlKit& kit = sdlKit();
    if (!kit.open) return false;
    ImGui::SetCurrentContext(u.context);
    ImGui_ImplOpenGL3_NewFrame();
    if (!u.nearestFont) {
        // The glyphs stand on whole pixels: the nearest texel is the same picture as a blend of
        // four, at a quarter of the software renderer's reads.
        const GLuint texture = static_cast<GLuint>(reinterpret_cast<std::uintptr_t>(ImGui::GetIO().Fonts->TexID));
        GLint bound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
        u.nearestFont = true;
    }
    ImGui_ImplSDL2_NewFrame();
    ImGuiIO& io = ImGui::GetIO();
    // The picture is laid out at the window's own size whatever the window shows it at; the
    // pointer comes as the program read it, already mapped into that picture.
    io.DisplaySize = ImVec2(static_cast<float>(kit.settings.width), static_cast<float>(kit.settings.height));
    io.DisplayFramebufferScale = ImVec2(static_cast<float>(kit.pixelScale), static_cast<float>(kit.pixelScale));
    io.MousePos = ImVec2(static_cast<float>(input.mouseX), static_cast<float>(input.mouseY));
    for (int b = 0; b < 3; ++b) io.MouseDown[b] = (input.buttons & (1 << b)) != 0;
    io.MouseWheel = static_cast<float>(input.wheelNotches);
    io.MouseWheelH = 0.0f;
    const int mods = SDL_GetModState() | u.modsSinceFrame;
    u.modsSinceFrame = 0;
    io.KeyShift = (mods & KMOD_SHIFT) != 0;
    io.KeyCtrl = (mods & KMOD_CTRL) != 0;
    io.KeyAlt = (mods & KMOD_ALT) != 0;
    io.KeySuper = (mods & KMOD_GUI) != 0;
    ImGui::NewFrame();
    // The releases held back are let through for the next frame, which sees the key up.
    for (int k = 0; k < 512; ++k) {
        if (u.releaseHeld[k]) io.KeysDown[k] = false;
        u.releaseHeld[k] = false;
        u.pressedSinceFrame[k] = false;
    }
    u.frameBegun = true;
    return true;
}

void kitUiEndFrame(bool draw) {
    WindowUi& u = ui();
    if (!u.frameBegun) return;
    u.frameBegun = false;
    ImGui::SetCurrentContext(u.context);
    ImGui::Render();
    const ImGuiIO& io = ImGui::GetIO();
    u.wantsMouse = io.WantCaptureMouse;
    u.wantsKeyboard = io.WantTextInput;
    const int vertices = ImGui::GetDrawData()->TotalVtxCount;
    u.settling = vertices != u.lastVertices;
    u.lastVertices = vertices;
    if (!draw || !sdlKit().open) return;
    sdlFlush();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

bool kitUiWantsMouse() { return ui().made && ui().wantsMouse; }
bool kitUiWantsKeyboard() { return ui().made && ui().wantsKeyboard; }

bool kitUiSettling() { return ui().settling; }

bool kitUiTakeInputArrived() {
    WindowUi& u = ui();
    const bool arrived = u.inputArrived;
    u.inputArrived = false;
    return arrived;
}

void sdlUiTakeEvent(const SDL_Event& event) {
    WindowUi& u = ui();
    if (!u.made) return;
    ImGui::SetCurrentContext(u.context);
    ImGuiIO& io = ImGui::GetIO();
    if (event.type == SDL_TEXTINPUT) {
        io.AddInputCharactersUTF8(event.text.text);
        u.inputArrived = true;
        return;
    }
    const int key = event.key.keysym.scancode;
    if (key < 0 || key >= 512) return;
    if (event.type == SDL_KEYDOWN) {
        u.modsSinceFrame |= event.key.keysym.mod;
        io.KeysDown[key] = true;
        u.pressedSinceFrame[key] = true;
        u.releaseHeld[key] = false;
    } else if (event.type == SDL_KEYUP) {
        if (u.pressedSinceFrame[key]) {
            u.releaseHeld[key] = true;
        } else {
            io.KeysDown[key] = false;
        }
    }
    u.inputArrived = true;
}

void sdlUiShutdown() {
    WindowUi& u = ui();
    if (!u.made) return;
    ImGui::SetCurrentContext(u.context);
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(u.context);
    u = WindowUi{};
}
