// Reads SVG path data back, to check where a path lies without comparing
// whole strings.
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace tunedock::testing {

struct PathBox {
    int minX, minY, maxX, maxY;
    int contours;  // "M" commands
};

// The bounding box of every coordinate pair in path data made of M, L, C and
// Z commands with integer coordinates; nothing when the text is not of that form.
inline std::optional<PathBox> ReadPathBox(const std::u16string& path) {
    std::vector<int> numbers;
    PathBox box{1 << 30, 1 << 30, -(1 << 30), -(1 << 30), 0};
    for (std::size_t i = 0; i < path.size();) {
        char16_t c = path[i];
        if (c == u'M') ++box.contours;
        if (c == u'M' || c == u'L' || c == u'C' || c == u'Z' || c == u' ' || c == u',') {
            ++i;
            continue;
        }
        if (c != u'-' && (c < u'0' || c > u'9')) return std::nullopt;
        bool negative = c == u'-';
        if (negative && (++i == path.size() || path[i] < u'0' || path[i] > u'9')) return std::nullopt;
        int value = 0;
        for (; i < path.size() && path[i] >= u'0' && path[i] <= u'9'; ++i) value = value * 10 + (path[i] - u'0');
        numbers.push_back(negative ? -value : value);
    }
    if (numbers.empty() || numbers.size() % 2 != 0) return std::nullopt;
    for (std::size_t i = 0; i < numbers.size(); i += 2) {
        box.minX = std::min(box.minX, numbers[i]);
        box.maxX = std::max(box.maxX, numbers[i]);
        box.minY = std::min(box.minY, numbers[i + 1]);
        box.maxY = std::max(box.maxY, numbers[i + 1]);
    }
    return box;
}

}  // namespace tunedock::testing
