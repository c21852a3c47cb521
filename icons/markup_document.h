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

// One node: a name, a raw value and ordered children, all kept by its
// document. Children are linked by their number in the document (0: none),
// which keeps a node small when a map has hundreds of thousands of them.
class CMarkupNode {
public:
    std::u16string_view Name() const { return {m_name, m_nameLength}; }
    // The value as written between the quotes or delimiters in the text.
    std::u16string_view RawValue() const { return {m_value, m_valueLength}; }
    // The value with its character references decoded.
    std::u16string GetValue() const;

private:
    friend class CMarkupDocument;

    const char16_t* m_name = u"";
    const char16_t* m_value = u"";
    std::uint32_t m_nameLength = 0;
    std::uint32_t m_valueLength = 0;
    std::uint32_t m_firstChild = 0;
    std::uint32_t m_lastChild = 0;
    std::uint32_t m_nextSibling = 0;
    std::uint32_t m_cursor = 0;  // the child GetNextChild answers next
};

// Owns the root, every node under it and the text they were read from; nodes live
// until Reset or the document's end. One walk at a time per node (each node
// has one cursor).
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

    // Node numbers start at 1; the root has none.
    static constexpr std::size_t kBlockNodes = 2048;

    CMarkupNode* Node(std::uint32_t number) {
        return number ? &m_nodeBlocks[(number - 1) / kBlockNodes][(number - 1) % kBlockNodes] : nullptr;
    }
    int ParseOwnedText(std::u16string text);
    // A new last child of parent named name, which must outlive the tree: a
    // literal, a view of m_text or one of m_names.
    CMarkupNode* AddChild(CMarkupNode* parent, std::u16string_view name);

    CMarkupNode m_root;
    std::u16string m_text;  // the text read; names and values are views of it
    std::vector<std::unique_ptr<CMarkupNode[]>> m_nodeBlocks;
    std::uint32_t m_nodeCount = 0;
    std::deque<std::u16string> m_names;  // names given to CreateChild
};

}  // namespace tunedock
