// PNG files by libpng's simplified reader. libpng is loaded anyway (the font library needs
// it); the SDL image library that read these files before brought six libraries of other
// formats with it, 5.5 ms of every start.
#include "platform/formats/png_reader.h"

#include <png.h>

#include "platform/kit.h"

PngRead readPngFile(const char* path, PngPixels& out, std::size_t budgetBytes) {
    out = PngPixels{};
    // Far larger than any image of the program; a header of 20000 x 20000 pixels would ask
    // for 1.6 GB.
    constexpr std::size_t kMaxFileBytes = 16u << 20;
    constexpr png_uint_32 kMaxSidePx = 16384, kMaxPixels = 16u << 20;
    std::vector<unsigned char> file;
    if (path == nullptr || !kitReadFile(path, file, kMaxFileBytes)) return PngRead::unreadable;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) return PngRead::unreadable;
    if (image.width == 0 || image.height == 0 || image.width > kMaxSidePx || image.height > kMaxSidePx ||
        image.width * image.height > kMaxPixels) {
        png_image_free(&image);
        return PngRead::unreadable;
    }
    if (std::size_t{image.width} * image.height * 4 > budgetBytes) {
        png_image_free(&image);
        return PngRead::overBudget;
    }
    image.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> rgba(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) return PngRead::unreadable;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.rgba.swap(rgba);
    return PngRead::loaded;
}
