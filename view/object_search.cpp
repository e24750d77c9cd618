// The search: every name of an object (its display name, its reading, its romanisation, its
// English and other names, and for a figure each of these with "座" / "ざ" / "za" after it) is
// folded like the query and compared with it. Folding turns katakana (full or half width,
// with separate voicing marks) into hiragana, full-width Latin into ASCII, upper case into
// lower, Latin vowels with macrons or circumflexes into plain ones, and drops blanks, "・",
// "-", "." and "'"; in Latin, "ou", "oo" and "uu" become one vowel, so "tennousei",
// "tennōsei" and "tennosei" are one word. A query that is a catalogue number ("HIP 32349",
// "hip32349", "ＨＩＰ３２３４９" or the digits alone) finds the star of that number.
#include "view/object_search.h"

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/name_aliases.h"
#include "platform/shared/utf_decode.h"
#include "view/body_setup.h"

namespace {

constexpr std::size_t kQueryMax = 64;  // code points of the query that are read

// Half-width katakana U+FF66 to U+FF9D as full-width katakana.
constexpr char16_t kHalfWidthKana[] =
    u"ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワン";

bool isKatakana(char32_t c) { return c >= 0x30A1 && c <= 0x30FA; }
bool isHiragana(char32_t c) { return c >= 0x3041 && c <= 0x3096; }

// The voiced form of a kana (hiragana or katakana) for a voicing mark, or 0.
char32_t voiced(char32_t base, bool semiVoiced) {
    if (!isKatakana(base) && !isHiragana(base)) return 0;
    const char32_t k = isKatakana(base) ? base : base + 0x60;  // work in katakana
    char32_t out = 0;
    if (!semiVoiced) {
        if ((k >= 0x30AB && k <= 0x30C2 && (k - 0x30AB) % 2 == 0) || (k >= 0x30C4 && k <= 0x30C8 && (k - 0x30C4) % 2 == 0)) {
            out = k + 1;  // カ..チ, ツ..ト
        } else if (k >= 0x30CF && k <= 0x30DB && (k - 0x30CF) % 3 == 0) {
            out = k + 1;  // ハ..ホ
        } else if (k == 0x30A6) {
            out = 0x30F4;  // ウ to ヴ
        }
    } else if (k >= 0x30CF && k <= 0x30DB && (k - 0x30CF) % 3 == 0) {
        out = k + 2;  // ハ..ホ to パ..ポ
    }
    if (out == 0) return 0;
    return isKatakana(base) ? out : out - 0x60;
}

char32_t plainLatin(char32_t c) {
    switch (c) {
        case U'ā': case U'Ā': case U'â': case U'á': case U'à': case U'ä': return U'a';
        case U'ī': case U'Ī': case U'î': case U'í': case U'ì': case U'ï': return U'i';
        case U'ū': case U'Ū': case U'û': case U'ú': case U'ù': case U'ü': return U'u';
        case U'ē': case U'Ē': case U'ê': case U'é': case U'è': case U'ë': return U'e';
        case U'ō': case U'Ō': case U'ô': case U'ó': case U'ò': case U'ö': return U'o';
        default: return c;
    }
}

std::u32string fold(std::u32string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        if (c >= 0xFF01 && c <= 0xFF5E) c -= 0xFEE0;  // full-width ASCII
        if (c >= 0xFF66 && c <= 0xFF9D) c = kHalfWidthKana[c - 0xFF66];
        if (c >= U'A' && c <= U'Z') c += 32;
        if (c >= 0xC0 && c <= 0xDE && c != 0xD7) c += 32;  // Latin-1 capitals
        c = plainLatin(c);
        if (c == 0x3099 || c == 0x309A || c == 0xFF9E || c == 0xFF9F) {  // separate voicing marks
            const bool semi = c == 0x309A || c == 0xFF9F;
            if (!out.empty()) {
                if (const char32_t v = voiced(out.back(), semi); v != 0) out.back() = v;
            }
            continue;
        }
        if (isKatakana(c) && c <= 0x30F6) c -= 0x60;
        if (c == U' ' || c == 0x3000 || c == 0x30FB || c == 0xFF65 || c == U'-' || c == U'.' || c == U'\'' ||
            c == U'\t' || c == U'_') {
            continue;
        }
        // One vowel for a long o or u in romanised Japanese.
        if ((c == U'u' || c == U'o') && !out.empty() && out.back() == U'o') continue;
        if (c == U'u' && !out.empty() && out.back() == U'u') continue;
        out.push_back(c);
    }
    return out;
}

