// Time of the real programs: a monotonic millisecond tick cut to 31 bits, the present in
// Universal Time from the C library, and a plain sleep.
#include <chrono>
#include <ctime>
#include <thread>

#include "platform/kit.h"

int32_t kitTickMs() {
    using namespace std::chrono;
    const auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    return static_cast<int32_t>(static_cast<uint64_t>(ms) & 0x7fffffffu);
}

void kitUtcDateTime(KitDateTime& out) {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    out = {utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec};
}

void kitSleepMs(int32_t milliseconds) {
    if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
