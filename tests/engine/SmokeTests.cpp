/*
 * Checks that a task suspended on a delay finishes with its value when awaited.
 */
#include "engine/async/Awaitables.h"
#include "support/RuntimeFixture.h"

namespace {
class Smoke : public test::RuntimeFixture {};

engine::Task<int> Twice(int v) {
    co_await engine::Delay(100);
    co_return v * 2;
}

TEST_F(Smoke, DelayedTaskFinishes) { EXPECT_EQ(Await(Twice(21)), 42); }
}  // namespace
