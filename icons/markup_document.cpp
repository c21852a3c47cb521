// Icon map files: JSON text in the Windows-1252 code page, read into a tree.
#include "icons/markup_document.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "icons/entities.h"
#include "platform/text.h"

namespace tunedock {
namespace {

constexpr std::u16string_view kRootName = u"JSON";
constexpr std::u16string_view kUnknownName = u"unknown";

// A map file's text: its bytes up to the first zero byte, as Windows-1252.
bool ReadAnsiFile(std::u16string_view path, std::u16string& text) {
    const std::filesystem::path filePath(ToUtf8(path));
    std::error_code failure;
    // On POSIX systems a directory can open as a stream and fail only when read, so it is turned
    // away first. An error from this check counts as "not a directory" and leaves the verdict to
    // the open below.
    if (std::filesystem::is_directory(filePath, failure)) return false;
    std::ifstream file(filePath, std::ios::binary);
    if (!file) return false;
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) return false;
    // Without a zero byte find gives npos, the largest size_t, so min keeps the whole size;
    // "ab\0cd" is cut to 2 bytes.
    bytes.resize(std::min(bytes.size(), bytes.find('\0')));
    text = FromWindows1252(bytes);
    return true;
}

}  // namespace

std::u16string CMarkupNode::GetValue() const { return DecodeEntities(RawValue()); }

// Builds the tree from the tokens as a recursive descent would, with an
// explicit stack so that nesting depth costs heap, not call stack. Each
// container token is a frame; its members are visited by position, and every
// visit reports how many tokens it used, exactly as the recursive form.
class CMarkupDocument::Builder {
public:
    // The text must be the document's own m_text, because the nodes keep pointers into it after
    // the builder is gone.
    Builder(CMarkupDocument& document, std::u16string_view text, const std::vector<CJsonToken>& tokens)
        : m_document(document), m_text(text), m_tokens(tokens) {}

    // Returns the number of tokens used from first on. A lone leaf never enters the loop; a
    // container runs until its own frame is popped.
    std::int64_t Build(std::int64_t first, std::int64_t remaining, CMarkupNode* node) {
        std::int64_t used = Visit({first, remaining, node});
        while (!m_stack.empty()) {
            Call call;
            // NextCall copies what it needs into call before Visit runs, since Visit may push a
            // frame and so move every frame in m_stack.
            if (NextCall(m_stack.back(), call)) {
                used = Visit(call);
                if (used != kPushed) m_stack.back().used += used;
                continue;
            }
            // The extra one is the container's own token. For {"a":1} the key and the value use 1
            // each, so the object reports 3, and its parent's next position lies just past it.
            used = m_stack.back().used + 1;
            m_stack.pop_back();
            if (!m_stack.empty()) m_stack.back().used += used;
        }
        return used;
    }

private:
    static constexpr std::int64_t kPushed = -1;

    struct Call {
        std::int64_t index;
        std::int64_t remaining;
        CMarkupNode* node;  // null: the tokens are used up and stored nowhere
    };

    struct Frame {
        Call call;
        // Taken from the token's size: the elements of an array, or the keys of an object, whose
        // values are not counted apart.
        std::int32_t members;
        std::int32_t visited = 0;
        std::int64_t used = 0;
        bool valuePending = false;  // objects: the current member's value is next
        // Chosen when the key is visited and kept for the value's turn, because the key's own call
        // may carry a null node.
        CMarkupNode* valueNode = nullptr;
        std::u16string_view elementName;  // arrays
    };

    std::u16string_view TokenText(const CJsonToken& token) const {
        return m_text.substr(static_cast<std::size_t>(token.start), static_cast<std::size_t>(token.end - token.start));
    }
    void SetValue(CMarkupNode& node, const CJsonToken& token) {
        std::u16string_view value = TokenText(token);
        node.m_value = value.data();
        node.m_valueLength = static_cast<std::uint32_t>(value.size());
    }
    void SetName(CMarkupNode& node, const CJsonToken& token) {
        std::u16string_view name = TokenText(token);
        node.m_name = name.data();
        node.m_nameLength = static_cast<std::uint32_t>(name.size());
    }
    std::int64_t TokenCount() const { return static_cast<std::int64_t>(m_tokens.size()); }

