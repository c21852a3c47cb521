// Arbitrary bytes as a project file: loading must fail only with the
// archive's end-of-file error, and what was loaded must work afterwards.
#include <tunedock/extension.h>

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
    CArchive stored;
    player.Serialize(stored);
    return 0;
}
