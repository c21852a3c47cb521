/*
 * Feeds dialog templates in their text form to the reader and checks the parsed dialog or the
 * error text. One test reads a template written inline that uses the parts of the format, one runs
 * a folder of broken fixture files, one builds templates just over the size limits, and the last
 * reads the dialogs carried as module resources. The reader returns success as a bool and fills
 * the dialog and the error passed to it.
 */
#include "platform/dialog_template.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/resources.h"

namespace tunedock {
namespace {

using ::testing::HasSubstr;

// The span only points into the string, so the string has to live until the reader returns. A
// temporary passed within the same expression does.
std::span<const std::uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Reads raw bytes, so line endings, NULs and invalid UTF-8 reach the reader unchanged. A file that
// can't be opened gives an empty string, which a case expecting another error then reports.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

TEST(DialogTemplate, ReadsEveryPart) {
    // Mixes CRLF and LF line ends, a comment and a blank line, so the reader has to accept all of
    // them before the dialog line.
    const std::string text =
        "tunedock-dialog 1\r\n"
        "# a comment\n"
        "\n"
        "dialog 31963 \"Track \\\"one\\\"\" 360 125 popup caption\n"
        "font 8 \"MS Sans Serif\"\n"
        "control -1 label \"Filename:\" 7 8 56 8\n"
        "control 276 combobox \"\" 79 165 80 49 dropdownlist vscroll tabstop\n"
        "item \"Font Awesome\"\n"
        "item \"Caf\xC3\xA9\"\n"
        "control 1 button \"OK\" 249 104 50 14 default tabstop\n"
        "control 5110 checkbox \"Remember\" 14 371 200 10 tabstop\n";
    DialogTemplate dialog;
    std::string error;
    ASSERT_TRUE(ReadDialogTemplate(Bytes(text), dialog, error)) << error;
    EXPECT_EQ(dialog.id, 31963);
    EXPECT_EQ(dialog.caption, u"Track \"one\"");
    EXPECT_EQ(dialog.width, 360);
    EXPECT_EQ(dialog.height, 125);
    EXPECT_EQ(dialog.style, kStylePopup | kStyleCaption);
    EXPECT_EQ(dialog.fontPoints, 8);
    EXPECT_EQ(dialog.fontFace, u"MS Sans Serif");
    ASSERT_EQ(dialog.controls.size(), 4u);
    // The label was written with id -1, the value for controls that need no id of their own.
    EXPECT_EQ(dialog.controls[0].id, kStaticControlId);
    EXPECT_EQ(dialog.controls[0].kind, ControlKind::kLabel);
    EXPECT_EQ(dialog.controls[1].style, kDropDownList | kVScroll | kTabStop);
    // The two UTF-8 bytes C3 A9 come out as the single UTF-16 unit U+00E9. Items belong to the
    // combobox line above them.
    EXPECT_EQ(dialog.controls[1].items, (std::vector<std::u16string>{u"Font Awesome", u"Caf\u00E9"}));
    const DialogControl& ok = dialog.controls[2];
    EXPECT_EQ(ok.caption, u"OK");
    EXPECT_EQ(ok.rect.x, 249);
    EXPECT_EQ(ok.rect.y, 104);
    EXPECT_EQ(ok.rect.width, 50);
    EXPECT_EQ(ok.rect.height, 14);
    EXPECT_EQ(ok.style, kDefaultButton | kTabStop);
    EXPECT_EQ(dialog.controls[3].kind, ControlKind::kCheckBox);
    EXPECT_EQ(dialog.controls[3].caption, u"Remember");
}

TEST(DialogTemplate, EveryMalformedFixtureFailsWithItsLine) {
    struct Case {
        const char* file;
        const char* error;
    };
    // Line numbers count from 1 and include the header line. Errors about something absent from
    // the whole file, such as the font line, have no number.
    const Case cases[] = {
        {"empty.dlg", "empty template"},
        {"missing-header.dlg", "line 1: not a dialog template"},
        {"unsupported-version.dlg", "line 1: unsupported template version 2"},
        {"unknown-kind.dlg", "line 4: unknown control kind 'slider'"},
        {"unknown-style.dlg", "line 4: unknown style 'sparkly'"},
        {"unterminated-caption.dlg", "line 2: unterminated text"},
        {"unknown-escape.dlg", "line 4: unknown escape in text"},
        {"negative-width.dlg", "line 4: control position out of range"},
        {"oversized-number.dlg", "line 4: control position out of range"},
        {"truncated-control.dlg", "line 4: control needs an id, a kind, a caption and x, y, width, height"},
        {"truncated-text.dlg", "line 4: unterminated text"},
        {"duplicate-id.dlg", "line 5: control id 5 is used twice"},
        {"item-without-combobox.dlg", "line 5: item follows a combobox control"},
        {"control-before-dialog.dlg", "line 2: control before the dialog and font lines"},
        {"missing-font.dlg", "no font line"},
        {"zero-point-font.dlg", "line 3: font size out of range"},
        {"text-runs-on.dlg", "line 4: text runs into the next word"},
        {"invalid-utf8.dlg", "line 2: text is not UTF-8"},
        {"overlong-caption.dlg", "line 4: text is longer than 255 characters"},
        {"overlong-line.dlg", "line 4: line is longer than 2048 bytes"},
        {"nul-in-line.dlg", "line 4: control character in line"},
    };
    const std::filesystem::path folder = std::filesystem::path(TUNEDOCK_FIXTURES_DIR) / "dialogs";
    std::size_t checked = 0;
    for (const Case& c : cases) {
        // A new dialog for each case, so the check for empty controls sees only what this read
        // left behind.
        DialogTemplate dialog;
        std::string error;
        EXPECT_FALSE(ReadDialogTemplate(Bytes(ReadFile(folder / c.file)), dialog, error)) << c.file;
        EXPECT_THAT(error, HasSubstr(c.error)) << c.file;
        EXPECT_TRUE(dialog.controls.empty()) << c.file << ": nothing half-read is left";
        ++checked;
    }
    // Counts the .dlg files by adding the comparison's 0 or 1, so a fixture added without a case
    // makes the two numbers differ.
    std::size_t fixtures = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        fixtures += entry.path().extension() == ".dlg";
    EXPECT_EQ(checked, fixtures) << "every malformed fixture has a case";
}

TEST(DialogTemplate, RefusesWhatWouldNotFit) {
    // Three valid lines, so the only thing left to refuse in each text below is the limit it
    // breaks.
    const std::string head = "tunedock-dialog 1\ndialog 1 \"x\" 10 10\nfont 8 \"Sans\"\n";
    std::string controls = head, items = head + "control 5 combobox \"\" 0 0 10 10\n";
    // Counting from 0 to 1024 inclusive gives 1025 controls, one over the limit. They all use id
    // -1, which may repeat, so the duplicate id error does not come first.
    for (int i = 0; i <= 1024; ++i) controls += "control -1 label \"\" 0 0 1 1\n";
    // Likewise 257 items for one combobox, one over the limit.
    for (int i = 0; i <= 256; ++i) items += "item \"a\"\n";
    // 307200 blank lines are harmless in themselves, so only the total size can be the reason for
    // refusal.
    std::string large = head + std::string(std::size_t{300} * 1024, '\n');
    DialogTemplate dialog;
    std::string error;
    EXPECT_FALSE(ReadDialogTemplate(Bytes(controls), dialog, error));
    EXPECT_THAT(error, HasSubstr("more than 1024 controls"));
    EXPECT_FALSE(ReadDialogTemplate(Bytes(items), dialog, error));
    EXPECT_THAT(error, HasSubstr("more than 256 items"));
    EXPECT_FALSE(ReadDialogTemplate(Bytes(large), dialog, error));
    EXPECT_THAT(error, HasSubstr("larger than"));
}

TEST(DialogTemplate, TheModuleCarriesItsThreeDialogs) {
    for (int id : {31961, 31962, 31963}) {
        std::optional<ResourceBytes> bytes = FindModuleResource(kDialogResource, ResourceId(id));
        ASSERT_TRUE(bytes) << id;
        DialogTemplate dialog;
        std::string error;
        // Prints the reader's error with the id, so a broken resource names its line.
        ASSERT_TRUE(ReadDialogTemplate(*bytes, dialog, error)) << id << ": " << error;
        EXPECT_EQ(dialog.id, id);
        EXPECT_EQ(dialog.fontFace, u"MS Sans Serif");
    }
}

}  // namespace
}  // namespace tunedock
