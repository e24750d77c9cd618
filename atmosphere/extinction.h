// Extinction: how much dimmer the air makes a star the lower it stands.
#pragma once

// The visual extinction coefficient the window assumes: 0.2 magnitudes per airmass, a
// clear sky at a low site.
constexpr double kExtinctionPerAirmass = 0.2;

// The airmass of an apparent altitude, degrees: Kasten and Young's formula (Applied Optics
// 28, 4735, 1989), X = 1 / (sin h + 0.50572 (h + 6.07995)^-1.6364), good to the horizon.
// Reference values: 0.9997 at the zenith, 1.994 at 30 degrees, 5.586 at 10, 37.92 at 0. Held at
// the horizon's value below it.
double airmassOfAltitude(double apparentAltitudeDeg);

// Magnitudes a star loses to the air at this apparent altitude beyond what it loses at the
// zenith, k (X - 1): the catalogue's magnitudes are drawn as they are at the zenith.
double extinctionBeyondZenithMag(double apparentAltitudeDeg);
