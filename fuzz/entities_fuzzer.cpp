// Arbitrary bytes as a map value: decoding never reads outside the text and
// never makes it longer, since every reference is at least as long as what it
// stands for.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "icons/entities.h"
#include "platform/text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tunedock;
    std::u16string text = FromWindows1252(std::string_view(reinterpret_cast<const char*>(data), size));
    if (DecodeEntities(text).size() > text.size()) std::abort();
    return 0;
}
