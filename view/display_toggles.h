// The six display switches, held by the main loop for the whole run; the function keys
// and the toolbar change them, everything else only reads them.
#pragma once

struct DisplayToggles {
    bool showGround;
    bool showStars;
    bool showPlanets;
    bool showConstellations;
    bool showNames;
    bool showOrbitMap;
};

// Everything on except the inset map.
constexpr DisplayToggles kInitialToggles = {true, true, true, true, true, false};
