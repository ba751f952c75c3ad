#pragma once
// Records kept in local files as JSON, one scrambled line per record: the text's UTF-8 bytes
// XORed with a repeating key, then Base64, each record followed by an empty line. The
// scrambling keeps the files from being read as plain text; it is not encryption. Main thread.

#include "engine/json/JsonReader.h"
#include "engine/json/JsonWriter.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class JsonTextUtil {
public:
    // The key writer and reader share; a setting with this default (files written with another
    // key do not decode).
    static constexpr const char* DefaultKey = "Bq7xK2mZ9w";
    static void SetKey(std::string key) { PLAYER_DATA_ENCRYPT_KEY = std::move(key); }
    static const std::string& Key() { return PLAYER_DATA_ENCRYPT_KEY; }

    // Appends one record; nothing for an empty path or data. False (logged) when it cannot write.
    static bool WriteData(const std::filesystem::path& textPath, std::string_view data);
    static bool Add(const std::filesystem::path& textPath, std::string_view data) { return WriteData(textPath, data); }
    template <class T>
    static bool Add(const std::filesystem::path& textPath, const T& data)
    {
        return WriteData(textPath, engine::ToJsonText(data));
    }

    // The whole file as one record. nullopt when the file is missing (error stays empty) or
    // does not decode or map (error says why).
    template <class T>
    static std::optional<T> ReadText(const std::filesystem::path& textPath, std::string* error = nullptr)
    {
        const std::optional<std::string> text = DecodeFile(textPath, error);
        if (!text) return std::nullopt;
        return Map<T>(*text, textPath, error);
    }
    // Every non-empty line as a record, in file order; nullopt as above when any line fails.
    template <class T>
    static std::optional<std::vector<T>> ReadTextToArray(const std::filesystem::path& textPath, std::string* error = nullptr)
    {
        const std::optional<std::vector<std::string>> lines = DecodeLines(textPath, error);
        if (!lines) return std::nullopt;
        std::vector<T> records;
        for (const std::string& line : *lines) {
            std::optional<T> record = Map<T>(line, textPath, error);
            if (!record) return std::nullopt;
            records.push_back(std::move(*record));
        }
        return records;
    }

    static bool IsHas(const std::filesystem::path& textPath);
    static void DeleteText(const std::vector<std::filesystem::path>& textPaths);

    static std::string EncryptNew(std::string_view content, std::string_view secretKey);
    // nullopt for text that is not Base64.
    static std::optional<std::string> DecryptNew(std::string_view content, std::string_view secretKey);
    static std::string Conversion(std::string_view bytes, std::string_view secretKey);

private:
    static std::optional<std::string> DecodeFile(const std::filesystem::path& textPath, std::string* error);
    static std::optional<std::vector<std::string>> DecodeLines(const std::filesystem::path& textPath, std::string* error);
    static void Fail(std::string* error, std::string message);

    template <class T>
    static std::optional<T> Map(std::string_view text, const std::filesystem::path& textPath, std::string* error)
    {
        std::optional<T> record = engine::FromJsonText<T>(text, textPath.filename().string());
        if (!record) Fail(error, "a record of " + textPath.string() + " is not valid JSON");
        return record;
    }

    static inline std::string PLAYER_DATA_ENCRYPT_KEY = DefaultKey;
};
