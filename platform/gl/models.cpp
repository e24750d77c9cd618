// Models of the window kit: Metasequoia files read by our own reader, turned into one buffer
// of vertices and one of triangle corners per file, with a draw range of corners per
// material, lit by the single directional light. Drawn small, a model is drawn in a coarser
// form of the same file (platform/formats/model_detail.h), whose detail stays within a couple
// of pixels.
// Duplicates share the file's buffers and keep their own position, scale and painted
// image. Faces are lit on whichever side faces the eye, so open shapes such as the ground
// bowl look right from inside and outside.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <glm/ext/matrix_transform.hpp>
#include <glm/ext/vector_double3.hpp>
#include <glm/geometric.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/kit.h"
#include "platform/formats/model_detail.h"
#include "platform/formats/model_geometry.h"
#include "platform/formats/mqo_reader.h"
#include "platform/gl/kit_state.h"

namespace {

// The most bytes of images one model's materials may bring: two images of 4096 x 4096. The
// program's own model files name one image of 64 x 32 (Saturn's, 8 KB as pixels).
constexpr std::size_t kModelTextureBytesAtMost = std::size_t{128} << 20;

// Lighting is worked out at the corners (for the side facing the eye either way) and
// spread across the faces: the ground fills much of the screen, and the software renderer
// pays for every instruction of a fragment.
const char* const kVertexSource = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec3 uLightDirection;
uniform vec3 uEye;
uniform vec4 uColour;
uniform float uDiffuse;
uniform float uAmbient;
uniform float uEmissive;
uniform float uSpecular;
uniform float uPower;
uniform vec3 uAirlight;
// With an image, the light and the shine of each side, for the texel to be lit by; without
// one, the colour of each side whole, so that the renderer spreads six values, not eight.
#ifdef TEXTURED
out vec3 vFrontLight;
out vec3 vBackLight;
out vec3 vFrontShine;  // the shine and the airlight
out vec3 vBackShine;
out vec2 vUv;
#else
out vec3 vFrontColour;
out vec3 vBackColour;
#endif
const float kAmbientLight = 0.5;
void lightSide(vec3 normal, vec3 toEye, out vec3 light, out float shine) {
    vec3 toLight = -uLightDirection;
    float diffuse = max(dot(normal, toLight), 0.0);
    light = uColour.rgb * (uDiffuse * diffuse + uAmbient * kAmbientLight + uEmissive);
    shine = 0.0;
    if (uSpecular > 0.0 && diffuse > 0.0)
        shine = uSpecular * pow(max(dot(normal, normalize(toLight + toEye)), 0.0), max(uPower, 1.0));
}
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec3 toEye = normalize(uEye - world.xyz);
    vec3 normal = uNormalMatrix * aNormal;
    normal = length(normal) > 1e-6 ? normalize(normal) : toEye;
    float shine;
#ifdef TEXTURED
    lightSide(normal, toEye, vFrontLight, shine);
    vFrontShine = shine + uAirlight;
    lightSide(-normal, toEye, vBackLight, shine);
    vBackShine = shine + uAirlight;
    vUv = aUv;
#else
    vec3 light;
    lightSide(normal, toEye, light, shine);
    vFrontColour = light + shine + uAirlight;
    lightSide(-normal, toEye, light, shine);
    vBackColour = light + shine + uAirlight;
#endif
    gl_Position = uViewProjection * world;
}
)";

// Two programs from one source each: with and without the image. The software renderer
// samples an image for every pixel wherever the shader holds a sampling, even one behind a
// false uniform condition, and the ground, with no image, fills much of the screen.
const char* const kFragmentSource = R"(
uniform vec4 uColour;
out vec4 fragColour;
#ifdef TEXTURED
in vec3 vFrontLight;
in vec3 vBackLight;
in vec3 vFrontShine;
in vec3 vBackShine;
in vec2 vUv;
uniform sampler2D uTexture;
void main() {
    vec4 texel = texture(uTexture, vUv);
    vec3 colour = gl_FrontFacing ? texel.rgb * vFrontLight + vFrontShine : texel.rgb * vBackLight + vBackShine;
    fragColour = vec4(min(colour, vec3(1.0)), uColour.a * texel.a);
}
#else
in vec3 vFrontColour;
in vec3 vBackColour;
void main() {
    fragColour = vec4(min(gl_FrontFacing ? vFrontColour : vBackColour, vec3(1.0)), uColour.a);
}
#endif
)";

