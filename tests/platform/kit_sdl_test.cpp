// The window kit drawing real pixels: SDL's offscreen video driver with Mesa's software
// renderer, no display needed. The frame is read back before it is presented.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <png.h>

#include "platform/system/compiler_code.h"
#include "platform/kit.h"
#include "platform/gl/kit_state.h"

// Under the leak checker: Mesa's software driver keeps the multisampled buffers of a
// window made through EGL (SDL's offscreen driver) after the window closes. Those are the
// driver's, not the kit's, so they are not reported.
extern "C" const char* __lsan_default_suppressions() { return "leak:swrast_dri.so\n"; }

namespace {

const std::string kAsset = std::string(ORBELUNE_DATA_DIR) + "/asset/";

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

const Rgb kBackground{3, 3, 3};

Rgb pixel(int x, int y) {
    uint8_t rgb[3] = {};
    EXPECT_TRUE(sdlReadPixel(x, y, rgb)) << x << ", " << y;
    return {rgb[0], rgb[1], rgb[2]};
}

int litPixels(int x1, int y1, int x2, int y2) {
    int lit = 0;
    for (int y = y1; y < y2; ++y)
        for (int x = x1; x < x2; ++x)
            if (!(pixel(x, y) == kBackground)) ++lit;
    return lit;
}

// The process's peak resident memory so far.
long peakResidentKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Resident kilobytes of the code of the driver's compiler library (LLVM), -1 when not loaded.
long compilerCodeResidentKb() {
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    long kb = -1;
    bool inCode = false;
    while (std::getline(smaps, line)) {
        const std::size_t dash = line.find('-'), space = line.find(' ');
        if (std::isxdigit(static_cast<unsigned char>(line[0])) && dash < space) {  // a mapping's first line
            inCode = line.find(" r-xp ") != std::string::npos && line.find("libLLVM") != std::string::npos;
        } else if (inCode && line.rfind("Rss:", 0) == 0) {
            kb = std::max(kb, 0L) + std::atol(line.c_str() + 4);
        }
    }
    return kb;
}

std::string writeTemporary(const char* suffix, const std::string& bytes) {
    std::string path = std::string("/tmp/orbelune_kit_XXXXXX") + suffix;
    const int fd = mkstemps(path.data(), static_cast<int>(std::string(suffix).size()));
    if (fd < 0) return path;
    std::FILE* file = fdopen(fd, "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    return path;
}

class KitSdl : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
        kitSetScreenSize(1152, 648, 32);
        kitSetMultisample(0);  // exact pixels
        kitSetVsync(false);
        kitSetDefaultFont(15, 2);
        kitSetBackgroundColour(3, 3, 3);
        kitSetWindowTitle("Orbelune");
        opened_ = kitInit() == 0;
    }
    static void TearDownTestSuite() { kitShutdown(); }

    void SetUp() override {
        ASSERT_TRUE(opened_) << "the kit did not open its window";
        kitSetImageFiltering(0);
        kitSetPerspective(1.0471976f, 56.118f, 20561.18f);
        kitSetCameraByTarget({0, 0, 0}, {0, 0, 1});
        kitSetLightDirection({0, 0, 1});  // from behind the eye: the faces seen are lit
        kitClearScreen();
    }

    static bool opened_;
};

bool KitSdl::opened_ = false;

TEST_F(KitSdl, ClearFillsTheFrameWithTheBackground) {
    kitDrawRect(0, 0, 50, 50, kitColour(255, 0, 0), true);
    kitClearScreen();
    for (const auto& [x, y] : {std::pair{0, 0}, {25, 25}, {1151, 647}, {576, 324}}) EXPECT_EQ(pixel(x, y), kBackground);
    EXPECT_EQ(kitColour(1, 2, 3), 0x010203u);
    EXPECT_EQ(kitColour(300, -5, 255), 0xff00ffu);
}

// The compiler's code pages are given back once the start is over; the renderer compiles
// again after that (the first draw below needs functions of its own) and draws as before.
TEST_F(KitSdl, TheCompilersCodeIsGivenBackAndRunsAgainWhenNeeded) {
    const long before = compilerCodeResidentKb();
    if (before < 0) GTEST_SKIP() << "the driver loads no LLVM";
    releaseCompilerCode();
    EXPECT_LT(compilerCodeResidentKb(), before / 2) << "of " << before << " kB";
    kitDrawRect(100, 100, 110, 105, kitColour(255, 0, 0), true);
    kitDrawSphere({0, 0, 100}, 0.4f, 8, kitColour(0, 255, 0), kitColour(0, 255, 0), true);
    EXPECT_EQ(pixel(105, 102), (Rgb{255, 0, 0}));
    EXPECT_GT(pixel(576, 324).g, 100);
}

TEST_F(KitSdl, RectanglesCoverTheirPixelsExactly) {
    const Rgb red{255, 0, 0};
    kitDrawRect(100, 100, 110, 105, kitColour(255, 0, 0), true);
    kitDrawRect(210, 110, 200, 100, kitColour(255, 0, 0), false);  // corners given swapped
    kitDrawRect(300, 400, 400, 480, kitColour(255, 0, 0), true);    // large: cleared, not drawn
    struct Case {
        int x, y;
        bool lit;
    };
    const Case cases[] = {
        {100, 100, true}, {109, 104, true}, {99, 100, false}, {110, 100, false},
        {100, 105, false}, {100, 99, false},
        {200, 100, true}, {209, 109, true}, {205, 100, true}, {200, 105, true}, {209, 105, true},
        {205, 105, false}, {210, 105, false}, {205, 110, false},
        {300, 400, true}, {399, 479, true}, {350, 440, true},
        {299, 400, false}, {400, 400, false}, {300, 399, false}, {300, 480, false}, {399, 480, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << ", " << c.y);
        EXPECT_EQ(pixel(c.x, c.y), c.lit ? red : kBackground);
    }
}

TEST_F(KitSdl, CirclesFilledAndAsRings) {
    const Rgb grey{120, 120, 120};
    kitDrawCircle(400, 200, 10, kitColour(120, 120, 120), true, 1);
    kitDrawCircle(500, 200, 10, kitColour(120, 120, 120), false, 1);
    kitDrawCircle(600, 200, 10, kitColour(120, 120, 120), false, 5);
    struct Case {
        int x, y;
        bool lit;
    };
    const Case cases[] = {
        {400, 200, true}, {409, 200, true}, {400, 191, true}, {412, 200, false},
        {510, 200, true}, {500, 190, true}, {500, 200, false}, {505, 200, false}, {512, 200, false},
        {608, 200, true}, {612, 200, true}, {600, 200, false}, {615, 200, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << ", " << c.y);
        EXPECT_EQ(pixel(c.x, c.y), c.lit ? grey : kBackground);
    }
    // Across its fades, a pixel of the one-pixel ring shows the share 1 - |distance - radius|
    // of the grey (within the chords' tenth of a pixel).
    for (const int x : {508, 509, 510, 511}) {
        const float distance = std::hypot(static_cast<float>(x) - 500.0f, 3.0f);
        const float cover = std::max(0.0f, 1.0f - std::fabs(distance - 10.0f));
        EXPECT_NEAR(pixel(x, 203).r, 3.0f + 117.0f * cover, 8.0f) << x;
    }
}

