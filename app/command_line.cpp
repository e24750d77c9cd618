/*
 * Turns the argument list into a CommandLine, or into one error line that ends the program.
 * readCommandLine drives it: parseCommandLine walks the arguments and hands each value to a small
 * checker that accepts the whole text or nothing, and the answer then becomes an exit status or
 * the signal to go on. The checks on combinations of flags wait until the walk is over. No state
 * is kept between calls; results go into the caller's CommandLine and error string.
 */
#include "app/command_line.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/shared/decimal_text.h"

#ifndef ORBELUNE_VERSION
#error "ORBELUNE_VERSION comes from the project's version in CMakeLists.txt"
#endif

namespace {

// Compares with the ASCII digits directly: std::isdigit depends on the C locale and is undefined
// for a negative char, which a UTF-8 byte in an argument can be.
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Takes digits only, so a sign, a space or a decimal point fails, while leading zeros pass ("007"
// is 7). The bounds are inclusive. `value` is also written when the number is out of range, so
// callers must go by the return value.
bool parseWhole(const std::string& text, long lowest, long highest, long& value) {
    // Nine digits are at most 999999999, which fits a 32-bit long, so strtol below cannot
    // overflow.
    if (text.empty() || text.size() > 9) return false;
    for (const char c : text) {
        if (!isDigit(c)) return false;
    }
    value = std::strtol(text.c_str(), nullptr, 10);
    return value >= lowest && value <= highest;
}

// YYYY-MM-DDTHH:MM, a real calendar date.
bool parseTime(const std::string& text, CivilDateTime& when) {
    // The exact length comes first: it makes the fixed positions here and in the substr calls
    // below valid. Each field must therefore have its full width; "2024-3-05T07:30" fails.
    if (text.size() != 16 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':') return false;
    long y = 0, mo = 0, d = 0, h = 0, mi = 0;
    if (!parseWhole(text.substr(0, 4), 1, 9999, y) || !parseWhole(text.substr(5, 2), 1, 12, mo) ||
        !parseWhole(text.substr(11, 2), 0, 23, h) || !parseWhole(text.substr(14, 2), 0, 59, mi)) {
        return false;
    }
    // The day comes last because its upper limit depends on a year and month already known to be
    // in range: 2023-02-29 fails against 28, 2024-02-29 passes against 29.
    if (!parseWhole(text.substr(8, 2), 1, daysInMonth(static_cast<int32_t>(y), static_cast<int32_t>(mo)), d)) {
        return false;
    }
    // Written only once every field has passed, so a failed parse leaves the caller's value as it
    // was. The seconds are 0.
    when = {static_cast<int32_t>(y), static_cast<int32_t>(mo), static_cast<int32_t>(d),
            static_cast<int32_t>(h), static_cast<int32_t>(mi), 0};
    return true;
}

// YYYY-MM-DD, a real calendar date.
bool parseDate(const std::string& text, CivilDateTime& when) {
    if (text.size() != 10) return false;
    // The suffix completes the 16 characters parseTime wants, so dates have one set of rules:
    // "2024-03-05" is read as "2024-03-05T00:00", with hour and minute 0.
    return parseTime(text + "T00:00", when);
}

// Keeps empty parts, so the checkers can refuse them: "1,,2" gives "1", "" and "2", "5," gives "5"
// and "", and an empty text gives one empty part. The result is never empty.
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

// A place on the Earth, by the site file's own rule (siteDegreesOnTheEarth). Each field
// keeps to the 15 characters the clock's site texts hold, so the clock reads what was checked.
bool isSite(const std::string& text) {
    const auto parts = splitCommas(text);
    double latitudeDeg = 0, longitudeDeg = 0;
    // The count is tested first, since parts[0] and parts[1] both exist only when it holds. "35.7"
    // and "35.7,139.7," fail here with one and three parts.
    return parts.size() == 2 && parts[0].size() <= 15 && parts[1].size() <= 15 &&
           readWholeDecimal(parts[0], latitudeDeg) && readWholeDecimal(parts[1], longitudeDeg) &&
           siteDegreesOnTheEarth(latitudeDeg, longitudeDeg);
}

// The length of the UTF-8 sequence of a printable character at text[i], or 0: a malformed
// or overlong sequence, a surrogate, a value past U+10FFFF or a C1 control (U+0080..U+009F,
// which a terminal may take as the start of an escape sequence).
std::size_t printableSequence(const std::string& text, std::size_t i) {
    // Plain char may be signed; without the cast a byte such as 0xE2 could be negative and fail
    // every comparison below.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    // The lead byte gives the length. 0x80 to 0xBF are continuation bytes, and 0xC0 and 0xC1 could
    // only start overlong forms, so all of these get 0.
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    // A lead above 0xF4 would pass U+10FFFF. The size test stops a sequence cut off by the end of
    // the text before the loop reads beyond it.
    if (length == 0 || lead > 0xF4 || i + length > text.size()) return 0;
    // The shift leaves the lead's payload bits: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. For E2
    // 82 AC the code goes 0x2, 0x82, 0x20AC.
    uint32_t code = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    // Indexed by length: the smallest code that needs that many bytes. Anything lower is an
    // overlong form. Entries 0 and 1 only fill the places.
    const uint32_t lowest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < lowest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return code >= 0x80 && code <= 0x9F ? 0 : length;
}

const char* programName(CommandLineProgram program) {
    return program == CommandLineProgram::sky ? "orbelune-sky" : "orbelune";
}

}  // namespace

// Walks the text by whole sequences where printableSequence accepts one, otherwise by single
// bytes. ESC (0x1B) becomes \x1b, and the C1 control C2 9B becomes \xc2\x9b.
std::string shownText(const std::string& text) {
    static const char hex[] = "0123456789abcdef";
    std::string shown;
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const std::size_t printable = byte >= 0x20 && byte < 0x7F ? 1 : byte >= 0x80 ? printableSequence(text, i) : 0;
        if (printable > 0) {
            shown.append(text, i, printable);
            i += printable;
            continue;
        }
        shown += "\\x";
        shown += hex[byte >> 4];
        shown += hex[byte & 15];
        // Only one byte is passed over after an escape, so a good character right after a broken
        // sequence is still recognised.
        ++i;
    }
    return shown;
}

