#include "engine/crypto/AesCipher.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Expected values made with the OpenSSL command line, independently of this code:
//   openssl enc -aes-256-cbc -pbkdf2 -md sha1 -iter 1000 -S 73616c7431323334 -pass pass:secret
// (the salt is "salt1234" as bytes; -P shows the same key and IV this class derives).
TEST(AesCipherTest, MatchesTheOpenSslCommandLine)
{
    struct Case {
        const char* text;
        const char* base64;
    };
    const Case cases[] = {
        {"Hello, 世界! 0123456789abcdef", "uYlFKT06/K6s2OOVTURyaC9LB+++so8WLdf9Wy1DdZk="},
        {"", "wc2RIE5sHju8ksVW4snwgA=="},
    };
    const engine::AesCipher cipher("secret", "salt1234");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(cipher.EncryptToBase64(c.text), c.base64);
        EXPECT_EQ(cipher.DecryptFromBase64(c.base64), std::string(c.text));
    }
}

TEST(AesCipherTest, RoundTripsTextOfEveryLength)
{
    const engine::AesCipher cipher("p@ss", "盐");
    std::string text;
    for (int length = 0; length <= 48; ++length) {
        SCOPED_TRACE(length);
        const std::string encrypted = cipher.EncryptToBase64(text);
        EXPECT_EQ(cipher.DecryptFromBase64(encrypted), text);
        text += static_cast<char>(length * 7);
    }
}

TEST(AesCipherTest, BadInputOrAnotherKeyGivesNothing)
{
    const engine::AesCipher cipher("secret", "salt1234");
    const engine::AesCipher otherPassword("Secret", "salt1234");
    const engine::AesCipher otherSalt("secret", "salt1235");
    const std::string encrypted = cipher.EncryptToBase64("a value worth keeping");
    struct Case {
        const engine::AesCipher* cipher;
        std::string input;
    };
    const Case cases[] = {
        {&otherPassword, encrypted},
        {&otherSalt, encrypted},
        {&cipher, "not base64!"},
        {&cipher, ""},
        {&cipher, "AAAA"},                          // not a whole block
        {&cipher, encrypted.substr(0, 24)},         // cut short: not a whole block
        {&cipher, "AAAAAAAAAAAAAAAAAAAAAA=="},      // one block of zeros: padding fails
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        const testing_support::LogCapture log;
        EXPECT_EQ(c.cipher->DecryptFromBase64(c.input), std::nullopt);
        EXPECT_EQ(log.Messages(engine::LogLevel::Warning).size(), 1u);
        EXPECT_FALSE(log.Has(engine::LogLevel::Warning, {"secret"}));
    }
}

} // namespace
