// Publishing's files: every local audio and cover file of the playlist is
// copied to the folder its type names, and the player script is written
// beside the page. Nothing is reported; a file that cannot be written is
// passed over.
#include <tunedock/extension.h>

#include "platform/file_system.h"
#include "platform/path_functions.h"
#include "platform/resources.h"
#include "platform/text.h"
#include "platform/track_line.h"
#include "publish/player_script.h"
#include "publish/resource_file.h"

namespace {

// Copies one media file into the publish root (or the page folder), into the
// sub-folder its type names, under its own name.
void PublishMediaFile(CArdvaneExtension& player, const char16_t* pageFolder, const std::u16string& file) {
    std::u16string root = player.GetPublishRoot(pageFolder);
    std::u16string target = root + player.PrepareImagesFolder(root.c_str(), file.c_str());
    std::u16string_view name = tunedock::ExtractFileName(file);
    // An empty name, "." or ".." would name the target folder or one above it.
    if (!tunedock::IsPlainFileName(name)) return;
    target += name;
    tunedock::Files().CopyFileReplacing(tunedock::ToUtf8(file), tunedock::ToUtf8(target));
}

}  // namespace

int CArdvaneExtension::CopyFiles(const char16_t* folder, const char16_t* /*second*/) {
    for (const std::u16string& line : m_arrTracks) {
        std::u16string audio(tunedock::FieldAt(line, tunedock::kTrackUrl));
        std::u16string cover(tunedock::FieldAt(line, tunedock::kTrackCover));
        if (!tunedock::IsWebAddress(audio)) PublishMediaFile(*this, folder, audio);
        if (!cover.empty() && !tunedock::IsWebAddress(cover)) PublishMediaFile(*this, folder, cover);
    }
    // The script goes beside the page, never under the root of the media.
    std::u16string scriptFolder =
        std::u16string(tunedock::ArgText(folder)) + PrepareImagesFolder(folder, tunedock::kScriptRuleProbe);
    tunedock::WriteResourceFile(tunedock::kPlayerScriptFileName, tunedock::FromAscii(tunedock::kScriptResource),
                                scriptFolder);
    return 1;
}
