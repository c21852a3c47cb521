#include "host/serve/byte_range.h"

#include <cctype>
#include <limits>
#include <optional>

namespace tunedock::host {
namespace {

constexpr std::string_view kUnit = "bytes=";

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

bool StartsWithUnit(std::string_view text) {
    if (text.size() < kUnit.size()) return false;
    for (std::size_t i = 0; i < kUnit.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != kUnit[i]) return false;
    return true;
}

// Digits only; a number too large for 64 bits stays at the largest value,
// which lies past the end of any file.
std::optional<std::uint64_t> ParseNumber(std::string_view digits) {
    if (digits.empty()) return std::nullopt;
    constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        auto digit = static_cast<std::uint64_t>(c - '0');
        value = value > (kMax - digit) / 10 ? kMax : value * 10 + digit;
    }
    return value;
}

RangeChoice Part(std::uint64_t first, std::uint64_t last) { return {RangeAnswer::Part, first, last - first + 1}; }

// "-N": the last N bytes.
RangeChoice ChooseSuffix(std::string_view count, std::uint64_t fileSize) {
    std::optional<std::uint64_t> length = ParseNumber(count);
    if (!length) return {};
    if (*length == 0 || fileSize == 0) return {RangeAnswer::Unsatisfiable};
    if (*length > fileSize) length = fileSize;
    return Part(fileSize - *length, fileSize - 1);
}

// "F-L" or "F-": from byte F to L or to the end.
RangeChoice ChooseSpan(std::string_view from, std::string_view to, std::uint64_t fileSize) {
    std::optional<std::uint64_t> first = ParseNumber(from);
    if (!first) return {};
    std::optional<std::uint64_t> last = to.empty() ? std::numeric_limits<std::uint64_t>::max() : ParseNumber(to);
    if (!last || *last < *first) return {};
    if (*first >= fileSize) return {RangeAnswer::Unsatisfiable};
    return Part(*first, std::min(*last, fileSize - 1));
}

}  // namespace

RangeChoice ChooseRange(std::string_view header, std::uint64_t fileSize) {
    header = Trim(header);
    if (!StartsWithUnit(header)) return {};
    std::string_view range = Trim(header.substr(kUnit.size()));
    // Several ranges: the whole file is a valid answer and never more than it.
    if (range.find(',') != std::string_view::npos) return {};
    std::size_t dash = range.find('-');
    if (dash == std::string_view::npos) return {};
    std::string_view from = Trim(range.substr(0, dash));
    std::string_view to = Trim(range.substr(dash + 1));
    if (from.empty()) return ChooseSuffix(to, fileSize);
    return ChooseSpan(from, to, fileSize);
}

}  // namespace tunedock::host
