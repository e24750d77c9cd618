// The star catalogue reader: "hipparcos.txt", five header lines, then one star a line in
// fields separated by "|".
#include "catalog/star_catalog.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/kit.h"
#include "platform/shared/text16.h"

namespace {

constexpr std::size_t kLineMax = 126;  // characters of a line before its line break
constexpr int kFieldsUsed = 7;

struct LineFields {
    const char* start[kFieldsUsed];
    std::size_t length[kFieldsUsed];
    int count;
};

// Splits at "|": a run of separators counts as one and a leading one is skipped, so no
// field is empty. Only the first seven fields are kept.
void splitFields(const char* line, std::size_t size, LineFields& fields) {
    fields.count = 0;
    std::size_t i = 0;
    while (i < size && fields.count < kFieldsUsed) {
        while (i < size && line[i] == '|') ++i;
        if (i >= size) break;
        const std::size_t begin = i;
        while (i < size && line[i] != '|') ++i;
        fields.start[fields.count] = line + begin;
        fields.length[fields.count] = i - begin;
        ++fields.count;
    }
}

// A field as a terminated 8-bit text, cut to the buffer.
void fieldText(const LineFields& fields, int k, char* out, std::size_t outSize) {
    const std::size_t n = fields.length[k] < outSize - 1 ? fields.length[k] : outSize - 1;
    std::memcpy(out, fields.start[k], n);
    out[n] = 0;
}

// The catalogue number: the integer after the run of blanks that ends the first word.
int32_t hipOf(const char* field) {
    const char* p = field;
    while (*p != 0 && *p != ' ' && *p != '\t') ++p;
    while (*p == ' ' || *p == '\t') ++p;
    return leadingInteger(p);
}

// Reads one star line into the record. False when the line is no star line: fewer than
// seven fields, or a place field too long for its 16-unit text.
bool readStarLine(const char* line, std::size_t size, StarRecord& star) {
    LineFields fields;
    splitFields(line, size, fields);
    if (fields.count < kFieldsUsed) return false;
    if (fields.length[1] >= 16 || fields.length[2] >= 16) return false;

    char text[kLineMax + 2];
    star = StarRecord{};
    fieldText(fields, 0, text, sizeof text);
    star.hip = hipOf(text);

    // The place fields, with letters over their blanks that cut hours, minutes, seconds.
    fieldText(fields, 1, text, sizeof text);
    copyText16(star.raText, 16, text);
    star.raText[2] = u'h';
    star.raText[5] = u'm';
    fieldText(fields, 2, text, sizeof text);
    copyText16(star.decText, 16, text);
    star.decText[3] = u'o';
    star.decText[6] = u'\'';

    fieldText(fields, 3, text, sizeof text);
    const double pmRaMasPerYear = leadingDecimal(text);
    fieldText(fields, 4, text, sizeof text);
    const double pmDecMasPerYear = leadingDecimal(text);
    star.spectralClass = spectralClassOf(static_cast<unsigned char>(fields.start[5][0]));
    fieldText(fields, 6, text, sizeof text);
    const double magnitude = leadingDecimal(text);

    star.raCatalogDeg = parseRightAscensionDeg(star);
    star.decCatalogDeg = parseDeclinationDeg(star);
    // The rate as the stars' update applies it: multiplied by T in centuries.
    star.pmRa = pmRaMasPerYear * 15.0 / 60.0 / 60.0 / 1000.0;
    star.pmDec = pmDecMasPerYear * 15.0 / 60.0 / 60.0 / 1000.0;
    star.magnitude = magnitude > kMagnitudeCap ? kMagnitudeCap : magnitude;
    return true;
}

// The text after the first `letter` of a 16-unit text, or an empty text.
const char16_t* after(const char16_t* text, char16_t letter) {
    for (int i = 0; i < 16 && text[i] != 0; ++i) {
        if (text[i] == letter) return text + i + 1;
    }
    return u"";
}

}  // namespace

int32_t spectralClassOf(char16_t firstLetter) {
    switch (firstLetter) {
        case u'O': return 0;
        case u'B': return 1;
        case u'A': return 2;
        case u'F': return 3;
        case u'G': return 4;
        case u'K': return 5;
        case u'M': return 6;
        case u'L': return 6;
        default: return -1;
    }
}

double parseRightAscensionDeg(const StarRecord& record) {
    // Hours before the "h", minutes before the "m", seconds after it.
    const char16_t* minutesText = after(record.raText, u'h');
    const char16_t* secondsText = *minutesText != 0 ? after(minutesText, u'm') : u"";
    const int32_t hours = leadingInteger(record.raText);
    const int32_t minutes = leadingInteger(minutesText);
    const double seconds = leadingDecimal(secondsText);
    return seconds * 15.0 / 60.0 / 60.0 + (minutes * 0.25 + hours * 15.0);
}

double parseDeclinationDeg(const StarRecord& record) {
    // The sign in character 0 belongs to the whole value, also when the degrees are 00.
    const char16_t* arcminutesText = after(record.decText, u'o');
    const char16_t* arcsecondsText = *arcminutesText != 0 ? after(arcminutesText, u'\'') : u"";
    int32_t degrees = leadingInteger(record.decText);
    if (degrees < 0) degrees = degrees == INT32_MIN ? INT32_MAX : -degrees;
    const double unsignedDeg =
        degrees + leadingInteger(arcminutesText) / 60.0 + leadingDecimal(arcsecondsText) / 60.0 / 60.0;
    return record.decText[0] == u'-' ? -unsignedDeg : unsignedDeg;
}

bool parseStarCatalogue(const char* text, std::size_t size, StarRecord* records, int32_t& count) {
    count = 0;
    std::size_t pos = 0;
    int headerLines = 0;
    while (headerLines < kStarHeaderLines) {
        if (pos >= size) return true;
        const void* nl = std::memchr(text + pos, '\n', size - pos);
        pos = nl != nullptr ? static_cast<std::size_t>(static_cast<const char*>(nl) - text) + 1 : size;
        ++headerLines;
    }
    while (pos < size && count < kStarCapacity) {
        const void* nl = std::memchr(text + pos, '\n', size - pos);
        const std::size_t end = nl != nullptr ? static_cast<std::size_t>(static_cast<const char*>(nl) - text) : size;
        std::size_t length = end - pos;
        if (length > 0 && text[pos + length - 1] == '\r') --length;
        // An over-long line is no line of the format: skip it whole rather than read its
        // pieces as stars. A NUL byte ends the line's text.
        const void* nul = std::memchr(text + pos, 0, length);
        if (nul != nullptr) length = static_cast<std::size_t>(static_cast<const char*>(nul) - (text + pos));
        if (end - pos <= kLineMax + 1 && length <= kLineMax) {
            if (readStarLine(text + pos, length, records[count])) ++count;
        }
        pos = end + 1;
    }
    // A catalogue without a single star is no catalogue (random bytes, another file).
    return count == 0;
}

bool loadStarCatalogueFrom(const char* path, StarRecord* records, int32_t& count) {
    count = 0;
    std::vector<unsigned char> bytes;
    if (!kitReadFile(path, bytes, kStarFileMaxBytes)) return true;
    return parseStarCatalogue(reinterpret_cast<const char*>(bytes.data()), bytes.size(), records, count);
}

bool loadStarCatalogue(StarRecord* records, int32_t& count) {
    return loadStarCatalogueFrom("hipparcos.txt", records, count);
}
