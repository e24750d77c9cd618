// Where the real program draws its sky at a given local time: runs Orbelune's own start-up
// and frames against the recording kit and prints what the last frame drew, so that the
// end-to-end checks know where to look in the real window's screenshot.
//
//   sky_probe --time YYYY-MM-DDTHH:MM:SS [--key NAME | --click X,Y]...
//
// Run in a working directory holding location.txt, hipparcos.txt and asset/. Each --key is
// held down for exactly one frame, in the order given; only keys whose effect does not
// depend on how long they are held make sense here (F1, F2, F5..F12, KP8, KP2, KP4, KP6,
// KP5). Each --click presses the left button at a window point for one frame. Two more
// frames follow with no input, and the drawing of the last is printed as CSV lines:
//
//   camera,<view mode>,<yaw rad>,<pitch rad>
//   text,<x>,<y>,<red>,<green>,<blue>,<UTF-8 text>        every non-empty text of the frame
//   line,<x1>,<y1>,<depth1>,<x2>,<y2>,<depth2>           every 3D line, ends on the screen
//   image,<x>,<y>,<path>                                 every 2D image, top-left corner
//   body,<name>,<azimuth>,<altitude>,<screen x>,<screen y>,<depth>,<outside view volume>
//   star,<hip>,<name>,<azimuth>,<altitude>,<screen x>,<screen y>,<depth>,<outside>,<on screen>
//
// Bodies are the nine of the frame in drawing order; stars are those with a display name.
// Screen places come from the same camera mathematics the real kit uses.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/startup.h"
#include "platform/record/kit_record.h"
#include "platform/shared/text16.h"
#include "platform/shared/utf_decode.h"
#include "tests/view/recorded_calls.h"
#include "view/key_codes.h"
#include "view/sky_sphere.h"

namespace {

const std::map<std::string, int> kKeys = {
    {"F1", kKeyF1},   {"F2", kKeyF2},   {"F3", kKeyF3},   {"F4", kKeyF4},   {"F5", kKeyF5},
    {"F6", kKeyF6},   {"F7", kKeyF7},   {"F8", kKeyF8},   {"F11", kKeyF11}, {"F12", kKeyF12},
    {"KP8", kKeyPad8}, {"KP2", kKeyPad2}, {"KP4", kKeyPad4}, {"KP6", kKeyPad6}, {"KP5", kKeyPad5},
};

int usage(const char* why) {
    std::fprintf(stderr, "sky_probe: %s\nusage: sky_probe --time YYYY-MM-DDTHH:MM:SS [--key NAME | --click X,Y]...\n",
                 why);
    return 2;
}

std::string utf8(const char16_t* text) { return utf16ToUtf8(text); }

void printBody(const BodyRecord& body) {
    const KitVec3 p = skyPoint(body.place.azimuthDeg, body.place.altitudeDeg);
    const KitVec3 s = kitWorldToScreen(p);
    std::printf("body,%s,%.6f,%.6f,%.3f,%.3f,%.6f,%d\n", utf8(body.name).c_str(), body.place.azimuthDeg,
                body.place.altitudeDeg, s.x, s.y, s.z, kitOutsideViewVolume(p) ? 1 : 0);
}

}  // namespace

