/*
 * Adds font files to Qt's application fonts, keeping the paths tried and the families gained in
 * two lists shared by the whole process.
 */
#include "ui/font_registry.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QSet>

namespace tunedock::ui {
namespace {

QSet<QString>& RegisteredPaths() {
    static QSet<QString> paths;
    return paths;
}

QStringList& Families() {
    static QStringList families;
    return families;
}

}  // namespace

void RegisterFontFile(const std::u16string& path) {
    QString file = QString::fromStdU16String(path);
    if (file.isEmpty() || RegisteredPaths().contains(file)) return;
    // Recorded before the file is tested, so a path that fails is not tried again later.
    RegisteredPaths().insert(file);
    if (!QFileInfo(file).isFile()) return;
    int id = QFontDatabase::addApplicationFont(file);
    // Qt returns -1 for a file it cannot load.
    if (id >= 0) Families() += QFontDatabase::applicationFontFamilies(id);
}

QStringList RegisteredFamilies() { return Families(); }

}  // namespace tunedock::ui
