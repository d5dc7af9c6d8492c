// The painter: a handful of outlined, softly shaded primitives that every manifest composes.
// A layer is a JSON object naming one primitive; any number in it may be animated.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "assetgen.h"

namespace assetgen {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Channels run from 0 to 1 and are not premultiplied by alpha, which is the form cairo's source
// colours and gradient stops take.
struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;
};

// Moves each channel the fraction k of the way to the target but keeps the alpha of c, so shading
// never changes how transparent a layer is. With k = 0.35 towards white, a channel of 0.4 becomes
// 0.4 + 0.6 * 0.35 = 0.61.
Rgba mix(Rgba c, Rgba to, double k) {
    return {c.r + (to.r - c.r) * k, c.g + (to.g - c.g) * k, c.b + (to.b - c.b) * k, c.a};
}
Rgba lighter(Rgba c, double k) { return mix(c, {1, 1, 1, c.a}, k); }
// The target is a warm near-black, not pure black, so a channel that is already below the target's
// value rises a little instead of falling.
Rgba darker(Rgba c, double k) { return mix(c, {0.12, 0.08, 0.1, c.a}, k); }

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    throw GenError(std::string("bad hex digit '") + c + "'");
}

// One period is x from 0 to 1. Because floor rounds down, the fraction f stays in [0, 1) for
// negative x too: -0.25 gives 0.75. The kinds differ in range: sin, cos and tri swing between -1
// and 1, saw and pulse stay within 0 and 1, lin has no bounds.
double wave(const std::string& kind, double x) {
    double f = x - std::floor(x);
    if (kind == "sin") return std::sin(2 * kPi * x);
    if (kind == "cos") return std::cos(2 * kPi * x);
    if (kind == "tri") return f < 0.5 ? 4 * f - 1 : 3 - 4 * f;  // -1 at 0, +1 at 0.5
    if (kind == "saw") return f;                                // 0 .. 1
    if (kind == "lin") return x;                                // grows without wrapping
    if (kind == "pulse") return f < 0.5 ? 1 : 0;
    throw GenError("unknown wave '" + kind + "'");
}

// The state of one nesting level. A group works on a copy, so its phase and variables end with it,
// while the cairo context is shared by all copies and has to be handed back through save and
// restore. paint() fills the fields by position, so their order matters.
struct Painter {
    cairo_t* cr;
    const Library& lib;
    FrameTime ft;
    // Added to the position of every wave, in periods: 0.5 shifts a wave by half its period
    // whatever its frequency.
    double phase = 0;
    // The values behind "$name". They are kept as raw JSON and evaluated where they are used, so
    // an animated variable follows the phase of the group that reads it.
    Json vars;

    double n(const Json& v) const { return evalNumber(v, ft, phase, vars); }
    // Only a missing key gives the default; a key that is present with null reaches evalNumber and
    // throws.
    double n(const Json& layer, const char* key, double dflt) const {
        auto it = layer.find(key);
        return it == layer.end() ? dflt : n(*it);
    }
    std::vector<double> list(const Json& v) const {
        std::vector<double> out;
        if (!v.is_array()) throw GenError("expected a list of numbers, got " + v.dump());
        for (const auto& x : v) out.push_back(n(x));
        return out;
    }

    // Follows references until a "#" value turns up, for instance "$roof" to "red" to "#cc3020".
    // Variables and palette names may point at each other in any mix, and the limit of eight steps
    // ends a chain that leads back to itself.
    Rgba color(const Json& v) const {
        if (!v.is_string()) throw GenError("expected a colour, got " + v.dump());
        std::string s = v.get<std::string>();
        for (int depth = 0; depth < 8 && !s.empty() && s[0] != '#'; ++depth) {
            if (s[0] == '$') {
                auto it = vars.find(s.substr(1));
                if (it == vars.end() || !it->is_string()) throw GenError("unset colour variable " + s);
                s = it->get<std::string>();
                continue;
            }
            auto it = lib.palette.find(s);
            if (it == lib.palette.end()) throw GenError("unknown colour '" + s + "'");
            s = it->second;
        }
        // Seven characters are "#rrggbb" and nine are "#rrggbbaa". An empty string leaves the loop
        // at once and is refused here.
        if (s.size() != 7 && s.size() != 9) throw GenError("bad colour '" + s + "'");
        // Two digits make one channel: "80" is 128 / 255, about 0.5.
        auto byte = [&](size_t i) { return (hexDigit(s[i]) * 16 + hexDigit(s[i + 1])) / 255.0; };
        return {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0};
    }

