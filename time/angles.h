// Angles: pi, degrees and radians, and the reduction of an angle into one turn. The one home
// of these constants and conversions for the whole program.
#pragma once
#include <cmath>

constexpr double kPi = 3.141592653589793;
constexpr double kDegToRad = kPi / 180.0;
// pi as a float, for the camera's angles.
constexpr float kPiF = 3.1415927f;

// Radians to degrees as value x 180 / pi.
inline double toDeg(double angleRad) { return angleRad * 180.0 / kPi; }

// An angle brought into one turn, keeping its sign: L - 360 trunc(L / 360), degrees.
inline double reduceToTurnDeg(double angleDeg) { return angleDeg - 360.0 * std::trunc(angleDeg / 360.0); }
