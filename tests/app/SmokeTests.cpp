/*
 * Holds one test without checks, which passes once the program runs.
 */
#include <gtest/gtest.h>

TEST(AppSmoke, Builds) { SUCCEED(); }