    // Polygon path through the points; smooth paths pass curves through the midpoints.
    void polyPath(const std::vector<double>& p, bool closed, bool smooth) {
        // The list holds x, y pairs, and an odd number left over at the end is ignored. Fewer than
        // two points add nothing to the path.
        size_t count = p.size() / 2;
        if (count < 2) return;
        // The index wraps, so point count is point 0 again; the closed curve below relies on this
        // to go round the seam.
        auto X = [&](size_t i) { return p[2 * (i % count)]; };
        auto Y = [&](size_t i) { return p[2 * (i % count) + 1]; };
        if (!smooth) {
            cairo_move_to(cr, X(0), Y(0));
            for (size_t i = 1; i < count; ++i) cairo_line_to(cr, X(i), Y(i));
            if (closed) cairo_close_path(cr);
            return;
        }
        // A quadratic curve from the current point to the midpoint after point i, with
        // point i as its control, written as the cubic Cairo draws.
        auto curveThrough = [&](size_t i) {
            double mx = (X(i) + X(i + 1)) / 2, my = (Y(i) + Y(i + 1)) / 2;
            double cx = X(i), cy = Y(i);
            double x0, y0;
            cairo_get_current_point(cr, &x0, &y0);
            // Both cubic controls lie two thirds of the way from an end to the quadratic control.
            // Going from x = 0 to a midpoint at 6 with the control at 3, they are 2 and 4.
            cairo_curve_to(cr, x0 + 2.0 / 3 * (cx - x0), y0 + 2.0 / 3 * (cy - y0), mx + 2.0 / 3 * (cx - mx),
                           my + 2.0 / 3 * (cy - my), mx, my);
        };
        if (closed) {
            // The curve starts between points 0 and 1 and the last round, i = count, bends round
            // point 0 back to that same spot, so the join is as smooth as the rest. The points
            // themselves only pull the curve and do not lie on it.
            cairo_move_to(cr, (X(0) + X(1)) / 2, (Y(0) + Y(1)) / 2);
            for (size_t i = 1; i <= count; ++i) {
                curveThrough(i);
            }
            cairo_close_path(cr);
        } else {
            // An open curve does touch its first and last points. The loop stops at the midpoint
            // before the last point and a straight line covers the rest; with just two points the
            // loop does not run and the line is all there is.
            cairo_move_to(cr, X(0), Y(0));
            for (size_t i = 1; i + 1 < count; ++i) {
                curveThrough(i);
            }
            cairo_line_to(cr, X(count - 1), Y(count - 1));
        }
    }

