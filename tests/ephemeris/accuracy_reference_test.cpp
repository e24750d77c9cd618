// How close the planetarium's sky is to the real one: its places of the Sun, the Moon, the
// planets and twelve bright stars against true apparent places from a high-precision
// ephemeris (tests/data/accuracy_reference.csv, written by
// tools/reference/make_accuracy_reference.mjs), at 362 instants of 2015 to 2034 and three
// sites. Each object must stay within its stated budget, as an angle on the sky, both in
// right ascension and declination and in azimuth and altitude.
//
// What the reference has and the planetarium leaves out or approximates:
// - bodies: the series are abbreviated (a handful of periodic terms each), the planets'
//   light time and aberration are first-order terms in longitude only, and the turn to
//   the equator uses the mean obliquity;
// - stars: first-order precession from J2000 (its error grows with the tangent of the
//   declination, so Polaris is the worst), no nutation (up to about 0.005 degrees), no annual
//   aberration (up to 0.0057 degrees), and proper motion at 0.15 of its rate;
// - azimuth and altitude: mean sidereal time (the reference uses apparent sidereal time,
//   about 0.004 degrees apart at most).
// Neither side has refraction or the Moon's parallax: both are geocentric places.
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
#include "ephemeris/star_update.h"
#include "time/observer_clock.h"

namespace {

const char* const kReferencePath = ORBELUNE_DATA_DIR "/../tests/data/accuracy_reference.csv";

// Budgets, degrees on the sky, for the place in right ascension and declination and for
// the place in azimuth and altitude. Each is the worst separation measured against the
// reference over all its instants and sites (the figures after it), rounded up to the next
// 0.001 degree, plus a margin of 0.002 degrees (7 arcseconds): room for a regenerated
// reference, never room for a real fault (the smallest one mended so far, the sidereal
// rate, moved the sky by up to 0.6 degrees).
struct Budget {
    const char* object;
    double equatorialDeg, horizontalDeg;
};
const Budget kBudgets[] = {
    {"sun", 0.006, 0.008},      // measured 0.0030, 0.0057
    {"moon", 0.008, 0.012},     // measured 0.0059, 0.0094
    {"mercury", 0.009, 0.013},  // measured 0.0063, 0.0106
    {"venus", 0.009, 0.011},    // measured 0.0061, 0.0088
    {"mars", 0.019, 0.021},     // measured 0.0169, 0.0182
    {"jupiter", 0.025, 0.027},  // measured 0.0229, 0.0244
    {"saturn", 0.007, 0.010},   // measured 0.0045, 0.0075
    {"uranus", 0.009, 0.007},   // measured 0.0063, 0.0043
    {"neptune", 0.011, 0.010},  // measured 0.0081, 0.0070
    // Stars: the largest errors come from first-order precession near the pole (Polaris)
    // and from the proper-motion scale on the fast movers (Arcturus, Sirius, Procyon).
    {"hip:11767", 0.037, 0.037},  // Polaris, measured 0.0349, 0.0349
    {"hip:21421", 0.013, 0.010},  // Aldebaran, measured 0.0107, 0.0078
    {"hip:24436", 0.012, 0.010},  // Rigel, measured 0.0100, 0.0070
    {"hip:24608", 0.014, 0.012},  // Capella, measured 0.0114, 0.0099
    {"hip:27989", 0.013, 0.009},  // Betelgeuse, measured 0.0106, 0.0070
    {"hip:30438", 0.011, 0.011},  // Canopus, measured 0.0082, 0.0082
    {"hip:32349", 0.020, 0.020},  // Sirius, measured 0.0176, 0.0175
    {"hip:37279", 0.018, 0.018},  // Procyon, measured 0.0160, 0.0159
    {"hip:60718", 0.012, 0.010},  // Acrux, measured 0.0091, 0.0080
    {"hip:69673", 0.024, 0.023},  // Arcturus, measured 0.0211, 0.0206
    {"hip:91262", 0.014, 0.013},  // Vega, measured 0.0111, 0.0107
    {"hip:97649", 0.017, 0.015},  // Altair, measured 0.0148, 0.0125
};

constexpr double kDeg = 180.0 / kPi;

struct ReferencePlace {
    std::string object;
    double raDeg, decDeg, azimuthDeg, altitudeDeg;
};

// The places of one instant at one site.
struct ReferenceSet {
    std::string clockText;  // YYYY-MM-DDTHH:MM, the clock's civil time
    std::string siteText;   // LAT,LON as written
    std::vector<ReferencePlace> places;
};

std::vector<std::string> splitCommas(const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream stream(line);
    std::string cell;
    while (std::getline(stream, cell, ',')) cells.push_back(cell);
    return cells;
}

// Reads the reference file into sets; a malformed line fails the test that reads it.
std::vector<ReferenceSet> readReference(const char* path) {
    std::vector<ReferenceSet> sets;
    std::ifstream file(path);
    EXPECT_TRUE(file.good()) << "cannot read " << path;
    std::string line;
    bool headerSeen = false;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#') continue;
        if (!headerSeen) {
            EXPECT_EQ(line, "clock_time,latitude_deg,longitude_deg,object,ra_deg,dec_deg,azimuth_deg,altitude_deg");
            headerSeen = true;
            continue;
        }
        const auto cells = splitCommas(line);
        if (cells.size() != 8) {
            ADD_FAILURE() << "malformed reference line: " << line;
            continue;
        }
        const std::string site = cells[1] + "," + cells[2];
        if (sets.empty() || sets.back().clockText != cells[0] || sets.back().siteText != site) {
            sets.push_back({cells[0], site, {}});
        }
        sets.back().places.push_back(
            {cells[3], std::stod(cells[4]), std::stod(cells[5]), std::stod(cells[6]), std::stod(cells[7])});
    }
    return sets;
}

