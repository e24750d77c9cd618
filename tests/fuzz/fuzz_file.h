// The fuzzer's bytes as a regular file, so that each target reads them as the program reads
// its data files: through the file reader, with its format's limit. A memory file (memfd)
// named by its /proc path, rewritten for every input.
#pragma once
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

inline std::string fuzzInputAsFile(const uint8_t* data, std::size_t size) {
    static const int fd = memfd_create("orbelune-fuzz", 0);
    if (fd < 0 || ftruncate(fd, 0) != 0) std::abort();
    for (std::size_t done = 0; done < size;) {
        const ssize_t wrote = pwrite(fd, data + done, size - done, static_cast<off_t>(done));
        if (wrote <= 0) std::abort();
        done += static_cast<std::size_t>(wrote);
    }
    return "/proc/self/fd/" + std::to_string(fd);
}
