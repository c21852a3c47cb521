// Font files the module makes known to Qt for drawing, so icon glyphs show
// even when their font is not installed on the system.
#pragma once

#include <QStringList>
#include <string>

namespace tunedock::ui {

// Registers the file once per path; a missing or unreadable file is ignored.
void RegisterFontFile(const std::u16string& path);

// The families the registered files brought in: not installed fonts.
QStringList RegisteredFamilies();

}  // namespace tunedock::ui
