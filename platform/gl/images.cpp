// Images of the window kit: PNG files as textures, drawn at natural size through the flat
// batch, nearest-neighbour or bilinear, with or without their alpha.
#include <vector>

#include "platform/kit.h"
#include "platform/gl/kit_state.h"

namespace {

struct Image {
    GLuint texture = 0;
    int width = 0;
    int height = 0;
};

// A handle is an index into this list. Entries are only appended until shutdown clears them all,
// so handles stay valid until then.
std::vector<Image>& images() {
    static std::vector<Image> list;
    return list;
}

// Gives nullptr for a handle out of range, such as the -1 of a failed load. The pointer lasts only
// until the list next grows.
const Image* imageOf(int handle) {
    const std::vector<Image>& list = images();
    if (handle < 0 || static_cast<std::size_t>(handle) >= list.size()) return nullptr;
    return list[static_cast<std::size_t>(handle)].texture != 0 ? &list[static_cast<std::size_t>(handle)] : nullptr;
}

void drawAt(float x, float y, int handle, bool transparent) {
    if (!sdlKit().open) return;
    const Image* image = imageOf(handle);
    if (image == nullptr) return;
    // `transparent` decides the blending: without it the pixels replace what is under them,
    // whatever their alpha.
    sdlFlatUse(image->texture, false, sdlKit().bilinearImages, transparent);
    const SdlColour white{255, 255, 255, 255};
    sdlFlatQuad(x, y, x + static_cast<float>(image->width), y + static_cast<float>(image->height), 0.0f, 0.0f,
                1.0f, 1.0f, white);
}

}  // namespace

void sdlImagesShutdown() {
    for (Image& image : images())
        if (image.texture != 0) glDeleteTextures(1, &image.texture);
    images().clear();
}

GLuint sdlImageTexture(int handle) {
    const Image* image = imageOf(handle);
    return image != nullptr ? image->texture : 0;
}

// Nothing is added on failure, so the first image that loads gets handle 0.
int kitLoadImage(const char* path) {
    if (!sdlKit().open) return -1;
    Image image;
    if (!sdlLoadTexture(path, image.texture, image.width, image.height)) return -1;
    images().push_back(image);
    return static_cast<int>(images().size()) - 1;
}

void kitDrawImage(int xPx, int yPx, int image, bool transparent) {
    drawAt(static_cast<float>(xPx), static_cast<float>(yPx), image, transparent);
}

void kitDrawImageF(float xPx, float yPx, int image, bool transparent) { drawAt(xPx, yPx, image, transparent); }

// Read at each draw: images already waiting in the batch keep the filter they were added with.
void kitSetImageFiltering(int mode) { sdlKit().bilinearImages = mode == 1; }