TEST_F(KitSdl, ImagesAtNaturalSizeWithOrWithoutTheirAlpha) {
    const int moon = kitLoadImage((kAsset + "moon.png").c_str());
    const int on = kitLoadImage((kAsset + "on.png").c_str());
    ASSERT_GE(moon, 0);
    ASSERT_GE(on, 0);
    kitDrawImage(10, 10, moon, false);  // the transparent corners show their colour
    kitDrawImage(30, 10, moon, true);   // the corners stay background
    kitDrawImage(60, 10, on, false);
    EXPECT_NE(pixel(10, 10), kBackground);
    EXPECT_EQ(pixel(30, 10), kBackground);
    EXPECT_EQ(pixel(33, 13), pixel(13, 13));
    EXPECT_NE(pixel(33, 13), kBackground);
    EXPECT_EQ(pixel(60 + 47, 10 + 19), (Rgb{60, 110, 140}));  // its border, to the last pixel
    EXPECT_EQ(pixel(60 + 48, 10 + 10), kBackground);
    EXPECT_EQ(pixel(60 + 10, 10 + 20), kBackground);
}

TEST_F(KitSdl, FilteringSwitchesBetweenNearestAndBilinear) {
    const int on = kitLoadImage((kAsset + "on.png").c_str());
    ASSERT_GE(on, 0);
    // A quarter pixel to the right: pixel 101 samples between the border and the face.
    kitDrawImageF(100.25f, 50.0f, on, false);
    EXPECT_EQ(pixel(101, 60), pixel(102, 60));
    kitSetImageFiltering(1);
    kitDrawImageF(100.25f, 100.0f, on, false);
    EXPECT_NE(pixel(101, 110), pixel(102, 110));
    EXPECT_EQ(pixel(102, 110), pixel(102, 60));
}

TEST_F(KitSdl, InvalidHandlesAndDamagedFilesDrawNothing) {
    const std::string garbageModel = writeTemporary(".mqo", "Metasequoia Document\nFormat Text Ver 1.0\nObject {\n");
    EXPECT_EQ(kitLoadModel("/nonexistent/orbelune.mqo"), -1);
    EXPECT_EQ(kitLoadModel(garbageModel.c_str()), -1);
    EXPECT_EQ(kitLoadModel(nullptr), -1);
    std::remove(garbageModel.c_str());
    EXPECT_EQ(kitLoadImage("/nonexistent/orbelune.png"), -1);
    // A FIFO with no writer, a device without end: refused at once, not waited for or read.
    const std::string fifo = writeTemporary(".png", "");
    std::remove(fifo.c_str());
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {fifo, std::string("/dev/zero")}) {
        EXPECT_EQ(kitLoadImage(path.c_str()), -1) << path;
        EXPECT_EQ(kitLoadModel(path.c_str()), -1) << path;
    }
    std::remove(fifo.c_str());
    std::vector<unsigned char> whole;
    ASSERT_TRUE(kitReadFile((kAsset + "jupiter.png").c_str(), whole, 1u << 20));
    const std::string png(whole.begin(), whole.end());
    // A sound header that asks for 20000 x 20000 pixels (1.6 GB), with 16 bytes of image data.
    const std::string huge(
        "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x4e\x20\x00\x00\x4e"
        "\x20\x08\x06\x00\x00\x00\xe3\x70\x46\x39\x00\x00\x00\x0b\x49\x44\x41\x54\x78\x9c\x63\x60\x40"
        "\x05\x00\x00\x10\x00\x01\x39\xbd\x8f\x65\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
        68);
    const long peakKbBefore = peakResidentKb();
    for (const std::string& damaged : {std::string("\x89PNG not really"), png.substr(0, png.size() / 2),
                                       png.substr(0, png.size() - 20), huge}) {
        const std::string path = writeTemporary(".png", damaged);
        EXPECT_EQ(kitLoadImage(path.c_str()), -1) << damaged.size() << " bytes";
        std::remove(path.c_str());
    }
    // Refused at its header, not after filling the pixels it asks for.
    EXPECT_LT(peakResidentKb() - peakKbBefore, 100 * 1024);
    EXPECT_EQ(kitDuplicateModel(-1), -1);
    EXPECT_EQ(kitDuplicateModel(1 << 20), -1);
    for (int handle : {-1, -7, 1 << 20}) {
        kitSetModelScale(handle, {5, 5, 5});
        kitSetModelPosition(handle, {0, 0, 100});
        kitDrawModel(handle);
        kitDrawImage(0, 0, handle, true);
        kitDrawImageF(0.5f, 0.5f, handle, false);
    }
    EXPECT_EQ(litPixels(0, 0, 64, 64), 0);
    for (int x = 0; x < 1152; x += 96)
        for (int y = 0; y < 648; y += 81) EXPECT_EQ(pixel(x, y), kBackground) << x << ", " << y;
}

TEST_F(KitSdl, TextIsDrawnFromItsTopLeftCornerWithJapaneseGlyphs) {
    kitDrawText(100, 300, kitColour(255, 255, 255), "恒星数 20000");
    EXPECT_GT(litPixels(100, 300, 200, 318), 60);
    EXPECT_EQ(litPixels(90, 290, 200, 300), 0);  // nothing above the top
    EXPECT_EQ(litPixels(90, 300, 100, 318), 0);  // nothing left of the corner

    // Kanji, halfwidth katakana and the degree sign each leave ink.
    kitDrawText(300, 300, kitColour(255, 255, 255), "恒");
    kitDrawText(330, 300, kitColour(255, 255, 255), "ﾘ");
    kitDrawText(360, 300, kitColour(255, 255, 255), "°");
    EXPECT_GT(litPixels(300, 300, 320, 318), 20);
    EXPECT_GT(litPixels(330, 300, 345, 318), 5);
    EXPECT_GT(litPixels(360, 300, 375, 318), 3);
}

