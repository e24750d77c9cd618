// The default face of the window kit: the best match fontconfig offers for sans-serif in
// Japanese (the face must carry kanji, katakana and halfwidth katakana); failing that, any
// face fontconfig knows, with a note on standard error. Fontconfig's first match reads its
// configuration and its caches, tens of milliseconds that the kit spends on a thread of
// their own while the window opens.
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <future>
#include <string>

#include "platform/gl/kit_state.h"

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

struct FaceSearch {
    bool found = false;
    FaceFile face;
};

FaceSearch searchBestFace() {
    FaceSearch search;
    search.found = bestFace(search.face);
    return search;
}

// The search started by sdlStartFaceSearch, while it has not been taken.
std::future<FaceSearch>& pendingSearch() {
    static std::future<FaceSearch> pending;
    return pending;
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

// The file and face index of the face last opened as the default.
struct OpenedFace {
    std::string path;
    int index = 0;
};
OpenedFace& openedFace() {
    static OpenedFace face;
    return face;
}

}  // namespace

bool sdlDefaultFaceFile(std::string& path, int& index) {
    path = openedFace().path;
    index = openedFace().index;
    return !path.empty();
}

void sdlStartFaceSearch() {
    std::future<FaceSearch>& pending = pendingSearch();
    if (pending.valid()) return;
    try {
        pending = std::async(std::launch::async, searchBestFace);
    } catch (const std::system_error&) {
        // No thread to be had: sdlOpenDefaultFace searches in turn.
    }
}

void sdlEndFaceSearch() {
    std::future<FaceSearch>& pending = pendingSearch();
    if (pending.valid()) pending.get();
}

TTF_Font* sdlOpenDefaultFace(int sizePixels) {
    std::future<FaceSearch>& pending = pendingSearch();
    const FaceSearch search = pending.valid() ? pending.get() : searchBestFace();
    const FaceFile& face = search.face;
    TTF_Font* font = nullptr;
    if (search.found) font = TTF_OpenFontIndex(face.path.c_str(), sizePixels, face.index);
    if (font != nullptr) openedFace() = {face.path, face.index};
    if (font != nullptr && !face.japanese) {
        std::fprintf(stderr, "orbelune: no font with Japanese found; using %s (%s)\n", face.family.c_str(),
                     face.path.c_str());
    }
    if (font == nullptr) {
        std::string chosen;
        font = anyFace(sizePixels, chosen);
        if (font != nullptr) openedFace() = {chosen, 0};
        if (font != nullptr) {
            std::fprintf(stderr, "orbelune: no sans-serif font for Japanese could be opened; using %s\n",
                         chosen.c_str());
        } else {
            std::fprintf(stderr, "orbelune: no font found; text will not be drawn\n");
        }
    }
    return font;
}

// Every pattern of ours is gone by now (a search still running is waited for); fontconfig
// may let go of its configuration.
void sdlFontsDone() {
    sdlEndFaceSearch();
    FcFini();
}
