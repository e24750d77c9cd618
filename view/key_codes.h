// Set-1 scan codes of the keys Orbelune answers (128 added for the extended keys).
#pragma once

constexpr int kKeyEscape = 1;
constexpr int kKeyF1 = 59;
constexpr int kKeyF2 = 60;
constexpr int kKeyF3 = 61;
constexpr int kKeyF4 = 62;
constexpr int kKeyF5 = 63;
constexpr int kKeyF6 = 64;
constexpr int kKeyF7 = 65;
constexpr int kKeyF8 = 66;
constexpr int kKeyF11 = 87;
constexpr int kKeyF12 = 88;
constexpr int kKeyUp = 200;
constexpr int kKeyDown = 208;
constexpr int kKeyLeft = 203;
constexpr int kKeyRight = 205;
constexpr int kKeyPad8 = 72;
constexpr int kKeyPad2 = 80;
constexpr int kKeyPad4 = 75;
constexpr int kKeyPad6 = 77;
constexpr int kKeyPad5 = 76;
