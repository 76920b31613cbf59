#pragma once
// SHA-256 of bytes and files, as lower-case hex: the names of a published catalog's files and
// the checks of everything a client downloads.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace app {

std::string Sha256Hex(std::string_view bytes);

// Reads the whole file. Throws std::runtime_error when it cannot be read, and
// engine::OperationCanceled when `stop` becomes true meanwhile (checked between chunks).
std::string Sha256HexOfFile(const std::filesystem::path& file, const std::atomic<bool>* stop = nullptr);

// Exactly 64 lower-case hex digits: the only form of a content-addressed name that is used as a
// part of a path or a location.
bool IsSha256Hex(std::string_view text);

}  // namespace app
