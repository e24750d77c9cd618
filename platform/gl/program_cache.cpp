// The drawing programs, kept between runs in the driver's own binary form.
//
// Building a program from its source costs the driver far more on the first program of a
// run than on the others: before compiling anything, Mesa builds its table of the shading
// language's built-in functions (28 ms and 9 MB with the software renderer), and keeps it
// until the compiler is released (sdlReleaseShaderCompiler). Mesa's own shader cache spares
// the later compiles, not that table. A program given back to the driver in its binary form
// is not compiled at all, so a start with every program in this cache never builds the
// table: measured, start-up to the first frame 30 ms shorter and peak resident memory 7 MB
// lower (111 against 118 MB).
//
// One file a program, named by a hash of its two sources and of the driver that built it;
// a changed shader or another driver finds no file, and builds from source. The name alone
// is not trusted: each file holds, beside the binary, a digest of the sources it was built
// from and the driver's vendor, renderer and version as the driver gave them, and a binary
// is used only when all of them match (files swapped or copied among themselves gave a
// black window on every later run). The driver checks what it is given as well (Mesa keeps
// a checksum of the binary and of the driver in it); a file refused either way is built
// afresh and replaced. Nothing here is needed for drawing: without a folder, or where the
// driver offers no binary form, programs are built from source as before.
//
// The folder is the user's own: made 0700 as the XDG base-directory rules ask, and used only
// while it is owned by the user and writable by no one else, so that no other user can
// plant a file or a link in it (otherwise the run goes without the cache, with one line on
// standard error). Files are opened without following a link, read only when they are
// regular files (a FIFO would block the open), and written whole under a new unpredictable
// name, created exclusively with mode 0600, then renamed over the old one, so that two runs
// starting together never read half a file.
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/gl/kit_state.h"

namespace {

constexpr char kMagic[8] = {'O', 'R', 'B', 'P', 'R', 'O', 'G', '2'};
// Far above any program of the kit (a few kilobytes); a longer file is not read.
constexpr uint32_t kLargestBinary = 4u * 1024u * 1024u;
// Far above any driver's three strings (Mesa's are under 200 bytes together).
constexpr uint32_t kLargestDriverText = 4096;

struct CacheFileHeader {
    char magic[8];
    uint64_t sourceDigest;  // of the two sources the binary was built from
    uint32_t driverLength;  // bytes of the driver's text after the header
    uint32_t format;        // the driver's binary format
    uint32_t length;        // bytes of binary after the driver's text
    uint32_t unused;
};

// 64-bit FNV-1a over the bytes of `text`, continuing from `hash`.
uint64_t fnv1a(uint64_t hash, const char* text) {
    for (const char* c = text; c != nullptr && *c != '\0'; ++c) {
        hash ^= static_cast<unsigned char>(*c);
        hash *= 1099511628211ull;
    }
    return hash;
}

constexpr uint64_t kFnvStart = 14695981039346656037ull;

bool binariesAvailable() {
    GLint formats = 0;
    if (epoxy_gl_version() >= 41 || epoxy_has_gl_extension("GL_ARB_get_program_binary")) {
        glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    }
    return formats > 0;
}

const char* glText(GLenum name) {
    const char* text = reinterpret_cast<const char*>(glGetString(name));
    return text != nullptr ? text : "";
}

// What a binary was built by: the driver's vendor, renderer and version, one a line.
std::string driverText() {
    return std::string(glText(GL_VENDOR)) + "\n" + glText(GL_RENDERER) + "\n" + glText(GL_VERSION);
}

uint64_t sourceDigest(const char* vertexSource, const char* fragmentSource) {
    return fnv1a(fnv1a(fnv1a(kFnvStart, vertexSource), "\n--\n"), fragmentSource);
}

// The file of this program within the folder.
std::string cacheFileName(const std::string& driver, const char* vertexSource, const char* fragmentSource) {
    uint64_t hash = kFnvStart;
    for (const char* part : {driver.c_str(), "\n", vertexSource, "\n--\n", fragmentSource}) hash = fnv1a(hash, part);
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.bin", static_cast<unsigned long long>(hash));
    return name;
}

// One line on standard error, the first time in a run that the cache cannot be used.
void noteNoCache(const std::string& folder, const char* why) {
    static bool noted = false;
    if (noted) return;
    noted = true;
    std::fprintf(stderr, "orbelune: not keeping compiled programs in %s: %s\n", folder.c_str(), why);
}

// Makes the folder and any of its parents that are missing, each 0700.
void makeFolders(const std::string& folder) {
    for (std::size_t slash = folder.find('/', 1); ; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return;
        if (slash == std::string::npos) return;
    }
}

// The cache folder, opened, when it may be used: a folder (not a link to one), owned by this
// user, that no group or other user may write to; else -1. `make`: made when missing.
int openCacheFolder(bool make) {
    const std::string folder = sdlProgramCacheFolder();
    if (folder.empty()) return -1;
    if (make) makeFolders(folder);
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT && !make) return -1;  // nothing kept yet
        noteNoCache(folder, errno == ELOOP || errno == ENOTDIR ? "it is not a folder of its own" : std::strerror(errno));
        return -1;
    }
    struct stat status {};
    if (fstat(fd, &status) != 0 || status.st_uid != geteuid() || (status.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        noteNoCache(folder, "it belongs to another user or others may write to it");
        close(fd);
        return -1;
    }
    return fd;
}

bool writeAll(int fd, const void* data, std::size_t size) {
    const char* at = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t wrote = write(fd, at, size);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return false;
        at += wrote;
        size -= static_cast<std::size_t>(wrote);
    }
    return true;
}

