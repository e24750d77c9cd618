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
// a changed shader or another driver finds no file, and builds from source. The driver
// checks what it is given (Mesa keeps a checksum of the binary and of the driver in it), and
// a file it refuses is built afresh and written again. Files are written whole under a
// temporary name and then renamed, so that two runs starting together never read half a
// file. Nothing here is needed for drawing: without a folder, or where the driver offers no
// binary form, programs are built from source as before.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/kit.h"
#include "platform/gl/kit_state.h"

namespace {

constexpr char kMagic[8] = {'O', 'R', 'B', 'P', 'R', 'O', 'G', '1'};
// Far above any program of the kit (a few kilobytes); a longer file is not read.
constexpr uint32_t kLargestBinary = 4u * 1024u * 1024u;

struct CacheFileHeader {
    char magic[8];
    uint32_t format;  // the driver's binary format
    uint32_t length;  // bytes of binary after the header
};

// 64-bit FNV-1a over the bytes of `text`, continuing from `hash`.
uint64_t fnv1a(uint64_t hash, const char* text) {
    for (const char* c = text; c != nullptr && *c != '\0'; ++c) {
        hash ^= static_cast<unsigned char>(*c);
        hash *= 1099511628211ull;
    }
    return hash;
}

bool binariesAvailable() {
    GLint formats = 0;
    if (epoxy_gl_version() >= 41 || epoxy_has_gl_extension("GL_ARB_get_program_binary")) {
        glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    }
    return formats > 0;
}

// The file of this program, or "" when there is no folder for it.
std::string cacheFilePath(const char* vertexSource, const char* fragmentSource) {
    const std::string folder = sdlProgramCacheFolder();
    if (folder.empty() || !binariesAvailable()) return "";
    uint64_t hash = 14695981039346656037ull;
    for (const char* part : {reinterpret_cast<const char*>(glGetString(GL_VENDOR)),
                             reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
                             reinterpret_cast<const char*>(glGetString(GL_VERSION)), "\n", vertexSource,
                             "\n--\n", fragmentSource}) {
        hash = fnv1a(hash, part);
    }
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.bin", static_cast<unsigned long long>(hash));
    return folder + "/" + name;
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
    const std::string path = cacheFilePath(vertexSource, fragmentSource);
    if (path.empty()) return false;
    std::vector<unsigned char> bytes;
    if (!kitReadFile(path.c_str(), bytes, sizeof(CacheFileHeader) + kLargestBinary)) return false;
    CacheFileHeader header{};
    if (bytes.size() < sizeof header) return false;
    std::memcpy(&header, bytes.data(), sizeof header);
    if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0 || header.length == 0 ||
        bytes.size() != sizeof header + header.length)
        return false;

    const GLuint candidate = glCreateProgram();
    glProgramBinary(candidate, header.format, bytes.data() + sizeof header, static_cast<GLsizei>(header.length));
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
    const std::string path = cacheFilePath(vertexSource, fragmentSource);
    if (path.empty()) return;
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

    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    if (error) return;
    const std::string temporary = path + ".part" + std::to_string(getpid());
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr) return;
    CacheFileHeader header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.format = format;
    header.length = static_cast<uint32_t>(written);
    bool whole = std::fwrite(&header, sizeof header, 1, file) == 1 &&
                 std::fwrite(binary.data(), 1, header.length, file) == header.length;
    whole = std::fclose(file) == 0 && whole;
    if (!whole || std::rename(temporary.c_str(), path.c_str()) != 0) std::remove(temporary.c_str());
}
