// What the observer sees, against a high-precision reference (tests/data/observer_events.csv
// and observer_places.csv, written by tools/reference/make_observer_reference.mjs from
// astronomy-engine): every civil day of 2026 at Sapporo, Tokyo and Naha, and June and December
// at 70 degrees north.
// - Events: rise, transit and set of the nine bodies and two stars, and the Sun's twilights,
//   by the same conventions on both sides; each within 30 s for the Sun and the Moon, 60 s for
//   the planets, the stars and the twilights, and none found on one side only.
// - Places: the topocentric azimuth and altitude with no air and with refraction, within the
//   geocentric budgets the AccuracyReference test holds; magnitudes within 0.1 (Saturn 0.2),
//   the illuminated fraction within 0.01, the Moon's age within its budget.
// The worst figures are printed for the README's accuracy section.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "catalog/star_catalog.h"
#include "ephemeris/body.h"
#include "ephemeris/body_description.h"
#include "ephemeris/sky_events.h"
#include "ephemeris/star_update.h"
#include "ephemeris/topocentric.h"
#include "time/observer_clock.h"

namespace {

const char* const kEventsPath = ORBELUNE_DATA_DIR "/../tests/data/observer_events.csv";
const char* const kPlacesPath = ORBELUNE_DATA_DIR "/../tests/data/observer_places.csv";
// The order is an index shared with the arrays below: entry 0 is the Sun, 1 the Moon, 2 to 8 the
// planets in PlanetId order, matching the bodies, observed and described arrays. The two stars
// must stay last, so that loops bounded by kObservedBodyCount stop before them.
const char* const kObjects[] = {"sun",    "moon",   "mercury", "venus",     "mars",     "jupiter",
                                "saturn", "uranus", "neptune", "hip:32349", "hip:91262"};
constexpr double kDeg = 180.0 / kPi;

std::vector<std::string> splitCommas(const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream stream(line);
    std::string cell;
    while (std::getline(stream, cell, ',')) cells.push_back(cell);
    // std::getline yields no final cell when the text ends in a comma: "a,b," gives only "a" and
    // "b". Adding the empty third cell keeps the column count right, so a row with nothing in its
    // last column is not rejected as malformed. The empty() test must come first, because back()
    // needs a character.
    if (!line.empty() && line.back() == ',') cells.emplace_back();
    return cells;
}

// The "@site,name,lat,lon" lines, and the rows after the header, of one reference file.
struct ReferenceFile {
    std::map<std::string, std::string> sites;  // name -> "LAT,LON"
    std::vector<std::vector<std::string>> rows;
};

// The header does two jobs: it is the exact text expected on the first plain line, and its cell
// count is the width each row must have. Failures here are recorded without stopping, so an
// unreadable file comes back with no rows and the callers' size assertions end the test.
ReferenceFile readReference(const char* path, const std::string& header) {
    ReferenceFile file;
    std::ifstream in(path);
    EXPECT_TRUE(in.good()) << "cannot read " << path;
    std::string line;
    bool headerSeen = false;
    std::size_t columns = splitCommas(header).size();
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        // Site lines are taken before the header test, so they may stand on either side of the
        // header without being mistaken for it. The coordinates are joined again as text, not
        // parsed, because setClock hands them on as a site line.
        if (line[0] == '@') {
            const auto cells = splitCommas(line);
            if (cells.size() == 4) file.sites[cells[1]] = cells[2] + "," + cells[3];
            continue;
        }
        if (!headerSeen) {
            EXPECT_EQ(line, header);
            headerSeen = true;
            continue;
        }
        auto cells = splitCommas(line);
        if (cells.size() != columns) {
            ADD_FAILURE() << "malformed reference line: " << line;
            continue;
        }
        file.rows.push_back(std::move(cells));
    }
    return file;
}

void setClock(ObserverClock& clock, const std::string& site, const CivilDateTime& when) {
    // The callers reuse one clock for many days and sites; clearing it first keeps state of the
    // previous setting from leaking into the next.
    clock = {};
    setSiteLine(clock, (site + "\n").c_str());
    initFromDateTime(clock, when);
}

CivilDateTime parseDate(const std::string& text) {
    // Reads fixed positions of YYYY-MM-DD, so "2026-06-21" becomes {2026, 6, 21, 0, 0, 0}. The
    // clock therefore stands at civil midnight, the start of the day whose events are compared.
    return {std::stoi(text.substr(0, 4)), std::stoi(text.substr(5, 2)), std::stoi(text.substr(8, 2)), 0, 0, 0};
}

