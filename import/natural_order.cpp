/*
 * Orders names the way people count and reads the number at the start of a tag. Both jobs cut
 * digits out with DigitRun, which moves the caller's position past the run. CompareNatural first
 * compares loosely, by digit value and without ASCII case, and uses the exact text only to break a
 * tie.
 */
#include "import/natural_order.h"

#include "platform/text.h"

namespace tunedock::import {
namespace {

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

std::u16string_view DigitRun(std::u16string_view text, std::size_t& at) {
    std::size_t start = at;
    while (at < text.size() && IsDigit(text[at])) ++at;
    return text.substr(start, at - start);
}

std::u16string_view WithoutLeadingZeros(std::u16string_view digits) {
    // The last digit always stays, so "000" becomes "0" and not an empty run.
    std::size_t zeros = 0;
    while (zeros + 1 < digits.size() && digits[zeros] == u'0') ++zeros;
    return digits.substr(zeros);
}

// Digit runs by value: the longer run without leading zeros is the larger.
int CompareDigitRuns(std::u16string_view a, std::u16string_view b) {
    a = WithoutLeadingZeros(a);
    b = WithoutLeadingZeros(b);
    // No conversion to a number, so runs of any length compare without overflow: "007" becomes "7"
    // and sorts before "10".
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return a.compare(b);
}

int CompareLoosely(std::u16string_view a, std::u16string_view b) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (IsDigit(a[i]) && IsDigit(b[j])) {
            if (int order = CompareDigitRuns(DigitRun(a, i), DigitRun(b, j))) return order;
            continue;
        }
        char16_t left = ToLowerAscii(a[i++]);
        char16_t right = ToLowerAscii(b[j++]);
        if (left != right) return left < right ? -1 : 1;
    }
    // One text is the beginning of the other here, and the shorter sorts first.
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return 0;
}

}  // namespace

std::uint64_t LeadingNumber(std::u16string_view tag) {
    std::u16string_view trimmed = TrimCSpace(tag);
    std::size_t at = 0;
    std::u16string_view digits = DigitRun(trimmed, at);
    if (digits.empty()) return kNoNumber;
    std::uint64_t value = 0;
    for (char16_t digit : digits) {
        // Up to this bound, value * 10 + 9 stays below kNoNumber, so a real number is never taken
        // for a missing one.
        if (value > (kNoNumber - 10) / 10) return kNoNumber - 1;  // absurdly large: last of the numbered
        value = value * 10 + static_cast<std::uint64_t>(digit - u'0');
    }
    return value;
}

int CompareNatural(std::u16string_view a, std::u16string_view b) {
    // "track 02" and "track 2" tie loosely; the exact text then puts "track 02" first.
    if (int order = CompareLoosely(a, b)) return order;
    return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

}  // namespace tunedock::import
