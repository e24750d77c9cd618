// Typed views of the calls the recording kit kept: each kind of call read by the names of
// its arguments rather than by its place in the record's bag of numbers. `xxxOf(call)`
// reads one call of that kind; `xxxCalls()` reads every call of the kind, in the order made.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/record/kit_record.h"

inline std::vector<KitCall> callsOfKind(KitCallKind kind) {
    std::vector<KitCall> found;
    for (const KitCall& call : kitRecordCalls()) {
        if (call.kind == kind) found.push_back(call);
    }
    return found;
}

inline std::vector<KitCallKind> callKinds() {
    std::vector<KitCallKind> kinds;
    for (const KitCall& call : kitRecordCalls()) kinds.push_back(call.kind);
    return kinds;
}

// Every recorded call of one kind, each read through `of`.
template <typename View>
std::vector<View> viewsOf(KitCallKind kind, View (*of)(const KitCall&)) {
    std::vector<View> found;
    for (const KitCall& call : kitRecordCalls()) {
        if (call.kind == kind) found.push_back(of(call));
    }
    return found;
}

// ---- Window settings ----------------------------------------------------------------------

struct WindowTitleCall {
    std::string title;  // UTF-8
};
struct ScreenSizeCall {
    int widthPx, heightPx, colourBits;
};
struct FontCall {
    int sizePx, thickness;
};
struct BackgroundColourCall {
    int red, green, blue;
};
inline WindowTitleCall windowTitleOf(const KitCall& c) { return {c.text}; }
inline ScreenSizeCall screenSizeOf(const KitCall& c) { return {c.ints[0], c.ints[1], c.ints[2]}; }
inline FontCall fontOf(const KitCall& c) { return {c.ints[0], c.ints[1]}; }
inline BackgroundColourCall backgroundColourOf(const KitCall& c) { return {c.ints[0], c.ints[1], c.ints[2]}; }
// kCallSetRunWhileInactive or kCallSetVsync: 1 on, 0 off, as recorded.
inline int switchedOnOf(const KitCall& c) { return c.ints[0]; }
inline int multisamplesOf(const KitCall& c) { return c.ints[0]; }
inline std::vector<WindowTitleCall> windowTitleCalls() { return viewsOf(kCallSetWindowTitle, windowTitleOf); }

// ---- The warning dialog -------------------------------------------------------------------

struct WarningCall {
    bool shown;  // what the kit answered: the box was shown
    std::string message, caption;  // UTF-8
};
inline WarningCall warningOf(const KitCall& c) { return {c.ints[0] != 0, c.text, c.caption}; }
inline std::vector<WarningCall> warningCalls() { return viewsOf(kCallShowWarning, warningOf); }

// ---- Flat drawing -------------------------------------------------------------------------

struct TextCall {
    int x, y;  // top-left corner, pixels
    uint32_t colour;
    std::string text;  // UTF-8
};
struct RectCall {
    int x1, y1, x2, y2;  // corners, pixels
    bool filled;
    uint32_t colour;
};
struct CircleCall {
    int centreX, centreY, radius;
    bool filled;
    int thickness;
    uint32_t colour;
};
struct ImageCall {
    float x, y;  // top-left corner, pixels (whole pixels for the integer call)
    int image;
    bool transparent;
};
struct FilteringCall {
    int mode;  // the kit's: 1 bilinear, 0 nearest
};
constexpr int kNearestFiltering = 0;
constexpr int kBilinearFiltering = 1;

inline TextCall textOf(const KitCall& c) { return {c.ints[0], c.ints[1], c.colour, c.text}; }
inline RectCall rectOf(const KitCall& c) { return {c.ints[0], c.ints[1], c.ints[2], c.ints[3], c.ints[4] != 0, c.colour}; }
inline CircleCall circleOf(const KitCall& c) {
    return {c.ints[0], c.ints[1], c.ints[2], c.ints[3] != 0, c.ints[4], c.colour};
}
// kCallDrawImage (whole pixels) or kCallDrawImageF (float pixels).
inline ImageCall imageOf(const KitCall& c) {
    if (c.kind == kCallDrawImageF) return {c.floats[0], c.floats[1], c.ints[0], c.ints[1] != 0};
    return {static_cast<float>(c.ints[0]), static_cast<float>(c.ints[1]), c.ints[2], c.ints[3] != 0};
}
inline FilteringCall filteringOf(const KitCall& c) { return {c.ints[0]}; }

