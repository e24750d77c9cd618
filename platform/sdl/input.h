// Input translation for the window kit: SDL scancodes to the set-1 key codes the program
// indexes its 256 key states by, and the wheel count with partial notches carried over.
#pragma once
#include <SDL2/SDL_scancode.h>
#include <cstdint>

// The set-1 code of a key (128 added for the extended keys), or 0 when it has none.
int setOneCode(SDL_Scancode scancode);

// Fills keys[256] from SDL's keyboard state array (`count` entries, indexed by scancode).
void translateKeyStates(const uint8_t* sdlState, int count, uint8_t keys[256]);

// Wheel turns in notches, positive away from the user.
struct WheelCount {
    float pending = 0.0f;
};

void wheelAdd(WheelCount& wheel, float notches);
// The whole notches gathered so far; the partial notch stays for the next call.
int wheelTake(WheelCount& wheel);
