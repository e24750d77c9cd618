// Process-wide tuning of the planetarium, apart from the window kit: the real program and
// its benchmarks call it once, first thing in main, before any window opens.
#pragma once
#include <string>

// Keeps frame-sized blocks of memory in the C library's heap, one heap for every thread,
// has the bottom of the heap mapped ahead on a thread of its own, spares the window's input
// method its table of compose sequences and SDL the launch of a session bus, and keeps the
// software renderer to kRendererThreadsAtMost drawing threads and the driver's shader cache
// off a file system without room for it (see system/process_tuning.cpp).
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

// The room the driver's own shader cache needs on its file system: Mesa maps an index of
// 1.3 MB in its folder and writes into it, and on a file system without room for it the
// write through the mapping kills the program (SIGBUS); the rest is room for a start's
// compiled shaders (a few hundred kilobytes).
constexpr unsigned long long kDriverCacheRoomBytes = 8ull << 20;

// The folder Mesa keeps its shader cache in, as Mesa finds it: MESA_SHADER_CACHE_DIR, else
// the older MESA_GLSL_CACHE_DIR, else XDG_CACHE_HOME, else the user's home folder's
// ".cache" (each with Mesa's own folder in it); "" when there is none. nullptr for a
// variable that is unset.
std::string driverCacheFolder(const char* shaderCacheDir, const char* glslCacheDir, const char* xdgCacheHome,
                              const char* home);

// Whether to turn the driver's shader cache off for the run: where the user set
// MESA_SHADER_CACHE_DISABLE (`userSetting`, nullptr when unset) it stays as given; otherwise
// off when its file system has under kDriverCacheRoomBytes free (`freeBytes`).
bool driverCacheWantsOff(const char* userSetting, unsigned long long freeBytes);

// Sets MESA_SHADER_CACHE_DISABLE=true, with one line on standard error, where
// driverCacheWantsOff says so for the folder Mesa would use. Changes the environment: only
// before other threads start, and before the driver loads.
void keepDriverCacheOffAFullDisk();

// The cores this process may run on (as `taskset` sets them); 0 when the system does not say.
int allowedCores();
