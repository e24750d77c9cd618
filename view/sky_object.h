// A reference to one thing in the sky that the user can select or search for: the Sun, the
// Moon, a planet, a catalogue star or a constellation figure.
#pragma once
#include <cstdint>

enum class SkyObjectKind : int32_t { none, sun, moon, planet, star, constellation };

// index: the PlanetId for a planet, the index into the star array for a star, the index into
// the constellation table for a figure; 0 otherwise.
struct SkyObjectRef {
    SkyObjectKind kind;
    int32_t index;
};

constexpr SkyObjectRef kNoSkyObject = {SkyObjectKind::none, 0};
