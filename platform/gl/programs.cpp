// OpenGL helpers of the window kit: programs from source, renderbuffers, textures from
// pixels and from PNG files.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/formats/png_reader.h"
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

// A PNG file as a texture (formats/png_reader.cpp), refused before a pixel is decoded when
// its pixels would take more than `budgetBytes`.
SdlTextureLoad sdlLoadTextureWithin(const char* path, std::size_t budgetBytes, GLuint& texture, int& width,
                                    int& height) {
    PngPixels image;
    switch (readPngFile(path, image, budgetBytes)) {
        case PngRead::unreadable: return SdlTextureLoad::Unreadable;
        case PngRead::overBudget: return SdlTextureLoad::OverBudget;
        case PngRead::loaded: break;
    }
    width = image.width;
    height = image.height;
    texture = sdlUploadTexture(image.rgba.data(), width, height, width * 4);
    return SdlTextureLoad::Loaded;
}

bool sdlLoadTexture(const char* path, GLuint& texture, int& width, int& height) {
    return sdlLoadTextureWithin(path, SIZE_MAX, texture, width, height) == SdlTextureLoad::Loaded;
}
