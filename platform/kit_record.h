// The recording kit for tests: what the program would ask of the window is kept in order,
// and the test sets what the program would read (tick, local time, input).
#pragma once
#include <cstdint>

#include "platform/kit.h"

// ---- Time (kit_record_core.cpp) ----------------------------------------------------------
void kitRecordSetTick(int32_t tickMs);
void kitRecordAdvanceTick(int32_t milliseconds);
void kitRecordSetLocalDateTime(const KitDateTime& when);
// Total milliseconds asked of kitSleepMs since the last reset (the sleep itself only
// advances the tick).
int64_t kitRecordSleptMs();
void kitRecordResetTime();
