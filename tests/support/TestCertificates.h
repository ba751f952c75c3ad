#pragma once
// Certificates made at run time for TLS tests: a private authority and a server certificate it
// signed, written as PEM files into a folder. Made with the OpenSSL API, never the command line.

#include <filesystem>
#include <optional>
#include <string_view>

namespace testing_support {

struct TestCertificateFiles {
    std::filesystem::path caFile;           // the authority's certificate
    std::filesystem::path certificateFile;  // the server's certificate
    std::filesystem::path keyFile;          // the server's private key
};

// `subjectAltNames` in OpenSSL's notation, e.g. "IP:127.0.0.1" or "DNS:localhost". Nothing
// when a step fails.
[[nodiscard]] std::optional<TestCertificateFiles> WriteTestCertificates(const std::filesystem::path& folder,
                                                                        std::string_view subjectAltNames);

} // namespace testing_support
