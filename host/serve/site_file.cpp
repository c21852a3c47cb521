#include "host/serve/site_file.h"

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "platform/file_kind.h"
#include "platform/file_system.h"
#include "platform/regular_file.h"

namespace tunedock::host {
namespace {

constexpr const char* kIndexName = "index.html";
// OpenUnder's status for a folder, which the caller turns into its page.
constexpr int kFolder = 0;

// A name a publish or a copy is still writing, or one a killed run left:
// never part of the site.
bool HoldsTemporary(std::string_view path) {
    for (std::size_t start = 0; start < path.size();) {
        std::size_t slash = path.find('/', start);
        if (disk::IsTemporaryName(path.substr(start, slash - start))) return true;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return false;
}

bool IsUnder(const std::string& root, const std::string& path) {
    if (path == root) return true;
    if (path.compare(0, root.size(), root) != 0) return false;
    return root.back() == '/' || path[root.size()] == '/';
}

SiteFile Without(int status) {
    SiteFile file;
    file.status = status;
    return file;
}

int StatusOfMissing(int error) { return error == ENOENT || error == ENOTDIR || error == ENAMETOOLONG ? 404 : 403; }

// The file at path, links resolved, opened if it lies under root.
SiteFile OpenUnder(const std::string& root, const std::string& path, std::string name) {
    std::unique_ptr<char, decltype(&std::free)> real(realpath(path.c_str(), nullptr), &std::free);
    if (!real) return Without(StatusOfMissing(errno));
    if (!IsUnder(root, real.get())) return Without(403);
    if (HoldsTemporary(std::string_view(real.get()).substr(root.size()))) return Without(404);
    // Without waiting, so that a FIFO placed in the site cannot stall a worker.
    FileToRead file = FileToRead::Open(real.get());
    if (!file.IsOpen() && !file.StatusFailed()) return Without(StatusOfMissing(file.Error()));
    if (file.IsOpen() && file.Kind() == FileKind::kFolder) return Without(kFolder);
    if (!file.IsRegular()) return Without(403);
    return {200, file.Release(), file.Size(), std::move(name)};
}

}  // namespace

SiteFile OpenSiteFile(const std::string& root, const RequestPath& path) {
    std::string full = path.relative.empty() ? root : root + "/" + path.relative;
    std::size_t slash = path.relative.rfind('/');
    std::string name = slash == std::string::npos ? path.relative : path.relative.substr(slash + 1);
    SiteFile file = OpenUnder(root, full, std::move(name));
    if (file.status != kFolder) return file;
    // A folder: its page, once the address ends in a slash so relative links work.
    if (!path.endsWithSlash && !path.relative.empty()) return Without(301);
    file = OpenUnder(root, full + "/" + kIndexName, kIndexName);
    return file.status == kFolder ? Without(404) : file;
}

}  // namespace tunedock::host
