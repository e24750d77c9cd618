// orbelune-sky: prints, with the planetarium's own code, the places of the Sun, the Moon,
// the planets and chosen catalogue stars for a site and a clock time.
//
//   orbelune-sky [--site LAT,LON] [--time YYYY-MM-DDTHH:MM] [--catalogue PATH] [--hip N,N,...]
//                [--help] [--version]
//   orbelune-sky --events [--date YYYY-MM-DD] ...   the day's rise, transit, set and twilights
//   orbelune-sky --describe [--time ...] ...        magnitude, phase, elongation, distance, size
//
// The time is the clock's civil time (UTC+9), as the status line shows it. Output: CSV,
// azimuth from the south through the west. Any fault: one line on stderr, exit status 2.
// The site file and the catalogue come from the working directory when they are there,
// otherwise from the data installed with the program.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/data_dir.h"
#include "catalog/star_catalog.h"
#include "ephemeris/body.h"
#include "ephemeris/body_description.h"
#include "ephemeris/sky_events.h"
#include "ephemeris/topocentric.h"
#include "ephemeris/recompute_job.h"
#include "ephemeris/star_update.h"
#include "platform/kit.h"
#include "time/observer_clock.h"
#include "time/refraction.h"

namespace {

[[noreturn]] void fail(const std::string& message) {
    // The message names paths that come from outside: their control bytes are shown escaped.
    std::fprintf(stderr, "orbelune-sky: %s\n", shownText(message).c_str());
    std::exit(kExitBadArgument);
}

const char* const kBodyNames[kObservedBodyCount] = {"sun",     "moon",   "mercury", "venus",  "mars",
                                                     "jupiter", "saturn", "uranus",  "neptune"};

void printRow(const char* name, double raDeg, double decDeg, const HorizontalPlace& place,
              const HorizontalPlace& apparent) {
    std::printf("%s,%.12g,%.12g,%.12g,%.12g,%.12g,%.12g\n", name, raDeg, decDeg, place.azimuthDeg, place.altitudeDeg,
                apparent.azimuthDeg, apparent.altitudeDeg);
}

// YYYY-MM-DDTHH:MM:SS of UTC+9, to the nearest second, `civilHours` after 00:00 of the date;
// an event in the day's last half second stays on its day, at 23:59:59.
std::string civilTimeText(const SkyDay& day, double civilHours) {
    long long seconds = std::llround(civilHours * 3600.0);
    if (seconds > 86399) seconds = 86399;
    if (seconds < 0) seconds = 0;
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02lld:%02lld:%02lld", day.year, day.month, day.day,
                  seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

// The events of one kind in time order, or none_<kind> with an empty time.
void printKind(const char* name, const DayEvents& events, const SkyDay& day, SkyEventKind kind) {
    bool any = false;
    for (int32_t i = 0; i < events.count; ++i) {
        if (events.events[i].kind != kind) continue;
        std::printf("%s,%s,%s\n", name, skyEventName(kind), civilTimeText(day, events.events[i].civilHours).c_str());
        any = true;
    }
    if (!any) std::printf("%s,none_%s,\n", name, skyEventName(kind));
}

// Rise, transit and set in the order they happen (those that do not happen after them), or
// always_up / always_down; then, for the Sun, its six twilights in the order of the day.
void printEvents(const char* name, const DayEvents& events, const SkyDay& day, bool sun) {
    if (events.visibility == DayVisibility::alwaysUp) {
        std::printf("%s,always_up,\n", name);
    } else if (events.visibility == DayVisibility::alwaysDown) {
        std::printf("%s,always_down,\n", name);
    } else {
        bool seen[3] = {false, false, false};
        for (int32_t i = 0; i < events.count; ++i) {
            const SkyEvent& e = events.events[i];
            if (e.kind != SkyEventKind::rise && e.kind != SkyEventKind::transit && e.kind != SkyEventKind::set) continue;
            std::printf("%s,%s,%s\n", name, skyEventName(e.kind), civilTimeText(day, e.civilHours).c_str());
            seen[static_cast<int>(e.kind)] = true;
        }
        for (int k = 0; k < 3; ++k) {
            if (!seen[k]) std::printf("%s,none_%s,\n", name, skyEventName(static_cast<SkyEventKind>(k)));
        }
    }
    if (!sun) return;
    for (const SkyEventKind kind : {SkyEventKind::astronomicalDawn, SkyEventKind::nauticalDawn, SkyEventKind::civilDawn,
                                    SkyEventKind::civilDusk, SkyEventKind::nauticalDusk, SkyEventKind::astronomicalDusk}) {
        printKind(name, events, day, kind);
    }
}

// A number of the description, or an empty field for NaN.
std::string field(double value, const char* format = "%.9g") {
    if (std::isnan(value)) return "";
    char text[48];
    std::snprintf(text, sizeof text, format, value);
    return text;
}


}  // namespace

int main(int argc, char** argv) {
    CommandLine options;
    const int status = readCommandLine(argc, argv, CommandLineProgram::sky, options);
    if (status != kCommandLineRun) return status;
    DataPlaces places;
    findDataPlaces(places);
    if (!options.hips.empty() && !options.haveCatalogue) options.catalogue = dataFilePath(places, "hipparcos.txt");

    auto clock = std::make_unique<ObserverClock>();
    if (options.haveSite) {
        setSiteLine(*clock, options.site.c_str());
    } else {
        const std::string sitePath = dataFilePath(places, "location.txt");
        if (readSiteFileFrom(*clock, sitePath.c_str())) {
            fail("the site file " + sitePath +
                 " is faulty: it cannot be read, or it names no place on the Earth (latitude -90 to 90,"
                 " longitude -180 to 360 degrees)");
        }
    }
    if (options.report == SkyReport::events) {
        // The civil day: the given date or today (UTC+9), from its 00:00.
        CivilDateTime date = options.date;
        if (!options.haveDate) {
            initFromLocalTime(*clock);
            date = {clock->year, clock->month, clock->day, 0, 0, 0};
        }
        initFromDateTime(*clock, date);
        if (clock->year != date.year || clock->month != date.month || clock->day != date.day) {
            fail("--date outside the clock's range 2015-01-01 to 2034-12-31");
        }
    } else if (options.haveTime) {
        initFromDateTime(*clock, options.time);
    } else {
        initFromLocalTime(*clock);
    }

    // The stars the user named, in the order given.
    std::vector<StarRecord> all;
    int32_t starCount = 0;
    std::vector<int32_t> chosen;
    // A catalogue named on the command line is read even without --hip: a faulty one is
    // reported, not passed over.
    if (!options.hips.empty() || options.haveCatalogue) {
        all.resize(kStarCapacity);
        if (loadStarCatalogueFrom(options.catalogue.c_str(), all.data(), starCount)) {
            fail("the star catalogue " + options.catalogue +
                 " is faulty: it cannot be read, is no regular file, holds more than 8 MB or has no star");
        }
        for (const int32_t hip : options.hips) {
            int32_t found = -1;
            for (int32_t i = 0; i < starCount && found < 0; ++i) {
                if (all[i].hip == hip) found = i;
            }
            if (found < 0) fail("no star HIP " + std::to_string(hip) + " in " + options.catalogue);
            chosen.push_back(found);
        }
    }

    // The same road as one clock step of the planetarium: a forced step, then the star
    // update and the body step on their workers.
    SunRecord sun{};
    BodyRecord moon{}, planets[7]{};
    EarthPosition earth{};
    RecomputeJob job{};
    auto starCache = std::make_unique<StarUpdateCache>();
    linkStarsToJob(job, *clock, all.data(), starCount, *starCache);
    linkBodiesToJob(job, sun, earth, moon, planets);

    int32_t speedIndex = 5;
    bool forceStep = true;
    stepForward(*clock, speedIndex, forceStep);
    runStarUpdate(job);
    runBodyStep(job);

    if (options.report == SkyReport::events) {
        auto day = std::make_unique<SkyDay>();
        DayEvents events[kObservedBodyCount];
        allBodyEventsOfDay(events, *day, *clock);
        std::printf("object,event,time\n");
        for (int b = 0; b < kObservedBodyCount; ++b) printEvents(kBodyNames[b], events[b], *day, b == 0);
        for (std::size_t k = 0; k < chosen.size(); ++k) {
            const StarRecord& star = all[static_cast<std::size_t>(chosen[k])];
            DayEvents starEvents;
            starEventsOfDay(starEvents, *day, star.raDeg * kDegToRad, star.decDeg * kDegToRad);
            const std::string name = "hip:" + std::to_string(options.hips[k]);
            printEvents(name.c_str(), starEvents, *day, false);
        }
    } else if (options.report == SkyReport::describe) {
        BodyDescription described[kObservedBodyCount];
        describeBodies(described, *clock, sun, moon, planets);
        std::printf("object,magnitude,illuminated_fraction,phase_angle_deg,elongation_deg,distance_au,"
                    "apparent_diameter_arcsec,moon_age_days\n");
        for (int b = 0; b < kObservedBodyCount; ++b) {
            const BodyDescription& d = described[b];
            std::printf("%s,%s,%s,%s,%s,%s,%s,%s\n", kBodyNames[b], field(d.magnitude, "%.4f").c_str(),
                        field(d.illuminatedFraction, "%.6f").c_str(), field(d.phaseAngleDeg, "%.6f").c_str(),
                        field(d.elongationDeg, "%.6f").c_str(), field(d.distanceAu).c_str(),
                        field(d.apparentDiameterArcsec, "%.4f").c_str(), field(d.moonAgeDays, "%.4f").c_str());
        }
    } else {
        ObservedPlace observed[kObservedBodyCount];
        observeBodies(observed, *clock, sun, moon, planets);
        std::printf("object,ra_deg,dec_deg,azimuth_deg,altitude_deg,apparent_azimuth_deg,apparent_altitude_deg\n");
        printRow("sun", toDeg(sun.body.rightAscension), toDeg(sun.body.declination), sun.body.place,
                 observed[0].apparent);
        printRow("moon", toDeg(moon.rightAscension), toDeg(moon.declination), moon.place, observed[1].apparent);
        for (int p = 0; p < 7; ++p) {
            printRow(kBodyNames[2 + p], toDeg(planets[p].rightAscension), toDeg(planets[p].declination),
                     planets[p].place, observed[2 + p].apparent);
        }
        for (std::size_t k = 0; k < chosen.size(); ++k) {
            const StarRecord& star = all[static_cast<std::size_t>(chosen[k])];
            const std::string name = "hip:" + std::to_string(options.hips[k]);
            // A star is too far for the site to move it: only the air lifts it.
            HorizontalPlace apparent = star.place;
            apparent.altitudeDeg += refractionDeg(star.place.altitudeDeg);
            printRow(name.c_str(), star.raDeg, star.decDeg, star.place, apparent);
        }
    }
    return std::fflush(stdout) == 0 ? 0 : kExitBadArgument;
}
