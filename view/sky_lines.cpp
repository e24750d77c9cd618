// The lines of the sky and the directions.
#include "view/sky_lines.h"

#include <cmath>
#include <cstdio>

#include "time/refraction.h"
#include "view/sky_sphere.h"
#include "view/view_mode.h"

namespace {

constexpr double kGroundRimRadiusWorld = 98.0;

struct LineLook {
    uint32_t line, label;
};

LineLook azimuthalLook() { return {kitColour(45, 95, 55), kitColour(90, 170, 100)}; }
LineLook equatorialLook() { return {kitColour(40, 70, 125), kitColour(90, 140, 220)}; }
LineLook equatorLook() { return {kitColour(150, 60, 60), kitColour(230, 110, 110)}; }
LineLook eclipticLook() { return {kitColour(150, 130, 40), kitColour(235, 210, 90)}; }
LineLook meridianLook() { return {kitColour(120, 70, 150), kitColour(190, 130, 230)}; }

KitVec3 pointOf(const HorizontalPlace& p) { return skyPoint(p.azimuthDeg, p.altitudeDeg); }

// Where the chords go, and their length along the line, degrees: 5 in the ground view (a
// chord's middle then lies 0.05 degrees, half a pixel, inside the circle), 10 seen from
// space, where the sphere is drawn at a quarter of that scale.
struct ChordSink {
    std::vector<SkyLineChord>* chords;
    double stepDeg;
    bool grid;  // the chords now made are a grid's
};

// The point of the chord from a to b where a quantity that is linear along it, fa at a and
// fb at b (of opposite signs), is 0.
KitVec3 whereZero(KitVec3 a, KitVec3 b, double fa, double fb) {
    const float t = static_cast<float>(fa / (fa - fb));
    return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z)};
}

// The point of the chord in the horizon's plane (y = 0), one end on either side.
KitVec3 onTheHorizon(KitVec3 a, KitVec3 b) {
    KitVec3 p = whereZero(a, b, a.y, b.y);
    p.y = 0.0f;
    return p;
}

// A chord, unless the ground hides both its ends; where it hides one, the chord is cut at
// the horizon, so that seen from space no line runs on under the ground's rim.
void chord(ChordSink& out, const HorizontalPlace& a, const HorizontalPlace& b, uint32_t colour,
           bool groundHides) {
    const bool aHidden = groundHides && a.altitudeDeg < 0.0, bHidden = groundHides && b.altitudeDeg < 0.0;
    if (aHidden && bHidden) return;
    KitVec3 from = pointOf(a), to = pointOf(b);
    if (aHidden) from = onTheHorizon(from, to);
    if (bHidden) to = onTheHorizon(from, to);
    out.chords->push_back({from, to, colour, out.grid});
}

// A line given as places along a parameter from `from` to `to`, in chords.
template <typename PlaceAt>
void polyline(ChordSink& out, double fromDeg, double toDeg, PlaceAt placeAt, uint32_t colour,
              bool groundHides) {
    const int steps = static_cast<int>(std::lround((toDeg - fromDeg) / out.stepDeg));
    HorizontalPlace last = placeAt(fromDeg);
    for (int i = 1; i <= steps; ++i) {
        const HorizontalPlace next = placeAt(fromDeg + i * out.stepDeg);
        chord(out, last, next, colour, groundHides);
        last = next;
    }
}

HorizontalPlace azAlt(double azimuthDeg, double altitudeDeg) { return {azimuthDeg, altitudeDeg}; }

// A label whose top-left corner is a little right of and above the point, when the point is
// in view (and above the horizon where the ground hides, and on the side facing `eye` where
// it is given).
void label(const HorizontalPlace& at, const char* text, uint32_t colour, bool groundHides,
           const KitVec3* eye = nullptr) {
    if (groundHides && at.altitudeDeg < 0.5) return;
    const KitVec3 world = pointOf(at);
    if (eye != nullptr && nearSideOfOutline(world, *eye) < 0.0) return;
    if (kitOutsideViewVolume(world)) return;
    const KitVec3 screen = kitWorldToScreen(world);
    kitDrawText(static_cast<int>(std::trunc(screen.x + 3.0f)), static_cast<int>(std::trunc(screen.y - 17.0f)), colour,
                text);
}

}  // namespace

HorizontalPlace equatorialPlace(const ObserverClock& clock, double raRad, double decRad, bool refraction) {
    HorizontalPlace place;
    raDecToHorizontal(place, clock.latitudeRad, raRad, decRad, clock.siderealRad);
    if (refraction) place.altitudeDeg += refractionDeg(place.altitudeDeg);
    return place;
}

