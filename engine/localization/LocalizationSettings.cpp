/*
 * Keeps one shared package for the whole process behind a mutex, made on first request, and lets a
 * scope object swap in another and put the earlier one back.
 */
#include "engine/localization/LocalizationSettings.h"

#include <mutex>
#include <utility>

namespace engine {
namespace {

std::mutex g_mutex;
std::shared_ptr<LocalizationPackage> g_package;

}  // namespace

std::shared_ptr<LocalizationPackage> LocalizationSettings::Package() {
    std::lock_guard lock(g_mutex);
    if (!g_package) g_package = std::make_shared<LocalizationPackage>();
    return g_package;
}

std::shared_ptr<LocalizationPackage> LocalizationSettings::SetPackage(std::shared_ptr<LocalizationPackage> package) {
    if (!package) package = std::make_shared<LocalizationPackage>();
    std::lock_guard lock(g_mutex);
    // The result is null when nothing was installed before; handing that null back, as the scope's
    // destructor does, installs a new default package.
    return std::exchange(g_package, std::move(package));
}

ScopedLocalizationPackage::ScopedLocalizationPackage(LocalizationPackage::Options options)
    : _package(std::make_shared<LocalizationPackage>(std::move(options))),
      _previous(LocalizationSettings::SetPackage(_package)) {}

ScopedLocalizationPackage::~ScopedLocalizationPackage() { LocalizationSettings::SetPackage(std::move(_previous)); }

}  // namespace engine
