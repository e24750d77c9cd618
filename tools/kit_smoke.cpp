// A short look at the window kit: opens the planetarium's window, draws a starry sky over
// the ground with the Sun, the Moon and a planet, constellation-like lines, the inset map,
// the star count, a status line and the toolbar for a few seconds, then prints the
// multisample count the window got and the mean frame time.
//
//   kit_smoke [--seconds S] [--asset DIR] [--novsync] [--samples N] [--skip stars,models,flat]
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/kit.h"
#include "time/angles.h"
#include "view/sky_sphere.h"

#ifndef ORBELUNE_DATA_DIR
// Used when the build names no data directory; being relative, it is looked up from the working
// directory.
#define ORBELUNE_DATA_DIR "data"
#endif

namespace {

// One star ready to draw. Place, size and colour are worked out once, before the frame loop, so
// the loop's time goes into culling and drawing.
struct Star {
    KitVec3 position;
    float radius;
    uint32_t colour;
};

// The seed is fixed, so repeated runs of one build draw the same sky and their frame times can be
// compared. Each star takes three random numbers in order: azimuth, altitude, magnitude.
std::vector<Star> makeStars(int count) {
    const int colours[7][3] = {{0, 160, 200},   {40, 130, 250}, {245, 245, 245}, {255, 255, 170},
                               {255, 255, 0},   {255, 150, 0},  {230, 85, 40}};
    // Indexed by the magnitude 0..9 below, brightest and largest first; the table must keep ten
    // entries.
    const float radiiWorld[] = {0.6f, 0.5f, 0.4f, 0.3f, 0.25f, 0.2f, 0.15f, 0.1f, 0.05f, 0.05f};
    std::mt19937 random(12345);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<Star> stars;
    for (int k = 0; k < count; ++k) {
        const double azimuthDeg = 360.0 * unit(random);
        // The area of a sphere above the horizon grows with the sine of the altitude, so the sine
        // is drawn evenly, not the angle. A draw of 0.5 gives 30 degrees: half the stars lie below
        // that.
        const double altitudeDeg = toDeg(std::asin(unit(random)));  // even over the upper half
        // The exponent favours faint stars: a draw of 0.5 gives 0.78 and so magnitude 7, and about
        // a quarter of the stars land on 9. The minimum keeps the index in the table should the
        // power round up to 1.
        const int magnitude = std::min(9, static_cast<int>(10.0 * std::pow(unit(random), 0.35)));
        const int* c = colours[k % 7];
        stars.push_back({skyPoint(azimuthDeg, altitudeDeg), radiiWorld[magnitude], kitColour(c[0], c[1], c[2])});
    }
    return stars;
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 3.0;
    // File names are appended directly, so the path must end in a slash; the --asset option adds
    // one as well.
    std::string asset = std::string(ORBELUNE_DATA_DIR) + "/asset/";
    bool vsync = true;
    int samples = 8;
    std::string skip;
    // An option with a value counts only when another argument follows, and it consumes that
    // argument. Anything unrecognised is passed over silently.
    for (int k = 1; k < argc; ++k) {
        if (std::strcmp(argv[k], "--seconds") == 0 && k + 1 < argc) seconds = std::atof(argv[++k]);
        else if (std::strcmp(argv[k], "--asset") == 0 && k + 1 < argc) asset = std::string(argv[++k]) + "/";
        else if (std::strcmp(argv[k], "--novsync") == 0) vsync = false;
        else if (std::strcmp(argv[k], "--samples") == 0 && k + 1 < argc) samples = std::atoi(argv[++k]);
        else if (std::strcmp(argv[k], "--skip") == 0 && k + 1 < argc) skip = argv[++k];
    }

    kitSetScreenSize(1152, 648, 32);
    kitSetRunWhileInactive(true);
    kitSetMultisample(samples);
    kitSetDefaultFont(15, 2);
    kitSetWindowTitle("Orbelune");
    kitSetBackgroundColour(3, 3, 3);
    kitSetVsync(vsync);
    if (kitInit() != 0) {
        std::fprintf(stderr, "kit_smoke: the kit did not start\n");
        return 1;
    }

    const int ground = kitLoadModel((asset + "ground.mqo").c_str());
    const int sun = kitLoadModel((asset + "sun.mqo").c_str());
    const int moon = kitLoadModel((asset + "moon.mqo").c_str());
    const int planetSource = kitLoadModel((asset + "planet.mqo").c_str());
    // The duplicate is the planet that gets scaled and drawn; the source handle is only printed.
    const int planet = kitDuplicateModel(planetSource);
    // This handle goes through the same body loop as the real ones, so a run also exercises
    // positioning and drawing with a model that failed to load.
    const int missing = kitLoadModel((asset + "no-such-model.mqo").c_str());
    const int sunImage = kitLoadImage((asset + "sun.png").c_str());
    const int earthImage = kitLoadImage((asset + "earth.png").c_str());
    const int moonImage = kitLoadImage((asset + "moon.png").c_str());
    const int planetImage = kitLoadImage((asset + "planet.png").c_str());
    const int on = kitLoadImage((asset + "on.png").c_str());
    const int off = kitLoadImage((asset + "off.png").c_str());
    const int button = kitLoadImage((asset + "button.png").c_str());
    std::printf("handles: ground %d sun %d moon %d planet %d (copy %d) missing %d; images %d %d %d %d %d %d %d\n",
                ground, sun, moon, planetSource, planet, missing, sunImage, earthImage, moonImage, planetImage, on,
                off, button);
    kitSetModelScale(sun, {3.0f, 3.0f, 3.0f});
    kitSetModelScale(moon, {1.5f, 1.5f, 1.5f});
    kitSetModelScale(planet, {0.6f, 0.6f, 0.6f});

    // The ground view of the start: facing north, 24 degrees up.
    const float yawRad = 1.5707964f, pitchRad = 0.41887903f;
    kitSetPerspective(1.134464f, 56.118f, 20561.18f);
    // Used only for the light; the camera itself stands at (0, 1, 0). With these angles the point
    // is about (0, 40.7, 100), so the light vector before normalising is about (0, 2541, -100),
    // almost vertical.
    const KitVec3 positionWorld{100.0f * std::cos(yawRad), 100.0f * std::sin(pitchRad), 100.0f * std::sin(yawRad)};
    kitSetCameraByAngles({0.0f, 1.0f, 0.0f}, -pitchRad, -yawRad, 0.0f);
    kitSetLightDirection(kitNormalize({-positionWorld.x, positionWorld.y + 2500.0f, -positionWorld.z}));

    const std::vector<Star> stars = makeStars(20000);
    const KitVec3 sunAt = skyPoint(200.0, 20.0), moonAt = skyPoint(165.0, 35.0), planetAt = skyPoint(185.0, 12.0);
    const uint32_t white = kitColour(255, 255, 255);
    const bool drawStars = skip.find("stars") == std::string::npos;
    const bool drawModels = skip.find("models") == std::string::npos;
    const bool drawFlat = skip.find("flat") == std::string::npos;

    int frames = 0;
    const auto start = std::chrono::steady_clock::now();
    double drawMs = 0.0;
    while (true) {
        const double elapsedSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // At least two frames are drawn even with --seconds 0, so there is something to average. A
        // nonzero return from the message pump ends the run sooner, possibly with no frame at all.
        if (elapsedSeconds >= seconds && frames >= 2) break;
        if (kitProcessMessages()) break;
        // Taken after the messages are handled, so the mean covers drawing and presenting only.
        // With vsync on, that can include waiting for the display; --novsync leaves the wait out.
        const auto frameStart = std::chrono::steady_clock::now();

        kitClearScreen();
        // Figure lines, then the ground over them, then stars and bodies.
        for (int k = 0; k + 1 < 60; k += 2) kitDrawLine3D(stars[k].position, stars[k + 1].position, kitColour(80, 80, 80));
        kitDrawLine3D(skyPoint(150.0, 30.0), skyPoint(210.0, 45.0), kitColour(80, 80, 80));
        if (drawModels) kitDrawModel(ground);
        // Skipping stars affects only these spheres: the figure lines above still use the star
        // positions, and the count below is the size of the whole list, not the number in view.
        for (const Star& s : stars) {
            if (!drawStars) break;
            if (kitOutsideViewVolume(s.position)) continue;
            kitDrawSphere(s.position, s.radius, 8, s.colour, s.colour, true);
        }
        kitDrawTextF(0, 0, white, "恒星数 %5d", static_cast<int>(stars.size()));
        const struct {
            int model;
            KitVec3 at;
            const char* name;
        } bodies[] = {{sun, sunAt, "太陽"}, {moon, moonAt, "月"}, {planet, planetAt, "木星"}, {missing, sunAt, ""}};
        // The label is drawn before the model and does not depend on --skip models, so names
        // remain when the bodies are left out.
        for (const auto& b : bodies) {
            if (kitOutsideViewVolume(b.at)) continue;
            const KitVec3 screenPx = kitWorldToScreen(b.at);
            kitDrawText(static_cast<int>(screenPx.x - 15), static_cast<int>(screenPx.y + 25), white, b.name);
            kitSetModelPosition(b.model, b.at);
            if (drawModels) kitDrawModel(b.model);
        }

        // This path must present and count the frame itself, because the continue jumps over the
        // same steps at the end of the loop, and over the sleep too.
        if (!drawFlat) {
            kitPresent();
            drawMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - frameStart).count();
            ++frames;
            continue;
        }
        // The inset map.
        kitSetImageFiltering(1);
        // The map fills the top right corner, 300 by 300 pixels, with its centre at (1002, 150).
        kitDrawRect(852, 0, 1152, 300, kitColour(0, 0, 0), true);
        kitDrawRect(852, 0, 1152, 300, kitColour(0, 160, 200), false);
        kitDrawImage(995, 142, sunImage, true);
        kitDrawCircle(1002, 150, 45, kitColour(120, 120, 120), false, 1);
        // 31.8 is 45 times the sine of 45 degrees, which puts the Earth on the 45-pixel circle, to
        // the lower right. The Moon is a further 4.2 right and 4.2 up, about 6 pixels away from
        // it.
        kitDrawImageF(1002.0f + 31.8f - 3.0f, 150.0f + 31.8f - 3.0f, earthImage, true);
        kitDrawImageF(1002.0f + 31.8f + 4.2f - 3.0f, 150.0f + 31.8f - 4.2f - 3.0f, moonImage, true);
        // 45 is left out because the Earth's circle is already drawn. The angle grows with the
        // radius, from 1.05 radians at 15 pixels to 8.4 at 120, so the planets spread around the
        // centre; angle 0 points down the screen.
        for (int radiusPx : {15, 30, 60, 75, 90, 105, 120}) {
            kitDrawCircle(1002, 150, radiusPx, kitColour(120, 120, 120), false, 1);
            const float angleRad = static_cast<float>(radiusPx) * 0.07f;
            kitDrawImageF(1002.0f + static_cast<float>(radiusPx) * std::sin(angleRad) - 3.0f,
                          150.0f + static_cast<float>(radiusPx) * std::cos(angleRad) - 3.0f, planetImage, true);
        }
        kitSetImageFiltering(0);
        kitDrawCircle(60, 560, 20, kitColour(200, 60, 60), true, 1);
        kitDrawCircle(120, 560, 20, kitColour(60, 200, 60), false, 3);

        // The status line and the toolbar.
        kitDrawTextF(0, 628, white, "%d年%2d月%2d日 %2d時%2d分", 2020, 1, 5, 7, 5);
        kitDrawTextF(200, 628, white, "地方恒星時%.1f°", 180.0);
        kitDrawTextF(340, 628, white, "経度%.1f°緯度%.1f°", 135.0, 35.0);
        kitDrawText(1075, 600, white, "    1倍速");
        const char* labels[] = {"見上", "地平", "恒星", "惑星", "星座", "名称", "軌道", "ﾘｾｯﾄ"};
        // Buttons are 48 pixels apart; the last starts at 768 + 48 * 7 = 1104 and its slot ends at
        // the window's right edge, 1152. Even ones show the on image, odd ones the off image, and
        // the last the plain button.
        for (int i = 7; i >= 0; --i) {
            kitDrawImage(768 + 48 * i, 628, i == 7 ? button : (i % 2 == 0 ? on : off), false);
            kitDrawText(778 + 48 * i, 632, kitColour(0, 0, 0), labels[i]);
        }
        // Handle -1 is passed on purpose, to exercise the kit's model and image calls with a
        // handle that names nothing.
        kitDrawModel(-1);
        kitDrawImage(0, 0, -1, true);
        kitPresent();
        drawMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - frameStart).count();
        ++frames;
        // Comes after the frame's time has been added, so the pause does not count in the mean.
        if (vsync) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::printf("multisample %d\n", kitMultisampleCount());
    std::printf("frames %d, mean draw and present %.2f ms\n", frames, frames > 0 ? drawMs / frames : 0.0);
    kitShutdown();
    return 0;
}
