// The sky's light: the model on a grid, the dome and the read-back.
#include "view/sky_glow.h"

#include <cmath>

#include "atmosphere/limiting_magnitude.h"
#include "view/sky_sphere.h"

namespace {

constexpr double kColumnDeg = 360.0 / kGlowColumns;

bool sameScene(const SkyScene& a, const SkyScene& b) {
    return a.sunAltitudeDeg == b.sunAltitudeDeg && a.sunAzimuthDeg == b.sunAzimuthDeg &&
           a.moonAltitudeDeg == b.moonAltitudeDeg && a.moonAzimuthDeg == b.moonAzimuthDeg &&
           a.moonPhaseAngleDeg == b.moonPhaseAngleDeg;
}

KitVec3 domePoint(int row, int column) {
    const KitVec3 p = skyPoint(column * kColumnDeg, kGlowAltitudesDeg[row]);
    const float s = static_cast<float>(kGlowRadiusWorld / kSkyRadiusWorld);
    return {p.x * s, p.y * s, p.z * s};
}

// Where a direction falls in the grid: the rows and columns either side and the weights of
// the second of each.
struct Cell {
    int row0, row1, column0, column1;
    double rowWeight, columnWeight;
};

Cell cellOf(double altitudeDeg, double azimuthDeg) {
    Cell c{};
    const double h = altitudeDeg < 0.0 ? 0.0 : (altitudeDeg > 90.0 ? 90.0 : altitudeDeg);
    int row = 1;
    while (row < kGlowRows - 2 && h > kGlowAltitudesDeg[row + 1]) ++row;
    c.row0 = row;
    c.row1 = row + 1;
    c.rowWeight = (h - kGlowAltitudesDeg[row]) / (kGlowAltitudesDeg[row + 1] - kGlowAltitudesDeg[row]);
    double a = std::fmod(azimuthDeg, 360.0);
    if (!(a >= 0.0)) a = a < 0.0 ? a + 360.0 : 0.0;
    const double at = a / kColumnDeg;
    c.column0 = static_cast<int>(at) % kGlowColumns;
    c.column1 = (c.column0 + 1) % kGlowColumns;
    c.columnWeight = at - std::floor(at);
    return c;
}

template <typename Value>
double blend(const Cell& c, Value value) {
    const double low = value(c.row0, c.column0) * (1.0 - c.columnWeight) + value(c.row0, c.column1) * c.columnWeight;
    const double high = value(c.row1, c.column0) * (1.0 - c.columnWeight) + value(c.row1, c.column1) * c.columnWeight;
    return low * (1.0 - c.rowWeight) + high * c.rowWeight;
}

}  // namespace

void updateSkyGlow(SkyGlow& glow, const SkyScene& scene) {
    if (glow.sampled && sameScene(glow.scene, scene)) return;
    glow.sampled = true;
    glow.scene = scene;
    glow.lit = false;
    for (int row = 1; row < kGlowRows; ++row) {
        for (int column = 0; column < kGlowColumns; ++column) {
            const SkySample s = skySample(scene, kGlowAltitudesDeg[row], column * kColumnDeg);
            glow.limitMag[row][column] = static_cast<float>(windowLimitingMagnitude(s.brightnessNl));
            glow.rgb[row][column][0] = s.red;
            glow.rgb[row][column][1] = s.green;
            glow.rgb[row][column][2] = s.blue;
            glow.lit = glow.lit || s.red != 0 || s.green != 0 || s.blue != 0;
        }
    }
    // Below the horizon the dome keeps the horizon's colour.
    for (int column = 0; column < kGlowColumns; ++column) {
        glow.limitMag[0][column] = glow.limitMag[1][column];
        for (int k = 0; k < 3; ++k) glow.rgb[0][column][k] = glow.rgb[1][column][k];
    }
    glow.triangles.clear();
    if (!glow.lit) return;
    const auto corner = [&](int row, int column) {
        const uint8_t* c = glow.rgb[row][column % kGlowColumns];
        return KitColourVertex{domePoint(row, column), kitColour(c[0], c[1], c[2])};
    };
    for (int row = 0; row + 1 < kGlowRows; ++row) {
        for (int column = 0; column < kGlowColumns; ++column) {
            const KitColourVertex a = corner(row, column), b = corner(row, column + 1);
            const KitColourVertex c = corner(row + 1, column), d = corner(row + 1, column + 1);
            glow.triangles.insert(glow.triangles.end(), {a, b, d});
            // The top row's upper corners are all the zenith: one triangle a cell.
            if (row + 2 < kGlowRows) glow.triangles.insert(glow.triangles.end(), {a, d, c});
        }
    }
}

void drawSkyGlow(const SkyGlow& glow) {
    if (!glow.lit) return;
    kitDrawColourTriangles(glow.triangles.data(), static_cast<int>(glow.triangles.size()));
}

double glowLimitMag(const SkyGlow& glow, double altitudeDeg, double azimuthDeg) {
    const Cell c = cellOf(altitudeDeg, azimuthDeg);
    return blend(c, [&](int row, int column) { return static_cast<double>(glow.limitMag[row][column]); });
}

void glowColour(const SkyGlow& glow, double altitudeDeg, double azimuthDeg, int rgb[3]) {
    const Cell c = cellOf(altitudeDeg, azimuthDeg);
    for (int k = 0; k < 3; ++k) {
        rgb[k] = static_cast<int>(
            std::lround(blend(c, [&](int row, int column) { return static_cast<double>(glow.rgb[row][column][k]); })));
    }
}