inline std::vector<TextCall> textCalls() { return viewsOf(kCallDrawText, textOf); }
inline std::vector<RectCall> rectCalls() { return viewsOf(kCallDrawRect, rectOf); }
inline std::vector<CircleCall> circleCalls() { return viewsOf(kCallDrawCircle, circleOf); }
// Images drawn at whole pixels and at float pixels, each in its own order.
inline std::vector<ImageCall> imageCalls() { return viewsOf(kCallDrawImage, imageOf); }
inline std::vector<ImageCall> imageFCalls() { return viewsOf(kCallDrawImageF, imageOf); }
inline std::vector<FilteringCall> filteringCalls() { return viewsOf(kCallSetImageFiltering, filteringOf); }

// ---- Spheres, lines, camera and light -------------------------------------------------------

struct SphereCall {
    KitVec3 centre;
    float radius;  // world units
    int divisions;
    bool filled;
    uint32_t diffuse, specular;
};
struct LineCall {
    KitVec3 from, to;
    uint32_t colour;
};
struct PerspectiveCall {
    float fovYRad, nearZ, farZ;
};
struct CameraCall {
    KitVec3 eye;
    float v, h, t;  // by angles: vertical and horizontal rotation, twist
};
struct CameraTargetCall {
    KitVec3 eye, target;
};

inline SphereCall sphereOf(const KitCall& c) {
    return {{c.floats[0], c.floats[1], c.floats[2]}, c.floats[3], c.ints[0], c.ints[1] != 0, c.colour,
            static_cast<uint32_t>(c.ints[2])};
}
inline LineCall lineOf(const KitCall& c) {
    return {{c.floats[0], c.floats[1], c.floats[2]}, {c.floats[3], c.floats[4], c.floats[5]}, c.colour};
}
inline PerspectiveCall perspectiveOf(const KitCall& c) { return {c.floats[0], c.floats[1], c.floats[2]}; }
inline CameraCall cameraByAnglesOf(const KitCall& c) {
    return {{c.floats[0], c.floats[1], c.floats[2]}, c.floats[3], c.floats[4], c.floats[5]};
}
inline CameraTargetCall cameraByTargetOf(const KitCall& c) {
    return {{c.floats[0], c.floats[1], c.floats[2]}, {c.floats[3], c.floats[4], c.floats[5]}};
}
// The direction as given to the kit.
inline KitVec3 lightOf(const KitCall& c) { return {c.floats[0], c.floats[1], c.floats[2]}; }

inline std::vector<SphereCall> sphereCalls() { return viewsOf(kCallDrawSphere, sphereOf); }
inline std::vector<LineCall> lineCalls() { return viewsOf(kCallDrawLine3D, lineOf); }
inline std::vector<KitVec3> lightCalls() { return viewsOf(kCallSetLightDirection, lightOf); }

// ---- Models and images ----------------------------------------------------------------------

struct LoadCall {
    int handle;  // -1: the file gave none
    std::string path;
};
struct DuplicateCall {
    int model;   // the new handle
    int source;
};
struct ModelCall {
    int model;
    KitVec3 value;  // the position or the scale
};
struct PaintCall {
    int model, image;
};
struct DrawModelCall {
    int model;
};

// kCallLoadModel or kCallLoadImage.
inline LoadCall loadOf(const KitCall& c) { return {c.ints[0], c.text}; }
inline DuplicateCall duplicateOf(const KitCall& c) { return {c.ints[0], c.ints[1]}; }
// kCallSetModelPosition or kCallSetModelScale.
inline ModelCall modelOf(const KitCall& c) { return {c.ints[0], {c.floats[0], c.floats[1], c.floats[2]}}; }
inline PaintCall paintOf(const KitCall& c) { return {c.ints[0], c.ints[1]}; }
inline DrawModelCall drawModelOf(const KitCall& c) { return {c.ints[0]}; }

// Model and image loads together, in the order made.
inline std::vector<LoadCall> loadCalls() {
    std::vector<LoadCall> found;
    for (const KitCall& call : kitRecordCalls()) {
        if (call.kind == kCallLoadModel || call.kind == kCallLoadImage) found.push_back(loadOf(call));
    }
    return found;
}
inline std::vector<DuplicateCall> duplicateCalls() { return viewsOf(kCallDuplicateModel, duplicateOf); }
// kCallSetModelPosition or kCallSetModelScale.
inline std::vector<ModelCall> modelCalls(KitCallKind kind) { return viewsOf(kind, modelOf); }
inline std::vector<PaintCall> paintCalls() { return viewsOf(kCallSetModelTexture, paintOf); }
