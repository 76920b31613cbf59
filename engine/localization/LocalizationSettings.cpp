/*
 * Keeps the process-wide slot in a function-local static, built on the first call with a factory
 * for the default package.
 */
#include "engine/localization/LocalizationSettings.h"

namespace engine {

ServiceSlot<LocalizationPackage>& LocalizationSettings::Slot() {
    static ServiceSlot<LocalizationPackage> slot(
        []() -> std::shared_ptr<LocalizationPackage> { return std::make_shared<LocalizationPackage>(); });
    return slot;
}

}  // namespace engine
