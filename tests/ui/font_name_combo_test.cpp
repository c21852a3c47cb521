/*
 * Checks that the font list holds just scalable, non-symbol families in case-insensitive order,
 * and that the combo box shows that same list.
 */
#include "ui/font_name_combo.h"

#include <gtest/gtest.h>

#include <QFontDatabase>

namespace tunedock::ui {
namespace {

TEST(FontNameCombo, ListsScalableTextFontsSorted) {
    CFontNameCombo combo;
    QStringList fonts = CFontNameCombo::InstalledTextFonts();
    ASSERT_FALSE(fonts.isEmpty());
    // Equal counts keep fonts[i] in range in the loop below.
    ASSERT_EQ(combo.count(), fonts.size());
    for (int i = 0; i < combo.count(); ++i) {
        const QString family = combo.itemText(i);
        EXPECT_EQ(family, fonts[i]);
        EXPECT_TRUE(QFontDatabase::isScalable(family)) << family.toStdString();
        EXPECT_FALSE(QFontDatabase::writingSystems(family).contains(QFontDatabase::Symbol)) << family.toStdString();
        if (i > 0) {
            // Zero is allowed, as two families may differ only in case.
            EXPECT_LE(fonts[i - 1].compare(family, Qt::CaseInsensitive), 0);
        }
    }
    // Debian's Font Awesome is a symbol font to the font database.
    if (QFontDatabase::hasFamily(QStringLiteral("FontAwesome"))) {
        EXPECT_FALSE(fonts.contains("FontAwesome"));
    }
}

}  // namespace
}  // namespace tunedock::ui
