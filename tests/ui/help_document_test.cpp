/*
 * Checks how the manual's path is derived from the module's path, that the module path names the
 * running program, and that a PDF really lies at the derived place.
 */
#include "ui/help_document.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/text.h"

namespace tunedock::ui {
namespace {

TEST(HelpDocument, ThePathIsTheModulesWithItsExtensionMadePdf) {
    struct Case {
        std::u16string_view module;
        std::u16string_view document;
    };
    // The cases pin the matching: it respects case, so .KPM stays; .kpm changes in a folder name
    // too, while .so inside a folder name is kept; a path without a known extension comes back as
    // it was.
    const Case cases[] = {
        {u"/usr/lib/tunedock/libtunedock.so", u"/usr/lib/tunedock/libtunedock.pdf"},
        {u"C:\\Extensions\\Tunedock.kpm64", u"C:\\Extensions\\Tunedock.pdf"},
        {u"C:\\Extensions\\Tunedock.kpm", u"C:\\Extensions\\Tunedock.pdf"},
        {u"C:\\Extensions\\Tunedock.ukpm", u"C:\\Extensions\\Tunedock.pdf"},
        {u"C:\\Extensions\\Tunedock.KPM", u"C:\\Extensions\\Tunedock.KPM"},
        {u"C:\\old.kpm\\Tunedock.kpm", u"C:\\old.pdf\\Tunedock.pdf"},
        {u"/opt/x.so.d/libtunedock.so", u"/opt/x.so.d/libtunedock.pdf"},
        {u"/opt/bin/host", u"/opt/bin/host"},
    };
    for (const Case& c : cases) EXPECT_EQ(HelpDocumentPath(std::u16string(c.module)), c.document);
}

TEST(HelpDocument, TheModulePathIsTheFileThisCodeRunsFrom) {
    const std::filesystem::path path(ToUtf8(ModulePath()));
    EXPECT_TRUE(path.is_absolute());
    EXPECT_EQ(path, path.lexically_normal());
    EXPECT_TRUE(std::filesystem::equivalent(path, "/proc/self/exe"));
}

TEST(HelpDocument, TheManualLiesBesideTheModule) {
    const std::string document = ToUtf8(HelpDocumentPath(FromUtf8(TUNEDOCK_MODULE_PATH)));
    std::ifstream file(document, std::ios::binary);
    ASSERT_TRUE(file) << document;
    // Four bytes are read into five zeroed ones, so the last still ends the string for
    // EXPECT_STREQ.
    char magic[5] = {};
    file.read(magic, 4);
    EXPECT_STREQ(magic, "%PDF");
}

}  // namespace
}  // namespace tunedock::ui
