// The engine names no application; its tests run as a small application of their own would,
// with a folder name and a list of languages given at start-up.
#include <gtest/gtest.h>

#include "engine/host/Host.h"
#include "engine/localization/Locale.h"
#include "engine/platform/Paths.h"

namespace {

class EngineTestEnvironment : public testing::Environment {
public:
    void SetUp() override {
        // Before any test starts a thread; the tests that run a headless host find it done.
        engine::Host::PrepareHeadlessEnvironment();
        engine::Paths::SetApplication("engine-test-app");
        engine::SetAvailableLocales({{"en", "English"},
                                     {"fr", "Français"},
                                     {"de", "Deutsch"},
                                     {"id", "Bahasa Indonesia"},
                                     {"pl", "Polski"},
                                     {"pt", "Português"},
                                     {"ru", "Русский"},
                                     {"es", "Español"},
                                     {"it", "Italiano"},
                                     {"tr", "Türkçe"},
                                     {"uk", "Українська"}});
    }
};

const testing::Environment* const g_environment = testing::AddGlobalTestEnvironment(new EngineTestEnvironment);

}  // namespace
