#include "platform/core/deferred_error.h"

#include "support/testing.h"

namespace ravik {
namespace {

TEST(DeferredError, GivesBackWhatWasThrownOnceAndThenNothing) {
    DeferredError error;
    EXPECT_TRUE(error.attempt([] {}));
    EXPECT_FALSE(error.is_set());

    EXPECT_FALSE(error.attempt([] { throw Damaged("Súbor a.cab je poškodený."); }));
    EXPECT_TRUE(error.is_set());
    EXPECT_EQ(error_of<Damaged>([&] { error.rethrow(); }), "Súbor a.cab je poškodený.");

    EXPECT_FALSE(error.is_set());
    EXPECT_NO_THROW(error.rethrow());
}

}  // namespace
}  // namespace ravik
