// Process-wide tuning of the planetarium.
#include "platform/process_tuning.h"

#include <malloc.h>

#include <cstdlib>

// A software renderer takes and gives back frame-sized blocks of memory (a 1152 x 648
// image is 3 MB) several times a frame. Left to its defaults, the C library maps each such
// block afresh and returns it to the system at once, and every frame pays for the page
// faults of 10 to 20 MB of new memory. Keeping blocks of up to 32 MB in the heap, and the
// heap from shrinking, lets the frames reuse them.
//
// One heap for every thread: the start-up reads the catalogue and looks for the font on
// threads of their own, and each would otherwise get a heap of its own that keeps what it
// held; measured, the peak resident memory was 2.5 MB higher (118.6 against 116.4 MB).
// The threads of the renderer and of the place updates allocate next to nothing.
//
// The planetarium reads keys, never typed text. Xlib's input method, which SDL opens with
// the window, would first read the locale's whole table of compose sequences for turning
// dead keys into letters: 15 of the 35 ms that starting SDL's video took. An empty table
// leaves every key as it is. It is set here, before the program starts any thread, because
// changing the environment while another thread reads it is not safe.
void tuneProcessForDrawing() {
    setenv("XCOMPOSEFILE", "/dev/null", 1);
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    mallopt(M_ARENA_MAX, 1);
#endif
}
