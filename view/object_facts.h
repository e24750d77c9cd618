// What the information panel says about the selected object, worked out when the selection
// or the clock changes (never while the clock stands still), so that the panel at rest shows
// the same values and the window draws nothing.
#pragma once
#include <cstdint>

#include "catalog/constellations.h"
#include "catalog/star_catalog.h"
#include "ephemeris/body_description.h"
#include "ephemeris/sky_events.h"
#include "time/horizontal.h"
#include "time/observer_clock.h"
#include "view/sky_object.h"
#include "view/sky_pick.h"

// ObjectFacts fields, with their units:
//   object              what they are about (none: no panel)
//   nameUtf8            the Japanese name, or "HIP n"
//   figureUtf8          the figure the star belongs to (empty when none)
//   magnitude           visual magnitude (NaN for a figure)
//   spectralClass       the star's class letter ("O" .. "M"; empty for the others)
//   raDeg, decDeg       right ascension and declination of date, degrees
//   place               azimuth (from the south through the west) and altitude, degrees, as
//                       the window shows them
//   events              today's rise, transit and set (UTC+9)
//   nextRiseDay         below the horizon: the civil date of its next rise (month, day, today
//                       or tomorrow) and its hours in nextRiseHours; day 0 when none
//   isBody, description the Sun, the Moon, a planet: distance, diameter, phase, Moon's age
struct ObjectFacts {
    SkyObjectRef object;
    char nameUtf8[96];
    char figureUtf8[96];
    double magnitude;
    char spectralClass[4];
    double raDeg, decDeg;
    HorizontalPlace place;
    bool haveEvents;
    DayEvents events;
    int32_t nextRiseMonth, nextRiseDay;
    double nextRiseHours;
    bool isBody;
    BodyDescription description;
};

// The sky as the facts read it: the clock, the bodies' records of the last step (geocentric)
// and their copies as drawn (places from the site), the stars and the figures.
struct FactSources {
    const ObserverClock* clock;
    const SunRecord* sun;
    const BodyRecord* moon;
    const BodyRecord* planets;  // 7
    DrawnBodies drawn;
    const StarRecord* stars;
    int32_t starCount;
    const ConstellationRecord* constellations;
    int32_t constellationCount;
};

// The day's events kept for the facts: the clock's day, and the next one for an object that
// does not rise again before midnight; each recomputed only when the date or site changes.
struct KeptFactDays {
    KeptDayEvents today, nextDay;
};

// Works out the facts of `object`, bringing the kept days to the clock's date and site.
void workOutFacts(ObjectFacts& facts, SkyObjectRef object, const FactSources& sky, KeptFactDays& kept);

// "HH:MM" of hours after midnight (UTC+9), rounded to the minute; 24:00 reads 00:00.
void formatClockHours(double hours, char* out, int capacity);
