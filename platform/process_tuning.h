// Process-wide tuning of the planetarium, apart from the window kit: the real program and
// its benchmarks call it once, first thing in main, before any window opens.
#pragma once

// Keeps frame-sized blocks of memory in the C library's heap, one heap for every thread,
// has the bottom of the heap mapped ahead on a thread of its own, spares the window's input
// method its table of compose sequences and SDL the launch of a session bus (see
// process_tuning.cpp). Called before any other thread starts.
void tuneProcessForDrawing();

// Points DBUS_SESSION_BUS_ADDRESS at no bus when no session bus is known, so that the D-Bus
// library reports none instead of launching one; leaves a given address, or a user bus in
// XDG_RUNTIME_DIR, as it is. Changes the environment: only before other threads start.
void leaveSessionBusUnlaunched();
