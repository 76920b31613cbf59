// Every app test sees the engine configured as the app configures it at start-up.
#include <gtest/gtest.h>

#include "base/AppIdentity.h"

namespace {

class AppEnvironment : public testing::Environment {
public:
    void SetUp() override { app::AppIdentity::Apply(); }
};

const testing::Environment* const g_environment = testing::AddGlobalTestEnvironment(new AppEnvironment);

}  // namespace
