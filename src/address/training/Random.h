// The random numbers a series is drawn from. The engine's output is fixed by
// the C++ standard for every library; the standard distributions are not, so
// the mapping to a range is ours: the same seed gives the same series on
// every machine and build.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <random>
#include <span>

namespace ventrolis::training {

class SeriesRandom {
 public:
  explicit SeriesRandom(std::uint64_t seed) : engine_(seed) {}

  std::uint64_t Next() { return engine_(); }
  // Uniform in [0, n), n >= 1: draws below 2^64 mod n are drawn again, so
  // that every remainder is as likely.
  std::uint64_t Below(std::uint64_t n);
  // Uniform in [low, high], low <= high.
  int Between(int low, int high);
  // True one time in n.
  bool OneIn(std::uint64_t n) { return Below(n) == 0; }
  template <class Choices>
  const auto& Pick(const Choices& choices) {
    return choices[static_cast<std::size_t>(Below(std::size(choices)))];
  }
  // The order of items drawn anew.
  template <class T>
  void Shuffle(std::span<T> items) {
    for (std::size_t i = items.size(); i > 1; --i) std::swap(items[i - 1], items[static_cast<std::size_t>(Below(i))]);
  }

 private:
  std::mt19937_64 engine_;
};

}  // namespace ventrolis::training
