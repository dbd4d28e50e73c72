// A series is made from its spec alone: the same spec gives the same
// exercises, and the mapping of the engine's numbers to ranges is ours.
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "address/training/Random.h"
#include "address/training/Series.h"
#include "address/training/StepWriters.h"

namespace ventrolis::training {
namespace {

// Everything a learner and a teacher see of an exercise, in one text.
std::string Whole(const Exercise& exercise) {
  std::string text =
      std::to_string(exercise.number) + ' ' + std::string(IdOf(exercise.kind)) + ' ' + exercise.statement;
  for (const Field& field : exercise.fields) {
    text += '\n' + field.id + '|' + field.label + '|' + field.answer;
    for (const Mistake& mistake : field.mistakes) text += '|' + mistake.value + '>' + mistake.diagnosis;
  }
  AppendStepsText(text, exercise.solution, "\n");
  return text;
}

std::vector<std::string> WholeSeries(const SeriesSpec& spec) {
  std::vector<std::string> texts;
  for (const Exercise& exercise : MakeSeries(spec)) texts.push_back(Whole(exercise));
  return texts;
}

TEST(TrainingSeries, TheSameSpecGivesTheSameSeries) {
  for (const std::uint64_t seed : {0ull, 1ull, 4821ull, 18446744073709551615ull})
    for (int level = MinLevel; level <= MaxLevel; ++level) {
      const SeriesSpec spec{seed, {}, level, 40, {level == 2, level == 3, level != 1}};
      EXPECT_EQ(WholeSeries(spec), WholeSeries(spec)) << seed << " " << level;
    }
}

TEST(TrainingSeries, EachPartOfTheSpecChangesTheSeries) {
  const SeriesSpec spec{4821, {}, 2, 26, {}};
  const std::vector<std::string> series = WholeSeries(spec);
  SeriesSpec other = spec;
  other.seed = 4822;
  EXPECT_NE(WholeSeries(other), series);
  other = spec;
  other.level = 3;
  EXPECT_NE(WholeSeries(other), series);
  other = spec;
  other.kinds = {Kind::Vlsm};
  EXPECT_NE(WholeSeries(other), series);
  // A convention changes the key of the exercises it matters to.
  other = spec;
  other.conventions.noSubnetZero = true;
  EXPECT_NE(WholeSeries(other), series);
}

TEST(TrainingSeries, KindsComeRoundInTurns) {
  const std::vector<Kind> kinds{Kind::Mask, Kind::Eui64, Kind::Summary};
  const std::vector<Exercise> series = MakeSeries({7, kinds, 1, 8, {}});
  ASSERT_EQ(series.size(), 8u);
  for (std::size_t turn = 0; turn + 3 <= series.size(); turn += 3) {
    std::map<Kind, int> seen;
    for (std::size_t i = turn; i < turn + 3; ++i) ++seen[series[i].kind];
    EXPECT_EQ(seen.size(), 3u) << "turn at " << turn;
  }
  for (std::size_t i = 0; i < series.size(); ++i) EXPECT_EQ(series[i].number, static_cast<int>(i) + 1);
  std::map<Kind, int> all;
  for (const Exercise& exercise : MakeSeries({7, {}, 1, 26, {}})) ++all[exercise.kind];
  for (const KindName& kind : KindNames) EXPECT_EQ(all[kind.kind], 2) << kind.id;
}

TEST(TrainingSeries, TheOrderOfTheKindsChangesNothing) {
  EXPECT_EQ(WholeSeries({5, {Kind::Vlsm, Kind::Mask, Kind::Eui64}, 2, 9, {}}),
            WholeSeries({5, {Kind::Eui64, Kind::Vlsm, Kind::Mask, Kind::Vlsm}, 2, 9, {}}));
}

TEST(TrainingSeries, ASeriesHoldsAThousandExercisesAtMost) {
  EXPECT_EQ(MakeSeries({1, {}, 1, 5000, {}}).size(), std::size_t(MaxExercises));
  EXPECT_TRUE(MakeSeries({1, {}, 1, 0, {}}).empty());
}

// The C++ standard fixes the engine: its 10000th number from the default
// seed is 9981545732273789042.
TEST(TrainingRandom, TheEngineIsTheStandardOne) {
  SeriesRandom random(5489);
  for (int i = 1; i < 10000; ++i) random.Next();
  EXPECT_EQ(random.Next(), 9981545732273789042ull);
}

// Below(n) against the rule written with 128-bit numbers: draws under 2^64
// mod n are drawn again, the rest taken modulo n.
TEST(TrainingRandom, BelowRejectsTheUnevenTail) {
  for (const std::uint64_t n : {1ull, 2ull, 3ull, 10ull, 255ull, 256ull, 99999ull, (1ull << 63) + 1, ~0ull}) {
    SeriesRandom random(n);
    std::mt19937_64 engine(n);
    const auto skipped = static_cast<std::uint64_t>((static_cast<unsigned __int128>(1) << 64) % n);
    for (int i = 0; i < 200; ++i) {
      std::uint64_t draw = engine();
      while (draw < skipped) draw = engine();
      ASSERT_EQ(random.Below(n), draw % n) << n << " at " << i;
    }
  }
}

TEST(TrainingRandom, BetweenStaysInItsBounds) {
  SeriesRandom random(3);
  std::map<int, int> seen;
  for (int i = 0; i < 2000; ++i) ++seen[random.Between(-2, 3)];
  EXPECT_EQ(seen.size(), 6u);
  EXPECT_EQ(seen.begin()->first, -2);
  EXPECT_EQ(seen.rbegin()->first, 3);
}

TEST(TrainingSeries, DrawnSeedsAreShortNumbers) {
  for (int i = 0; i < 100; ++i) {
    const std::uint64_t seed = DrawSeed();
    EXPECT_GE(seed, 1u);
    EXPECT_LE(seed, 99999u);
  }
}

}  // namespace
}  // namespace ventrolis::training
