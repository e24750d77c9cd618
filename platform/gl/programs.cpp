// OpenGL helpers of the window kit: programs from source, textures from pixels and files.
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/gl/kit_state.h"

namespace {

GLuint compile(const char* name, GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        std::fprintf(stderr, "orbelune: %s shader of %s: %s\n",
                     stage == GL_VERTEX_SHADER ? "vertex" : "fragment", name, log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Whether a program was compiled from source since the compiler was last released.
bool compiledSinceRelease = false;

}  // namespace

GLuint sdlBuildProgram(const char* name, const char* vertexSource, const char* fragmentSource) {
    GLuint cached = 0;
    if (sdlLoadCachedProgram(vertexSource, fragmentSource, cached)) return cached;
    compiledSinceRelease = true;
    const GLuint vs = compile(name, GL_VERTEX_SHADER, vertexSource);
    const GLuint fs = compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    if (vs == 0 || fs == 0) {
        if (vs != 0) glDeleteShader(vs);
        if (fs != 0) glDeleteShader(fs);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    sdlPrepareProgramForCache(program);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[2048] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        std::fprintf(stderr, "orbelune: linking %s: %s\n", name, log);
        glDeleteProgram(program);
        return 0;
    }
    sdlStoreProgram(program, vertexSource, fragmentSource);
    return program;
}

// The first compile of a run makes Mesa build its table of the shading language's built-in
// functions (9 MB with the software renderer), and the table stays until the compiler is
// released. Released once the programs are built, its memory serves the renderer's own
// allocations after it: a first start, which compiles every program, peaked at 118.0 MB
// instead of 124.7 (bench/at_rest_cpu.sh). A later compile builds the table again.
void sdlReleaseShaderCompiler() {
    if (!compiledSinceRelease) return;
    compiledSinceRelease = false;
    if (epoxy_gl_version() >= 41 || epoxy_has_gl_extension("GL_ARB_ES2_compatibility")) glReleaseShaderCompiler();
}

GLuint sdlRenderbuffer(int samples, GLenum format, int width, int height) {
    GLuint buffer = 0;
    glGenRenderbuffers(1, &buffer);
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    if (samples > 0) {
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    } else {
        glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
    }
    return buffer;
}

void sdlReadBack(GLuint framebuffer, int left, int lowestRow, int width, int height, GLenum format, GLenum type,
                 void* into) {
    GLint readFrom = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFrom);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(left, lowestRow, width, height, format, type, into);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFrom));
}

GLuint sdlUploadTexture(const void* rgba, int width, int height, int pitchBytes) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, pitchBytes / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return texture;
}

// A PNG file as a texture, by libpng's own reader: any PNG colour type and depth comes out as
// 8-bit RGBA, and a damaged or truncated file is refused, not half read. libpng is loaded
// anyway (the font library needs it); the SDL image library that read these files before
// brought six libraries of other formats with it, 5.5 ms of every start.
SdlTextureLoad sdlLoadTextureWithin(const char* path, std::size_t budgetBytes, GLuint& texture, int& width,
                                    int& height) {
    // Far larger than any image of the program; a damaged header cannot ask for more (a
    // header of 20000 x 20000 pixels would ask for 1.6 GB).
    constexpr std::size_t kMaxFileBytes = 16u << 20;
    constexpr png_uint_32 kMaxSidePx = 16384, kMaxPixels = 16u << 20;
    std::vector<unsigned char> file;
    if (path == nullptr || !kitReadFile(path, file, kMaxFileBytes)) return SdlTextureLoad::Unreadable;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) return SdlTextureLoad::Unreadable;
    if (image.width == 0 || image.height == 0 || image.width > kMaxSidePx || image.height > kMaxSidePx ||
        image.width * image.height > kMaxPixels) {
        png_image_free(&image);
        return SdlTextureLoad::Unreadable;
    }
    // Known before a pixel is decoded.
    if (std::size_t{image.width} * image.height * 4 > budgetBytes) {
        png_image_free(&image);
        return SdlTextureLoad::OverBudget;
    }
    image.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> rgba(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) return SdlTextureLoad::Unreadable;
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    texture = sdlUploadTexture(rgba.data(), width, height, width * 4);
    return SdlTextureLoad::Loaded;
}

bool sdlLoadTexture(const char* path, GLuint& texture, int& width, int& height) {
    return sdlLoadTextureWithin(path, SIZE_MAX, texture, width, height) == SdlTextureLoad::Loaded;
}