CivilDateTime parseClockText(const std::string& text) {
    return {std::stoi(text.substr(0, 4)), std::stoi(text.substr(5, 2)), std::stoi(text.substr(8, 2)),
            std::stoi(text.substr(11, 2)), std::stoi(text.substr(14, 2)), 0};
}

// Angle between two directions given by longitude-like and latitude-like angles, degrees.
double separationDeg(double lon1Deg, double lat1Deg, double lon2Deg, double lat2Deg) {
    const double l1 = lon1Deg / kDeg, b1 = lat1Deg / kDeg, l2 = lon2Deg / kDeg, b2 = lat2Deg / kDeg;
    const double x = std::cos(b1) * std::cos(l1) - std::cos(b2) * std::cos(l2);
    const double y = std::cos(b1) * std::sin(l1) - std::cos(b2) * std::sin(l2);
    const double z = std::sin(b1) - std::sin(b2);
    const double chord = std::sqrt(x * x + y * y + z * z);
    return 2.0 * std::asin(chord / 2.0) * kDeg;
}

struct SkyPlace {
    double raDeg, decDeg, azimuthDeg, altitudeDeg;
};

// The planetarium's places of every object of one reference set, by the planetarium's own
// routines: the clock, the body pipeline and the star update.
std::map<std::string, SkyPlace> planetariumPlaces(const ReferenceSet& set, const std::vector<StarRecord>& catalogue) {
    ObserverClock clock{};
    setSiteLine(clock, (set.siteText + "\n").c_str());
    initFromDateTime(clock, parseClockText(set.clockText));

    std::map<std::string, SkyPlace> places;
    auto keep = [&places](const std::string& name, const BodyRecord& body) {
        places[name] = {body.rightAscension * kDeg, body.declination * kDeg, body.place.azimuthDeg,
                        body.place.altitudeDeg};
    };
    SunRecord sun{};
    computeSun(sun, clock);
    EarthPosition earth{};
    setEarthPosition(earth, sun);
    BodyRecord moon{};
    computeMoon(moon, clock);
    keep("sun", sun.body);
    keep("moon", moon);
    static const char* const kPlanetNames[7] = {"mercury", "venus", "mars", "jupiter", "saturn", "uranus", "neptune"};
    for (int p = 0; p < 7; ++p) {
        BodyRecord planet{};
        computePlanet(planet, static_cast<PlanetId>(p), clock, sun, earth);
        keep(kPlanetNames[p], planet);
    }
    for (const ReferencePlace& ref : set.places) {
        if (ref.object.rfind("hip:", 0) != 0) continue;
        const int hip = std::stoi(ref.object.substr(4));
        for (const StarRecord& entry : catalogue) {
            if (entry.hip != hip) continue;
            StarRecord star = entry;
            updateStar(star, clock);
            places[ref.object] = {star.raDeg, star.decDeg, star.place.azimuthDeg, star.place.altitudeDeg};
            break;
        }
    }
    return places;
}