// Stops at the first bad argument, leaving in `line` what was read before it. A repeated --site,
// --time, --date or --catalogue replaces the earlier value, while a repeated --hip adds to the
// list. --help and --version only set flags, so a bad argument after them is still reported.
bool parseCommandLine(int argc, const char* const* argv, CommandLineProgram program, CommandLine& line,
                      std::string& error) {
    const bool sky = program == CommandLineProgram::sky;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (flag == "--help") {
            line.showHelp = true;
            continue;
        }
        if (flag == "--version") {
            line.showVersion = true;
            continue;
        }
        if (sky && (flag == "--events" || flag == "--describe")) {
            const SkyReport report = flag == "--events" ? SkyReport::events : SkyReport::describe;
            // places stands for "no report chosen yet", so giving the same report flag twice is
            // accepted and only a mix of the two fails.
            if (line.report != SkyReport::places && line.report != report) {
                error = "--events and --describe exclude each other";
                return true;
            }
            line.report = report;
            continue;
        }
        // The flags of the sky program count only when `sky` is set; for the planetarium they end
        // as unknown arguments.
        const bool takesValue = flag == "--site" || flag == "--time" ||
                                (sky && (flag == "--catalogue" || flag == "--hip" || flag == "--date"));
        if (!takesValue) {
            error = "unknown argument '" + shownText(flag) + "'";
            return true;
        }
        if (i + 1 >= argc) {
            error = "missing value after " + shownText(flag);
            return true;
        }
        // The next argument is the value whatever it looks like, since a southern latitude begins
        // with '-'. The extra step of i keeps it from being read as a flag.
        const std::string value = argv[++i];
        if (flag == "--site") {
            if (!isSite(value)) {
                error = "bad --site '" + shownText(value) + "': expected LAT,LON in degrees";
                return true;
            }
            line.haveSite = true;
            line.site = value;
        } else if (flag == "--time") {
            if (!parseTime(value, line.time)) {
                error = "bad --time '" + shownText(value) + "': expected YYYY-MM-DDTHH:MM";
                return true;
            }
            line.haveTime = true;
        } else if (flag == "--date") {
            if (!parseDate(value, line.date)) {
                error = "bad --date '" + value + "': expected YYYY-MM-DD";
                return true;
            }
            line.haveDate = true;
        } else if (flag == "--catalogue") {
            line.haveCatalogue = true;
            line.catalogue = value;
        } else {
            // Only --hip is left for this branch, so a new flag with a value needs its own branch
            // above. Order and duplicates are kept, and the nine-digit limit makes the cast to
            // int32_t lossless.
            for (const auto& part : splitCommas(value)) {
                long hip = 0;
                if (!parseWhole(part, 1, 999999999, hip)) {
                    error = "bad --hip '" + shownText(value) + "': expected N,N,...";
                    return true;
                }
                line.hips.push_back(static_cast<int32_t>(hip));
            }
        }
    }
    // These checks follow the loop because the report may be named after the flag it has to agree
    // with: "--date 2024-03-05 --events" is valid.
    if (line.haveDate && line.report != SkyReport::events) {
        error = "--date goes with --events (the places and --describe take --time)";
        return true;
    }
    if (line.haveTime && line.report == SkyReport::events) {
        error = "--events takes --date YYYY-MM-DD, not --time";
        return true;
    }
    if (!line.hips.empty() && line.report == SkyReport::describe) {
        error = "--describe takes no --hip: it describes the Sun, the Moon and the planets";
        return true;
    }
    return false;
}