TEST_F(KitSdl, TheThreeTextCallsDrawAlike) {
    const uint32_t colour = kitColour(200, 220, 255);
    kitDrawText(100, 400, colour, "経度135.0° ﾘｾｯﾄ   42");
    kitDrawText16(100, 430, colour, u"経度135.0° ﾘｾｯﾄ   42");
    kitDrawTextF(100, 460, colour, "経度%.1f° %s%5d", 135.0, "ﾘｾｯﾄ", 42);
    int differences = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 100; x < 300; ++x) {
            const Rgb a = pixel(x, 400 + y);
            if (!(a == pixel(x, 430 + y)) || !(a == pixel(x, 460 + y))) ++differences;
        }
    EXPECT_EQ(differences, 0);
    EXPECT_GT(litPixels(100, 400, 300, 420), 60);
}

// More glyphs than the atlas holds: it starts again, and text drawn before that in the same
// frame, and text drawn after it, still shows its own glyphs.
TEST_F(KitSdl, TextStaysRightWhenTheGlyphAtlasFillsUp) {
    const uint32_t colour = kitColour(255, 255, 255);
    const auto block = [](int left, int top) {
        std::vector<Rgb> pixels;
        for (int y = top; y < top + 20; ++y)
            for (int x = left; x < left + 120; ++x) pixels.push_back(pixel(x, y));
        return pixels;
    };
    kitDrawText(10, 10, colour, "恒星数 倍速");
    const std::vector<Rgb> before = block(10, 10);
    ASSERT_GT(litPixels(10, 10, 130, 30), 40);

    kitClearScreen();
    kitDrawText(10, 10, colour, "恒星数 倍速");
    // 2400 kanji, 40 a line: several atlases' worth, drawn below the text.
    std::u16string line;
    for (char16_t cp = 0x4E00; cp < 0x4E00 + 2400; ++cp) {
        line.push_back(cp);
        if (line.size() == 40) {
            kitDrawText16(10, 300 + static_cast<int>((cp - 0x4E00) / 40 % 20) * 16, colour, line.c_str());
            line.clear();
        }
    }
    EXPECT_EQ(block(10, 10), before) << "text drawn before the atlas started again";
    kitClearScreen();
    kitDrawText(10, 10, colour, "恒星数 倍速");
    EXPECT_EQ(block(10, 10), before) << "text drawn after the atlas started again";
}

TEST_F(KitSdl, SpheresLandWhereTheCameraMathematicsPutsThem) {
    const KitVec3 points[] = {{0, 0, 100}, {30, 20, 100}, {-40, -15, 100}, {0, 25, 60}, {70, -30, 120}};
    for (const KitVec3& p : points) kitDrawSphere(p, 0.4f, 8, kitColour(255, 0, 0), kitColour(255, 0, 0), true);
    for (const KitVec3& p : points) {
        ASSERT_FALSE(kitOutsideViewVolume(p));
        const KitVec3 s = kitWorldToScreen(p);
        const Rgb c = pixel(static_cast<int>(s.x), static_cast<int>(s.y));
        SCOPED_TRACE(::testing::Message() << s.x << ", " << s.y << " " << c);
        EXPECT_GT(c.r, 100);
        EXPECT_LT(c.g, 60);
    }
    // Left-handed: +x is on the right of the screen when looking along +z.
    EXPECT_GT(kitWorldToScreen(points[1]).x, 576.0f);
    EXPECT_LT(kitWorldToScreen(points[1]).y, 324.0f);
}

TEST_F(KitSdl, TinySpheresStayVisible) {
    const KitVec3 points[] = {{0.13f, 0.07f, 100}, {10.31f, -5.52f, 200}, {-20.5f, 3.5f, 150}};
    for (const KitVec3& p : points) kitDrawSphere(p, 0.001f, 8, kitColour(255, 255, 255), kitColour(255, 255, 255), true);
    for (const KitVec3& p : points) {
        const KitVec3 s = kitWorldToScreen(p);
        const int x = static_cast<int>(s.x), y = static_cast<int>(s.y);
        int brightest = 0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) brightest = std::max(brightest, pixel(x + dx, y + dy).r);
        EXPECT_GT(brightest, 100) << s.x << ", " << s.y;
    }
}

// Small spheres are handed to the renderer in a new order, tile by tile: every one of a batch
// spread over many tiles, with one behind the eye and one off the screen among them, is
// still drawn once where it belongs.
TEST_F(KitSdl, EverySmallSphereOfALargeBatchIsDrawn) {
    const uint32_t white = kitColour(255, 255, 255);
    kitDrawSphere({0, 0, -100}, 0.2f, 8, white, white, true);   // behind the eye
    kitDrawSphere({500, 0, 100}, 0.2f, 8, white, white, true);  // far off to the right
    std::vector<KitVec3> points;
    for (int row = 0; row < 20; ++row)
        for (int column = 0; column < 40; ++column)
            points.push_back({-95.0f + 5.0f * static_cast<float>(column), -47.5f + 5.0f * static_cast<float>(row),
                              100.0f});
    // Drawn from the bottom right up, against the renderer's order of tiles.
    for (auto p = points.rbegin(); p != points.rend(); ++p) kitDrawSphere(*p, 0.2f, 8, white, white, true);
    int lit = 0;
    for (const KitVec3& p : points) {
        const KitVec3 s = kitWorldToScreen(p);
        if (pixel(static_cast<int>(s.x), static_cast<int>(s.y)).r > 200) ++lit;
    }
    EXPECT_EQ(lit, static_cast<int>(points.size()));
}