    // Fill with a soft top-light gradient (or flat, or a radial glow), then the outline.
    void fillAndStroke(const Json& layer) {
        // "erase": the shape cuts a transparent hole into what is drawn below it.
        if (layer.value("erase", false)) {
            // The operator would stay in force for later layers without the save and restore.
            // Fill, outline and alpha are not looked at here. Inside a group drawn with alpha
            // below 1 the hole is cut only into that group's own picture, not into what lies
            // beneath it.
            cairo_save(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
            cairo_fill(cr);
            cairo_restore(cr);
            return;
        }
        auto fillIt = layer.find("fill");
        // Null, true and false all mean no fill; any other value has to be a colour.
        bool hasFill = fillIt != layer.end() && !fillIt->is_null() && !(fillIt->is_boolean());
        Rgba fill = hasFill ? color(*fillIt) : Rgba{};
        double alpha = n(layer, "alpha", 1.0);
        if (hasFill) {
            fill.a *= alpha;
            double x1, y1, x2, y2;
            // The gradients are laid out over the box of the path itself, so they fit shapes of
            // any size. The box is in the layer's own coordinates and leaves out the width of the
            // outline.
            cairo_fill_extents(cr, &x1, &y1, &x2, &y2);
            std::string style = layer.value("shade", std::string("soft"));
            cairo_pattern_t* pat = nullptr;
            if (style == "flat") {
                cairo_set_source_rgba(cr, fill.r, fill.g, fill.b, fill.a);
            } else if (style == "glow") {
                // The radius is half the longer side, so a 40 x 20 shape fades out 20 from its
                // centre. The lower limit keeps the radius above zero for a shape without extent.
                double cx = (x1 + x2) / 2, cy = (y1 + y2) / 2, r = std::max(x2 - x1, y2 - y1) / 2;
                pat = cairo_pattern_create_radial(cx, cy, 0, cx, cy, std::max(r, 0.01));
                cairo_pattern_add_color_stop_rgba(pat, 0, fill.r, fill.g, fill.b, fill.a);
                cairo_pattern_add_color_stop_rgba(pat, 0.55, fill.r, fill.g, fill.b, fill.a * 0.55);
                cairo_pattern_add_color_stop_rgba(pat, 1, fill.r, fill.g, fill.b, 0);
            } else if (style == "ball") {
                // The light sits up and to the left of the middle. For a circle 40 across in a box
                // at 0, 0 it is at (14, 12), which is 10 from the centre, so the far rim is 10 +
                // 20 = 30 away: exactly the 0.75 * 40 of the radius, and the darkest stop lands on
                // that rim.
                double cx = x1 + (x2 - x1) * 0.35, cy = y1 + (y2 - y1) * 0.3;
                double r = std::max(x2 - x1, y2 - y1) * 0.75;
                pat = cairo_pattern_create_radial(cx, cy, 0, cx, cy, std::max(r, 0.01));
                Rgba hi = lighter(fill, 0.45), lo = darker(fill, 0.3);
                cairo_pattern_add_color_stop_rgba(pat, 0, hi.r, hi.g, hi.b, fill.a);
                cairo_pattern_add_color_stop_rgba(pat, 0.5, fill.r, fill.g, fill.b, fill.a);
                cairo_pattern_add_color_stop_rgba(pat, 1, lo.r, lo.g, lo.b, fill.a);
            } else {
                // Any other style name ends up here as well. The axis leans a quarter of the width
                // to the right on its way down, so the left side looks slightly more lit.
                pat = cairo_pattern_create_linear(x1, y1, x1 + (x2 - x1) * 0.25, y2);
                Rgba hi = lighter(fill, 0.35), lo = darker(fill, 0.22);
                cairo_pattern_add_color_stop_rgba(pat, 0, hi.r, hi.g, hi.b, fill.a);
                cairo_pattern_add_color_stop_rgba(pat, 0.45, fill.r, fill.g, fill.b, fill.a);
                cairo_pattern_add_color_stop_rgba(pat, 1, lo.r, lo.g, lo.b, fill.a);
            }
            if (pat) cairo_set_source(cr, pat);
            // The path has to survive the fill, since the outline below strokes the same one. The
            // source holds its own reference to the pattern, which is why ours can be dropped
            // straight after.
            cairo_fill_preserve(cr);
            if (pat) cairo_pattern_destroy(pat);
        }
        // A boolean "outline" only switches the line on or off, and any other value is its colour.
        // Without the key the line is a darkened fill, or the "stroke" colour if there is no fill.
        auto outIt = layer.find("outline");
        bool outline = true;
        Rgba oc = hasFill ? darker(fill, 0.55) : Rgba{0.15, 0.1, 0.12, 1};
        if (outIt != layer.end()) {
            if (outIt->is_boolean())
                outline = outIt->get<bool>();
            else
                oc = color(*outIt);
        } else if (!hasFill && layer.find("stroke") != layer.end()) {
            oc = color(layer["stroke"]);
        }
        // A glow fades to nothing at its rim, and a line would ring it; it gets one only if the
        // layer has an "outline" key.
        if (layer.value("shade", std::string()) == "glow" && outIt == layer.end()) outline = false;
        if (outline) {
            oc.a *= alpha;
            cairo_set_source_rgba(cr, oc.r, oc.g, oc.b, oc.a);
            cairo_set_line_width(cr, n(layer, "lw", 2.0));
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
        } else {
            // cairo_restore does not bring back an earlier path, so one left here would be drawn
            // again with the next layer. The stroke in the other branch empties the path by
            // itself.
            cairo_new_path(cr);
        }
    }

    // List order is paint order: later layers cover earlier ones. Groups and symbols come back
    // through here for their contents.
    void layers(const Json& ls) {
        if (!ls.is_array()) throw GenError("layers must be a list");
        for (const auto& l : ls) layer(l);
    }

    bool onThisFrame(const Json& layer) const {
        auto on = layer.find("on");
        if (on == layer.end()) return true;
        // frames counted from 1, inclusive; a list of [from, to] pairs or one pair
        auto inRange = [&](const Json& r) {
            // With [3, 5] the layer shows at the indexes 2, 3 and 4.
            int f = ft.index + 1;
            return f >= r.at(0).get<int>() && f <= r.at(1).get<int>();
        };
        // The type of the first element tells one pair from a list of two pairs, as both have size
        // 2: [1, 4] is a range, [[1, 2], [5, 6]] goes through the loop. An empty list hides the
        // layer on every frame.
        if (on->size() == 2 && on->at(0).is_number()) return inRange(*on);
        for (const auto& r : *on)
            if (inRange(r)) return true;
        return false;
    }

    // k is the number of the copy in a repeated group, and each d... value is the step from one
    // copy to the next. Single primitives pass 0, which cancels the steps.
    void transform(const Json& l, double k) {
        double px = 0, py = 0;
        if (auto p = l.find("pivot"); p != l.end()) {
            auto v = list(*p);
            px = v.at(0);
            py = v.at(1);
        }
        double tx = n(l, "tx", 0) + k * n(l, "dtx", 0);
        double ty = n(l, "ty", 0) + k * n(l, "dty", 0);
        double rot = n(l, "rot", 0) + k * n(l, "drot", 0);
        // The steps add up and do not compound: "ds" of -0.2 gives copies of 1, 0.8 and 0.6 times
        // the size.
        double s = n(l, "s", 1) * (1 + k * n(l, "ds", 0));
        double sx = n(l, "sx", 1) * s, sy = n(l, "sy", 1) * s;
        // Cairo applies the last call to the points first, so a point is taken relative to the
        // pivot, scaled, rotated, and then moved to the pivot plus tx, ty. Another order would
        // make the shape swing away from its pivot.
        cairo_translate(cr, tx + px, ty + py);
        if (rot != 0) cairo_rotate(cr, rot * kPi / 180);
        // A scale of exactly zero has no inverse and would put the context into an error state,
        // making render() fail. The tiny value lets an animation shrink a shape to nothing;
        // negative values mirror it.
        if (sx != 1 || sy != 1) cairo_scale(cr, sx == 0 ? 1e-6 : sx, sy == 0 ? 1e-6 : sy);
        cairo_translate(cr, -px, -py);
    }

    void layer(const Json& l) {
        if (!l.is_object()) throw GenError("a layer must be an object: " + l.dump());
        if (!onThisFrame(l)) return;
        // An animated value works as a switch at 0.5: a "pulse" wave with "b" of 1 shows the layer
        // during the first half of each period.
        if (auto vis = l.find("visible"); vis != l.end() && n(*vis) < 0.5) return;
        bool flipX = l.value("flipX", false);
        if (l.contains("group") || l.contains("use")) {
            // A "repeat" of zero or less draws nothing.
            int copies = l.value("repeat", 1);
            double dp = l.contains("dp") ? n(l["dp"]) : 0.0;
            for (int k = 0; k < copies; ++k) {
                // Each copy starts afresh from this painter, so neither phase nor variables carry
                // over from the copy before. With "dp" of 0.25 the third copy runs half a period
                // ahead of the first.
                Painter inner = *this;
                inner.phase = phase + k * dp;
                if (auto v = l.find("vars"); v != l.end()) {
                    // The group's own variables win over inherited ones of the same name, and the
                    // rest stay visible. A symbol can thus be given colours and numbers by the
                    // layer that uses it.
                    Json merged = vars;
                    for (auto it = v->begin(); it != v->end(); ++it) merged[it.key()] = it.value();
                    inner.vars = merged;
                }
                cairo_save(cr);
                // copies move with their own phase, so a repeated group staggers over time
                inner.transform(l, k);
                if (flipX) {
                    double axis = l.contains("axis") ? inner.n(l["axis"]) : 50;
                    // Together these map x to 2 * axis - x: with the default axis of 50, a point
                    // at 20 lands on 80. It comes after transform(), so the contents are mirrored
                    // first and then moved and turned.
                    cairo_translate(cr, 2 * axis, 0);
                    cairo_scale(cr, -1, 1);
                }
                double alpha = inner.n(l, "alpha", 1.0);
                // The group is drawn on a picture of its own and blended in as a whole, so
                // overlapping parts do not show through each other as they would if each were
                // faded alone.
                if (alpha < 1) cairo_push_group(cr);
                if (l.contains("use")) {
                    std::string sym = l["use"].get<std::string>();
                    auto it = lib.symbols.find(sym);
                    if (it == lib.symbols.end()) throw GenError("unknown symbol '" + sym + "'");
                    inner.layers(*it);
                } else {
                    inner.layers(l["group"]);
                }
                if (alpha < 1) {
                    cairo_pop_group_to_source(cr);
                    // A wave may swing below zero, which counts as fully transparent here. The pop
                    // has to come before the restore below, because cairo pairs each pushed group
                    // with a saved state of its own.
                    cairo_paint_with_alpha(cr, std::max(0.0, alpha));
                }
                cairo_restore(cr);
            }
            return;
        }
        // The first key found in the order of the branches below decides the shape, so a layer
        // with both "ellipse" and "text" draws only the ellipse.
        cairo_save(cr);
        transform(l, 0);
        if (auto v = l.find("ellipse"); v != l.end()) {
            auto p = list(*v);
            // The squashed unit circle becomes the path, and the scale is undone before the
            // outline is drawn; otherwise the line would be thick on one axis and thin on the
            // other. The path outlives the restore.
            cairo_save(cr);
            cairo_translate(cr, p.at(0), p.at(1));
            cairo_scale(cr, std::max(std::abs(p.at(2)), 1e-3), std::max(std::abs(p.at(3)), 1e-3));
            cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
            cairo_restore(cr);
            fillAndStroke(l);
        } else if (auto c = l.find("circle"); c != l.end()) {
            auto p = list(*c);
            cairo_arc(cr, p.at(0), p.at(1), std::max(std::abs(p.at(2)), 1e-3), 0, 2 * kPi);
            fillAndStroke(l);
        } else if (auto r = l.find("rect"); r != l.end()) {
            auto p = list(*r);
            double x = p.at(0), y = p.at(1), w = p.at(2), h = p.at(3);
            // The corners can take at most half of either side: 20 x 8 with "r" of 6 gets a radius
            // of 4. Zero or negative sizes end in the plain rectangle.
            double rad = std::min({n(l, "r", 0.0), w / 2, h / 2});
            if (rad <= 0) {
                cairo_rectangle(cr, x, y, w, h);
            } else {
                // Keeps the first arc from being tied to an earlier current point by a line. Cairo
                // itself adds the straight sides between the four arcs.
                cairo_new_sub_path(cr);
                cairo_arc(cr, x + w - rad, y + rad, rad, -kPi / 2, 0);
                cairo_arc(cr, x + w - rad, y + h - rad, rad, 0, kPi / 2);
                cairo_arc(cr, x + rad, y + h - rad, rad, kPi / 2, kPi);
                cairo_arc(cr, x + rad, y + rad, rad, kPi, 3 * kPi / 2);
                cairo_close_path(cr);
            }
            fillAndStroke(l);
        } else if (auto pg = l.find("poly"); pg != l.end()) {
            polyPath(list(*pg), true, l.value("smooth", false));
            fillAndStroke(l);
        } else if (auto ln = l.find("line"); ln != l.end()) {
            polyPath(list(*ln), false, l.value("smooth", false));
            // Lines have no inside to fill, so they take "stroke" directly. The default "ink" is
            // looked up like any other colour name and must then be in the palette.
            Rgba sc = color(l.value("stroke", Json("ink")));
            sc.a *= n(l, "alpha", 1.0);
            cairo_set_source_rgba(cr, sc.r, sc.g, sc.b, sc.a);
            cairo_set_line_width(cr, n(l, "lw", 2.0));
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke(cr);
        } else if (auto st = l.find("star"); st != l.end()) {
            auto p = list(*st);
            int points = int(p.at(4));
            for (int i = 0; i < 2 * points; ++i) {
                // Starts straight up and alternates outer and inner radius: five points give ten
                // corners, 36 degrees apart.
                double ang = -kPi / 2 + i * kPi / points;
                double rr = (i % 2 == 0) ? p.at(2) : p.at(3);
                double x = p.at(0) + rr * std::cos(ang), y = p.at(1) + rr * std::sin(ang);
                if (i == 0)
                    cairo_move_to(cr, x, y);
                else
                    cairo_line_to(cr, x, y);
            }
            cairo_close_path(cr);
            fillAndStroke(l);
        } else if (auto wd = l.find("wedge"); wd != l.end()) {
            auto p = list(*wd);
            cairo_move_to(cr, p.at(0), p.at(1));
            // Since the centre is the current point, the arc begins with a straight edge from it.
            // Angles are in degrees and grow clockwise on the screen; an end below the start goes
            // on through 360, so 270 to 90 sweeps the right half.
            cairo_arc(cr, p.at(0), p.at(1), p.at(2), p.at(3) * kPi / 180, p.at(4) * kPi / 180);
            cairo_close_path(cr);
            fillAndStroke(l);
        } else if (auto ar = l.find("arc"); ar != l.end()) {
            auto p = list(*ar);
            cairo_arc(cr, p.at(0), p.at(1), p.at(2), p.at(3) * kPi / 180, p.at(4) * kPi / 180);
            Rgba sc = color(l.value("stroke", Json("ink")));
            sc.a *= n(l, "alpha", 1.0);
            cairo_set_source_rgba(cr, sc.r, sc.g, sc.b, sc.a);
            cairo_set_line_width(cr, n(l, "lw", 2.0));
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
        } else if (auto tx = l.find("text"); tx != l.end()) {
            std::string s = tx->get<std::string>();
            auto at = list(l.at("at"));
            double size = n(l, "size", 12);
            cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                                   l.value("bold", true) ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
            cairo_set_font_size(cr, size);
            // unhinted outlines: hinting depends on what the font cache saw before, and the
            // pictures must not depend on which others were drawn in the same run
            cairo_font_options_t* options = cairo_font_options_create();
            cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
            cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
            cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
            cairo_set_font_options(cr, options);
            cairo_font_options_destroy(options);
            cairo_text_extents_t ext;
            cairo_text_extents(cr, s.c_str(), &ext);
            // the point is the centre of the text
            double maxW = n(l, "maxWidth", 0);
            // Only the width gives way: text 80 wide with "maxWidth" of 60 is drawn at 0.75 of its
            // width and full height. Zero means no limit.
            double squeeze = (maxW > 0 && ext.width > maxW) ? maxW / ext.width : 1.0;
            cairo_translate(cr, at.at(0), at.at(1));
            cairo_scale(cr, squeeze, 1);
            // Text starts at a pen position on the baseline, not at the corner of its ink. With a
            // width of 40 and a bearing of 2 the pen goes to -22 and the ink runs from -20 to 20.
            cairo_move_to(cr, -ext.width / 2 - ext.x_bearing, -ext.height / 2 - ext.y_bearing);
            cairo_text_path(cr, s.c_str());
            Json tl = l;
            if (!tl.contains("fill")) tl["fill"] = "white";
            if (!tl.contains("shade")) tl["shade"] = "flat";
            if (!tl.contains("lw")) tl["lw"] = size / 6;
            // outline first, under the fill, so thin letters stay readable
            Json under = tl;
            under.erase("fill");
            // The stroke uses up the path, and the fill needs the same letters again. The copy
            // belongs to this code until it is destroyed below.
            cairo_path_t* path = cairo_copy_path(cr);
            if (tl.value("outline", Json(true)) != Json(false)) {
                Rgba oc = tl.contains("outline") && tl["outline"].is_string() ? color(tl["outline"])
                                                                              : Rgba{0.18, 0.1, 0.08, 1};
                oc.a *= n(l, "alpha", 1.0);
                cairo_set_source_rgba(cr, oc.r, oc.g, oc.b, oc.a);
                cairo_set_line_width(cr, n(tl, "lw", 2.0));
                cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
                cairo_stroke(cr);
            }
            // With the outline switched off the letters are still in the context, so both cases
            // are brought to an empty path before the copy goes in.
            cairo_new_path(cr);
            cairo_append_path(cr, path);
            cairo_path_destroy(path);
            Rgba fc = color(tl["fill"]);
            fc.a *= n(l, "alpha", 1.0);
            cairo_set_source_rgba(cr, fc.r, fc.g, fc.b, fc.a);
            cairo_fill(cr);
        } else {
            throw GenError("layer without a known primitive: " + l.dump());
        }
        cairo_restore(cr);
    }
};

}  // namespace

