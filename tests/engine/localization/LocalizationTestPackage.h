#pragma once
// A localization package for one test: its own tables folder, its own environment, its own
// preference store, installed as the process-wide package while it lives.

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/localization/LocalizationSettings.h"
#include "engine/platform/Preferences.h"
#include "test/support/ScopedLocalizationPackage.h"
#include "test/support/ScopedPreferenceStore.h"
#include "test/support/TempDir.h"

namespace test {

class LocalizationTestPackage {
public:
    // `environment`: the variables the package sees (LANG, LC_ALL, ...); all others are unset.
    explicit LocalizationTestPackage(std::map<std::string, std::string> environment = {})
        : _environment(std::make_shared<std::map<std::string, std::string>>(std::move(environment))) {
        Install();
    }

    // Writes "strings/<table>.json" (or "sprites/...") below the tables folder.
    void WriteStrings(const std::string& table, const std::string& json) const {
        tables.Write("strings/" + table + ".json", json);
    }
    void WriteSprites(const std::string& table, const std::string& json) const {
        tables.Write("sprites/" + table + ".json", json);
    }

    // Installs a new package on the same tables, environment and preferences: the next start of
    // the app.
    void Restart() {
        _scoped.reset();
        Install();
    }

    engine::LocalizationPackage& Package() { return _scoped->Package(); }
    std::map<std::string, std::string>& Environment() { return *_environment; }

    TempDir tables;
    ScopedPreferenceStore preferences;

private:
    void Install() {
        engine::LocalizationPackage::Options options;
        options.TablesFolder = tables.Path();
        options.Environment = [environment = _environment](const std::string& name) -> std::optional<std::string> {
            auto found = environment->find(name);
            if (found == environment->end()) return std::nullopt;
            return found->second;
        };
        _scoped = std::make_unique<ScopedLocalizationPackage>(std::move(options));
    }

    std::shared_ptr<std::map<std::string, std::string>> _environment;
    std::unique_ptr<ScopedLocalizationPackage> _scoped;
};

}  // namespace test
