// The recording kit for tests: what the program would ask of the window is kept in order,
// and the test sets what the program would read (tick, the present instant, input).
#pragma once
#include <cstdint>

#include "platform/kit.h"

// ---- Time (record/record_time.cpp) ----------------------------------------------------------
void kitRecordSetTick(int32_t tickMs);
void kitRecordAdvanceTick(int32_t milliseconds);
// The present instant the kit reports, in Universal Time.
void kitRecordSetUtcDateTime(const KitDateTime& when);
// Total milliseconds asked of kitSleepMs since the last reset (the sleep itself only
// advances the tick).
int64_t kitRecordSleptMs();
void kitRecordResetTime();

// ---- Calls, input, window and dialog (record/kit_record.cpp) --------------------------------------
#include <string>
#include <vector>

enum KitCallKind : int {
    kCallSetWindowTitle,    // text
    kCallSetScreenSize,     // ints: width, height, colour bits
    kCallSetRunWhileInactive,  // ints: on
    kCallSetMultisample,    // ints: samples
    kCallSetVsync,          // ints: on
    kCallSetDefaultFont,    // ints: size, thickness
    kCallSetBackgroundColour,  // ints: red, green, blue
    kCallInit,              // ints: result
    kCallShutdown,
    kCallProcessMessages,   // ints: result (1 end)
    kCallClearScreen,
    kCallPresent,
    kCallDrawRect,          // ints: x1, y1, x2, y2, filled; colour
    kCallDrawCircle,        // ints: cx, cy, radius, filled, thickness; colour
    kCallDrawText,          // ints: x, y; colour; text (UTF-8, formatted)
    kCallSetPerspective,    // floats: fovY, near, far
    kCallSetCameraByAngles,  // floats: position x, y, z, v, h, t
    kCallSetCameraByTarget,  // floats: position x, y, z, target x, y, z
    kCallSetLightDirection,  // floats: direction x, y, z as given
    kCallDrawSphere,        // ints: divisions, filled; floats: centre x, y, z, radius;
                            // colour: diffuse; ints[2]: specular
    kCallDrawLine3D,        // floats: from x, y, z, to x, y, z; colour
    kCallDrawColourTriangles,  // ints: vertex count; mesh: the corners
    kCallLoadModel,         // ints: handle; text: path
    kCallDuplicateModel,    // ints: new handle, source
    kCallSetModelScale,     // ints: model; floats: x, y, z
    kCallSetModelPosition,  // ints: model; floats: x, y, z
    kCallSetModelTexture,   // ints: model, image
    kCallSetModelAirlight,  // ints: model; colour
    kCallDrawModel,         // ints: model
    kCallLoadImage,         // ints: handle; text: path
    kCallDrawImage,         // ints: x, y, image, transparent
    kCallDrawImageF,        // ints: image, transparent; floats: x, y
    kCallSetImageFiltering,  // ints: mode
    kCallShowWarning,       // ints: shown; text: message; caption: caption
    kCallUiDraw,            // ints: windows shown, vertices drawn (a UI frame drawn)
};

struct KitCall {
    KitCallKind kind;
    int ints[6];
    float floats[9];
    uint32_t colour;
    std::string text;
    std::string caption;
    std::vector<KitColourVertex> mesh;  // kCallDrawColourTriangles only
};

// Every call since the last reset, in order. Reading calls (keys, mouse, tick) are not
// kept, except the window messages.
const std::vector<KitCall>& kitRecordCalls();
void kitRecordClearCalls();
// Forgets calls, input, handles and the camera, and restores the defaults below. The
// time of record/record_time.cpp is left alone (kitRecordResetTime).
void kitRecordReset();

void kitRecordSetKey(int scanCode, bool down);
void kitRecordSetMouse(int x, int y);
void kitRecordSetMouseButtons(int buttons);
// Adds whole notches to the wheel count the program reads next.
void kitRecordAddWheelNotches(int notches);
// From now on kitProcessMessages reports that the window was closed.
void kitRecordSetWindowClosed(bool closed);
// The window was uncovered or mapped again: kitTakeWindowExposed reports it once. kitInit
// reports the new window the same way.
void kitRecordSetWindowExposed();
// kitInit returns -1 (default: succeeds).
void kitRecordSetInitFails(bool fails);
// Whether kitShowWarning reports the box as shown (default: shown).
void kitRecordSetWarningShown(bool shown);
// Whether model and image loads give a handle: when the file can be opened (default),
// always, or never.
enum KitRecordAssetLoading : int { kAssetsFromFiles, kAssetsAlways, kAssetsNever };
void kitRecordSetAssetLoading(KitRecordAssetLoading loading);

// The user interface runs ImGui's own context without drawing (record/record_ui.cpp): its
// font is ImGui's own, its pointer and buttons are those the program hands it. Typed text
// and a tapped key (an ImGuiKey_ value, down for the next UI frame, up for the one after)
// reach the next frame begun.
void kitRecordUiType(const char* utf8Text);
void kitRecordUiTapKey(int imguiKey);

// The source path of a model or image handle ("" for an invalid handle); a duplicate
// names its source's path.
std::string kitRecordModelPath(int model);
std::string kitRecordImagePath(int image);
