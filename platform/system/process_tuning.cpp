// Process-wide tuning of the planetarium.
#include "platform/system/process_tuning.h"

#include <malloc.h>
#include <pwd.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>
#include <thread>

namespace {

// The bottom of the heap that every start fills: the catalogue's records (6.6 MB), then the
// window system's, the driver's and the renderer's first blocks. Read off the pages present
// at rest: the first 13 MB of the heap are all in use, those above only in patches, so
// mapping more ahead would only add to the resident memory.
constexpr std::size_t kHeapFilledByEveryStart = 13u << 20;

// On the virtual machines the planetarium is measured on, a page of memory costs about
// 10 microseconds the first time it is touched, and a start touched 3,570 pages of the heap
// for the first time on its main thread and 2,000 on the catalogue's. Asking the system for
// the bottom of the heap in one call, on a thread of its own while the main thread starts
// SDL and loads the driver, costs half as much a page and takes it off the main thread. The
// request only maps pages, it never writes to them, so the heap may be in use meanwhile; on
// a system without it (Linux before 5.14) the pages are simply mapped when first touched.
//
// Where the system hands out huge pages on request (transparent huge pages in their
// "madvise" mode, as on this machine), the block's whole 2 MB stretches are asked for as
// such: five zeroed blocks instead of 2,600 pages, mapped before the catalogue's thread
// reaches them. Start-up from the launch, ten rounds of four starts (ABBA): 17.6 ms sooner
// (median of the rounds). They add nothing to the memory, since at rest every page of the
// 13 MB is in use anyway.
void mapHeapBottomAhead() {
#if defined(__GLIBC__) && defined(MADV_POPULATE_WRITE)
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pageSize <= 0) return;
    const std::uintptr_t pageBytes = static_cast<std::uintptr_t>(pageSize);
    void* block = std::malloc(kHeapFilledByEveryStart);
    if (block == nullptr) return;
    const std::uintptr_t firstPage = (reinterpret_cast<std::uintptr_t>(block) + pageBytes - 1) & ~(pageBytes - 1);
    const std::size_t bytes = kHeapFilledByEveryStart - 2 * pageBytes;
    // The block goes back to the top of the heap, which the trim threshold keeps, and the
    // next blocks are cut from it in turn.
    std::free(block);
    constexpr std::uintptr_t kHugePageBytes = 2u << 20;
    const std::uintptr_t firstHuge = (firstPage + kHugePageBytes - 1) & ~(kHugePageBytes - 1);
    const std::uintptr_t endHuge = (firstPage + bytes) & ~(kHugePageBytes - 1);
    if (endHuge > firstHuge) madvise(reinterpret_cast<void*>(firstHuge), endHuge - firstHuge, MADV_HUGEPAGE);
    try {
        std::thread([firstPage, bytes] { madvise(reinterpret_cast<void*>(firstPage), bytes, MADV_POPULATE_WRITE); })
            .detach();
    } catch (const std::system_error&) {
        // No thread to spare: the pages are mapped when first touched.
    }
#endif
}

}  // namespace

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
    leaveSessionBusUnlaunched();
    capRendererThreads(allowedCores());
    keepDriverCacheOffAFullDisk();
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    mallopt(M_ARENA_MAX, 1);
#endif
    mapHeapBottomAhead();
}

// SDL connects to the user's session bus as it starts. Where none is known, neither by
// DBUS_SESSION_BUS_ADDRESS nor as the user bus in XDG_RUNTIME_DIR, the D-Bus library would
// fork and run dbus-launch to start one: a bus daemon left behind by a planetarium, and a
// fork in the middle of the start-up, after which every page the program had written is
// shared with the child and costs a fault at its next write. "disabled:" names no transport
// the library knows, so it reports that there is no bus at once, and SDL carries on without
// one, as it does wherever dbus-launch is not installed.
void leaveSessionBusUnlaunched() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address != nullptr && *address != '\0') return;
    const char* runtimeDir = std::getenv("XDG_RUNTIME_DIR");
    if (runtimeDir != nullptr && *runtimeDir != '\0') {
        const std::string userBus = std::string(runtimeDir) + "/bus";
        struct stat status {};
        if (stat(userBus.c_str(), &status) == 0 && S_ISSOCK(status.st_mode)) return;
    }
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

