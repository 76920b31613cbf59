/*
 * Checks three helpers on real files and in-memory streams: reading a text file with its line ends
 * made uniform, copying a folder, and copying a stream with progress. The asynchronous ones return
 * tasks that the fixture's Await runs to their end, and failures and cancellation come out of
 * Await as exceptions. CopyDirectory is a plain call that throws directly.
 */
#include "loaders/FileExtensions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Exceptions.h"
#include "loaders/StreamExtensions.h"
#include "test/support/RuntimeFixture.h"
#include "test/support/TempDir.h"

namespace {
namespace fs = std::filesystem;
using app::FileExtensions;
using app::StreamExtensions;
using app::TextEncoding;
using ::testing::ElementsAre;

class FileExtensionsTest : public test::RuntimeFixture {
protected:
    test::TempDir temp;
};

TEST_F(FileExtensionsTest, ReadAllTextEndsEveryLineWithOneLineBreak) {
    struct Case {
        std::string bytes;
        TextEncoding encoding;
        std::string text;
    };
    // "\r\n", "\r" and "\n" each end one line, and every line is written back with a single "\n".
    // The last line gets one even if the file had none, an empty line stays, and an empty file
    // gives empty text. A leading UTF-8 byte order mark is dropped, and Latin-1 input comes out as
    // UTF-8, so the byte E9 becomes C3 A9.
    const std::vector<Case> cases{
        {"", TextEncoding::Utf8, ""},
        {"one", TextEncoding::Utf8, "one\n"},
        {"one\n", TextEncoding::Utf8, "one\n"},
        {"one\r\ntwo\rthree\n\nfive", TextEncoding::Utf8, "one\ntwo\nthree\n\nfive\n"},
        {"\xEF\xBB\xBF"
         "\xD0\x92\xD0\x95\xD0\xA0\xD0\xA1\xD0\x98\xD0\x98\r\n1.20",
         TextEncoding::Utf8, "\xD0\x92\xD0\x95\xD0\xA0\xD0\xA1\xD0\x98\xD0\x98\n1.20\n"},
        {"caf\xE9", TextEncoding::Latin1, "caf\xC3\xA9\n"},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(::testing::PrintToString(cases[i].bytes));
        // The index gives every case its own file name, so no case reads what another wrote.
        fs::path file = temp.Write("text" + std::to_string(i) + ".txt", cases[i].bytes);
        EXPECT_EQ(Await(FileExtensions::ReadAllTextAsync(file.string(), cases[i].encoding, {})), cases[i].text);
    }
}

TEST_F(FileExtensionsTest, ReadAllTextOfAMissingFileIsAFileNotFoundFailure) {
    // The call stands outside EXPECT_THROW on purpose: a missing file must show up when the task
    // is awaited, not as an exception from the call itself.
    auto task = FileExtensions::ReadAllTextAsync((temp.Path() / "none.txt").string(), TextEncoding::Utf8, {});
    EXPECT_THROW(Await(task), engine::FileNotFoundException);
}

TEST_F(FileExtensionsTest, ReadAllTextStopsWhenCancelled) {
    fs::path file = temp.Write("long.txt", "a\nb\nc\n");
    engine::CancellationTokenSource source;
    auto task = FileExtensions::ReadAllTextAsync(file.string(), TextEncoding::Utf8, source.Token());
    // The token is cancelled after the read was asked for but before it is awaited, so the read
    // has to notice a cancellation that comes later than its start.
    source.Cancel();
    EXPECT_THROW(Await(task), engine::OperationCanceled);
}

TEST_F(FileExtensionsTest, CopyDirectoryCopiesFilesAndWithRecursionSubFoldersAlwaysOverwriting) {
    temp.Write("from/a.txt", "new a");
    temp.Write("from/sub/b.txt", "new b");
    temp.Write("from/sub/deeper/c.txt", "new c");
    temp.Write("to/sub/b.txt", "old b");
    const std::string from = (temp.Path() / "from").string();
    const std::string to = (temp.Path() / "to").string();

    // The last two arguments are recursion and overwriting. With both off, only a.txt is copied
    // and the sub-folder's old file stays.
    FileExtensions::CopyDirectory(from, to, false, false);
    EXPECT_EQ(temp.Read("to/a.txt"), "new a");
    EXPECT_EQ(temp.Read("to/sub/b.txt"), "old b") << "no recursion";

    // The first copy left a.txt in the target. Without overwriting, a top-level file that exists
    // makes the call throw, so it has to go before the second copy.
    fs::remove(temp.Path() / "to/a.txt");
    FileExtensions::CopyDirectory(from, to, true, false);
    EXPECT_EQ(temp.Read("to/sub/b.txt"), "new b") << "sub-folders always overwrite";
    EXPECT_EQ(temp.Read("to/sub/deeper/c.txt"), "new c");
}

TEST_F(FileExtensionsTest, CopyDirectoryRefusesToReplaceATopLevelFileWithoutOverwrite) {
    temp.Write("from/a.txt", "new");
    temp.Write("to/a.txt", "old");
    EXPECT_THROW(
        FileExtensions::CopyDirectory((temp.Path() / "from").string(), (temp.Path() / "to").string(), true, false),
        engine::IOException);
    // The refusal leaves the old content whole; the same call with overwriting on then replaces
    // it.
    EXPECT_EQ(temp.Read("to/a.txt"), "old");
    FileExtensions::CopyDirectory((temp.Path() / "from").string(), (temp.Path() / "to").string(), true, true);
    EXPECT_EQ(temp.Read("to/a.txt"), "new");
}

TEST_F(FileExtensionsTest, CopyDirectoryOfAMissingFolderNamesItsFullPath) {
    const fs::path previous = fs::current_path();
    fs::current_path(temp.Path());  // a relative folder is named by its full path
    try {
        FileExtensions::CopyDirectory("missing", "to", true, true);
        ADD_FAILURE() << "no exception";
    } catch (const engine::DirectoryNotFoundException& e) {
        EXPECT_EQ(std::string(e.what()), "Source directory not found: " + (temp.Path() / "missing").string());
    }
    // The working folder belongs to the whole process, so later tests would inherit the change if
    // it were not put back.
    fs::current_path(previous);
    // The source is checked before the target is created, so the failed copy makes no folder.
    EXPECT_FALSE(fs::exists(temp.Path() / "to"));
}

TEST_F(FileExtensionsTest, CopyToWithProgressReportsTheRunningTotal) {
    auto source = std::make_shared<std::istringstream>(std::string(10, 'x'));
    auto destination = std::make_shared<std::ostringstream>();
    std::vector<int64_t> totals;

    // Ten bytes through a buffer of 4 are copied as 4, 4 and 2. The callback gets the running
    // total after each piece, hence 4, 8, 10, and there is no extra call at the end of the stream.
    Await(StreamExtensions::CopyToAsyncWithProgress(source, destination, 4, {},
                                                    [&](int64_t total) { totals.push_back(total); }));

    EXPECT_EQ(destination->str(), std::string(10, 'x'));
    EXPECT_THAT(totals, ElementsAre(4, 8, 10));
}

TEST_F(FileExtensionsTest, CopyToWithProgressStopsWhenCancelled) {
    auto source = std::make_shared<std::istringstream>(std::string(1000, 'x'));
    auto destination = std::make_shared<std::ostringstream>();
    engine::CancellationTokenSource cancel;
    // Pieces of 10 give totals of 10, 20 and 30, and the third call cancels. By then its bytes are
    // already written, so the destination holds exactly 30 and a fourth piece must not follow.
    auto task = StreamExtensions::CopyToAsyncWithProgress(source, destination, 10, cancel.Token(), [&](int64_t total) {
        if (total >= 30) cancel.Cancel();
    });
    EXPECT_THROW(Await(task), engine::OperationCanceled);
    EXPECT_EQ(destination->str().size(), 30u);
}

}  // namespace
