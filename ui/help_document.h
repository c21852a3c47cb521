// The help document: a PDF beside the module, with the module's base name.
#pragma once

#include <QString>
#include <string>

namespace tunedock::ui {

// The module's path with its extension made ".pdf": every ".kpm64", then
// every ".kpm", then every ".ukpm" becomes ".pdf" (case-sensitive, in that
// order), and a final ".so" does too.
std::u16string HelpDocumentPath(std::u16string modulePath);

// The file this code was loaded from.
std::u16string ModulePath();

// Opens the document of this module with the desktop's viewer; a missing
// document or viewer is ignored.
void OpenHelpDocument();

// Where OpenHelpDocument sends the path; null puts the desktop back.
using DocumentOpener = void (*)(const QString& path);
void ReplaceDocumentOpener(DocumentOpener opener);

}  // namespace tunedock::ui
