#include "engine/base/ServiceSlot.h"

#include <gtest/gtest.h>

#include <memory>

namespace engine {
namespace {

// A service that counts how many of it were made, so that a test sees when the fallback runs.
struct CountedService {
    CountedService() { ++Made; }
    static inline int Made = 0;
};

class ServiceSlotTests : public testing::Test {
protected:
    ServiceSlotTests() { CountedService::Made = 0; }
    static std::shared_ptr<CountedService> Make() { return std::make_shared<CountedService>(); }
};

// A service with side effects at its making (the mute state reads the preference store) must be
// made when it is first used, not when the slot is, and again only at the use after a reset.
TEST_F(ServiceSlotTests, TheFallbackIsMadeAtTheFirstUseAndAfreshAtTheFirstUseAfterInstallingNull) {
    ServiceSlot<CountedService> slot(&Make);
    EXPECT_EQ(CountedService::Made, 0);
    std::shared_ptr<CountedService> first = slot.Get();
    EXPECT_EQ(slot.Get(), first);
    EXPECT_EQ(CountedService::Made, 1);

    EXPECT_EQ(slot.Set(nullptr), first);
    EXPECT_EQ(CountedService::Made, 1) << "not made before it is used";
    EXPECT_NE(slot.Get(), first);
    EXPECT_EQ(CountedService::Made, 2);
}

// A scene component lends itself when it wakes and withdraws when it goes; one that went after
// another took its place must leave the newer one installed.
TEST_F(ServiceSlotTests, AWithdrawnServiceLeavesTheSlotOnlyWhileItIsTheInstalledOne) {
    ServiceSlot<CountedService> slot;
    EXPECT_EQ(slot.Get(), nullptr) << "no fallback: nothing until something is installed";
    CountedService first, second;
    slot.Lend(first);
    slot.Lend(second);
    slot.Withdraw(first);
    EXPECT_EQ(slot.Get().get(), &second);
    slot.Withdraw(second);
    EXPECT_EQ(slot.Get(), nullptr);
}

// A test installs a double, or nothing so that the fallback is made afresh, and the scope's end
// puts back exactly what was there, including a service it never saw being made.
TEST_F(ServiceSlotTests, AScopedServicePutsThePreviousOneBack) {
    ServiceSlot<CountedService> slot(&Make);
    std::shared_ptr<CountedService> installed = slot.Get();
    {
        ScopedService<CountedService> scoped(slot, std::make_shared<CountedService>());
        EXPECT_EQ(slot.Get().get(), &scoped.Service());
        {
            ScopedService<CountedService> fresh(slot);
            EXPECT_NE(slot.Get().get(), &scoped.Service());
        }
        EXPECT_EQ(slot.Get().get(), &scoped.Service());
    }
    EXPECT_EQ(slot.Get(), installed);
    EXPECT_EQ(CountedService::Made, 3);
}

}  // namespace
}  // namespace engine
