/*
 * Hashes with libsodium's SHA-256, either in one call over bytes in memory or by passing a file
 * through an init, update, final sequence in chunks of 1 MiB, so memory use does not grow with the
 * file. Both routes end in the same hex encoder, and its lower-case digits are the form that the
 * name check accepts.
 */
#include "base/Sha256.h"

#include <fcntl.h>
#include <sodium.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "engine/core/Exceptions.h"

namespace app {
namespace {

// Two digits a byte, high half first: 0xA7 becomes "a7", so a 32-byte hash gives 64 characters.
std::string Hex(const unsigned char* bytes, size_t size) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(size * 2);
    for (size_t i = 0; i < size; ++i) {
        text.push_back(Digits[bytes[i] >> 4]);
        text.push_back(Digits[bytes[i] & 0xF]);
    }
    return text;
}

}  // namespace

std::string Sha256Hex(std::string_view bytes) {
    unsigned char hash[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(hash, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    return Hex(hash, sizeof hash);
}

std::string Sha256HexOfFile(const std::filesystem::path& file, const std::atomic<bool>* stop) {
    int descriptor;
    do {
        descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    } while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0) throw std::runtime_error("Cannot read " + file.string() + ": " + std::strerror(errno));
    // Closes the descriptor on return and also when the cancellation or read error below throws.
    struct Closer {
        int Descriptor;
        ~Closer() { ::close(Descriptor); }
    } closer{descriptor};
    crypto_hash_sha256_state state;
    crypto_hash_sha256_init(&state);
    constexpr size_t Chunk = size_t{1} << 20;
    auto buffer = std::make_unique<unsigned char[]>(Chunk);
    for (;;) {
        // Asked before each read, so a cancel waits for one chunk at most.
        if (stop && stop->load(std::memory_order_relaxed)) throw engine::OperationCanceled();
        ssize_t got = ::read(descriptor, buffer.get(), Chunk);
        if (got < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error("Cannot read " + file.string() + ": " + std::strerror(errno));
        }
        if (got == 0) break;
        // A read may give less than a full chunk; hashing more than `got` bytes would mix in
        // leftovers of the previous one.
        crypto_hash_sha256_update(&state, buffer.get(), static_cast<unsigned long long>(got));
    }
    unsigned char hash[crypto_hash_sha256_BYTES];
    crypto_hash_sha256_final(&state, hash);
    return Hex(hash, sizeof hash);
}

bool IsSha256Hex(std::string_view text) {
    if (text.size() != 64) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

}  // namespace app
