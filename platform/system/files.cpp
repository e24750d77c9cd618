// The one routine that reads a whole file: every reader of the program (site, catalogue,
// figures, models) gets its bytes here and parses them in memory.
#include <cstdio>

#include "platform/kit.h"

bool kitReadFile(const char* path, std::vector<unsigned char>& bytes, std::size_t maxBytes) {
    bytes.clear();
    if (path == nullptr) return false;
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) return false;
    unsigned char chunk[1 << 16];
    std::size_t got = 0;
    bool tooLarge = false;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        if (got > maxBytes - bytes.size()) {
            tooLarge = true;
            break;
        }
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (tooLarge || failed) {
        bytes.clear();
        return false;
    }
    return true;
}
