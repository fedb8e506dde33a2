// A first-in, first-out queue on a ring of slots made up front: values move in and out of the slots, so a queue
// that keeps within its slots allocates nothing. The movie libraries queue decoded pictures and read-ahead picture
// packets on it.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace media {

template <typename Value>
class Ring {
public:
    explicit Ring(size_t slots = 0) : slots_(slots) {}

    size_t Size() const { return count_; }
    size_t Slots() const { return slots_.size(); }
    bool Empty() const { return count_ == 0; }
    bool Full() const { return count_ == slots_.size(); }

    // At the back; only when not full.
    void Push(Value value) {
        slots_[(first_ + count_) % slots_.size()] = std::move(value);
        ++count_;
    }
    // The front; only when not empty.
    Value Pop() {
        Value front = std::move(slots_[first_]);
        first_ = (first_ + 1) % slots_.size();
        --count_;
        return front;
    }
    // Takes every value out, front first.
    template <typename Sink>
    void Drain(Sink&& sink) {
        while (!Empty())
            sink(Pop());
    }
    // Makes the ring `slots` long, the values kept in order; never shorter than what it holds.
    void Grow(size_t slots) {
        if (slots <= slots_.size())
            return;
        std::vector<Value> grown(slots);
        for (size_t i = 0; i < count_; ++i)
            grown[i] = std::move(slots_[(first_ + i) % slots_.size()]);
        slots_.swap(grown);
        first_ = 0;
    }

private:
    std::vector<Value> slots_;
    size_t first_ = 0;
    size_t count_ = 0;
};

}  // namespace media
