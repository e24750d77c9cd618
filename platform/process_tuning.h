// Process-wide tuning of the planetarium, apart from the window kit: the real program and
// its benchmarks call it once, first thing in main, before any window opens.
#pragma once

// Keeps frame-sized blocks of memory in the C library's heap, one heap for every thread
// (see process_tuning.cpp).
void tuneProcessForDrawing();
