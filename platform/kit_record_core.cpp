// Time of the recording kit: a tick and a wall clock that only the test moves.
#include "platform/kit_record.h"

namespace {
// Holds the tick, the local date and the sleep total as plain variables. A sleep returns at once,
// adding to the total and moving the tick, while the date stays put.
int32_t gTickMs = 0;
KitDateTime gLocal = {2026, 12, 13, 21, 0, 0};
int64_t gSleptMs = 0;
}  // namespace

int32_t kitTickMs() { return gTickMs; }
void kitLocalDateTime(KitDateTime& out) { out = gLocal; }
void kitSleepMs(int32_t milliseconds) {
    if (milliseconds <= 0) return;
    gSleptMs += milliseconds;
    kitRecordAdvanceTick(milliseconds);
}

void kitRecordSetTick(int32_t tickMs) { gTickMs = tickMs & 0x7fffffff; }
void kitRecordAdvanceTick(int32_t milliseconds) {
    // The sum is unsigned so that it cannot overflow, and the mask keeps 31 bits: 0x7fffffff plus
    // 1 wraps to 0.
    gTickMs = static_cast<int32_t>((static_cast<uint32_t>(gTickMs) + static_cast<uint32_t>(milliseconds)) &
                                   0x7fffffffu);
}
void kitRecordSetLocalDateTime(const KitDateTime& when) { gLocal = when; }
int64_t kitRecordSleptMs() { return gSleptMs; }
void kitRecordResetTime() {
    gTickMs = 0;
    gLocal = {2026, 12, 13, 21, 0, 0};
    gSleptMs = 0;
}
