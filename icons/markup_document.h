// The icon map reader: JSON text read into a small tree of named nodes with
// raw values, which the catalogue walks to make its icon map entries.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "icons/json_tokenizer.h"

namespace tunedock {

class CMarkupDocument;

// One node: a name, a raw value and ordered children. Names and values read
// from a text are views of the document's own copy of it.
class CMarkupNode {
public:
    std::u16string_view Name() const { return m_name; }
    // The value as written between the quotes or delimiters in the text.
    std::u16string_view RawValue() const { return m_value; }
    // The value with its character references decoded.
    std::u16string GetValue() const;

private:
    friend class CMarkupDocument;

    std::u16string_view m_name;
    CMarkupNode* m_firstChild = nullptr;
    CMarkupNode* m_lastChild = nullptr;
    CMarkupNode* m_nextSibling = nullptr;
    CMarkupNode* m_cursor = nullptr;  // the child GetNextChild answers next
    std::u16string_view m_value;
};

// Owns the root and every node under it; nodes live until Reset or the
// document's end. One walk at a time per node (each node has one cursor).
class CMarkupDocument {
public:
    CMarkupDocument();
    ~CMarkupDocument();
    CMarkupDocument(const CMarkupDocument&) = delete;
    CMarkupDocument& operator=(const CMarkupDocument&) = delete;

    // The file's bytes as Windows-1252 text up to the first zero byte.
    // kJsonOk, kJsonInvalid (also: the file cannot be read) or kJsonIncomplete.
    int LoadJsonFile(std::u16string_view path);
    // The same results; on kJsonOk the root is named "JSON" and holds the tree.
    int ParseJson(std::u16string_view text);

    // Deletes every node under the root and empties the root.
    void Reset();

    CMarkupNode& Root() { return m_root; }

    // The first child (and the cursor placed after it), or null.
    CMarkupNode* GetFirstChild(CMarkupNode* node);
    // The child at the cursor (and the cursor moved on), or null after the last.
    CMarkupNode* GetNextChild(CMarkupNode* node);

    // A new last child of parent, named name without its surrounding white
    // space; null when there is no parent.
    CMarkupNode* CreateChild(CMarkupNode* parent, std::u16string_view name);

private:
    class Builder;

    int ParseOwnedText(std::u16string text);
    // name must outlive the document's tree: a view of m_text, a literal or an owned name.
    CMarkupNode* AddChild(CMarkupNode* parent, std::u16string_view name);

    CMarkupNode m_root;
    std::u16string m_text;
    std::vector<std::unique_ptr<CMarkupNode[]>> m_nodeBlocks;
    std::size_t m_lastBlockSize = 0;
    std::size_t m_usedInLastBlock = 0;
    std::deque<std::u16string> m_ownedNames;
};

}  // namespace tunedock
