// The fan-out of a recomputation: eight threads, one per slot, created for this one step
// and joined before it returns. No pool, no locks: each slot writes its own records.
#pragma once
#include <system_error>
#include <thread>

#include "ephemeris/recompute_job.h"

// Runs work(slot) for slots 0..7, each on a new thread started in slot order, and returns
// when all have ended. A slot whose thread cannot be started runs on the calling thread
// instead, after the others have been started, so the results are the same.
template <typename Work>
void runOnWorkers(Work&& work) {
    std::thread threads[kWorkerCount];
    bool started[kWorkerCount] = {};
    for (int slot = 0; slot < kWorkerCount; ++slot) {
        try {
            threads[slot] = std::thread([&work, slot] { work(slot); });
            started[slot] = true;
        } catch (const std::system_error&) {
            started[slot] = false;
        }
    }
    for (int slot = 0; slot < kWorkerCount; ++slot) {
        if (!started[slot]) work(slot);
    }
    for (int slot = 0; slot < kWorkerCount; ++slot) {
        if (started[slot]) threads[slot].join();
    }
}
