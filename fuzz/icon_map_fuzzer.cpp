// Arbitrary bytes as an icon map file's text: the reader answers 0, -2 or -3,
// leaves an empty tree on failure, and every node of a tree can be walked and
// its value decoded, however deep the tree is.
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "icons/markup_document.h"
#include "platform/text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tunedock;
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CMarkupDocument document;
    int result = document.ParseJson(FromWindows1252(bytes));
    if (result != kJsonOk && result != kJsonInvalid && result != kJsonIncomplete) std::abort();
    CMarkupNode* root = &document.Root();
    if (result != kJsonOk && (document.GetFirstChild(root) || !root->Name().empty())) std::abort();
    std::vector<CMarkupNode*> pending{root};
    while (!pending.empty()) {
        CMarkupNode* node = pending.back();
        pending.pop_back();
        node->GetValue();
        for (CMarkupNode* child = document.GetFirstChild(node); child; child = document.GetNextChild(node))
            pending.push_back(child);
    }
    return 0;
}
