#include "ui/tray/svg_path_data.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <string>

namespace vantrel::tray {
namespace {

class Reader {
public:
    explicit Reader(std::string_view text) : s(text) {}

    bool AtEnd() {
        skipSeparators();
        return i >= s.size();
    }

    bool AtNumber() {
        skipSeparators();
        return i < s.size() && (isDigit(s[i]) || s[i] == '-' || s[i] == '+' || s[i] == '.');
    }

    char Command() { return s[i++]; }

    // std::from_chars and not strtod: Qt sets the C locale from the environment, and a
    // decimal comma there must not turn "9.75" into 9.
    std::optional<double> Number() {
        skipSeparators();
        std::size_t start = i;
        bool negative = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
        std::size_t digitsFrom = i;
        bool digits = false;
        while (i < s.size() && isDigit(s[i])) {
            ++i;
            digits = true;
        }
        if (i < s.size() && s[i] == '.') {
            ++i;
            while (i < s.size() && isDigit(s[i])) {
                ++i;
                digits = true;
            }
        }
        if (!digits) {
            i = start;
            return std::nullopt;
        }
        // from_chars wants a leading digit; "9.75" and ".01" both become "0…" safely.
        std::string token = "0" + std::string(s.substr(digitsFrom, i - digitsFrom));
        double value = 0;
        auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
        if (ec != std::errc() || end != token.data() + token.size()) return std::nullopt;
        return negative ? -value : value;
    }

    // Arc flags are single characters and may touch the next number ("a1 1 0 011 1").
    std::optional<bool> Flag() {
        skipSeparators();
        if (i < s.size() && (s[i] == '0' || s[i] == '1')) return s[i++] == '1';
        return std::nullopt;
    }

private:
    static bool isDigit(char c) { return c >= '0' && c <= '9'; }

    void skipSeparators() {
        while (i < s.size() && (s[i] == ' ' || s[i] == ',' || s[i] == '\t' || s[i] == '\n' || s[i] == '\r'))
            ++i;
    }

