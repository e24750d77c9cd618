// Time of the recording kit: a tick and a wall clock that only the test moves.
#include "platform/record/kit_record.h"

namespace {
int32_t gTickMs = 0;
// 2026-12-13 21:00 in the clock's zone, UTC+9.
KitDateTime gUtc = {2026, 12, 13, 12, 0, 0};
int64_t gSleptMs = 0;
}  // namespace

int32_t kitTickMs() { return gTickMs; }
void kitUtcDateTime(KitDateTime& out) { out = gUtc; }
void kitSleepMs(int32_t milliseconds) {
    if (milliseconds <= 0) return;
    gSleptMs += milliseconds;
    kitRecordAdvanceTick(milliseconds);
}

void kitRecordSetTick(int32_t tickMs) { gTickMs = tickMs & 0x7fffffff; }
void kitRecordAdvanceTick(int32_t milliseconds) {
    gTickMs = static_cast<int32_t>((static_cast<uint32_t>(gTickMs) + static_cast<uint32_t>(milliseconds)) &
                                   0x7fffffffu);
}
void kitRecordSetUtcDateTime(const KitDateTime& when) { gUtc = when; }
int64_t kitRecordSleptMs() { return gSleptMs; }
void kitRecordResetTime() {
    gTickMs = 0;
    gUtc = {2026, 12, 13, 12, 0, 0};
    gSleptMs = 0;
}
