// Coloured triangles of the window kit (kitDrawColourTriangles): world-space faces whose
// colour is blended between their corners, drawn at once, unlit, opaque and without depth,
// for a backdrop such as the sky's gradient. The fragment program only passes on the
// blended colour: the software renderer pays for every pixel the faces cover, so what is
// drawn with it should be coarse and drawn only where it shows.
#include <cstddef>
#include <vector>

#include "platform/gl/kit_state.h"
#include "platform/kit.h"

namespace {

const char* const kColourMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColour;
uniform mat4 uViewProjection;
out vec4 vColour;
void main() {
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
    vColour = aColour;
}
)";

const char* const kColourMeshFragment = R"(#version 330 core
in vec4 vColour;
out vec4 fragColour;
void main() { fragColour = vec4(vColour.rgb, 1.0); }
)";

struct MeshVertex {
    float position[3];
    SdlColour colour;
};

struct ColourMeshState {
    GLuint program = 0;
    GLint uViewProjection = -1;
    GLuint vao = 0, vbo = 0;
    std::vector<MeshVertex> vertices;
};

ColourMeshState& meshes() {
    static ColourMeshState state;
    return state;
}

}  // namespace

bool sdlColourMeshInit() {
    ColourMeshState& s = meshes();
    s.program = sdlBuildProgram("colour mesh", kColourMeshVertex, kColourMeshFragment);
    if (s.program == 0) return false;
    s.uViewProjection = glGetUniformLocation(s.program, "uViewProjection");
    glGenVertexArrays(1, &s.vao);
    glGenBuffers(1, &s.vbo);
    glBindVertexArray(s.vao);
    glBindBuffer(GL_ARRAY_BUFFER, s.vbo);
    const GLsizei stride = sizeof(MeshVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, colour)));
    glBindVertexArray(0);
    return true;
}

void sdlColourMeshShutdown() {
    ColourMeshState& s = meshes();
    if (s.program != 0) glDeleteProgram(s.program);
    if (s.vao != 0) glDeleteVertexArrays(1, &s.vao);
    if (s.vbo != 0) glDeleteBuffers(1, &s.vbo);
    s = ColourMeshState{};
}

void kitDrawColourTriangles(const KitColourVertex* vertices, int vertexCount) {
    ColourMeshState& s = meshes();
    if (!sdlKit().open || vertices == nullptr || vertexCount < 3 || s.program == 0) return;
    const int used = vertexCount - vertexCount % 3;
    sdlFlush();
    s.vertices.clear();
    s.vertices.reserve(static_cast<std::size_t>(used));
    for (int i = 0; i < used; ++i) {
        const KitColourVertex& v = vertices[i];
        s.vertices.push_back({{v.position.x, v.position.y, v.position.z}, unpackColour(v.colour)});
    }
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glUseProgram(s.program);
    glUniformMatrix4fv(s.uViewProjection, 1, GL_FALSE, &sdlKit().camera.viewProjection[0][0]);
    glBindVertexArray(s.vao);
    glBindBuffer(GL_ARRAY_BUFFER, s.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.vertices.size() * sizeof(MeshVertex)), s.vertices.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, used);
    glBindVertexArray(0);
}
