// The search for rising, transit, setting and twilight over one civil day.
#include "ephemeris/sky_events.h"

#include <algorithm>
#include <cmath>

#include "time/angles.h"
#include "time/refraction.h"

namespace {

// The scan's step, hours: ten minutes. A body that is up, or down, for less than this
// between two crossings may be missed (only near the poles).
constexpr int32_t kScanSteps = 144;
constexpr double kScanStepHours = 24.0 / kScanSteps;
// A crossing is closed in to this width, hours: 0.05 s.
constexpr double kClosedInHours = 0.05 / 3600.0;
// The Sun's radius (IAU 2015 nominal solar radius), km.
constexpr double kSunRadiusKm = 695700.0;

// What the search reads of a body at one instant: its true topocentric altitude, its
// topocentric hour angle and its distance from the site.
struct Look {
    double altitudeDeg;
    double hourAngleRad;  // -pi to pi, 0 on the upper meridian
    double distanceAu;
};

Look lookAt(const DayTrack& track, const SkyDay& day, double civilHours) {
    const Vector3 g = trackPositionAu(track, civilHours);
    const double theta = siderealRadAt(day, civilHours);
    const Vector3 s = siteVectorAu(day.site, theta);
    const double x = g.x - s.x, y = g.y - s.y, z = g.z - s.z;
    const double d = std::sqrt(x * x + y * y + z * z);
    const double ct = std::cos(theta), st = std::sin(theta);
    const double cp = std::cos(day.site.latitudeRad), sp = std::sin(day.site.latitudeRad);
    const double meridian = ct * x + st * y;  // along the site's meridian plane, towards the equator
    const double up = cp * meridian + sp * z;
    return {toDeg(std::asin(std::clamp(up / d, -1.0, 1.0))), std::atan2(st * x - ct * y, meridian), d};
}

// The altitude a body's centre must reach: the horizon's refraction, and for the Sun its
// semi-diameter as well, or a twilight's depth.
enum class Target { centreAtHorizon, sunUpperLimb, civil, nautical, astronomical };

double targetOffsetDeg(Target target, const Look& look) {
    switch (target) {
        case Target::centreAtHorizon: return look.altitudeDeg + kHorizonRefractionDeg;
        case Target::sunUpperLimb:
            return look.altitudeDeg + kHorizonRefractionDeg +
                   toDeg(std::asin(kSunRadiusKm / (look.distanceAu * kAstronomicalUnitKm)));
        case Target::civil: return look.altitudeDeg + 6.0;
        case Target::nautical: return look.altitudeDeg + 12.0;
        case Target::astronomical: return look.altitudeDeg + 18.0;
    }
    return look.altitudeDeg;
}

// The root of f between a and b, where f(a) and f(b) differ in sign: regula falsi with the
// Illinois rule (the kept end's value halved when the same end is kept twice).
template <typename F>
double closeIn(F f, double a, double fa, double b, double fb) {
    int side = 0;
    for (int i = 0; i < 60 && b - a > kClosedInHours; ++i) {
        double c = (fa * b - fb * a) / (fa - fb);
        if (!(c > a && c < b)) c = 0.5 * (a + b);
        const double fc = f(c);
        if (fc == 0.0) return c;
        if ((fc < 0.0) == (fa < 0.0)) {
            a = c;
            fa = fc;
            if (side == -1) fb *= 0.5;
            side = -1;
        } else {
            b = c;
            fb = fc;
            if (side == 1) fa *= 0.5;
            side = 1;
        }
    }
    return (fa * b - fb * a) / (fa - fb);
}

void add(DayEvents& events, SkyEventKind kind, double civilHours) {
    if (events.count < kMaxDayEvents) events.events[events.count++] = {kind, civilHours};
}

struct Scan {
    Look looks[kScanSteps + 1];
};

// The crossings of one altitude target over the scan: upward as `up`, downward as `down`.
void findCrossings(DayEvents& events, const Scan& scan, const DayTrack& track, const SkyDay& day, Target target,
                   SkyEventKind up, SkyEventKind down, bool& crossed, bool& aboveAtMidnight) {
    const auto f = [&](double hours) { return targetOffsetDeg(target, lookAt(track, day, hours)); };
    double previous = targetOffsetDeg(target, scan.looks[0]);
    aboveAtMidnight = previous >= 0.0;
    crossed = false;
    for (int32_t k = 1; k <= kScanSteps; ++k) {
        const double value = targetOffsetDeg(target, scan.looks[k]);
        if ((previous < 0.0) != (value < 0.0)) {
            const double a = (k - 1) * kScanStepHours, b = k * kScanStepHours;
            const double when = closeIn(f, a, previous, b, value);
            if (when < 24.0) {
                add(events, previous < 0.0 ? up : down, when);
                crossed = true;
            }
        }
        previous = value;
    }
}

void findTransits(DayEvents& events, const Scan& scan, const DayTrack& track, const SkyDay& day) {
    const auto f = [&](double hours) { return lookAt(track, day, hours).hourAngleRad; };
    for (int32_t k = 1; k <= kScanSteps; ++k) {
        const double a = scan.looks[k - 1].hourAngleRad, b = scan.looks[k].hourAngleRad;
        // Through 0 upwards, not through the half turn where the angle wraps.
        if (a < 0.0 && b >= 0.0 && b - a < kPi) {
            const double when = closeIn(f, (k - 1) * kScanStepHours, a, k * kScanStepHours, b);
            if (when < 24.0) add(events, SkyEventKind::transit, when);
        }
    }
}

void searchDay(DayEvents& events, const DayTrack& track, const SkyDay& day, bool sun) {
    Scan scan;
    for (int32_t k = 0; k <= kScanSteps; ++k) scan.looks[k] = lookAt(track, day, k * kScanStepHours);
    events.count = 0;
    bool crossed = false, above = false;
    findCrossings(events, scan, track, day, sun ? Target::sunUpperLimb : Target::centreAtHorizon,
                  SkyEventKind::rise, SkyEventKind::set, crossed, above);
    events.visibility = crossed ? DayVisibility::crosses : above ? DayVisibility::alwaysUp : DayVisibility::alwaysDown;
    findTransits(events, scan, track, day);
    if (sun) {
        bool unusedCrossed = false, unusedAbove = false;
        findCrossings(events, scan, track, day, Target::civil, SkyEventKind::civilDawn, SkyEventKind::civilDusk,
                      unusedCrossed, unusedAbove);
        findCrossings(events, scan, track, day, Target::nautical, SkyEventKind::nauticalDawn,
                      SkyEventKind::nauticalDusk, unusedCrossed, unusedAbove);
        findCrossings(events, scan, track, day, Target::astronomical, SkyEventKind::astronomicalDawn,
                      SkyEventKind::astronomicalDusk, unusedCrossed, unusedAbove);
    }
    std::sort(events.events, events.events + events.count,
              [](const SkyEvent& a, const SkyEvent& b) { return a.civilHours < b.civilHours; });
}

}  // namespace

