#pragma once
// ScopedPreferenceStore: installs a preference store for its lifetime (a fresh, empty
// MemoryPreferenceStore by default) and restores the previous one after.

#include <memory>
#include <utility>

#include "engine/base/ServiceSlot.h"
#include "engine/platform/Preferences.h"

namespace test {

class ScopedPreferenceStore : public engine::ScopedService<engine::IPreferenceStore> {
public:
    explicit ScopedPreferenceStore(std::shared_ptr<engine::IPreferenceStore> store = nullptr)
        : ScopedService(engine::Preferences::Slot(),
                        store ? std::move(store) : std::make_shared<engine::MemoryPreferenceStore>()) {}

    engine::IPreferenceStore& Store() { return Service(); }
};

}  // namespace test
