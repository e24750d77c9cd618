// orbelune-sky: prints, with the planetarium's own code, the places of the Sun, the Moon,
// the planets and chosen catalogue stars for a site and a clock time.
//
//   orbelune-sky [--site LAT,LON] [--time YYYY-MM-DDTHH:MM] [--catalogue PATH] [--hip N,N,...]
//                [--help] [--version]
//
// The time is the clock's civil time (UTC+9), as the status line shows it. Output: CSV,
// azimuth from the south through the west. Any fault: one line on stderr, exit status 2.
// The site file and the catalogue come from the working directory when they are there,
// otherwise from the data installed with the program.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/data_dir.h"
#include "catalog/star_catalog.h"
#include "ephemeris/body.h"
#include "ephemeris/recompute_job.h"
#include "ephemeris/star_update.h"
#include "platform/kit.h"
#include "time/observer_clock.h"

namespace {

[[noreturn]] void fail(const std::string& message) {
    // The message names paths that come from outside: their control bytes are shown escaped.
    std::fprintf(stderr, "orbelune-sky: %s\n", shownText(message).c_str());
    std::exit(kExitBadArgument);
}

void printRow(const char* name, double raDeg, double decDeg, const HorizontalPlace& place) {
    std::printf("%s,%.12g,%.12g,%.12g,%.12g\n", name, raDeg, decDeg, place.azimuthDeg, place.altitudeDeg);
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
    if (options.haveTime) {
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
    return std::fflush(stdout) == 0 ? 0 : kExitBadArgument;
}
