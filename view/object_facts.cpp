/*
 * Gathers everything the information panel prints about one object into plain values, so that
 * drawing needs no astronomy. workOutFacts first blanks the result, then takes the name and the
 * place as drawn, and then finds a right ascension and declination according to the kind of
 * object. Those coordinates, or the body's precomputed entry, give the day's events, and the
 * events give the next rise when the object is down. The kept days belong to the caller and are
 * passed in again at each call; today's must be brought up to date before its events are read.
 */
#include "view/object_facts.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "ephemeris/topocentric.h"
#include "view/object_search.h"

namespace {

const char* const kClassLetters[7] = {"O", "B", "A", "F", "G", "K", "M"};

// snprintf cuts text that is too long and still terminates it.
void copyText(char* out, int capacity, const char* text) {
    std::snprintf(out, static_cast<std::size_t>(capacity), "%s", text);
}

// The figure whose lines run to or from the star, if any.
int32_t figureOfStar(int32_t star, const ConstellationRecord* constellations, int32_t count) {
    // Figures that are not complete are skipped. A star shared by two figures goes to the one with
    // the lower index.
    for (int32_t k = 0; k < count; ++k) {
        const ConstellationRecord& c = constellations[k];
        if (!c.complete) continue;
        for (int32_t s : c.startStars) if (s == star) return k;
        for (int32_t s : c.endStars) if (s == star) return k;
    }
    return -1;
}

// Index of a body in the observer's order: 0 the Sun, 1 the Moon, 2..8 Mercury to Neptune.
int observedIndex(SkyObjectRef object) {
    // The result indexes both kept.bodies and the descriptions, so all three must keep one order.
    // A planet's index is taken to be 0 to 6; -1 means a star, a figure or nothing.
    switch (object.kind) {
        case SkyObjectKind::sun: return 0;
        case SkyObjectKind::moon: return 1;
        case SkyObjectKind::planet: return 2 + object.index;
        default: return -1;
    }
}

// Leaves `hours` untouched when there is no such event.
bool hasEvent(const DayEvents& events, SkyEventKind kind, double& hours) {
    for (int32_t k = 0; k < events.count; ++k) {
        if (events.events[k].kind == kind) {
            hours = events.events[k].civilHours;
            return true;
        }
    }
    return false;
}

// The events of the object on the day `kept` holds.
bool eventsOn(const KeptDayEvents& kept, SkyObjectRef object, double raRad, double decRad, DayEvents& events) {
    const int body = observedIndex(object);
    if (body >= 0) {
        events = kept.bodies[body];
        return true;
    }
    // A figure whose anchor star was not found arrives here with NaN coordinates and has no
    // events.
    if (!std::isfinite(raRad) || !std::isfinite(decRad)) return false;
    starEventsOfDay(events, kept.sky, raRad, decRad);
    return true;
}

// The clock moved on to the next civil day at 00:00, the site kept.
ObserverClock nextDay(const ObserverClock& clock) {
    ObserverClock next = clock;
    // The day may overshoot the month and is carried below: 31 December 2024 becomes day 32, then
    // 1 of month 13, then 1 January 2025.
    CivilDateTime when{clock.year, clock.month, clock.day + 1, 0, 0, 0};
    if (when.day > daysInMonth(when.year, when.month)) {
        when.day = 1;
        if (++when.month > 12) {
            when.month = 1;
            ++when.year;
        }
    }
    initFromDateTime(next, when);
    return next;
}

}  // namespace

void formatClockHours(double hours, char* out, int capacity) {
    long minutes = std::lround(hours * 60.0);
    // % keeps the sign in C++, so 1440 is added before the second one. 23.995 hours rounds to 1440
    // minutes and reads 00:00; -0.5 hours gives -30, then 1410, and reads 23:30.
    minutes = ((minutes % 1440) + 1440) % 1440;
    std::snprintf(out, static_cast<std::size_t>(capacity), "%02ld:%02ld", minutes / 60, minutes % 60);
}