int main(int argc, char** argv) {
    KitDateTime when{};
    bool haveTime = false;
    // Scan codes of keys; a click is kept as -1 - index into `clicks`.
    std::vector<int> inputs;
    std::vector<std::pair<int, int>> clicks;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) return usage(("missing value after " + arg).c_str());
        const std::string value = argv[++i];
        if (arg == "--time") {
            if (std::sscanf(value.c_str(), "%d-%d-%dT%d:%d:%d", &when.year, &when.month, &when.day, &when.hour,
                            &when.minute, &when.second) != 6) {
                return usage("bad --time");
            }
            haveTime = true;
        } else if (arg == "--key") {
            const auto found = kKeys.find(value);
            if (found == kKeys.end()) return usage(("unknown key " + value).c_str());
            inputs.push_back(found->second);
        } else if (arg == "--click") {
            int x = 0, y = 0;
            if (std::sscanf(value.c_str(), "%d,%d", &x, &y) != 2) return usage("bad --click");
            inputs.push_back(-1 - static_cast<int>(clicks.size()));
            clicks.emplace_back(x, y);
        } else {
            return usage(("unknown argument " + arg).c_str());
        }
    }
    if (!haveTime) return usage("--time is required");

    kitRecordReset();
    kitRecordResetTime();
    // --time is the clock's civil time; the kit reports the same instant in Universal Time.
    const CivilDateTime utc = shiftByHours({when.year, when.month, when.day, when.hour, when.minute, when.second},
                                           -kClockZoneHours);
    kitRecordSetUtcDateTime({utc.year, utc.month, utc.day, utc.hour, utc.minute, utc.second});
    // A tick well away from 0, as a running computer would give.
    kitRecordSetTick(1000000);

    // The program as it starts with the case's remembered settings: they are copied to a
    // scratch folder (a toolbar press changes a switch, and the program keeps it there).
    static char settingsFolder[] = "/tmp/orbelune-probe-config-XXXXXX";
    if (mkdtemp(settingsFolder) == nullptr) return usage("no scratch folder for the settings");
    // It starts with the settings the case gave the window (the atmosphere it needs), copied.
    if (const char* given = std::getenv("XDG_CONFIG_HOME"); given != nullptr && given[0] == '/') {
        const std::filesystem::path file = std::filesystem::path(given) / "orbelune" / "settings.ini";
        std::error_code error;
        if (std::filesystem::is_regular_file(file, error)) {
            std::filesystem::create_directories(std::filesystem::path(settingsFolder) / "orbelune", error);
            std::filesystem::copy_file(file, std::filesystem::path(settingsFolder) / "orbelune" / "settings.ini", error);
        }
    }
    setenv("XDG_CONFIG_HOME", settingsFolder, 1);
    std::atexit([] { std::filesystem::remove_all(settingsFolder); });

    configureKit();
    static SkyRecords sky{};
    static LoopState loop{};
    const int status = startUp(sky, loop);
    if (status != kStartupLoaded) {
        std::fprintf(stderr, "sky_probe: start-up ended with status %d\n", status);
        return 1;
    }
    // The first frame as the program draws it: the step at start-up finds every place.
    if (!runFrame(sky, loop)) {
        std::fprintf(stderr, "sky_probe: the first frame ended the run\n");
        return 1;
    }
    for (int input : inputs) {
        // Input is read after a frame and acts in the next one. A toolbar press counts
        // only after a pause since the last one: let a second pass first.
        kitRecordAdvanceTick(1000);
        if (input >= 0) {
            kitRecordSetKey(input, true);
        } else {
            const std::pair<int, int> at = clicks[static_cast<std::size_t>(-1 - input)];
            kitRecordSetMouse(at.first, at.second);
            kitRecordSetMouseButtons(1);
        }
        runFrame(sky, loop);
        if (input >= 0) {
            kitRecordSetKey(input, false);
        } else {
            kitRecordSetMouseButtons(0);
        }
        runFrame(sky, loop);
    }
    // Two frames: the figures read the star states the frame before left them. Nothing
    // changes in them, so the window is uncovered to have the last one drawn.
    runFrame(sky, loop);
    kitRecordClearCalls();
    kitRecordSetWindowExposed();
    runFrame(sky, loop);

    std::printf("camera,%d,%.6f,%.6f\n", loop.camera.viewMode, loop.camera.yaw, loop.camera.pitch);
    for (const TextCall& text : textCalls()) {
        // Stars without a display name draw an empty label: nothing to look for.
        if (text.text.empty()) continue;
        std::printf("text,%d,%d,%u,%u,%u,%s\n", text.x, text.y, (text.colour >> 16) & 0xFFu,
                    (text.colour >> 8) & 0xFFu, text.colour & 0xFFu, text.text.c_str());
    }
    for (const KitCall& call : kitRecordCalls()) {
        if (call.kind == kCallDrawLine3D) {
            const LineCall line = lineOf(call);
            const KitVec3 a = kitWorldToScreen(line.from);
            const KitVec3 b = kitWorldToScreen(line.to);
            std::printf("line,%.3f,%.3f,%.6f,%.3f,%.3f,%.6f\n", a.x, a.y, a.z, b.x, b.y, b.z);
        } else if (call.kind == kCallDrawImage) {
            // Whole pixels, printed as such.
            const ImageCall image = imageOf(call);
            std::printf("image,%d,%d,%s\n", static_cast<int>(image.x), static_cast<int>(image.y),
                        kitRecordImagePath(image.image).c_str());
        } else if (call.kind == kCallDrawImageF) {
            const ImageCall image = imageOf(call);
            std::printf("image,%.3f,%.3f,%s\n", image.x, image.y, kitRecordImagePath(image.image).c_str());
        }
    }
    // The bodies as the last frame drew them: the render copies, which hold each body's place
    // seen from the site.
    printBody(loop.copies.sun.body);
    printBody(loop.copies.moon);
    for (const BodyRecord& planet : loop.copies.planets) printBody(planet);
    for (int32_t i = 0; i < sky.starCount; ++i) {
        const StarRecord& star = sky.stars[i];
        if (star.name[0] == 0) continue;
        const KitVec3 p = skyPoint(star.place.azimuthDeg, star.place.altitudeDeg);
        const KitVec3 s = kitWorldToScreen(p);
        std::printf("star,%d,%s,%.6f,%.6f,%.3f,%.3f,%.6f,%d,%d\n", star.hip, utf8(star.name).c_str(),
                    star.place.azimuthDeg, star.place.altitudeDeg, s.x, s.y, s.z, kitOutsideViewVolume(p) ? 1 : 0,
                    star.onScreen ? 1 : 0);
    }
    shutDown(sky);
    return 0;
}
