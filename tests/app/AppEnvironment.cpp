// Every app test sees the engine configured as the app configures it at start-up.
#include <gtest/gtest.h>

#include "base/AppIdentity.h"
#include "engine/host/Host.h"

namespace {

class AppEnvironment : public testing::Environment {
public:
    void SetUp() override {
        // Before any test starts a thread; the tests that run a headless host find it done.
        engine::Host::PrepareHeadlessEnvironment();
        app::AppIdentity::Apply();
    }
};

const testing::Environment* const g_environment = testing::AddGlobalTestEnvironment(new AppEnvironment);

}  // namespace