bool isTwilight(const std::string& kind) { return kind.find("_dawn") != std::string::npos || kind.find("_dusk") != std::string::npos; }

double eventBudgetSeconds(const std::string& object, const std::string& kind) {
    // The twilight test must come first: twilights belong to the object "sun", and the next line
    // would otherwise hold them to 30 s instead of 60 s.
    if (isTwilight(kind)) return 60.0;
    return object == "sun" || object == "moon" ? 30.0 : 60.0;
}

class ObserverReference : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The loader writes into a plain array, so the vector is first made as large as
        // kStarCapacity and then cut to the number of stars read. It is loaded once and shared by
        // the suite.
        catalogue_ = new std::vector<StarRecord>(kStarCapacity);
        int32_t count = 0;
        catalogueFault_ = loadStarCatalogueFrom(ORBELUNE_DATA_DIR "/hipparcos.txt", catalogue_->data(), count);
        catalogue_->resize(static_cast<std::size_t>(count));
    }
    static void TearDownTestSuite() { delete catalogue_; }
    // Linear search by Hipparcos number. The pointer leads into the shared catalogue and is valid
    // until TearDownTestSuite; copy the record before updating it, so that the catalogue keeps its
    // values as loaded.
    static const StarRecord* star(int hip) {
        for (const StarRecord& s : *catalogue_) {
            if (s.hip == hip) return &s;
        }
        return nullptr;
    }
    static std::vector<StarRecord>* catalogue_;
    static bool catalogueFault_;
};
std::vector<StarRecord>* ObserverReference::catalogue_ = nullptr;
bool ObserverReference::catalogueFault_ = false;

struct WorstEvent {
    double seconds = 0.0;
    std::string at;
    int count = 0;
};

TEST_F(ObserverReference, EventTimesWithinTheirBudgets) {
    ASSERT_FALSE(catalogueFault_);
    const ReferenceFile reference = readReference(kEventsPath, "site,date,object,event,seconds");
    // Only site-days named in the reference are examined, so these size checks stop a shortened
    // file from passing by comparing little.
    ASSERT_EQ(reference.sites.size(), 4u);
    ASSERT_GT(reference.rows.size(), 30000u);

    // The reference's events of each site-day, and ours.
    std::map<std::string, std::vector<const std::vector<std::string>*>> byDay;
    // The groups hold pointers into reference.rows, which is const and outlives them, so no row is
    // copied. The key can be split again at its first comma because a cell never contains one.
    for (const auto& row : reference.rows) byDay[row[0] + "," + row[1]].push_back(&row);
    std::map<std::string, WorstEvent> worst;  // "object kind"
    std::vector<std::string> unmatched;
    auto day = std::make_unique<SkyDay>();
    ObserverClock clock{};
    for (const auto& [key, rows] : byDay) {
        const std::string siteName = key.substr(0, key.find(','));
        const std::string date = key.substr(key.find(',') + 1);
        setClock(clock, reference.sites.at(siteName), parseDate(date));
        std::map<std::string, DayEvents> ours;
        DayEvents bodies[kObservedBodyCount];
        // This call must precede starEventsOfDay, which takes no clock and gets the date and site
        // only through the SkyDay passed to both.
        allBodyEventsOfDay(bodies, *day, clock);
        for (int b = 0; b < kObservedBodyCount; ++b) ours[kObjects[b]] = bodies[b];
        for (const int hip : {32349, 91262}) {
            StarRecord s = *star(hip);
            updateStar(s, clock);
            // The star's place is worked out once, for midnight, and serves the whole day.
            // Dividing by kDeg turns degrees into radians.
            starEventsOfDay(ours["hip:" + std::to_string(hip)], *day, s.raDeg / kDeg, s.decDeg / kDeg);
        }
        // Each reference event against ours of the same kind; each of ours used once.
        std::map<std::string, std::vector<bool>> used;
        // One flag for each of our events, so that a single event cannot satisfy two reference
        // rows. The same kind can occur twice in a civil day: the stars return about 4 minutes
        // earlier each day, so one may transit just after midnight and again just before the next.
        for (const auto& [object, events] : ours) used[object].assign(static_cast<std::size_t>(events.count), false);
        for (const auto* row : rows) {
            const std::string& object = (*row)[2];
            const std::string& kind = (*row)[3];
            const double seconds = std::stod((*row)[4]);
            const DayEvents& events = ours.at(object);
            // Picks the nearest unused event of the same kind. With reference rises at 100 s and
            // 86000 s and ours at 105 s and 85990 s, the first row takes 105 (error 5) and the
            // second 85990 (error 10).
            int best = -1;
            double bestError = 1e9;
            for (int i = 0; i < events.count; ++i) {
                if (skyEventName(events.events[i].kind) != kind || used[object][i]) continue;
                const double error = std::fabs(events.events[i].civilHours * 3600.0 - seconds);
                if (error < bestError) {
                    bestError = error;
                    best = i;
                }
            }
            // Beyond an hour the two are treated as different events: the row is listed here, and
            // ours, still unused, is listed again by the loop below. A smaller error counts as a
            // match and is judged by the budget, so a sunrise 45 s off is matched and then fails
            // its 30 s.
            if (best < 0 || bestError > 3600.0) {
                unmatched.push_back(key + " " + object + " " + kind + " " + (*row)[4] + " s: not found here");
                continue;
            }
            used[object][best] = true;
            WorstEvent& w = worst[object + " " + kind];
            // Counted before the replacement below, which copies w.count into the new value and so
            // keeps the tally.
            ++w.count;
            if (bestError > w.seconds) w = {bestError, key, w.count};
        }
        for (const auto& [object, events] : ours) {
            for (int i = 0; i < events.count; ++i) {
                if (!used[object][i]) {
                    unmatched.push_back(key + " " + object + " " + skyEventName(events.events[i].kind) + " " +
                                        std::to_string(events.events[i].civilHours * 3600.0) + " s: not in the reference");
                }
            }
        }
    }
    std::printf("%-12s %-18s %7s %10s %8s  %s\n", "object", "event", "events", "worst s", "budget", "worst at");
    for (const char* object : kObjects) {
        for (int k = 0; k < kSkyEventKindCount; ++k) {
            const std::string kind = skyEventName(static_cast<SkyEventKind>(k));
            const auto found = worst.find(std::string(object) + " " + kind);
            if (found == worst.end()) continue;
            const WorstEvent& w = found->second;
            const double budget = eventBudgetSeconds(object, kind);
            std::printf("%-12s %-18s %7d %10.1f %8.0f  %s\n", object, kind.c_str(), w.count, w.seconds, budget,
                        w.at.c_str());
            EXPECT_LE(w.seconds, budget) << object << " " << kind << ", worst at " << w.at;
        }
    }
    // Reported after the table, so the measured figures are printed even when events are
    // unmatched.
    for (const std::string& line : unmatched) ADD_FAILURE() << line;
}

