// Where published files go: the host's rules "EXT|SUB" send files of a type
// to a sub-folder of their own.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <tunedock/extension.h>

#include "platform/path_functions.h"

namespace tunedock {

// The one reading of the rules, for the files that publishing copies and the
// addresses that the markup writes alike: lower-case; of the rules for one
// extension the last wins; a rule whose sub-folder would leave the folder
// counts as absent.
class SubFolderRules {
public:
    struct Rule {
        std::u16string extension;
        std::u16string subFolder;
    };

    explicit SubFolderRules(const StringArray& rules);

    // The rule that the type of the file takes (a path's own name decides,
    // its extension after the last dot), as an index into Rules(); nothing
    // when no rule names it.
    std::optional<std::size_t> Match(std::u16string_view fileName) const;
    // That rule's sub-folder, or the empty text.
    std::u16string_view SubFolderOf(std::u16string_view fileName) const;

    const std::vector<Rule>& Rules() const { return m_rules; }

private:
    std::vector<Rule> m_rules;  // the later rules first
};

// The sub-folder that the rules give the file's type, lower-case, or the
// empty text. Once the file has an extension the rules are lower-cased in
// place.
std::u16string PublishSubFolder(StringArray& rules, std::u16string_view fileName);

}  // namespace tunedock

namespace tunedock::core {

// The player's publish rules applied to the file's name (the rules are
// lower-cased in place).
std::u16string PlayerSubFolder(CArdvaneExtension& player, const char16_t* fileName);

// Creates root plus the file's sub-folder and answers the sub-folder with a
// separator after it, or the empty text when the rules give none.
std::u16string PrepareImagesFolder(CArdvaneExtension& player, const char16_t* root, const char16_t* fileName);

// The player's publish root when it has one, else folder.
std::u16string PublishRoot(const CArdvaneExtension& player, const char16_t* folder);

std::u16string SharedFolder(const CArdvaneExtension& player);

}  // namespace tunedock::core
