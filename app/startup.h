// Start-up and shutdown: the kit's settings, the window, the loading of every data file
// and asset in a fixed order, the three fault dialogs and the exit statuses.
//   0   normal end (Escape, or the window closed)
//   1   the site file "location.txt" is faulty
//   -1  the kit cannot start, or the star or constellation file is faulty
#pragma once

#include "app/command_line.h"
#include "app/main_loop.h"
#include "app/sky_records.h"

constexpr int kExitNormal = 0;
constexpr int kExitSiteFault = 1;
constexpr int kExitDataFault = -1;
// Start-up went through and the main loop may run.
constexpr int kStartupLoaded = 2;

// The settings the planetarium hands the kit before it opens the window.
struct WindowSettings {
    int widthPx, heightPx, colourBits;
    bool runWhileInactive;
    int samples;  // multisampling asked; 0: the shaders smooth the edges themselves
    int fontSizePx, fontThickness;
    int backgroundRed, backgroundGreen, backgroundBlue;
    const char* title;
    bool vsync;
};
// Window 1152 x 648 titled "Orbelune", 32-bit colour, background (3, 3, 3), running while
// inactive, no multisampling (at a fraction of the cost of multisampled buffers on a
// software renderer), 15-pixel default face of thickness 2, vsync on.
constexpr WindowSettings kWindowSettings = {1152, 648, 32, true, 0, 15, 2, 3, 3, 3, "Orbelune", true};

// Hands kWindowSettings to the kit.
void configureKit();

// Shows the warning box with the caption "警告"; when it cannot be shown the message goes
// to standard error instead.
void showStartupWarning(const char* utf8Text);

// Opens the window and loads everything, up to the first input reading. Returns
// kStartupLoaded when the loop may run; otherwise the exit status, with the kit already
// shut down where it was started. A site on the command line takes the place of the site
// file, which is then not read; a time there starts the clock instead of the present.
int startUp(SkyRecords& sky, LoopState& loop, const CommandLine& line = CommandLine{});
// Shuts the kit down, then frees the stars, the constellation table and the job.
void shutDown(SkyRecords& sky);

// The whole run: configure, start up, loop, shut down. Returns the exit status.
int runOrbelune(const CommandLine& line = CommandLine{});