// A small sphere is a round disc whose edge fades over a pixel, wherever its centre falls
// within a pixel and down to the least radius of 0.75 pixels: every pixel within the fade
// is reached, also where points are squares of whole pixels, whose width must cover it. In
// a 4-sample picture nothing outside the disc is drawn.
TEST_F(KitSdl, SmallSpheresAreRoundDiscsWithASoftEdge) {
    const uint32_t white = kitColour(255, 255, 255);
    // World radii of 1.4, 1.2 and 0.28 pixels (drawn at the least, 0.75); centres moved by
    // about a third of a pixel from row to row.
    const float radiiWorld[] = {0.25f, 0.214f, 0.05f};
    struct Disc {
        KitVec3 centreWorld;
        float radiusWorld;
    };
    std::vector<Disc> discs;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            discs.push_back({{-20.0f + 10.0f * static_cast<float>(column) + 0.06f * static_cast<float>(row),
                              -10.0f + 10.0f * static_cast<float>(row), 100},
                             radiiWorld[column]});
    for (const Disc& d : discs) kitDrawSphere(d.centreWorld, d.radiusWorld, 8, white, white, true);

    struct Spot {
        KitVec3 centre;
        float radiusPx;
    };
    const auto spotOf = [](const Disc& d) {
        const KitVec3 centre = kitWorldToScreen(d.centreWorld);
        const float edge = kitWorldToScreen({d.centreWorld.x + d.radiusWorld, d.centreWorld.y, 100}).x;
        return Spot{centre, std::max(edge - centre.x, 0.75f)};
    };
    const auto distance = [](const Spot& spot, int x, int y) {
        return std::hypot(static_cast<float>(x) + 0.5f - spot.centre.x, static_cast<float>(y) + 0.5f - spot.centre.y);
    };
    // The grey of a pixel the disc covers whole, from the middle of the largest.
    const Spot largest = spotOf(discs[0]);
    const int mx = static_cast<int>(largest.centre.x), my = static_cast<int>(largest.centre.y);
    ASSERT_LT(largest.radiusPx, 1.5f);  // drawn as a plain disc
    ASSERT_LE(distance(largest, mx, my), largest.radiusPx - 0.5f);
    const float full = static_cast<float>(pixel(mx, my).g);
    for (const Disc& d : discs) {
        const Spot spot = spotOf(d);
        const int cx = static_cast<int>(spot.centre.x), cy = static_cast<int>(spot.centre.y);
        for (int y = cy - 3; y <= cy + 3; ++y)
            for (int x = cx - 3; x <= cx + 3; ++x) {
                const float cover = std::clamp(spot.radiusPx + 0.5f - distance(spot, x, y), 0.0f, 1.0f);
                EXPECT_NEAR(pixel(x, y).g, 3.0f + (full - 3.0f) * cover, 3.0f)
                    << "radius " << spot.radiusPx << " at " << spot.centre.x << ", " << spot.centre.y << ": pixel " << x
                    << ", " << y;
            }
    }

    std::vector<uint8_t> rgb(static_cast<std::size_t>(1152 * 648 * 3));
    ASSERT_TRUE(kitBeginOffscreen(1, 4));
    kitClearScreen();
    kitDrawSphere(discs[0].centreWorld, discs[0].radiusWorld, 8, white, white, true);
    ASSERT_TRUE(kitEndOffscreen(rgb.data()));
    int inside = 0;
    for (int y = my - 3; y <= my + 3; ++y)
        for (int x = mx - 3; x <= mx + 3; ++x) {
            const int g = rgb[(static_cast<std::size_t>(y) * 1152 + static_cast<std::size_t>(x)) * 3 + 1];
            if (distance(largest, x, y) >= largest.radiusPx + 0.5f) {
                EXPECT_EQ(g, 3) << x << ", " << y;
            }
            if (distance(largest, x, y) < largest.radiusPx - 0.5f && static_cast<float>(g) > full - 10.0f) ++inside;
        }
    EXPECT_GT(inside, 0);
}

// A sphere too small to show its shading is drawn as a plain disc in the mean colour of the
// lit ball: the middle of a small one matches the average over the face of a large one,
// wherever the light comes from.
TEST_F(KitSdl, SmallSpheresShowTheMeanColourOfTheLitBall) {
    const uint32_t colour = kitColour(200, 120, 60);
    const KitVec3 big{-20, 0, 100}, small{20, 0, 100};
    for (const KitVec3& light : {KitVec3{0, 0, 1}, KitVec3{0.6f, -0.5f, 0.62f}, KitVec3{-0.9f, 0.1f, 0.4f}}) {
        kitClearScreen();
        kitSetLightDirection(light);
        kitDrawSphere(big, 8.0f, 8, colour, colour, true);     // 45 pixels across its radius
        kitDrawSphere(small, 0.25f, 8, colour, colour, true);  // 1.4 pixels
        const KitVec3 centre = kitWorldToScreen(big);
        const float radiusPx = kitWorldToScreen({big.x + 8.0f, 0, 100}).x - centre.x;
        double sum[3] = {};
        int count = 0;
        for (int y = static_cast<int>(centre.y - radiusPx); y <= static_cast<int>(centre.y + radiusPx); ++y)
            for (int x = static_cast<int>(centre.x - radiusPx); x <= static_cast<int>(centre.x + radiusPx); ++x) {
                const float dx = static_cast<float>(x) + 0.5f - centre.x, dy = static_cast<float>(y) + 0.5f - centre.y;
                if (std::hypot(dx, dy) > radiusPx - 1.5f) continue;
                const Rgb c = pixel(x, y);
                sum[0] += c.r;
                sum[1] += c.g;
                sum[2] += c.b;
                ++count;
            }
        const KitVec3 middle = kitWorldToScreen(small);
        const Rgb disc = pixel(static_cast<int>(middle.x), static_cast<int>(middle.y));
        EXPECT_NEAR(disc.r, sum[0] / count, 6.0) << light.x << ", " << light.y << ", " << light.z;
        EXPECT_NEAR(disc.g, sum[1] / count, 6.0) << light.x << ", " << light.y << ", " << light.z;
        EXPECT_NEAR(disc.b, sum[2] / count, 6.0) << light.x << ", " << light.y << ", " << light.z;
    }
}

TEST_F(KitSdl, BatchedSpheresKeepTheOrderOfDrawing) {
    const KitVec3 centre{0, 0, 100};
    // A sphere, then a rectangle over it: the rectangle wins.
    kitDrawSphere(centre, 5.0f, 8, kitColour(255, 0, 0), kitColour(255, 0, 0), true);
    kitDrawRect(566, 314, 586, 334, kitColour(0, 0, 255), true);
    EXPECT_EQ(pixel(576, 324), (Rgb{0, 0, 255}));
    // A rectangle, then a sphere over it: the sphere wins.
    kitClearScreen();
    kitDrawRect(566, 314, 586, 334, kitColour(0, 0, 255), true);
    kitDrawSphere(centre, 5.0f, 8, kitColour(255, 0, 0), kitColour(255, 0, 0), true);
    const Rgb c = pixel(576, 324);
    EXPECT_GT(c.r, 150);
    EXPECT_EQ(c.b, 0);
    // The same with a rectangle large enough to be cleared rather than drawn, and 2D asked
    // for before it, still in its batch: the rectangle covers what came before, inside it only.
    kitClearScreen();
    kitDrawRect(500, 300, 520, 310, kitColour(0, 255, 0), true);  // half under the large one
    kitDrawSphere(centre, 5.0f, 8, kitColour(255, 0, 0), kitColour(255, 0, 0), true);
    kitDrawRect(510, 280, 650, 370, kitColour(0, 0, 255), true);
    kitDrawSphere({0, 0, 90}, 0.5f, 8, kitColour(255, 255, 0), kitColour(255, 255, 0), true);
    EXPECT_EQ(pixel(505, 305), (Rgb{0, 255, 0}));
    EXPECT_EQ(pixel(515, 305), (Rgb{0, 0, 255}));
    EXPECT_EQ(pixel(600, 330), (Rgb{0, 0, 255}));  // where the red ball was
    const Rgb over = pixel(576, 324);
    EXPECT_GT(over.r, 150) << over;
    EXPECT_GT(over.g, 150) << over;
    // Spheres asked for under one camera are drawn with that camera.
    kitClearScreen();
    kitDrawSphere(centre, 2.0f, 8, kitColour(0, 255, 0), kitColour(0, 255, 0), true);
    kitSetCameraByTarget({0, 0, 0}, {1, 0, 0});
    EXPECT_GT(pixel(576, 324).g, 150);
}

