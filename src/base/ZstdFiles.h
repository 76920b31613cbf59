#pragma once
// zstd compression of whole files, and patches between versions of a file (zstd's patch-from:
// the older file is the reference the new one is compressed against, so only what changed
// costs bytes). One frame a file, with its content size in the header.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <stdexcept>

namespace app {

// A frame that is damaged, larger than allowed, or needs another reference.
class ZstdError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Compresses `source` into `destination` (replaced) at `level` (1..22). With `reference`, the
// result is a patch that only decompresses against the same reference file. Throws ZstdError, or
// std::runtime_error when a file cannot be read or written.
void ZstdCompressFile(const std::filesystem::path& source, const std::filesystem::path& destination, int level,
                      const std::filesystem::path* reference = nullptr);

// Decompresses `source` into `destination` (replaced), against `reference` for a patch. Fails
// with ZstdError as soon as the output would pass `maxBytes` or the frame asks for a window
// larger than the output and the reference need; throws engine::OperationCanceled when `stop`
// becomes true (checked between chunks). The destination is left as far as it got; the caller
// removes it. Returns the bytes written.
uint64_t ZstdDecompressFile(const std::filesystem::path& source, const std::filesystem::path& destination,
                            uint64_t maxBytes, const std::filesystem::path* reference = nullptr,
                            const std::atomic<bool>* stop = nullptr);

}  // namespace app