// Accepts a plain number, a "$name", a list of keys {"k": [...]} or a wave {"a", "b", "f", "p",
// "w"}. The parts are evaluated by the same function, so they may be animated or be variables
// themselves. Anything else throws.
double evalNumber(const Json& v, const FrameTime& ft, double phase, const Json& vars) {
    if (v.is_number()) return v.get<double>();
    if (v.is_string()) {
        std::string s = v.get<std::string>();
        if (!s.empty() && s[0] == '$') {
            auto it = vars.find(s.substr(1));
            if (it == vars.end()) throw GenError("unset variable " + s);
            return evalNumber(*it, ft, phase, vars);
        }
        throw GenError("expected a number, got \"" + s + "\"");
    }
    if (v.is_object()) {
        if (auto k = v.find("k"); k != v.end()) {
            // key values spread evenly over the frames, linear in between
            const auto& keys = *k;
            if (keys.empty()) return 0;
            // The whole part of pos picks the key and the fraction blends it with the next. For
            // the keys 0, 10, 30 and a pos of 1.25 the result is 10 + 20 * 0.25 = 15.
            double pos = ft.u() * double(keys.size() - 1);
            size_t i = size_t(std::floor(pos));
            // Reached on the last key and for a list of one key; there is no next key to blend
            // with.
            if (i + 1 >= keys.size()) return evalNumber(keys.back(), ft, phase, vars);
            double a = evalNumber(keys[i], ft, phase, vars), b = evalNumber(keys[i + 1], ft, phase, vars);
            return a + (b - a) * (pos - double(i));
        }
        double a = v.contains("a") ? evalNumber(v["a"], ft, phase, vars) : 0.0;
        double b = v.contains("b") ? evalNumber(v["b"], ft, phase, vars) : 0.0;
        double f = v.contains("f") ? evalNumber(v["f"], ft, phase, vars) : 1.0;
        double p = v.contains("p") ? evalNumber(v["p"], ft, phase, vars) : 0.0;
        std::string w = v.value("w", std::string("sin"));
        // The phase is added after the frequency is applied, so a shift means the same part of a
        // period at any "f". With "a" 10, "b" 4 and x at 0.25, a sine gives 14.
        double x = (w == "lin" ? ft.u() : ft.t()) * f + p + phase;
        return a + b * wave(w, x);
    }
    throw GenError("expected a number, got " + v.dump());
}

