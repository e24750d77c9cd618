// How the system shares the cores among the threads that make a frame (softrender/frame_threads.cpp).
#pragma once

#include <sys/types.h>

#include <cstdint>

// The kernel's sched_attr, which the C library does not declare (sched_setattr and
// sched_getattr, Linux).
struct SchedulingAttributes {
    uint32_t size;
    uint32_t policy;
    uint64_t flags;
    int32_t nice;
    uint32_t priority;
    uint64_t runtimeNs, deadlineNs, periodNs;
    uint32_t utilisationMin, utilisationMax;
};

// The software renderer's drawing threads are set this many steps of nice behind the thread
// that sorts the frames, while frames are in flight.
constexpr int kRendererThreadNiceSteps = 5;

// The time slice the sorting thread asks for while frames are in flight, in microseconds.
constexpr int kSortingThreadSliceUs = 500;

// With `favour`, sets the software renderer's drawing threads kRendererThreadNiceSteps behind
// the calling thread and gives the calling thread kSortingThreadSliceUs slices; without it,
// sets them level and the calling thread's slices back to the system's, as far as the system
// lets an unprivileged program raise a priority again. Returns how many drawing threads it
// set. Linux only; elsewhere, and with a renderer without threads of its own, it sets none.
int favourSortingThread(bool favour);

// Mesa's llvmpipe starts a drawing thread a core, for at most 32 cores.
constexpr int kMostRendererThreads = 32;

// Writes the thread ids of the software renderer's drawing threads into `ids`, at most
// `capacity` of them, and returns how many it wrote: 0 with a renderer without threads of
// its own, and off Linux.
int findRendererThreads(id_t* ids, int capacity);
