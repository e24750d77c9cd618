// Process-wide tuning of the planetarium, apart from the window kit: the real program and
// its benchmarks call it once, first thing in main, before any window opens.
#pragma once

// Keeps frame-sized blocks of memory in the C library's heap, one heap for every thread,
// and spares the window's input method its table of compose sequences (see
// process_tuning.cpp). Called before any thread starts.
void tuneProcessForDrawing();
