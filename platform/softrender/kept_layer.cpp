// The kept first layer of the window kit: a model drawn first in a frame in flight, with
// everything it is drawn with the same as in the frame before (the ground of the space view
// while the camera stands still), is not drawn again. Its picture, read back once, is laid
// under the frame by the thread that shows it (gl/present.cpp), as a kept picture is.
//
// In the space view the ground, a bowl of about 1,300 faces over some 200,000 pixels, cost
// the renderer's threads 1.3 to 1.8 ms of a 5.4 ms frame (left out in turns), and those
// threads are what every frame waits for; drawn into the depth buffer alone, without its
// colours, it still cost all but 0.35 ms of that, most of it the 4 x 4 blocks of pixels along
// its faces' edges.
//
// What is drawn later must still be hidden where the layer lies in front of it (a star behind
// the hills on the far rim). So the layer's depth is read back too, and the nearest depth of
// the layer in each cell of 16 x 16 pixels kept. Every sphere, line and model drawn over the
// laid layer is checked on this thread against the cells it may touch: where it lies nearer
// than the layer's nearest point in the cell, the layer cannot hide it there; in any other
// cell the layer's own depth is written first, once a frame, by a rectangle whose pixels take
// their depth from the kept image (with the depth test, so that nearer pixels drawn before
// keep theirs). The depth buffer thus holds what the layer drawn first would have left in it
// wherever a later draw can tell the difference, and the picture is the same: a layer blended
// once over the background there gets the same bytes either way (softrender/kept_under.cpp), and where
// two layers blended over each other lie on it a level may differ.
//
// A model is kept in the second frame that draws it first with the same camera, light,
// place, size and image, so that turning the camera costs nothing more; keeping it reads its
// rectangle back from the frame being drawn, which waits once for the renderer.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/gl/kit_state.h"

namespace {

// Depth written from the kept image (a red channel of 32-bit floats, the bottom row first),
// where the layer has any; nearer pixels drawn before keep theirs by the depth test.
const char* const kVertexSource = R"(#version 330 core
layout(location = 0) in vec2 aCornerPx;  // window pixels, from the top left
uniform vec2 uViewport;
void main() { gl_Position = vec4(aCornerPx.x / uViewport.x * 2.0 - 1.0, 1.0 - aCornerPx.y / uViewport.y * 2.0, 0.0, 1.0); }
)";

const char* const kFragmentSource = R"(#version 330 core
uniform sampler2D uDepth;
uniform ivec2 uOrigin;  // the target pixel of the image's lower-left texel
void main() {
    float depth = texelFetch(uDepth, ivec2(gl_FragCoord.xy) - uOrigin, 0).r;
    if (depth >= 1.0) discard;
    gl_FragDepth = depth;
}
)";

constexpr int kCellPx = 16;
// Window depths of a draw and of the layer this close are taken as meeting: the kit's own
// arithmetic and the renderer's differ by far less.
constexpr float kDepthMargin = 1e-5f;

struct KeptLayer {
    SdlLayerKey key{};
    bool haveKey = false;  // `key` is the first model of an earlier frame
    bool kept = false;     // the picture and depth below are that model's
    int left = 0, top = 0, right = 0, bottom = 0;  // window pixels
    int columns = 0, rows = 0;                     // cells, the top row first
    std::shared_ptr<const std::vector<uint32_t>> picture;
    std::vector<float> nearest;  // each cell's nearest depth of the layer; 1 where it has none
    GLuint depthImage = 0, program = 0, vao = 0, vbo = 0;
    GLint uViewport = -1, uOrigin = -1, uDepth = -1;
    // The frame being drawn.
    bool laid = false;  // laid under it: what is drawn with depth must meet the layer's depth
    std::vector<uint8_t> written;  // each cell: the layer's depth written in this frame
    std::vector<float> pending;    // corners of the cells whose depth is to be written
};

KeptLayer& layer() {
    static KeptLayer k;
    return k;
}

// The first thing a frame in flight draws: nothing drawn on it since its clear.
bool firstInFrameInFlight(const KeptLayer& k) {
    const SdlKit& kit = sdlKit();
    if (k.laid || !sdlFramesInFlight() || kit.pixelScale != 1 || kit.targetSamples != 0 || kit.drawnX1 <= kit.drawnX2)
        return false;
    GLint drawingInto = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawingInto);
    return static_cast<GLuint>(drawingInto) == sdlWindowFramebuffer();
}

