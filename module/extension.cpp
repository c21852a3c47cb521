// The class's own home: the extension object's life, its vtable (made with
// the destructor, the first virtual member) and the slots whose whole
// behaviour is a constant or a plain store.
#include <tunedock/extension.h>

#include "core/settings_table.h"
#include "module/properties_handler.h"
#include "platform/image_list.h"
#include "platform/text.h"

namespace {

constexpr int kInterfaceVersion = 11;
constexpr int kMinimumWidth = 800;
constexpr int kMinimumHeight = 120;

}  // namespace

CArdvaneExtension::CArdvaneExtension() {
    tunedock::ApplyDefaults(*this, /*newPlayer=*/true);
    m_nBreakpoint = -1;
    SetDefaults();
    LoadLogo();
}

CArdvaneExtension::~CArdvaneExtension() = default;

int CArdvaneExtension::GetVersion() { return kInterfaceVersion; }

void CArdvaneExtension::Properties(HWND parent) {
    if (auto handler = tunedock::PropertiesHandler()) handler(*this, parent);
}

void CArdvaneExtension::Move(const RECT* rect) {
    if (rect) m_rcBounds = *rect;
}

void CArdvaneExtension::GetMinimumSize(int& width, int& height) {
    width = kMinimumWidth;
    height = kMinimumHeight;
}

void CArdvaneExtension::SetID(int id) { m_nId = id; }

int CArdvaneExtension::GetDisplayMode() { return m_nDisplayMode == 1 ? 3 : m_nDisplayMode; }

void CArdvaneExtension::SetRootFolder(const char16_t* folder) { m_strRootFolder = tunedock::ArgText(folder); }

void CArdvaneExtension::SetSharedFolder(const char16_t* folder) { m_strSharedFolder = tunedock::ArgText(folder); }

void CArdvaneExtension::SetFontLibraryFolder(const char16_t* library, const char16_t* fontAwesome) {
    m_strFontLibraryFolder = tunedock::ArgText(library);
    m_strFontAwesomeFolder = tunedock::ArgText(fontAwesome);
}

void CArdvaneExtension::SetPublishFolders(StringArray& rules) { m_arrPublishFolders = rules; }

// Slots that answer 0.
int CArdvaneExtension::UseDIV() { return 0; }
int CArdvaneExtension::IncludePngFix() { return 0; }
int CArdvaneExtension::GetURLCount() { return 0; }

// Slots that answer the empty text.
std::u16string CArdvaneExtension::GetBkColor() { return {}; }
std::u16string CArdvaneExtension::GetBkImage() { return {}; }
std::u16string CArdvaneExtension::GetUniqueName() { return {}; }
std::u16string CArdvaneExtension::GetURL(int) { return {}; }
std::u16string CArdvaneExtension::GetStartofPageHTML() { return {}; }
std::u16string CArdvaneExtension::GetTheme() { return {}; }
std::u16string CArdvaneExtension::GetBeginOfBodyHTML() { return {}; }
std::u16string CArdvaneExtension::GetEndOfBodyHTML() { return {}; }
std::u16string CArdvaneExtension::GetFontLibrary() { return {}; }
// The start-up call travels in the head text instead.
std::u16string CArdvaneExtension::GetDocumentReadyScript() { return {}; }

// Slots that accept their arguments and ignore them.
void CArdvaneExtension::SetUniqueName(const char16_t*) {}
void CArdvaneExtension::SetStyleSheet(const char16_t*) {}
void CArdvaneExtension::SetURL(int, const char16_t*) {}
void CArdvaneExtension::IncludeResource(StringArray&) {}
void CArdvaneExtension::SetSiteStructure(const char16_t*) {}
void CArdvaneExtension::IncludeFonts(StringArray&) {}
void CArdvaneExtension::SetFont(LOGFONTW) {}
