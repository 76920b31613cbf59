#pragma once
// Ed25519 keys and detached signatures in minisign's formats, so that a catalog publisher may
// sign with our builder or with the minisign tool, and check either with the other.
//
// Public key file (two lines):
//   untrusted comment: minisign public key <KEY ID, 16 hex digits>
//   base64("Ed" | key id (8 bytes) | public key (32 bytes))
// Secret key file (two lines; only unencrypted keys, as `minisign -G -W` writes them):
//   untrusted comment: <anything>
//   base64("Ed" | KDF "\0\0" | "B2" | salt (32) | opslimit (8) | memlimit (8) |
//          key id (8) | secret key (64) | BLAKE2b-256 checksum of "Ed", key id and key (32))
// Signature file (four lines):
//   untrusted comment: <anything>
//   base64("ED" | key id (8) | Ed25519 signature of BLAKE2b-512(message) (64))
//   trusted comment: <text>
//   base64(Ed25519 signature of the signature above followed by the trusted comment's text (64))
// Signatures of the older kind ("Ed": the message signed as it is) are verified too.
//
// Nothing here logs a key; ToText() of a secret key is meant for its file only.

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace app {

// A key or signature text that does not parse. The message says what is wrong, never a key.
class MinisignFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct MinisignPublicKey {
    std::array<uint8_t, 8> KeyId{};
    std::array<uint8_t, 32> Key{};

    // Throws MinisignFormatError.
    static MinisignPublicKey Parse(std::string_view text);
    std::string ToText() const;
    // The key id as minisign prints it: 16 upper-case hex digits.
    std::string KeyIdText() const;
};

struct MinisignSecretKey {
    std::array<uint8_t, 8> KeyId{};
    std::array<uint8_t, 64> Key{};  // libsodium's Ed25519 secret key (seed and public key)

    // A fresh random key pair.
    static MinisignSecretKey Generate();
    // Throws MinisignFormatError, also for an encrypted key (it names the way to decrypt it).
    static MinisignSecretKey Parse(std::string_view text);
    std::string ToText() const;
    MinisignPublicKey PublicKey() const;
};

// The signature file text of `message`.
std::string MinisignSign(const MinisignSecretKey& key, std::string_view message, std::string_view trustedComment);

struct MinisignVerdict {
    bool Valid = false;
    std::string Reason;          // why not, when not valid: one short sentence
    std::string TrustedComment;  // when valid
};

// Checks the signature file text `signature` of `message` against `key`: its form, its key id,
// the signature of the message and the signature of the trusted comment.
MinisignVerdict MinisignVerify(const MinisignPublicKey& key, std::string_view message, std::string_view signature);

}  // namespace app