bool buildProgram(KeptLayer& k) {
    if (k.program != 0) return true;
    k.program = sdlBuildProgram("kept layer depth", kVertexSource, kFragmentSource);
    if (k.program == 0) return false;
    k.uViewport = glGetUniformLocation(k.program, "uViewport");
    k.uOrigin = glGetUniformLocation(k.program, "uOrigin");
    k.uDepth = glGetUniformLocation(k.program, "uDepth");
    glGenVertexArrays(1, &k.vao);
    glGenBuffers(1, &k.vbo);
    glBindVertexArray(k.vao);
    glBindBuffer(GL_ARRAY_BUFFER, k.vbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindVertexArray(0);
    return true;
}

void forget(KeptLayer& k) {
    k.kept = false;
    k.picture = nullptr;
    k.nearest.clear();
    k.written.clear();
}

// Keeps the part of the layer's rectangle that the model covers (its depth nearer than the
// far plane; the box of its corners is larger): its depths, from those of the whole
// rectangle (the bottom row first), its picture in the window's byte order, and the
// rectangle itself. False when the model covers nothing.
bool keepCovered(KeptLayer& k, std::vector<float>& depth) {
    const int width = k.right - k.left, height = k.bottom - k.top;
    int x1 = width, y1 = height, x2 = -1, y2 = -1;  // rows counted from the bottom
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (depth[static_cast<std::size_t>(y) * width + x] >= 1.0f) continue;
            x1 = std::min(x1, x);
            x2 = std::max(x2, x);
            y1 = std::min(y1, y);
            y2 = std::max(y2, y);
        }
    }
    if (x2 < 0) return false;
    const int coveredWidth = x2 + 1 - x1, coveredHeight = y2 + 1 - y1;
    for (int y = 0; y < coveredHeight; ++y) {
        std::copy_n(&depth[static_cast<std::size_t>(y + y1) * width + static_cast<std::size_t>(x1)], coveredWidth,
                    &depth[static_cast<std::size_t>(y) * coveredWidth]);
    }
    depth.resize(static_cast<std::size_t>(coveredWidth) * coveredHeight);
    k.left += x1;
    k.right = k.left + coveredWidth;
    k.bottom -= y1;
    k.top = k.bottom - coveredHeight;
    auto picture = std::make_shared<std::vector<uint32_t>>(depth.size());
    sdlReadBack(sdlWindowFramebuffer(), k.left, sdlKit().targetHeight - k.bottom, coveredWidth, coveredHeight, GL_RGBA,
                GL_UNSIGNED_BYTE, picture->data());
    for (uint32_t& pixel : *picture) pixel = windowByteOrder(pixel);
    k.picture = std::move(picture);
    return true;
}

// Each cell's nearest depth of the layer, from its depths (the bottom row first).
void findNearest(KeptLayer& k, const std::vector<float>& depth) {
    const int width = k.right - k.left, height = k.bottom - k.top;
    k.columns = (width + kCellPx - 1) / kCellPx;
    k.rows = (height + kCellPx - 1) / kCellPx;
    k.nearest.assign(static_cast<std::size_t>(k.columns) * static_cast<std::size_t>(k.rows), 1.0f);
    for (int y = 0; y < height; ++y) {
        const std::size_t rowOfCells = static_cast<std::size_t>((height - 1 - y) / kCellPx) * k.columns;
        for (int x = 0; x < width; ++x) {
            float& cell = k.nearest[rowOfCells + static_cast<std::size_t>(x / kCellPx)];
            cell = std::min(cell, depth[static_cast<std::size_t>(y) * width + x]);
        }
    }
    k.written.assign(k.nearest.size(), 0);
}

// Reads the layer back from the frame within `box`, where the model was just drawn first.
bool readBack(KeptLayer& k, const SdlScreenBox& box) {
    const SdlKit& kit = sdlKit();
    k.left = std::max(0, static_cast<int>(std::floor(box.x1)));
    k.top = std::max(0, static_cast<int>(std::floor(box.y1)));
    k.right = std::min(kit.targetWidth, static_cast<int>(std::ceil(box.x2)));
    k.bottom = std::min(kit.targetHeight, static_cast<int>(std::ceil(box.y2)));
    if (k.left >= k.right || k.top >= k.bottom || k.program == 0) return false;
    std::vector<float> depth(static_cast<std::size_t>(k.right - k.left) * static_cast<std::size_t>(k.bottom - k.top));
    sdlReadBack(sdlWindowFramebuffer(), k.left, kit.targetHeight - k.bottom, k.right - k.left, k.bottom - k.top,
                GL_DEPTH_COMPONENT, GL_FLOAT, depth.data());
    if (!keepCovered(k, depth)) return false;
    findNearest(k, depth);
    if (k.depthImage == 0) glGenTextures(1, &k.depthImage);
    glBindTexture(GL_TEXTURE_2D, k.depthImage);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R32F, k.right - k.left, k.bottom - k.top, 0, GL_RED, GL_FLOAT, depth.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    return true;
}

}  // namespace

