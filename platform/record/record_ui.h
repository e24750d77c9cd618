// Between the recording kit's files: the UI's part of a reset, and its drawn frames kept
// among the calls.
#pragma once

void recordUiReset();
void recordUiDrawn(int windows, int vertices);
