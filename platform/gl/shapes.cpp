// Rectangles and circles of the window kit, as triangles of the flat batch: plain colour, and
// the outlines smoothed as bands (gl/flat.cpp). Pixel (x, y) is the square from (x, y) to
// (x + 1, y + 1).
#include <algorithm>
#include <cmath>

#include "platform/kit.h"
#include "platform/gl/kit_state.h"

namespace {

constexpr float kTwoPi = 6.28318530718f;

// Segments enough that the chords stay within a tenth of a pixel of the circle: a chord of
// angle 2 pi / n lies r (1 - cos(pi / n)), about r (pi / n)^2 / 2, inside it. Every segment
// is a few thin triangles, each a fixed cost to a software renderer.
int segmentsFor(float radius) {
    return std::clamp(static_cast<int>(std::ceil(3.1415927f * std::sqrt(5.0f * radius))), 16, 256);
}

// A filled rectangle at least this many window pixels wide and high is cleared to its colour
// instead of drawn. The software renderer shades every pixel of a quad, even of one colour
// without blending: the inset map's black ground, 300 x 300, cost 5.0 million instructions a
// frame of the ground view as a quad and 2.6 million as a clear of that part of the target
// (which Mesa draws as a plainer quad of its own). A clear ends the batches before it, so a
// rectangle narrower or lower than a renderer tile stays a quad in the 2D batch.
constexpr float kClearedRectPx = static_cast<float>(kSdlRendererTilePx);

// Sets the target's pixels from (left, top) up to (right, bottom), window pixels, to the
// colour, alpha included, just as the unblended quad of a filled rectangle does. What was
// asked for before it is drawn first, so that it lies underneath.
void clearRect(float left, float top, float right, float bottom, SdlColour c) {
    sdlFlush();
    const SdlKit& kit = sdlKit();
    const int scale = kit.pixelScale;
    const int x = static_cast<int>(left) * scale, width = static_cast<int>(right - left) * scale;
    const int height = static_cast<int>(bottom - top) * scale;
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, kit.targetHeight - static_cast<int>(bottom) * scale, width, height);
    glClearColor(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace

// The rectangle covers the pixels from (x1, y1) up to but not including (x2, y2); the
// outline is the one-pixel border inside it.
void kitDrawRect(int x1Px, int y1Px, int x2Px, int y2Px, uint32_t colour, bool filled) {
    if (!sdlKit().open) return;
    const float left = static_cast<float>(std::min(x1Px, x2Px)), right = static_cast<float>(std::max(x1Px, x2Px));
    const float top = static_cast<float>(std::min(y1Px, y2Px)), bottom = static_cast<float>(std::max(y1Px, y2Px));
    if (right <= left || bottom <= top) return;
    const SdlColour c = unpackColour(colour);
    if (filled && right - left >= kClearedRectPx && bottom - top >= kClearedRectPx) {
        clearRect(left, top, right, bottom, c);
        return;
    }
    float u = 0.0f, v = 0.0f;
    const bool solid = filled || right - left <= 2.0f || bottom - top <= 2.0f;
    sdlUseWhite(u, v, !solid);
    if (solid) {
        sdlFlatQuad(left, top, right, bottom, u, v, u, v, c);
        return;
    }
    sdlFlatQuad(left, top, right, top + 1.0f, u, v, u, v, c);
    sdlFlatQuad(left, bottom - 1.0f, right, bottom, u, v, u, v, c);
    sdlFlatQuad(left, top + 1.0f, left + 1.0f, bottom - 1.0f, u, v, u, v, c);
    sdlFlatQuad(right - 1.0f, top + 1.0f, right, bottom - 1.0f, u, v, u, v, c);
}

namespace {

// A band of the circle between radii `inner` and `outer`, as n quads around the centre; the
// vertices of each edge take the texture coordinates and colour of `innerEdge` and `outerEdge`.
void ringBand(float x0, float y0, float inner, float outer, int n, SdlFlatVertex innerEdge,
              SdlFlatVertex outerEdge) {
    if (!(outer > inner)) return;
    for (int k = 0; k < n; ++k) {
        const float a0 = kTwoPi * static_cast<float>(k) / static_cast<float>(n);
        const float a1 = kTwoPi * static_cast<float>(k + 1) / static_cast<float>(n);
        const float c0 = std::cos(a0), s0 = std::sin(a0), c1 = std::cos(a1), s1 = std::sin(a1);
        const auto at = [&](SdlFlatVertex edge, float radius, float c, float s) {
            edge.x = x0 + radius * c;
            edge.y = y0 + radius * s;
            return edge;
        };
        const SdlFlatVertex o0 = at(outerEdge, outer, c0, s0), o1 = at(outerEdge, outer, c1, s1);
        const SdlFlatVertex i0 = at(innerEdge, inner, c0, s0), i1 = at(innerEdge, inner, c1, s1);
        sdlFlatTriangle(o0, o1, i1);
        sdlFlatTriangle(o0, i1, i0);
    }
}

// The same band in plain colour, its opacity going from `innerAlpha` to `outerAlpha`.
void fadingBand(float x0, float y0, float inner, float outer, int n, float u, float v, SdlColour colour,
                float innerAlpha, float outerAlpha) {
    SdlColour ci = colour, co = colour;
    ci.a = static_cast<uint8_t>(std::lround(255.0f * innerAlpha));
    co.a = static_cast<uint8_t>(std::lround(255.0f * outerAlpha));
    ringBand(x0, y0, inner, outer, n, {0.0f, 0.0f, u, v, ci}, {0.0f, 0.0f, u, v, co});
}

}  // namespace

// A filled circle is the disc of radius + 0.5 about the middle of the centre pixel (radius 0
// is that one pixel); an outline is a ring `thickness` pixels wide centred on the radius.
// With smooth edges each edge fades over one pixel, centred on it, as the share of a pixel
// the shape covers would.
void kitDrawCircle(int cxPx, int cyPx, int radiusPx, uint32_t colour, bool filled, int thicknessPx) {
    if (!sdlKit().open || radiusPx < 0) return;
    const SdlColour c = unpackColour(colour);
    const float x0 = static_cast<float>(cxPx) + 0.5f, y0 = static_cast<float>(cyPx) + 0.5f;
    const float r = static_cast<float>(radiusPx);
    const int n = segmentsFor(r + 1.0f);
    const bool smooth = sdlSmoothEdges();
    // Half the width of a fade: half a pixel of the framebuffer drawn into.
    const float fade = 0.5f / static_cast<float>(sdlKit().pixelScale);
    float u = 0.0f, v = 0.0f;
    if (filled || !smooth) sdlUseWhite(u, v);
    if (filled) {
        const float outer = r + 0.5f;
        const float core = smooth ? std::max(outer - fade, 0.0f) : outer;
        for (int k = 0; k < n; ++k) {
            const float a0 = kTwoPi * static_cast<float>(k) / static_cast<float>(n);
            const float a1 = kTwoPi * static_cast<float>(k + 1) / static_cast<float>(n);
            sdlFlatTriangle({x0, y0, u, v, c},
                            {x0 + core * std::cos(a0), y0 + core * std::sin(a0), u, v, c},
                            {x0 + core * std::cos(a1), y0 + core * std::sin(a1), u, v, c});
        }
        if (smooth) {
            fadingBand(x0, y0, core, outer + fade, n, u, v, c, std::min(outer / (2.0f * fade), 1.0f), 0.0f);
        }
        return;
    }
    const float half = static_cast<float>(std::max(thicknessPx, 1)) * 0.5f;
    const float outer = r + half, inner = std::max(r - half, 0.0f);
    if (!smooth) {
        fadingBand(x0, y0, inner, outer, n, u, v, c, 1.0f, 1.0f);
        return;
    }
    // Fades across the inner and the outer edge, a ring one pixel wide being a fade in and out
    // about its radiusPx: one band from the inner fade to the outer, where each pixel works out
    // its coverage from its distance to the middle of the ring, in units of the fades' width
    // (gl/flat.cpp). That is half the triangles of a band for each fade, and a software
    // renderer pays for every triangle.
    const float middle = 0.5f * (inner + outer), unit = 2.0f * fade;
    const float from = std::max(inner - fade, 0.0f), to = outer + fade;
    const float full = (outer - inner) / (2.0f * unit) + 0.5f;  // the middle's coverage before the clamp
    sdlFlatUseBands();
    ringBand(x0, y0, from, to, n, {0.0f, 0.0f, (from - middle) / unit, full, c},
             {0.0f, 0.0f, (to - middle) / unit, full, c});
}
