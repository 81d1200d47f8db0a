#pragma once
// Calculation statements that may fail — a division by zero, an overflow of
// a 32-bit float, an index outside an array — are written with these guards:
// the failing statement is skipped and its target keeps its value.
#include "model/CheckedArray.h"

#include <cfloat>
#include <cmath>
#include <optional>

namespace kestro {

/// a / b, or no value when b is zero or the quotient is not a finite number.
inline std::optional<double> ratio(double a, double b)
{
    if (b == 0) return std::nullopt;
    const double q = a / b;
    if (!std::isfinite(q)) return std::nullopt;
    return q;
}

/// The value as a 32-bit float, or no value when it does not fit.
inline std::optional<float> asFloat(double v)
{
    if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(FLT_MAX)) return std::nullopt;
    return static_cast<float>(v);
}

inline bool put(Array1<float>& a, long i, double v)
{
    const auto f = asFloat(v);
    return f && a.set(i, *f);
}
inline bool put(Array2<float>& a, long i, long j, double v)
{
    const auto f = asFloat(v);
    return f && a.set(i, j, *f);
}
inline bool put(MemberEndArray<float>& a, long m, long j, double v)
{
    const auto f = asFloat(v);
    return f && a.set(m, j, *f);
}
inline bool put(float& target, double v)
{
    const auto f = asFloat(v);
    if (f) target = *f;
    return f.has_value();
}
/// Stores an optional result (a guarded quotient) when it has a value.
inline bool put(Array1<float>& a, long i, std::optional<double> v) { return v && put(a, i, *v); }
inline bool put(MemberEndArray<float>& a, long m, long j, std::optional<double> v) { return v && put(a, m, j, *v); }
inline bool put(Array2<float>& a, long i, long j, std::optional<double> v) { return v && put(a, i, j, *v); }

/// target += term, guarded like put(); a term without a value changes nothing.
inline bool addTo(Array1<float>& a, long i, double term) { return put(a, i, a[i] + term); }
inline bool addTo(Array1<float>& a, long i, std::optional<double> term) { return term && addTo(a, i, *term); }
inline bool addTo(MemberEndArray<float>& a, long m, long j, double term) { return put(a, m, j, a(m, j) + term); }
inline bool addTo(MemberEndArray<float>& a, long m, long j, std::optional<double> term)
{
    return term && addTo(a, m, j, *term);
}

} // namespace kestro
