/*
 * Checks the order, removal and lifetime of event handlers, without a runtime. Handlers leave a
 * trace in a list or a counter, which is read after an Invoke. Subscribe returns a handle to pass
 * to Unsubscribe, while Listen returns an object that unsubscribes when it goes.
 */
#include <gmock/gmock.h>

#include <thread>

#include "engine/core/Event.h"

namespace {

TEST(EventTests, HandlersRunInSubscriptionOrderAndMayUnsubscribeThemselves) {
    engine::Event<int> event;
    std::vector<std::string> calls;
    // Declared first and captured by reference, because the handle exists only after Subscribe has
    // returned.
    engine::EventHandle self;
    self = event.Subscribe([&](int v) {
        calls.push_back("a" + std::to_string(v));
        event.Unsubscribe(self);
    });
    event.Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
    event.Invoke(1);
    event.Invoke(2);
    EXPECT_THAT(calls, testing::ElementsAre("a1", "b1", "b2"));
}

TEST(EventTests, AHandlerAddedDuringInvocationRunsFromTheNextOne) {
    engine::Event<> event;
    int late = 0;
    // Each call adds another inner handler. The second Invoke runs the one added by the first but
    // not the one it adds itself, so late is 1 and not 2.
    event.Subscribe([&] { event.Subscribe([&] { ++late; }); });
    event.Invoke();
    EXPECT_EQ(late, 0);
    event.Invoke();
    EXPECT_EQ(late, 1);
}

TEST(EventTests, RemoveAllListenersEmptiesTheEvent) {
    engine::Event<> event;
    int n = 0;
    event.Subscribe([&] { ++n; });
    event.RemoveAllListeners();
    event.Invoke();
    EXPECT_EQ(n, 0);
    EXPECT_FALSE(event.HasListeners());
}

TEST(EventTests, SubscriptionsFromManyThreadsAreAllKept) {
    engine::Event<> event;
    std::atomic<int> n = 0;
    std::vector<std::thread> threads;
    threads.reserve(4);
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 200; ++i) event.Subscribe([&] { ++n; });
        });
    for (auto& t : threads) t.join();
    event.Invoke();
    // Four threads add 200 handlers each; a subscription lost to a race would lower the 800.
    EXPECT_EQ(n.load(), 800);
}

TEST(EventTests, ASubscriptionLeavesWhenResetMovedOverOrDestroyedAndOutlivesItsEvent) {
    engine::Event<> event;
    int n = 0;
    {
        engine::Subscription kept = event.Listen([&] { ++n; });
        engine::Subscription moved = std::move(kept);
        event.Invoke();
        EXPECT_EQ(n, 1) << "moving the handle keeps the one handler";
        EXPECT_FALSE(kept);  // NOLINT(bugprone-use-after-move): the moved-from handle is the subject
    }
    event.Invoke();
    EXPECT_EQ(n, 1) << "a destroyed handle unsubscribes";

    engine::Subscription first = event.Listen([&] { n += 10; });
    // Starting from 1, only the new handler runs and adds 100; had the old one stayed, the sum
    // would be 111.
    first = event.Listen([&] { n += 100; });
    event.Invoke();
    EXPECT_EQ(n, 101) << "assigning over a handle unsubscribes the old handler";
    first.Reset();
    EXPECT_FALSE(event.HasListeners());

    // Declared outside the block so that it outlives the event it listens to.
    engine::Subscription late;
    {
        engine::Event<> shortLived;
        late = shortLived.Listen([] {});
    }
    late.Reset();  // the event is gone: nothing to remove, nothing touched
    EXPECT_FALSE(late);
}

}  // namespace