const char* skyEventName(SkyEventKind kind) {
    switch (kind) {
        case SkyEventKind::rise: return "rise";
        case SkyEventKind::transit: return "transit";
        case SkyEventKind::set: return "set";
        case SkyEventKind::astronomicalDawn: return "astronomical_dawn";
        case SkyEventKind::nauticalDawn: return "nautical_dawn";
        case SkyEventKind::civilDawn: return "civil_dawn";
        case SkyEventKind::civilDusk: return "civil_dusk";
        case SkyEventKind::nauticalDusk: return "nautical_dusk";
        case SkyEventKind::astronomicalDusk: return "astronomical_dusk";
    }
    return "";
}

void bodyEventsOfDay(DayEvents& events, const SkyDay& day, int32_t body) {
    searchDay(events, day.bodies[body], day, body == 0);
}

void starEventsOfDay(DayEvents& events, const SkyDay& day, double raRad, double decRad) {
    DayTrack track;
    trackStar(track, raRad, decRad);
    searchDay(events, track, day, false);
}

void allBodyEventsOfDay(DayEvents events[kObservedBodyCount], SkyDay& day, const ObserverClock& clock) {
    trackBodiesOverDay(day, clock);
    for (int32_t b = 0; b < kObservedBodyCount; ++b) bodyEventsOfDay(events[b], day, b);
}

bool keepDayEvents(KeptDayEvents& kept, const ObserverClock& clock) {
    if (kept.valid && kept.year == clock.year && kept.month == clock.month && kept.day == clock.day &&
        kept.latitudeDeg == clock.latitudeDeg && kept.longitudeDeg == clock.longitudeDeg) {
        return false;
    }
    allBodyEventsOfDay(kept.bodies, kept.sky, clock);
    kept.year = clock.year;
    kept.month = clock.month;
    kept.day = clock.day;
    kept.latitudeDeg = clock.latitudeDeg;
    kept.longitudeDeg = clock.longitudeDeg;
    kept.valid = true;
    return true;
}
