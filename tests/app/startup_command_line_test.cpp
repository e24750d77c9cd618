// Start-up with a site and a time from the command line, against the recording kit, in a
// scratch working directory that holds the data but no site file.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "app/startup.h"
#include "tests/view/recording_fixture.h"

namespace fs = std::filesystem;

namespace {

// The command line `--site SITE --time TIME`, as the parser leaves it.
CommandLine siteAndTime(const char* site, CivilDateTime time) {
    CommandLine line;
    line.haveSite = true;
    line.site = site;
    line.haveTime = true;
    line.time = time;
    return line;
}

class StartupCommandLineTest : public WorkingDirectoryTest {
protected:
    void SetUp() override {
        WorkingDirectoryTest::SetUp();
        copyFromData({"hipparcos.txt", "asset"});
        kitRecordSetUtcDateTime({2026, 12, 13, 12, 0, 0});  // 21:00 in UTC+9
    }

    static bool drewText(const std::string& text) {
        const std::vector<TextCall> texts = textCalls();
        return std::any_of(texts.begin(), texts.end(), [&](const TextCall& t) { return t.text == text; });
    }

};

TEST_F(StartupCommandLineTest, ASiteAndATimeStartTheSkyWithoutASiteFileAndResetBringsThePresent) {
    const CommandLine line = siteAndTime("51.48,0.0", {2026, 12, 17, 21, 0, 0});
    auto sky = std::make_unique<SkyRecords>();
    auto loop = std::make_unique<LoopState>();
    kitRecordSetTick(1000);
    ASSERT_EQ(startUp(*sky, *loop, line), kStartupLoaded);
    EXPECT_TRUE(callsOfKind(kCallShowWarning).empty());
    EXPECT_DOUBLE_EQ(sky->clock.latitudeDeg, 51.48);
    EXPECT_DOUBLE_EQ(sky->clock.longitudeDeg, 0.0);

    ASSERT_TRUE(runFrame(*sky, *loop));
    EXPECT_TRUE(drewText("2026年12月17日 21時 0分"));
    EXPECT_TRUE(drewText("経度0.0°緯度51.5°"));

    // The reset button, once the toolbar's 200 ms have passed: the present, at the same site.
    kitRecordAdvanceTick(300);
    kitRecordSetMouse(1120, 640);
    kitRecordSetMouseButtons(1);
    loop->input.leftDown = true;
    kitRecordClearCalls();
    ASSERT_TRUE(runFrame(*sky, *loop));
    EXPECT_TRUE(drewText("2026年12月13日 21時 0分"));
    EXPECT_TRUE(drewText("経度0.0°緯度51.5°"));
    shutDown(*sky);
}

TEST_F(StartupCommandLineTest, ATimeOutsideTheClocksYearsStartsItAtTheNearestEnd) {
    const CommandLine line = siteAndTime("35.681,139.767", {2050, 6, 30, 12, 0, 0});
    auto sky = std::make_unique<SkyRecords>();
    auto loop = std::make_unique<LoopState>();
    ASSERT_EQ(startUp(*sky, *loop, line), kStartupLoaded);
    EXPECT_EQ(sky->clock.year, 2034);
    EXPECT_EQ(sky->clock.month, 12);
    EXPECT_EQ(sky->clock.day, 31);
    EXPECT_EQ(sky->clock.hour, 23);
    EXPECT_EQ(sky->clock.minute, 59);
    shutDown(*sky);
}

TEST_F(StartupCommandLineTest, WithoutASiteTheMissingSiteFileStillEndsWithItsDialog) {
    CommandLine line;
    line.haveTime = true;
    line.time = {2026, 12, 17, 21, 0, 0};
    EXPECT_EQ(runOrbelune(line), kExitSiteFault);
    const std::vector<WarningCall> warnings = warningCalls();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].message, "位置ファイルが異常です");
}

}  // namespace
