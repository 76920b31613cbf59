#pragma once
// LocalizationTable: one named table of localized entries -- for every entry key, one value per
// locale code. String tables hold interface texts; sprite tables hold the packaged-asset keys of
// images (a flag per locale, say). Both are read from packaged JSON assets of this shape:
//
//   {
//     "LoadingStatus": { "en": "Loading the catalog…", "fr": "Chargement du catalogue…", ... },
//     "LoadedStatus":  { "en": "The catalog is ready", ... }
//   }
//
// The table's name is the file's name without ".json". A value may hold positional arguments
// "{0}", "{1}" (see LocalizedString); an empty value counts as missing.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class LocalizationTable {
public:
    explicit LocalizationTable(std::string name) : _name(std::move(name)) {}

    // Parses the JSON text above. Throws ArgumentException naming the table and the offending
    // entry when the text is not an object of objects of strings.
    static LocalizationTable FromJson(std::string name, std::string_view json);
    // Reads and parses one table file. Throws IOException (or a subclass) when it cannot be read.
    static LocalizationTable FromFile(const std::filesystem::path& file);

    const std::string& Name() const { return _name; }

    // The value of `key` in the locale `localeCode`; null when the entry is absent or has no
    // non-empty value in that locale. The pointer lives as long as the table is not changed.
    const std::string* Find(std::string_view key, std::string_view localeCode) const;
    bool Contains(std::string_view key) const { return _entries.find(key) != _entries.end(); }
    // Every entry key, in sorted order.
    std::vector<std::string> Keys() const;
    // The locale codes that have a value for `key`, in sorted order.
    std::vector<std::string> LocaleCodes(std::string_view key) const;

    // Adds or replaces one value (an empty one is stored and reads as missing).
    void Set(std::string key, std::string localeCode, std::string value);

private:
    std::string _name;
    std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> _entries;
};

}  // namespace engine
