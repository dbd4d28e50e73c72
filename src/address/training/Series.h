// A series of exercises, made from its spec alone: the same seed, kinds,
// level, count and conventions give the same exercises everywhere.
#pragma once

#include <cstdint>
#include <vector>

#include "address/training/Exercise.h"
#include "address/training/Kinds.h"

namespace ventrolis::training {

// count exercises (at most MaxExercises), numbered from 1. The kinds come
// round in turns, each turn in an order drawn anew, so that every kind asked
// is met as often as the count allows.
std::vector<Exercise> MakeSeries(const SeriesSpec& spec);

// One exercise of a kind, from a seed of its own.
Exercise MakeExercise(Kind kind, std::uint64_t seed, int level, const Conventions& conventions);

// A seed for a series the user gave none: a short number to tell a class,
// from 1 to 99999.
std::uint64_t DrawSeed();

}  // namespace ventrolis::training