std::u32string foldUtf8(std::string_view utf8) { return fold(utf8CodePoints(std::string(utf8).c_str())); }

// 0 exact, 1 prefix, 2 part, 3 no match.
int matchClass(const std::u32string& key, const std::u32string& query) {
    if (key.empty() || query.size() > key.size()) return 3;
    if (key == query) return 0;
    if (key.compare(0, query.size(), query) == 0) return 1;
    return key.find(query) != std::u32string::npos ? 2 : 3;
}

int bestOf(int a, int b) { return a < b ? a : b; }

// The best class of the query against one '|'-separated list of names, each also with the
// figure suffix when `figure`.
int matchList(const char* list, const std::u32string& query, bool figure) {
    int best = 3;
    std::string_view rest = list != nullptr ? list : "";
    while (!rest.empty()) {
        const std::size_t bar = rest.find('|');
        const std::string_view name = rest.substr(0, bar);
        const std::u32string key = foldUtf8(name);
        best = bestOf(best, matchClass(key, query));
        if (figure && !key.empty()) {
            const bool latin = key.back() < 0x80;
            best = bestOf(best, matchClass(key + (latin ? U"za" : U"ざ"), query));
            if (!latin) best = bestOf(best, matchClass(key + U"座", query));
        }
        if (bar == std::string_view::npos) break;
        rest.remove_prefix(bar + 1);
    }
    return best;
}

int matchObject(const std::u32string& displayName, const NameAliases* row, const std::u32string& query, bool figure) {
    int best = 3;
    if (!displayName.empty()) {
        best = matchClass(displayName, query);
        if (figure) {
            best = bestOf(best, matchClass(displayName + U"座", query));
            best = bestOf(best, matchClass(displayName + U"ざ", query));
        }
    }
    if (row != nullptr) {
        for (const char* list : {row->reading, row->romaji, row->english, row->other})
            best = bestOf(best, matchList(list, query, figure));
    }
    return best;
}

// The catalogue number a query asks for ("hip" then digits, or digits alone), or 0.
int32_t queriedHip(const std::u32string& query) {
    std::size_t i = query.compare(0, 3, U"hip") == 0 ? 3 : 0;
    if (i >= query.size() || query.size() - i > 9) return 0;
    int32_t number = 0;
    for (; i < query.size(); ++i) {
        if (query[i] < U'0' || query[i] > U'9') return 0;
        number = number * 10 + static_cast<int32_t>(query[i] - U'0');
    }
    return number;
}

void copyUtf8(const std::string& text, char* out, int capacity) {
    if (out == nullptr || capacity <= 0) return;
    std::size_t n = text.size() < static_cast<std::size_t>(capacity - 1) ? text.size() : static_cast<std::size_t>(capacity - 1);
    while (n > 0 && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;  // whole characters
    std::memcpy(out, text.data(), n);
    out[n] = 0;
}

struct Candidate {
    SkyObjectRef object;
    int matchClass;
    int group;  // 0 bodies, 1 named stars, 2 figures, 3 catalogue numbers
};

}  // namespace

