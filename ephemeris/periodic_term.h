// One periodic term of the abbreviated series: (A + A' T) sin or cos(phase + rate T), all
// angles in degrees, the rate in degrees per unit of the series' time argument T.
#pragma once
#include <cmath>
#include <cstddef>
#include <span>

#include "time/observer_clock.h"

// PeriodicTerm fields: amplitude in the unit of the sum (degrees, AU, or the common
// logarithm of AU); amplitudeGrowth in that unit per unit of T; phaseDeg in degrees;
// rateDeg in degrees per unit of T (Julian years or centuries, as the series' T).
struct PeriodicTerm {
    double amplitude;
    double amplitudeGrowth;
    double phaseDeg;
    double rateDeg;
};

inline double sineTerm(const PeriodicTerm& term, double t) {
    return (term.amplitude + term.amplitudeGrowth * t) * std::sin((term.phaseDeg + term.rateDeg * t) * kDegToRad);
}

inline double cosineTerm(const PeriodicTerm& term, double t) {
    return (term.amplitude + term.amplitudeGrowth * t) * std::cos((term.phaseDeg + term.rateDeg * t) * kDegToRad);
}

inline double sinDeg(double angleDeg) { return std::sin(angleDeg * kDegToRad); }
inline double cosDeg(double angleDeg) { return std::cos(angleDeg * kDegToRad); }

// Adds the terms to sum one by one, in the order given.
inline double addSines(double sum, std::span<const PeriodicTerm> terms, double t) {
    for (const PeriodicTerm& term : terms) sum += sineTerm(term, t);
    return sum;
}

inline double addCosines(double sum, std::span<const PeriodicTerm> terms, double t) {
    for (const PeriodicTerm& term : terms) sum += cosineTerm(term, t);
    return sum;
}

// Sum of the cosine terms in order, with a constant or polynomial part added after the
// first `partAfter` terms.
inline double cosineSeries(std::span<const PeriodicTerm> terms, std::size_t partAfter, double part, double t) {
    double sum = 0.0;
    for (std::size_t i = 0; i < terms.size(); ++i) {
        if (i == partAfter) sum += part;
        sum += cosineTerm(terms[i], t);
    }
    return sum;
}