// Mesa's llvmpipe starts a drawing thread for every core the process may use, and every
// thread takes part in every frame. The window is 18 x 11 tiles of 64 pixels, and beyond a
// few threads the frame gets no sooner while the CPU it takes grows with every thread.
// Measured on 15 cores (bench/sky_frame_bench.sh, three runs of each, medians / CPU a frame
// in ms): 15 threads space view 2.7 to 3.3 / 7.7 to 8.8, ground view 1.2 to 1.3 / 4.7 to
// 5.0, top speed 2.1 to 2.5 / 6.4 to 7.3; 4 threads 2.3 to 3.0 / 5.3 to 6.4, 1.0 to 1.2 /
// 2.7 to 3.3, 2.1 / 5.3 to 5.8; 3 and 6 threads within those of 4. A machine of four cores
// or fewer is left as it is.
void capRendererThreads(int cores) {
    if (cores <= kRendererThreadsAtMost) return;
    const char* chosen = std::getenv("LP_NUM_THREADS");
    if (chosen != nullptr && *chosen != '\0') return;
    char count[8];
    std::snprintf(count, sizeof count, "%d", kRendererThreadsAtMost);
    setenv("LP_NUM_THREADS", count, 1);
}

int allowedCores() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return 0;
    return CPU_COUNT(&allowed);
}

// Mesa's search for its cache folder (src/util/disk_cache_os.c, disk_cache_generate_cache_dir,
// Mesa 22): the first of these that is set, with "mesa_shader_cache" in it.
std::string driverCacheFolder(const char* shaderCacheDir, const char* glslCacheDir, const char* xdgCacheHome,
                              const char* home) {
    const char* base = shaderCacheDir != nullptr ? shaderCacheDir : glslCacheDir;
    if (base != nullptr) return std::string(base) + "/mesa_shader_cache";
    if (xdgCacheHome != nullptr) return std::string(xdgCacheHome) + "/mesa_shader_cache";
    if (home != nullptr && *home != '\0') return std::string(home) + "/.cache/mesa_shader_cache";
    return "";
}

bool driverCacheWantsOff(const char* userSetting, unsigned long long freeBytes) {
    if (userSetting != nullptr && *userSetting != '\0') return false;
    return freeBytes < kDriverCacheRoomBytes;
}

// Mesa makes its folder as it starts, so the room is that of the nearest folder of the path
// that is there already.
void keepDriverCacheOffAFullDisk() {
    const char* userSetting = std::getenv("MESA_SHADER_CACHE_DISABLE");
    if (userSetting != nullptr && *userSetting != '\0') return;
    // Mesa takes the home folder from the password database, not from HOME.
    const passwd* user = getpwuid(getuid());
    const char* home = user != nullptr && user->pw_dir != nullptr ? user->pw_dir : std::getenv("HOME");
    std::string folder = driverCacheFolder(std::getenv("MESA_SHADER_CACHE_DIR"), std::getenv("MESA_GLSL_CACHE_DIR"),
                                           std::getenv("XDG_CACHE_HOME"), home);
    struct statvfs room {};
    while (!folder.empty() && statvfs(folder.c_str(), &room) != 0) {
        if (folder == "/" || folder == ".") return;
        const std::size_t slash = folder.find_last_of('/');
        folder = slash == std::string::npos ? "." : slash == 0 ? "/" : folder.substr(0, slash);
    }
    if (folder.empty()) return;
    const unsigned long long freeBytes = static_cast<unsigned long long>(room.f_bavail) * room.f_frsize;
    if (!driverCacheWantsOff(nullptr, freeBytes)) return;
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
    std::fprintf(stderr, "orbelune: %llu KB free on the file system of %s: the driver's shader cache is off for this run\n",
                 freeBytes / 1024, folder.c_str());
}