TEST_F(KitSdl, LinesAndModelsAppear) {
    kitDrawLine3D({-50, 10, 100}, {50, 10, 100}, kitColour(0, 255, 0));
    const KitVec3 onLine = kitWorldToScreen({0, 10, 100});
    const int x = static_cast<int>(onLine.x), y = static_cast<int>(onLine.y);
    // The line is one pixel wide with smooth edges: across it, the rows it touches add up to
    // one pixel of its colour, in one or shared between two.
    int green = 0;
    for (int row = y - 2; row <= y + 2; ++row) {
        EXPECT_LE(pixel(x, row).r, kBackground.r);
        green += pixel(x, row).g - kBackground.g;
    }
    EXPECT_NEAR(green, 255, 20);
    EXPECT_GE(std::max({pixel(x, y - 1).g, pixel(x, y).g, pixel(x, y + 1).g}), 128);

    const int sun = kitLoadModel((kAsset + "sun.mqo").c_str());
    ASSERT_GE(sun, 0);
    const int copy = kitDuplicateModel(sun);
    ASSERT_GE(copy, 0);
    EXPECT_NE(copy, sun);
    kitSetModelScale(sun, {3, 3, 3});
    kitSetModelPosition(sun, {-20, -20, 100});
    kitSetModelPosition(copy, {20, -20, 100});  // its own place, at its own scale of 1
    kitDrawModel(sun);
    kitDrawModel(copy);
    const KitVec3 a = kitWorldToScreen({-20, -20, 100});
    const KitVec3 b = kitWorldToScreen({20, -20, 100});
    const Rgb sunPixel = pixel(static_cast<int>(a.x), static_cast<int>(a.y));
    EXPECT_GT(sunPixel.r, 200) << sunPixel;  // bright and self-lit
    EXPECT_GT(sunPixel.g, 150) << sunPixel;
    const Rgb copyPixel = pixel(static_cast<int>(b.x), static_cast<int>(b.y));
    EXPECT_NEAR(copyPixel.r, sunPixel.r, 3);
    EXPECT_NEAR(copyPixel.g, sunPixel.g, 3);
    EXPECT_NEAR(copyPixel.b, sunPixel.b, 3);
    // Scale 3 reaches 12 pixels from the centre (radius 3 at distance 100 is about 15 pixels);
    // the copy at scale 1 does not.
    EXPECT_NE(pixel(static_cast<int>(a.x) + 12, static_cast<int>(a.y)), kBackground);
    EXPECT_EQ(pixel(static_cast<int>(b.x) + 12, static_cast<int>(b.y)), kBackground);
}

// Every pixel around a sloped line shows the share of it that a band one pixel wide along the
// segment covers, 1 - distance across, and nothing beyond either end: for slopes below and
// above 45 degrees, which the renderer measures along different axes.
TEST_F(KitSdl, ASlopedLineIsABandOnePixelWideBetweenItsEnds) {
    const std::pair<KitVec3, KitVec3> lines[] = {{{-40, -12, 100}, {40, 15, 100}}, {{-8, -30, 100}, {9, 31, 100}}};
    for (const auto& [from, to] : lines) {
        kitClearScreen();
        kitDrawLine3D(from, to, kitColour(0, 255, 0));
        const KitVec3 a = kitWorldToScreen(from), b = kitWorldToScreen(to);
        const float length = std::hypot(b.x - a.x, b.y - a.y);
        const float ux = (b.x - a.x) / length, uy = (b.y - a.y) / length;
        int worst = 0;
        for (int y = static_cast<int>(std::min(a.y, b.y)) - 4; y <= static_cast<int>(std::max(a.y, b.y)) + 4; ++y) {
            for (int x = static_cast<int>(std::min(a.x, b.x)) - 4; x <= static_cast<int>(std::max(a.x, b.x)) + 4; ++x) {
                const float px = static_cast<float>(x) + 0.5f - a.x, py = static_cast<float>(y) + 0.5f - a.y;
                const float along = px * ux + py * uy, across = std::fabs(py * ux - px * uy);
                // Pixels within a hair of an end may fall either way.
                if (std::fabs(along) < 0.01f || std::fabs(along - length) < 0.01f) continue;
                const float cover = along > 0.0f && along < length ? std::clamp(1.0f - across, 0.0f, 1.0f) : 0.0f;
                const int expected = static_cast<int>(std::lround(3.0f + 252.0f * cover));
                worst = std::max(worst, std::abs(pixel(x, y).g - expected));
            }
        }
        EXPECT_LE(worst, 3) << a.x << ", " << a.y << " to " << b.x << ", " << b.y;
    }
}

// An image painted on one duplicate of the sand-coloured planet model: that duplicate shows
// the image's blue through its texture coordinates; the model it was copied from, a later
// duplicate and a duplicate given an invalid image keep the sand colour; the image itself
// still draws pixel for pixel in 2D.
TEST_F(KitSdl, APaintedImageChangesOnlyItsOwnDuplicate) {
    const int image = kitLoadImage((kAsset + "neptune.png").c_str());
    ASSERT_GE(image, 0);
    kitDrawImage(0, 0, image, false);
    const Rgb texelBefore = pixel(5, 20);
    const int model = kitLoadModel((kAsset + "planet.mqo").c_str());
    ASSERT_GE(model, 0);
    const int painted = kitDuplicateModel(model);
    kitSetModelTexture(painted, image);
    const int unpainted = kitDuplicateModel(painted);
    const int invalid = kitDuplicateModel(model);
    kitSetModelTexture(invalid, -1);
    kitSetModelTexture(invalid, 1 << 20);
    kitSetModelTexture(-1, image);  // nothing to paint

    // Lit from behind, the faces seen show their colours by the ambient and emitted light
    // alone: no highlight whitens them.
    kitSetLightDirection({0, 0, -1});
    const KitVec3 places[4] = {{-45, 0, 100}, {-15, 0, 100}, {15, 0, 100}, {45, 0, 100}};
    const int handles[4] = {model, painted, unpainted, invalid};
    for (int i = 0; i < 4; ++i) {
        kitSetModelScale(handles[i], {8, 8, 8});
        kitSetModelPosition(handles[i], places[i]);
        kitDrawModel(handles[i]);
    }
    for (int i = 0; i < 4; ++i) {
        const KitVec3 centre = kitWorldToScreen(places[i]);
        const Rgb c = pixel(static_cast<int>(centre.x), static_cast<int>(centre.y));
        EXPECT_GT(std::max({c.r, c.g, c.b}), 20) << "model " << i << " drawn: " << c;
        if (handles[i] == painted) {
            EXPECT_GT(c.b, c.r * 2) << "painted: " << c;
        } else {
            EXPECT_GT(c.r * 2, c.b * 3) << "model " << i << ": " << c;
        }
    }
    kitDrawImage(0, 0, image, false);
    EXPECT_EQ(pixel(5, 20), texelBefore) << "the image drawn in 2D stays as it was";
}

