/*
 * Builds figure texts in memory as UTF-16 bytes, has them parsed into a caller-owned table, and
 * checks the lists of HIP pairs and the figure count that come out. Later tests go on with the
 * parsed table: resolving turns HIP numbers into indices of a star array and marks complete
 * figures, and naming gives each figure its name and anchor star by its position. The last test
 * runs the whole chain, stars loaded first, on the data files the program ships with.
 */
#include "catalog/constellations.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/shared/text16.h"

namespace {

// UTF-16 little-endian bytes of a text, with or without a byte-order mark.
std::vector<unsigned char> utf16(const std::u16string& text, bool bom = true) {
    // The low byte goes first, so 'O' (0x4F) becomes 4F 00, and the mark U+FEFF becomes FF FE.
    std::vector<unsigned char> bytes;
    if (bom) bytes = {0xFF, 0xFE};
    for (const char16_t c : text) {
        bytes.push_back(static_cast<unsigned char>(c & 0xFF));
        bytes.push_back(static_cast<unsigned char>(c >> 8));
    }
    return bytes;
}

// The table has its full capacity from the start, because the parser fills the caller's array and
// is given no size for it. The count starts at -1, a value no case expects, so a count that was
// never written shows up.
struct Figures {
    std::vector<ConstellationRecord> table = std::vector<ConstellationRecord>(kConstellationCapacity);
    int32_t count = -1;
};

Figures read(const std::vector<unsigned char>& bytes) {
    Figures f;
    parseConstellationText(bytes.data(), bytes.size(), f.table.data(), f.count);
    return f;
}

// Returned as a copy, so it may be taken from a temporary Figures, as the encoding test does.
std::vector<int32_t> starts(const Figures& f, int k) { return f.table[static_cast<std::size_t>(k)].startHips; }
std::vector<int32_t> ends(const Figures& f, int k) { return f.table[static_cast<std::size_t>(k)].endHips; }

TEST(ConstellationFile, FiguresAreSeparatedByEmptyLines) {
    // In every row the count is one more than the number of empty lines. "Ori,1,2", two empty
    // lines and "CMa,3,4" give 3, with an empty figure in the middle. A line that is skipped adds
    // no pair but ends no figure either, so the lines after it still belong to the same one.
    struct {
        std::u16string text;
        int32_t count;
        std::vector<std::vector<int32_t>> startHips;  // per figure
        std::vector<std::vector<int32_t>> endHips;
    } cases[] = {
        {u"", 1, {{}}, {{}}},
        {u"Ori,1,2\r\n\r\nCMa,3,4", 2, {{1}, {3}}, {{2}, {4}}},
        {u"Ori,1,2\r\nOri,2,5\r\n", 1, {{1, 2}}, {{2, 5}}},
        {u"Ori,1,2\r\n\r\n\r\nCMa,3,4", 3, {{1}, {}, {3}}, {{2}, {}, {4}}},
        {u"Ori,1,2\r\n\r\n", 2, {{1}, {}}, {{2}, {}}},  // two CR LF at the end: an empty last figure
        {u"Ori,7\r\nOri,8,\r\n", 1, {{7, 8}}, {{0, 0}}},  // a missing second end reads 0
        {u"Ori, +12 ,-3x\r\n", 1, {{12}}, {{-3}}},
        {u"Ori,1,2\nOri,3,4\r\n", 1, {{1}}, {{2}}},  // a bare LF is no line end: "2\nOri" reads 2
        {u"no comma here\r\nOri,1,2\r\n", 1, {{1}}, {{2}}},
        {u"Ori,1,99999999999999999999\r\n", 1, {{1}}, {{2147483647}}},
        {u"Abcdefghijklmnopqrstuvwx,1,2\r\n", 1, {{1}}, {{2}}},                      // 28 characters
        {u"Abcdefghijklmnopqrstuvwxy,1,22\r\nOri,3,4\r\n", 1, {{3}}, {{4}}},          // 30: skipped
        {u"Abcdefghijklmnopqrstuvwxyz0123456789,55,66\r\nOri,3,4\r\n", 1, {{3}}, {{4}}},  // split over reads
        {u"Abcdefghijklmnopqrstuvwxyz0123,5,6\r\n\r\nOri,3,4", 2, {{}, {3}}, {{}, {4}}},
    };
    for (const auto& c : cases) {
        const Figures f = read(utf16(c.text));
        // Fatal on a mismatch, since the loop below indexes the table and the expected lists by
        // this count.
        ASSERT_EQ(f.count, c.count) << std::string(c.text.begin(), c.text.end());
        for (int k = 0; k < c.count; ++k) {
            EXPECT_EQ(starts(f, k), c.startHips[static_cast<std::size_t>(k)]) << k;
            EXPECT_EQ(ends(f, k), c.endHips[static_cast<std::size_t>(k)]) << k;
        }
    }
}

TEST(ConstellationFile, EncodingEdges) {
    // Without a byte-order mark the text reads the same.
    EXPECT_EQ(starts(read(utf16(u"Ori,1,2\r\n", false)), 0), std::vector<int32_t>{1});
    // An odd last byte is ignored.
    std::vector<unsigned char> odd = utf16(u"Ori,1,2\r\n");
    // One byte is only half a UTF-16 unit, so it can form no character.
    odd.push_back(0x41);
    EXPECT_EQ(ends(read(odd), 0), std::vector<int32_t>{2});
    // More figures than names: those beyond the table are ignored.
    std::u16string many;
    // Each piece is a line and an empty line, so the text describes 40 figures and opens a 41st.
    // Index 34 is the last one filled, and 35 must stay untouched.
    for (int k = 0; k < 40; ++k) many += u"X,1,2\r\n\r\n";
    const Figures f = read(utf16(many));
    EXPECT_EQ(f.count, kConstellationNameRows);
    EXPECT_EQ(starts(f, 34).size(), 1u);
    EXPECT_TRUE(f.table[35].startHips.empty());
}

TEST(ConstellationFile, MissingFileIsAFaultThatLeavesTheTable) {
    std::vector<ConstellationRecord> table(kConstellationCapacity);
    // An arbitrary value that must survive the failed read; true from the reader means a fault.
    int32_t count = 7;
    EXPECT_TRUE(readConstellationFileFrom((testing::TempDir() + "no_such_figures.txt").c_str(), table.data(), count));
    EXPECT_EQ(count, 7);
}

// A number's position in the list is the star index the resolved figures should hold, and repeated
// numbers are kept.
std::vector<StarRecord> starsWithHips(const std::vector<int32_t>& hips) {
    std::vector<StarRecord> stars(hips.size());
    for (std::size_t i = 0; i < hips.size(); ++i) stars[i].hip = hips[i];
    return stars;
}

TEST(ConstellationFigures, ResolutionNeedsEveryEndPoint) {
    const std::vector<StarRecord> stars = starsWithHips({10, 20, 30, 20, 40});
    // Three empty lines make four figures: A, B, one without lines, and D.
    Figures f = read(utf16(u"A,10,20\r\nA,20,30\r\n\r\nB,10,99\r\nB,20,30\r\n\r\n\r\nD,40,0\r\n"));
    ASSERT_EQ(f.count, 4);
    resolveConstellationStars(stars.data(), 5, f.table.data(), f.count);
    EXPECT_TRUE(f.table[0].complete);
    EXPECT_EQ(f.table[0].startStars, (std::vector<int32_t>{0, 1}));  // 20 resolves to the lower index
    EXPECT_EQ(f.table[0].endStars, (std::vector<int32_t>{1, 2}));
    EXPECT_FALSE(f.table[1].complete);  // one missing star spoils the whole figure
    // B's ends are 99 and 30. Only 30 is found, at index 2, and the missing one leaves no
    // placeholder, so in an incomplete figure endStars no longer lines up with endHips.
    EXPECT_EQ(f.table[1].endStars, (std::vector<int32_t>{2}));
    EXPECT_TRUE(f.table[2].complete);   // a figure without lines
    EXPECT_FALSE(f.table[3].complete);  // HIP 0 is no star
    // Only the loaded stars are searched.
    Figures g = read(utf16(u"A,10,40\r\n"));
    // HIP 40 sits at index 4, and a count of 4 limits the search to indices 0 to 3.
    resolveConstellationStars(stars.data(), 4, g.table.data(), g.count);
    EXPECT_FALSE(g.table[0].complete);
}

TEST(ConstellationFigures, NamesFollowTheOrderOfTheFile) {
    Figures f = read(utf16(u"A,1,2\r\n\r\n\r\nC,1,2"));
    // The labels "A" and "C" play no part: only a figure's row number picks its name and anchor,
    // so adding or removing an empty line in the file shifts every later name.
    applyConstellationNames(f.table.data(), f.count);
    EXPECT_TRUE(text16Equal(f.table[0].name, u"アンドロメダ"));
    EXPECT_EQ(f.table[0].anchorHip, 5447);
    EXPECT_TRUE(text16Equal(f.table[1].name, u"鷲"));  // the empty figure takes row 2
    EXPECT_TRUE(text16Equal(f.table[2].name, u"みずがめ"));
    EXPECT_EQ(f.table[2].anchorHip, 110003);
}

TEST(ConstellationFigures, TheShippedFiguresAreCompleteAgainstTheShippedCatalogue) {
    std::vector<StarRecord> stars(kStarCapacity);
    int32_t starCount = 0;
    ASSERT_FALSE(loadStarCatalogueFrom(ORBELUNE_DATA_DIR "/hipparcos.txt", stars.data(), starCount));
    std::vector<ConstellationRecord> table(kConstellationCapacity);
    int32_t count = 0;
    ASSERT_FALSE(readConstellationFileFrom(ORBELUNE_DATA_DIR "/asset/constellation.txt", table.data(), count));
    ASSERT_EQ(count, 35);
    // Needs the stars loaded above, since it stores indices into that array.
    resolveConstellationStars(stars.data(), starCount, table.data(), count);
    applyConstellationNames(table.data(), count);
    std::size_t segments = 0;
    for (int k = 0; k < count; ++k) {
        const ConstellationRecord& figure = table[static_cast<std::size_t>(k)];
        EXPECT_TRUE(figure.complete) << k;
        segments += figure.startHips.size();
        // The anchor star begins at least one line of its figure.
        bool anchored = false;
        for (const int32_t hip : figure.startHips) anchored |= hip == figure.anchorHip;
        EXPECT_TRUE(anchored) << k;
    }
    // Counts the lines of all the figures together, so a line lost in reading is noticed even if
    // its figure still resolves.
    EXPECT_EQ(segments, 406u);
    // The last row's name shows that no figure was added or dropped before it, which would have
    // shifted the names.
    EXPECT_TRUE(text16Equal(table[34].name, u"乙女"));
}

}  // namespace
