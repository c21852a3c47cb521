// A playlist from music files: which files, in which order, under which
// title, with which cover. The result waits in memory until the caller keeps
// it; its covers too, unless they are written as they are found.
#pragma once

#include <string>
#include <vector>

#include <tunedock/extension.h>

#include "import/cover_store.h"
#include "import/skipped_file.h"
#include "import/tag_reader.h"

namespace tunedock::import {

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
    CoverWriting coverWriting = CoverWriting::kAtWrite;
};

struct ImportPlan {
    ImportPlan(std::string coversFolder, CoverWriting writing) : covers(std::move(coversFolder), writing) {}
    StringArray lines;  // in playlist order
    std::vector<SkippedFile> skipped;
    CoverStore covers;
    // One line when the import cannot be kept (a folder it cannot read); then
    // it holds no lines.
    std::string failure;
};

// A "|" would split the track line: it becomes "/".
std::u16string TrackFieldText(std::u16string_view text);

// The plan's covers on disk: empty when they are, else the one line that
// says why the plan cannot be kept, with the covers it wrote taken back.
std::string KeepCovers(ImportPlan& plan);

ImportPlan PlanImport(const std::vector<std::string>& paths, const ImportOptions& options, const TagReader& reader,
                      ImportListener* listener);

}  // namespace tunedock::import
