/*
 * Works out where the help PDF lies from the path of the loaded module and hands it to an opener.
 * The opener is a process-wide function pointer, the desktop's viewer unless ReplaceDocumentOpener
 * has set another.
 */
#include "ui/help_document.h"

#include <dlfcn.h>

#include <QDesktopServices>
#include <QUrl>
#include <filesystem>

#include "platform/text.h"

namespace tunedock::ui {
namespace {

void ReplaceAll(std::u16string& text, std::u16string_view from, std::u16string_view to) {
    // The search goes on behind the inserted text, so a replacement is never scanned again.
    for (std::size_t at = text.find(from); at != std::u16string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

void OpenWithDesktop(const QString& path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }

DocumentOpener g_opener = &OpenWithDesktop;

}  // namespace

std::u16string HelpDocumentPath(std::u16string modulePath) {
    // The longer extension has to come first: with ".kpm" ahead of it, "a.kpm64" would end as
    // "a.pdf64".
    for (std::u16string_view extension : {u".kpm64", u".kpm", u".ukpm"}) ReplaceAll(modulePath, extension, u".pdf");
    constexpr std::u16string_view kSharedObject = u".so";
    if (modulePath.ends_with(kSharedObject))
        modulePath.replace(modulePath.size() - kSharedObject.size(), kSharedObject.size(), u".pdf");
    return modulePath;
}

std::u16string ModulePath() {
    Dl_info info{};
    // The function's own address identifies the module that contains it, whichever program loaded
    // it.
    if (!dladdr(reinterpret_cast<const void*>(&ModulePath), &info) || !info.dli_fname) return {};
    std::error_code failure;
    std::filesystem::path path = std::filesystem::absolute(info.dli_fname, failure).lexically_normal();
    // If the path cannot be made absolute, the loader's name is used as it is.
    return FromUtf8(failure ? std::string(info.dli_fname) : path.string());
}

void OpenHelpDocument() { g_opener(QString::fromStdU16String(HelpDocumentPath(ModulePath()))); }

void ReplaceDocumentOpener(DocumentOpener opener) { g_opener = opener ? opener : &OpenWithDesktop; }

}  // namespace tunedock::ui
