// Marking: each field right or wrong on its own, a wrong one with the known
// mistake it matches, and the score. A VLSM answer is marked block by block,
// and a plan that is valid under another convention than the one asked is
// marked valid and told so.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "address/training/Exercise.h"

namespace ventrolis::training {

struct FieldMark {
  bool right = false;
  bool answered = false;
  // What the wrong answer shows: a known mistake, « sans réponse », or empty.
  std::string diagnosis;
  bool operator==(const FieldMark&) const = default;
};

struct Score {
  int right = 0;
  int asked = 0;
  Score& operator+=(const Score& other) {
    right += other.right;
    asked += other.asked;
    return *this;
  }
  bool operator==(const Score&) const = default;
};

struct ExerciseMark {
  std::vector<FieldMark> fields;
  // « plan valable, mais dans l'ordre saisi : le plus grand d'abord était
  // demandé », or empty.
  std::string note;
  Score Scored() const;
  bool operator==(const ExerciseMark&) const = default;
};

FieldMark MarkField(const Field& field, std::string_view answer);
// answers hold one text a field, in the fields' order; missing ones are
// unanswered.
ExerciseMark Mark(const Exercise& exercise, std::span<const std::string> answers);

// « 7/9 ».
std::string ScoreText(const Score& score);

}  // namespace ventrolis::training
