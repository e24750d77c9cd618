// Rising, transit, setting and the Sun's twilights on one civil day (UTC+9, 00:00 to 24:00)
// at the site, with the conventions of the Japanese almanac:
// - rise and set: the Sun's upper limb, or the centre of the Moon (seen from the site), a
//   planet or a star, at apparent altitude 0 with 35 arcminutes of refraction at the horizon,
//   that is at true topocentric altitude -35' (the Sun's centre -35' less its semi-diameter);
// - transit: the centre's upper passage of the meridian (topocentric hour angle 0);
// - twilight: the Sun's centre at true altitude -6 (civil), -12 (nautical), -18 (astronomical)
//   degrees, dawn rising through it and dusk sinking through it.
// The altitude is scanned every ten minutes over the day from the hourly places of a SkyDay,
// and each crossing is closed in to a twentieth of a second.
#pragma once
#include <cstdint>

#include "ephemeris/day_track.h"
#include "time/refraction.h"

enum class SkyEventKind : int32_t {
    rise,
    transit,
    set,
    astronomicalDawn,
    nauticalDawn,
    civilDawn,
    civilDusk,
    nauticalDusk,
    astronomicalDusk,
};
constexpr int32_t kSkyEventKindCount = 9;

// The event's name as orbelune-sky writes it: "rise", "civil_dawn" and so on.
const char* skyEventName(SkyEventKind kind);

// SkyEvent fields: kind; civilHours, hours after 00:00 (UTC+9) of the date, 0 to 24.
struct SkyEvent {
    SkyEventKind kind;
    double civilHours;
};

// Whether a body crosses the horizon on the day: it does, or it stays above or below it.
enum class DayVisibility : int32_t { crosses, alwaysUp, alwaysDown };

// DayEvents fields: visibility; count and events, the events found, in time order (rise,
// transit and set; for the Sun the twilights as well).
constexpr int32_t kMaxDayEvents = 16;
struct DayEvents {
    DayVisibility visibility;
    int32_t count;
    SkyEvent events[kMaxDayEvents];
};

// The events of one body of the day: 0 the Sun, 1 the Moon, 2..8 Mercury to Neptune.
void bodyEventsOfDay(DayEvents& events, const SkyDay& day, int32_t body);
// The rise, transit and set of a star of the given place of the date (radians).
void starEventsOfDay(DayEvents& events, const SkyDay& day, double raRad, double decRad);
// Everything the day holds for the nine bodies: the tracks, then each body's events.
void allBodyEventsOfDay(DayEvents events[kObservedBodyCount], SkyDay& day, const ObserverClock& clock);

// The day's events kept for a panel that shows them: recomputed only when the clock's civil
// date or site changes, so that calling it at every clock step costs nothing in between.
// Fields: valid, whether the events are those of the date and site below; year, month, day,
// the civil date (UTC+9); latitudeDeg, longitudeDeg, the site; day, the hourly places; bodies,
// the nine bodies' events (0 the Sun, 1 the Moon, 2..8 Mercury to Neptune).
struct KeptDayEvents {
    bool valid;
    int32_t year, month, day;
    double latitudeDeg, longitudeDeg;
    SkyDay sky;
    DayEvents bodies[kObservedBodyCount];
};

// Brings the kept events to the clock's date and site. Returns true when they were worked out
// anew (0.3 ms), false when they were already those of the date and site.
bool keepDayEvents(KeptDayEvents& kept, const ObserverClock& clock);
