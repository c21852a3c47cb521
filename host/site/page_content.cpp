/*
 * Reads a whole file into a string and accepts it as page content if it is a regular file of UTF-8
 * text within the size limit. ReadPageContent opens the file and checks its kind, ReadAll collects
 * the bytes, and the tests then run in the order kind, read result, size, encoding, so the message
 * names the first trouble found. On failure the caller's text is left empty.
 */
#include "host/site/page_content.h"

#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/regular_file.h"
#include "platform/text.h"

namespace tunedock::host {
namespace {

std::string SystemMessage(int error) { return std::error_code(error, std::generic_category()).message(); }

// Text that survives a round trip through UTF-16 held no broken sequence.
bool IsUtf8(const std::string& text) { return ToUtf8(FromUtf8(text)) == text; }

bool ReadAll(int fd, std::string& text) {
    char buffer[64 * 1024];
    for (;;) {
        ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) return true;
        text.append(buffer, static_cast<std::size_t>(got));
        // Stops at the first chunk past the limit, so even an endless file costs at most one 64 KB
        // buffer beyond it; the caller recognises the excess by the size.
        if (text.size() > kLargestPageContent) return true;
    }
}

}  // namespace

bool ReadPageContent(const std::string& path, std::string& text, std::string& error) {
    text.clear();
    FileToRead file = FileToRead::Open(path);
    if (!file.IsOpen() && !file.StatusFailed()) {
        error = path + ": cannot read the page's content: " + SystemMessage(file.Error());
        return false;
    }
    bool regular = file.IsRegular();
    bool read = regular && ReadAll(file.Descriptor(), text);
    // Kept at once, because building a message may change errno.
    int readError = errno;
    if (!regular)
        error = path + ": the page's content must be a regular file";
    else if (!read)
        error = path + ": cannot read the page's content: " + SystemMessage(readError);
    else if (text.size() > kLargestPageContent)
        error = path + ": the page's content is larger than 16 MB";
    else if (!IsUtf8(text))
        error = path + ": the page's content is not UTF-8 text";
    else
        return true;
    text.clear();
    return false;
}

}  // namespace tunedock::host
