// A VLSM answer judged as a plan: its blocks, each on its boundary and of
// the size its need takes, disjoint and inside the network, make a valid
// plan even when another convention than the one asked places them.
#pragma once

#include <span>
#include <string>

#include "address/training/Exercise.h"
#include "address/training/Marking.h"

namespace ventrolis::training {

// When the answer is a valid plan other than the key, marks its fields
// against the learner's own blocks, says which convention it follows in
// mark.note, and returns true; otherwise leaves mark alone.
bool MarkOtherValidPlan(const Exercise& exercise, std::span<const std::string> answers, ExerciseMark& mark);

}  // namespace ventrolis::training
