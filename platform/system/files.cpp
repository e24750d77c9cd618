// The one routine that reads a whole file: every reader of the program (site, catalogue,
// figures, models, images, the program cache) gets its bytes here, each with the limit of
// its format, and parses them in memory.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/kit.h"
#include "platform/system/regular_file.h"

bool kitReadFile(const char* path, std::vector<unsigned char>& bytes, std::size_t maxBytes) {
    bytes.clear();
    const int fd = openRegularFile(path);
    if (fd < 0) return false;
    // A file larger than its limit is refused by its size, unread: a sparse file of 50 GB
    // costs nothing. The reads below still stop at the limit, for a file that grows.
    struct stat status {};
    bool sound = ::fstat(fd, &status) == 0 && static_cast<unsigned long long>(status.st_size) <= maxBytes;
    if (sound) bytes.reserve(static_cast<std::size_t>(status.st_size));
    unsigned char chunk[1 << 16];
    while (sound) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            sound = got == 0;
            break;
        }
        if (static_cast<std::size_t>(got) > maxBytes - bytes.size()) {
            sound = false;
            break;
        }
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    ::close(fd);
    if (!sound) {
        bytes.clear();
        bytes.shrink_to_fit();
    }
    return sound;
}
