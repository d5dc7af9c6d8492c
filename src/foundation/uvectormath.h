// Plane vectors and lines; a point is {x, y}.
#pragma once
#include <array>
#include <optional>

namespace tindora {

using Vec2 = std::array<double, 2>;

struct Line {
    double A, B, C;  // A·x + B·y + C = 0
};

Line lineFromTwoPoints(const Vec2& p, const Vec2& q);
// AA and BB default to A² and B²; callers pass them to save the squares in a loop.
double distanceToLine(const Vec2& p, double A, double B, double C, std::optional<double> AA = {},
                      std::optional<double> BB = {});
// The midpoint between the line's point level with p and its point plumb with p
// (the foot of the perpendicular only when |A| = |B|); undefined for A or B of 0.
Vec2 projectionToLine(const Vec2& p, double A, double B, double C);
double dist(const Vec2& p, const Vec2& q);
Vec2 mul(const Vec2& v, double s);
Vec2 dif(const Vec2& a, const Vec2& b);
Vec2 sum(const Vec2& a, const Vec2& b);
double dot(const Vec2& a, const Vec2& b);
double distanceToSegment(const Vec2& p, const Vec2& a, const Vec2& b);

}  // namespace tindora