    // A leaf's token count, or kPushed when a container's frame was pushed.
    std::int64_t Visit(const Call& call) {
        // The index check is needed besides remaining: NextCall does not take the container's own
        // token off remaining, so that count alone could let a visit run past the last token.
        if (call.remaining == 0 || call.index >= TokenCount()) return 0;
        const CJsonToken& token = m_tokens[static_cast<std::size_t>(call.index)];
        switch (token.type) {
            case kJsonPrimitive:
                // A primitive with a size above zero stands where a key would; it is counted but
                // leaves the node's name and value alone.
                if (token.size == 0 && call.node) SetValue(*call.node, token);
                return 1;
            case kJsonString:
                if (!call.node) return 1;
                if (token.size == 0)
                    SetValue(*call.node, token);
                else
                    SetName(*call.node, token);  // a key names its node as written, untrimmed
                return 1;
            case kJsonObject:
            case kJsonArray:
                m_stack.push_back(NewFrame(call, token));
                return kPushed;
            default:
                return 0;
        }
    }

    Frame NewFrame(const Call& call, const CJsonToken& token) const {
        Frame frame{call, token.size, 0, 0, false, nullptr, {}};
        if (token.type == kJsonArray) {
            // A string as parent token means the array is a key's value, so its elements take that
            // key, trimmed. An array at the top or directly inside another array has no key, and
            // its elements are named "unknown".
            bool keyed = token.parent != -1 && m_tokens[static_cast<std::size_t>(token.parent)].type == kJsonString;
            frame.elementName =
                keyed ? TrimCSpace(TokenText(m_tokens[static_cast<std::size_t>(token.parent)])) : kUnknownName;
        }
        return frame;
    }

    // Fills call with the next token to visit, or returns false when the frame is done. An object
    // takes two turns per member, key then value; an array takes one per element.
    bool NextCall(Frame& frame, Call& call) {
        // The 1 steps over the container's own token: with the container at index 4 and 3 tokens
        // used inside it, the next one is 8.
        const std::int64_t next = frame.call.index + frame.used + 1;
        const std::int64_t remaining = frame.call.remaining - frame.used;
        if (m_tokens[static_cast<std::size_t>(frame.call.index)].type == kJsonArray) {
            if (frame.visited == frame.members) return false;
            ++frame.visited;
            call = {next, remaining, Child(frame.call.node, frame.elementName)};
            return true;
        }
        if (frame.valuePending) {
            frame.valuePending = false;
            call = {next, remaining, frame.valueNode};
            return true;
        }
        if (frame.visited == frame.members) return false;
        ++frame.visited;
        // A key followed by an array gives the array's elements to this node,
        // named after the key; any other member becomes one child named by its key.
        bool arrayFollows = next + 1 < TokenCount() && m_tokens[static_cast<std::size_t>(next + 1)].type == kJsonArray;
        // The new child starts without a name; visiting the key gives it one through SetName. With
        // {"a":[1,2]} no child is made here, and the array's frame later adds two nodes named "a"
        // to the object's node.
        frame.valueNode = arrayFollows ? frame.call.node : Child(frame.call.node, u"");
        frame.valuePending = true;
        // The key of an array is visited with a null node, as SetName would otherwise rename the
        // object's own node after the key. The visit still counts its token.
        call = {next, remaining, arrayFollows ? nullptr : frame.valueNode};
        return true;
    }

    CMarkupNode* Child(CMarkupNode* parent, std::u16string_view name) {
        // Null is handed down, so a subtree that is stored nowhere still has its tokens counted.
        return parent ? m_document.AddChild(parent, name) : nullptr;
    }

