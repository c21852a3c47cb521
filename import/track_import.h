// A playlist from music files: which files, in which order, under which
// title, with which cover. The result waits in memory, covers included,
// until the caller writes it.
#pragma once

#include <string>
#include <vector>

#include <tunedock/extension.h>

#include "import/cover_store.h"
#include "import/tag_reader.h"

namespace tunedock::import {

struct SkippedFile {
    std::string path;
    std::string reason;
};

// What the import tells as it goes.
class ImportListener {
public:
    virtual ~ImportListener() = default;
    // number counts from 1 up to total, the audio files found.
    virtual void Progress(const std::string& path, int number, int total) = 0;
    virtual void Skipped(const SkippedFile& file) = 0;
};

struct ImportOptions {
    bool recursive = false;
    std::string coversFolder;  // ends in "/"
};

struct ImportPlan {
    explicit ImportPlan(std::string coversFolder) : covers(std::move(coversFolder)) {}
    StringArray lines;  // in playlist order
    std::vector<SkippedFile> skipped;
    CoverStore covers;
};

// A "|" would split the track line: it becomes "/".
std::u16string TrackFieldText(std::u16string_view text);

ImportPlan PlanImport(const std::vector<std::string>& paths, const ImportOptions& options, const TagReader& reader,
                      ImportListener* listener);

}  // namespace tunedock::import
