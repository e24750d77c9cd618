// orbelune-sky: prints, with the planetarium's own code, the places of the Sun, the Moon,
// the planets and chosen catalogue stars for a site and a clock time.
//
//   orbelune-sky [--site LAT,LON] [--time YYYY-MM-DDTHH:MM] [--catalogue PATH] [--hip N,N,...]
//
// The time is the clock's civil time (UTC+9), as the status line shows it. Output: CSV,
// azimuth from the south through the west. Any fault: one line on stderr, exit status 2.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "catalog/star_catalog.h"
#include "ephemeris/body.h"
#include "ephemeris/recompute_job.h"
#include "ephemeris/star_update.h"
#include "platform/kit.h"
#include "time/observer_clock.h"

namespace {

constexpr int kUsageStatus = 2;

[[noreturn]] void fail(const std::string& message) {
    std::fprintf(stderr, "orbelune-sky: %s\n", message.c_str());
    std::exit(kUsageStatus);
}

// A whole decimal number, nothing before or after it.
bool parseNumber(const std::string& text, double& value) {
    if (text.empty() || text.find_first_of(" \t\n") != std::string::npos) return false;
    char* end = nullptr;
    errno = 0;
    value = std::strtod(text.c_str(), &end);
    return errno == 0 && end != nullptr && *end == 0 && value == value;
}

bool parseWhole(const std::string& text, long lowest, long highest, long& value) {
    if (text.empty() || text.size() > 9) return false;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
    }
    value = std::strtol(text.c_str(), nullptr, 10);
    return value >= lowest && value <= highest;
}

// YYYY-MM-DDTHH:MM, a real calendar date.
bool parseTime(const std::string& text, CivilDateTime& when) {
    if (text.size() != 16 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':') return false;
    long y = 0, mo = 0, d = 0, h = 0, mi = 0;
    if (!parseWhole(text.substr(0, 4), 1, 9999, y) || !parseWhole(text.substr(5, 2), 1, 12, mo) ||
        !parseWhole(text.substr(11, 2), 0, 23, h) || !parseWhole(text.substr(14, 2), 0, 59, mi)) {
        return false;
    }
    if (!parseWhole(text.substr(8, 2), 1, daysInMonth(static_cast<int32_t>(y), static_cast<int32_t>(mo)), d)) {
        return false;
    }
    when = {static_cast<int32_t>(y), static_cast<int32_t>(mo), static_cast<int32_t>(d),
            static_cast<int32_t>(h), static_cast<int32_t>(mi), 0};
    return true;
}

std::vector<std::string> splitCommas(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        parts.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) return parts;
        start = comma + 1;
    }
}

void printRow(const char* name, double raDeg, double decDeg, const HorizontalPlace& place) {
    std::printf("%s,%.12g,%.12g,%.12g,%.12g\n", name, raDeg, decDeg, place.azimuthDeg, place.altitudeDeg);
}

double toDeg(double rad) { return rad * 180.0 / kPi; }

struct Options {
    bool haveSite = false;
    std::string site;
    bool haveTime = false;
    CivilDateTime time{};
    std::string catalogue;
    std::vector<int32_t> hips;
};

Options parseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (i + 1 >= argc) fail("missing value after " + flag);
        const std::string value = argv[++i];
        if (flag == "--site") {
            const auto parts = splitCommas(value);
            double lat, lon;
            if (parts.size() != 2 || !parseNumber(parts[0], lat) || !parseNumber(parts[1], lon) || lat < -90 ||
                lat > 90 || lon < -180 || lon > 360) {
                fail("bad --site '" + value + "': expected LAT,LON in degrees");
            }
            options.haveSite = true;
            options.site = value;
        } else if (flag == "--time") {
            if (!parseTime(value, options.time)) fail("bad --time '" + value + "': expected YYYY-MM-DDTHH:MM");
            options.haveTime = true;
        } else if (flag == "--catalogue") {
            options.catalogue = value;
        } else if (flag == "--hip") {
            for (const auto& part : splitCommas(value)) {
                long hip;
                if (!parseWhole(part, 1, 999999999, hip)) fail("bad --hip '" + value + "': expected N,N,...");
                options.hips.push_back(static_cast<int32_t>(hip));
            }
        } else {
            fail("unknown argument '" + flag + "'");
        }
    }
    if (!options.hips.empty() && options.catalogue.empty()) options.catalogue = "hipparcos.txt";
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = parseOptions(argc, argv);

    auto clock = std::make_unique<ObserverClock>();
    if (options.haveSite) {
        setSiteLine(*clock, options.site.c_str());
    } else if (readSiteFile(*clock)) {
        fail("the site file location.txt is faulty: it cannot be read, or its latitude is outside -90 to 90 degrees or a number is not finite");
    }
    if (options.haveTime) {
        initFromDateTime(*clock, options.time);
    } else {
        initFromLocalTime(*clock);
    }

    // The stars the user named, in the order given.
    std::vector<StarRecord> all;
    int32_t starCount = 0;
    std::vector<int32_t> chosen;
    if (!options.hips.empty()) {
        all.resize(kStarCapacity);
        if (loadStarCatalogueFrom(options.catalogue.c_str(), all.data(), starCount)) {
            fail("cannot read the star catalogue " + options.catalogue);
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

    std::printf("object,ra_deg,dec_deg,azimuth_deg,altitude_deg\n");
    printRow("sun", toDeg(sun.body.rightAscension), toDeg(sun.body.declination), sun.body.place);
    printRow("moon", toDeg(moon.rightAscension), toDeg(moon.declination), moon.place);
    static const char* const kPlanetNames[7] = {"mercury", "venus", "mars", "jupiter", "saturn", "uranus", "neptune"};
    for (int p = 0; p < 7; ++p) {
        printRow(kPlanetNames[p], toDeg(planets[p].rightAscension), toDeg(planets[p].declination), planets[p].place);
    }
    for (std::size_t k = 0; k < chosen.size(); ++k) {
        const StarRecord& star = all[static_cast<std::size_t>(chosen[k])];
        const std::string name = "hip:" + std::to_string(options.hips[k]);
        printRow(name.c_str(), star.raDeg, star.decDeg, star.place);
    }
    return std::fflush(stdout) == 0 ? 0 : kUsageStatus;
}
