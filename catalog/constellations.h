// Constellation figures: lines between catalogue stars read from
// "asset/constellation.txt", resolved to star indices, named from a built-in table.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "catalog/star_catalog.h"

constexpr int kConstellationCapacity = 50;
constexpr int kConstellationNameRows = 35;
constexpr int kConstellationLineMax = 29;  // characters of a data line before its CR LF

// ConstellationRecord fields (none has a physical unit):
//   complete               every end-point found in the catalogue; only complete figures are drawn
//   startHips, endHips     catalogue numbers of the two ends of each line, in file order
//   startStars, endStars   star indices of the ends found, in the same order
//   anchorHip              catalogue number of the star beside which the name is drawn
//   name                   display name (UTF-16)
struct ConstellationRecord {
    bool complete;                     // every end-point found; only complete figures are drawn
    std::vector<int32_t> startHips;    // first end of each line, file order
    std::vector<int32_t> endHips;      // second end of each line
    std::vector<int32_t> startStars;   // star indices of the found startHips
    std::vector<int32_t> endStars;     // star indices of the found endHips
    int32_t anchorHip;                 // the star beside which the name is drawn
    char16_t name[32];
};

struct ConstellationName {
    int32_t anchorHip;
    const char16_t* name;
};
extern const ConstellationName kConstellationNames[kConstellationNameRows];

// The largest figure file read: the file shipped holds 14 kB; 2 MB is room for
// thousands of figure lines of 29 characters.
constexpr std::size_t kConstellationFileMaxBytes = 2u << 20;

// Reads "asset/constellation.txt". Returns true only when the file cannot be opened, is no
// regular file or holds more than kConstellationFileMaxBytes; the table and the count are
// then left as they are.
bool readConstellationFile(ConstellationRecord* table, int32_t& constellationCount);
bool readConstellationFileFrom(const char* path, ConstellationRecord* table,
                               int32_t& constellationCount);
// The reader's whole logic on UTF-16 little-endian bytes in memory.
void parseConstellationText(const unsigned char* bytes, std::size_t size,
                            ConstellationRecord* table, int32_t& constellationCount);

void resolveConstellationStars(const StarRecord* stars, int32_t starCount,
                               ConstellationRecord* table, int32_t constellationCount);
void applyConstellationNames(ConstellationRecord* table, int32_t constellationCount);
