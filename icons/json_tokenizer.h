// JSON text cut into typed tokens that point into the text, nothing copied.
// Lenient where icon map files need it (a slash starts a comment to the end
// of the line, an unterminated string ends the text quietly, a primitive may
// hold any printable ASCII character), strict about escapes, control
// characters in primitives and mismatched brackets.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace tunedock {

enum JsonTokenType : std::int32_t {
    kJsonUnset = 0,
    kJsonObject = 1,
    kJsonArray = 2,
    kJsonString = 3,
    kJsonPrimitive = 4,
};

// Results of the reader.
constexpr int kJsonOk = 0;
constexpr int kJsonInvalid = -2;     // bad escape, bad character, mismatched bracket, unreadable file
constexpr int kJsonIncomplete = -3;  // an object or array still open at the end

struct CJsonToken {
    std::int32_t type = kJsonUnset;
    std::int32_t start = -1;  // first character; for a string the one after the opening quote
    std::int32_t end = -1;    // one past the last; a string's closing quote; -1 while a bracket is open
    std::int32_t size = 0;    // direct sub-tokens: an object's keys, an array's elements, a key's value
    std::int32_t parent = -1;
};

// Cuts text (up to its first zero character) into tokens, replacing what
// tokens held. Answers kJsonOk, kJsonInvalid or kJsonIncomplete.
int TokenizeJson(std::u16string_view text, std::vector<CJsonToken>& tokens);

}  // namespace tunedock
