// The cores shared among the threads that make a frame while frames are in flight.
//
// With frames in flight (gl/present.cpp), three threads share a two-core machine's cores: the
// main thread sorts a frame while Mesa's llvmpipe draws the one before on two threads of its
// own. Every frame waits for the main thread; the drawing threads' work can wait a little,
// since they have done a frame before the next is handed over to them. At the same priority,
// timestamps of each step of the hand-over showed the main thread, woken as a frame was
// drawn or as the X server answered, often waiting about 3 ms for a core: the scheduler
// (EEVDF, Linux 6.6 and later) lets a running thread finish its time slice, and both cores ran
// drawing threads. Such frames made the 95th percentile.
//
// Two settings, neither needing any privilege:
// - The drawing threads five steps of nice behind (a weight of 335 against 1024), so that the
//   main thread gets the larger share of a core while all three are busy. Their share against
//   other programs falls with it only where those compete for the same cores.
// - The main thread asks for time slices of 0.5 ms instead of the system's (sched_setattr's
//   runtime for a normal thread, Linux 6.12 and later; earlier kernels ignore it), and a thread
//   with the shorter slice may take the core from the running one as it wakes.
//
// Measured in one benchmark process switching between the settings every 20 frames (three
// runs of the space view, one of each other view; medians and 95th percentiles in ms):
//   space view: level 5.79 / 7.91, 5.98 / 8.84, 6.37 / 9.28; favoured 4.95 / 7.66,
//               5.09 / 7.02, 5.81 / 8.04 (nice alone); 6.16 / 8.76 against 5.16 / 6.62 (both);
//   ground view: 3.02 / 4.41 against 2.23 / 3.46; top speed 5.07 / 7.06 against 4.95 / 6.45.
// Two steps of nice, or the short slice alone, gained about half as much. By
// bench/compare_frames.sh against the same code without this: the space view -0.77 ms, the
// ground view -0.49, top speed -0.05. The price: with a busy program in the same scheduling
// group (started from the same session) the space view was 0.42 ms slower (8.20 against
// 7.78 ms); with it in a session of its own, as the kernel groups another program, no change.
// With frames swapped, the drawing threads are the ones a frame waits for, and nothing is
// changed.
// On the two-core machine of these measurements the kernel mostly kept the two drawing threads
// on one core whatever these settings (docs/architecture.md, "Who gets the cores").
#include "platform/softrender/frame_threads.h"

#include <dirent.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Mesa's llvmpipe names its drawing threads "llvmpipe-0", "llvmpipe-1" and so on.
bool isRendererThread(const char* taskId) {
    char path[300];
    std::snprintf(path, sizeof path, "/proc/self/task/%s/comm", taskId);
    std::FILE* file = std::fopen(path, "r");
    if (file == nullptr) return false;
    char name[32] = {};
    const bool read = std::fgets(name, sizeof name, file) != nullptr;
    std::fclose(file);
    return read && std::strncmp(name, "llvmpipe-", 9) == 0;
}

int setRendererThreadsNice(int nice) {
    id_t ids[kMostRendererThreads];
    const int found = findRendererThreads(ids, kMostRendererThreads);
    int set = 0;
    for (int i = 0; i < found; ++i) {
        if (setpriority(PRIO_PROCESS, ids[i], nice) == 0) ++set;
    }
    return set;
}

// Normal scheduling at the thread's own nice value, with slices of `sliceUs` (0: the system's).
void setOwnSlice(int nice, int sliceUs) {
#ifdef SYS_sched_setattr
    SchedulingAttributes attributes{};
    attributes.size = sizeof attributes;
    attributes.policy = 0;  // SCHED_OTHER
    attributes.nice = nice;
    attributes.runtimeNs = static_cast<uint64_t>(sliceUs) * 1000u;
    syscall(SYS_sched_setattr, 0, &attributes, 0);
#else
    (void)nice;
    (void)sliceUs;
#endif
}

}  // namespace

int findRendererThreads(id_t* ids, int capacity) {
    DIR* tasks = opendir("/proc/self/task");
    if (tasks == nullptr) return 0;
    int found = 0;
    while (const dirent* task = readdir(tasks)) {
        if (found == capacity) break;
        if (task->d_name[0] == '.' || !isRendererThread(task->d_name)) continue;
        ids[found++] = static_cast<id_t>(std::strtoul(task->d_name, nullptr, 10));
    }
    closedir(tasks);
    return found;
}

int favourSortingThread(bool favour) {
    // The nice value of the calling thread, which the program may have been started with.
    errno = 0;
    const int own = getpriority(PRIO_PROCESS, 0);
    if (errno != 0) return 0;
    setOwnSlice(own, favour ? kSortingThreadSliceUs : 0);
    const int behind = favour ? own + kRendererThreadNiceSteps : own;
    return setRendererThreadsNice(behind > 19 ? 19 : behind);
}
