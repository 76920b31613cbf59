/*
 * Converts Ed25519 keys between bytes and text, signs messages and verifies signatures, with
 * libsodium doing the cryptography. Parsing splits the text into lines, decodes the base64 and
 * checks size and tags before it copies fields from fixed offsets; writing fills the same layouts.
 * A signature file carries two signatures, the second covering the first together with the
 * comment, and verification checks them in that order. Parsing throws on malformed text, while
 * verification reports it in the verdict.
 */
#include "base/Minisign.h"

#include <sodium.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

#include <fmt/format.h>

namespace app {
namespace {

constexpr std::string_view CommentPrefix = "untrusted comment: ";
constexpr std::string_view TrustedPrefix = "trusted comment: ";
constexpr std::array<uint8_t, 2> LegacyAlgorithm{'E', 'd'};
constexpr std::array<uint8_t, 2> HashedAlgorithm{'E', 'D'};
constexpr std::array<uint8_t, 2> ChecksumAlgorithm{'B', '2'};
constexpr std::array<uint8_t, 2> NoKdf{0, 0};
constexpr std::array<uint8_t, 2> ScryptKdf{'S', 'c'};
// The decoded sizes are 42, 158 and 74 bytes. Parsing demands them exactly, which keeps the fixed
// offsets used below within the buffers.
constexpr size_t PublicBytes = 2 + 8 + 32;
constexpr size_t SecretBytes = 2 + 2 + 2 + 32 + 8 + 8 + 8 + 64 + 32;
constexpr size_t SignatureBytes = 2 + 8 + 64;

void InitializeSodium() {
    static std::once_flag once;
    // When the start throws, the flag stays unset and the next call tries again. sodium_init
    // returns 1 when the library already runs, so only a negative result is a failure.
    std::call_once(once, [] {
        if (sodium_init() < 0) throw std::runtime_error("libsodium could not start");
    });
}

// The lines of a key or signature file, without their line ends; a final line end is optional.
std::vector<std::string_view> Lines(std::string_view text) {
    // The views point into the caller's text, which must outlive them. "a\r\nb\n" gives "a" and
    // "b"; an empty line in between is kept as an empty view.
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        // Without this break the loop would never end after an unterminated last line: npos + 1
        // wraps to 0, so nothing would be removed.
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

std::vector<uint8_t> FromBase64(std::string_view text, const char* what) {
    // Base64 decodes four characters to at most three bytes, so the text's own length is always
    // room enough; the surplus is cut off once the real length is known.
    std::vector<uint8_t> bytes(text.size());
    size_t length = 0;
    const char* end = nullptr;
    // No characters are skipped, and because the end pointer is requested, decoding may stop early
    // without an error. Comparing it with the end of the text rejects anything left over.
    if (sodium_base642bin(bytes.data(), bytes.size(), text.data(), text.size(), nullptr, &length, &end,
                          sodium_base64_VARIANT_ORIGINAL) != 0 ||
        end != text.data() + text.size())
        throw MinisignFormatError(fmt::format("The {} is not base64", what));
    bytes.resize(length);
    return bytes;
}

std::string ToBase64(const uint8_t* bytes, size_t size) {
    std::string text(sodium_base64_encoded_len(size, sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(text.data(), text.size(), bytes, size, sodium_base64_VARIANT_ORIGINAL);
    // The encoded length counts a closing zero byte, which must not stay in the string: 42 bytes
    // need 57 characters of room and leave 56.
    text.resize(std::strlen(text.c_str()));
    return text;
}

template <size_t N>
bool Starts(const std::vector<uint8_t>& bytes, size_t at, const std::array<uint8_t, N>& expected) {
    // The size is tested first, so bytes too short for the tag give false instead of a read past
    // the end.
    return bytes.size() >= at + N && std::equal(expected.begin(), expected.end(), bytes.begin() + at);
}

// An unkeyed BLAKE2b hash of 32 bytes over tag, key id and key, 2 + 8 + 64 = 74 bytes. The order
// of the updates is part of the format; changing it would make stored checksums mismatch.
std::array<uint8_t, 32> Checksum(const std::array<uint8_t, 8>& keyId, const std::array<uint8_t, 64>& key) {
    std::array<uint8_t, 32> checksum{};
    crypto_generichash_state state;
    crypto_generichash_init(&state, nullptr, 0, checksum.size());
    crypto_generichash_update(&state, LegacyAlgorithm.data(), LegacyAlgorithm.size());
    crypto_generichash_update(&state, keyId.data(), keyId.size());
    crypto_generichash_update(&state, key.data(), key.size());
    crypto_generichash_final(&state, checksum.data(), checksum.size());
    return checksum;
}

std::array<uint8_t, 64> Blake2b512(std::string_view message) {
    std::array<uint8_t, 64> hash{};
    crypto_generichash(hash.data(), hash.size(), reinterpret_cast<const uint8_t*>(message.data()), message.size(),
                       nullptr, 0);
    return hash;
}

}  // namespace

// With two or more lines, the second is taken only if the first has the comment prefix; otherwise
// the first is decoded and the rest ignored. Empty text decodes to no bytes and fails the size
// check.
MinisignPublicKey MinisignPublicKey::Parse(std::string_view text) {
    InitializeSodium();
    auto lines = Lines(text);
    // The comment line is optional, as minisign's own -P takes the base64 line alone.
    std::string_view encoded = lines.size() >= 2 && lines[0].starts_with(CommentPrefix) ? lines[1]
                               : lines.size() >= 1                                      ? lines[0]
                                                                                        : std::string_view();
    std::vector<uint8_t> bytes = FromBase64(encoded, "public key");
    if (bytes.size() != PublicBytes || !Starts(bytes, 0, LegacyAlgorithm))
        throw MinisignFormatError("Not a minisign public key");
    MinisignPublicKey key;
    // The key id fills bytes 2 to 9 and the key bytes 10 to 41.
    std::copy_n(bytes.begin() + 2, 8, key.KeyId.begin());
    std::copy_n(bytes.begin() + 10, 32, key.Key.begin());
    return key;
}

std::string MinisignPublicKey::KeyIdText() const {
    std::string text;
    // Runs from the last byte to the first, so an id stored as 01 02 03 04 05 06 07 08 prints as
    // 0807060504030201. The test comes before the decrement, which lets the unsigned index stop
    // after 0.
    for (size_t i = KeyId.size(); i-- > 0;) text += fmt::format("{:02X}", KeyId[i]);
    return text;
}

std::string MinisignPublicKey::ToText() const {
    std::array<uint8_t, PublicBytes> bytes{};
    std::copy(LegacyAlgorithm.begin(), LegacyAlgorithm.end(), bytes.begin());
    std::copy(KeyId.begin(), KeyId.end(), bytes.begin() + 2);
    std::copy(Key.begin(), Key.end(), bytes.begin() + 10);
    return std::string(CommentPrefix) + "minisign public key " + KeyIdText() + "\n" +
           ToBase64(bytes.data(), bytes.size()) + "\n";
}

MinisignSecretKey MinisignSecretKey::Generate() {
    InitializeSodium();
    MinisignSecretKey key;
    std::array<uint8_t, 32> publicKey{};
    // The separate public key is dropped, since the secret key's second half holds it and
    // PublicKey() can take it from there. The key id is random and not derived from the key.
    crypto_sign_keypair(publicKey.data(), key.Key.data());
    randombytes_buf(key.KeyId.data(), key.KeyId.size());
    return key;
}

MinisignSecretKey MinisignSecretKey::Parse(std::string_view text) {
    InitializeSodium();
    auto lines = Lines(text);
    if (lines.size() < 2 || !lines[0].starts_with(CommentPrefix))
        throw MinisignFormatError("Not a minisign secret key file");
    std::vector<uint8_t> bytes = FromBase64(lines[1], "secret key");
    // Overwrites the decoded bytes on every way out, including the throws below, so it has to
    // stand before the first check.
    struct Wipe {
        std::vector<uint8_t>& Bytes;
        ~Wipe() { sodium_memzero(Bytes.data(), Bytes.size()); }
    } wipe{bytes};
    // The encryption tag at offset 2 is left out here and tested afterwards, so that an encrypted
    // key gets its own message.
    if (bytes.size() != SecretBytes || !Starts(bytes, 0, LegacyAlgorithm) || !Starts(bytes, 4, ChecksumAlgorithm))
        throw MinisignFormatError("Not a minisign secret key");
    if (Starts(bytes, 2, ScryptKdf))
        throw MinisignFormatError(
            "The secret key is encrypted with a password; write an unencrypted copy with "
            "\"minisign -C -s KEY -W\" and keep it where only the publishing machine reads it");
    if (!Starts(bytes, 2, NoKdf)) throw MinisignFormatError("The secret key's encryption is unknown");
    // At is 54: the key id starts there, the key at 62 and the checksum at 126, which ends at 158,
    // the full size.
    constexpr size_t At = 2 + 2 + 2 + 32 + 8 + 8;
    MinisignSecretKey key;
    std::copy_n(bytes.begin() + At, 8, key.KeyId.begin());
    std::copy_n(bytes.begin() + At + 8, 64, key.Key.begin());
    std::array<uint8_t, 32> stored{};
    std::copy_n(bytes.begin() + At + 72, 32, stored.begin());
    // minisign leaves the checksum of a key it does not encrypt at zero.
    const bool noChecksum = std::all_of(stored.begin(), stored.end(), [](uint8_t b) { return b == 0; });
    if (!noChecksum && Checksum(key.KeyId, key.Key) != stored)
        throw MinisignFormatError("The secret key's checksum does not match");
    return key;
}

std::string MinisignSecretKey::ToText() const {
    std::array<uint8_t, SecretBytes> bytes{};
    size_t at = 0;
    // Each call writes at the running offset and moves it on, so the calls must follow the file's
    // layout; after the skip the offset is 54, as in Parse.
    auto put = [&](const auto& part) {
        std::copy(part.begin(), part.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
        at += part.size();
    };
    put(LegacyAlgorithm);
    put(NoKdf);
    put(ChecksumAlgorithm);
    at += 32 + 8 + 8;  // no salt and no limits: the key is not encrypted
    put(KeyId);
    put(Key);
    put(Checksum(KeyId, Key));
    std::string text =
        std::string(CommentPrefix) + "minisign secret key\n" + ToBase64(bytes.data(), bytes.size()) + "\n";
    sodium_memzero(bytes.data(), bytes.size());
    return text;
}

MinisignPublicKey MinisignSecretKey::PublicKey() const {
    InitializeSodium();
    MinisignPublicKey key;
    key.KeyId = KeyId;
    crypto_sign_ed25519_sk_to_pk(key.Key.data(), Key.data());
    return key;
}

std::string MinisignSign(const MinisignSecretKey& key, std::string_view message, std::string_view trustedComment) {
    InitializeSodium();
    // A line end in the comment would add a line to the file and push the second signature off the
    // fourth line, where verification looks for it.
    if (trustedComment.find_first_of("\r\n") != std::string_view::npos)
        throw std::invalid_argument("A trusted comment is one line");
    std::array<uint8_t, SignatureBytes> signature{};
    std::copy(HashedAlgorithm.begin(), HashedAlgorithm.end(), signature.begin());
    std::copy(key.KeyId.begin(), key.KeyId.end(), signature.begin() + 2);
    std::array<uint8_t, 64> hash = Blake2b512(message);
    crypto_sign_detached(signature.data() + 10, nullptr, hash.data(), hash.size(), key.Key.data());
    // The second signature covers the 64 signature bytes, without tag and key id, followed by the
    // comment without its prefix. MinisignVerify must rebuild exactly these bytes.
    std::vector<uint8_t> global(signature.begin() + 10, signature.end());
    global.insert(global.end(), trustedComment.begin(), trustedComment.end());
    std::array<uint8_t, 64> globalSignature{};
    crypto_sign_detached(globalSignature.data(), nullptr, global.data(), global.size(), key.Key.data());
    return std::string(CommentPrefix) + "signature from the catalog builder's secret key\n" +
           ToBase64(signature.data(), signature.size()) + "\n" + std::string(TrustedPrefix) +
           std::string(trustedComment) + "\n" + ToBase64(globalSignature.data(), globalSignature.size()) + "\n";
}

MinisignVerdict MinisignVerify(const MinisignPublicKey& key, std::string_view message, std::string_view signature) {
    InitializeSodium();
    MinisignVerdict verdict;
    auto lines = Lines(signature);
    // Lines after the fourth are ignored. The prefix test on the third line also guarantees that
    // the substr below starts within it.
    if (lines.size() < 4 || !lines[0].starts_with(CommentPrefix) || !lines[2].starts_with(TrustedPrefix)) {
        verdict.Reason = "The signature file is not in minisign's form";
        return verdict;
    }
    std::vector<uint8_t> bytes;
    std::vector<uint8_t> global;
    try {
        bytes = FromBase64(lines[1], "signature");
        global = FromBase64(lines[3], "trusted comment's signature");
    } catch (const MinisignFormatError& e) {
        verdict.Reason = e.what();
        return verdict;
    }
    const bool hashed = Starts(bytes, 0, HashedAlgorithm);
    if (bytes.size() != SignatureBytes || global.size() != 64 || (!hashed && !Starts(bytes, 0, LegacyAlgorithm))) {
        verdict.Reason = "The signature file is not in minisign's form";
        return verdict;
    }
    // Compared before any signature, so that a different key is named as the reason instead of a
    // mismatch with the file.
    if (!std::equal(key.KeyId.begin(), key.KeyId.end(), bytes.begin() + 2)) {
        verdict.Reason = "The signature was made with another key than " + key.KeyIdText();
        return verdict;
    }
    const uint8_t* signed_ = bytes.data() + 10;
    int checked = -1;
    // The tag decides what was signed: the 64-byte hash for "ED", the whole message for "Ed".
    if (hashed) {
        std::array<uint8_t, 64> hash = Blake2b512(message);
        checked = crypto_sign_verify_detached(signed_, hash.data(), hash.size(), key.Key.data());
    } else {
        checked = crypto_sign_verify_detached(signed_, reinterpret_cast<const uint8_t*>(message.data()), message.size(),
                                              key.Key.data());
    }
    if (checked != 0) {
        verdict.Reason = "The signature does not match the file";
        return verdict;
    }
    std::string_view trusted = lines[2].substr(TrustedPrefix.size());
    std::vector<uint8_t> signedComment(signed_, signed_ + 64);
    signedComment.insert(signedComment.end(), trusted.begin(), trusted.end());
    if (crypto_sign_verify_detached(global.data(), signedComment.data(), signedComment.size(), key.Key.data()) != 0) {
        verdict.Reason = "The trusted comment's signature does not match";
        return verdict;
    }
    // Reached only when both signatures match; every earlier return leaves Valid false and the
    // comment empty.
    verdict.Valid = true;
    verdict.TrustedComment = std::string(trusted);
    return verdict;
}

}  // namespace app
