// The faintest star the eye sees against a sky of a given brightness, and the faintest the
// window draws.
#pragma once

// Schaefer's threshold (PASP 102, 212, 1990; the program of Sky and Telescope, May 1998):
// the faintest point source seen against a sky of B nanolamberts, above the air,
// m = -16.57 - 2.5 log10 I, I = C1 (1 + sqrt(C2 B))^2 foot-candles, with C1 = 10^-9.8,
// C2 = 10^-1.9 for the rods (B under 1500 nL) and C1 = 10^-8.35, C2 = 10^-5.9 for the cones.
// Reference values: 54.0 nL (22.0 mag per square arcsecond) gives 6.62, 1479 nL gives 4.30
// and 4.21 by the two branches, 1e9 nL (a daylit sky) gives -3.51.
double eyeLimitingMagnitude(double brightnessNl);

// The faintest magnitude the window draws, as at the zenith (a star's catalogue magnitude
// plus its extinction beyond the zenith's is compared with it), against a sky of B
// nanolamberts: the eye's threshold less the zenith's extinction, shifted to hold the
// anchors of what observers report. In skies from a daylit one (1e9 nL) to the zenith's at
// the end of civil twilight (the Sun at -6 degrees) the shift goes, in proportion to log B,
// from half a magnitude fainter (a planet looked for where it stands: Venus at -4 and
// brighter, away from the Sun) to 0.3 magnitudes brighter (about the 50 brightest stars
// remain). The window's catalogue reaches three magnitudes beyond the eye's 6.4 of a dark
// sky, so in darker skies the limit grows in proportion to log B from there to 9 at the
// moonless night's zenith: the whole catalogue (to magnitude 8) with a magnitude to spare
// for the fade; a high full Moon's sky gives 6.2. The knots are the sky model's own zenith
// brightnesses (sky_brightness.h).
double windowLimitingMagnitude(double brightnessNl);

// How much of a star's light the window shows, 0 (hidden) to 1 (as in a dark sky): a star
// within a magnitude of the limit fades in proportion.
constexpr double kFadeWidthMag = 1.0;
double visibleFraction(double drawnMagnitude, double limitingMagnitude);
