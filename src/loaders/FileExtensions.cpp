/*
 * Reads text files for coroutines and copies folder trees. A read fetches the raw bytes on a
 * worker, turns them into UTF-8 without a byte order mark, and then rewrites the line ends so that
 * every line closes with a single '\n'. A folder copy is synchronous, handling the files of one
 * level before it goes down into the subfolders. Failures of both leave as exceptions.
 */
#include "loaders/FileExtensions.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/async/Awaitables.h"
#include "engine/base/DataFile.h"
#include "engine/core/Exceptions.h"

namespace app {
namespace fs = std::filesystem;
namespace {

std::string ReadBytes(const std::string& filePath) {
    // A FIFO or device where the file belongs is never waited for.
    const engine::OpenedFile opened = engine::OpenDataFile(filePath, O_RDONLY);
    // Tested before the general failure, so that a special file gets a message of its own instead
    // of one made from an errno.
    if (opened.Special) throw engine::IOException("Cannot read '" + filePath + "': it is not a regular file");
    if (!opened) engine::ThrowForErrno(opened.Error, "Cannot open the file", filePath);
    const int descriptor = opened.Descriptor;
    std::string bytes;
    char buffer[65536];
    for (;;) {
        ssize_t read = ::read(descriptor, buffer, sizeof buffer);
        if (read < 0) {
            if (errno == EINTR) continue;
            // Saved before the close, which may overwrite errno.
            int error = errno;
            ::close(descriptor);
            engine::ThrowForErrno(error, "Cannot read the file", filePath);
        }
        if (read == 0) break;
        bytes.append(buffer, static_cast<size_t>(read));
    }
    ::close(descriptor);
    return bytes;
}

// Latin-1 values equal the first 256 Unicode code points, so a byte from 0x80 up becomes exactly
// two: 0xE9 gives 0xC3 0xA9. No input is invalid.
std::string Latin1ToUtf8(const std::string& bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (unsigned char c : bytes) {
        if (c < 0x80) {
            text.push_back(static_cast<char>(c));
        } else {
            text.push_back(static_cast<char>(0xC0 | (c >> 6)));
            text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return text;
}

void CopyFile(const fs::path& from, const fs::path& to, bool overwrite) {
    std::error_code error;
    auto options = overwrite ? fs::copy_options::overwrite_existing : fs::copy_options::none;
    if (fs::copy_file(from, to, options, error) || !error) return;
    // Without `overwrite` an existing target is an error, told apart here to give it a clear
    // message.
    if (error == std::errc::file_exists) throw engine::IOException("The file '" + to.string() + "' already exists.");
    engine::ThrowForErrno(error.value(), "Cannot copy the file to", to.string());
}

}  // namespace

engine::Task<std::string> FileExtensions::ReadAllTextAsync(std::string filePath, TextEncoding encoding,
                                                           engine::CancellationToken token) {
    // Named first: GCC 12 destroys the captures of a lambda written inside co_await twice.
    // NOLINTNEXTLINE(cppcoreguidelines-avoid-reference-coroutine-parameters): a closure, llvm#64915
    auto read = [filePath] { return ReadBytes(filePath); };
    std::string bytes = co_await engine::RunOnWorker(std::move(read), token);
    if (encoding == TextEncoding::Latin1)
        bytes = Latin1ToUtf8(bytes);
    else if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.erase(0, 3);

    std::string text;
    // A line end never gets longer, so the text outgrows the bytes by one at most: the '\n' added
    // to a last line that had none.
    text.reserve(bytes.size() + 1);
    size_t start = 0;
    // "a\r\n\nb" becomes "a\n\nb\n": empty lines are kept and the last line is closed. Input that
    // ends in a line break gains no extra line, and empty input stays empty.
    while (start < bytes.size()) {
        size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string::npos) end = bytes.size();
        text.append(bytes, start, end - start);
        text.push_back('\n');
        token.ThrowIfCancellationRequested();
        start = end;
        if (start < bytes.size()) {
            // "\r\n" is skipped as one break; a lone '\r' or '\n' counts as one by itself. The
            // bounds test covers a '\r' that is the last byte.
            bool crlf = bytes[start] == '\r' && start + 1 < bytes.size() && bytes[start + 1] == '\n';
            start += crlf ? 2 : 1;
        }
    }
    co_return text;
}

void FileExtensions::CopyDirectory(const std::string& sourceDir, const std::string& destinationDir, bool recursive,
                                   bool overwrite) {
    std::error_code error;
    // If no absolute path can be formed, the path is used as given.
    fs::path source = fs::absolute(sourceDir, error);
    if (error) source = sourceDir;
    if (!fs::is_directory(source, error))
        throw engine::DirectoryNotFoundException("Source directory not found: " + source.string());

    fs::path destination(destinationDir);
    fs::create_directories(destination, error);
    if (error) engine::ThrowForErrno(error.value(), "Cannot create the folder", destination.string(), true);

    // Subfolders are collected while listing and entered only after the listing has ended without
    // an error.
    std::vector<fs::path> folders;
    for (fs::directory_iterator it(source, error), end; !error && it != end; it.increment(error)) {
        // Separate from `error`, which controls the loop: an entry whose kind cannot be found out
        // is skipped, as are sockets and other special files, and the listing goes on.
        std::error_code kind;
        if (it->is_directory(kind))
            folders.push_back(it->path());
        else if (it->is_regular_file(kind))
            CopyFile(it->path(), destination / it->path().filename(), overwrite);
    }
    // The loop stops quietly on an error in opening or advancing the listing, so this check is
    // what keeps a partial listing from passing as complete.
    if (error) engine::ThrowForErrno(error.value(), "Cannot list the folder", source.string(), true);
    if (!recursive) return;
    for (const auto& folder : folders)
        CopyDirectory(folder.string(), (destination / folder.filename()).string(), true, true);
}

}  // namespace app
