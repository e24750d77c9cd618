// The dialog's fields: what each reads, what it refuses with a message, and the range's ends
// taken as --time takes them.
#include <gtest/gtest.h>

#include <string>

#include "view/dialog_fields.h"

namespace {

// Runs the dialog's readers over tables of typed text and checks three things for each row: the
// returned verdict, the values written and the message left. A refused field leaves its outputs as
// they were and fills its message. A date or instant outside the range is still read, but moved to
// the nearer end. The verdict is asserted first because the later checks depend on it, and the
// case's text is printed to name the failing row.
TEST(DialogFields, ReadsOrRefusesDates) {
    struct Case {
        const char* text;
        bool read;
        int year, month, day;
        // True when the date was valid but out of range: 2014-12-31 is read as 2015-01-01, and the
        // message says so.
        bool clamped;
    };
    // Surrounding spaces, full-width digits and slashes are accepted, but both separators must
    // match, so 2025-03/15 is refused. A date must exist before it can be clamped: 2034-13-40 is
    // refused, not moved to the range's end.
    const Case cases[] = {
        {"2025-03-15", true, 2025, 3, 15, false},  {" 2024-02-29 ", true, 2024, 2, 29, false},
        {"2025/3/5", true, 2025, 3, 5, false},     {"２０２５－０３－１５", true, 2025, 3, 15, false},
        {"2014-12-31", true, 2015, 1, 1, true},    {"2040-06-01", true, 2034, 12, 31, true},
        {"2034-13-40", false, 0, 0, 0, false},     {"2025-02-29", false, 0, 0, 0, false},
        {"2025-04-31", false, 0, 0, 0, false},     {"0000-01-01", false, 0, 0, 0, false},
        {"", false, 0, 0, 0, false},               {"   ", false, 0, 0, 0, false},
        {"2025-03", false, 0, 0, 0, false},        {"2025-03-15x", false, 0, 0, 0, false},
        {"25-03-15", false, 0, 0, 0, false},       {"2025-003-15", false, 0, 0, 0, false},
        {"2025-03/15", false, 0, 0, 0, false},     {"2025年3月15日", false, 0, 0, 0, false},
        {"+2025-03-15", false, 0, 0, 0, false},    {"2025-0x-15", false, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        // No date that was read can hold -1, so any write from a refused field would show.
        int y = -1, m = -1, d = -1;
        FieldMessage message{};
        ASSERT_EQ(readDialogDate(c.text, y, m, d, message), c.read) << c.text;
        if (c.read) {
            // Packs the date into one number, 2025-03-15 becoming 20250315, so a single comparison
            // covers all three parts.
            EXPECT_EQ(y * 10000 + m * 100 + d, c.year * 10000 + c.month * 100 + c.day) << c.text;
            EXPECT_EQ(message.utf8[0] != 0, c.clamped) << c.text;  // the clamp is said
        } else {
            EXPECT_EQ(y, -1) << c.text;  // nothing written from a refused field
            EXPECT_NE(message.utf8[0], 0) << c.text;
        }
    }
}

TEST(DialogFields, ReadsOrRefusesTimes) {
    struct Case {
        const char* text;
        bool read;
        int hour, minute;
    };
    // The hour may have one digit (9:05) but the minute needs two (12:5 is refused). 24:00 is
    // refused, not carried into the next day.
    const Case cases[] = {
        {"21:00", true, 21, 0}, {"9:05", true, 9, 5},   {"００：００", true, 0, 0}, {"23:59", true, 23, 59},
        {"24:00", false, 0, 0}, {"12:60", false, 0, 0}, {"12:5", false, 0, 0},      {"1200", false, 0, 0},
        {"", false, 0, 0},      {"ab:cd", false, 0, 0}, {"-1:00", false, 0, 0},     {"12:00:00", false, 0, 0},
    };
    for (const Case& c : cases) {
        int h = -1, m = -1;
        FieldMessage message{};
        ASSERT_EQ(readDialogTime(c.text, h, m, message), c.read) << c.text;
        if (c.read) {
            EXPECT_EQ(h * 100 + m, c.hour * 100 + c.minute) << c.text;
            EXPECT_EQ(message.utf8[0], 0) << c.text;
        } else {
            EXPECT_EQ(h, -1) << c.text;
            EXPECT_NE(message.utf8[0], 0) << c.text;
        }
    }
}

TEST(DialogFields, ClampsTheWholeInstantAsTheCommandLineDoes) {
    struct Case {
        const char* date;
        const char* time;
        bool read;
        CivilDateTime when;
    };
    // Clamping replaces the time along with the date: 2040-06-01 12:00 becomes 2034-12-31 23:59,
    // not 12:00 on that last day.
    const Case cases[] = {
        {"2025-03-15", "21:00", true, {2025, 3, 15, 21, 0, 0}},
        {"2040-06-01", "12:00", true, {2034, 12, 31, 23, 59, 0}},
        {"2000-06-01", "12:00", true, {2015, 1, 1, 0, 0, 0}},
        {"2025-03-15", "25:00", false, {}},
        {"2034-13-40", "12:00", false, {}},
    };
    for (const Case& c : cases) {
        CivilDateTime when{};
        FieldMessage dateMessage{}, timeMessage{};
        ASSERT_EQ(readDialogDateAndTime(c.date, c.time, when, dateMessage, timeMessage), c.read) << c.date;
        if (c.read) {
            EXPECT_EQ(std::to_string(when.year) + "-" + std::to_string(when.month) + "-" + std::to_string(when.day) +
                          " " + std::to_string(when.hour) + ":" + std::to_string(when.minute),
                      std::to_string(c.when.year) + "-" + std::to_string(c.when.month) + "-" +
                          std::to_string(c.when.day) + " " + std::to_string(c.when.hour) + ":" +
                          std::to_string(c.when.minute));
        }
    }
    // Both refused fields get their message at once.
    CivilDateTime when{};
    FieldMessage dateMessage{}, timeMessage{};
    // The refused date must not stop the time from being read, or its message would stay empty.
    EXPECT_FALSE(readDialogDateAndTime("x", "y", when, dateMessage, timeMessage));
    EXPECT_NE(dateMessage.utf8[0], 0);
    EXPECT_NE(timeMessage.utf8[0], 0);
}

TEST(DialogFields, ReadsOrRefusesLatitudesAndLongitudes) {
    struct Case {
        const char* text;
        // Two verdicts, since the limits differ: 95 is a longitude only, 360 is accepted and kept
        // as 360, and -180.5 is neither.
        bool latitude, longitude;  // read as each
        double degrees;
    };
    // Exponents are read (1e1 is 10), but a number too large for a double, such as 1e999, is
    // refused.
    const Case cases[] = {
        {"35.6812", true, true, 35.6812}, {"-33.87", true, true, -33.87}, {" +90 ", true, true, 90},
        {"３５．６８", true, true, 35.68}, {"−12.5", true, true, -12.5},    {"1e1", true, true, 10},
        {"95", false, true, 95},          {"-90.0001", false, true, -90.0001}, {"360", false, true, 360},
        {"360.5", false, false, 0},       {"-180.5", false, false, 0},     {"", false, false, 0},
        {"abc", false, false, 0},         {"35.6N", false, false, 0},      {"35,68", false, false, 0},
        {"nan", false, false, 0},         {"inf", false, false, 0},        {"1e999", false, false, 0},
        {"0x10", false, false, 0},        {".", false, false, 0},          {"-", false, false, 0},
        {"1.2.3", false, false, 0},       {"東経139", false, false, 0},
    };
    for (const Case& c : cases) {
        // -999 lies outside both ranges, so it survives only if the reader wrote nothing.
        double latitude = -999, longitude = -999;
        FieldMessage latitudeMessage{}, longitudeMessage{};
        ASSERT_EQ(readDialogLatitude(c.text, latitude, latitudeMessage), c.latitude) << c.text;
        ASSERT_EQ(readDialogLongitude(c.text, longitude, longitudeMessage), c.longitude) << c.text;
        EXPECT_DOUBLE_EQ(latitude, c.latitude ? c.degrees : -999) << c.text;
        EXPECT_DOUBLE_EQ(longitude, c.longitude ? c.degrees : -999) << c.text;
        // Unlike dates, angles are not clamped, so a message appears exactly when the field is
        // refused.
        EXPECT_EQ(latitudeMessage.utf8[0] == 0, c.latitude) << c.text;
        EXPECT_EQ(longitudeMessage.utf8[0] == 0, c.longitude) << c.text;
    }
}

}  // namespace
