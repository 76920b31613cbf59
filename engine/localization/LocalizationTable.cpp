/*
 * Turns JSON text into a two-level sorted map, entry key to locale code to value, and answers
 * lookups in it. FromFile reads the bytes and passes them to FromJson, which checks the shape as
 * it walks the document and stores through Set. A failure throws before the table is returned, so
 * callers never see a half-filled one.
 */
#include "engine/localization/LocalizationTable.h"

#include <cerrno>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/core/Exceptions.h"

namespace engine {

LocalizationTable LocalizationTable::FromJson(std::string name, std::string_view json) {
    // With exceptions turned off the parser marks bad text as discarded, so the error thrown can
    // carry the table's name.
    nlohmann::json document = nlohmann::json::parse(json, nullptr, false);
    if (document.is_discarded()) throw ArgumentException("Localization table \"" + name + "\" is not valid JSON");
    if (!document.is_object())
        throw ArgumentException("Localization table \"" + name + "\" must be a JSON object of entries");
    LocalizationTable table(std::move(name));
    // An entry with no locales, such as "Title": {}, passes the checks but never reaches Set, so
    // its key is not stored.
    for (const auto& [key, values] : document.items()) {
        if (!values.is_object())
            throw ArgumentException("Localization table \"" + table._name + "\", entry \"" + key +
                                    "\": expected an object of locale codes to strings");
        for (const auto& [localeCode, value] : values.items()) {
            if (!value.is_string())
                throw ArgumentException(std::string("Localization table \"")
                                            .append(table._name)
                                            .append("\", entry \"")
                                            .append(key)
                                            .append("\", locale \"")
                                            .append(localeCode)
                                            .append("\": expected a string"));
            table.Set(key, localeCode, value.get<std::string>());
        }
    }
    return table;
}

LocalizationTable LocalizationTable::FromFile(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) ThrowForErrno(errno, "read the localization table", file.string());
    std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    if (stream.bad()) ThrowForErrno(errno, "read the localization table", file.string());
    // Common.json gives a table named "Common"; an empty file opens without error and fails here
    // as invalid JSON.
    return FromJson(file.stem().string(), text);
}

const std::string* LocalizationTable::Find(std::string_view key, std::string_view localeCode) const {
    auto entry = _entries.find(key);
    if (entry == _entries.end()) return nullptr;
    auto value = entry->second.find(localeCode);
    if (value == entry->second.end() || value->second.empty()) return nullptr;
    return &value->second;
}

std::vector<std::string> LocalizationTable::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(_entries.size());
    for (const auto& [key, values] : _entries) keys.push_back(key);
    return keys;
}

std::vector<std::string> LocalizationTable::LocaleCodes(std::string_view key) const {
    std::vector<std::string> codes;
    auto entry = _entries.find(key);
    if (entry == _entries.end()) return codes;
    // Codes stored with an empty value are listed too, although Find returns null for them.
    for (const auto& [code, value] : entry->second) codes.push_back(code);
    return codes;
}

void LocalizationTable::Set(std::string key, std::string localeCode, std::string value) {
    // The first value for a key creates its entry; a later one for the same locale replaces the
    // earlier.
    _entries[std::move(key)].insert_or_assign(std::move(localeCode), std::move(value));
}

}  // namespace engine
