/*
 * Free functions on plain values with no shared state; distanceToSegment() is the one built on the
 * others, which each work out a single formula.
 */
#include "foundation/uvectormath.h"

#include <cmath>

namespace tindora {

// Two equal points give A = B = C = 0, which names no line; (0, 0) and (2, 1) give 1, -2, 0.
Line lineFromTwoPoints(const Vec2& p, const Vec2& q) {
    return {q[1] - p[1], p[0] - q[0], p[1] * q[0] - q[1] * p[0]};
}

double distanceToLine(const Vec2& p, double A, double B, double C, std::optional<double> AA,
                      std::optional<double> BB) {
    return std::abs(A * p[0] + B * p[1] + C) / std::sqrt(AA.value_or(A * A) + BB.value_or(B * B));
}

Vec2 projectionToLine(const Vec2& p, double A, double B, double C) {
    return {(A * p[0] - B * p[1] - C) / (2 * A), (B * p[1] - A * p[0] - C) / (2 * B)};
}

double dist(const Vec2& p, const Vec2& q) { return std::hypot(p[0] - q[0], p[1] - q[1]); }
Vec2 mul(const Vec2& v, double s) { return {v[0] * s, v[1] * s}; }
Vec2 dif(const Vec2& a, const Vec2& b) { return {a[0] - b[0], a[1] - b[1]}; }
Vec2 sum(const Vec2& a, const Vec2& b) { return {a[0] + b[0], a[1] + b[1]}; }
double dot(const Vec2& a, const Vec2& b) { return a[0] * b[0] + a[1] * b[1]; }

double distanceToSegment(const Vec2& p, const Vec2& a, const Vec2& b) {
    Vec2 d = dif(b, a);
    Vec2 w = dif(p, a);
    // With a = (0, 0), b = (4, 0), p = (1, 3): t = 4, dd = 16, foot (1, 0), distance 3. A
    // zero-length segment has t = 0 and returns before the division.
    double t = dot(w, d);
    if (t <= 0) return dist(p, a);
    double dd = dot(d, d);
    if (dd <= t) return dist(p, b);
    return dist(p, sum(a, mul(d, t / dd)));
}

}  // namespace tindora
