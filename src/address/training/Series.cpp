/*
 * Builds exercises by choosing a maker for each kind and handing it a generator seeded for that
 * exercise alone. A series has its own generator, which shuffles the kinds turn by turn and draws
 * one seed per exercise. The number and order of those draws decide the content, so adding,
 * removing or moving one changes the series an existing seed gives.
 */
#include "address/training/Series.h"

#include <algorithm>
#include <random>

#include "address/training/Making.h"

namespace ventrolis::training {

namespace {

using Maker = Exercise (*)(detail::Draw&);

constexpr Maker MakerOf(Kind kind) {
  switch (kind) {
    case Kind::Mask:
      return detail::MakeMask;
    case Kind::Network:
      return detail::MakeNetwork;
    case Kind::Split:
      return detail::MakeSplit;
    case Kind::NthSubnet:
      return detail::MakeNthSubnet;
    case Kind::SameNetwork:
      return detail::MakeSameNetwork;
    case Kind::Conversion:
      return detail::MakeConversion;
    case Kind::ClassSpace:
      return detail::MakeClassSpace;
    case Kind::Vlsm:
      return detail::MakeVlsm;
    case Kind::Summary:
      return detail::MakeSummary;
    case Kind::Ipv6Form:
      return detail::MakeIpv6Form;
    case Kind::Ipv6Prefix:
      return detail::MakeIpv6Prefix;
    case Kind::Eui64:
      return detail::MakeEui64;
    case Kind::ReverseZone:
      return detail::MakeReverseZone;
  }
  // Reached only by a value outside the cases above, so that a maker is returned for it too.
  return detail::MakeMask;
}

}  // namespace

Exercise MakeExercise(Kind kind, std::uint64_t seed, int level, const Conventions& conventions) {
  SeriesRandom random(seed);
  detail::Draw draw{random, std::clamp(level, MinLevel, MaxLevel), conventions};
  Exercise exercise = MakerOf(kind)(draw);
  exercise.kind = kind;
  return exercise;
}

std::vector<Exercise> MakeSeries(const SeriesSpec& spec) {
  std::vector<Kind> kinds = spec.kinds;
  if (kinds.empty())
    for (const KindName& name : KindNames) kinds.push_back(name.kind);
  // The kinds asked, not the order they were named in, make the series.
  std::sort(kinds.begin(), kinds.end());
  // unique removes only neighbouring duplicates, hence the sort before it. A kind named twice
  // would otherwise come up twice in each turn.
  kinds.erase(std::unique(kinds.begin(), kinds.end()), kinds.end());
  SeriesRandom random(spec.seed);
  const int count = std::clamp(spec.count, 0, MaxExercises);
  std::vector<Exercise> series;
  series.reserve(static_cast<std::size_t>(count));
  std::vector<Kind> turn;
  for (int i = 0; i < count; ++i) {
    // With 3 kinds and 7 exercises the turns hold 3, 3 and 1, so each kind comes up two or three
    // times.
    if (turn.empty()) {
      turn = kinds;
      random.Shuffle(std::span(turn));
    }
    const Kind kind = turn.back();
    turn.pop_back();
    series.push_back(MakeExercise(kind, random.Next(), spec.level, spec.conventions));
    series.back().number = i + 1;
  }
  return series;
}

std::string SeriesTitle(const SeriesSpec& spec) { return "Série " + std::to_string(spec.seed); }

std::string SeriesDescription(const SeriesSpec& spec) {
  return "Niveau " + std::to_string(spec.level) + " ; " + std::to_string(spec.count) +
         (spec.count > 1 ? " exercices ; " : " exercice ; ") + ConventionsText(spec.conventions);
}

std::uint64_t DrawSeed() {
  std::random_device device;
  // Two device values are joined into 64 bits; the remainder runs from 0 to 99998, and the added
  // one shifts it to 1 to 99999.
  return 1 + (std::uint64_t{device()} << 32 | device()) % 99999;
}

}  // namespace ventrolis::training
