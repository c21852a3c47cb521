// Opening any path for reading without waiting, and naming what it is.
#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>

#include "tests/import/child_process.h"
#include "tests/support/files.h"
#include "tests/support/run_process.h"

namespace {

namespace fs = std::filesystem;
using tunedock::FileKind;
using tunedock::FileToRead;
using tunedock::testing::TemporaryFolder;

// A socket file that stays in the folder after its descriptor is closed.
void MakeSocket(const std::string& path) {
    // Zeroing the address also terminates the path, because the copy below leaves the terminator
    // out.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Strictly less, to leave room for that terminator. A failed assertion returns from this
    // helper only, not from the test that called it.
    ASSERT_LT(path.size(), sizeof address.sun_path);
    std::memcpy(address.sun_path, path.c_str(), path.size());
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    // Binding is what creates the entry in the folder; nothing needs to listen on it.
    EXPECT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    close(fd);
}

// Asks for the descriptor's flags, which fails for a closed number. The system gives closed
// numbers out again, so ask before anything else is opened.
bool IsOpenDescriptor(int fd) { return fcntl(fd, F_GETFD) != -1; }

// Two views of one path: kind is read from the opened descriptor and is unknown when opening
// failed, while entry describes the name in the folder. A socket shows the difference: error
// ENXIO, kind unknown, entry a socket.
struct Case {
    std::string name;
    std::function<std::string(const TemporaryFolder& folder)> make;  // the path to open
    int error;                                                       // 0: opened
    FileKind kind;                                                   // of what was opened
    std::optional<FileKind> entry;                                   // the entry itself, links not followed
    std::string words;                                               // of the entry's kind
};

TEST(RegularFile, EveryKindOfPathAnswersAtOnceWithWhatItIs) {
    const Case cases[] = {
        {"a regular file",
         [](const TemporaryFolder& f) {
             // Five bytes, which the size check in the loop below relies on.
             tunedock::testing::WriteFileBytes(f / "song.mp3", "audio");
             return f / "song.mp3";
         },
         0, FileKind::kRegular, FileKind::kRegular, "a regular file"},
        {"a folder", [](const TemporaryFolder& f) { return f.Path(); }, 0, FileKind::kFolder, FileKind::kFolder,
         "a folder"},
        // Without a writer: opened the usual way it would wait for ever.
        {"a pipe",
         [](const TemporaryFolder& f) {
             EXPECT_EQ(mkfifo((f / "pipe.mp3").c_str(), 0600), 0);
             return f / "pipe.mp3";
         },
         0, FileKind::kPipe, FileKind::kPipe, "a pipe"},
        {"/dev/null", [](const TemporaryFolder&) { return std::string("/dev/null"); }, 0, FileKind::kDevice,
         FileKind::kDevice, "a device"},
        {"/dev/zero", [](const TemporaryFolder&) { return std::string("/dev/zero"); }, 0, FileKind::kDevice,
         FileKind::kDevice, "a device"},
        {"a socket",
         [](const TemporaryFolder& f) {
             // The socket cannot be opened as a file, so only the look at its entry can name it.
             MakeSocket(f / "socket");
             return f / "socket";
         },
         ENXIO, FileKind::kUnknown, FileKind::kSocket, "a socket"},
        {"a dangling link",
         [](const TemporaryFolder& f) {
             // The target is relative to the link's folder and is never made. Opening follows the
             // link and fails with ENOENT, while the entry is still a symbolic link.
             fs::create_symlink("gone.mp3", f / "link.mp3");
             return f / "link.mp3";
         },
         ENOENT, FileKind::kUnknown, FileKind::kSymbolicLink, "a symbolic link"},
        {"a missing file", [](const TemporaryFolder& f) { return f / "missing.mp3"; }, ENOENT, FileKind::kUnknown,
         std::nullopt, ""},
        {"a path holding a NUL", [](const TemporaryFolder& f) { return f.Path() + std::string(1, '\0') + "x"; }, EINVAL,
         FileKind::kUnknown, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        // A new folder for each case, so that what one case makes cannot affect the next.
        TemporaryFolder folder;
        const std::string path = c.make(folder);
        // For the path holding a NUL, a plain C string would end before it and name the folder
        // itself, which opens. The expected EINVAL shows that the whole string is considered.
        const FileToRead file = FileToRead::Open(path);
        EXPECT_EQ(file.Error(), c.error) << c.name << ": " << std::strerror(file.Error());
        EXPECT_EQ(file.IsOpen(), c.error == 0) << c.name;
        // A path that could not be opened is not a status failure: the two are reported
        // separately.
        EXPECT_FALSE(file.StatusFailed()) << c.name;
        EXPECT_EQ(file.Kind(), c.kind) << c.name;
        EXPECT_EQ(file.IsRegular(), c.kind == FileKind::kRegular) << c.name;
        // Size is compared for the regular file alone; the cases expect nothing of it for folders,
        // pipes or devices.
        if (c.kind == FileKind::kRegular) {
            EXPECT_EQ(file.Size(), 5u) << c.name;
        }
        EXPECT_EQ(tunedock::KindOfEntry(path), c.entry) << c.name;
        if (c.entry) {
            EXPECT_EQ(tunedock::KindInWords(*c.entry), c.words) << c.name;
        }
    }
    // A mode of zero has no file type bits, which gives the unknown kind.
    EXPECT_EQ(tunedock::KindInWords(tunedock::KindOfMode(0)), "") << "an unknown kind has no words of its own";
}

TEST(RegularFile, AFileWithoutReadPermissionIsNotOpened) {
    TemporaryFolder folder;
    const std::string path = folder / "secret.mp3";
    tunedock::testing::WriteFileBytes(path, "audio");
    // Another user must be able to reach the file through its folder, so that the refusal comes
    // from the file's own permissions.
    tunedock::testing::OpenToEveryone(folder.Path());
    fs::permissions(path, fs::perms::none);
    // Root may read a file whatever its permission bits, so the attempt is made without
    // privileges. Its outcome comes back as one string: 0 for not open, then the text of the
    // error.
    const std::string seen = tunedock::testing::RunUnprivileged([&] {
        const FileToRead file = FileToRead::Open(path);
        return std::to_string(file.IsOpen()) + " " + std::strerror(file.Error());
    });
    EXPECT_EQ(seen, "0 " + std::string(std::strerror(EACCES)));
}

TEST(RegularFile, TheDescriptorMovesWithItsOwnerAndClosesWithIt) {
    TemporaryFolder folder;
    tunedock::testing::WriteFileBytes(folder / "song.mp3", "audio");
    // Kept outside the scope so that the number can still be asked about after its owners are
    // gone.
    int fd = -1;
    {
        FileToRead first = FileToRead::Open(folder / "song.mp3");
        fd = first.Descriptor();
        FileToRead second = std::move(first);
        EXPECT_FALSE(first.IsOpen());  // NOLINT(bugprone-use-after-move): the move empties it
        EXPECT_EQ(second.Descriptor(), fd);
        EXPECT_EQ(second.Size(), 5u);
        // The target of the assignment opens the folder first, so that it holds a descriptor of
        // its own which the assignment has to close.
        FileToRead third = FileToRead::Open(folder.Path());
        const int replaced = third.Descriptor();
        third = std::move(second);
        EXPECT_FALSE(IsOpenDescriptor(replaced)) << "the descriptor it held is closed";
        EXPECT_TRUE(IsOpenDescriptor(fd));
    }
    EXPECT_FALSE(IsOpenDescriptor(fd)) << "closed with its last owner";

    FileToRead released = FileToRead::Open(folder / "song.mp3");
    fd = released.Release();
    // Assigning an empty object would close whatever released still held, so the check below
    // proves that Release gave the descriptor up.
    released = FileToRead();
    EXPECT_TRUE(IsOpenDescriptor(fd)) << "a released descriptor is the caller's";
    // After Release no object closes this descriptor, so the test must.
    close(fd);
}

}  // namespace
