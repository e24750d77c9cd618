// The code pages of the driver's shader compiler (system/compiler_code.cpp).
#pragma once

// Gives the driver's compiler library's code pages back to the file cache: they are no
// longer counted in the program's memory until a compile runs them again. Called once the
// start-up's compiles are over; safe at any time, and from any thread.
void releaseCompilerCode();