struct Material {
    float colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    float diffuse = 0.8f, ambient = 0.6f, emissive = 0.0f, specular = 0.0f, power = 5.0f;
    GLuint texture = 0;
};

struct Range {
    GLint first;  // the first corner of the material's triangles, and how many corners
    GLsizei count;
    int material;
};

// One drawn form of a model file: its buffers and its triangles by material.
struct Form {
    GLuint vao = 0, vbo = 0, ebo = 0;
    std::vector<Range> ranges;
    double radiusPxAtMost = 0.0;  // a coarser form's: the largest radius on the screen it serves
};

struct Mesh {
    Form full;
    std::vector<Form> coarser;  // finest first (platform/formats/model_detail.h)
    double radiusWorld = 0.0;   // of its farthest vertex from its origin, before scaling
    std::vector<Material> materials;  // the last one is the default for faces without one
    std::vector<GLuint> textures;  // the images its materials share, each once
};

struct Instance {
    int mesh = -1;
    glm::vec3 position{0.0f};
    glm::vec3 scale{1.0f};
    GLuint paint = 0;  // an image painted on every material in place of its colour, or 0
    glm::vec3 airlight{0.0f};  // added over the lit colour, 0 to 1
};

// One of the two programs and where its settings go.
struct ModelProgram {
    GLuint program = 0;
    GLint uModel = -1, uViewProjection = -1, uNormalMatrix = -1, uLightDirection = -1, uEye = -1;
    GLint uColour = -1, uDiffuse = -1, uAmbient = -1, uEmissive = -1, uSpecular = -1, uPower = -1, uAirlight = -1;
    GLint uTexture = -1;
};

struct ModelState {
    ModelProgram plain, textured;
    std::vector<Mesh> meshes;
    std::vector<Instance> instances;
};

ModelState& models() {
    static ModelState s;
    return s;
}

std::string folderOf(const char* path) {
    const std::string p(path);
    const std::size_t slash = p.find_last_of('/');
    return slash == std::string::npos ? std::string() : p.substr(0, slash + 1);
}

// The images of a model's materials, each file read once however many materials name it,
// and all of them together at most kModelTextureBytesAtMost; false when they would be more
// (the model is then refused as unreadable). An image that cannot be read leaves its
// materials their colour.
bool loadMaterialImages(const MqoMesh& source, const std::string& folder, Mesh& mesh) {
    std::unordered_map<std::string, GLuint> byPath;
    std::size_t bytesLeft = kModelTextureBytesAtMost;
    for (const MqoMaterial& m : source.materials) {
        Material g;
        std::copy(std::begin(m.colour), std::end(m.colour), g.colour);
        g.diffuse = m.diffuse;
        g.ambient = m.ambient;
        g.emissive = m.emissive;
        g.specular = m.specular;
        g.power = m.power;
        if (!m.texture.empty()) {
            const std::string path = m.texture.front() == '/' ? m.texture : folder + m.texture;
            const auto known = byPath.find(path);
            if (known != byPath.end()) {
                g.texture = known->second;
            } else {
                int w = 0, h = 0;
                GLuint texture = 0;
                const SdlTextureLoad loaded = sdlLoadTextureWithin(path.c_str(), bytesLeft, texture, w, h);
                if (loaded == SdlTextureLoad::OverBudget) return false;
                if (loaded == SdlTextureLoad::Loaded) {
                    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
                    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
                    bytesLeft -= static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
                    mesh.textures.push_back(texture);
                    g.texture = texture;
                }
                byPath.emplace(path, g.texture);  // a missing image is looked for once too
            }
        }
        mesh.materials.push_back(g);
    }
    mesh.materials.push_back(Material{});  // the default, for faces without a material
    return true;
}