HorizontalPlace eclipticPlace(const ObserverClock& clock, double longitudeRad, bool refraction) {
    const double eps = clock.obliquityRad;
    const double dec = std::asin(std::sin(eps) * std::sin(longitudeRad));
    const double ra = std::atan2(std::cos(eps) * std::sin(longitudeRad), std::cos(longitudeRad));
    return equatorialPlace(clock, ra < 0.0 ? ra + 2.0 * kPi : ra, dec, refraction);
}

double nearSideOfOutline(KitVec3 point, KitVec3 eye) {
    return static_cast<double>(point.x) * eye.x + static_cast<double>(point.y) * eye.y +
           static_cast<double>(point.z) * eye.z - kSkyRadiusWorld * kSkyRadiusWorld;
}

namespace {

void workOutChords(ChordSink out, const SkyLayers& layers, const ObserverClock& clock, bool groundHides) {
    out.chords->clear();
    const bool lift = layers.atmosphere;
    const double rad = kPi / 180.0;
    out.grid = true;
    // As on a star chart, only the lines every 90 degrees of azimuth (every 6 hours of right
    // ascension) run on to the pole: the others end at the last circle, 10 degrees from it,
    // where 24 lines would meet in a knot over the zenith or over Polaris.
    if (layers.azimuthalGrid) {
        const uint32_t c = azimuthalLook().line;
        for (int alt = 0; alt <= 80; alt += 10) {
            polyline(out, 0.0, 360.0, [alt](double az) { return azAlt(az, alt); }, c, false);
        }
        for (int az = 0; az < 360; az += 15) {
            if (layers.meridian && az % 180 == 0) continue;  // the meridian's own line takes their place
            const double poleDeg = az % 90 == 0 ? 90.0 : 80.0;
            polyline(out, groundHides ? 0.0 : -poleDeg, poleDeg, [az](double alt) { return azAlt(az, alt); }, c,
                     groundHides);
        }
    }
    if (layers.equatorialGrid) {
        const uint32_t c = equatorialLook().line;
        for (int dec = -80; dec <= 80; dec += 10) {
            if (dec == 0 && layers.equator) continue;  // the equator's own line takes its place
            polyline(out, 0.0, 360.0, [&](double ra) { return equatorialPlace(clock, ra * rad, dec * rad, lift); }, c,
                     groundHides);
        }
        for (int hour = 0; hour < 24; ++hour) {
            const double poleDeg = hour % 6 == 0 ? 90.0 : 80.0;
            polyline(out, -poleDeg, poleDeg,
                     [&](double dec) { return equatorialPlace(clock, hour * 15.0 * rad, dec * rad, lift); }, c, groundHides);
        }
    }
    out.grid = false;
    if (layers.equator) {
        polyline(out, 0.0, 360.0, [&](double ra) { return equatorialPlace(clock, ra * rad, 0.0, lift); },
                 equatorLook().line, groundHides);
    }
    if (layers.ecliptic) {
        polyline(out, 0.0, 360.0, [&](double lon) { return eclipticPlace(clock, lon * rad, lift); }, eclipticLook().line,
                 groundHides);
    }
    if (layers.meridian) {
        // South point, zenith, north point and on under the ground back to the south.
        polyline(out, -90.0, 270.0,
                 [](double t) { return t <= 90.0 ? azAlt(0.0, t) : azAlt(180.0, 180.0 - t); }, meridianLook().line,
                 groundHides);
    }
}

bool anyLine(const SkyLayers& l) { return l.azimuthalGrid || l.equatorialGrid || l.equator || l.ecliptic || l.meridian; }

}  // namespace

