// The command line both programs read, and where they look for their data.
#include "app/command_line.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/data_dir.h"

namespace fs = std::filesystem;

namespace {

// One row of a table, or one line built on the spot: which program reads it, what it is given and
// how it should end. The pointers own nothing, so they have to point at text that outlives the
// row, as string literals do.
struct ParseCase {
    CommandLineProgram program;
    std::vector<const char*> args;  // after the program's name
    const char* error;              // the expected message, "" when the line is good
};

bool parse(const ParseCase& c, CommandLine& line, std::string& error) {
    std::vector<const char*> argv{"program"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    return parseCommandLine(static_cast<int>(argv.size()), argv.data(), c.program, line, error);
}

// The program is part of each case because it decides which options exist: --hip 32349 is an
// unknown argument to the first and a list of stars to the second.
constexpr CommandLineProgram kPlanetarium = CommandLineProgram::planetarium;
constexpr CommandLineProgram kSky = CommandLineProgram::sky;

TEST(CommandLine, EachBadArgumentIsNamedInOneLine) {
    // The message is compared whole, so its wording, quotes and escapes are all fixed by these
    // rows. Where a \x9b is followed by a digit the literal is split in two, because a hex escape
    // takes in every hex digit after it: \x9b31 would be read as one number and not as a byte
    // followed by "31".
    const ParseCase cases[] = {
        {kPlanetarium, {"--frobnicate"}, "unknown argument '--frobnicate'"},
        {kPlanetarium, {"51.48,0.0"}, "unknown argument '51.48,0.0'"},
        {kPlanetarium, {"--catalogue", "x.txt"}, "unknown argument '--catalogue'"},
        {kPlanetarium, {"--hip", "32349"}, "unknown argument '--hip'"},
        {kSky, {"-h"}, "unknown argument '-h'"},
        {kPlanetarium, {"--site"}, "missing value after --site"},
        {kSky, {"--time"}, "missing value after --time"},
        {kSky, {"--hip"}, "missing value after --hip"},
        // A place on the Earth, in the form the site file's reader reads it the same way.
        {kPlanetarium, {"--site", "95,0"}, "bad --site '95,0': expected LAT,LON in degrees"},
        {kPlanetarium, {"--site", "-90.5,0"}, "bad --site '-90.5,0': expected LAT,LON in degrees"},
        {kPlanetarium, {"--site", "10,361"}, "bad --site '10,361': expected LAT,LON in degrees"},
        {kPlanetarium, {"--site", "10,-181"}, "bad --site '10,-181': expected LAT,LON in degrees"},
        {kPlanetarium, {"--site", "1e999,0"}, "bad --site '1e999,0': expected LAT,LON in degrees"},
        {kPlanetarium, {"--site", "inf,0"}, "bad --site 'inf,0': expected LAT,LON in degrees"},
        {kPlanetarium, {"--site", "nan,0"}, "bad --site 'nan,0': expected LAT,LON in degrees"},
        {kPlanetarium, {"--site", "0x1A,0"}, "bad --site '0x1A,0': expected LAT,LON in degrees"},
        {kPlanetarium, {"--site", "51.48"}, "bad --site '51.48': expected LAT,LON in degrees"},
        {kPlanetarium, {"--site", "51.48,0,3"}, "bad --site '51.48,0,3': expected LAT,LON in degrees"},
        {kPlanetarium, {"--site", "51.48, 0"}, "bad --site '51.48, 0': expected LAT,LON in degrees"},
        {kPlanetarium, {"--site", ",0"}, "bad --site ',0': expected LAT,LON in degrees"},
        {kPlanetarium, {"--site", "1e,0"}, "bad --site '1e,0': expected LAT,LON in degrees"},
        {kPlanetarium, {"--site", "51.48N,0"}, "bad --site '51.48N,0': expected LAT,LON in degrees"},
        // Longer than the 15 characters the clock keeps of a field.
        {kPlanetarium, {"--site", "0000000000000051.5,0"},
         "bad --site '0000000000000051.5,0': expected LAT,LON in degrees"},
        {kPlanetarium, {"--time", "2026-02-29T21:00"}, "bad --time '2026-02-29T21:00': expected YYYY-MM-DDTHH:MM"},
        {kPlanetarium, {"--time", "2026-12-17 21:00"}, "bad --time '2026-12-17 21:00': expected YYYY-MM-DDTHH:MM"},
        {kPlanetarium, {"--time", "2026-12-17T24:00"}, "bad --time '2026-12-17T24:00': expected YYYY-MM-DDTHH:MM"},
        {kPlanetarium, {"--time", "2026-12-17T21:60"}, "bad --time '2026-12-17T21:60': expected YYYY-MM-DDTHH:MM"},
        {kPlanetarium, {"--time", "2026-13-01T00:00"}, "bad --time '2026-13-01T00:00': expected YYYY-MM-DDTHH:MM"},
        {kPlanetarium, {"--time", "2026-12-17T21:00:00"},
         "bad --time '2026-12-17T21:00:00': expected YYYY-MM-DDTHH:MM"},
        {kPlanetarium, {"--time", "+026-12-17T21:00"}, "bad --time '+026-12-17T21:00': expected YYYY-MM-DDTHH:MM"},
        {kSky, {"--hip", "32349,,1"}, "bad --hip '32349,,1': expected N,N,..."},
        {kSky, {"--hip", "0"}, "bad --hip '0': expected N,N,..."},
        // The day's events take a date, not a clock time; the description takes no stars.
        {kSky, {"--events", "--date", "2026-02-29"}, "bad --date '2026-02-29': expected YYYY-MM-DD"},
        {kSky, {"--events", "--date", "2026-6-21"}, "bad --date '2026-6-21': expected YYYY-MM-DD"},
        {kSky, {"--events", "--date", "2026-06-21T00:00"}, "bad --date '2026-06-21T00:00': expected YYYY-MM-DD"},
        {kSky, {"--events", "--date"}, "missing value after --date"},
        {kSky, {"--date", "2026-06-21"}, "--date goes with --events (the places and --describe take --time)"},
        {kSky, {"--events", "--time", "2026-06-21T12:00"}, "--events takes --date YYYY-MM-DD, not --time"},
        {kSky, {"--events", "--describe"}, "--events and --describe exclude each other"},
        {kSky, {"--describe", "--hip", "32349"}, "--describe takes no --hip: it describes the Sun, the Moon and the planets"},
        {kPlanetarium, {"--events"}, "unknown argument '--events'"},
        {kPlanetarium, {"--date", "2026-06-21"}, "unknown argument '--date'"},
        // What an argument holds beyond printable text is shown escaped, never sent to the
        // terminal: ESC (a colour or title sequence), CR, DEL, a C1 CSI written as UTF-8, a
        // lone byte that is no UTF-8; Japanese text stays as it is.
        {kPlanetarium, {"--x\x1b]0;owned\x07\x1b[2J"}, "unknown argument '--x\\x1b]0;owned\\x07\\x1b[2J'"},
        {kPlanetarium, {"--site", "1,2\r\x7f"}, "bad --site '1,2\\x0d\\x7f': expected LAT,LON in degrees"},
        {kSky, {"--hip", "5\xc2\x9b" "31m\x9b" "1m"}, "bad --hip '5\\xc2\\x9b31m\\x9b1m': expected N,N,..."},
        {kPlanetarium, {"--time", "東京\xe6\x9d"}, "bad --time '東京\\xe6\\x9d': expected YYYY-MM-DDTHH:MM"},
        // A bad argument counts even beside --help.
        {kPlanetarium, {"--help", "--site", "95,0"}, "bad --site '95,0': expected LAT,LON in degrees"},
    };
    for (const ParseCase& c : cases) {
        // Fresh for each row, so that no value or message left by one line can make the next one
        // pass.
        CommandLine line;
        std::string error;
        // Names the row by its first two arguments; the empty check keeps args[0] from being read
        // on a row without any. Rows that differ only later, such as those starting with --events
        // --date, share a trace and are told apart by the messages compared below.
        SCOPED_TRACE(c.args.empty() ? "" : c.args[0] + std::string(c.args.size() > 1 ? std::string(" ") + c.args[1] : ""));
        EXPECT_TRUE(parse(c, line, error));
        EXPECT_EQ(error, c.error);
    }
}

// The parse is an ASSERT where the values read after it depend on it, and an EXPECT inside the
// loops, so that one refused value does not hide the others.
TEST(CommandLine, GoodLinesGiveTheirValues) {
    CommandLine line;
    std::string error;
    ASSERT_FALSE(parse({kPlanetarium, {"--site", "51.48,0.0", "--time", "2026-12-17T21:00"}, ""}, line, error));
    EXPECT_TRUE(line.haveSite);
    EXPECT_EQ(line.site, "51.48,0.0");
    EXPECT_TRUE(line.haveTime);
    EXPECT_EQ(line.time.year, 2026);
    EXPECT_EQ(line.time.month, 12);
    EXPECT_EQ(line.time.day, 17);
    EXPECT_EQ(line.time.hour, 21);
    EXPECT_EQ(line.time.minute, 0);
    // Options that were not given have to stay off, not only those that were given come on.
    EXPECT_FALSE(line.showHelp || line.showVersion || line.haveCatalogue);

    // No arguments: nothing chosen, so the program runs as it always has.
    line = CommandLine{};
    ASSERT_FALSE(parse({kPlanetarium, {}, ""}, line, error));
    EXPECT_FALSE(line.haveSite || line.haveTime || line.showHelp || line.showVersion);

    // The ends of the ranges, a leap day and a time outside the clock's years (clamped by
    // the clock, not refused here).
    for (const char* site : {"90,360", "-90,-180", "+35.681,139.767", "3.5e1,1.4E2", "-0.5,.25"}) {
        line = CommandLine{};
        // 90,360 and -90,-180 are the furthest values taken, against 10,361 and 10,-181 refused
        // above. A leading plus, an exponent and a point without a digit before it are also
        // numbers here.
        EXPECT_FALSE(parse({kPlanetarium, {"--site", site}, ""}, line, error)) << site << ": " << error;
    }
    for (const char* time : {"2028-02-29T00:00", "1999-01-01T00:00", "2050-06-30T23:59"}) {
        line = CommandLine{};
        // 29 February is checked against its year: 2028 has one, while the same day in 2026 is
        // refused above.
        EXPECT_FALSE(parse({kPlanetarium, {"--time", time}, ""}, line, error)) << time << ": " << error;
    }

    line = CommandLine{};
    ASSERT_FALSE(parse({kSky, {"--hip", "32349,91262", "--catalogue", "stars.txt", "--version"}, ""}, line, error));
    // The numbers keep the order in which they were typed. The inner parentheses are needed
    // because the preprocessor would otherwise split the macro's argument at the comma inside the
    // braces.
    EXPECT_EQ(line.hips, (std::vector<int32_t>{32349, 91262}));
    EXPECT_TRUE(line.haveCatalogue);
    EXPECT_EQ(line.catalogue, "stars.txt");
    EXPECT_TRUE(line.showVersion);
    // Without --events or --describe the report is the places.
    EXPECT_EQ(line.report, SkyReport::places);

    line = CommandLine{};
    // --date stands before --events on purpose: the rule that the two go together can only be
    // judged once the whole line is read. --hip is good here, though --describe refuses it.
    ASSERT_FALSE(parse({kSky, {"--date", "2028-02-29", "--events", "--hip", "32349"}, ""}, line, error)) << error;
    EXPECT_EQ(line.report, SkyReport::events);
    EXPECT_TRUE(line.haveDate);
    EXPECT_EQ(line.date.year, 2028);
    EXPECT_EQ(line.date.month, 2);
    EXPECT_EQ(line.date.day, 29);
    line = CommandLine{};
    ASSERT_FALSE(parse({kSky, {"--describe", "--time", "2026-06-21T12:00"}, ""}, line, error)) << error;
    EXPECT_EQ(line.report, SkyReport::describe);
}

TEST(CommandLine, HelpAndVersionNameTheProgram) {
    // rfind with position 0 can match only at the start, so a result of 0 means that the text
    // begins with this prefix.
    EXPECT_EQ(versionLine(kPlanetarium).rfind("orbelune ", 0), 0u);
    EXPECT_EQ(versionLine(kSky).rfind("orbelune-sky ", 0), 0u);
    // "orbelune " is 9 characters long and "orbelune-sky " 13, so what is compared is everything
    // after the name, which must be the same for both programs.
    EXPECT_EQ(versionLine(kPlanetarium).substr(9), versionLine(kSky).substr(13));
    EXPECT_EQ(helpText(kPlanetarium).rfind("Usage: orbelune [--site LAT,LON] [--time YYYY-MM-DDTHH:MM]", 0), 0u);
    // The help leaves out an option that this program would refuse as unknown.
    EXPECT_EQ(helpText(kPlanetarium).find("--hip"), std::string::npos);
    EXPECT_NE(helpText(kSky).find("--hip N,N,..."), std::string::npos);
}

// ---- where the data are found --------------------------------------------------------------

class DataDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process number and the test's name keep apart tests that run at the same time, in
        // one build or in several.
        root = fs::temp_directory_path() /
               ("orbelune-datadir-" + std::to_string(::getpid()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what a run that ended before its TearDown may have left under the same name; an
        // old file would change which folder is chosen.
        fs::remove_all(root);
        for (const char* dir : {"work", "prefix/share/orbelune", "configured"}) fs::create_directories(root / dir);
        places.workDir = (root / "work").string();
        // prefix/bin is never created: the folder is worked out from the program's path as text.
        places.besideProgram = dataDirBesideProgram((root / "prefix/bin/orbelune").string());
        places.configured = (root / "configured").string();
    }
    void TearDown() override { fs::remove_all(root); }

    // Every file gets the same line, even the star catalogue, since these tests ask only which
    // folder is chosen. The stream is a temporary, so the file is closed before the next statement
    // looks for it. The folder must already exist, as a failed open goes unreported here.
    void put(const char* dir, const char* name) { std::ofstream(root / dir / name) << "35.681,139.767\n"; }

    fs::path root;
    DataPlaces places;
};

TEST_F(DataDirTest, TheInstalledDataLieBesideTheProgramsFolder) {
    // The last two parts of the path, bin and the program's name, give way to share/orbelune, so a
    // staged or moved installation finds its own data.
    EXPECT_EQ(dataDirBesideProgram("/opt/orbelune/bin/orbelune"), "/opt/orbelune/share/orbelune");
    EXPECT_EQ(dataDirBesideProgram("/tmp/stage/usr/bin/orbelune-sky"), "/tmp/stage/usr/share/orbelune");
    // An unknown program path gives no folder, not a relative share/orbelune.
    EXPECT_EQ(dataDirBesideProgram(""), "");
    EXPECT_EQ(places.besideProgram, (root / "prefix/share/orbelune").string());
}

// The steps build on one another: files are only added, from the last choice to the first, so each
// new file has to win over those already there. Reordering the puts would change what the checks
// prove.
TEST_F(DataDirTest, TheWorkingDirectoryWinsWhenItHoldsTheData) {
    const std::vector<std::string> site{"location.txt"};
    const std::vector<std::string> siteOrStars{"location.txt", "hipparcos.txt"};
    // Nothing anywhere: the working directory, so the readers report the missing file.
    EXPECT_EQ(dataDirHolding(places, site), places.workDir);
    // A file of the working directory is given by its bare name, without the folder, and so is one
    // found nowhere.
    EXPECT_EQ(dataFilePath(places, "location.txt"), "location.txt");

    put("configured", "location.txt");
    EXPECT_EQ(dataDirHolding(places, site), places.configured);
    put("prefix/share/orbelune", "location.txt");
    put("prefix/share/orbelune", "hipparcos.txt");
    // Both folders now hold the site file, and the one beside the program goes before the
    // configured one.
    EXPECT_EQ(dataDirHolding(places, site), places.besideProgram);
    EXPECT_EQ(dataFilePath(places, "hipparcos.txt"), (root / "prefix/share/orbelune/hipparcos.txt").string());

    // A catalogue alone marks the working directory only when the site comes from elsewhere.
    put("work", "hipparcos.txt");
    EXPECT_EQ(dataDirHolding(places, site), places.besideProgram);
    // One of the listed names is enough: the working directory has hipparcos.txt but no
    // location.txt, and is still chosen over a folder that holds both.
    EXPECT_EQ(dataDirHolding(places, siteOrStars), places.workDir);
    EXPECT_EQ(dataFilePath(places, "hipparcos.txt"), "hipparcos.txt");
    // Each file is looked up by itself, so the catalogue can come from the working directory while
    // the site comes from beside the program.
    EXPECT_EQ(dataFilePath(places, "location.txt"), (root / "prefix/share/orbelune/location.txt").string());

    put("work", "location.txt");
    EXPECT_EQ(dataDirHolding(places, site), places.workDir);
    EXPECT_EQ(dataFilePath(places, "location.txt"), "location.txt");
}

TEST_F(DataDirTest, AFolderNamedLikeTheFileIsNotTheFile) {
    // A check for mere existence would stop at this folder and choose the working directory; only
    // a real file may count.
    fs::create_directories(root / "work" / "location.txt");
    put("prefix/share/orbelune", "location.txt");
    EXPECT_EQ(dataDirHolding(places, {"location.txt"}), places.besideProgram);
}

}  // namespace
