// Readings and aliases of the named objects of the sky, for the search: the Sun, the Moon,
// the seven planets, the named bright stars and the constellation figures. Each row gives
// the object's Japanese name as the program shows it, its reading in hiragana, its Hepburn
// romanisation (long vowels written plainly, "tennosei" for てんのうせい), its English names,
// and other Japanese names it is known by. Lists within a field are separated by '|'.
#pragma once
#include <cstdint>

struct NameAliases {
    int32_t key;           // see each table
    const char* nameUtf8;  // the name as the program shows it
    const char* reading;   // hiragana
    const char* romaji;    // Hepburn, lower case
    const char* english;   // English names, lower case, '|' between them
    const char* other;     // other Japanese names and their readings, '|' between them; may be ""
};

// The bodies: key 0 the Sun, 1 the Moon, 2 to 8 the planets Mercury to Neptune.
constexpr int kBodyAliasRows = 9;
extern const NameAliases kBodyAliases[kBodyAliasRows];
// The named stars: key is the Hipparcos number.
constexpr int kStarAliasRows = 23;
extern const NameAliases kStarAliases[kStarAliasRows];
// The constellation figures, in the order of the figures' names table: key is the figure's
// anchor star (its Hipparcos number).
constexpr int kConstellationAliasRows = 35;
extern const NameAliases kConstellationAliases[kConstellationAliasRows];

// The row of the named star with this catalogue number, or nullptr.
const NameAliases* starAliases(int32_t hip);
// The row of the figure with this anchor star, or nullptr.
const NameAliases* constellationAliases(int32_t anchorHip);
