// The window's own background: what the window system shows in the window from the moment
// it appears until the first frame is handed over. SDL leaves an X11 window without one, so
// the window shows whatever the screen held there meanwhile, and the X server first touches
// its memory for the window's pixels at the first frame. Named as the sky's background
// colour and painted at once, the window is dark from the start, and that painting runs in
// the X server beside the program's own start-up: measured under Xvfb, the first frame
// (after the data and the window are loaded) took 76.0 ms instead of 91.8 (medians of 15
// starts of each build, in turns). Other window systems keep what SDL gives them.
#include "platform/gl/kit_state.h"

// After the kit's own header: X11's headers define names such as None as macros.
#include <SDL2/SDL_syswm.h>
#ifdef SDL_VIDEO_DRIVER_X11
#include <X11/Xlib.h>

namespace {

// A channel's level (0 to 1) placed in the bits `mask` gives it in a pixel.
unsigned long channelBits(float level, unsigned long mask) {
    if (mask == 0) return 0;
    int shift = 0;
    while (((mask >> shift) & 1ul) == 0) ++shift;
    const unsigned long top = mask >> shift;
    const float clamped = level < 0.0f ? 0.0f : (level > 1.0f ? 1.0f : level);
    return (static_cast<unsigned long>(clamped * static_cast<float>(top) + 0.5f) & top) << shift;
}

}  // namespace
#endif

void sdlPaintWindowBackground(SDL_Window* window, const float rgb[3]) {
#ifdef SDL_VIDEO_DRIVER_X11
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) == SDL_FALSE || info.subsystem != SDL_SYSWM_X11) return;
    Display* display = info.info.x11.display;
    const ::Window xWindow = info.info.x11.window;
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, xWindow, &attributes) == 0 || attributes.visual == nullptr) return;
    const Visual& visual = *attributes.visual;
    // A window for OpenGL has a visual whose pixel holds each channel as a run of bits: the
    // background is the pixel that a frame cleared to the colour holds.
    if (visual.c_class != TrueColor && visual.c_class != DirectColor) return;
    const unsigned long pixel = channelBits(rgb[0], visual.red_mask) | channelBits(rgb[1], visual.green_mask) |
                                channelBits(rgb[2], visual.blue_mask);
    XSetWindowBackground(display, xWindow, pixel);
    XClearWindow(display, xWindow);
    XFlush(display);
#else
    (void)window;
    (void)rgb;
#endif
}