void workOutFacts(ObjectFacts& facts, SkyObjectRef object, const FactSources& sky, KeptFactDays& days) {
    KeptDayEvents& kept = days.today;
    // Clears what the previous selection left, including haveEvents and nextRiseDay, whose zero
    // values mean "none". The numbers for which zero is a real value are set to NaN next.
    facts = ObjectFacts{};
    facts.object = object;
    facts.magnitude = NAN;
    facts.raDeg = facts.decDeg = NAN;
    facts.place = {NAN, NAN};
    if (object.kind == SkyObjectKind::none) return;
    skyObjectName(object, sky.stars, sky.starCount, sky.constellations, sky.constellationCount, facts.nameUtf8,
                  static_cast<int>(sizeof facts.nameUtf8));
    skyObjectPlace(object, sky.stars, sky.starCount, sky.constellations, sky.constellationCount, sky.drawn,
                   facts.place);
    keepDayEvents(kept, *sky.clock);

    double raRad = NAN, decRad = NAN;
    const int body = observedIndex(object);
    if (body >= 0) {
        BodyDescription all[kObservedBodyCount];
        describeBodies(all, *sky.clock, *sky.sun, *sky.moon, sky.planets);
        facts.isBody = true;
        facts.description = all[body];
        facts.magnitude = all[body].magnitude;
        // Must follow observedIndex: 0 the Sun, 1 the Moon, and from 2 on the planets, so body 4
        // is planets[2].
        const BodyRecord& record = body == 0 ? sky.sun->body : body == 1 ? *sky.moon : sky.planets[body - 2];
        raRad = record.rightAscension;
        decRad = record.declination;
    } else if (object.kind == SkyObjectKind::star && object.index >= 0 && object.index < sky.starCount) {
        const StarRecord& star = sky.stars[object.index];
        facts.magnitude = star.magnitude;
        // A class outside 0 to 6 leaves the field empty, and the panel then omits the row.
        if (star.spectralClass >= 0 && star.spectralClass <= 6) copyText(facts.spectralClass, 4, kClassLetters[star.spectralClass]);
        raRad = star.raRad;
        decRad = star.decRad;
        const int32_t figure = figureOfStar(object.index, sky.constellations, sky.constellationCount);
        if (figure >= 0) {
            skyObjectName({SkyObjectKind::constellation, figure}, sky.stars, sky.starCount, sky.constellations,
                          sky.constellationCount, facts.figureUtf8, static_cast<int>(sizeof facts.figureUtf8));
        }
    } else if (object.kind == SkyObjectKind::constellation && object.index >= 0 &&
               object.index < sky.constellationCount) {
        // A figure has no single position, so its anchor star's coordinates stand for it, in the
        // events as well.
        const int32_t anchor =
            starWithHip(sky.stars, sky.starCount, sky.constellations[object.index].anchorHip);
        if (anchor >= 0) {
            raRad = sky.stars[anchor].raRad;
            decRad = sky.stars[anchor].decRad;
        }
    }
    // NaN passes through the conversion, so missing coordinates stay marked as missing.
    facts.raDeg = raRad * 180.0 / M_PI;
    facts.decDeg = decRad * 180.0 / M_PI;
    facts.haveEvents = eventsOn(kept, object, raRad, decRad, facts.events);

    // Below the horizon with no rise left today: the next day's rise.
    const double nowHours = sky.clock->hour + sky.clock->minute / 60.0;
    double riseHours = 0.0;
    const bool below = std::isfinite(facts.place.altitudeDeg) && facts.place.altitudeDeg <= 0.0;
    // An object that never rises today keeps nextRiseDay at 0 without a look at tomorrow. A NaN
    // altitude counts as not below.
    if (!facts.haveEvents || !below || facts.events.visibility == DayVisibility::alwaysDown) return;
    // Today's rise counts only if it is still to come: at 20:00 a rise at 6.2 hours has passed, so
    // tomorrow is searched.
    if (hasEvent(facts.events, SkyEventKind::rise, riseHours) && riseHours >= nowHours) {
        facts.nextRiseMonth = sky.clock->month;
        facts.nextRiseDay = sky.clock->day;
        facts.nextRiseHours = riseHours;
    } else {
        KeptDayEvents& tomorrow = days.nextDay;
        // Tomorrow has its own store; using today's would overwrite it and force a new computation
        // at the next call.
        keepDayEvents(tomorrow, nextDay(*sky.clock));
        DayEvents next{};
        // A star or figure keeps today's coordinates for tomorrow, while a body uses tomorrow's
        // own entry. If no rise is found there either, the day stays 0.
        if (eventsOn(tomorrow, object, raRad, decRad, next) && hasEvent(next, SkyEventKind::rise, riseHours)) {
            facts.nextRiseMonth = tomorrow.month;
            facts.nextRiseDay = tomorrow.day;
            facts.nextRiseHours = riseHours;
        }
    }
}