std::string versionLine(CommandLineProgram program) {
    return std::string(programName(program)) + " " + ORBELUNE_VERSION;
}

// The text is written by hand, so a change to the flags, defaults or exit status has to be
// repeated here, in the text of each program that has it.
std::string helpText(CommandLineProgram program) {
    if (program == CommandLineProgram::sky) {
        return "Usage: orbelune-sky [--site LAT,LON] [--time YYYY-MM-DDTHH:MM] [--catalogue PATH]\n"
               "                    [--hip N,N,...] [--help] [--version]\n"
               "       orbelune-sky --events [--date YYYY-MM-DD] [--site LAT,LON] [--hip N,N,...]\n"
               "       orbelune-sky --describe [--time YYYY-MM-DDTHH:MM] [--site LAT,LON]\n"
               "Prints, with the planetarium's own code, the places of the Sun, the Moon, the planets\n"
               "and chosen catalogue stars as CSV: object,ra_deg,dec_deg,azimuth_deg,altitude_deg,\n"
               "apparent_azimuth_deg,apparent_altitude_deg (azimuth from the south through the west;\n"
               "the first four: geocentric, no air; the last two: from the site, with refraction).\n"
               "\n"
               "  --site LAT,LON         the site in decimal degrees, north and east positive\n"
               "                         (default: the site file location.txt)\n"
               "  --time YYYY-MM-DDTHH:MM\n"
               "                         the clock's civil time, UTC+9, kept within 2015 to 2034\n"
               "                         (default: the present)\n"
               "  --catalogue PATH       the star catalogue for --hip (default: hipparcos.txt)\n"
               "  --hip N,N,...          also print these catalogue stars, as hip:N\n"
               "  --events               print the day's rise, transit and set of every body and\n"
               "                         listed star, and the Sun's twilights, as CSV object,event,time\n"
               "                         (time YYYY-MM-DDTHH:MM:SS of UTC+9; none_rise and the like\n"
               "                         with an empty time; always_up or always_down)\n"
               "  --date YYYY-MM-DD      the civil day (UTC+9) of --events (default: today)\n"
               "  --describe             print each body's magnitude, phase and size as CSV\n"
               "                         object,magnitude,illuminated_fraction,phase_angle_deg,\n"
               "                         elongation_deg,distance_au,apparent_diameter_arcsec,\n"
               "                         moon_age_days\n"
               "  --help                 print this help and end\n"
               "  --version              print the version and end\n"
               "\n"
               "location.txt and hipparcos.txt are taken from the working directory when they are\n"
               "there, otherwise from the data installed with the program. A bad argument, a missing\n"
               "or unreadable file or an unknown star: one line on standard error, exit status 2.\n";
    }
    return "Usage: orbelune [--site LAT,LON] [--time YYYY-MM-DDTHH:MM] [--help] [--version]\n"
           "Orbelune, a planetarium: the sky of one site at a simulated date and time.\n"
           "\n"
           "  --site LAT,LON         the site in decimal degrees, north and east positive,\n"
           "                         in place of the site file location.txt\n"
           "  --time YYYY-MM-DDTHH:MM\n"
           "                         start the clock at this civil time of UTC+9, kept within\n"
           "                         2015 to 2034, instead of the present\n"
           "  --help                 print this help and end\n"
           "  --version              print the version and end\n"
           "\n"
           "The data (location.txt, hipparcos.txt, asset/) are read from the working directory\n"
           "when it holds location.txt, otherwise from the data installed with the program.\n"
           "A bad argument: one line on standard error, exit status 2.\n";
}

// A bad argument wins over --help, and --help over --version.
int readCommandLine(int argc, const char* const* argv, CommandLineProgram program, CommandLine& line) {
    std::string error;
    if (parseCommandLine(argc, argv, program, line, error)) {
        // The message goes in as an argument, not as the format, so a '%' typed by the user is
        // printed as it is.
        std::fprintf(stderr, "%s: %s (see --help)\n", programName(program), error.c_str());
        return kExitBadArgument;
    }
    if (line.showHelp) {
        std::fputs(helpText(program).c_str(), stdout);
    } else if (line.showVersion) {
        std::printf("%s\n", versionLine(program).c_str());
    } else {
        return kCommandLineRun;
    }
    // Output to a file or pipe is usually buffered, so a failed write, such as on a full disk, may
    // show only at this flush; it then gives status 2 rather than 0.
    return std::fflush(stdout) == 0 ? 0 : kExitBadArgument;
}
