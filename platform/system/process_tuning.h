// Process-wide tuning of the planetarium, apart from the window kit: the real program and
// its benchmarks call it once, first thing in main, before any window opens.
#pragma once

// Keeps frame-sized blocks of memory in the C library's heap, one heap for every thread,
// has the bottom of the heap mapped ahead on a thread of its own, spares the window's input
// method its table of compose sequences and SDL the launch of a session bus, and keeps the
// software renderer to kRendererThreadsAtMost drawing threads (see system/process_tuning.cpp).
// Called before any other thread starts.
void tuneProcessForDrawing();

// Points DBUS_SESSION_BUS_ADDRESS at no bus when no session bus is known, so that the D-Bus
// library reports none instead of launching one; leaves a given address, or a user bus in
// XDG_RUNTIME_DIR, as it is. Changes the environment: only before other threads start.
void leaveSessionBusUnlaunched();

// The most drawing threads the software renderer is given on a machine of more cores.
constexpr int kRendererThreadsAtMost = 4;

// Where the process may use more than kRendererThreadsAtMost `cores` and LP_NUM_THREADS is
// unset or empty, sets it to kRendererThreadsAtMost, which Mesa's llvmpipe reads as it opens;
// leaves a value the user gave, and a machine of fewer cores, as they are. Changes the
// environment: only before other threads start.
void capRendererThreads(int cores);

// The cores this process may run on (as `taskset` sets them); 0 when the system does not say.
int allowedCores();