// Saturn's own model finds its map beside it (the globe is gold, not the material's pale
// white) and carries its ring well beyond the globe, seen from the south.
TEST_F(KitSdl, SaturnShowsItsMapAndItsRing) {
    const int saturn = kitLoadModel((kAsset + "saturn.mqo").c_str());
    ASSERT_GE(saturn, 0);
    kitSetCameraByTarget({0, 0, 0}, {1, 0, 0});
    kitSetLightDirection({-1, 0, 0});  // lit from behind: ambient and emitted light alone
    kitSetModelScale(saturn, {8, 8, 8});
    kitSetModelPosition(saturn, {100, 0, 0});
    kitDrawModel(saturn);
    const KitVec3 centre = kitWorldToScreen({100, 0, 0});
    const Rgb globe = pixel(static_cast<int>(centre.x), static_cast<int>(centre.y));
    EXPECT_GT(globe.r * 10, globe.b * 14) << "the globe is gold: " << globe;
    // The ring's east and west ends: the middle of the B ring is lit, beyond the A ring is not.
    for (const float side : {-1.0f, 1.0f}) {
        const KitVec3 ring = kitWorldToScreen({100, 0, side * 8 * 1.75f});
        const KitVec3 beyond = kitWorldToScreen({100, 0, side * 8 * 2.5f});
        EXPECT_NE(pixel(static_cast<int>(ring.x), static_cast<int>(ring.y)), kBackground) << side;
        EXPECT_EQ(pixel(static_cast<int>(beyond.x), static_cast<int>(beyond.y)), kBackground) << side;
    }
}

TEST_F(KitSdl, ShutDownReleasesHandlesAndTheKitOpensAgain) {
    const int image = kitLoadImage((kAsset + "on.png").c_str());
    const int model = kitLoadModel((kAsset + "planet.mqo").c_str());
    ASSERT_GE(image, 0);
    ASSERT_GE(model, 0);
    kitShutdown();
    EXPECT_EQ(kitMultisampleCount(), 0);
    EXPECT_TRUE(kitProcessMessages());  // no window: the program must end
    kitDrawImage(0, 0, image, false);      // nothing to draw on, nothing happens
    EXPECT_EQ(kitLoadImage((kAsset + "on.png").c_str()), -1);

    // Multisampling as asked, or the fallback the renderer allows.
    kitSetMultisample(8);
    ASSERT_EQ(kitInit(), 0);
    const int samples = kitMultisampleCount();
    EXPECT_TRUE(samples == 8 || samples == 4 || samples == 0) << samples;
    kitShutdown();
    kitSetMultisample(0);
    ASSERT_EQ(kitInit(), 0);
    EXPECT_EQ(kitMultisampleCount(), 0);

    // The old handles are gone: drawing them leaves the frame as it was.
    kitClearScreen();
    kitSetPerspective(1.0471976f, 56.118f, 20561.18f);
    kitSetCameraByTarget({0, 0, 0}, {0, 0, 1});
    kitSetModelPosition(model, {0, 0, 100});
    kitSetModelScale(model, {10, 10, 10});
    kitDrawModel(model);
    kitDrawImage(0, 0, image, false);
    EXPECT_EQ(pixel(576, 324), kBackground);
    EXPECT_EQ(pixel(5, 5), kBackground);
    EXPECT_EQ(kitLoadImage((kAsset + "on.png").c_str()), 0);
}

// A model's images: one image that 1000 materials name is read once, and the model draws
// with it (each material once read its own copy: 1000 copies of 64 MB passed 4 GB); images
// that would take more than the model's bound together make it unreadable, and it is not
// drawn.
TEST_F(KitSdl, AModelReadsEachImageOnceAndWithinItsBound) {
    char folder[] = "/tmp/orbelune_images_XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string root = folder;
    // An image of 4096 x 4096 (64 MB as pixels) in one colour, under three names.
    {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = 4096;
        image.height = 4096;
        image.format = PNG_FORMAT_RGBA;
        const std::vector<uint8_t> pixels = [] {
            std::vector<uint8_t> p(std::size_t{4096} * 4096 * 4);
            for (std::size_t k = 0; k < p.size(); k += 4) {
                p[k] = 200;
                p[k + 1] = 90;
                p[k + 2] = 30;
                p[k + 3] = 255;
            }
            return p;
        }();
        ASSERT_TRUE(png_image_write_to_file(&image, (root + "/a.png").c_str(), 0, pixels.data(), 0, nullptr));
        std::filesystem::copy_file(root + "/a.png", root + "/b.png");
        std::filesystem::copy_file(root + "/a.png", root + "/c.png");
    }
    const auto write = [&root](const std::string& file, const std::vector<std::string>& images) {
        std::ofstream out(root + "/" + file);
        out << "Metasequoia Document\nFormat Text Ver 1.0\nMaterial " << images.size() << " {\n";
        for (std::size_t k = 0; k < images.size(); ++k)
            out << "\"m" << k << "\" col(1 1 1 1) dif(0) amb(0) emi(1) tex(\"" << images[k] << ".png\")\n";
        out << "}\nObject \"quad\" {\nvertex 4 {\n-1 -1 0\n1 -1 0\n1 1 0\n-1 1 0\n}\nface 1 {\n"
               "4 V(0 1 2 3) M(" << images.size() - 1 << ") UV(0 0 1 0 1 1 0 1)\n}\n}\nEof\n";
    };
    write("shared.mqo", std::vector<std::string>(1000, "a"));
    write("three.mqo", {"a", "b", "c"});

    const int shared = kitLoadModel((root + "/shared.mqo").c_str());
    ASSERT_GE(shared, 0);
    EXPECT_EQ(kitLoadModel((root + "/three.mqo").c_str()), -1) << "three images of 64 MB are beyond the bound";
    kitClearScreen();
    kitSetPerspective(1.0471976f, 56.118f, 20561.18f);
    kitSetCameraByTarget({0, 0, 0}, {0, 0, 1});
    kitSetModelPosition(shared, {0, 0, 100});
    kitSetModelScale(shared, {10, 10, 10});
    kitDrawModel(shared);
    const Rgb drawn = pixel(576, 324);
    EXPECT_NEAR(drawn.r, 200, 2);
    EXPECT_NEAR(drawn.g, 90, 2);
    EXPECT_NEAR(drawn.b, 30, 2);
    std::filesystem::remove_all(root);
}

