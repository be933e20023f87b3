// Expected holds a value or a failure, and says so when it is used the other way.
#include <Result.h>

#include <gtest/gtest.h>

#include <string>

using namespace nuvask;

namespace {

TEST(Expected, HoldsAValueOrAFailureWithItsCause)
{
    const Expected<std::string> value(std::string("Orion"));
    ASSERT_TRUE(value.ok());
    EXPECT_EQ(*value, "Orion");
    EXPECT_EQ(value->size(), 5u);
    EXPECT_EQ(value.error(), "");
    const Expected<std::string> failed(Result::failure("no such field"));
    EXPECT_FALSE(failed.ok());
    EXPECT_FALSE(static_cast<bool>(failed));
    EXPECT_EQ(failed.error(), "no such field");
}

TEST(ExpectedDeathTest, AFailureHasNoValueToRead)
{
#if !GTEST_HAS_DEATH_TEST
    // WebAssembly under node: no second process to die in.
    GTEST_SKIP() << "death tests need a process of their own";
#else
    const Expected<int> failed(Result::failure("no such field"));
    EXPECT_DEATH(static_cast<void>(failed.value()), "the value of a failure was read");
    EXPECT_DEATH(static_cast<void>(*failed), "the value of a failure was read");
    Expected<std::string> text(Result::failure("no such field"));
    EXPECT_DEATH(static_cast<void>(text->size()), "the value of a failure was read");
#endif
}

TEST(ExpectedDeathTest, ASuccessIsNoFailure)
{
#if !GTEST_HAS_DEATH_TEST
    GTEST_SKIP() << "death tests need a process of their own";
#else
    EXPECT_DEATH(static_cast<void>(Expected<int>{Result::success()}), "an Expected made from a success holds no value");
#endif
}

} // namespace
