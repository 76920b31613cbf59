/*
 * Checks how data files are opened and moved aside when a path turns out to be something other
 * than a regular file. One test builds a FIFO, a folder, a socket and a link to a device in a
 * temporary folder and runs them through a table of flags and device permissions. An open has
 * three outcomes here: a descriptor, a refusal marked Special with no error, or an errno value.
 * The other test renames special files and expects a device node to stay where it is.
 */
#include "engine/base/DataFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "test/support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A bound socket at `path`, as a program listening there leaves it.
int BindSocket(const fs::path& path) {
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The address starts zeroed and the copy stops one byte short, so the path stays
    // null-terminated.
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    // Binding is what creates the socket's entry in the file system; no listen call is needed for
    // that.
    EXPECT_EQ(::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << path;
    return socket;
}

// Every open returns at once (nothing here has a peer that would let a blocking open through),
// and only a regular file, or a device where a writer allows one, gives a descriptor.
TEST(DataFile, OnlyARegularFileOrAnAllowedDeviceOpensAndNothingIsWaitedFor) {
    test::TempDir dir;
    const fs::path file = dir.Write("file", "content");
    const fs::path fifo = dir.Path() / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const fs::path folder = dir.Path() / "folder";
    fs::create_directory(folder);
    const fs::path socket = dir.Path() / "socket";
    const int bound = BindSocket(socket);
    const fs::path zeroLink = dir.Path() / "zero";
    fs::create_symlink("/dev/zero", zeroLink);

    struct Case {
        const char* name;
        fs::path path;
        int flags;
        DeviceFiles devices;
        bool opens;
    };
    // The FIFO has neither reader nor writer, so a plain blocking open of it would hang the test.
    // The two O_CREAT rows show that allowing devices does not let in a FIFO or a folder.
    const std::vector<Case> cases = {
        {"a regular file, read", file, O_RDONLY, DeviceFiles::Refused, true},
        {"a regular file, appended to", file, O_WRONLY | O_APPEND, DeviceFiles::Refused, true},
        {"a FIFO, read", fifo, O_RDONLY, DeviceFiles::Refused, false},
        {"a FIFO, written", fifo, O_WRONLY | O_CREAT, DeviceFiles::Allowed, false},
        {"a folder, read", folder, O_RDONLY, DeviceFiles::Refused, false},
        {"a folder, written", folder, O_WRONLY | O_CREAT, DeviceFiles::Allowed, false},
        {"a socket, read", socket, O_RDONLY, DeviceFiles::Refused, false},
        {"a link to a device, read", zeroLink, O_RDONLY, DeviceFiles::Refused, false},
        {"a device, written where devices are allowed", "/dev/full", O_WRONLY, DeviceFiles::Allowed, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const OpenedFile opened = OpenDataFile(c.path, c.flags, 0644, c.devices);
        EXPECT_EQ(static_cast<bool>(opened), c.opens);
        // Each refusal in the table comes from the kind of file, so Special is the exact opposite
        // of success and Error stays 0 even where the system's own open would fail, as it does for
        // a folder opened for writing.
        EXPECT_EQ(opened.Special, !c.opens);
        EXPECT_EQ(opened.Error, 0);
        // IsSpecialFile looks at the kind alone: /dev/full counts as special although its row
        // opens.
        EXPECT_EQ(IsSpecialFile(c.path), c.path != file);
        if (!opened) continue;
        // A leftover O_NONBLOCK would change how later reads and writes on the descriptor behave.
        EXPECT_EQ(::fcntl(opened.Descriptor, F_GETFL) & O_NONBLOCK, 0) << "the descriptor blocks as a plain one does";
        EXPECT_NE(::fcntl(opened.Descriptor, F_GETFD) & FD_CLOEXEC, 0);
        ::close(opened.Descriptor);
    }
    ::close(bound);

    // A missing file is an ordinary error, not a special file: errno is reported and Special stays
    // false.
    const OpenedFile missing = OpenDataFile(dir.Path() / "missing", O_RDONLY);
    EXPECT_FALSE(missing);
    EXPECT_FALSE(missing.Special);
    EXPECT_EQ(missing.Error, ENOENT);
    EXPECT_FALSE(IsSpecialFile(dir.Path() / "missing"));
}

TEST(DataFile, MovingAsideMovesLinksAndSpecialFilesButNeverADeviceNode) {
    test::TempDir dir;
    const fs::path fifo = dir.Path() / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const fs::path link = dir.Path() / "link";
    fs::create_symlink("/dev/zero", link);
    // The result is an error code, so false means that the move succeeded.
    EXPECT_FALSE(MoveAside(fifo, dir.Path() / "fifo.corrupt"));
    EXPECT_FALSE(MoveAside(link, dir.Path() / "link.corrupt"));
    // symlink_status does not follow links, so this proves that the link itself was moved and not
    // its target.
    EXPECT_EQ(fs::symlink_status(dir.Path() / "fifo.corrupt").type(), fs::file_type::fifo);
    EXPECT_EQ(fs::symlink_status(dir.Path() / "link.corrupt").type(), fs::file_type::symlink);

    // A node of its own, so that a fault here moves nothing of the system's.
    const fs::path node = dir.Path() / "null";
    if (::mknod(node.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) GTEST_SKIP() << "making a device node needs root";
    EXPECT_EQ(MoveAside(node, dir.Path() / "null.corrupt"), std::errc::operation_not_permitted);
    EXPECT_EQ(fs::symlink_status(node).type(), fs::file_type::character);
    EXPECT_FALSE(fs::exists(dir.Path() / "null.corrupt"));
}

}  // namespace
}  // namespace engine