void uploadForm(const ModelGeometry& geometry, Form& form) {
    for (const ModelRange& r : geometry.ranges)
        form.ranges.push_back({static_cast<GLint>(r.firstCorner), static_cast<GLsizei>(r.cornerCount), r.material});
    const std::vector<ModelVertex>& vertices = geometry.vertices;
    const std::vector<uint32_t>& corners = geometry.corners;
    glGenVertexArrays(1, &form.vao);
    glGenBuffers(1, &form.vbo);
    glBindVertexArray(form.vao);
    glBindBuffer(GL_ARRAY_BUFFER, form.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(ModelVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &form.ebo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, form.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners.size() * sizeof(uint32_t)), corners.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ModelVertex),
                          reinterpret_cast<void*>(offsetof(ModelVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(ModelVertex),
                          reinterpret_cast<void*>(offsetof(ModelVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(ModelVertex), reinterpret_cast<void*>(offsetof(ModelVertex, uv)));
    glBindVertexArray(0);
}

void deleteForm(const Form& form) {
    glDeleteBuffers(1, &form.vbo);
    glDeleteBuffers(1, &form.ebo);
    glDeleteVertexArrays(1, &form.vao);
}

bool buildMesh(const MqoMesh& source, const std::string& folder, Mesh& mesh) {
    if (!loadMaterialImages(source, folder, mesh)) return false;
    ModelGeometry geometry;
    buildModelGeometry(source, geometry);
    uploadForm(geometry, mesh.full);
    mesh.radiusWorld = modelRadius(geometry);
    std::vector<ModelCoarseForm> forms;
    buildModelCoarseForms(geometry, forms);
    for (const ModelCoarseForm& f : forms) {
        mesh.coarser.emplace_back();
        uploadForm(f.geometry, mesh.coarser.back());
        mesh.coarser.back().radiusPxAtMost = f.radiusPxAtMost;
    }
    return true;
}

// The form to draw: the coarsest whose detail, at the model's size on the screen, is at most
// a couple of target pixels; the full form when the eye is within the model's reach.
const Form& formOnScreen(const Mesh& mesh, const Instance& instance) {
    if (mesh.coarser.empty()) return mesh.full;
    const KitCameraState& camera = sdlKit().camera;
    const double scale = std::max({std::fabs(instance.scale.x), std::fabs(instance.scale.y), std::fabs(instance.scale.z)});
    const double radius = mesh.radiusWorld * scale;
    const double distance = glm::length(glm::dvec3(instance.position) - glm::dvec3(camera.eye));
    if (!(distance > radius)) return mesh.full;
    // The bounding sphere's outline seen from the eye, at the middle of the view.
    const double radiusPx = radius / std::sqrt(distance * distance - radius * radius) *
                            static_cast<double>(camera.projection[1][1]) * 0.5 * sdlKit().targetHeight;
    const Form* form = &mesh.full;
    for (const Form& f : mesh.coarser)
        if (radiusPx <= f.radiusPxAtMost) form = &f;
    return *form;
}

Instance* instanceOf(int handle) {
    std::vector<Instance>& list = models().instances;
    if (handle < 0 || static_cast<std::size_t>(handle) >= list.size()) return nullptr;
    return &list[static_cast<std::size_t>(handle)];
}

bool buildModelProgram(const char* name, const char* header, ModelProgram& p) {
    const std::string vertex = std::string(header) + kVertexSource;
    const std::string fragment = std::string(header) + kFragmentSource;
    p.program = sdlBuildProgram(name, vertex.c_str(), fragment.c_str());
    if (p.program == 0) return false;
    const auto at = [&](const char* uniform) { return glGetUniformLocation(p.program, uniform); };
    p.uModel = at("uModel");
    p.uViewProjection = at("uViewProjection");
    p.uNormalMatrix = at("uNormalMatrix");
    p.uLightDirection = at("uLightDirection");
    p.uEye = at("uEye");
    p.uColour = at("uColour");
    p.uDiffuse = at("uDiffuse");
    p.uAmbient = at("uAmbient");
    p.uEmissive = at("uEmissive");
    p.uSpecular = at("uSpecular");
    p.uPower = at("uPower");
    p.uAirlight = at("uAirlight");
    p.uTexture = at("uTexture");
    return true;
}

}  // namespace

bool sdlModelsInit() {
    ModelState& s = models();
    return buildModelProgram("models", "#version 330 core\n", s.plain) &&
           buildModelProgram("textured models", "#version 330 core\n#define TEXTURED\n", s.textured);
}

void sdlModelsShutdown() {
    ModelState& s = models();
    for (Mesh& mesh : s.meshes) {
        if (!mesh.textures.empty()) glDeleteTextures(static_cast<GLsizei>(mesh.textures.size()), mesh.textures.data());
        deleteForm(mesh.full);
        for (const Form& form : mesh.coarser) deleteForm(form);
    }
    for (const ModelProgram* p : {&s.plain, &s.textured})
        if (p->program != 0) glDeleteProgram(p->program);
    s = ModelState{};
}

int kitLoadModel(const char* path) {
    if (!sdlKit().open || path == nullptr) return -1;
    const MqoMesh source = mqoReadFile(path);
    if (source.fault) return -1;
    Mesh mesh;
    if (!buildMesh(source, folderOf(path), mesh)) {
        if (!mesh.textures.empty()) glDeleteTextures(static_cast<GLsizei>(mesh.textures.size()), mesh.textures.data());
        return -1;
    }
    ModelState& s = models();
    s.meshes.push_back(std::move(mesh));
    s.instances.push_back({static_cast<int>(s.meshes.size()) - 1});
    return static_cast<int>(s.instances.size()) - 1;
}

int kitDuplicateModel(int model) {
    const Instance* source = instanceOf(model);
    if (source == nullptr) return -1;
    const int mesh = source->mesh;
    models().instances.push_back({mesh});
    return static_cast<int>(models().instances.size()) - 1;
}

void kitSetModelScale(int model, KitVec3 scale) {
    if (Instance* instance = instanceOf(model)) instance->scale = toGlm(scale);
}

void kitSetModelPosition(int model, KitVec3 position) {
    if (Instance* instance = instanceOf(model)) instance->position = toGlm(position);
}

void kitSetModelTexture(int model, int image) {
    Instance* instance = instanceOf(model);
    const GLuint texture = sdlImageTexture(image);
    if (instance == nullptr || texture == 0) return;
    // Spread over the model's faces, the image is smoothed like a model file's own textures.
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    instance->paint = texture;
}

void kitSetModelAirlight(int model, uint32_t colour) {
    Instance* instance = instanceOf(model);
    if (instance == nullptr) return;
    const SdlColour c = unpackColour(colour);
    instance->airlight = glm::vec3(c.r, c.g, c.b) / 255.0f;
}

void kitDrawModel(int model) {
    const Instance* instance = instanceOf(model);
    if (instance == nullptr || !sdlKit().open) return;
    ModelState& s = models();
    const Mesh& mesh = s.meshes[static_cast<std::size_t>(instance->mesh)];
    sdlFlush();
    const KitCameraState& camera = sdlKit().camera;
    const glm::mat4 world = glm::scale(glm::translate(glm::mat4(1.0f), instance->position), instance->scale);
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(world)));
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    const Form& form = formOnScreen(mesh, *instance);
    glBindVertexArray(form.vao);
    const ModelProgram* current = nullptr;
    // The airlight, where set, takes the place of the faint glow of a dark sky.
    const bool airlit = instance->airlight != glm::vec3(0.0f);
    for (const Range& range : form.ranges) {
        const Material& m = mesh.materials[static_cast<std::size_t>(range.material)];
        // A painted image takes the place of the colour: white light on the image's texels.
        const float white[4] = {1.0f, 1.0f, 1.0f, m.colour[3]};
        const GLuint texture = instance->paint != 0 ? instance->paint : m.texture;
        const ModelProgram& p = texture != 0 ? s.textured : s.plain;
        if (&p != current) {
            glUseProgram(p.program);
            glUniformMatrix4fv(p.uModel, 1, GL_FALSE, &world[0][0]);
            glUniformMatrix4fv(p.uViewProjection, 1, GL_FALSE, &camera.viewProjection[0][0]);
            glUniformMatrix3fv(p.uNormalMatrix, 1, GL_FALSE, &normalMatrix[0][0]);
            glUniform3f(p.uLightDirection, camera.lightDirection.x, camera.lightDirection.y, camera.lightDirection.z);
            glUniform3f(p.uEye, camera.eye.x, camera.eye.y, camera.eye.z);
            glUniform3f(p.uAirlight, instance->airlight.x, instance->airlight.y, instance->airlight.z);
            glUniform1i(p.uTexture, 0);
            current = &p;
        }
        glUniform4fv(p.uColour, 1, instance->paint != 0 ? white : m.colour);
        glUniform1f(p.uDiffuse, m.diffuse);
        glUniform1f(p.uAmbient, airlit ? 0.0f : m.ambient);
        glUniform1f(p.uEmissive, airlit ? 0.0f : m.emissive);
        glUniform1f(p.uSpecular, m.specular);
        glUniform1f(p.uPower, m.power);
        // An opaque colour without an image to bring its own alpha needs no blending; the
        // software renderer then need not read the frame under the ground's many pixels.
        if (m.colour[3] < 1.0f || texture != 0) {
            glEnable(GL_BLEND);
        } else {
            glDisable(GL_BLEND);
        }
        glBindTexture(GL_TEXTURE_2D, texture);
        glDrawElements(GL_TRIANGLES, range.count, GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<std::size_t>(range.first) * sizeof(uint32_t)));
    }
    glBindVertexArray(0);
}