// The whole of a regular file of at most `largest` bytes in the folder, read without
// following a link and without waiting on a FIFO or a device; false otherwise.
bool readCacheFile(int folder, const std::string& name, std::size_t largest, std::vector<unsigned char>& bytes) {
    const int fd = openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat status {};
    bool whole = fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0 &&
                 static_cast<uint64_t>(status.st_size) <= largest;
    if (whole) {
        bytes.resize(static_cast<std::size_t>(status.st_size));
        std::size_t got = 0;
        while (got < bytes.size()) {
            const ssize_t n = read(fd, bytes.data() + got, bytes.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
        whole = got == bytes.size();
    }
    close(fd);
    return whole;
}

// A new file in the folder under a name no one can guess ahead (as mkstemp makes it, but
// relative to the folder already checked): created, never opened if it exists, never
// through a link, mode 0600. -1 when none could be made.
int createUnguessable(int folder, const std::string& base, std::string& name) {
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 16; ++attempt) {
        unsigned char random[12] = {};
        if (getrandom(random, sizeof random, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof random)) {
            // No entropy yet (very early in a boot): the clock, and O_EXCL still guards.
            uint64_t tick = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
            tick ^= static_cast<uint64_t>(getpid()) << 40;
            for (unsigned char& r : random) {
                tick = tick * 6364136223846793005ull + 1442695040888963407ull;
                r = static_cast<unsigned char>(tick >> 56);
            }
        }
        name = base + ".";
        for (unsigned char r : random) name += kLetters[r % (sizeof kLetters - 1)];
        const int fd = openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Clears what a refused binary may have left in OpenGL's error flag.
void drainErrors() {
    while (glGetError() != GL_NO_ERROR) {
    }
}

}  // namespace

std::string sdlProgramCacheFolder() {
    // ORBELUNE_NO_PROGRAM_CACHE=1 runs without it: every program built from its source.
    const char* off = std::getenv("ORBELUNE_NO_PROGRAM_CACHE");
    if (off != nullptr && std::strcmp(off, "1") == 0) return "";
    // The user's cache folder: XDG_CACHE_HOME when it is an absolute path, else ~/.cache.
    const char* cacheHome = std::getenv("XDG_CACHE_HOME");
    if (cacheHome != nullptr && cacheHome[0] == '/') return std::string(cacheHome) + "/orbelune/programs";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') return std::string(home) + "/.cache/orbelune/programs";
    return "";
}

bool sdlLoadCachedProgram(const char* vertexSource, const char* fragmentSource, GLuint& program) {
    if (!binariesAvailable()) return false;
    const int folder = openCacheFolder(false);
    if (folder < 0) return false;
    const std::string driver = driverText();
    std::vector<unsigned char> bytes;
    const bool read = readCacheFile(folder, cacheFileName(driver, vertexSource, fragmentSource),
                                    sizeof(CacheFileHeader) + kLargestDriverText + kLargestBinary, bytes);
    close(folder);
    CacheFileHeader header{};
    if (!read || bytes.size() < sizeof header) return false;
    std::memcpy(&header, bytes.data(), sizeof header);
    // Built from these sources by this driver, and whole.
    if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0 ||
        header.sourceDigest != sourceDigest(vertexSource, fragmentSource) || header.driverLength != driver.size() ||
        bytes.size() - sizeof header < driver.size() ||
        std::memcmp(bytes.data() + sizeof header, driver.data(), driver.size()) != 0 || header.length == 0 ||
        bytes.size() != sizeof header + driver.size() + header.length)
        return false;

    const GLuint candidate = glCreateProgram();
    glProgramBinary(candidate, header.format, bytes.data() + sizeof header + driver.size(),
                    static_cast<GLsizei>(header.length));
    GLint linked = GL_FALSE;
    glGetProgramiv(candidate, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        glDeleteProgram(candidate);
        drainErrors();
        return false;
    }
    program = candidate;
    return true;
}

void sdlPrepareProgramForCache(GLuint program) {
    if (binariesAvailable()) glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
}

void sdlStoreProgram(GLuint program, const char* vertexSource, const char* fragmentSource) {
    if (!binariesAvailable()) return;
    const std::string driver = driverText();
    if (driver.size() > kLargestDriverText) return;
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0 || static_cast<uint32_t>(length) > kLargestBinary) return;
    std::vector<char> binary(static_cast<std::size_t>(length));
    GLenum format = 0;
    GLsizei written = 0;
    glGetProgramBinary(program, length, &written, &format, binary.data());
    if (written <= 0) {
        drainErrors();
        return;
    }

    const int folder = openCacheFolder(true);
    if (folder < 0) return;
    const std::string name = cacheFileName(driver, vertexSource, fragmentSource);
    std::string temporary;
    const int fd = createUnguessable(folder, name, temporary);
    if (fd < 0) {
        close(folder);
        return;
    }
    CacheFileHeader header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.sourceDigest = sourceDigest(vertexSource, fragmentSource);
    header.driverLength = static_cast<uint32_t>(driver.size());
    header.format = format;
    header.length = static_cast<uint32_t>(written);
    bool whole = writeAll(fd, &header, sizeof header) && writeAll(fd, driver.data(), driver.size()) &&
                 writeAll(fd, binary.data(), header.length);
    whole = close(fd) == 0 && whole;
    // The rename replaces whatever stood at the name, a link included, never what it points to.
    if (!whole || renameat(folder, temporary.c_str(), folder, name.c_str()) != 0) unlinkat(folder, temporary.c_str(), 0);
    close(folder);
}
