// Constellation figures: read from "asset/constellation.txt" (UTF-16, one line of the
// figure a text line, figures separated by empty lines), resolved to star indices, named.
#include "catalog/constellations.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/kit.h"
#include "platform/shared/text16.h"

// Turns a UTF-16 text of figure lines into pairs of star indices with names, in steps over one
// table owned by the caller. The file and memory readers both go through readFigures, which
// appends catalogue numbers and counts the figures; resolveConstellationStars then looks the
// numbers up among the stars, and applyConstellationNames sets names and anchors. Reading comes
// first, since the other two need its count. Reading and resolving append to the records' lists,
// so a second run on the same table doubles them. Names go to figures by position, so this table
// must keep the order of the file.
const ConstellationName kConstellationNames[kConstellationNameRows] = {
    {5447, u"アンドロメダ"}, {95501, u"鷲"},        {110003, u"みずがめ"},   {9884, u"牡羊"},
    {28360, u"御者"},        {72105, u"牛飼い"},    {106985, u"山羊"},       {45080, u"竜骨"},
    {3179, u"カシオペヤ"},   {67464, u"ケンタウルス"}, {112724, u"ケフェウス"}, {10826, u"鯨"},
    {33856, u"おおいぬ"},    {42806, u"かに"},      {62434, u"南十字"},      {100453, u"白鳥"},
    {87585, u"竜"},          {20042, u"エリダヌス"}, {34693, u"双子"},       {81693, u"ヘルクレス"},
    {50583, u"獅子"},        {74785, u"天秤"},      {92420, u"琴"},          {83000, u"へびつかい"},
    {26727, u"オリオン"},    {112440, u"ペガスス"}, {14354, u"ペルセウス"},  {7884, u"魚"},
    {19921, u"レチクル"},    {82671, u"さそり"},    {92041, u"射手"},        {18724, u"牡牛"},
    {54539, u"おおぐま"},    {82080, u"こぐま"},    {66249, u"乙女"},
};

namespace {

// The result points into the given text, so calls chain: from "a,677,2081" the first gives
// "677,2081" and the second "2081".
const char16_t* afterComma(const char16_t* text) {
    for (; *text != 0; ++text) {
        if (*text == u',') return text + 1;
    }
    return nullptr;
}

// Reads the figure lines of an open text. Lines longer than a data line, and non-empty
// lines without a comma, are skipped; figures beyond the names table are ignored.
void readFigures(int handle, ConstellationRecord* table, int32_t& constellationCount) {
    int32_t figure = 0;
    char16_t line[kKitLine16Capacity];
    while (!kitEndOfText16(handle)) {
        bool endedAtBreak = true;
        const int length = kitReadLine16(handle, line, &endedAtBreak);
        // Tested before the empty-line case, so that a line dropped here never moves the figure
        // count.
        if (!endedAtBreak) {
            kitSkipRestOfLine16(handle);
            continue;
        }
        if (length == 0) {
            ++figure;
            continue;
        }
        // The figure test keeps table[figure] within the 35 named rows; later lines are still
        // read, but not stored.
        if (length > kConstellationLineMax || figure >= kConstellationNameRows) continue;
        const char16_t* second = afterComma(line);
        if (second == nullptr) continue;
        const char16_t* third = afterComma(second);
        ConstellationRecord& record = table[figure];
        record.startHips.push_back(leadingInteger(second));
        // A missing second end is stored as 0, so that both lists keep the same length and one
        // index means the same line in each.
        record.endHips.push_back(third != nullptr ? leadingInteger(third) : 0);
    }
    // The last figure needs no empty line after it: 34 separators make 35 figures. The cap then
    // leaves out figures that were counted but not stored.
    ++figure;
    constellationCount = figure < kConstellationNameRows ? figure : kConstellationNameRows;
}

}  // namespace

bool readConstellationFileFrom(const char* path, ConstellationRecord* table, int32_t& constellationCount) {
    const int handle = kitOpenText16(path, kConstellationFileMaxBytes);
    if (handle < 0) return true;
    readFigures(handle, table, constellationCount);
    kitCloseText16(handle);
    return false;
}

bool readConstellationFile(ConstellationRecord* table, int32_t& constellationCount) {
    return readConstellationFileFrom("asset/constellation.txt", table, constellationCount);
}

void parseConstellationText(const unsigned char* bytes, std::size_t size, ConstellationRecord* table,
                            int32_t& constellationCount) {
    const int handle = kitOpenText16Memory(bytes, size);
    readFigures(handle, table, constellationCount);
    kitCloseText16(handle);
}

void resolveConstellationStars(const StarRecord* stars, int32_t starCount, ConstellationRecord* table,
                               int32_t constellationCount) {
    // The stars by catalogue number, each number's lowest index first: a line's end is the
    // first star with its number, found in 15 steps instead of a pass over 20000 records.
    std::vector<std::pair<int32_t, int32_t>> byHip(static_cast<std::size_t>(std::max(starCount, 0)));
    for (int32_t i = 0; i < starCount; ++i) byHip[static_cast<std::size_t>(i)] = {stars[i].hip, i};
    std::sort(byHip.begin(), byHip.end());
    auto indexOf = [&](int32_t hip) {
        // Index 0 sorts before any other index of the same number: with the pairs (677, 4) and
        // (677, 9) the search for (677, 0) lands on 4.
        const auto at = std::lower_bound(byHip.begin(), byHip.end(), std::make_pair(hip, int32_t{0}));
        return at != byHip.end() && at->first == hip ? at->second : -1;
    };
    for (int32_t k = 0; k < constellationCount; ++k) {
        ConstellationRecord& record = table[k];
        std::size_t found = 0;
        for (const int32_t hip : record.startHips) {
            const int32_t index = indexOf(hip);
            if (index >= 0) {
                record.startStars.push_back(index);
                ++found;
            }
        }
        for (const int32_t hip : record.endHips) {
            const int32_t index = indexOf(hip);
            if (index >= 0) {
                record.endStars.push_back(index);
                ++found;
            }
        }
        // Ends not found are left out of the index lists, so startStars and endStars pair up by
        // position only when this is true: 5 lines need 10 hits. A figure without lines compares 0
        // with 0 and is complete.
        record.complete = found == 2 * record.startHips.size();
    }
}

void applyConstellationNames(ConstellationRecord* table, int32_t constellationCount) {
    for (int32_t k = 0; k < constellationCount && k < kConstellationNameRows; ++k) {
        table[k].anchorHip = kConstellationNames[k].anchorHip;
        copyText16(table[k].name, 32, kConstellationNames[k].name);
    }
}