struct WorstFigure {
    double value = 0.0;
    std::string at;
    void keep(double v, const std::string& where) {
        // Starts from zero, so callers pass magnitudes of errors, never signed differences. On a
        // tie the earlier place is kept.
        if (v > value) {
            value = v;
            at = where;
        }
    }
};

// Angle between two horizon directions, degrees.
double separationDeg(double az1Deg, double alt1Deg, double az2Deg, double alt2Deg) {
    const double l1 = az1Deg / kDeg, b1 = alt1Deg / kDeg, l2 = az2Deg / kDeg, b2 = alt2Deg / kDeg;
    const double x = std::cos(b1) * std::cos(l1) - std::cos(b2) * std::cos(l2);
    const double y = std::cos(b1) * std::sin(l1) - std::cos(b2) * std::sin(l2);
    const double z = std::sin(b1) - std::sin(b2);
    // The chord between two unit vectors is 2 sin(angle / 2), inverted here. Azimuths 0 and 90 on
    // the horizon give a chord of 1.4142 and so 90 degrees. Azimuths 359.99 and 0.01 come out 0.02
    // apart with no special case for the wrap, and the form stays precise for tiny angles, where
    // an arccosine would not.
    return 2.0 * std::asin(std::sqrt(x * x + y * y + z * z) / 2.0) * kDeg;
}

// The geocentric azimuth-and-altitude budgets of the AccuracyReference test, degrees.
const std::map<std::string, double> kPlaceBudgetsDeg = {
    {"sun", 0.008},     {"moon", 0.012},   {"mercury", 0.013}, {"venus", 0.011},  {"mars", 0.021},
    {"jupiter", 0.027}, {"saturn", 0.010}, {"uranus", 0.007},  {"neptune", 0.010}};

