// PNG files into 8-bit RGBA pixels, by libpng's own reader: no window, no OpenGL.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// An image's pixels, rows from the top, red, green, blue and alpha a byte each.
struct PngPixels {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
};

enum class PngRead { loaded, unreadable, overBudget };

// Reads the PNG file at `path`: any PNG colour type and depth comes out as 8-bit RGBA.
// Unreadable: a file that cannot be read, is damaged or truncated (never half read), or is
// larger than any image of the program (a damaged header cannot ask for gigabytes). Over
// budget: its pixels would take more than `budgetBytes` (4 a pixel), known from its header
// before a pixel is decoded.
PngRead readPngFile(const char* path, PngPixels& out, std::size_t budgetBytes = SIZE_MAX);
