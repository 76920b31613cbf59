#pragma once
// The engine's failure kinds. Callers classify failures by type (cancellation, a missing file,
// an access-denied file system, an invalid argument, a failed request), so every engine
// operation throws one of these rather than a bare std::runtime_error.

#include <stdexcept>
#include <string>
#include <utility>

namespace engine {

// Raised by every await that honours a cancellation token.
class OperationCanceled : public std::runtime_error {
public:
    OperationCanceled() : std::runtime_error("The operation was canceled.") {}
    explicit OperationCanceled(const std::string& message) : std::runtime_error(message) {}
};

class ArgumentException : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// An argument outside the values the operation accepts. The message is the caller's own text;
// the parameter's name is kept beside it.
class ArgumentOutOfRangeException : public ArgumentException {
public:
    ArgumentOutOfRangeException(std::string paramName, const std::string& message)
        : ArgumentException(message), _paramName(std::move(paramName)) {}
    const std::string& ParamName() const { return _paramName; }

private:
    std::string _paramName;
};

class InvalidOperationException : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class KeyNotFoundException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class InvalidCastException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// File-system failures. IOException carries the operating system's text; a full disk says
// "Disk full." in its message, which is what callers look for.
class IOException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class FileNotFoundException : public IOException {
public:
    using IOException::IOException;
};

class DirectoryNotFoundException : public IOException {
public:
    using IOException::IOException;
};

class UnauthorizedAccessException : public IOException {
public:
    using IOException::IOException;
};

// Request failures of the web-request facility.
class HttpRequestException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class WebException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws the exception that matches `error` (an errno value) for an operation on `path`:
// ENOSPC/EDQUOT -> IOException "Disk full. ...", EACCES/EPERM/EROFS -> UnauthorizedAccessException,
// ENOENT -> FileNotFoundException (or DirectoryNotFoundException when `isDirectory`),
// anything else -> IOException.
[[noreturn]] void ThrowForErrno(int error, const std::string& operation, const std::string& path,
                                bool isDirectory = false);

}  // namespace engine
