// Arbitrary bytes as a project file: loading must fail only with the
// archive's end-of-file error, and what was loaded must work afterwards,
// publishing text included (nothing is written to disk here).
#include <tunedock/extension.h>

#include "core/c_numbers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CArdvaneExtension player;
    CArchive archive(data, size);
    try {
        player.Serialize(archive);
    } catch (const CArchiveException&) {
    }
    // What a host does with an opened project.
    player.LoadBreakpointData(768, 0);
    player.StoreBreakpointData();
    for (int i = -1; i <= player.GetAssetCount(); ++i) player.GetAssetFileName(i);
    StringArray rules = {u"mp3|media", u"JPG|Images", u"js|scripts"};
    player.SetPublishFolders(rules);
    player.SetSharedFolder(u"../shared/");
    player.GetHeaderHtml();
    player.GetHtml(u"");
    player.GetCSS();
    for (const auto& [key, record] : player.m_mapBreakpoints)
        player.GetBreakPointCSS(0, 0, tunedock::ParseCInt(key), 0);
    player.GetBreakPointCSS(0, 0, 768, 0);
    CArchive stored;
    player.Serialize(stored);
    return 0;
}
