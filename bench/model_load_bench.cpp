// Loads one model file through the window kit (SDL's offscreen driver will do) and prints
// how long the load took and whether it gave a model:
//   SDL_VIDEODRIVER=offscreen /usr/bin/time -v model_load_bench FILE.mqo
// bench/model_cases.py writes the costly files this was measured with.
#include <chrono>
#include <cstdio>

#include "platform/kit.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: model_load_bench FILE.mqo\n");
        return 2;
    }
    kitSetVsync(false);
    if (kitInit() != 0) return 1;
    const auto start = std::chrono::steady_clock::now();
    const int model = kitLoadModel(argv[1]);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("%s: %s in %.1f ms\n", argv[1], model >= 0 ? "loaded" : "refused", ms);
    kitShutdown();
    return 0;
}
