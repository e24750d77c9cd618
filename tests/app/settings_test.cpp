// The settings file on a real file system: what is read, what makes a file faulty (the
// defaults and one line), where it lives, and the atomic write that reading never does.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/settings.h"

namespace fs = std::filesystem;

namespace {

// Gives each test a new folder of its own under /tmp, so a file left by one test can't change what
// another reads.
class SettingsFileTest : public ::testing::Test {
protected:
    fs::path folder;
    void SetUp() override {
        char pattern[] = "/tmp/orbelune-settings-XXXXXX";
        // mkdtemp writes the final name over the X's, so the pattern has to be a writable array,
        // and the folder is taken from it only after the call.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
    }
    void TearDown() override { fs::remove_all(folder); }
    // The temporary stream closes at the end of its statement, so the bytes are on disk before the
    // path is returned. Binary mode and the string's own length keep "\r\n" and NUL bytes as
    // given. A second call with the same name replaces the file.
    std::string put(const std::string& text, const char* name = "settings.ini") {
        std::ofstream(folder / name, std::ios::binary) << text;
        return (folder / name).string();
    }
    static std::string contents(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

// Compares four switches and the absence of a site, not the whole struct, so a difference in
// another switch goes unnoticed here.
bool sameAsDefaults(const Settings& s) {
    const Settings d = defaultSettings();
    return s.toggles.showGround == d.toggles.showGround && s.toggles.showOrbitMap == d.toggles.showOrbitMap &&
           s.layers.atmosphere == d.layers.atmosphere && s.layers.meridian == d.layers.meridian && !s.haveSite;
}

TEST_F(SettingsFileTest, ReadsTheKeysOfAGoodFile) {
    // One text mixes the accepted forms: a byte order mark, both comment signs, an inline comment,
    // one CRLF line end, "=" with and without spaces, and the values off, on, yes and 0.
    const std::string path = put(
        "\xEF\xBB\xBF; a comment\n# another\n[layers]\nground = off\norbit_map=on\r\nmeridian = yes ; inline\n"
        "atmosphere = 0\n\n[site]\nlatitude = 43.0642\nlongitude = -157.8583\n");
    Settings s{};
    // Starts non-empty, so the check below passes only if a good read clears the message.
    std::string problem = "stale";
    ASSERT_EQ(readSettings(path.c_str(), s, problem), SettingsRead::loaded) << problem;
    EXPECT_EQ(problem, "");
    EXPECT_FALSE(s.toggles.showGround);
    EXPECT_TRUE(s.toggles.showOrbitMap);
    EXPECT_TRUE(s.layers.meridian);
    EXPECT_FALSE(s.layers.atmosphere);
    EXPECT_TRUE(s.toggles.showStars);  // not named: its default
    EXPECT_TRUE(s.haveSite);
    EXPECT_DOUBLE_EQ(s.latitudeDeg, 43.0642);
    EXPECT_DOUBLE_EQ(s.longitudeDeg, -157.8583);
    // An empty file is no fault: the defaults.
    ASSERT_EQ(readSettings(put("").c_str(), s, problem), SettingsRead::loaded);
    // The same s still holds the site of the first read, so this also shows that reading starts
    // from the defaults and not from what the caller passed.
    EXPECT_TRUE(sameAsDefaults(s));
}

TEST_F(SettingsFileTest, AFaultyFileGivesTheDefaultsAndOneLineThatSaysWhy) {
    struct Case {
        std::string text;
        const char* says;
    };
    const Case cases[] = {
        {"[layers]\nground = off\nstars = maybe\n", "line 3"},
        {"[layers]\nground = off\nfrobnicate = on\n", "unknown key 'frobnicate'"},
        {"[colours]\nsky = blue\n", "unknown section [colours]"},
        {"ground = off\n", "unknown section []"},
        {"[layers]\nground off\n", "line 2"},
        {"[layers\n", "line 1"},
        {"[site]\nlatitude = 95\nlongitude = 10\n", "latitude"},
        {"[site]\nlatitude = 35\nlongitude = 1e999\n", "longitude"},
        {"[site]\nlatitude = 35\n", "both latitude and longitude"},
        {"[site]\nlatitude = 35x\nlongitude = 10\n", "line 2"},
        {"; " + std::string(300, 'x') + "ground=off\n", "too long"},
        {std::string("[layers]\nground = o\0ff\n", 21), "NUL"},
        {"[layers]\n" + std::string(5000, ';') + "\n", "larger than 4 KiB"},
        {"[layers]\nground = off\n\x1b[31m = on\n", "unknown key '?[31m'"},
    };
    for (const Case& c : cases) {
        const std::string path = put(c.text);
        Settings s{};
        std::string problem;
        ASSERT_EQ(readSettings(path.c_str(), s, problem), SettingsRead::faulty) << c.text;
        EXPECT_TRUE(sameAsDefaults(s)) << c.text;
        EXPECT_NE(problem.find(c.says), std::string::npos) << problem;
        // A reverse search from position 0 can match only at the start, so the message has to
        // begin with the path.
        EXPECT_EQ(problem.rfind(path, 0), 0u) << problem;  // names the file
        EXPECT_EQ(problem.find('\n'), std::string::npos) << problem;
        EXPECT_EQ(contents(path), c.text);  // reading never writes
    }
}

TEST_F(SettingsFileTest, OnlyARegularFileIsRead) {
    Settings s{};
    std::string problem;
    // An absent file is not a fault: the status differs from faulty and no message is given. A
    // missing parent folder counts the same.
    EXPECT_EQ(readSettings((folder / "none.ini").c_str(), s, problem), SettingsRead::missing);
    EXPECT_EQ(problem, "");
    EXPECT_EQ(readSettings((folder / "no-folder" / "settings.ini").c_str(), s, problem), SettingsRead::missing);
    EXPECT_EQ(readSettings(folder.c_str(), s, problem), SettingsRead::faulty);  // a folder
    EXPECT_NE(problem.find("not a regular file"), std::string::npos) << problem;
    // A FIFO would block a plain open until a writer came: it is refused at once.
    ASSERT_EQ(mkfifo((folder / "fifo").c_str(), 0600), 0);
    // Nothing ever opens this FIFO for writing, so a blocking open would hang the test here
    // instead of failing it.
    EXPECT_EQ(readSettings((folder / "fifo").c_str(), s, problem), SettingsRead::faulty);
    // A symbolic link is not followed, even to a good file.
    const std::string good = put("[layers]\nground = off\n", "good.ini");
    fs::create_symlink(good, folder / "link.ini");
    EXPECT_EQ(readSettings((folder / "link.ini").c_str(), s, problem), SettingsRead::faulty);
    EXPECT_TRUE(sameAsDefaults(s));
    if (geteuid() != 0) {  // root reads whatever the mode says
        // TearDown can still delete the file, since removal needs rights on the folder and not on
        // the file.
        fs::permissions(good, fs::perms::none);
        EXPECT_EQ(readSettings(good.c_str(), s, problem), SettingsRead::faulty);
    }
}

TEST_F(SettingsFileTest, WritesAtomicallyIntoAPrivateFolderAndReadsBackTheSame) {
    // Neither config nor orbelune exists yet, so the write has to create both levels.
    const fs::path path = folder / "config" / "orbelune" / "settings.ini";
    Settings s = defaultSettings();
    s.toggles.showNames = false;
    s.layers.ecliptic = true;
    s.haveSite = true;
    s.latitudeDeg = -33.8688;
    // The sum is 0.30000000000000004; written with 15 digits it would come back as 0.3.
    s.longitudeDeg = 0.1 + 0.2;  // a value that needs every digit to come back
    ASSERT_TRUE(writeSettings(path.c_str(), s));
    for (const fs::path& made : {folder / "config", folder / "config" / "orbelune"})
        EXPECT_EQ(fs::status(made).permissions() & fs::perms::all, fs::perms::owner_all) << made;
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    Settings back{};
    std::string problem;
    ASSERT_EQ(readSettings(path.c_str(), back, problem), SettingsRead::loaded) << problem;
    EXPECT_EQ(settingsText(back), settingsText(s));
    // Exact equality on purpose: EXPECT_DOUBLE_EQ allows 4 units in the last place, and 0.3 is
    // only one away from this value.
    EXPECT_EQ(back.longitudeDeg, s.longitudeDeg);
    // Written again over the old one, no temporary file is left beside it.
    s.haveSite = false;
    ASSERT_TRUE(writeSettings(path.c_str(), s));
    // Counts the folder's entries; the one allowed is settings.ini itself.
    EXPECT_EQ(std::distance(fs::directory_iterator(path.parent_path()), fs::directory_iterator()), 1);
    ASSERT_EQ(readSettings(path.c_str(), back, problem), SettingsRead::loaded);
    // back had a site from the read before, so a read that left old fields alone would fail here.
    EXPECT_FALSE(back.haveSite);
    // A write that cannot be done leaves the old file as it was.
    const std::string before = contents(path);
    Settings bad = s;
    // s lost its site above, so it is switched on again to make the latitude of 95 part of what is
    // to be written.
    bad.haveSite = true;
    bad.latitudeDeg = 95;
    EXPECT_FALSE(writeSettings(path.c_str(), bad));
    // A regular file in the folder's place stops root as well, which a permission bit would not.
    put("x", "blocker");  // a file where the folder should be
    EXPECT_FALSE(writeSettings((folder / "blocker" / "settings.ini").c_str(), s));
    EXPECT_EQ(contents(path), before);
}

TEST(SettingsPath, FollowsTheBaseDirectoryRules) {
    struct Case {
        const char* config;  // nullptr: unset
        const char* home;
        const char* path;
    };
    // An empty or relative XDG_CONFIG_HOME counts as unset and falls back to .config under HOME.
    // Without an absolute HOME the path is empty.
    const Case cases[] = {
        {"/xdg", "/home/u", "/xdg/orbelune/settings.ini"},
        {nullptr, "/home/u", "/home/u/.config/orbelune/settings.ini"},
        {"", "/home/u", "/home/u/.config/orbelune/settings.ini"},
        {"relative", "/home/u", "/home/u/.config/orbelune/settings.ini"},
        {nullptr, "relative", ""},
        {nullptr, nullptr, ""},
    };
    const char* savedConfig = std::getenv("XDG_CONFIG_HOME");
    const char* savedHome = std::getenv("HOME");
    // The values are copied because setenv and unsetenv may invalidate what getenv returned.
    // Afterwards the old pointers serve only to tell unset from empty.
    const std::string keepConfig = savedConfig ? savedConfig : "", keepHome = savedHome ? savedHome : "";
    for (const Case& c : cases) {
        c.config ? setenv("XDG_CONFIG_HOME", c.config, 1) : unsetenv("XDG_CONFIG_HOME");
        c.home ? setenv("HOME", c.home, 1) : unsetenv("HOME");
        // A failed EXPECT lets the loop go on, so the environment is still restored below for
        // later tests in the process.
        EXPECT_EQ(settingsPath(), c.path);
    }
    savedConfig ? setenv("XDG_CONFIG_HOME", keepConfig.c_str(), 1) : unsetenv("XDG_CONFIG_HOME");
    savedHome ? setenv("HOME", keepHome.c_str(), 1) : unsetenv("HOME");
}

}  // namespace
