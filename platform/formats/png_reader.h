// PNG files into 8-bit RGBA pixels, by libpng's own reader: no window, no OpenGL.
#pragma once
#include <vector>

// An image's pixels, rows from the top, red, green, blue and alpha a byte each.
struct PngPixels {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
};

// Reads the PNG file at `path`: any PNG colour type and depth comes out as 8-bit RGBA. False
// for a file that cannot be read, is damaged or truncated (never half read), or is larger than
// any image of the program (a damaged header cannot ask for gigabytes).
bool readPngFile(const char* path, PngPixels& out);
