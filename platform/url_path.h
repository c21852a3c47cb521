// Addresses of published files: a name is written into a page so that any
// name the file system takes ("#", "?", "%", spaces at either end, tabs,
// line breaks, letters beyond ASCII) reaches the very file it names.
#pragma once

#include <string>
#include <string_view>

namespace tunedock {

// Each "/"-separated segment of the path percent-encoded as RFC 3986 has it:
// letters, digits, "-._~" and the sub-delimiters "!$&'()*+,;=" stay, every
// other character becomes "%XX" per byte of its UTF-8 form. "/" stays the
// separator. Ordinary names come back unchanged.
std::u16string EncodeUrlPath(std::u16string_view path);

// The same without a copy for the ordinary name: answers path itself when
// nothing needs encoding, else the encoded text, kept in storage.
std::u16string_view EncodeUrlPath(std::u16string_view path, std::u16string& storage);

}  // namespace tunedock
