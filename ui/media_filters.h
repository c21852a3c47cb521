// The file dialogs' filters for a kind of media, written from the
// media-type table, so they offer every type the player publishes.
#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "platform/media_types.h"

namespace tunedock::ui {

// "LABEL (*.a, *.b)|*.a;*.b|All Files (*.*)|*.*||", as a Windows file dialog
// takes it (QtNameFilters turns it into Qt's form).
std::u16string MediaFilter(MediaKind kind, std::u16string_view label);

// "LABEL (*.a *.b)": one of Qt's name filters.
QString QtMediaFilter(MediaKind kind, const QString& label);

}  // namespace tunedock::ui