    std::string_view s;
    std::size_t i = 0;
};

double angleBetween(double ux, double uy, double vx, double vy) {
    return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
}

// The elliptic arc as cubic Béziers of at most a quarter turn each, from the endpoint form
// of SVG's arc (centre found as in the SVG implementation notes, radii grown if too small).
void arcTo(QPainterPath& path, QPointF from, double rx, double ry, double rotationDeg, bool large, bool sweep,
           QPointF to) {
    if (from == to) return;
    rx = std::abs(rx);
    ry = std::abs(ry);
    if (rx == 0 || ry == 0) {
        path.lineTo(to);
        return;
    }
    const double phi = rotationDeg * std::numbers::pi / 180;
    const double c = std::cos(phi), s = std::sin(phi);
    const double hx = (from.x() - to.x()) / 2, hy = (from.y() - to.y()) / 2;
    const double x1 = c * hx + s * hy, y1 = -s * hx + c * hy;
    const double lambda = x1 * x1 / (rx * rx) + y1 * y1 / (ry * ry);
    if (lambda > 1) {
        rx *= std::sqrt(lambda);
        ry *= std::sqrt(lambda);
    }
    const double num = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
    const double den = rx * rx * y1 * y1 + ry * ry * x1 * x1;
    double coef = std::sqrt(std::max(0.0, num / den));
    if (large == sweep) coef = -coef;
    const double cxp = coef * rx * y1 / ry, cyp = -coef * ry * x1 / rx;
    const double cx = c * cxp - s * cyp + (from.x() + to.x()) / 2;
    const double cy = s * cxp + c * cyp + (from.y() + to.y()) / 2;
    const double theta = angleBetween(1, 0, (x1 - cxp) / rx, (y1 - cyp) / ry);
    double delta = angleBetween((x1 - cxp) / rx, (y1 - cyp) / ry, (-x1 - cxp) / rx, (-y1 - cyp) / ry);
    if (!sweep && delta > 0) delta -= 2 * std::numbers::pi;
    if (sweep && delta < 0) delta += 2 * std::numbers::pi;

    auto map = [&](double ux, double uy) {
        return QPointF(cx + rx * ux * c - ry * uy * s, cy + rx * ux * s + ry * uy * c);
    };
    const int segments =
        std::max(1, static_cast<int>(std::ceil(std::abs(delta) / (std::numbers::pi / 2) - 1e-9)));
    const double step = delta / segments;
    const double k = 4.0 / 3.0 * std::tan(step / 4);
    for (int n = 0; n < segments; ++n) {
        const double a1 = theta + n * step, a2 = a1 + step;
        const QPointF end = n == segments - 1 ? to : map(std::cos(a2), std::sin(a2));
        path.cubicTo(map(std::cos(a1) - k * std::sin(a1), std::sin(a1) + k * std::cos(a1)),
                     map(std::cos(a2) + k * std::sin(a2), std::sin(a2) - k * std::cos(a2)), end);
    }
}

}  // namespace

std::optional<QPainterPath> ParseSvgPathData(std::string_view d) {
    Reader in(d);
    QPainterPath path;
    QPointF cur, start;
    char cmd = 0;
    bool open = false;  // a drawing command after z starts a new subpath at its start

    auto point = [&](bool relative) -> std::optional<QPointF> {
        auto x = in.Number();
        if (!x) return std::nullopt;
        auto y = in.Number();
        if (!y) return std::nullopt;
        return relative ? cur + QPointF(*x, *y) : QPointF(*x, *y);
    };

    while (!in.AtEnd()) {
        if (!in.AtNumber()) {
            cmd = in.Command();
        } else if (cmd == 0 || cmd == 'z' || cmd == 'Z') {
            return std::nullopt;  // numbers with no command to repeat
        }
        if (cmd != 'M' && cmd != 'm' && path.elementCount() == 0) return std::nullopt;
        if (!open && cmd != 'M' && cmd != 'm' && cmd != 'z' && cmd != 'Z') {
            path.moveTo(cur);
            open = true;
        }
        const bool rel = cmd >= 'a';
        switch (cmd) {
            case 'M':
            case 'm': {
                auto p = point(rel);
                if (!p) return std::nullopt;
                path.moveTo(*p);
                cur = start = *p;
                open = true;
                cmd = rel ? 'l' : 'L';  // further pairs are line-tos
                break;
            }
            case 'L':
            case 'l': {
                auto p = point(rel);
                if (!p) return std::nullopt;
                path.lineTo(*p);
                cur = *p;
                break;
            }
            case 'h':
            case 'v': {
                auto n = in.Number();
                if (!n) return std::nullopt;
                cur += cmd == 'h' ? QPointF(*n, 0) : QPointF(0, *n);
                path.lineTo(cur);
                break;
            }
            case 'c': {
                auto c1 = point(true), c2 = point(true), p = point(true);
                if (!c1 || !c2 || !p) return std::nullopt;
                path.cubicTo(*c1, *c2, *p);
                cur = *p;
                break;
            }
            case 'a': {
                auto rx = in.Number(), ry = in.Number(), rot = in.Number();
                if (!rx || !ry || !rot) return std::nullopt;
                auto large = in.Flag(), sweep = in.Flag();
                if (!large || !sweep) return std::nullopt;
                auto p = point(true);
                if (!p) return std::nullopt;
                arcTo(path, cur, *rx, *ry, *rot, *large, *sweep, *p);
                cur = *p;
                break;
            }
            case 'z':
            case 'Z':
                path.closeSubpath();
                cur = start;
                open = false;
                break;
            default:
                return std::nullopt;
        }
    }
    if (path.elementCount() == 0) return std::nullopt;
    return path;
}

}  // namespace vantrel::tray
