// Every kind's key against the slow references, over many seeds at every
// level and under every convention: the answers the statement leads to, as a
// learner reads it, are the key's, written as the key writes them.
#include <gtest/gtest.h>

#include <set>

#include "Reference.h"
#include "address/training/AnswerText.h"
#include "address/training/Series.h"

namespace ventrolis::training {
namespace {

using namespace reference;

// The fields no slow reference here answers: an address space's name is a
// registry's word, not a computation.
const std::set<std::string> WithoutReference{"espace"};

TEST(TrainingAnswers, EveryKeyIsTheSlowReferences) {
  int checked = 0;
  for (const Case& c : AllCases(40)) {
    const Exercise exercise = Make(c);
    const auto slow = SlowAnswers(exercise);
    std::set<std::string> answered;
    for (const auto& [id, text] : slow) {
      answered.insert(id);
      EXPECT_EQ(FieldOf(exercise, id).answer, text) << Describe(c) << " " << id << ": " << exercise.statement;
      ++checked;
    }
    for (const Field& field : exercise.fields)
      EXPECT_TRUE(answered.contains(field.id) || WithoutReference.contains(field.id))
          << Describe(c) << ": no reference for " << field.id;
  }
  EXPECT_GT(checked, 0);
}

// The key of every field reads in its own notation, as the learner's right
// answer is compared with it.
TEST(TrainingAnswers, EveryKeyReadsInItsNotation) {
  for (const Case& c : AllCases(10))
    for (const Field& field : Make(c).fields)
      EXPECT_TRUE(Canonical(field, field.answer)) << Describe(c) << " " << field.id;
}

// What each level keeps to, read from the statements: octet boundaries and
// the last octet at level 1, the lengths of level 3 at its edges.
TEST(TrainingAnswers, LevelsKeepToTheirLengths) {
  std::set<int> lengthsOfLevel[4];
  for (std::uint64_t seed = 1; seed <= 300; ++seed)
    for (int level = 1; level <= 3; ++level) {
      const Exercise exercise = MakeExercise(Kind::Network, seed, level, {});
      lengthsOfLevel[level].insert(FieldOf(exercise, "reseau").blockLength);
    }
  EXPECT_EQ(lengthsOfLevel[1], (std::set<int>{8, 16, 24, 25, 26, 27, 28, 29, 30}));
  for (const int length : lengthsOfLevel[2]) EXPECT_TRUE(length >= 8 && length <= 30) << length;
  EXPECT_TRUE(lengthsOfLevel[3].contains(31) && lengthsOfLevel[3].contains(32));
  EXPECT_TRUE(*lengthsOfLevel[3].begin() < 8) << "no supernet of a class A network at level 3";
}

}  // namespace
}  // namespace ventrolis::training
