// Text of the window kit: glyphs of the default face (sdl/font.cpp) rendered once by SDL2_ttf
// into an atlas texture, and text drawn as quads of the flat batch. The atlas also holds the
// white patch that plain-colour shapes sample.
#include <SDL2/SDL_ttf.h>

#include <cstdarg>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/kit.h"
#include "platform/gl/kit_state.h"
#include "platform/shared/utf_decode.h"

namespace {

// Room for some 1000 glyphs of the 15-pixel face, four times what the program's texts use
// (about 250). Every texel of the atlas is written when it is made, and on the two-core
// machine where it was measured each new page of memory cost about 10 microseconds: a side
// of 1024 took 6 ms of the start-up and 1.4 MB more resident memory. A full atlas starts
// again (renderGlyph).
constexpr int kAtlasSize = 512;
constexpr int kWhiteSize = 4;
constexpr int kMaxGlyphSide = 256;

struct Glyph {
    int atlasX = 0, atlasY = 0, width = 0, height = 0;  // in the atlas; width 0: nothing to draw
    int offsetX = 0, offsetY = 0;                       // from the pen and the text's top
    int advance = 0;
};

struct TextState {
    TTF_Font* font = nullptr;
    GLuint atlas = 0;
    std::unordered_map<char32_t, Glyph> glyphs;
    // Kerning by pair of code points: the font library looks each pair up in the font file
    // anew, which costs file reads in every frame for every label.
    std::unordered_map<uint64_t, int> kerning;
    int shelfX = kWhiteSize + 1, shelfY = 0, shelfHeight = kWhiteSize;
    int lineSkip = 15;
};

TextState& text() {
    static TextState state;
    return state;
}

void openFont() {
    TextState& t = text();
    const SdlSettings& settings = sdlKit().settings;
    t.font = sdlOpenDefaultFace(settings.fontSize > 0 ? settings.fontSize : 15);
    if (t.font == nullptr) return;
    // The thickness scale runs 0 to 9; the heavy end is drawn bold.
    TTF_SetFontStyle(t.font, settings.fontThickness >= 7 ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    TTF_SetFontHinting(t.font, TTF_HINTING_NORMAL);
    t.lineSkip = TTF_FontLineSkip(t.font);
}

// Forgets every glyph; the atlas keeps only its white patch.
void resetAtlas() {
    TextState& t = text();
    t.glyphs.clear();
    t.kerning.clear();
    t.shelfX = kWhiteSize + 1;
    t.shelfY = 0;
    t.shelfHeight = kWhiteSize;
}

// Finds room for a w x h block; false when the atlas is full.
bool place(int w, int h, int& x, int& y) {
    TextState& t = text();
    if (t.shelfX + w + 1 > kAtlasSize) {
        t.shelfY += t.shelfHeight + 1;
        t.shelfX = 0;
        t.shelfHeight = 0;
    }
    if (t.shelfY + h > kAtlasSize) return false;
    x = t.shelfX;
    y = t.shelfY;
    t.shelfX += w + 1;
    if (h > t.shelfHeight) t.shelfHeight = h;
    return true;
}

Glyph renderGlyph(char32_t cp) {
    TextState& t = text();
    Glyph g;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(t.font, cp, &minX, &maxX, &minY, &maxY, &advance) == 0) g.advance = advance;
    SDL_Surface* surface = TTF_RenderGlyph32_Blended(t.font, cp, SDL_Color{255, 255, 255, 255});
    if (surface == nullptr) return g;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    if (argb == nullptr || SDL_LockSurface(argb) != 0) {
        if (argb != nullptr) SDL_FreeSurface(argb);
        return g;
    }
    // The rendered box starts at the pen and the font's top line; keep only its inked part.
    int left = argb->w, right = -1, top = argb->h, bottom = -1;
    std::vector<uint8_t> alpha(static_cast<std::size_t>(argb->w) * argb->h);
    for (int y = 0; y < argb->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            const uint8_t a = static_cast<uint8_t>(row[x] >> 24);
            alpha[static_cast<std::size_t>(y) * argb->w + x] = a;
            if (a != 0) {
                if (x < left) left = x;
                if (x > right) right = x;
                if (y < top) top = y;
                if (y > bottom) bottom = y;
            }
        }
    }
    const int surfaceWidth = argb->w;
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    if (right < left || bottom < top) return g;  // a blank
    const int w = right - left + 1, h = bottom - top + 1;
    if (w > kMaxGlyphSide || h > kMaxGlyphSide) return g;
    int ax = 0, ay = 0;
    if (!place(w, h, ax, ay)) {
        // Full: draw what uses the old glyphs, then start the atlas again.
        sdlFlush();
        resetAtlas();
        if (!place(w, h, ax, ay)) return g;
    }
    std::vector<uint8_t> block(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            block[static_cast<std::size_t>(y) * w + x] = alpha[static_cast<std::size_t>(top + y) * surfaceWidth + left + x];
    glBindTexture(GL_TEXTURE_2D, t.atlas);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, ax, ay, w, h, GL_RED, GL_UNSIGNED_BYTE, block.data());
    g.atlasX = ax;
    g.atlasY = ay;
    g.width = w;
    g.height = h;
    g.offsetX = left;
    g.offsetY = top;
    return g;
}

