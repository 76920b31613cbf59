#pragma once
// File helpers of general use.

#include <string>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"

namespace app {

// How the bytes of a text file are read. The result is always UTF-8.
enum class TextEncoding {
    Utf8,    // a leading byte-order mark is dropped
    Latin1,  // ISO 8859-1: each byte is the code point of the same value
};

struct FileExtensions {
    // The file's text, line by line: every line ("\n", "\r\n" or "\r" ends one) followed by
    // "\n", so the text always ends with a line break unless the file is empty. The file is read
    // on a worker thread; the token is checked after each line (OperationCanceled). Throws
    // FileNotFoundException, UnauthorizedAccessException or IOException when it cannot be read.
    static engine::Task<std::string> ReadAllTextAsync(std::string filePath, TextEncoding encoding,
                                                      engine::CancellationToken token);

    // Copies every file of `sourceDir` into `destinationDir` (created with its parents) under the
    // same name, replacing existing files only when `overwrite`; with `recursive`, sub-folders
    // too -- always recursively and overwriting, whatever `overwrite` says. Throws
    // DirectoryNotFoundException "Source directory not found: <full path>" when `sourceDir` is
    // not a folder, IOException when a file exists and is not to be replaced, and the engine's
    // file-system exceptions for other failures.
    static void CopyDirectory(const std::string& sourceDir, const std::string& destinationDir, bool recursive,
                              bool overwrite);
};

}  // namespace app
