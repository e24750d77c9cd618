// The kit's UTF-16 text-file reader: the whole file is read into memory at open, and lines
// are cut from it with the kit's rules (at most 31 units a read, CR LF ends a line).
#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/kit.h"

namespace {

struct Text16File {
    bool open = false;
    std::vector<char16_t> units;
    std::size_t position = 0;
    // Where the latest read began, not where it ended: kitSkipRestOfLine16 searches from here.
    std::size_t lastLineStart = 0;
};

// A handle is an index into this table. An open may grow it and move its entries, so a pointer
// from fileOf must not be kept across one.
std::vector<Text16File>& files() {
    static std::vector<Text16File> table;
    return table;
}

Text16File* fileOf(int handle) {
    auto& table = files();
    if (handle < 0 || static_cast<std::size_t>(handle) >= table.size()) return nullptr;
    Text16File* file = &table[static_cast<std::size_t>(handle)];
    return file->open ? file : nullptr;
}

// Units are put together low byte first: 0x41 0x00 gives 'A'. An odd last byte is dropped, and a
// leading byte order mark is stepped over, not removed.
int openUnits(const unsigned char* bytes, std::size_t size) {
    Text16File file;
    file.open = true;
    file.units.reserve(size / 2);
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        file.units.push_back(static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8)));
    }
    if (!file.units.empty() && file.units[0] == 0xFEFF) file.position = 1;
    auto& table = files();
    for (std::size_t h = 0; h < table.size(); ++h) {
        if (!table[h].open) {
            table[h] = std::move(file);
            return static_cast<int>(h);
        }
    }
    table.push_back(std::move(file));
    return static_cast<int>(table.size() - 1);
}

bool isBreakAt(const std::vector<char16_t>& units, std::size_t i) {
    return i + 1 < units.size() && units[i] == u'\r' && units[i + 1] == u'\n';
}

}  // namespace

int kitOpenText16(const char* path, std::size_t maxBytes) {
    std::vector<unsigned char> bytes;
    if (!kitReadFile(path, bytes, maxBytes)) return -1;
    return openUnits(bytes.data(), bytes.size());
}

int kitOpenText16Memory(const unsigned char* bytes, std::size_t size) { return openUnits(bytes, size); }

// A handle that is not open counts as at its end, so a reading loop stops.
bool kitEndOfText16(int handle) {
    const Text16File* file = fileOf(handle);
    return file == nullptr || file->position >= file->units.size();
}

// `line` needs room for kKitLine16Capacity units, the closing zero included. With "AB", CR, LF
// ahead, the break is found at 2: two units are returned and the position moves on by four.
int kitReadLine16(int handle, char16_t* line, bool* endedAtBreak) {
    Text16File* file = fileOf(handle);
    line[0] = 0;
    if (endedAtBreak != nullptr) *endedAtBreak = true;
    if (file == nullptr) return 0;
    const auto& units = file->units;
    const std::size_t start = file->position;
    const std::size_t window = std::min<std::size_t>(kKitLine16Capacity - 1, units.size() - start);
    file->lastLineStart = start;
    // A CR LF counts when both of its units lie within the units read.
    std::size_t length = window;
    bool broke = false;
    for (std::size_t i = 0; i + 1 < window; ++i) {
        if (isBreakAt(units, start + i)) {
            length = i;
            broke = true;
            break;
        }
    }
    for (std::size_t i = 0; i < length; ++i) line[i] = units[start + i];
    line[length] = 0;
    file->position = start + length + (broke ? 2 : 0);
    // Running out of text counts as a break too, so false means that the line goes on.
    if (endedAtBreak != nullptr) *endedAtBreak = broke || file->position >= units.size();
    return static_cast<int>(length);
}

void kitSkipRestOfLine16(int handle) {
    Text16File* file = fileOf(handle);
    if (file == nullptr) return;
    // Searching from the read's start finds a CR LF that the read's limit cut in two, and after a
    // read that ended at its break it finds that same one, leaving the position unchanged.
    std::size_t i = file->lastLineStart;
    while (i < file->units.size() && !isBreakAt(file->units, i)) ++i;
    file->position = std::min(i + 2, file->units.size());
}

// The slot stays in the table, so the other handles keep their numbers, and a later open may take
// it.
void kitCloseText16(int handle) {
    Text16File* file = fileOf(handle);
    if (file == nullptr) return;
    *file = Text16File{};
}