void drawSkyLines(const SkyLayers& layers, const ObserverClock& clock, bool groundHides, SkyLinesMemo* memo,
                  int viewMode) {
    if (!anyLine(layers)) return;
    const double stepDeg = viewMode == kSpaceView ? 10.0 : 5.0;
    SkyLinesMemo local{};
    SkyLinesMemo& m = memo != nullptr ? *memo : local;
    const bool same = m.valid && sameSkyLayers(m.layers, layers) && m.groundHides == groundHides &&
                      m.siderealRad == clock.siderealRad && m.latitudeRad == clock.latitudeRad &&
                      m.obliquityRad == clock.obliquityRad && m.stepDeg == stepDeg;
    if (!same) {
        workOutChords({&m.chords, stepDeg, false}, layers, clock, groundHides);
        m.stepDeg = stepDeg;
        m.valid = true;
        m.layers = layers;
        m.groundHides = groundHides;
        m.siderealRad = clock.siderealRad;
        m.latitudeRad = clock.latitudeRad;
        m.obliquityRad = clock.obliquityRad;
    }
    if (viewMode != kSpaceView) {
        for (const SkyLineChord& c : m.chords) kitDrawLine3D(c.from, c.to, c.colour);
        return;
    }
    // A grid's chord on the far side is left out, one across the outline cut at it.
    const KitVec3 eye = kitCameraEye();
    for (const SkyLineChord& c : m.chords) {
        const double from = c.grid ? nearSideOfOutline(c.from, eye) : 0.0;
        const double to = c.grid ? nearSideOfOutline(c.to, eye) : 0.0;
        if (from < 0.0 && to < 0.0) continue;
        kitDrawLine3D(from < 0.0 ? whereZero(c.from, c.to, from, to) : c.from,
                      to < 0.0 ? whereZero(c.from, c.to, from, to) : c.to, c.colour);
    }
}

void drawSkyLineLabels(const SkyLayers& layers, const ObserverClock& clock, bool groundHides, int viewMode) {
    const KitVec3 eye = kitCameraEye();
    const KitVec3* facing = viewMode == kSpaceView ? &eye : nullptr;  // the grids' labels
    const bool lift = layers.atmosphere;
    const double rad = kPi / 180.0;
    char text[16];
    if (layers.azimuthalGrid) {
        for (int alt = 10; alt <= 80; alt += 10) {
            std::snprintf(text, sizeof text, "%d°", alt);
            for (int az = 0; az < 360; az += 90) label(azAlt(az + 1.0, alt), text, azimuthalLook().label, groundHides, facing);
        }
    }
    if (layers.equatorialGrid) {
        for (int hour = 0; hour < 24; ++hour) {
            std::snprintf(text, sizeof text, "%dh", hour);
            label(equatorialPlace(clock, hour * 15.0 * rad, 0.0, lift), text, equatorialLook().label, groundHides,
                  facing);
        }
        for (int dec = -80; dec <= 80; dec += 10) {
            if (dec == 0) continue;
            std::snprintf(text, sizeof text, "%+d°", dec);
            label(equatorialPlace(clock, 0.0, dec * rad, lift), text, equatorialLook().label, groundHides, facing);
        }
    }
    if (layers.equator) {
        for (int hour = 3; hour < 24; hour += 6) {
            label(equatorialPlace(clock, hour * 15.0 * rad, 0.0, lift), "天の赤道", equatorLook().label, groundHides);
        }
    }
    if (layers.ecliptic) {
        for (int lon = 45; lon < 360; lon += 90) {
            label(eclipticPlace(clock, lon * rad, lift), "黄道", eclipticLook().label, groundHides);
        }
    }
    if (layers.meridian) {
        label(azAlt(0.0, 30.0), "子午線", meridianLook().label, groundHides);
        label(azAlt(180.0, 30.0), "子午線", meridianLook().label, groundHides);
    }
}

void drawDirections(int viewMode) {
    struct Direction {
        double azimuthDeg;
        const char* name;
        int characters;
    };
    // Azimuth from the south through the west.
    static const Direction kDirections[8] = {{180.0, "北", 1}, {270.0, "東", 1}, {0.0, "南", 1},   {90.0, "西", 1},
                                             {225.0, "北東", 2}, {315.0, "南東", 2}, {45.0, "南西", 2}, {135.0, "北西", 2}};
    const uint32_t cardinal = kitColour(255, 235, 150);
    const uint32_t between = kitColour(170, 155, 100);
    const float radius = viewMode == kSpaceView ? static_cast<float>(kGroundRimRadiusWorld / kSkyRadiusWorld) : 1.0f;
    for (const Direction& d : kDirections) {
        const KitVec3 p = skyPoint(d.azimuthDeg, 0.0);
        const KitVec3 world{p.x * radius, p.y * radius, p.z * radius};
        if (kitOutsideViewVolume(world)) continue;
        const KitVec3 screen = kitWorldToScreen(world);
        const int x = static_cast<int>(std::lround(screen.x)) - d.characters * kDirectionGlyphPx / 2;
        const int y = static_cast<int>(std::lround(screen.y)) - kDirectionGlyphPx - kDirectionLiftPx;
        kitDrawText(x, y, d.characters == 1 ? cardinal : between, d.name);
    }
}
