// The ring the movie libraries queue pictures and packets on: first in, first out across the wrap of its slots,
// and in the same order after it grows from any point of the wrap.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "media/ring.h"

namespace {

class GrowingRing : public testing::TestWithParam<int> {};

// Four slots, `GetParam()` values taken out first so that the queue wraps at every point, then grown while full.
TEST_P(GrowingRing, KeepsItsValuesInOrderWhereverTheWrapIs) {
    media::Ring<std::unique_ptr<int>> ring(4);
    int next = 0;
    int expected = 0;
    for (int i = 0; i < GetParam(); ++i) {
        ring.Push(std::make_unique<int>(next++));
        EXPECT_EQ(*ring.Pop(), expected++);
    }
    while (!ring.Full())
        ring.Push(std::make_unique<int>(next++));

    ring.Grow(6);
    EXPECT_EQ(ring.Slots(), 6u);
    EXPECT_EQ(ring.Size(), 4u);
    ring.Push(std::make_unique<int>(next++));
    ring.Push(std::make_unique<int>(next++));
    EXPECT_TRUE(ring.Full());

    std::vector<int> drained;
    ring.Drain([&drained](std::unique_ptr<int> value) { drained.push_back(*value); });
    std::vector<int> inOrder;
    for (int value = expected; value < next; ++value)
        inOrder.push_back(value);
    EXPECT_EQ(drained, inOrder);
    EXPECT_TRUE(ring.Empty());
}

INSTANTIATE_TEST_SUITE_P(TakenFirst, GrowingRing, testing::Values(0, 1, 2, 3));

TEST(Ring, NeverGrowsShorterThanItIs) {
    media::Ring<int> ring(3);
    ring.Push(1);
    ring.Push(2);
    ring.Grow(1);
    EXPECT_EQ(ring.Slots(), 3u);
    EXPECT_EQ(ring.Pop(), 1);
    EXPECT_EQ(ring.Pop(), 2);
}

}  // namespace
