// What both kits' user interfaces share: the font and the style. Pure ImGui, no window.
#pragma once
#include <string>

struct ImGuiIO;
struct ImGuiStyle;

// Text whose characters the font must carry beyond Japanese's usual ranges (kitUiAddGlyphs).
struct UiGlyphs {
    std::string text;
};

// The UI's one font: the face at `path` (face `index`) at `sizePx`, through ImGui's FreeType
// builder, with the glyphs of Japanese (kana, the common kanji, full- and halfwidth forms),
// the signs the panels use (degrees, minus, arrows, ellipsis, Greek letters of the star names)
// and every character of `glyphs`. An empty path, or a face that cannot be opened, gives
// ImGui's own font.
void buildUiFont(ImGuiIO& io, const char* path, int index, float sizePx, const UiGlyphs& glyphs);
// Dark and translucent, so that the sky shows through: thin rounded frames, soft grey text.
void applyUiStyle(ImGuiStyle& style);
