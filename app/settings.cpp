// The settings file. Keys (INI, "on" or "off"; "true"/"false", "yes"/"no" and "1"/"0" are
// read too):
//   [layers]  ground stars planets constellations names orbit_map       the six display toggles
//             atmosphere directions azimuthal_grid equatorial_grid equator ecliptic meridian
//   [site]    latitude longitude   decimal degrees, north and east positive, both or neither
// Comments start with ';' or '#'. An unknown section or key, a value it cannot take, a line
// longer than 190 characters or a NUL byte makes the file faulty. The file is opened without
// following a symbolic link and without waiting on a FIFO, and must be a regular file of at
// most 4 KiB; what is read must hold no NUL.
#include "app/settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ini.h>

#include "view/dialog_fields.h"

namespace {

// Both the file reader and the parser in memory hold to this limit. The tests are strict, so a
// file of exactly 4096 bytes is still taken.
constexpr std::size_t kSettingsMaxBytes = 4096;
constexpr std::size_t kLineMax = 190;  // inih splits lines longer than its 200-byte buffer; refused instead

// Gives a pointer into s itself, so one table serves reading, where the value is set through it,
// and writing, where it is only looked at. Keys match exactly, case included; an unknown key gives
// null.
bool* switchOf(Settings& s, const char* key) {
    struct Row {
        const char* key;
        bool* value;
    };
    const Row rows[] = {
        {"ground", &s.toggles.showGround},
        {"stars", &s.toggles.showStars},
        {"planets", &s.toggles.showPlanets},
        {"constellations", &s.toggles.showConstellations},
        {"names", &s.toggles.showNames},
        {"orbit_map", &s.toggles.showOrbitMap},
        {"atmosphere", &s.layers.atmosphere},
        {"directions", &s.layers.directions},
        {"azimuthal_grid", &s.layers.azimuthalGrid},
        {"equatorial_grid", &s.layers.equatorialGrid},
        {"equator", &s.layers.equator},
        {"ecliptic", &s.layers.ecliptic},
        {"meridian", &s.layers.meridian},
    };
    for (const Row& row : rows) {
        if (std::strcmp(row.key, key) == 0) return row.value;
    }
    return nullptr;
}

// The order in which the switches are written. Each key must also stand in switchOf's rows,
// because settingsText uses the pointer it gets without a null test. A key added to the rows alone
// would be read but lost at the next write.
constexpr const char* kSwitchKeys[] = {"ground",     "stars",          "planets",         "constellations", "names",
                                       "orbit_map",  "atmosphere",     "directions",      "azimuthal_grid",
                                       "equatorial_grid", "equator",   "ecliptic",        "meridian"};

// Only these lower-case words are taken: "ON" is refused. When false is returned, out keeps the
// value it had.
bool readSwitch(const char* value, bool& out) {
    for (const char* on : {"on", "true", "yes", "1"}) {
        if (std::strcmp(value, on) == 0) return out = true, true;
    }
    for (const char* off : {"off", "false", "no", "0"}) {
        if (std::strcmp(value, off) == 0) return out = false, true;
    }
    return false;
}

// A name from the file, fit for one line of a terminal: printable ASCII, at most 32 characters.
std::string shown(const char* text) {
    std::string out;
    for (const char* p = text; *p != 0 && out.size() < 32; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        // Each byte is judged alone, so a two-byte UTF-8 letter becomes two question marks.
        out.push_back(c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?');
    }
    return out;
}

// The text as inih's line reader, counting the lines it gives.
struct LineSource {
    // Not owned: the bytes belong to the string in parseSettingsText, which must outlive the
    // parse.
    const char* text;
    std::size_t size, at;
    // 0 before the first call, then the number of the line last handed out, counted from 1.
    int line;
};

// Follows the contract of fgets: at most capacity - 1 bytes, the newline kept, a closing NUL, and
// null at the end of the text. Lines over 190 characters are refused beforehand, so a line needs
// at most 190 + newline + NUL = 192 bytes and fits inih's 200. One call is therefore one line of
// the file, and the count can be used in error messages.
char* nextLine(char* out, int capacity, void* stream) {
    LineSource& source = *static_cast<LineSource*>(stream);
    if (source.at >= source.size || capacity <= 1) return nullptr;
    std::size_t n = 0;
    while (source.at < source.size && n + 1 < static_cast<std::size_t>(capacity)) {
        const char c = source.text[source.at++];
        out[n++] = c;
        if (c == '\n') break;
    }
    out[n] = 0;
    ++source.line;
    return out;
}

// What onEntry carries from one entry to the next through inih's user pointer. Only the first
// fault is kept.
struct Reading {
    const LineSource* source;
    Settings settings;
    // Kept apart so that a latitude without a longitude, or the reverse, can be told after the
    // parse.
    bool haveLatitude = false, haveLongitude = false;
    // 0 means no fault so far, as lines are counted from 1.
    int errorLine = 0;
    std::string error;
};

// Takes one key = value pair. It returns 1 even for a faulty entry, because inih reads 0 as an
// error of its own; faults found here go into Reading, and only lines inih cannot parse show in
// its result. A key given twice keeps its last value.
int onEntry(void* user, const char* section, const char* name, const char* value) {
    Reading& r = *static_cast<Reading*>(user);
    // After the first fault the remaining entries are passed over, so the message names the
    // earliest one.
    if (r.errorLine != 0) return 1;
    std::string error;
    FieldMessage message{};
    if (std::strcmp(section, "layers") == 0) {
        bool* target = switchOf(r.settings, name);
        if (target == nullptr) {
            error = "unknown key '" + shown(name) + "'";
        } else if (!readSwitch(value, *target)) {
            // Built piece by piece: GCC 12 warns falsely (-Wrestrict) on "'" + string.
            error = "'";
            error += shown(name);
            error += "' must be on or off";
        }
    } else if (std::strcmp(section, "site") == 0) {
        if (std::strcmp(name, "latitude") == 0) {
            if (readDialogLatitude(value, r.settings.latitudeDeg, message)) {
                r.haveLatitude = true;
            } else {
                error = "latitude must be a number of degrees from -90 to 90";
            }
        } else if (std::strcmp(name, "longitude") == 0) {
            if (readDialogLongitude(value, r.settings.longitudeDeg, message)) {
                r.haveLongitude = true;
            } else {
                error = "longitude must be a number of degrees from -180 to 360";
            }
        } else {
            error = "unknown key '" + shown(name) + "'";
        }
    } else {
        error = "unknown section [" + shown(section) + "]";
    }
    if (!error.empty()) {
        // inih calls this function while it works on the line nextLine gave it last, so the
        // source's count is this entry's line.
        r.errorLine = r.source->line;
        r.error = error;
    }
    return 1;
}

// The common way out for a fault: whatever was read so far is replaced by the defaults, so a
// caller never sees half a file.
SettingsRead faulty(Settings& out, std::string& problem, std::string what) {
    out = defaultSettings();
    problem = std::move(what);
    return SettingsRead::faulty;
}

// to_chars writes the shortest text that reads back as the same double, with a point whatever the
// locale: 35.5 gives "35.5". The longest such text has 24 characters, so the buffer cannot run
// out.
void appendNumber(std::string& text, double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    text.append(buffer, result.ptr);
}

}  // namespace

Settings defaultSettings() { return {kInitialToggles, kInitialSkyLayers, false, 0.0, 0.0}; }

// The test of the first character turns away relative and empty values alike. With XDG_CONFIG_HOME
// unset and HOME=/home/u the result is /home/u/.config/orbelune/settings.ini.
std::string settingsPath() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config != nullptr && config[0] == '/') return std::string(config) + "/orbelune/settings.ini";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') return std::string(home) + "/.config/orbelune/settings.ini";
    return "";
}

