// Character references in icon map values: &amp; &lt; &gt; &quot; &apos;
// &nbsp; (case ignored) and decimal &#N; references.
#pragma once

#include <string>
#include <string_view>

namespace tunedock {

// A decimal reference is read as the C library's "%lu;" reads it and cut to
// 16 bits; decoding resumes after the next semicolon (or at the end), so
// "&#x41;" gives nothing. Any other ampersand stands for itself.
std::u16string DecodeEntities(std::u16string_view text);

}  // namespace tunedock
