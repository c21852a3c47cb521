// A new version of a site folder, built beside the old one and put in its
// place at one instant: the two folders are exchanged with one
// renameat2(RENAME_EXCHANGE) once everything in the new one is on the disk,
// and the old one is removed after. Until the exchange the site is the old
// one, whole; from it on, the new one, whole. The new version starts as hard
// links to every file of the old one (nothing is copied, and files this
// publish does not write, the designer's own, stay), so replacing files in it
// never touches the old site.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include <sys/types.h>

#include "host/interrupts.h"

namespace tunedock::host {

class StagedSite {
public:
    StagedSite() = default;
    // A version that was not put in place is removed.
    ~StagedSite();
    StagedSite(const StagedSite&) = delete;
    StagedSite& operator=(const StagedSite&) = delete;

    // Why the folder (a canonical path) cannot be exchanged whole, in words;
    // empty when it can.
    static std::string WhyNotExchanged(const std::string& site);

    enum class Outcome { kStaged, kCannotStage, kFailed };
    // The new version beside the site. kCannotStage, and why in `message`,
    // for an old site that holds what cannot be carried over (another file
    // system, a pipe); kFailed and the error in `message` when the disk
    // refuses.
    Outcome Begin(const std::string& site, std::string& message);
    // The new version's folder, ending without a slash.
    const std::string& Folder() const { return m_folder; }

    // Each of these files of the new version (full paths) that holds what
    // the old site's file of the same name holds, bytes and mode, becomes
    // that old file again: a file that did not change is not written anew.
    void KeepUnchanged(const std::vector<std::string>& written) const;

    // On the disk, exchanged with the old version, the old version removed.
    // A file system that cannot exchange folders is told on `progress`, and
    // the new files then replace the old ones one by one, the pages last.
    bool Commit(const std::vector<std::string>& pageNames, std::ostream& progress, std::string& error);

private:
    // Whether the file at the path is one of the old site's, linked into the
    // new version by Begin and left there.
    bool IsCarriedOver(const std::string& path) const;
    bool MoveInto(const std::vector<std::string>& pageNames, std::string& error);

    std::string m_site;
    std::string m_folder;
    std::optional<OnInterrupt> m_interrupted;
    dev_t m_device = 0;
    std::unordered_set<ino_t> m_linked;  // the old site's files linked into the new version, by inode
};

}  // namespace tunedock::host