bool sdlLayKeptLayer(const SdlLayerKey& key) {
    KeptLayer& k = layer();
    if (!k.kept || !firstInFrameInFlight(k) || std::memcmp(&key, &k.key, sizeof key) != 0) return false;
    if (!sdlLayUnderFrame(k.left, k.top, k.right, k.bottom, k.picture)) return false;
    k.laid = true;
    std::fill(k.written.begin(), k.written.end(), 0);
    k.pending.clear();
    return true;
}

bool sdlFirstLayerComing() { return firstInFrameInFlight(layer()); }

void sdlKeepLayer(const SdlLayerKey& key, const SdlScreenBox& box) {
    KeptLayer& k = layer();
    const bool again = k.haveKey && std::memcmp(&key, &k.key, sizeof key) == 0;
    if (again && k.kept) return;
    forget(k);
    k.key = key;
    k.haveKey = true;
    if (again && box.placed) k.kept = readBack(k, box);
}

void sdlKeptLayerMeets(float x1, float y1, float x2, float y2, float farthestDepth) {
    KeptLayer& k = layer();
    if (!k.laid) return;
    const float left = std::max(x1, static_cast<float>(k.left)), right = std::min(x2, static_cast<float>(k.right));
    const float top = std::max(y1, static_cast<float>(k.top)), bottom = std::min(y2, static_cast<float>(k.bottom));
    if (!(left < right && top < bottom)) return;
    const int column1 = static_cast<int>(left - static_cast<float>(k.left)) / kCellPx;
    const int column2 = std::min(static_cast<int>(right - static_cast<float>(k.left)) / kCellPx, k.columns - 1);
    const int row1 = static_cast<int>(top - static_cast<float>(k.top)) / kCellPx;
    const int row2 = std::min(static_cast<int>(bottom - static_cast<float>(k.top)) / kCellPx, k.rows - 1);
    for (int row = row1; row <= row2; ++row) {
        for (int column = column1; column <= column2; ++column) {
            const std::size_t cell = static_cast<std::size_t>(row) * k.columns + static_cast<std::size_t>(column);
            if (k.written[cell] != 0 || farthestDepth + kDepthMargin < k.nearest[cell]) continue;
            k.written[cell] = 1;
            const float cx1 = static_cast<float>(k.left + column * kCellPx), cy1 = static_cast<float>(k.top + row * kCellPx);
            const float cx2 = std::min(cx1 + kCellPx, static_cast<float>(k.right));
            const float cy2 = std::min(cy1 + kCellPx, static_cast<float>(k.bottom));
            k.pending.insert(k.pending.end(), {cx1, cy1, cx2, cy1, cx2, cy2, cx1, cy1, cx2, cy2, cx1, cy2});
        }
    }
}

void sdlKeptLayerMeetsAll() {
    const KeptLayer& k = layer();
    sdlKeptLayerMeets(static_cast<float>(k.left), static_cast<float>(k.top), static_cast<float>(k.right),
                      static_cast<float>(k.bottom), 1.0f);
}

bool sdlKeptLayerLaid() { return layer().laid; }

void sdlKeptLayerInit() { buildProgram(layer()); }

void sdlKeptLayerWriteDepth() {
    KeptLayer& k = layer();
    if (k.pending.empty()) return;
    const SdlKit& kit = sdlKit();
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glUseProgram(k.program);
    glUniform2f(k.uViewport, static_cast<float>(kit.targetWidth), static_cast<float>(kit.targetHeight));
    glUniform2i(k.uOrigin, k.left, kit.targetHeight - k.bottom);
    glUniform1i(k.uDepth, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, k.depthImage);
    glBindVertexArray(k.vao);
    glBindBuffer(GL_ARRAY_BUFFER, k.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(k.pending.size() * sizeof(float)), k.pending.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(k.pending.size() / 2));
    glBindVertexArray(0);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    k.pending.clear();
}

void sdlKeptLayerFrameBegins() {
    KeptLayer& k = layer();
    k.laid = false;
    k.pending.clear();
}

void sdlKeptLayerShutdown() {
    KeptLayer& k = layer();
    if (k.program != 0) glDeleteProgram(k.program);
    if (k.vao != 0) glDeleteVertexArrays(1, &k.vao);
    if (k.vbo != 0) glDeleteBuffers(1, &k.vbo);
    if (k.depthImage != 0) glDeleteTextures(1, &k.depthImage);
    k = KeptLayer{};
}