void paint(cairo_t* cr, const Library& lib, const Json& layers, const FrameTime& ft, double w, double h,
           double viewW, double viewH, const Json& vars) {
    Painter p{cr, lib, ft, 0.0, vars};
    cairo_save(cr);
    // Layers are written in view units, viewW x viewH for the whole picture, so one drawing serves
    // any pixel size. The axes scale separately, and a view with other proportions than w x h
    // comes out stretched.
    cairo_scale(cr, w / viewW, h / viewH);
    p.layers(layers);
    cairo_restore(cr);
}

Surface render(const Library& lib, const Json& layers, const FrameTime& ft, int w, int h, double viewW,
               double viewH, const Json& vars) {
    Surface s(w, h);
    cairo_t* cr = cairo_create(s.s);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
    try {
        paint(cr, lib, layers, ft, w, h, viewW, viewH, vars);
    } catch (...) {
        cairo_destroy(cr);  // a bad layer must not leak the context it was drawn in
        throw;
    }
    // A cairo context keeps its first error and ignores later drawing, so one check at the end
    // covers all the calls. It has to be read before the context is destroyed.
    cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    if (status != CAIRO_STATUS_SUCCESS)
        throw GenError(std::string("cairo: ") + cairo_status_to_string(status));
    cairo_surface_flush(s.s);
    return s;
}

