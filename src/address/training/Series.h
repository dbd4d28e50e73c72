// A series of exercises, made from its spec alone: the same seed, kinds,
// level, count and conventions give the same exercises everywhere.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "address/training/Exercise.h"
#include "address/training/Kinds.h"

namespace ventrolis::training {

// count exercises (at most MaxExercises), numbered from 1. The kinds come
// round in turns, each turn in an order drawn anew, so that every kind asked
// is met as often as the count allows; the order they are asked in changes
// nothing.
std::vector<Exercise> MakeSeries(const SeriesSpec& spec);

// One exercise of a kind, from a seed of its own.
Exercise MakeExercise(Kind kind, std::uint64_t seed, int level, const Conventions& conventions);

// « Série 4821 ».
std::string SeriesTitle(const SeriesSpec& spec);
// « Niveau 2 ; 13 exercices ; sous-réseau zéro permis ; liaisons en /30 ; le
// plus grand d'abord ».
std::string SeriesDescription(const SeriesSpec& spec);

// A seed for a series the user gave none: a short number to tell a class,
// from 1 to 99999.
std::uint64_t DrawSeed();

}  // namespace ventrolis::training
