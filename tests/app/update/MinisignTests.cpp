// Keys and signatures in minisign's formats, checked against the minisign tool where it is
// installed (Debian's minisign package).

#include "base/Minisign.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "test/support/TempDir.h"

namespace {
namespace fs = std::filesystem;
using app::MinisignPublicKey;
using app::MinisignSecretKey;
using app::MinisignSign;
using app::MinisignVerify;

constexpr const char* MinisignTool = "/usr/bin/minisign";

// Input comes from /dev/null, so a prompt from the tool meets end of file instead of hanging the
// test run. The result is the raw status from std::system, which callers compare only with 0.
int RunTool(const std::string& command) { return std::system((command + " </dev/null >/dev/null 2>&1").c_str()); }

TEST(MinisignTest, OurSignatureVerifiesAndAnyChangeIsRefused) {
    MinisignSecretKey secret = MinisignSecretKey::Generate();
    // The public key goes through its text form here, so each check below also covers ToText and
    // Parse.
    MinisignPublicKey key = MinisignPublicKey::Parse(secret.PublicKey().ToText());
    const std::string message = "{\"version\": 3}\n";
    const std::string signature = MinisignSign(secret, message, "timestamp:1\tfile:catalog.json");
    auto verdict = MinisignVerify(key, message, signature);
    ASSERT_TRUE(verdict.Valid) << verdict.Reason;
    EXPECT_EQ(verdict.TrustedComment, "timestamp:1\tfile:catalog.json");

    std::string otherComment = signature;
    // "timestamp:1" is 11 characters long and so is its replacement; a single digit changes and
    // the layout of the signature stays intact.
    otherComment.replace(otherComment.find("timestamp:1"), 11, "timestamp:2");
    const MinisignPublicKey stranger = MinisignSecretKey::Generate().PublicKey();
    struct Case {
        const char* What;
        // Held by reference, so both keys must be declared before the table and outlive it.
        const MinisignPublicKey& Key;
        std::string Message;
        std::string Signature;
        const char* Reason;
    };
    // Each row starts from the valid triple of key, message and signature and spoils one part.
    // Reason is a fragment of the expected text, so a refusal on other grounds fails the test too.
    // The last row keeps the four-line layout, which takes it past the form check to the base64
    // one.
    const Case cases[] = {
        {"a changed file", key, "{\"version\": 4}\n", signature, "does not match the file"},
        {"a changed trusted comment", key, message, otherComment, "trusted comment"},
        {"another key", stranger, message, signature, "another key"},
        {"no signature", key, message, "", "not in minisign's form"},
        {"garbage", key, message, "untrusted comment: x\n!!!\ntrusted comment: y\n!!!\n", "base64"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        auto refused = MinisignVerify(c.Key, c.Message, c.Signature);
        EXPECT_FALSE(refused.Valid);
        EXPECT_THAT(refused.Reason, testing::HasSubstr(c.Reason));
    }
}

TEST(MinisignTest, SecretKeysReadBackAndDamagedOnesAreRefused) {
    MinisignSecretKey secret = MinisignSecretKey::Generate();
    MinisignSecretKey again = MinisignSecretKey::Parse(secret.ToText());
    EXPECT_EQ(again.Key, secret.Key);
    EXPECT_EQ(again.KeyId, secret.KeyId);
    EXPECT_EQ(secret.PublicKey().KeyIdText().size(), 16u);

    std::string damaged = secret.ToText();
    // The character lies 60 places after the first line break, on the second line. Flipping its
    // lowest bit gives a neighbour, as 'B' becomes 'C', or a character outside base64, as 'A'
    // becomes '@'; length and line layout stay the same.
    damaged[damaged.find('\n') + 60] ^= 1;  // inside the key's base64
    EXPECT_THROW(MinisignSecretKey::Parse(damaged), app::MinisignFormatError);
    // A public key is well-formed text of the wrong kind, and the last case has a proper comment
    // line but far too little base64 to hold a key.
    EXPECT_THROW(MinisignSecretKey::Parse(secret.PublicKey().ToText()), app::MinisignFormatError);
    EXPECT_THROW(MinisignPublicKey::Parse("untrusted comment: x\nRWQ\n"), app::MinisignFormatError);
}

class MinisignToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp and keeps the test body from running, so a machine without
        // the tool reports a skip and not a failure.
        if (!fs::exists(MinisignTool)) GTEST_SKIP() << "minisign is not installed";
        dir.Write("catalog.json", "{\"version\": 9}\n");
    }
    // Quotes the path for the shell, so that a temporary folder with spaces in its name stays one
    // argument.
    std::string P(const char* name) const { return "'" + (dir.Path() / name).string() + "'"; }
    test::TempDir dir;
};

TEST_F(MinisignToolTest, MinisignVerifiesOurSignaturesAndWeVerifyItsOwn) {
    MinisignSecretKey secret = MinisignSecretKey::Generate();
    dir.Write("key.pub", secret.PublicKey().ToText());
    dir.Write("key.sec", secret.ToText());
    // The tool looks for the signature beside the file, under the same name with .minisig added,
    // so the commands below needn't name it.
    dir.Write("catalog.json.minisig", MinisignSign(secret, dir.Read("catalog.json"), "timestamp:5"));
    EXPECT_EQ(RunTool(std::string(MinisignTool) + " -Vm " + P("catalog.json") + " -p " + P("key.pub")), 0);
    // The signature on disk still covers version 9, so the tool must now refuse. This new content
    // is also what the tool signs next.
    dir.Write("catalog.json", "{\"version\": 10}\n");
    EXPECT_NE(RunTool(std::string(MinisignTool) + " -Vm " + P("catalog.json") + " -p " + P("key.pub")), 0);

    // The tool signs with our secret key file, and we verify what it wrote.
    ASSERT_EQ(RunTool(std::string(MinisignTool) + " -S -s " + P("key.sec") + " -m " + P("catalog.json") +
                      " -t 'published by hand'"),
              0);
    // Signing has replaced our own .minisig file. The ASSERT above matters, because after a failed
    // run this would read the older signature, made for version 9.
    auto verdict = MinisignVerify(secret.PublicKey(), dir.Read("catalog.json"), dir.Read("catalog.json.minisig"));
    EXPECT_TRUE(verdict.Valid) << verdict.Reason;
    EXPECT_EQ(verdict.TrustedComment, "published by hand");
}

TEST_F(MinisignToolTest, KeysMadeByMinisignSignForUs) {
    // -W makes a key pair without a password; RunTool could not answer a prompt for one.
    ASSERT_EQ(RunTool(std::string(MinisignTool) + " -G -W -p " + P("tool.pub") + " -s " + P("tool.sec")), 0);
    MinisignSecretKey secret = MinisignSecretKey::Parse(dir.Read("tool.sec"));
    MinisignPublicKey key = MinisignPublicKey::Parse(dir.Read("tool.pub"));
    // The public half derived from the tool's secret key must equal the one the tool wrote
    // separately.
    EXPECT_EQ(secret.PublicKey().Key, key.Key);
    dir.Write("catalog.json.minisig", MinisignSign(secret, dir.Read("catalog.json"), "timestamp:6"));
    EXPECT_EQ(RunTool(std::string(MinisignTool) + " -Vm " + P("catalog.json") + " -p " + P("tool.pub")), 0);
}

}  // namespace
