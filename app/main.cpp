// Orbelune: a planetarium for one observer on the Earth.
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app/command_line.h"
#include "app/data_dir.h"
#include "app/startup.h"
#include "platform/system/process_tuning.h"

namespace {

// Every data file and asset is opened by its name in the working directory. A planetarium
// started where its data are not (from the menu, or from any folder in a terminal) moves
// into the installed data first. With --site the site file is not needed, so the star
// catalogue also marks a data directory.
void enterDataDir(bool siteGiven) {
    DataPlaces places;
    findDataPlaces(places);
    const std::vector<std::string> markers =
        siteGiven ? std::vector<std::string>{"location.txt", "hipparcos.txt"} : std::vector<std::string>{"location.txt"};
    const std::string dir = dataDirHolding(places, markers);
    std::error_code ignored;
    if (dir != places.workDir) std::filesystem::current_path(dir, ignored);
}

}  // namespace

int main(int argc, char** argv) {
    tuneProcessForDrawing();
    CommandLine line;
    const int status = readCommandLine(argc, argv, CommandLineProgram::planetarium, line);
    if (status != kCommandLineRun) return status;
    enterDataDir(line.haveSite);
    return runOrbelune(line);
}
