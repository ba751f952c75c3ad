/*
 * Stores text records scrambled with a repeating key and encoded as Base64, and reads them back.
 * WriteData appends one record per line; DecodeLines undoes this line by line, while DecodeFile
 * treats the whole file as one record. Writing and both readers must use the same key. The readers
 * return no value both for a missing file and for a failure, but only a failure is logged and
 * fills the error text.
 */
#include "framework/utils/JsonTextUtil.h"

#include "engine/core/Log.h"
#include "engine/crypto/Base64.h"
#include "engine/files/FileUtil.h"

#include <fstream>
#include <system_error>

// XOR with the same key undoes itself, so this one function serves both directions. The key
// repeats: with a key of 3 bytes, byte 4 uses key byte 1. An empty key returns early, as the
// modulo would otherwise divide by zero.
std::string JsonTextUtil::Conversion(std::string_view bytes, std::string_view secretKey)
{
    std::string out(bytes);
    if (secretKey.empty()) return out;
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = static_cast<char>(static_cast<unsigned char>(out[i]) ^ static_cast<unsigned char>(secretKey[i % secretKey.size()]));
    }
    return out;
}

std::string JsonTextUtil::EncryptNew(std::string_view content, std::string_view secretKey)
{
    return engine::Base64Encode(Conversion(content, secretKey));
}

std::optional<std::string> JsonTextUtil::DecryptNew(std::string_view content, std::string_view secretKey)
{
    // Reverses EncryptNew in the opposite order: Base64 first, then XOR. A wrong key is not
    // detected, since XOR gives some bytes for any key.
    const std::optional<std::string> bytes = engine::Base64Decode(content);
    if (!bytes) return std::nullopt;
    return Conversion(*bytes, secretKey);
}

bool JsonTextUtil::WriteData(const std::filesystem::path& textPath, std::string_view data)
{
    if (textPath.empty() || data.empty()) return false;
    std::error_code ignored;
    if (textPath.has_parent_path()) std::filesystem::create_directories(textPath.parent_path(), ignored);
    // Append mode keeps earlier records, and binary mode keeps the line ends as plain \n on every
    // platform. A folder that could not be created shows up here as a failed open, caught by the
    // stream test below.
    std::ofstream file(textPath, std::ios::binary | std::ios::app);
    // Each record is its own line followed by an empty line; readers skip empty lines.
    file << EncryptNew(data, PLAYER_DATA_ENCRYPT_KEY) << "\n\n";
    // Flushing first brings buffered write errors to light before the stream is tested.
    file.flush();
    if (!file) {
        engine::LogError("cannot append a record to ", textPath.string());
        return false;
    }
    engine::LogInfo("===========Save data success. textPath:" + textPath.string());
    return true;
}

bool JsonTextUtil::IsHas(const std::filesystem::path& textPath)
{
    std::error_code ignored;
    return std::filesystem::exists(textPath, ignored);
}

void JsonTextUtil::DeleteText(const std::vector<std::filesystem::path>& textPaths)
{
    for (const auto& path : textPaths) {
        std::error_code ignored;
        // A file that does not exist is no error for remove, and a failure on one path does not
        // stop the others.
        std::filesystem::remove(path, ignored);
    }
}

void JsonTextUtil::Fail(std::string* error, std::string message)
{
    // Logged before the move below, which gives the text away. Callers that pass no error pointer
    // still get the warning.
    engine::LogWarning(message);
    if (error) *error = std::move(message);
}

std::optional<std::string> JsonTextUtil::DecodeFile(const std::filesystem::path& textPath, std::string* error)
{
    if (!IsHas(textPath)) return std::nullopt;
    const std::optional<std::string> content = engine::FileUtil::ReadFile(textPath);
    if (!content) {
        Fail(error, "cannot read " + textPath.string());
        return std::nullopt;
    }
    std::optional<std::string> text = DecryptNew(*content, PLAYER_DATA_ENCRYPT_KEY);
    if (!text) Fail(error, textPath.string() + " does not hold one scrambled record");
    return text;
}

std::optional<std::vector<std::string>> JsonTextUtil::DecodeLines(const std::filesystem::path& textPath, std::string* error)
{
    if (!IsHas(textPath)) return std::nullopt;
    const std::optional<std::string> content = engine::FileUtil::ReadFile(textPath);
    if (!content) {
        Fail(error, "cannot read " + textPath.string());
        return std::nullopt;
    }
    std::vector<std::string> records;
    std::size_t start = 0;
    int lineNumber = 0;
    // The <= allows a last line without a line end. An empty file makes one pass, adds nothing and
    // gives an empty list, unlike a missing file, which gives no value.
    while (start <= content->size()) {
        std::size_t end = content->find('\n', start);
        if (end == std::string::npos) end = content->size();
        std::string_view line(content->data() + start, end - start);
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!line.empty()) {
            std::optional<std::string> text = DecryptNew(line, PLAYER_DATA_ENCRYPT_KEY);
            if (!text) {
                Fail(error, textPath.string() + ":" + std::to_string(lineNumber) + ": not a scrambled record");
                // One bad line discards the records already read, so a caller never receives a
                // partial list.
                return std::nullopt;
            }
            records.push_back(std::move(*text));
        }
        start = end + 1;
    }
    return records;
}
