/*
 * Fills the list once, on construction, with the scalable, public families that are meant for
 * text.
 */
#include "ui/font_name_combo.h"

#include <QFontDatabase>
#include <algorithm>

#include "ui/font_registry.h"

namespace tunedock::ui {

CFontNameCombo::CFontNameCombo(QWidget* parent) : QComboBox(parent) { addItems(InstalledTextFonts()); }

QStringList CFontNameCombo::InstalledTextFonts() {
    QStringList fonts;
    // Qt lists fonts added by the application beside the installed ones, so the families from
    // RegisterFontFile have to be taken out here.
    const QStringList ours = RegisteredFamilies();
    for (const QString& family : QFontDatabase::families()) {
        if (!QFontDatabase::isScalable(family) || QFontDatabase::isPrivateFamily(family) || ours.contains(family))
            continue;
        // One symbol writing system is enough to exclude a family.
        if (QFontDatabase::writingSystems(family).contains(QFontDatabase::Symbol)) continue;
        fonts += family;
    }
    std::sort(fonts.begin(), fonts.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return fonts;
}

}  // namespace tunedock::ui