void skyObjectName(SkyObjectRef object, const StarRecord* stars, int32_t starCount,
                   const ConstellationRecord* constellations, int32_t constellationCount, char* utf8Out, int capacity) {
    std::string name;
    switch (object.kind) {
        case SkyObjectKind::sun: name = kBodyAliases[0].nameUtf8; break;
        case SkyObjectKind::moon: name = kBodyAliases[1].nameUtf8; break;
        case SkyObjectKind::planet:
            if (object.index >= 0 && object.index < 7) name = utf16ToUtf8(kPlanetSetUps[object.index].name);
            break;
        case SkyObjectKind::star:
            if (stars != nullptr && object.index >= 0 && object.index < starCount) {
                const StarRecord& star = stars[object.index];
                name = star.name[0] != 0 ? utf16ToUtf8(star.name) : "HIP " + std::to_string(star.hip);
            }
            break;
        case SkyObjectKind::constellation:
            if (constellations != nullptr && object.index >= 0 && object.index < constellationCount)
                name = utf16ToUtf8(constellations[object.index].name);
            break;
        case SkyObjectKind::none: break;
    }
    copyUtf8(name, utf8Out, capacity);
}

int searchSkyObjects(const char* utf8Query, const StarRecord* stars, int32_t starCount,
                     const ConstellationRecord* constellations, int32_t constellationCount, SearchMatch* out,
                     int capacity) {
    if (utf8Query == nullptr || out == nullptr || capacity <= 0) return 0;
    std::u32string raw = utf8CodePoints(utf8Query);
    if (raw.size() > kQueryMax) raw.resize(kQueryMax);
    const std::u32string query = fold(raw);
    if (query.empty()) return 0;
    if (stars == nullptr) starCount = 0;
    if (constellations == nullptr) constellationCount = 0;

    std::u32string nameKey;
    std::vector<Candidate> found;
    for (int b = 0; b < kBodyAliasRows; ++b) {
        const NameAliases& row = kBodyAliases[b];
        const SkyObjectRef ref = b == 0   ? SkyObjectRef{SkyObjectKind::sun, 0}
                                 : b == 1 ? SkyObjectRef{SkyObjectKind::moon, 0}
                                          : SkyObjectRef{SkyObjectKind::planet, b - 2};
        const int c = matchObject(foldUtf8(row.nameUtf8), &row, query, false);
        if (c < 3) found.push_back({ref, c, 0});
    }
    for (int32_t i = 0; i < starCount; ++i) {
        if (stars[i].name[0] == 0) continue;
        const int c = matchObject(fold(utf16CodePoints(stars[i].name)), starAliases(stars[i].hip), query, false);
        if (c < 3) found.push_back({{SkyObjectKind::star, i}, c, 1});
    }
    for (int32_t k = 0; k < constellationCount; ++k) {
        if (!constellations[k].complete) continue;  // only the figures that are drawn
        const int c = matchObject(fold(utf16CodePoints(constellations[k].name)),
                                  constellationAliases(constellations[k].anchorHip), query, true);
        if (c < 3) found.push_back({{SkyObjectKind::constellation, k}, c, 2});
    }
    if (const int32_t hip = queriedHip(query); hip > 0) {
        for (int32_t i = 0; i < starCount; ++i) {
            if (stars[i].hip == hip) {
                found.push_back({{SkyObjectKind::star, i}, 0, 3});
                break;
            }
        }
    }

    int count = 0;
    for (int cls = 0; cls < 3 && count < capacity; ++cls) {
        for (int group = 0; group < 4 && count < capacity; ++group) {
            for (const Candidate& candidate : found) {
                if (candidate.matchClass != cls || candidate.group != group) continue;
                SearchMatch& match = out[count];
                match.object = candidate.object;
                skyObjectName(candidate.object, stars, starCount, constellations, constellationCount, match.labelUtf8,
                              sizeof match.labelUtf8);
                if (group == 3 && stars[candidate.object.index].name[0] != 0) {
                    // A named star found by its number: both, so the list says which star it is.
                    const std::string label = std::string(match.labelUtf8) + " (HIP " +
                                              std::to_string(stars[candidate.object.index].hip) + ")";
                    copyUtf8(label, match.labelUtf8, sizeof match.labelUtf8);
                }
                if (++count == capacity) break;
            }
        }
    }
    return count;
}
