// The session bus left unlaunched only where none is known; the software renderer's drawing
// threads held to a few on a machine of many cores, unless the user chose their number; the
// driver's shader cache off where its file system is nearly full, unless the user chose.
#include "platform/system/process_tuning.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

// Sets or clears an environment variable; null clears it.
void setOrClear(const char* name, const char* value) {
    // Null and "" differ here: null removes the variable, while "" leaves it set but empty. The
    // cases below need both.
    if (value == nullptr) {
        unsetenv(name);
    } else {
        setenv(name, value, 1);
    }
}

// Checks an environment variable's value; null: unset.
void expectValue(const char* name, const char* expected) {
    const char* now = std::getenv(name);
    if (expected == nullptr) {
        EXPECT_EQ(now, nullptr);
    } else {
        ASSERT_NE(now, nullptr);
        EXPECT_STREQ(now, expected);
    }
}

// A fresh directory standing for XDG_RUNTIME_DIR, removed at the end of the test.
struct RuntimeDir {
    std::filesystem::path path;
    RuntimeDir() {
        // mkdtemp fills in the X's in place, so the pattern must be a writable array.
        char pattern[] = "/tmp/orbelune-runtime-XXXXXX";
        path = mkdtemp(pattern);
    }
    ~RuntimeDir() { std::filesystem::remove_all(path); }
};

// Makes `path` a listening-ready Unix socket, as a user bus is. Returns its descriptor.
int bindSocket(const std::string& path) {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The structure starts zeroed and at most its size less one is copied, so the path stays
    // terminated.
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    // Binding creates the socket's file, which is what the test needs; nothing listens on it. The
    // check is not an ASSERT because those can only be used in functions returning void.
    EXPECT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    return fd;
}

TEST(SessionBus, LeftUnlaunchedOnlyWhereNoneIsKnown) {
    const char* savedAddress = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    const char* savedRuntime = std::getenv("XDG_RUNTIME_DIR");
    const std::string address = savedAddress ? savedAddress : "";
    const std::string runtime = savedRuntime ? savedRuntime : "";

    RuntimeDir withBus;
    const int busFd = bindSocket((withBus.path / "bus").string());
    RuntimeDir withFile;
    std::fclose(std::fopen((withFile.path / "bus").c_str(), "w"));
    RuntimeDir empty;

    struct Case {
        const char* what;
        const char* address;
        std::string runtimeDir;
        const char* expected;  // null: still unset
    };
    const Case cases[] = {
        {"an address given", "unix:path=/run/user/1000/bus", "", "unix:path=/run/user/1000/bus"},
        {"an address given beside a user bus", "unix:abstract=/tmp/dbus-x", withBus.path, "unix:abstract=/tmp/dbus-x"},
        {"a user bus in the runtime directory", nullptr, withBus.path, nullptr},
        {"no address and no runtime directory", nullptr, "", "disabled:"},
        {"an empty address", "", empty.path, "disabled:"},
        {"a runtime directory without a bus", nullptr, empty.path, "disabled:"},
        {"a plain file where the bus would be", nullptr, withFile.path, "disabled:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setOrClear("DBUS_SESSION_BUS_ADDRESS", c.address);
        setOrClear("XDG_RUNTIME_DIR", c.runtimeDir.empty() ? nullptr : c.runtimeDir.c_str());
        leaveSessionBusUnlaunched();
        expectValue("DBUS_SESSION_BUS_ADDRESS", c.expected);
    }

    close(busFd);
    setOrClear("DBUS_SESSION_BUS_ADDRESS", savedAddress ? address.c_str() : nullptr);
    setOrClear("XDG_RUNTIME_DIR", savedRuntime ? runtime.c_str() : nullptr);
}

TEST(RendererThreads, HeldToAFewOnManyCoresUnlessTheUserChose) {
    const char* saved = std::getenv("LP_NUM_THREADS");
    const std::string savedValue = saved ? saved : "";
    struct Case {
        const char* what;
        int cores;
        const char* given;     // LP_NUM_THREADS before; null: unset
        const char* expected;  // after; null: still unset
    };
    const Case cases[] = {
        {"fifteen cores", 15, nullptr, "4"},
        {"five cores", 5, nullptr, "4"},
        {"four cores: the renderer's own choice", 4, nullptr, nullptr},
        {"two cores", 2, nullptr, nullptr},
        {"the system gave no count", 0, nullptr, nullptr},
        {"the user's number on many cores", 15, "12", "12"},
        {"the user's number on few cores", 2, "1", "1"},
        {"an empty value on many cores", 15, "", "4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setOrClear("LP_NUM_THREADS", c.given);
        capRendererThreads(c.cores);
        expectValue("LP_NUM_THREADS", c.expected);
    }
    setOrClear("LP_NUM_THREADS", saved ? savedValue.c_str() : nullptr);
}

}  // namespace

// The folder of the driver's shader cache, found as Mesa finds it.
TEST(DriverCache, TheFolderIsTheOneTheDriverUses) {
    struct Case {
        const char *shaderDir, *glslDir, *xdg, *home, *folder;
    } cases[] = {
        {"/big/cache", "/old", "/xdg", "/home/u", "/big/cache/mesa_shader_cache"},
        {nullptr, "/old", "/xdg", "/home/u", "/old/mesa_shader_cache"},
        {nullptr, nullptr, "/xdg", "/home/u", "/xdg/mesa_shader_cache"},
        {nullptr, nullptr, nullptr, "/home/u", "/home/u/.cache/mesa_shader_cache"},
        {nullptr, nullptr, nullptr, nullptr, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(driverCacheFolder(c.shaderDir, c.glslDir, c.xdg, c.home), c.folder) << c.folder;
}

// Off where its file system has too little room, unless the user said either way.
TEST(DriverCache, OffOnlyWhereThereIsTooLittleRoomAndTheUserLeftItToUs) {
    struct Case {
        const char* userSetting;
        unsigned long long freeBytes;
        bool off;
    } cases[] = {
        {nullptr, 40ull << 30, false},                    // plenty of room
        {nullptr, kDriverCacheRoomBytes, false},
        {nullptr, kDriverCacheRoomBytes - 1, true},       // too little
        {nullptr, 0, true},                               // a full disk
        {"", 0, true},                                    // set to nothing: not a choice
        {"false", 0, false},                              // the user's own setting kept
        {"true", 40ull << 30, false},                     // (already off: nothing to do)
    };
    for (const Case& c : cases)
        EXPECT_EQ(driverCacheWantsOff(c.userSetting, c.freeBytes), c.off)
            << (c.userSetting != nullptr ? c.userSetting : "unset") << " " << c.freeBytes;
}
