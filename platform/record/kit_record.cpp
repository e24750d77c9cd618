// The recording kit: the window, input, drawing, models, images and dialog of the kit,
// kept as a plain list of calls for tests. The camera runs the same mathematics as the
// window kit, so view-volume tests and projections are the real ones.
#include <cstdarg>
#include <cstdio>

#include <unistd.h>

#include "platform/shared/camera_math.h"
#include "platform/record/kit_record.h"
#include "platform/record/record_ui.h"
#include "platform/shared/utf_decode.h"
#include "platform/system/regular_file.h"

namespace {

// Stands in for a window by appending a KitCall to one list for each recorded request and
// answering reads from values the test has set. Everything lives in the single RecordState behind
// state(): the list, the input, the switches for failures, the loaded assets and the camera.
// Recording functions go through record(), then fill the slots of the entry it returns. The camera
// setters also change the live camera, which the projection functions read, so their order
// matters. Models and images are only paths, and a handle is an index into its list.
struct RecordedAsset {
    std::string path;
};

struct RecordState {
    std::vector<KitCall> calls;
    uint8_t keys[256] = {};
    int mouseX = 0;
    int mouseY = 0;
    int mouseButtons = 0;
    int wheelNotches = 0;
    bool windowClosed = false;
    bool windowExposed = false;
    bool initFails = false;
    bool warningShown = true;
    KitRecordAssetLoading assetLoading = kAssetsFromFiles;
    std::vector<RecordedAsset> models;
    std::vector<RecordedAsset> images;
    KitCameraState camera = cameraInitial();
};

// Built on first use, so the kit also works when called during static initialisation of another
// file.
RecordState& state() {
    static RecordState recorded;
    return recorded;
}

// Value-initialising the call makes unused ints, floats and colour read as 0. The returned
// reference points into the vector, so fill it before the next call is recorded: another push_back
// may move the entries.
KitCall& record(KitCallKind kind) {
    KitCall call{};
    call.kind = kind;
    state().calls.push_back(call);
    return state().calls.back();
}

// Fills from slot 0 in list order and leaves the rest at 0. A list may hold at most six values,
// the size of KitCall's ints.
void setInts(KitCall& call, std::initializer_list<int> values) {
    int i = 0;
    for (int value : values) call.ints[i++] = value;
}

// Works as setInts does, with room for nine values.
void setFloats(KitCall& call, std::initializer_list<float> values) {
    int i = 0;
    for (float value : values) call.floats[i++] = value;
}

// Opens the file only to see whether it can be opened, then gives the descriptor back; the
// contents are not read.
bool fileOpens(const char* path) {
    const int fd = openRegularFile(path);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

// Gives the index of the new entry as its handle, so the third successful load into a list returns
// 2. A null path fails in every mode, and kAssetsAlways skips the look at the file. Entries are
// never removed singly, which keeps earlier handles valid until kitRecordReset.
int addAsset(std::vector<RecordedAsset>& assets, const char* path) {
    const KitRecordAssetLoading loading = state().assetLoading;
    if (loading == kAssetsNever || path == nullptr) return -1;
    if (loading == kAssetsFromFiles && !fileOpens(path)) return -1;
    assets.push_back(RecordedAsset{path});
    return static_cast<int>(assets.size()) - 1;
}

// Refuses the -1 of a failed load as well as indexes past the end, so callers can pass on any
// handle they were given.
bool validHandle(const std::vector<RecordedAsset>& assets, int handle) {
    return handle >= 0 && handle < static_cast<int>(assets.size());
}


void recordText(int x, int y, uint32_t colour, std::string text) {
    KitCall& call = record(kCallDrawText);
    setInts(call, {x, y});
    call.colour = colour;
    call.text = std::move(text);
}

}  // namespace

// ---- Recording controls --------------------------------------------------------------------

const std::vector<KitCall>& kitRecordCalls() { return state().calls; }
// Drops only the list: input, handles and camera stay, so a test can set a scene up, clear, and
// then look at the calls of one frame.
void kitRecordClearCalls() { state().calls.clear(); }
void kitRecordReset() {
    // Assigning a fresh state brings back every default at once, including the initial camera.
    // Handles given out before this no longer name anything.
    state() = RecordState{};
    recordUiReset();
}
// Called from kitUiEndFrame, so a drawn UI frame takes its place in order among the other calls.
void recordUiDrawn(int windows, int vertices) { setInts(record(kCallUiDraw), {windows, vertices}); }
void kitRecordSetKey(int scanCode, bool down) {
    // Codes outside the 256-entry table are ignored.
    if (scanCode >= 0 && scanCode < 256) state().keys[scanCode] = down ? 1 : 0;
}
void kitRecordSetMouse(int x, int y) {
    state().mouseX = x;
    state().mouseY = y;
}
void kitRecordSetMouseButtons(int buttons) { state().mouseButtons = buttons; }
// Notches add up until they are read: 2 and then -1 make kitGetWheelNotches return 1.
void kitRecordAddWheelNotches(int notches) { state().wheelNotches += notches; }
void kitRecordSetWindowClosed(bool closed) { state().windowClosed = closed; }
void kitRecordSetWindowExposed() { state().windowExposed = true; }
void kitRecordSetInitFails(bool fails) { state().initFails = fails; }
void kitRecordSetWarningShown(bool shown) { state().warningShown = shown; }
void kitRecordSetAssetLoading(KitRecordAssetLoading loading) { state().assetLoading = loading; }
std::string kitRecordModelPath(int model) {
    return validHandle(state().models, model) ? state().models[model].path : std::string();
}
std::string kitRecordImagePath(int image) {
    return validHandle(state().images, image) ? state().images[image].path : std::string();
}

// ---- Settings and lifetime ------------------------------------------------------------------

void kitSetWindowTitle(const char* utf8Title) { record(kCallSetWindowTitle).text = utf8Title; }
void kitSetScreenSize(int widthPx, int heightPx, int colourBits) {
    setInts(record(kCallSetScreenSize), {widthPx, heightPx, colourBits});
}
void kitSetRunWhileInactive(bool run) { setInts(record(kCallSetRunWhileInactive), {run ? 1 : 0}); }
void kitSetMultisample(int samples) { setInts(record(kCallSetMultisample), {samples}); }
void kitSetVsync(bool on) { setInts(record(kCallSetVsync), {on ? 1 : 0}); }
void kitSetDefaultFont(int sizePixels, int thickness) {
    setInts(record(kCallSetDefaultFont), {sizePixels, thickness});
}
void kitSetBackgroundColour(int red, int green, int blue) {
    setInts(record(kCallSetBackgroundColour), {red, green, blue});
}
int kitInit() {
    // A failing start is recorded too, with -1 in ints[0], but it does not mark the window as
    // exposed.
    const int result = state().initFails ? -1 : 0;
    setInts(record(kCallInit), {result});
    if (result == 0) state().windowExposed = true;
    return result;
}
// Leaves only a record; assets, camera and input keep their values until kitRecordReset.
void kitShutdown() { record(kCallShutdown); }
// Stays 0 whatever kitSetMultisample asked for, since nothing is rendered.
int kitMultisampleCount() { return 0; }

// ---- Per frame --------------------------------------------------------------------------------

bool kitProcessMessages() {
    // The flag is not used up by reading: every later call reports the end too, until the test
    // sets it to false or resets the kit.
    const bool end = state().windowClosed;
    setInts(record(kCallProcessMessages), {end ? 1 : 0});
    return end;
}
void kitGetMousePoint(int& xPx, int& yPx) {
    xPx = state().mouseX;
    yPx = state().mouseY;
}
int kitGetMouseButtons() { return state().mouseButtons; }
void kitGetKeyStates(uint8_t keys[256]) {
    for (int i = 0; i < 256; ++i) keys[i] = state().keys[i];
}
// There are no pictures to read back: the recording kit draws nothing.
bool kitBeginOffscreen(int, int) { return false; }
bool kitEndOffscreen(uint8_t*) { return false; }

bool kitTakeWindowExposed() {
    // Reading clears the flag, so one exposure is reported once, however many times it was set in
    // between.
    const bool exposed = state().windowExposed;
    state().windowExposed = false;
    return exposed;
}
int kitGetWheelNotches() {
    // Takes the whole sum and sets it to zero, so that the same notches are not counted in two
    // frames.
    const int notches = state().wheelNotches;
    state().wheelNotches = 0;
    return notches;
}
void kitClearScreen() { record(kCallClearScreen); }
void kitPresent() { record(kCallPresent); }
// Neither this nor kitShownFrames leaves a record; the frame figures come back value-initialised.
void kitFinishPresent() {}
void kitShownFrames(KitShownFrames& out) { out = KitShownFrames{}; }

// ---- Colours and 2D -------------------------------------------------------------------------

void kitDrawRect(int x1Px, int y1Px, int x2Px, int y2Px, uint32_t colour, bool filled) {
    KitCall& call = record(kCallDrawRect);
    setInts(call, {x1Px, y1Px, x2Px, y2Px, filled ? 1 : 0});
    call.colour = colour;
}
void kitDrawCircle(int cxPx, int cyPx, int radiusPx, uint32_t colour, bool filled, int thicknessPx) {
    KitCall& call = record(kCallDrawCircle);
    setInts(call, {cxPx, cyPx, radiusPx, filled ? 1 : 0, thicknessPx});
    call.colour = colour;
}
// A null text is recorded as an empty one, as std::string cannot be built from a null pointer.
void kitDrawText(int xPx, int yPx, uint32_t colour, const char* utf8Text) {
    recordText(xPx, yPx, colour, utf8Text != nullptr ? utf8Text : "");
}
void kitDrawText16(int xPx, int yPx, uint32_t colour, const char16_t* text) {
    recordText(xPx, yPx, colour, utf16ToUtf8(text));
}
void kitDrawTextF(int xPx, int yPx, uint32_t colour, const char* utf8Format, ...) {
    // vsnprintf ends the text with a zero within the buffer, so at most 1023 bytes are recorded
    // and anything longer is cut.
    char buffer[1024];
    va_list arguments;
    va_start(arguments, utf8Format);
    std::vsnprintf(buffer, sizeof buffer, utf8Format, arguments);
    va_end(arguments);
    recordText(xPx, yPx, colour, buffer);
}

// ---- Camera and 3D ----------------------------------------------------------------------------

void kitSetPerspective(float fovYRad, float nearWorld, float farWorld) {
    setFloats(record(kCallSetPerspective), {fovYRad, nearWorld, farWorld});
    // Recording alone would leave the projection functions below on the old view; the live camera
    // must follow each setter.
    cameraSetPerspective(state().camera, fovYRad, nearWorld, farWorld);
}
void kitSetCameraByAngles(KitVec3 position, float vRad, float hRad, float tRad) {
    setFloats(record(kCallSetCameraByAngles), {position.x, position.y, position.z, vRad, hRad, tRad});
    cameraSetByAngles(state().camera, position, vRad, hRad, tRad);
}
void kitSetCameraByTarget(KitVec3 position, KitVec3 target) {
    setFloats(record(kCallSetCameraByTarget),
              {position.x, position.y, position.z, target.x, target.y, target.z});
    cameraSetByTarget(state().camera, position, target);
}
void kitSetLightDirection(KitVec3 direction) {
    setFloats(record(kCallSetLightDirection), {direction.x, direction.y, direction.z});
    cameraSetLightDirection(state().camera, direction);
}
KitVec3 kitLightDirection() {
    // Reads what the camera keeps, not the arguments in the call list.
    const glm::vec3 d = state().camera.lightDirection;
    return {d.x, d.y, d.z};
}
KitVec3 kitNormalize(KitVec3 v) { return normalizeVec3(v); }
bool kitOutsideViewVolume(KitVec3 point) { return cameraOutsideViewVolume(state().camera, point); }
KitVec3 kitWorldToScreen(KitVec3 point) { return cameraWorldToScreen(state().camera, point); }
KitVec3 kitCameraEye() {
    const glm::vec3 e = state().camera.eye;
    return {e.x, e.y, e.z};
}
void kitDrawSphere(KitVec3 centre, float radiusWorld, int divisions, uint32_t diffuse, uint32_t specular,
                   bool filled) {
    KitCall& call = record(kCallDrawSphere);
    // The specular colour shares the int slots because KitCall has one colour field, which holds
    // the diffuse one. Cast ints[2] back to uint32_t to compare it.
    setInts(call, {divisions, filled ? 1 : 0, static_cast<int>(specular)});
    setFloats(call, {centre.x, centre.y, centre.z, radiusWorld});
    call.colour = diffuse;
}
void kitDrawLine3D(KitVec3 from, KitVec3 to, uint32_t colour) {
    KitCall& call = record(kCallDrawLine3D);
    setFloats(call, {from.x, from.y, from.z, to.x, to.y, to.z});
    call.colour = colour;
}
void kitDrawColourTriangles(const KitColourVertex* vertices, int vertexCount) {
    if (vertices == nullptr || vertexCount < 3) return;
    // Only whole triangles are kept: with 8 vertices, 8 % 3 is 2, so the first 6 are recorded.
    // Fewer than 3 leave no record at all.
    const int used = vertexCount - vertexCount % 3;
    KitCall& call = record(kCallDrawColourTriangles);
    setInts(call, {used});
    // Copies the corners, so the caller may reuse its array after the call.
    call.mesh.assign(vertices, vertices + used);
}

// ---- Models and images ----------------------------------------------------------------------

int kitLoadModel(const char* path) {
    const int handle = addAsset(state().models, path);
    // A failed load is recorded as well, with handle -1 and the path asked for, so a test can see
    // what was tried.
    KitCall& call = record(kCallLoadModel);
    setInts(call, {handle});
    call.text = path != nullptr ? path : "";
    return handle;
}
int kitDuplicateModel(int model) {
    int handle = -1;
    if (validHandle(state().models, model)) {
        // Copies the path into a new entry with a handle of its own. push_back copes with an
        // argument from the same vector even when it has to grow.
        state().models.push_back(state().models[model]);
        handle = static_cast<int>(state().models.size()) - 1;
    }
    // Unlike the model setters below, an invalid source still leaves a record, with -1 as the new
    // handle.
    setInts(record(kCallDuplicateModel), {handle, model});
    return handle;
}
void kitSetModelScale(int model, KitVec3 scale) {
    // An invalid model leaves no record, here and in the other model setters, so a call in the
    // list implies a handle that was valid at that time.
    if (!validHandle(state().models, model)) return;
    KitCall& call = record(kCallSetModelScale);
    setInts(call, {model});
    setFloats(call, {scale.x, scale.y, scale.z});
}
void kitSetModelPosition(int model, KitVec3 position) {
    if (!validHandle(state().models, model)) return;
    KitCall& call = record(kCallSetModelPosition);
    setInts(call, {model});
    setFloats(call, {position.x, position.y, position.z});
}
void kitSetModelTexture(int model, int image) {
    // Each handle is checked against its own list, as model 0 and image 0 are unrelated.
    if (!validHandle(state().models, model) || !validHandle(state().images, image)) return;
    setInts(record(kCallSetModelTexture), {model, image});
}
void kitSetModelAirlight(int model, uint32_t colour) {
    if (!validHandle(state().models, model)) return;
    KitCall& call = record(kCallSetModelAirlight);
    setInts(call, {model});
    call.colour = colour;
}
void kitDrawModel(int model) {
    if (!validHandle(state().models, model)) return;
    setInts(record(kCallDrawModel), {model});
}
int kitLoadImage(const char* path) {
    const int handle = addAsset(state().images, path);
    KitCall& call = record(kCallLoadImage);
    setInts(call, {handle});
    call.text = path != nullptr ? path : "";
    return handle;
}
void kitDrawImage(int xPx, int yPx, int image, bool transparent) {
    if (!validHandle(state().images, image)) return;
    setInts(record(kCallDrawImage), {xPx, yPx, image, transparent ? 1 : 0});
}
void kitDrawImageF(float xPx, float yPx, int image, bool transparent) {
    if (!validHandle(state().images, image)) return;
    KitCall& call = record(kCallDrawImageF);
    // The image is in ints[0] here but in ints[2] for kitDrawImage, because the position goes into
    // the floats.
    setInts(call, {image, transparent ? 1 : 0});
    setFloats(call, {xPx, yPx});
}
void kitSetImageFiltering(int mode) { setInts(record(kCallSetImageFiltering), {mode}); }

// ---- Dialog -------------------------------------------------------------------------------------

bool kitShowWarning(const char* utf8Text, const char* utf8Caption) {
    const bool shown = state().warningShown;
    // The message is recorded whether or not the box counts as shown, so a test of the failing
    // case can still read it.
    KitCall& call = record(kCallShowWarning);
    setInts(call, {shown ? 1 : 0});
    call.text = utf8Text != nullptr ? utf8Text : "";
    call.caption = utf8Caption != nullptr ? utf8Caption : "";
    return shown;
}