// The size, NUL and line length checks come before inih sees the text, because nextLine and the
// line numbers rely on them. The entries gather in a Reading, and out receives them only when
// everything has passed.
SettingsRead parseSettingsText(const char* bytes, std::size_t size, Settings& out, std::string& problem) {
    problem.clear();
    if (size > kSettingsMaxBytes) return faulty(out, problem, "larger than 4 KiB");
    const std::string text(bytes, size);
    // inih works on C strings, so the rest of a line after a NUL would be dropped unnoticed.
    if (text.find('\0') != std::string::npos) return faulty(out, problem, "holds a NUL byte");
    int lineNumber = 1;
    std::size_t start = 0;
    // The comparison includes the end so that a last line without a newline is measured too. For
    // "a\nb", size 3, start goes 0, 2, 4 and the loop ends.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        if (end - start > kLineMax) return faulty(out, problem, "line " + std::to_string(lineNumber) + ": too long");
        start = end + 1;
        ++lineNumber;
    }
    LineSource source{text.data(), text.size(), 0, 0};
    Reading reading;
    reading.source = &source;
    reading.settings = defaultSettings();
    const int parseError = ini_parse_stream(nextLine, &source, onEntry, &reading);
    if (parseError != 0 && (reading.errorLine == 0 || parseError < reading.errorLine)) {
        return faulty(out, problem, "line " + std::to_string(parseError) + ": not a section, a key = value or a comment");
    }
    if (reading.errorLine != 0) {
        return faulty(out, problem, "line " + std::to_string(reading.errorLine) + ": " + reading.error);
    }
    if (reading.haveLatitude != reading.haveLongitude) {
        return faulty(out, problem, "[site] needs both latitude and longitude");
    }
    // Both flags are equal from here on, so either one stands for the pair.
    reading.settings.haveSite = reading.haveLatitude;
    if (!reading.settings.haveSite) reading.settings.latitudeDeg = reading.settings.longitudeDeg = 0.0;
    out = reading.settings;
    return SettingsRead::loaded;
}

