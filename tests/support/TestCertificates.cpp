/*
 * Builds a throwaway certificate authority and a server certificate signed by it, then writes them
 * as PEM files. Each certificate is created unsigned, given its extensions and signed last,
 * because the signature covers everything set before it. The authority has to be complete first:
 * the server certificate takes its issuer name and key identifier from it. Failures travel through
 * a chained ok flag that skips the remaining steps and ends in an empty result.
 */
#include "tests/support/TestCertificates.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>
#include <string>

namespace testing_support {

namespace {

struct KeyDeleter {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertificateDeleter {
    void operator()(X509* certificate) const { X509_free(certificate); }
};
struct BioDeleter {
    void operator()(BIO* bio) const { BIO_free(bio); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyDeleter>;
using Certificate = std::unique_ptr<X509, CertificateDeleter>;

// Parses the value from OpenSSL's text notation. The context supplies both certificates for values
// computed from them: "hash" is derived from the subject's public key, and "keyid:always" copies
// the issuer's key identifier, so the issuer must already have one. X509_add_ext stores a copy, so
// the extension is freed here either way.
bool AddExtension(X509* certificate, X509* issuer, int nid, const std::string& value)
{
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
    if (!extension) return false;
    const bool added = X509_add_ext(certificate, extension, -1) == 1;
    X509_EXTENSION_free(extension);
    return added;
}

// An unsigned certificate for `commonName` with `key`'s public half, naming the issuer (null
// for a self-signed one).
Certificate MakeCertificate(const char* commonName, EVP_PKEY* key, X509* issuer, long serial)
{
    Certificate certificate(X509_new());
    if (!certificate) return nullptr;
    X509* made = certificate.get();
    // The version field counts from zero, so 2 means X.509 v3, the version that allows extensions.
    bool ok = X509_set_version(made, 2) == 1;
    ok = ok && ASN1_INTEGER_set(X509_get_serialNumber(made), serial) == 1;
    // Valid from an hour ago until 24 hours ahead, so a clock slightly behind still accepts it.
    ok = ok && X509_gmtime_adj(X509_getm_notBefore(made), -3600) != nullptr;
    ok = ok && X509_gmtime_adj(X509_getm_notAfter(made), 24 * 3600) != nullptr;
    ok = ok && X509_set_pubkey(made, key) == 1;
    X509_NAME* name = X509_get_subject_name(made);
    ok = ok && X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                          reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0) == 1;
    // A self-signed certificate reads the issuer name from its own subject, which is why the
    // subject is filled in first.
    X509* signer = issuer ? issuer : made;
    ok = ok && X509_set_issuer_name(made, X509_get_subject_name(signer)) == 1;
    if (!ok) return nullptr;
    return certificate;
}

// X509_sign returns the signature's length, not 1, on success.
bool Sign(X509* certificate, EVP_PKEY* key) { return X509_sign(certificate, key, EVP_sha256()) > 0; }

// Writes the certificate if there is one and otherwise the key, so callers pass null for the
// other. The key is written unencrypted, as no cipher is given.
bool WritePem(const std::filesystem::path& file, X509* certificate, EVP_PKEY* key)
{
    const std::unique_ptr<BIO, BioDeleter> out(BIO_new_file(file.c_str(), "w"));
    if (!out) return false;
    if (certificate) return PEM_write_bio_X509(out.get(), certificate) == 1;
    return PEM_write_bio_PrivateKey(out.get(), key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
}

} // namespace

std::optional<TestCertificateFiles> WriteTestCertificates(const std::filesystem::path& folder,
                                                          std::string_view subjectAltNames)
{
    const Key caKey(EVP_EC_gen("P-256"));
    const Key serverKey(EVP_EC_gen("P-256"));
    if (!caKey || !serverKey) return std::nullopt;

    const Certificate ca = MakeCertificate("Bubbles Test Authority", caKey.get(), nullptr, 1);
    if (!ca) return std::nullopt;
    bool ok = AddExtension(ca.get(), ca.get(), NID_basic_constraints, "critical,CA:TRUE");
    ok = ok && AddExtension(ca.get(), ca.get(), NID_key_usage, "critical,keyCertSign,cRLSign");
    ok = ok && AddExtension(ca.get(), ca.get(), NID_subject_key_identifier, "hash");
    ok = ok && Sign(ca.get(), caKey.get());

    const Certificate server = MakeCertificate("bubbles test server", serverKey.get(), ca.get(), 2);
    // Also catches a failed authority step before ok is reused for the server's extensions.
    if (!ok || !server) return std::nullopt;
    ok = AddExtension(server.get(), ca.get(), NID_basic_constraints, "critical,CA:FALSE");
    ok = ok && AddExtension(server.get(), ca.get(), NID_key_usage, "critical,digitalSignature");
    ok = ok && AddExtension(server.get(), ca.get(), NID_ext_key_usage, "serverAuth");
    // Clients match the host they connect to against these names. Text that OpenSSL cannot parse
    // makes the whole call return nothing.
    ok = ok && AddExtension(server.get(), ca.get(), NID_subject_alt_name, std::string(subjectAltNames));
    ok = ok && AddExtension(server.get(), ca.get(), NID_authority_key_identifier, "keyid:always");
    ok = ok && Sign(server.get(), caKey.get());
    if (!ok) return std::nullopt;

    TestCertificateFiles files{
        .caFile = folder / "ca.pem",
        .certificateFile = folder / "server.pem",
        .keyFile = folder / "server-key.pem",
    };
    // The folder must already exist. The authority's private key is not written, so nothing more
    // can be signed with it later. A failure here can leave the earlier files behind.
    if (!WritePem(files.caFile, ca.get(), nullptr) || !WritePem(files.certificateFile, server.get(), nullptr)
        || !WritePem(files.keyFile, nullptr, serverKey.get())) {
        return std::nullopt;
    }
    return files;
}

} // namespace testing_support