// One triangle over the whole window, in one colour, for the program cache's tests.
const char* const kWholeWindow =
    "#version 330 core\n"
    "void main() { gl_Position = vec4(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1), 0.0, 1.0); }\n";
const char* const kRed = "#version 330 core\nout vec4 colour;\nvoid main() { colour = vec4(1.0, 0.0, 0.0, 1.0); }\n";
const char* const kGreen = "#version 330 core\nout vec4 colour;\nvoid main() { colour = vec4(0.0, 1.0, 0.0, 1.0); }\n";

// The colour a program draws at the middle of the window.
Rgb drawnBy(GLuint program) {
    kitClearScreen();
    GLuint vao = 0;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glUseProgram(program);
    const bool depth = glIsEnabled(GL_DEPTH_TEST), blend = glIsEnabled(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    if (depth) glEnable(GL_DEPTH_TEST);
    if (blend) glEnable(GL_BLEND);
    glUseProgram(0);
    glBindVertexArray(0);
    glDeleteVertexArrays(1, &vao);
    return pixel(576, 324);
}

// Builds (or reads back) a program, and the colour it draws; the program is deleted.
Rgb builtAndDrawn(const char* fragment) {
    const GLuint program = sdlBuildProgram("test", kWholeWindow, fragment);
    if (program == 0) return {-1, -1, -1};
    const Rgb drawn = drawnBy(program);
    glDeleteProgram(program);
    return drawn;
}

// Whether the cache holds a program for these sources that it gives back (deleted again).
bool cacheGivesBack(const char* fragment) {
    GLuint program = 0;
    if (!sdlLoadCachedProgram(kWholeWindow, fragment, program)) return false;
    glDeleteProgram(program);
    return true;
}

// XDG_CACHE_HOME set to a new folder for one test, and put back after it.
struct CacheHomeForTest {
    std::string root;
    std::string before;
    bool had = false;
    CacheHomeForTest() {
        char folder[] = "/tmp/orbelune_programs_XXXXXX";
        if (mkdtemp(folder) != nullptr) root = folder;
        const char* b = std::getenv("XDG_CACHE_HOME");
        had = b != nullptr;
        before = had ? b : "";
    }
    void use(const std::string& cacheHome) const { setenv("XDG_CACHE_HOME", cacheHome.c_str(), 1); }
    ~CacheHomeForTest() {
        if (had) {
            setenv("XDG_CACHE_HOME", before.c_str(), 1);
        } else {
            unsetenv("XDG_CACHE_HOME");
        }
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
};

// The files in a folder, by name.
std::vector<std::string> filesIn(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The drawing programs kept between runs: a program read back from its file draws as the one
// built from source; a changed source finds no file (never another program); a damaged file
// is refused without a trace and written again by the next build; and without a folder that
// can be written, programs are still built from source, also after the compiler's release.
TEST_F(KitSdl, ProgramsComeBackFromTheirCacheOrAreBuiltAfresh) {
    const CacheHomeForTest home;
    ASSERT_FALSE(home.root.empty());
    const char* folder = home.root.c_str();
    home.use(folder);
    ASSERT_EQ(sdlProgramCacheFolder(), std::string(folder) + "/orbelune/programs");
    const char* vertex = kWholeWindow;
    const char* red = kRed;
    const char* green = kGreen;
    const auto onlyFile = [&folder]() {
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(std::string(folder) + "/orbelune/programs"))
            files.push_back(entry.path().string());
        return files.size() == 1 ? files[0] : std::string();
    };
    const Rgb kRedPixel{255, 0, 0};

    const GLuint built = sdlBuildProgram("test", vertex, red);
    ASSERT_NE(built, 0u);
    EXPECT_EQ(drawnBy(built), kRedPixel);
    const std::string file = onlyFile();
    ASSERT_FALSE(file.empty()) << "the program is kept in one file";

    GLuint loaded = 0;
    ASSERT_TRUE(sdlLoadCachedProgram(vertex, red, loaded));
    EXPECT_EQ(drawnBy(loaded), kRedPixel);
    GLuint other = 0;
    EXPECT_FALSE(sdlLoadCachedProgram(vertex, green, other)) << "a changed source must not find the red program";

    // Damaged in the middle of the binary, in the digest of the sources (after the 8-byte
    // mark), in the driver's text (after the 32-byte header), and cut short.
    for (const char* damage : {"middle", "digest", "driver", "cut short"}) {
        const auto size = std::filesystem::file_size(file);
        if (std::string(damage) == "cut short") {
            std::filesystem::resize_file(file, size / 2);
        } else {
            std::FILE* f = std::fopen(file.c_str(), "r+b");
            ASSERT_NE(f, nullptr);
            const std::string d = damage;
            std::fseek(f, d == "digest" ? 8 : d == "driver" ? 32 : static_cast<long>(size / 2), SEEK_SET);
            std::fputs("damaged", f);
            std::fclose(f);
        }
        EXPECT_FALSE(sdlLoadCachedProgram(vertex, red, other)) << damage;
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << damage;
        const GLuint rebuilt = sdlBuildProgram("test", vertex, red);
        ASSERT_NE(rebuilt, 0u) << damage;
        EXPECT_EQ(drawnBy(rebuilt), kRedPixel) << damage;
        EXPECT_TRUE(sdlLoadCachedProgram(vertex, red, loaded)) << "written again: " << damage;
        glDeleteProgram(rebuilt);
        glDeleteProgram(loaded);
    }

    // A folder that cannot be made: built from source, nothing kept; the compiler, released
    // after the programs before, comes back for it.
    sdlReleaseShaderCompiler();
    setenv("XDG_CACHE_HOME", "/proc/orbelune-no-such-folder", 1);
    const GLuint plain = sdlBuildProgram("test", vertex, green);
    ASSERT_NE(plain, 0u);
    EXPECT_EQ(drawnBy(plain), (Rgb{0, 255, 0}));

    glDeleteProgram(built);
    glDeleteProgram(plain);
}

// Two files swapped among themselves (each under the other's name): each program is built
// afresh with its own colour, never the other's, and the files are put right, so that the
// next read gives each its own again.
TEST_F(KitSdl, ACachedProgramIsUsedOnlyForTheSourcesAndDriverItWasBuiltFrom) {
    const CacheHomeForTest home;
    ASSERT_FALSE(home.root.empty());
    home.use(home.root);
    const std::string programs = sdlProgramCacheFolder();
    ASSERT_EQ(builtAndDrawn(kRed), (Rgb{255, 0, 0}));
    const std::vector<std::string> redOnly = filesIn(programs);
    ASSERT_EQ(builtAndDrawn(kGreen), (Rgb{0, 255, 0}));
    std::vector<std::string> both = filesIn(programs);
    ASSERT_EQ(redOnly.size(), 1u);
    ASSERT_EQ(both.size(), 2u);
    const std::string redFile = programs + "/" + redOnly[0];
    const std::string greenFile = programs + "/" + (both[0] == redOnly[0] ? both[1] : both[0]);
    std::filesystem::rename(redFile, programs + "/swap");
    std::filesystem::rename(greenFile, redFile);
    std::filesystem::rename(programs + "/swap", greenFile);
    EXPECT_FALSE(cacheGivesBack(kRed));
    EXPECT_FALSE(cacheGivesBack(kGreen));

    EXPECT_EQ(builtAndDrawn(kRed), (Rgb{255, 0, 0}));
    EXPECT_EQ(builtAndDrawn(kGreen), (Rgb{0, 255, 0}));
    EXPECT_TRUE(cacheGivesBack(kRed)) << "the swapped files are replaced";
    EXPECT_TRUE(cacheGivesBack(kGreen));
    EXPECT_EQ(builtAndDrawn(kRed), (Rgb{255, 0, 0}));
    EXPECT_EQ(filesIn(programs), both) << "nothing left beside the two files";
}

// On a real file system: the folders are made 0700 and the files 0600; a link planted in the
// folder (at the name a program is written under, or the name a run once wrote through) is
// never written through, and a FIFO there neither blocks the read nor stays; a folder that
// another user owns, that others may write to, or that is a link, is not used at all.
TEST_F(KitSdl, TheProgramCacheIsTheUsersOwnAndFollowsNoLink) {
    namespace fs = std::filesystem;
    const CacheHomeForTest home;
    ASSERT_FALSE(home.root.empty());
    home.use(home.root + "/deeper/cache");
    const std::string programs = sdlProgramCacheFolder();
    ASSERT_EQ(builtAndDrawn(kRed), (Rgb{255, 0, 0}));
    for (const std::string& folder : {home.root + "/deeper", home.root + "/deeper/cache",
                                      home.root + "/deeper/cache/orbelune", programs}) {
        EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all) << folder;
    }
    const std::vector<std::string> names = filesIn(programs);
    ASSERT_EQ(names.size(), 1u);
    const std::string name = names[0], file = programs + "/" + name;
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);

    // Links to a file outside, at the program's own name and at the name a run of pid p once
    // wrote to first.
    const std::string victim = home.root + "/victim";
    const auto victimIntact = [&victim]() {
        std::ifstream in(victim);
        std::string text;
        std::getline(in, text);
        return text == "precious";
    };
    std::ofstream(victim) << "precious\n";
    fs::remove(file);
    fs::create_symlink(victim, file);
    fs::create_symlink(victim, file + ".part" + std::to_string(getpid()));
    EXPECT_FALSE(cacheGivesBack(kRed));
    EXPECT_EQ(builtAndDrawn(kRed), (Rgb{255, 0, 0}));
    EXPECT_TRUE(victimIntact());
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file))) << "the link itself is replaced";
    EXPECT_TRUE(cacheGivesBack(kRed));
    fs::remove(file + ".part" + std::to_string(getpid()));

    // A FIFO at the program's name: not waited on, and replaced.
    fs::remove(file);
    ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
    EXPECT_FALSE(cacheGivesBack(kRed));
    EXPECT_EQ(builtAndDrawn(kRed), (Rgb{255, 0, 0}));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));

    // Folders that are not the user's own: the good file in them is not read, nothing is
    // written, the programs draw, and a run says so in at most one line.
    const auto unused = [&](const char* what) {
        const auto written = fs::last_write_time(file);
        EXPECT_FALSE(cacheGivesBack(kRed)) << what;
        EXPECT_EQ(builtAndDrawn(kGreen), (Rgb{0, 255, 0})) << what;
        EXPECT_EQ(filesIn(programs), std::vector<std::string>{name}) << what;
        EXPECT_EQ(fs::last_write_time(file), written) << what;
    };
    testing::internal::CaptureStderr();
    for (const mode_t mode : {0770, 0707, 0777}) {
        ASSERT_EQ(chmod(programs.c_str(), mode), 0);
        unused(mode == 0770 ? "group may write" : "others may write");
    }
    ASSERT_EQ(chmod(programs.c_str(), 0700), 0);
    if (geteuid() == 0) {
        ASSERT_EQ(chown(programs.c_str(), 65534, 65534), 0);
        unused("another user's");
        ASSERT_EQ(chown(programs.c_str(), 0, 0), 0);
    }
    EXPECT_TRUE(cacheGivesBack(kRed)) << "the user's own folder again";
    // The folder a link to a folder of the user's own.
    fs::rename(programs, home.root + "/elsewhere");
    fs::create_directory_symlink(home.root + "/elsewhere", programs);
    EXPECT_FALSE(cacheGivesBack(kRed)) << "a link for the folder";
    EXPECT_EQ(builtAndDrawn(kGreen), (Rgb{0, 255, 0}));
    EXPECT_EQ(filesIn(home.root + "/elsewhere"), std::vector<std::string>{name});
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_LE(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

// A key or button pressed and released between two readings counts as down for exactly one
// reading: a quick tap on a busy machine is not lost.
TEST_F(KitSdl, QuickTapsAreSeenOnce) {
    kitProcessMessages();
    uint8_t keys[256];
    kitGetKeyStates(keys);
    kitGetMouseButtons();
    for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event event{};
        event.type = type;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.scancode = SDL_SCANCODE_F2;
        SDL_PushEvent(&event);
    }
    for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        SDL_PushEvent(&event);
    }
    kitProcessMessages();
    kitGetKeyStates(keys);
    EXPECT_EQ(keys[60], 1);  // F2
    EXPECT_EQ(keys[59], 0);
    EXPECT_EQ(kitGetMouseButtons() & 1, 1);
    kitProcessMessages();
    kitGetKeyStates(keys);
    EXPECT_EQ(keys[60], 0);
    EXPECT_EQ(kitGetMouseButtons() & 1, 0);
}

TEST_F(KitSdl, WheelEventsBecomeNotchesAndClosingEndsTheProgram) {
    EXPECT_FALSE(kitProcessMessages());
    kitGetWheelNotches();
    for (float turn : {0.5f, 0.75f, -0.25f, 1.0f}) {
        SDL_Event event{};
        event.type = SDL_MOUSEWHEEL;
        event.wheel.preciseY = turn;
        event.wheel.y = static_cast<int>(turn);
        event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        SDL_PushEvent(&event);
    }
    EXPECT_FALSE(kitProcessMessages());
    EXPECT_EQ(kitGetWheelNotches(), 2);
    EXPECT_EQ(kitGetWheelNotches(), 0);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_TRUE(kitProcessMessages());
}

}  // namespace
