// The publish sub-folder rules and the folders that publishing writes into.
#include "publish/sub_folders.h"

#include <optional>

#include "core/track_line.h"
#include "platform/text.h"
#include "publish/path_functions.h"

namespace tunedock {
namespace {

enum PublishRuleField { kRuleExtension = 0, kRuleSubFolder = 1 };

// The file-name part ends the path after its last backslash, slash or colon;
// the extension runs from the last dot of that part, without the dot.
std::optional<std::u16string> ExtensionOf(std::u16string_view fileName) {
    std::size_t separator = fileName.find_last_of(u"\\/:");
    std::u16string_view name = separator == std::u16string_view::npos ? fileName : fileName.substr(separator + 1);
    std::size_t dot = name.rfind(u'.');
    if (dot == std::u16string_view::npos) return std::nullopt;
    return ToLowerAscii(name.substr(dot + 1));
}

}  // namespace

std::u16string PublishSubFolder(StringArray& rules, std::u16string_view fileName) {
    std::optional<std::u16string> extension = ExtensionOf(fileName);
    if (!extension) return {};
    std::u16string subFolder;
    for (std::u16string& rule : rules) {
        for (char16_t& c : rule) c = ToLowerAscii(c);
        if (FieldAt(rule, kRuleExtension) == *extension) subFolder = FieldAt(rule, kRuleSubFolder);
    }
    return subFolder;
}

}  // namespace tunedock

std::u16string CArdvaneExtension::GetPublishSubFolder(const char16_t* fileName) {
    return tunedock::PublishSubFolder(m_arrPublishFolders, tunedock::ArgText(fileName));
}

std::u16string CArdvaneExtension::PrepareImagesFolder(const char16_t* root, const char16_t* fileName) {
    std::u16string subFolder = GetPublishSubFolder(fileName);
    tunedock::CreateFolderPath(std::u16string(tunedock::ArgText(root)) + subFolder);
    if (!subFolder.empty()) subFolder += tunedock::kPathSeparator;
    return subFolder;
}

std::u16string CArdvaneExtension::GetPublishRoot(const char16_t* folder) {
    return m_strRootFolder.empty() ? std::u16string(tunedock::ArgText(folder)) : m_strRootFolder;
}

std::u16string CArdvaneExtension::GetSharedFolder() { return m_strSharedFolder; }
