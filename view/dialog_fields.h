// The text fields of the "日時と場所…" dialog, read and checked before anything is applied.
// A field that does not hold what it must gives false and a short Japanese message (UTF-8)
// to show beside it; nothing is ever applied from a refused field.
#pragma once
#include "time/observer_clock.h"

struct FieldMessage {
    char utf8[128];
};

// "YYYY-MM-DD" and "HH:MM" of the clock's zone (UTC+9). A real calendar date is required
// (2034-13-40 is refused); a date outside the clock's range is accepted and clamped to its
// nearest end as --time clamps it, and the clamped values are written back.
bool readDialogDate(const char* text, int& year, int& month, int& day, FieldMessage& message);
bool readDialogTime(const char* text, int& hour, int& minute, FieldMessage& message);
// Both fields together, clamped as --time clamps the whole instant: before the range gives
// 2015-01-01 00:00, after it 2034-12-31 23:59 (the time typed then gives way). Each field
// that is refused gets its message; true only when both are read.
bool readDialogDateAndTime(const char* dateText, const char* timeText, CivilDateTime& when,
                           FieldMessage& dateMessage, FieldMessage& timeMessage);
// Decimal degrees: latitude -90 to 90, longitude by the same rule as --site and the site
// file; letters, empty fields and numbers out of range are refused.
bool readDialogLatitude(const char* text, double& degrees, FieldMessage& message);
bool readDialogLongitude(const char* text, double& degrees, FieldMessage& message);
