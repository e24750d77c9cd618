// The remembered settings: the menu's switches and the chosen site, in
// $XDG_CONFIG_HOME/orbelune/settings.ini (by default ~/.config/orbelune/settings.ini), an INI
// file read with inih. Written only when the user changes a setting, atomically (a temporary
// file in the same folder renamed over the old one). A missing file gives the defaults; an
// unreadable or faulty one gives the defaults and one line on standard error, and is never
// overwritten until the user changes a setting.
#pragma once
#include <cstddef>
#include <string>

#include "view/display_toggles.h"
#include "view/sky_layers.h"

struct Settings {
    DisplayToggles toggles;
    SkyLayers layers;
    bool haveSite;  // a site was chosen in the dialog; otherwise location.txt or --site
    double latitudeDeg, longitudeDeg;
};

enum class SettingsRead { missing, loaded, faulty };

// The defaults: the initial toggles and sky layers, no site.
Settings defaultSettings();
// The settings file's path ("" when neither XDG_CONFIG_HOME nor HOME is an absolute path).
std::string settingsPath();
// Reads `path` into `out` (starting from the defaults). Faulty: the file cannot be read, is not
// a regular file, is larger than a few kilobytes, or holds a line or value it cannot take;
// `problem` then says what, in one line, and `out` holds the defaults.
SettingsRead readSettings(const char* path, Settings& out, std::string& problem);
// The reader's whole logic on the file's bytes in memory: loaded or faulty (never missing).
SettingsRead parseSettingsText(const char* bytes, std::size_t size, Settings& out, std::string& problem);
// The file's text as writeSettings writes it.
std::string settingsText(const Settings& settings);
// Writes the settings atomically, making the folder (0700) when needed. False when it could
// not (the old file then stays as it was).
bool writeSettings(const char* path, const Settings& settings);
