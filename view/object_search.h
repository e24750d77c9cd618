// The search of the "天体を探す…" dialog: the Sun, the Moon, the seven planets, the named
// stars, the constellations, and any catalogue star as "HIP n", matched by their Japanese
// names (kanji, hiragana or katakana alike: "かせい" and "カセイ" find 火星) and by English or
// romanised aliases ("mars", "kasei", "sirius", "orion"), case and width folded. A figure is
// also found with "座" after its name ("オリオン座"). A catalogue number is found as "HIP n",
// "hip n", "HIP32349" or the digits alone, in any width, exactly (no prefix of a number).
#pragma once
#include <cstdint>

#include "catalog/constellations.h"
#include "catalog/star_catalog.h"
#include "view/sky_object.h"

// One entry of the list of matches: the object and its label as the list shows it (UTF-8,
// the Japanese name, or "HIP n" for a catalogue star without one).
struct SearchMatch {
    SkyObjectRef object;
    char labelUtf8[96];
};

// Writes up to `capacity` matches of the UTF-8 query into `out`, best first (an exact name
// before a prefix before a part; the bodies, then the named stars, then the constellations,
// then catalogue numbers), and returns how many. An empty query matches nothing.
int searchSkyObjects(const char* utf8Query, const StarRecord* stars, int32_t starCount,
                     const ConstellationRecord* constellations, int32_t constellationCount,
                     SearchMatch* out, int capacity);

// The Japanese display name of an object as UTF-8 (the body's name, the star's built-in name
// or "HIP n", the figure's name), for the panel and the list.
void skyObjectName(SkyObjectRef object, const StarRecord* stars, int32_t starCount,
                   const ConstellationRecord* constellations, int32_t constellationCount,
                   char* utf8Out, int capacity);
