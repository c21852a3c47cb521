// Placeholders until publishing is built: no head text, no files written.
#include <tunedock/extension.h>

#include "platform/text.h"

std::u16string CArdvaneExtension::GetHeaderHtml() { return {}; }
// Answers 1 whatever the arguments, without reading them.
int CArdvaneExtension::CopyFiles(const char16_t*, const char16_t*) { return 1; }
std::u16string CArdvaneExtension::GetPublishSubFolder(const char16_t*) { return {}; }
std::u16string CArdvaneExtension::PrepareImagesFolder(const char16_t*, const char16_t*) { return {}; }
// The player's own root folder goes before the argument, which counts only when that member is
// empty; ArgText turns the raw pointer into text first.
std::u16string CArdvaneExtension::GetPublishRoot(const char16_t* folder) {
    return m_strRootFolder.empty() ? std::u16string(tunedock::ArgText(folder)) : m_strRootFolder;
}
std::u16string CArdvaneExtension::GetSharedFolder() { return m_strSharedFolder; }