struct Worst {
    double equatorialDeg = 0.0, horizontalDeg = 0.0;
    std::string equatorialAt, horizontalAt;
};

class AccuracyReference : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        sets_ = new std::vector<ReferenceSet>(readReference(kReferencePath));
        catalogue_ = new std::vector<StarRecord>(kStarCapacity);
        int32_t count = 0;
        catalogueFault_ = loadStarCatalogueFrom(ORBELUNE_DATA_DIR "/hipparcos.txt", catalogue_->data(), count);
        catalogue_->resize(static_cast<std::size_t>(count));
    }
    static void TearDownTestSuite() {
        delete sets_;
        delete catalogue_;
    }
    static std::vector<ReferenceSet>* sets_;
    static std::vector<StarRecord>* catalogue_;
    static bool catalogueFault_;
};
std::vector<ReferenceSet>* AccuracyReference::sets_ = nullptr;
std::vector<StarRecord>* AccuracyReference::catalogue_ = nullptr;
bool AccuracyReference::catalogueFault_ = false;

// The file spans the clock's whole range at every site, with every object at each
// instant, so a cut or regenerated-short file cannot pass the budgets by measuring little.
TEST_F(AccuracyReference, CoversTheRangeTheSitesAndEveryObject) {
    ASSERT_GE(sets_->size(), 300u);
    EXPECT_EQ(sets_->front().clockText, "2015-01-01T00:00");
    EXPECT_EQ(sets_->back().clockText, "2034-12-31T23:59");
    std::map<std::string, int> perSite;
    for (const ReferenceSet& set : *sets_) {
        ++perSite[set.siteText];
        std::map<std::string, int> seen;
        for (const ReferencePlace& place : set.places) ++seen[place.object];
        for (const Budget& budget : kBudgets) {
            EXPECT_EQ(seen[budget.object], 1) << budget.object << " at " << set.clockText << " " << set.siteText;
        }
        EXPECT_EQ(set.places.size(), std::size(kBudgets)) << set.clockText << " " << set.siteText;
    }
    EXPECT_EQ(perSite.size(), 3u);
    for (const auto& [site, count] : perSite) EXPECT_GE(count, 100) << site;
}

TEST_F(AccuracyReference, EveryObjectWithinItsBudget) {
    ASSERT_FALSE(catalogueFault_);
    std::map<std::string, Worst> worst;
    for (const ReferenceSet& set : *sets_) {
        const auto ours = planetariumPlaces(set, *catalogue_);
        for (const ReferencePlace& ref : set.places) {
            const auto found = ours.find(ref.object);
            ASSERT_NE(found, ours.end()) << ref.object << " is not in the catalogue";
            const SkyPlace& sky = found->second;
            const double equatorial = separationDeg(sky.raDeg, sky.decDeg, ref.raDeg, ref.decDeg);
            const double horizontal = separationDeg(sky.azimuthDeg, sky.altitudeDeg, ref.azimuthDeg, ref.altitudeDeg);
            Worst& w = worst[ref.object];
            const std::string at = set.clockText + " at " + set.siteText;
            if (equatorial > w.equatorialDeg) w = {equatorial, w.horizontalDeg, at, w.horizontalAt};
            if (horizontal > w.horizontalDeg) w = {w.equatorialDeg, horizontal, w.equatorialAt, at};
        }
    }
    // The measured worst of each object, for the budgets above and the series headers.
    std::printf("%-10s %11s %8s %11s %8s\n", "object", "RA/Dec deg", "budget", "Az/Alt deg", "budget");
    for (const Budget& budget : kBudgets) {
        const Worst& w = worst[budget.object];
        std::printf("%-10s %11.6f %8.3f %11.6f %8.3f\n", budget.object, w.equatorialDeg, budget.equatorialDeg,
                    w.horizontalDeg, budget.horizontalDeg);
        EXPECT_LE(w.equatorialDeg, budget.equatorialDeg) << budget.object << ", RA/Dec, worst at " << w.equatorialAt;
        EXPECT_LE(w.horizontalDeg, budget.horizontalDeg) << budget.object << ", Az/Alt, worst at " << w.horizontalAt;
    }
}

}  // namespace
