// The publish sub-folder rules and the folders that publishing writes into.
#include "core/sub_folders.h"

#include <optional>

#include "platform/path_functions.h"
#include "platform/text.h"
#include "platform/track_line.h"

namespace tunedock {
namespace {

// Positions of a rule's fields as FieldAt takes them.
enum PublishRuleField { kRuleExtension = 0, kRuleSubFolder = 1 };

std::optional<std::u16string_view> ExtensionOf(std::u16string_view fileName) { return FileExtension(fileName); }

}  // namespace

// Rules are kept in reverse order, so that Match, which stops at its first hit, lets the last rule
// for an extension win: with mp3 to "audio" and later mp3 to "music", the answer is "music".
SubFolderRules::SubFolderRules(const StringArray& rules) {
    for (auto rule = rules.rbegin(); rule != rules.rend(); ++rule) {
        std::u16string lower = ToLowerAscii(*rule);
        std::u16string_view subFolder = FieldAt(lower, kRuleSubFolder);
        // A rejected rule is dropped whole, so an earlier rule for the same extension can still
        // apply.
        if (!IsContainedSubFolder(subFolder)) continue;
        // Both fields are views into lower, which ends with this pass, so they are copied.
        m_rules.push_back({std::u16string(FieldAt(lower, kRuleExtension)), std::u16string(subFolder)});
    }
}

std::optional<std::size_t> SubFolderRules::Match(std::u16string_view fileName) const {
    std::optional<std::u16string_view> extension = ExtensionOf(fileName);
    if (!extension) return std::nullopt;
    for (std::size_t i = 0; i < m_rules.size(); ++i)
        if (EqualsLowered(m_rules[i].extension, *extension)) return i;
    return std::nullopt;
}

// The view points into m_rules and must not outlive this object; it is empty when no rule matches.
std::u16string_view SubFolderRules::SubFolderOf(std::u16string_view fileName) const {
    std::optional<std::size_t> rule = Match(fileName);
    return rule ? std::u16string_view(m_rules[*rule].subFolder) : std::u16string_view();
}

// Lowers the caller's rules in place, but leaves them untouched for a name without an extension.
std::u16string PublishSubFolder(StringArray& rules, std::u16string_view fileName) {
    if (!ExtensionOf(fileName)) return {};
    for (std::u16string& rule : rules)
        for (char16_t& c : rule) c = ToLowerAscii(c);
    return std::u16string(SubFolderRules(rules).SubFolderOf(fileName));
}

}  // namespace tunedock

std::u16string tunedock::core::PlayerSubFolder(CArdvaneExtension& player, const char16_t* fileName) {
    return tunedock::PublishSubFolder(player.m_arrPublishFolders, tunedock::ArgText(fileName));
}

// Root and sub-folder are joined with no separator between them. The result ends in one unless it
// is empty, so a file name can follow directly.
std::u16string tunedock::core::PrepareImagesFolder(CArdvaneExtension& player, const char16_t* root,
                                                   const char16_t* fileName) {
    std::u16string subFolder = PlayerSubFolder(player, fileName);
    tunedock::CreateFolderPath(std::u16string(tunedock::ArgText(root)) + subFolder);
    if (!subFolder.empty()) subFolder += tunedock::kPathSeparator;
    return subFolder;
}

// The player's own root folder, when set, wins over the argument.
std::u16string tunedock::core::PublishRoot(const CArdvaneExtension& player, const char16_t* folder) {
    return player.m_strRootFolder.empty() ? std::u16string(tunedock::ArgText(folder)) : player.m_strRootFolder;
}

std::u16string tunedock::core::SharedFolder(const CArdvaneExtension& player) { return player.m_strSharedFolder; }
