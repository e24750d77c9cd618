// The fan-out of a recomputation: eight threads, one per slot, created for this one step
// and joined before it returns. No pool, no locks: each slot writes its own records.
#pragma once
#include <pthread.h>

#include <cstddef>
#include <type_traits>

#include "ephemeris/recompute_job.h"

// A worker's whole stack: the series and the star update need a few kilobytes. Small
// stacks stay in the C library's cache of thread stacks, so starting eight threads costs
// no fresh memory mappings, where the default 8 MiB stacks of eight threads overflow
// that cache and are mapped anew at every step.
constexpr std::size_t kWorkerStackBytes = 256 * 1024;

template <typename Work>
struct WorkerSlot {
    Work* work;
    int slot;
};

template <typename Work>
void* runWorkerSlot(void* argument) {
    const WorkerSlot<Work>* s = static_cast<const WorkerSlot<Work>*>(argument);
    (*s->work)(s->slot);
    return nullptr;
}

// Runs work(slot) for slots 0..7, each on a new thread started in slot order, and returns
// when all have ended. A slot whose thread cannot be started runs on the calling thread
// instead, after the others have been started, so the results are the same.
template <typename Work>
void runOnWorkers(Work&& work) {
    using W = std::remove_reference_t<Work>;
    WorkerSlot<W> slots[kWorkerCount];
    pthread_t threads[kWorkerCount];
    bool started[kWorkerCount] = {};
    pthread_attr_t attributes;
    const bool haveAttributes = pthread_attr_init(&attributes) == 0;
    if (haveAttributes) pthread_attr_setstacksize(&attributes, kWorkerStackBytes);
    for (int slot = 0; slot < kWorkerCount; ++slot) {
        slots[slot] = {&work, slot};
        started[slot] = pthread_create(&threads[slot], haveAttributes ? &attributes : nullptr, &runWorkerSlot<W>,
                                       &slots[slot]) == 0;
    }
    if (haveAttributes) pthread_attr_destroy(&attributes);
    for (int slot = 0; slot < kWorkerCount; ++slot) {
        if (!started[slot]) work(slot);
    }
    for (int slot = 0; slot < kWorkerCount; ++slot) {
        if (started[slot]) pthread_join(threads[slot], nullptr);
    }
}