const Glyph& glyphOf(char32_t cp) {
    TextState& t = text();
    const auto found = t.glyphs.find(cp);
    if (found != t.glyphs.end()) return found->second;
    const Glyph g = renderGlyph(cp);
    return t.glyphs.emplace(cp, g).first->second;
}

int kerningOf(char32_t previous, char32_t cp) {
    TextState& t = text();
    const uint64_t pair = (static_cast<uint64_t>(previous) << 32) | cp;
    const auto found = t.kerning.find(pair);
    if (found != t.kerning.end()) return found->second;
    const int k = TTF_GetFontKerningSizeGlyphs32(t.font, previous, cp);
    t.kerning.emplace(pair, k);
    return k;
}

// Draws code points with the top-left corner of the text at (x, y).
void drawCodePoints(int x, int y, uint32_t colour, const char32_t* cps, std::size_t count) {
    TextState& t = text();
    if (!sdlKit().open || t.font == nullptr || t.atlas == 0) return;
    const SdlColour c = unpackColour(colour);
    constexpr float texel = 1.0f / kAtlasSize;
    int penX = x, penY = y;
    char32_t previous = 0;
    for (std::size_t k = 0; k < count; ++k) {
        const char32_t cp = cps[k];
        if (cp == U'\n') {
            penX = x;
            penY += t.lineSkip;
            previous = 0;
            continue;
        }
        if (previous != 0) penX += kerningOf(previous, cp);
        const Glyph& g = glyphOf(cp);
        if (g.width > 0) {
            // The glyph may have been rendered after a reset of the atlas: take the batch now.
            sdlFlatUse(t.atlas, true, false, true);
            const float gx = static_cast<float>(penX + g.offsetX), gy = static_cast<float>(penY + g.offsetY);
            sdlFlatQuad(gx, gy, gx + static_cast<float>(g.width), gy + static_cast<float>(g.height),
                        static_cast<float>(g.atlasX) * texel, static_cast<float>(g.atlasY) * texel,
                        static_cast<float>(g.atlasX + g.width) * texel,
                        static_cast<float>(g.atlasY + g.height) * texel, c);
        }
        penX += g.advance;
        previous = cp;
    }
}

}  // namespace

bool sdlTextInit() {
    TextState& t = text();
    glGenTextures(1, &t.atlas);
    glBindTexture(GL_TEXTURE_2D, t.atlas);
    std::vector<uint8_t> blank(static_cast<std::size_t>(kAtlasSize) * kAtlasSize, 0);
    for (int y = 0; y < kWhiteSize; ++y)
        for (int x = 0; x < kWhiteSize; ++x) blank[static_cast<std::size_t>(y) * kAtlasSize + x] = 255;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasSize, kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE, blank.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    resetAtlas();
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "orbelune: the font library did not start: %s\n", TTF_GetError());
        return true;  // shapes still draw; text does not
    }
    openFont();
    return true;
}

void sdlTextShutdown() {
    TextState& t = text();
    if (t.font != nullptr) TTF_CloseFont(t.font);
    if (t.atlas != 0) glDeleteTextures(1, &t.atlas);
    if (TTF_WasInit() != 0) TTF_Quit();
    sdlFontsDone();
    t = TextState{};
}

void sdlTextReopenFont() {
    TextState& t = text();
    if (t.atlas == 0 || TTF_WasInit() == 0) return;
    sdlFlush();
    if (t.font != nullptr) TTF_CloseFont(t.font);
    t.font = nullptr;
    resetAtlas();
    openFont();
}

void sdlUseWhite(float& u, float& v, bool blend) {
    sdlFlatUse(text().atlas, true, false, blend);
    u = v = (kWhiteSize / 2.0f) / kAtlasSize;
}

void kitDrawText(int xPx, int yPx, uint32_t colour, const char* utf8Text) {
    const std::u32string cps = utf8CodePoints(utf8Text);
    drawCodePoints(xPx, yPx, colour, cps.data(), cps.size());
}

void kitDrawText16(int xPx, int yPx, uint32_t colour, const char16_t* text16) {
    // Every unnamed star on screen asks for its empty label: nothing to convert or draw.
    if (text16 == nullptr || text16[0] == 0) return;
    const std::u32string cps = utf16CodePoints(text16);
    drawCodePoints(xPx, yPx, colour, cps.data(), cps.size());
}

void kitDrawTextF(int xPx, int yPx, uint32_t colour, const char* utf8Format, ...) {
    if (utf8Format == nullptr) return;
    char buffer[512];
    va_list args;
    va_start(args, utf8Format);
    const int needed = std::vsnprintf(buffer, sizeof buffer, utf8Format, args);
    va_end(args);
    if (needed < 0) return;
    if (static_cast<std::size_t>(needed) < sizeof buffer) {
        kitDrawText(xPx, yPx, colour, buffer);
        return;
    }
    std::string longer(static_cast<std::size_t>(needed) + 1, '\0');
    va_start(args, utf8Format);
    std::vsnprintf(longer.data(), longer.size(), utf8Format, args);
    va_end(args);
    kitDrawText(xPx, yPx, colour, longer.c_str());
}
