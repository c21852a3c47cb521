// The host calls the virtual operations by position, so the header's order
// is the interface. Under the Itanium C++ ABI a pointer to a virtual member
// holds 1 + its byte offset in the vtable; the destructor takes the first
// two entries (complete and deleting), so slot s sits at entry s + 1.
#include <tunedock/extension.h>

#include <gtest/gtest.h>

#include <cstring>

namespace {

template <typename Member>
std::ptrdiff_t VtableEntry(Member member) {
    static_assert(sizeof(Member) == 2 * sizeof(void*));
    std::uintptr_t pointer = 0;
    std::memcpy(&pointer, &member, sizeof pointer);
    EXPECT_EQ(pointer % 2, 1u) << "not a virtual function";
    return static_cast<std::ptrdiff_t>((pointer - 1) / sizeof(void*));
}

struct SlotRow {
    const char* name;
    int slot;
    std::ptrdiff_t entry;
};

#define SLOT(name, slot) \
    SlotRow { #name, slot, VtableEntry(&CArdvaneExtension::name) }

TEST(SlotOrder, EveryOperationSitsInItsSlot) {
    const SlotRow rows[] = {
        SLOT(GetVersion, 1),
        SLOT(Draw, 2),
        SLOT(Properties, 3),
        SLOT(GetHtml, 4),
        SLOT(GetHeaderHtml, 5),
        SLOT(CopyFiles, 6),
        SLOT(Move, 7),
        SLOT(Serialize, 8),
        SLOT(UseDIV, 9),
        SLOT(GetMinimumSize, 10),
        SLOT(GetBkColor, 11),
        SLOT(GetBkImage, 12),
        SLOT(GetUniqueName, 13),
        SLOT(SetUniqueName, 14),
        SLOT(SetStyleSheet, 15),
        SLOT(SetID, 16),
        SLOT(IncludePngFix, 17),
        SLOT(GetURLCount, 18),
        SLOT(GetURL, 19),
        SLOT(SetURL, 20),
        SLOT(GetStartofPageHTML, 21),
        SLOT(GetAssetCount, 22),
        SLOT(GetAssetFileName, 23),
        SLOT(SetAssetFileName, 24),
        SLOT(GetDocumentReadyScript, 25),
        SLOT(IncludeResource, 26),
        SLOT(GetTheme, 27),
        SLOT(SetPublishFolders, 28),
        SLOT(SetSiteStructure, 29),
        SLOT(SetRootFolder, 30),
        SLOT(SetSharedFolder, 31),
        SLOT(GetBeginOfBodyHTML, 32),
        SLOT(GetEndOfBodyHTML, 33),
        SLOT(GetCSS, 34),
        SLOT(IncludeFonts, 35),
        SLOT(GetDisplayMode, 36),
        SLOT(LoadBreakpointData, 37),
        SLOT(GetBreakPointCSS, 38),
        SLOT(SetFontLibraryFolder, 39),
        SLOT(GetFontLibrary, 40),
    };
    ASSERT_EQ(std::size(rows), 40u) << "slots 1 to 40 after the destructor";
    for (const SlotRow& row : rows) EXPECT_EQ(row.entry, row.slot + 1) << row.name;
}

TEST(SlotOrder, TheClassHasNoBase) {
    EXPECT_TRUE(std::is_polymorphic_v<CArdvaneExtension>);
    EXPECT_TRUE(std::has_virtual_destructor_v<CArdvaneExtension>);
}

}  // namespace
