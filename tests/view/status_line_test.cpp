// The status line: four white texts at fixed places, blank-padded date fields, the
// sidereal time in degrees and the speed label of every index.
#include <cstdio>

#include "tests/view/recording_fixture.h"
#include "view/status_line.h"

namespace {

using StatusLineTest = RecordingKitTest;

ObserverClock clockAt(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute,
                      double longitudeDeg, double latitudeDeg, double siderealRad) {
    ObserverClock clock{};
    clock.year = year;
    clock.month = month;
    clock.day = day;
    clock.hour = hour;
    clock.minute = minute;
    clock.longitudeDeg = longitudeDeg;
    clock.latitudeDeg = latitudeDeg;
    clock.siderealRad = siderealRad;
    return clock;
}

struct StatusCase {
    ObserverClock clock;
    int32_t speedIndex;
    const char* date;
    const char* site;
    const char* sidereal;
    const char* speed;
};

TEST_F(StatusLineTest, DrawsDateSiteSiderealTimeAndSpeedInOrderAtTheirPlaces) {
    const StatusCase cases[] = {
        {clockAt(2020, 1, 5, 7, 5, 135.0, 35.0, kPi), 5, "2020年 1月 5日  7時 5分",
         "経度135.0°緯度35.0°", "地方恒星時180.0°", "    1倍速"},
        {clockAt(2026, 12, 13, 21, 0, 139.7414, 35.6581, 0.0), 0, "2026年12月13日 21時 0分",
         "経度139.7°緯度35.7°", "地方恒星時0.0°", "-6000倍速"},
        {clockAt(2034, 12, 31, 23, 59, -70.26, -33.46, 6.0), 10, "2034年12月31日 23時59分",
         "経度-70.3°緯度-33.5°", "地方恒星時343.8°", " 6000倍速"},
    };
    const uint32_t white = kitColour(255, 255, 255);
    for (const StatusCase& c : cases) {
        SCOPED_TRACE(c.date);
        kitRecordClearCalls();
        drawStatusLine(c.clock, c.speedIndex);
        const std::vector<TextCall> texts = textCalls();
        ASSERT_EQ(kitRecordCalls().size(), 4u);
        ASSERT_EQ(texts.size(), 4u);
        const struct {
            int x, y;
            const char* text;
        } expected[] = {{0, 628, c.date}, {340, 628, c.site}, {200, 628, c.sidereal}, {1075, 600, c.speed}};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(texts[i].x, expected[i].x);
            EXPECT_EQ(texts[i].y, expected[i].y);
            EXPECT_EQ(texts[i].colour, white);
            EXPECT_EQ(texts[i].text, expected[i].text);
        }
    }
}

// The label tells the speed the clock really runs at: a simulated minute every
// kStepIntervalMs, so 60000 / interval times real time, backwards below index 5; the
// number right-aligned in five columns.
TEST_F(StatusLineTest, EverySpeedLabelTellsTheClocksOwnSpeed) {
    const ObserverClock clock = clockAt(2026, 1, 1, 0, 0, 0.0, 0.0, 0.0);
    for (int32_t index = 0; index <= 10; ++index) {
        const int32_t times = 60000 / kStepIntervalMs[index] * (index < 5 ? -1 : 1);
        char expected[32];
        std::snprintf(expected, sizeof expected, "%5d倍速", times);
        kitRecordClearCalls();
        drawStatusLine(clock, index);
        EXPECT_EQ(textCalls().back().text, expected) << "index " << index;
    }
}

}  // namespace
