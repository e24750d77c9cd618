// The sky's switches beyond the six display toggles: the atmosphere and the directions (on
// by default) and the lines of the sky (off by default). Reached from the window's menu and
// kept in the settings file; the function keys and the toolbar do not change them.
#pragma once

struct SkyLayers {
    bool atmosphere;      // daylight, twilight, extinction and refraction ("大気")
    bool directions;      // the cardinal points at the horizon ("方位")
    bool azimuthalGrid;   // altitude every 10 degrees, azimuth every 15
    bool equatorialGrid;  // every hour of right ascension, every 10 degrees of declination
    bool equator;         // the celestial equator
    bool ecliptic;        // the ecliptic of date
    bool meridian;        // the meridian
};

constexpr SkyLayers kInitialSkyLayers = {true, true, false, false, false, false, false};

// Every switch off: the sky as it is drawn without the atmosphere, the directions or lines.
constexpr SkyLayers kNoSkyLayers = {false, false, false, false, false, false, false};

inline bool sameSkyLayers(const SkyLayers& a, const SkyLayers& b) {
    return a.atmosphere == b.atmosphere && a.directions == b.directions && a.azimuthalGrid == b.azimuthalGrid &&
           a.equatorialGrid == b.equatorialGrid && a.equator == b.equator && a.ecliptic == b.ecliptic &&
           a.meridian == b.meridian;
}
