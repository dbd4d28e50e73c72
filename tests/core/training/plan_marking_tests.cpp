// A VLSM answer marked block by block: a plan valid under another convention
// than the one asked is valid and told which; a plan whose blocks meet, or
// leave their boundary, is marked field by field.
#include <gtest/gtest.h>

#include "Reference.h"
#include "address/training/Diagnoses.h"
#include "address/training/Marking.h"
#include "address/training/Series.h"

namespace ventrolis::training {
namespace {

using namespace reference;

struct AskedPlan {
  Prefix network;
  std::vector<Need> needs;
};

// The network and the needs in the statement's order, as the learner reads them.
AskedPlan Read(const Exercise& exercise) {
  AskedPlan plan{exercise.plan->network, exercise.plan->needs};
  EXPECT_NE(exercise.statement.find(ToString(plan.network)), std::string::npos);
  return plan;
}

// The five answers of each need from the blocks, bit by bit.
std::vector<std::string> AnswersOf(const std::vector<Prefix>& blocks) {
  std::vector<std::string> answers;
  for (const Prefix& block : blocks) {
    const std::uint32_t network = block.Network().Value(), last = block.Last().Value();
    const bool hosts = block.Length() <= 30;
    answers.push_back(Dotted(network));
    answers.push_back(LengthText(block.Length()));
    answers.push_back(Dotted(hosts ? network + 1 : network));
    answers.push_back(Dotted(hosts ? last - 1 : last));
    answers.push_back(hosts ? Dotted(last) : "aucun");
  }
  return answers;
}

bool AllRight(const ExerciseMark& mark) {
  for (const FieldMark& field : mark.fields)
    if (!field.right) return false;
  return true;
}

std::vector<Case> VlsmCases() {
  std::vector<Case> cases;
  for (const Case& c : AllCases(60))
    if (c.kind == Kind::Vlsm) cases.push_back(c);
  return cases;
}

TEST(TrainingPlanMarking, TheOtherOrderIsValidAndSaidSo) {
  int told = 0;
  for (const Case& c : VlsmCases()) {
    const Exercise exercise = Make(c);
    const AskedPlan asked = Read(exercise);
    const bool inputOrder = c.conventions.inputOrder;
    const auto other = BitmapPlan(asked.network, asked.needs, !inputOrder, c.conventions.links31);
    const auto key = BitmapPlan(asked.network, asked.needs, inputOrder, c.conventions.links31);
    if (!other || *other == *key) continue;
    const ExerciseMark mark = Mark(exercise, AnswersOf(*other));
    EXPECT_TRUE(AllRight(mark)) << Describe(c) << ": " << exercise.statement;
    EXPECT_EQ(mark.note, inputOrder ? "plan valable, mais le plus grand d'abord : l'ordre saisi était demandé"
                                    : "plan valable, mais dans l'ordre saisi : le plus grand d'abord était demandé")
        << Describe(c);
    // Its broadcasts are its own blocks': the next network is still named.
    std::vector<std::string> answers = AnswersOf(*other);
    if (answers[4] != "aucun") {
      answers[4] = Dotted((*other)[0].Last().Value() + 1);
      EXPECT_EQ(Mark(exercise, answers).fields[4].diagnosis, Diagnoses::NextNetwork) << Describe(c);
    }
    ++told;
  }
  EXPECT_GT(told, 10);
}

TEST(TrainingPlanMarking, TheOtherLinksAreValidAndSaidSo) {
  int told = 0;
  for (const Case& c : VlsmCases()) {
    const Exercise exercise = Make(c);
    const AskedPlan asked = Read(exercise);
    const bool links31 = c.conventions.links31;
    const auto other = BitmapPlan(asked.network, asked.needs, c.conventions.inputOrder, !links31);
    const auto key = BitmapPlan(asked.network, asked.needs, c.conventions.inputOrder, links31);
    if (!other || *other == *key) continue;
    const ExerciseMark mark = Mark(exercise, AnswersOf(*other));
    EXPECT_TRUE(AllRight(mark)) << Describe(c);
    EXPECT_EQ(mark.note.rfind(std::string("plan valable, mais avec des liaisons en /") + (links31 ? "30" : "31") +
                                  " : des liaisons en /" + (links31 ? "31" : "30") + " étaient demandées",
                              0),
              0u)
        << mark.note;
    ++told;
  }
  EXPECT_GT(told, 5);
}

// Two needs on one block: no plan, each field on its own, the first of
// them right and the block taken twice wrong.
TEST(TrainingPlanMarking, BlocksThatMeetAreNoPlan) {
  for (const Case& c : VlsmCases()) {
    const Exercise exercise = Make(c);
    const AskedPlan asked = Read(exercise);
    std::vector<Prefix> blocks =
        *BitmapPlan(asked.network, asked.needs, c.conventions.inputOrder, c.conventions.links31);
    if (blocks[0].Length() != blocks[1].Length()) continue;
    blocks[1] = blocks[0];
    const ExerciseMark mark = Mark(exercise, AnswersOf(blocks));
    EXPECT_EQ(mark.note, "") << Describe(c);
    EXPECT_TRUE(mark.fields[0].right);
    EXPECT_FALSE(mark.fields[PlanFieldsPerNeed].right) << Describe(c);
  }
}

TEST(TrainingPlanMarking, TheNextNetworkForABroadcastIsNamed) {
  for (const Case& c : VlsmCases()) {
    const Exercise exercise = Make(c);
    const AskedPlan asked = Read(exercise);
    const auto blocks = *BitmapPlan(asked.network, asked.needs, c.conventions.inputOrder, c.conventions.links31);
    std::vector<std::string> answers = AnswersOf(blocks);
    if (answers[4] == "aucun") continue;
    answers[4] = Dotted(blocks[0].Last().Value() + 1);
    const ExerciseMark mark = Mark(exercise, answers);
    EXPECT_EQ(mark.fields[4].diagnosis, Diagnoses::NextNetwork) << Describe(c);
    EXPECT_EQ(mark.Scored().right, mark.Scored().asked - 1);
  }
}

}  // namespace
}  // namespace ventrolis::training
