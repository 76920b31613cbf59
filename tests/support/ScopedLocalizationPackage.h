#pragma once
// ScopedLocalizationPackage: installs a fresh localization package for its lifetime and
// restores the previous one after.

#include <memory>
#include <utility>

#include "engine/base/ServiceSlot.h"
#include "engine/localization/LocalizationPackage.h"
#include "engine/localization/LocalizationSettings.h"

namespace test {

class ScopedLocalizationPackage : public engine::ScopedService<engine::LocalizationPackage> {
public:
    explicit ScopedLocalizationPackage(engine::LocalizationPackage::Options options = {})
        : ScopedService(engine::LocalizationSettings::Slot(),
                        std::make_shared<engine::LocalizationPackage>(std::move(options))) {}

    engine::LocalizationPackage& Package() { return Service(); }
};

}  // namespace test