TEST_F(ObserverReference, PlacesMagnitudesAndPhasesWithinTheirBudgets) {
    const ReferenceFile reference = readReference(
        kPlacesPath,
        "clock_time,site,object,azimuth_deg,altitude_deg,apparent_azimuth_deg,apparent_altitude_deg,magnitude,"
        "engine_magnitude,illuminated_fraction,moon_age_days");
    ASSERT_GT(reference.rows.size(), 4000u);
    std::map<std::string, WorstFigure> topocentric, apparent, magnitude, engineMagnitude, fraction;
    WorstFigure moonAge;
    ObserverClock clock{};
    std::string lastKey;
    SunRecord sun{};
    BodyRecord moon{}, planets[7]{};
    ObservedPlace observed[kObservedBodyCount];
    BodyDescription described[kObservedBodyCount];
    for (const auto& row : reference.rows) {
        const std::string key = row[0] + " " + row[1];
        // The bodies are recomputed only when the instant or site changes. Rows of one instant
        // need not be adjacent for a right result, but scattered rows would repeat the work.
        if (key != lastKey) {
            const std::string& t = row[0];
            setClock(clock, reference.sites.at(row[1]),
                     {std::stoi(t.substr(0, 4)), std::stoi(t.substr(5, 2)), std::stoi(t.substr(8, 2)),
                      std::stoi(t.substr(11, 2)), std::stoi(t.substr(14, 2)), 0});
            // The order matters: the Earth's position is derived from the Sun, the planets need
            // both, and the last two calls read all the finished records.
            computeSun(sun, clock);
            EarthPosition earth{};
            setEarthPosition(earth, sun);
            computeMoon(moon, clock);
            for (int p = 0; p < 7; ++p) computePlanet(planets[p], static_cast<PlanetId>(p), clock, sun, earth);
            observeBodies(observed, clock, sun, moon, planets);
            describeBodies(described, clock, sun, moon, planets);
            lastKey = key;
        }
        int b = 0;
        while (b < kObservedBodyCount && row[2] != kObjects[b]) ++b;
        // A name outside the nine bodies, such as a star, leaves b at kObservedBodyCount; stopping
        // here prevents reading past the arrays.
        ASSERT_LT(b, kObservedBodyCount) << row[2];
        const std::string& object = row[2];
        const ObservedPlace& o = observed[b];
        topocentric[object].keep(separationDeg(o.topocentric.azimuthDeg, o.topocentric.altitudeDeg, std::stod(row[3]),
                                               std::stod(row[4])),
                                 key);
        apparent[object].keep(
            separationDeg(o.apparent.azimuthDeg, o.apparent.altitudeDeg, std::stod(row[5]), std::stod(row[6])), key);
        magnitude[object].keep(std::fabs(described[b].magnitude - std::stod(row[7])), key);
        // This second magnitude is only printed for comparison; no budget applies to it.
        engineMagnitude[object].keep(std::fabs(described[b].magnitude - std::stod(row[8])), key);
        fraction[object].keep(std::fabs(described[b].illuminatedFraction - std::stod(row[9])), key);
        // The age is parsed for the Moon alone, because std::stod throws on a cell that holds no
        // number.
        if (object == "moon") moonAge.keep(std::fabs(described[b].moonAgeDays - std::stod(row[10])), key);
    }
    std::printf("%-8s %9s %9s %7s %8s %7s %9s %8s\n", "object", "topo deg", "appar deg", "budget", "mag", "budget",
                "(engine)", "fraction");
    for (int b = 0; b < kObservedBodyCount; ++b) {
        const std::string object = kObjects[b];
        const double placeBudget = kPlaceBudgetsDeg.at(object);
        const double magnitudeBudget = object == "saturn" ? 0.2 : 0.1;
        std::printf("%-8s %9.5f %9.5f %7.3f %8.4f %7.1f %9.4f %8.5f\n", object.c_str(), topocentric[object].value,
                    apparent[object].value, placeBudget, magnitude[object].value, magnitudeBudget,
                    engineMagnitude[object].value, fraction[object].value);
        EXPECT_LE(topocentric[object].value, placeBudget) << object << " at " << topocentric[object].at;
        EXPECT_LE(apparent[object].value, placeBudget) << object << " at " << apparent[object].at;
        EXPECT_LE(magnitude[object].value, magnitudeBudget) << object << " at " << magnitude[object].at;
        EXPECT_LE(fraction[object].value, 0.01) << object << " at " << fraction[object].at;
    }
    std::printf("moon age: worst %.4f days at %s\n", moonAge.value, moonAge.at.c_str());
    // 0.01 day is 864 s, or 14.4 minutes.
    EXPECT_LE(moonAge.value, 0.01) << moonAge.at;
}

}  // namespace