// The type and size are checked on the open descriptor and not on the path, so they concern the
// very file that is then read.
SettingsRead readSettings(const char* path, Settings& out, std::string& problem) {
    out = defaultSettings();
    problem.clear();
    if (path == nullptr || path[0] == 0) return SettingsRead::missing;
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // A missing folder on the way gives ENOENT as well, so a first run counts as missing and
        // not as faulty.
        if (errno == ENOENT) return SettingsRead::missing;
        // Saved first, since building the message allocates memory and may change errno.
        const int error = errno;
        return faulty(out, problem,
                      std::string(path) + ": " + (error == ELOOP ? "a symbolic link, not read" : std::strerror(error)));
    }
    struct stat info {};
    std::string bytes;
    std::string failure;
    if (fstat(fd, &info) != 0) {
        failure = std::strerror(errno);
    } else if (!S_ISREG(info.st_mode)) {
        failure = "not a regular file";
    } else if (static_cast<std::size_t>(info.st_size) > kSettingsMaxBytes) {
        failure = "larger than 4 KiB";
    } else {
        char buffer[kSettingsMaxBytes + 1];
        for (;;) {  // reads one byte past the limit, so a file that grew is seen
            // The length of bytes doubles as the offset into buffer, so each read continues where
            // the last one stopped. If all 4097 bytes fill up, parseSettingsText refuses the file
            // as too large.
            const ssize_t n = read(fd, buffer + bytes.size(), sizeof buffer - bytes.size());
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                failure = std::strerror(errno);
                break;
            }
            if (n == 0) break;
            bytes.append(buffer + bytes.size(), static_cast<std::size_t>(n));
            if (bytes.size() >= sizeof buffer) break;
        }
    }
    // Failures are collected in a string instead of returned at once, so this one close serves
    // every path.
    close(fd);
    if (!failure.empty()) return faulty(out, problem, std::string(path) + ": " + failure);
    const SettingsRead result = parseSettingsText(bytes.data(), bytes.size(), out, problem);
    if (result == SettingsRead::faulty) problem = std::string(path) + ": " + problem;
    return result;
}

// Built from the settings alone, so comments a user put into the file do not survive a write.
std::string settingsText(const Settings& settings) {
    // switchOf needs settings it may change, hence the copy.
    Settings copy = settings;
    std::string text = "; Orbelune's settings, written when a setting is changed in the window.\n[layers]\n";
    for (const char* key : kSwitchKeys) {
        text += key;
        text += *switchOf(copy, key) ? " = on\n" : " = off\n";
    }
    if (settings.haveSite) {
        text += "[site]\nlatitude = ";
        appendNumber(text, settings.latitudeDeg);
        text += "\nlongitude = ";
        appendNumber(text, settings.longitudeDeg);
        text += "\n";
    }
    return text;
}

// The new text is complete and on the disk under a temporary name before the rename puts it in
// place; until then the old file is untouched.
bool writeSettings(const char* path, const Settings& settings) {
    if (path == nullptr || path[0] != '/') return false;
    // Keeps out coordinates the reader would refuse at the next start. isfinite is needed because
    // a NaN passes each range comparison.
    if (settings.haveSite && (!std::isfinite(settings.latitudeDeg) || !std::isfinite(settings.longitudeDeg) ||
                              std::fabs(settings.latitudeDeg) > 90 || settings.longitudeDeg < -180 ||
                              settings.longitudeDeg > 360)) {
        return false;
    }
    const std::string file = path;
    const std::string folder = file.substr(0, file.rfind('/'));
    // Each missing folder of the path, made private to the user as the base folders are.
    for (std::size_t slash = 1; slash <= folder.size(); ++slash) {
        // Stops at every slash and at the end: /home/u/.config tries /home, /home/u, then the
        // whole. Starting at 1 skips the root. A folder that is already there gives EEXIST and is
        // passed over.
        if (slash != folder.size() && folder[slash] != '/') continue;
        const std::string part = folder.substr(0, slash);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    // In the same folder, since a rename is atomic only within one file system. mkostemp replaces
    // the six X in this string and creates the file readable and writable by the user alone.
    std::string temporary = folder + "/.settings.ini.XXXXXX";
    const int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return false;
    const std::string text = settingsText(settings);
    std::size_t written = 0;
    bool ok = true;
    while (ok && written < text.size()) {
        const ssize_t n = write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        // Zero bytes written counts as a failure too, so the loop cannot turn forever.
        if (n <= 0) ok = false;
        else written += static_cast<std::size_t>(n);
    }
    // Without this sync a power cut after the rename could leave the new name on an incomplete
    // file.
    ok = ok && fsync(fd) == 0;
    // close stands first so that the descriptor is released even when an earlier step failed.
    ok = close(fd) == 0 && ok;
    ok = ok && rename(temporary.c_str(), path) == 0;
    if (!ok) {
        unlink(temporary.c_str());
        return false;
    }
    // The rename itself reaches the disk with the folder.
    const int dir = open(folder.empty() ? "/" : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A failure here is not reported: the new file is already in place.
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
    return true;
}