    CMarkupDocument& m_document;
    std::u16string_view m_text;
    const std::vector<CJsonToken>& m_tokens;
    std::vector<Frame> m_stack;
};

CMarkupDocument::CMarkupDocument() = default;
CMarkupDocument::~CMarkupDocument() = default;

int CMarkupDocument::LoadJsonFile(std::u16string_view path) {
    Reset();
    std::u16string text;
    try {
        if (!ReadAnsiFile(path, text)) return kJsonInvalid;
    } catch (const std::exception&) {
        // Anything thrown while reading, such as a failed allocation, ends as kJsonInvalid with
        // the document empty. Parsing stays outside the try, so what it throws reaches the caller.
        return kJsonInvalid;
    }
    return ParseOwnedText(std::move(text));
}

// The copy is made before ParseOwnedText resets the document, so text may itself be a view into
// this document.
int CMarkupDocument::ParseJson(std::u16string_view text) { return ParseOwnedText(std::u16string(text)); }

int CMarkupDocument::ParseOwnedText(std::u16string text) {
    Reset();
    std::vector<CJsonToken> tokens;
    int result = TokenizeJson(text, tokens);
    // On failure the document stays as Reset left it: no children and an unnamed root.
    if (result != kJsonOk) return result;
    // Tokens hold offsets, so they survive the move. Pointers would not: a short string keeps its
    // characters inside the object, which is why the nodes are built only from m_text.
    m_text = std::move(text);
    m_root.m_name = kRootName.data();
    m_root.m_nameLength = static_cast<std::uint32_t>(kRootName.size());
    Builder(*this, m_text, tokens).Build(0, static_cast<std::int64_t>(tokens.size()), &m_root);
    return kJsonOk;
}

void CMarkupDocument::Reset() {
    // The root's links are node numbers into the blocks cleared next, so they must go too. Node
    // pointers and views held by callers are dead after this.
    m_root = CMarkupNode();
    m_nodeBlocks.clear();
    m_nodeCount = 0;
    m_names.clear();
    m_text.clear();
}

CMarkupNode* CMarkupDocument::GetFirstChild(CMarkupNode* node) {
    if (!node) return nullptr;
    CMarkupNode* first = Node(node->m_firstChild);
    // The cursor is 0 both for no child and for an only child, which makes the following
    // GetNextChild return null.
    node->m_cursor = first ? first->m_nextSibling : 0;
    return first;
}

CMarkupNode* CMarkupDocument::GetNextChild(CMarkupNode* node) {
    // The cursor is also 0 before any GetFirstChild. A child appended once the walk has handed out
    // the last one is not seen, as the cursor has already run out.
    if (!node || !node->m_cursor) return nullptr;
    CMarkupNode* child = Node(node->m_cursor);
    node->m_cursor = child->m_nextSibling;
    return child;
}

CMarkupNode* CMarkupDocument::CreateChild(CMarkupNode* parent, std::u16string_view name) {
    if (!parent) return nullptr;
    // A deque does not move its strings when it grows at the end, so the names that earlier nodes
    // point to stay in place.
    return AddChild(parent, m_names.emplace_back(TrimCSpace(name)));
}

CMarkupNode* CMarkupDocument::AddChild(CMarkupNode* parent, std::u16string_view name) {
    // A new block is due at counts 0, 2048, 4096 and so on. Blocks never move, so node pointers
    // stay valid while the tree grows; node 2049 is slot 0 of the second block.
    if (m_nodeCount % kBlockNodes == 0) m_nodeBlocks.push_back(std::make_unique<CMarkupNode[]>(kBlockNodes));
    std::uint32_t number = ++m_nodeCount;
    CMarkupNode* child = Node(number);
    child->m_name = name.data();
    child->m_nameLength = static_cast<std::uint32_t>(name.size());
    if (parent->m_lastChild)
        Node(parent->m_lastChild)->m_nextSibling = number;
    else
        parent->m_firstChild = number;
    parent->m_lastChild = number;
    return child;
}

}  // namespace tunedock
