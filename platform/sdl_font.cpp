// The default face of the window kit: the best match fontconfig offers for sans-serif in
// Japanese (the face must carry kanji, katakana and halfwidth katakana); failing that, any
// face fontconfig knows, with a note on standard error.
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <string>

#include "platform/sdl_internal.h"

namespace {

struct FaceFile {
    std::string path;
    int index = 0;
    bool japanese = false;
    std::string family;
};

// The best face for sans-serif in Japanese, as fontconfig ranks them.
bool bestFace(FaceFile& face) {
    if (FcInit() != FcTrue) return false;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:lang=ja"));
    if (pattern == nullptr) return false;
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (match == nullptr) return false;
    FcChar8* file = nullptr;
    const bool found = FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file != nullptr;
    if (found) {
        face.path = reinterpret_cast<const char*>(file);
        int index = 0;
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) face.index = index;
        FcChar8* family = nullptr;
        if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch && family != nullptr)
            face.family = reinterpret_cast<const char*>(family);
        FcLangSet* langs = nullptr;
        face.japanese = FcPatternGetLangSet(match, FC_LANG, 0, &langs) == FcResultMatch &&
                        langs != nullptr &&
                        FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>("ja")) != FcLangDifferentLang;
    }
    FcPatternDestroy(match);
    return found;
}

// Any face fontconfig knows that SDL2_ttf can open.
TTF_Font* anyFace(int size, std::string& chosen) {
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_INDEX, nullptr);
    FcFontSet* set = FcFontList(nullptr, pattern, objects);
    TTF_Font* font = nullptr;
    for (int k = 0; set != nullptr && k < set->nfont && font == nullptr; ++k) {
        FcChar8* file = nullptr;
        int index = 0;
        if (FcPatternGetString(set->fonts[k], FC_FILE, 0, &file) != FcResultMatch) continue;
        FcPatternGetInteger(set->fonts[k], FC_INDEX, 0, &index);
        font = TTF_OpenFontIndex(reinterpret_cast<const char*>(file), size, index);
        if (font != nullptr) chosen = reinterpret_cast<const char*>(file);
    }
    if (set != nullptr) FcFontSetDestroy(set);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return font;
}

}  // namespace

TTF_Font* sdlOpenDefaultFace(int sizePixels) {
    TTF_Font* font = nullptr;
    FaceFile face;
    if (bestFace(face)) font = TTF_OpenFontIndex(face.path.c_str(), sizePixels, face.index);
    if (font != nullptr && !face.japanese) {
        std::fprintf(stderr, "orbelune: no font with Japanese found; using %s (%s)\n", face.family.c_str(),
                     face.path.c_str());
    }
    if (font == nullptr) {
        std::string chosen;
        font = anyFace(sizePixels, chosen);
        if (font != nullptr) {
            std::fprintf(stderr, "orbelune: no sans-serif font for Japanese could be opened; using %s\n",
                         chosen.c_str());
        } else {
            std::fprintf(stderr, "orbelune: no font found; text will not be drawn\n");
        }
    }
    return font;
}

// Every pattern of ours is gone by now; fontconfig may let go of its configuration.
void sdlFontsDone() { FcFini(); }
