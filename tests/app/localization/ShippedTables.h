#pragma once
// The interface tables the app ships, installed as the localization package of a test and
// initialized, with a language selected (English unless told otherwise). The system's own
// language is ignored, so tests read the same texts on every machine.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/localization/LocalizationSettings.h"
#include "engine/platform/Paths.h"
#include "engine/runtime/Runtime.h"
#include "test/support/ScopedLocalizationPackage.h"

namespace test {

// `tablesFolder`: the shipped "localization" folder (by default the one of the packaged assets
// now in use). Runs `runtime` until the package is initialized.
inline std::unique_ptr<ScopedLocalizationPackage> InstallShippedTables(
    engine::Runtime& runtime,
    std::filesystem::path tablesFolder = engine::Paths::PackagedAssetsFolder() / "localization",
    const engine::Locale& locale = engine::Locale::English()) {
    engine::LocalizationPackage::Options options;
    options.TablesFolder = std::move(tablesFolder);
    options.Environment = [](const std::string&) { return std::nullopt; };
    auto package = std::make_unique<ScopedLocalizationPackage>(std::move(options));
    engine::Task<> initialization = engine::LocalizationSettings::InitializationOperation();
    runtime.RunUntil([&] { return initialization.IsCompleted(); }, 600);
    initialization.GetResult();
    engine::LocalizationSettings::SetSelectedLocale(locale);
    return package;
}

}  // namespace test
