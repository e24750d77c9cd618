// The command line of both programs, read by one parser so that they take the same syntax:
//   orbelune     [--site LAT,LON] [--time YYYY-MM-DDTHH:MM] [--help] [--version]
//   orbelune-sky [--site LAT,LON] [--time YYYY-MM-DDTHH:MM] [--catalogue PATH] [--hip N,N,...]
//                [--help] [--version]
//   orbelune-sky --events [--date YYYY-MM-DD] [--site ...] [--catalogue ...] [--hip ...]
//   orbelune-sky --describe [--time ...] [--site ...]
// The site is in decimal degrees, north and east positive; the time is the clock's civil
// time (UTC+9), as the status line shows it. A bad argument is reported in one line and the
// program ends with status 2 before it does anything else.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "time/observer_clock.h"

constexpr int kExitBadArgument = 2;
// readCommandLine's answer when the program goes on to run.
constexpr int kCommandLineRun = -1;

// What orbelune-sky prints: the places, the day's events, or the bodies' description.
enum class SkyReport { places, events, describe };

// Which program reads the line: the planetarium takes neither --catalogue nor --hip.
enum class CommandLineProgram { planetarium, sky };

struct CommandLine {
    bool showHelp = false;
    bool showVersion = false;
    bool haveSite = false;
    std::string site;  // "LAT,LON" as given, in the site file's form
    bool haveTime = false;
    CivilDateTime time{};
    SkyReport report = SkyReport::places;
    bool haveDate = false;
    CivilDateTime date{};  // --date: year, month, day of UTC+9; the rest 0
    bool haveCatalogue = false;
    std::string catalogue;
    std::vector<int32_t> hips;  // in the order given
};

// Reads argv[1] .. argv[argc - 1] into `line`. Returns true on a bad argument, with `error`
// set to one line that names it (without the program's name).
bool parseCommandLine(int argc, const char* const* argv, CommandLineProgram program, CommandLine& line,
                      std::string& error);

// `text` as an error line may show it: printable ASCII and well-formed UTF-8 as they are,
// every other byte (controls such as ESC, DEL, C1 controls, malformed UTF-8) as \xNN, so
// that an argument cannot send escape sequences to the terminal.
std::string shownText(const std::string& text);

// "orbelune 1.0.0": the program's name and the version of the build.
std::string versionLine(CommandLineProgram program);
// The text --help prints.
std::string helpText(CommandLineProgram program);

// Parses the line and answers the way both programs do: a bad argument prints its line on
// standard error (status 2), --help and --version print on standard output (status 0).
// Returns kCommandLineRun when the program goes on with `line`.
int readCommandLine(int argc, const char* const* argv, CommandLineProgram program, CommandLine& line);
