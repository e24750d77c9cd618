/*
 * Feeds small catalogue texts to the parser and checks the star records, the count and the fault
 * flag it hands back. The text cases put a five-line header before their star lines and vary one
 * thing at a time: field shapes, line lengths, number ranges or capacity. Number reading is
 * checked separately against the C library, and naming on records made by hand. The last test
 * loads the shipped catalogue and names its stars, in that order, because names are found by HIP
 * number.
 */
#include "catalog/star_catalog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/shared/text16.h"

namespace {

// The parser takes the first five lines as header whatever they say, so star lines begin at the
// sixth. With a line fewer here, the first star of each case would be swallowed as header.
const std::string kHeader = "title\nsource\n|name|ra|dec|\n|---|\nunits\n";

// The count starts at -1 in parse(), so a parser that never sets it cannot pass for one that found
// no star.
struct Loaded {
    bool fault;
    int32_t count;
    std::vector<StarRecord> stars;
};

Loaded parse(const std::string& text) {
    // The parser writes into this array and is not told its size, so it must hold kStarCapacity
    // records even for a one-line text.
    Loaded loaded{false, -1, std::vector<StarRecord>(kStarCapacity)};
    loaded.fault = parseStarCatalogue(text.data(), text.size(), loaded.stars.data(), loaded.count);
    return loaded;
}

// The catalogue's numbers are read as the C library reads a decimal number, to the bit:
// edge cases and a sweep of generated numbers of every length and exponent.
TEST(StarCatalogue, NumbersReadToTheBitAsTheCLibraryReadsThem) {
    // Comparing bit patterns tells -0.0 from 0.0, which == would treat as equal, and catches a
    // last-digit rounding difference.
    const auto bits = [](double v) {
        uint64_t b;
        std::memcpy(&b, &v, sizeof b);
        return b;
    };
    // Among these are a sign alone, an exponent without digits, trailing letters, values beyond
    // the range of a double, and 9007199254740993 (2^53 + 1), which lies halfway between two
    // doubles and so tests the rounding.
    std::vector<std::string> texts = {"+5", ".5", "5.", "-0.0", "  12.75xyz", "1e400", "-1e400", "1e-400",
                                      "4.9e-324", "2.2250738585072011e-308", "9007199254740993", "1e", "1e+",
                                      "-", "abc", "0.1000000000000000055511151231257827021181583404541015625"};
    // A fixed seed gives the same 20000 texts on each run, so a failure can be repeated.
    uint32_t state = 12345;
    const auto next = [&](uint32_t range) {
        state = state * 1664525u + 1013904223u;
        // The low bits of such a generator repeat after short periods, so the lowest eight are
        // dropped before the remainder is taken.
        return (state >> 8) % range;
    };
    for (int k = 0; k < 20000; ++k) {
        // Minus, plus and no sign each come up about a third of the time.
        std::string t = next(3) == 0 ? "-" : next(2) == 0 ? "+" : "";
        // Up to 19 digits on each side of the point. When the point is left out, the two runs join
        // into one of up to 38 digits, far more than a double can hold, so rounding matters.
        for (uint32_t d = next(20); d > 0; --d) t += static_cast<char>('0' + next(10));
        if (next(2) == 0) t += '.';
        for (uint32_t d = next(20); d > 0; --d) t += static_cast<char>('0' + next(10));
        if (next(3) == 0) {
            t += 'e';
            // Exponents run from -350 to 349, past both ends of a double's range, so overflow to
            // infinity and underflow to zero occur too.
            t += std::to_string(static_cast<int>(next(700)) - 350);
        }
        texts.push_back(t);
    }
    for (const std::string& text : texts) {
        const double expected = std::strtod(text.c_str(), nullptr);
        EXPECT_EQ(bits(leadingDecimal(text.c_str())), bits(expected)) << text;
        // The UTF-16 overload must agree with the narrow one on the same characters.
        const std::u16string wide(text.begin(), text.end());
        EXPECT_EQ(bits(leadingDecimal(wide.c_str())), bits(expected)) << text;
    }
}

TEST(StarCatalogue, ReadsTheFieldsOfAStarLine) {
    const Loaded l = parse(kHeader + "X 123|01 02 03.45|-12 34 56.7|10.50|-20.25|G5V|7.25\n");
    ASSERT_FALSE(l.fault);
    ASSERT_EQ(l.count, 1);
    const StarRecord& s = l.stars[0];
    EXPECT_EQ(s.hip, 123);
    // 1h 2m 3.45s is 1.034291667 hours, and 15 degrees an hour makes that 15.514375.
    EXPECT_NEAR(s.raCatalogDeg, 15.514375, 1e-12);
    EXPECT_NEAR(s.decCatalogDeg, -(12 + 34 / 60.0 + 56.7 / 3600.0), 1e-12);
    // 10.50 thousandths of a second of time, at 15 arcseconds each second, are 0.0000437500
    // degrees.
    EXPECT_NEAR(s.pmRa, 10.50 * 15 / 3600.0 / 1000.0, 1e-15);
    EXPECT_NEAR(s.pmDec, -20.25 * 15 / 3600.0 / 1000.0, 1e-15);
    // Classes count from 0 in the order O B A F G K M, so G is 4.
    EXPECT_EQ(s.spectralClass, 4);
    EXPECT_DOUBLE_EQ(s.magnitude, 7.25);
    // The display texts keep the digits as the file writes them; only the blanks between the parts
    // become unit marks.
    EXPECT_TRUE(text16Equal(s.raText, u"01h02m03.45"));
    EXPECT_TRUE(text16Equal(s.decText, u"-12o34'56.7"));
    EXPECT_FALSE(s.onScreen);
    EXPECT_EQ(s.place.altitudeDeg, 0.0);
}

TEST(StarCatalogue, PlaceFieldsCarryTheirSignAndUnits) {
    // The sign has to come from the text and apply to the whole sum: "-00 30 00.0" is -0.5
    // degrees, though its degrees part alone is zero. In the first row 6h 45m 8.92s times 15 gives
    // 101.287167.
    struct {
        const char* ra;
        const char* dec;
        double raDeg, decDeg;
    } cases[] = {
        {"06 45 08.92", "-16 42 58.0", 101.28716666666667, -16.716111111111111},
        {"06 45 08.92", "+16 42 58.0", 101.28716666666667, 16.716111111111111},
        {"00 00 00.00", "-00 30 00.0", 0.0, -0.5},  // the sign of a zero-degree declination
        {"23 59 59.99", "+89 15 50.8", 359.99995833333333, 89.264111111111111},
        {"12 30", "+45", 187.5, 45.0},  // short fields: the missing parts are 0
    };
    for (const auto& c : cases) {
        const Loaded l = parse(kHeader + "HIP 1|" + c.ra + "|" + c.dec + "|0|0|A0|1.0\n");
        ASSERT_EQ(l.count, 1) << c.ra;
        EXPECT_NEAR(l.stars[0].raCatalogDeg, c.raDeg, 1e-9) << c.ra;
        EXPECT_NEAR(l.stars[0].decCatalogDeg, c.decDeg, 1e-9) << c.dec;
    }
}

TEST(StarCatalogue, ClassesAndMagnitudes) {
    // Only the first letter decides, and its case counts: "kA4hA5mA5Va" gets -1 in spite of the A
    // inside. L shares 6 with M, and other letters get -1. Magnitudes above 8.0 are stored as 8.0,
    // even an infinite one, and text that is no number reads as 0.
    struct {
        const char* type;
        const char* magnitude;
        int32_t spectralClass;
        double storedMagnitude;
    } cases[] = {
        {"O9.5V", "2.0", 0, 2.0}, {"B8Ia", "0.1", 1, 0.1},     {"A1V+DA", "-1.44", 2, -1.44},
        {"F5IV", "0.4", 3, 0.4},  {"G2V", "5", 4, 5.0},        {"K0III", "9.1", 5, 8.0},
        {"M1-M2Ia", "8.0", 6, 8.0}, {"L2", "7", 6, 7.0},      {"S3", "6", -1, 6.0},
        {"kA4hA5mA5Va", "6", -1, 6.0}, {"C5", "x", -1, 0.0}, {"?", "1e999", -1, 8.0},
    };
    for (const auto& c : cases) {
        const Loaded l = parse(kHeader + "HIP 7|01 00 00.0|+01 00 00|0|0|" + c.type + "|" + c.magnitude + "\n");
        ASSERT_EQ(l.count, 1) << c.type;
        EXPECT_EQ(l.stars[0].spectralClass, c.spectralClass) << c.type;
        EXPECT_DOUBLE_EQ(l.stars[0].magnitude, c.storedMagnitude) << c.magnitude;
    }
}

TEST(StarCatalogue, LineShapesReadOrSkippedAsTheFormatSays) {
    // This line is 39 characters long, so 87 characters of padding bring it to 126, which still
    // counts as a star. The padding follows the closing bar and so forms an extra field, which is
    // ignored.
    const std::string good = "|HIP 5|01 00 00.0|+01 00 00|1|2|A0|3.0|";
    // A star needs seven non-empty fields; what they contain is not judged, as the row of non-text
    // bytes shows. The row with a NUL gives its length explicitly, because a string built from the
    // bare literal would end at the NUL and lose the rest of the line.
    struct {
        std::string lines;
        int32_t count;
    } cases[] = {
        {good + "\n", 1},
        {"HIP 5|01 00 00.0|+01 00 00|1|2|A0|3.0\n", 1},  // no leading bar
        {good + "\r\n" + good + "\r\n", 2},                // CR LF line ends
        {good + "\n" + good, 2},                           // last line without a line break
        {good + "\n\n", 1},                                // an empty last line is no star
        {"HIP 5||01 00 00.0|||+01 00 00|1|2|A0|3.0\n", 1}, // runs of bars are one separator
        {"HIP 5|01 00 00.0|+01 00 00|1|2|A0\n", 0},        // six fields
        {"HIP 5|01 00 00.0|+01 00 00|1||A0|3.0\n", 0},     // an empty field: six remain
        {"HIP 5|01 00 00.00000000|+01 00 00|1|2|A0|3.0\n", 0},  // RA field of 17 characters
        {"HIP 5|01 00 00.0|+01 00 00.0000000|1|2|A0|3.0\n", 0}, // Dec field of 17 characters
        {"HIP 5|01 00 00.000000|+01 00 00.00000|1|2|A0|3.0|extra|fields\n", 1},  // 15 each
        {good + std::string(127 - good.size(), 'x') + "\n" + good + "\n", 1},  // 127 characters
        {good + std::string(126 - good.size(), 'x') + "\n", 1},                // 126: still a line
        {std::string(5000, '|') + "\n" + good + "\n", 1},
        {std::string("HIP 5|01 00 00.0|+01 00\0 00|1|2|A0|3.0\n", 40), 0},  // NUL cuts the line
        {"\xff\xfe\x80|\x81|\x82|\x83|\x84|\x85|\x86\n", 1},   // bytes that are no text
    };
    for (const auto& c : cases) {
        const Loaded l = parse(kHeader + c.lines);
        EXPECT_EQ(l.fault, c.count == 0) << "a catalogue is faulty exactly when it has no star";
        EXPECT_EQ(l.count, c.count) << c.lines.substr(0, 60);
    }
}

TEST(StarCatalogue, HeaderAndCapacity) {
    EXPECT_TRUE(parse("").fault);
    EXPECT_TRUE(parse("one\ntwo\nthree\nfour\n").fault);
    // A header and no star, or megabytes of random bytes, is no catalogue.
    const Loaded headerOnly = parse(kHeader);
    EXPECT_TRUE(headerOnly.fault);
    EXPECT_EQ(headerOnly.count, 0);
    EXPECT_TRUE(parse("1\n2\n3\n4\n5").fault);  // a fifth line without its break
    // The same five lines with the last one ended, and a star line that needs no break of its own.
    EXPECT_FALSE(parse("1\n2\n3\n4\n5\nHIP 5|01 00 00.0|+01 00 00|0|0|A0|5").fault);
    std::string noise(1u << 20, '\0');
    uint32_t seed = 12345;
    // The generator's top byte is its most random one, and the fixed seed makes the noise
    // identical on each run.
    for (char& c : noise) c = static_cast<char>((seed = seed * 1664525u + 1013904223u) >> 24);
    EXPECT_TRUE(parse(noise).fault);

    std::string many = kHeader;
    // Five stars more than fit, numbered from 1. The record at index kStarCapacity - 1 must hold
    // number kStarCapacity, so the first stars are kept in order and the surplus is dropped.
    for (int i = 1; i <= kStarCapacity + 5; ++i) many += "HIP " + std::to_string(i) + "|01 00 00.0|+01 00 00|0|0|A0|5\n";
    const Loaded full = parse(many);
    EXPECT_EQ(full.count, kStarCapacity);
    EXPECT_EQ(full.stars[kStarCapacity - 1].hip, kStarCapacity);

    std::vector<StarRecord> stars(kStarCapacity);
    int32_t count = 0;
    EXPECT_TRUE(loadStarCatalogueFrom((testing::TempDir() + "no_such_catalogue.txt").c_str(), stars.data(), count));
    EXPECT_TRUE(loadStarCatalogueFrom(testing::TempDir().c_str(), stars.data(), count));  // a directory
}

TEST(StarCatalogue, HipNumbersAreHeldInRange) {
    const Loaded l = parse(kHeader + "HIP 99999999999999|01 00 00.0|+01 00 00|0|0|A0|5\n" +
                           "HIP -4|01 00 00.0|+01 00 00|0|0|A0|5\n" + "32349|01 00 00.0|+01 00 00|0|0|A0|5\n");
    ASSERT_EQ(l.count, 3);
    // Too large a number is held at the greatest int32_t, and neither it nor a negative one costs
    // the star its record.
    EXPECT_EQ(l.stars[0].hip, 2147483647);
    EXPECT_EQ(l.stars[1].hip, -4);
    EXPECT_EQ(l.stars[2].hip, 0);  // no blank after the first word: no number
}

TEST(StarNames, BrightStarsGetTheirNames) {
    std::vector<StarRecord> stars(4);
    const int32_t hips[4] = {32349, 1, 17847, 32349};
    for (int i = 0; i < 4; ++i) {
        stars[static_cast<std::size_t>(i)].hip = hips[i];
        // Old text is put in first, so that HIP 1, which has no name, shows that naming clears the
        // field and does not merely skip the star.
        copyText16(stars[static_cast<std::size_t>(i)].name, 32, u"stale");
    }
    attachStarNames(stars.data(), 4);
    EXPECT_TRUE(text16Equal(stars[0].name, u"シリウス"));
    EXPECT_TRUE(text16Equal(stars[1].name, u""));
    EXPECT_TRUE(text16Equal(stars[2].name, u"すばる"));
    EXPECT_TRUE(text16Equal(stars[3].name, u"シリウス"));  // both records of one number
}

TEST(StarCatalogue, TheShippedCatalogue) {
    std::vector<StarRecord> stars(kStarCapacity);
    int32_t count = 0;
    ASSERT_FALSE(loadStarCatalogueFrom(ORBELUNE_DATA_DIR "/hipparcos.txt", stars.data(), count));
    EXPECT_EQ(count, 20000);
    attachStarNames(stars.data(), count);
    int named = 0;
    for (int32_t i = 0; i < count; ++i) {
        const StarRecord& s = stars[static_cast<std::size_t>(i)];
        // A name is empty when its first character is 0, so this counts the stars that received
        // one.
        named += s.name[0] != 0;
        // Holds for every star because parsing caps fainter magnitudes at 8.0.
        EXPECT_LE(s.magnitude, 8.0);
        EXPECT_GE(s.decCatalogDeg, -90.0);
        EXPECT_LE(s.decCatalogDeg, 90.0);
        // One well-known star checked through the whole path from file to record: the place
        // converted to degrees, a negative magnitude, and class A as 2.
        if (s.hip == 32349) {
            EXPECT_NEAR(s.raCatalogDeg, 101.28716666666667, 1e-9);
            EXPECT_NEAR(s.decCatalogDeg, -16.716111111111111, 1e-9);
            EXPECT_DOUBLE_EQ(s.magnitude, -1.45);
            EXPECT_EQ(s.spectralClass, 2);
        }
    }
    EXPECT_EQ(named, 23);
}

}  // namespace
