#include "platform/ui/ui_font.h"

#include <imgui.h>
#include <imgui_freetype.h>

#include <sys/stat.h>

namespace {

// Signs and scripts the panels show that GetGlyphRangesJapanese leaves out, in pairs of
// first and last code point, ended by 0.
const ImWchar kPanelSigns[] = {
    0x0020, 0x00FF,  // Latin-1: degree sign, middle dot, plus-minus
    0x0370, 0x03FF,  // Greek: the Bayer letters of star names
    0x2000, 0x206F,  // general punctuation: dashes, prime and double prime, ellipsis
    0x2100, 0x214F,  // letterlike symbols
    0x2190, 0x21FF,  // arrows
    0x2200, 0x22FF,  // mathematical operators: the minus sign U+2212
    0x2460, 0x24FF,  // enclosed numbers
    0x25A0, 0x25FF,  // geometric shapes: the circles of the phases
    0x2600, 0x26FF,  // miscellaneous symbols: the Sun and the Moon
    0x3000, 0x30FF,  // CJK punctuation, hiragana, katakana
    0x31F0, 0x31FF,  // katakana phonetic extensions
    0xFF00, 0xFFEF,  // full- and halfwidth forms
    0,
};

bool regularFile(const char* path) {
    struct stat info {};
    return path != nullptr && path[0] != '\0' && stat(path, &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

void buildUiFont(ImGuiIO& io, const char* path, int index, float sizePx, const UiGlyphs& glyphs) {
    io.Fonts->Clear();
    io.Fonts->FontBuilderIO = ImGuiFreeType::GetBuilderForFreeType();
    io.Fonts->FontBuilderFlags = ImGuiFreeTypeBuilderFlags_LightHinting;
    ImFontConfig config;
    config.SizePixels = sizePx;
    if (!regularFile(path)) {
        io.Fonts->AddFontDefault(&config);
        io.Fonts->Build();
        return;
    }
    // The ranges are read when the atlas is built, so they live as long as the atlas.
    static ImVector<ImWchar> ranges;
    ranges.clear();
    ImFontGlyphRangesBuilder builder;
    builder.AddRanges(io.Fonts->GetGlyphRangesJapanese());
    builder.AddRanges(kPanelSigns);
    builder.AddText(glyphs.text.c_str());
    builder.BuildRanges(&ranges);
    config.FontNo = index;
    config.OversampleH = 1;
    config.OversampleV = 1;
    config.PixelSnapH = true;
    ImFont* font = io.Fonts->AddFontFromFileTTF(path, sizePx, &config, ranges.Data);
    if (font == nullptr || !io.Fonts->Build()) {
        io.Fonts->Clear();
        io.Fonts->AddFontDefault();
        io.Fonts->Build();
    }
}

void applyUiStyle(ImGuiStyle& style) {
    ImGui::StyleColorsDark(&style);
    style.WindowRounding = 6.0f;
    style.FrameRounding = 3.0f;
    style.PopupRounding = 4.0f;
    style.GrabRounding = 3.0f;
    style.WindowBorderSize = 1.0f;
    style.PopupBorderSize = 1.0f;
    style.FrameBorderSize = 0.0f;
    style.WindowPadding = ImVec2(10.0f, 8.0f);
    style.ItemSpacing = ImVec2(8.0f, 5.0f);
    ImVec4* c = style.Colors;
    c[ImGuiCol_Text] = ImVec4(0.88f, 0.90f, 0.94f, 1.00f);
    c[ImGuiCol_TextDisabled] = ImVec4(0.55f, 0.58f, 0.64f, 1.00f);
    c[ImGuiCol_WindowBg] = ImVec4(0.04f, 0.05f, 0.09f, 0.78f);
    c[ImGuiCol_PopupBg] = ImVec4(0.05f, 0.06f, 0.10f, 0.90f);
    c[ImGuiCol_Border] = ImVec4(0.45f, 0.52f, 0.66f, 0.35f);
    c[ImGuiCol_FrameBg] = ImVec4(0.16f, 0.19f, 0.27f, 0.70f);
    c[ImGuiCol_FrameBgHovered] = ImVec4(0.24f, 0.29f, 0.40f, 0.80f);
    c[ImGuiCol_FrameBgActive] = ImVec4(0.28f, 0.34f, 0.47f, 0.90f);
    c[ImGuiCol_TitleBg] = ImVec4(0.06f, 0.08f, 0.13f, 0.85f);
    c[ImGuiCol_TitleBgActive] = ImVec4(0.10f, 0.13f, 0.21f, 0.90f);
    c[ImGuiCol_Header] = ImVec4(0.22f, 0.30f, 0.46f, 0.55f);
    c[ImGuiCol_HeaderHovered] = ImVec4(0.30f, 0.40f, 0.60f, 0.70f);
    c[ImGuiCol_HeaderActive] = ImVec4(0.34f, 0.45f, 0.68f, 0.85f);
    c[ImGuiCol_Button] = ImVec4(0.20f, 0.26f, 0.38f, 0.70f);
    c[ImGuiCol_ButtonHovered] = ImVec4(0.30f, 0.38f, 0.56f, 0.85f);
    c[ImGuiCol_ButtonActive] = ImVec4(0.36f, 0.46f, 0.66f, 1.00f);
    c[ImGuiCol_CheckMark] = ImVec4(0.72f, 0.84f, 1.00f, 1.00f);
    c[ImGuiCol_Separator] = ImVec4(0.45f, 0.52f, 0.66f, 0.35f);
}