// Sizes below 1 become 1, so a surface has at least one pixel. A new one starts fully transparent.
Surface::Surface(int w, int h)
    : s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(w, 1), std::max(h, 1))) {
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) throw GenError("cannot create a picture surface");
}
// Each Surface owns its cairo surface alone: the old one is released, and the source is left with
// null so that its destructor does not destroy the same picture again.
Surface& Surface::operator=(Surface&& o) noexcept {
    if (this != &o) {
        if (s) cairo_surface_destroy(s);
        s = o.s;
        o.s = nullptr;
    }
    return *this;
}
Surface::~Surface() {
    if (s) cairo_surface_destroy(s);
}
int Surface::width() const { return cairo_image_surface_get_width(s); }
int Surface::height() const { return cairo_image_surface_get_height(s); }
// Finds the smallest box around all pixels whose alpha, from 0 to 255, is at least minAlpha. If
// there are none, the result is a default Rect.
Rect opaqueBounds(const Surface& s, unsigned minAlpha) {
    cairo_surface_flush(s.s);
    const unsigned char* data = cairo_image_surface_get_data(s.s);
    int stride = cairo_image_surface_get_stride(s.s);
    int w = s.width(), h = s.height();
    // The bounds start inside out, so the first hit sets all four; x1 still at -1 afterwards means
    // nothing was found.
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y) {
        // Rows are stepped by the stride in bytes, which cairo may choose larger than four times
        // the width.
        const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            // ARGB32 keeps alpha in the top eight bits of a native 32-bit word, so the shift is
            // right on any byte order.
            if ((row[x] >> 24) >= minAlpha) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
    }
    if (x1 < 0) return {};
    // Both ends are inclusive, hence the + 1: columns 3 to 7 are 5 wide.
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

void ensureParentDir(const std::string& path) {
    auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent);
}

void writeText(const std::string& path, const std::string& text) {
    ensureParentDir(path);
    // Binary mode keeps line ends as given on every platform. A failed open leaves the stream in
    // an error state, so the check below reports that as well.
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << text;
    if (!f) throw GenError("cannot write " + path);
}

}  // namespace assetgen
