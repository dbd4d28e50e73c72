/*
 * Marks a learner's answers and says why a wrong one is wrong. Mark pairs answers with fields by
 * position, and MarkField compares the canonical reading of each with the key, then with the
 * field's other right answers. Only a readable answer that matches none goes on to DiagnosisOf.
 * The plan check comes after all the fields are marked, and Scored counts the right ones.
 */
#include "address/training/Marking.h"

#include <algorithm>

#include "address/calc/Calculators.h"
#include "address/text/Chars.h"
#include "address/training/AnswerText.h"
#include "address/training/Diagnoses.h"
#include "address/training/PlanMarking.h"
#include "address/value/Ip.h"
#include "address/value/Ip6.h"

namespace ventrolis::training {

namespace {

// An address off its block's boundary, in a field that holds a network's.
bool OffBoundary(const Field& field, const std::string& read) {
  if (field.notation != Notation::Address || field.blockLength < 1 || field.blockLength > 31) return false;
  const auto address = ParseAddress(read);
  return address && (address->Value() & ~MaskOfLength(field.blockLength)) != 0;
}

// A network written with host bits: the same fault in a network's field.
std::string NetworkOffBoundary(const std::string& read) {
  const auto prefix = ParsePrefix(read);
  if (!prefix || prefix->Addr() == prefix->Network()) return {};
  return Diagnoses::NotABoundary(prefix->Length());
}

// Where a typed IPv6 text departs from RFC 5952's form for the same address:
// the `::` elsewhere than on the longest run of zero groups, or on one group;
// a group with leading zeros; capitals.
std::string ShortFormFault(std::string_view typed, Address6 address) {
  // The groups each side of the `::`: the run it stands for is what is left.
  const std::size_t gap = typed.find("::");
  const auto groupsIn = [](std::string_view part) {
    return part.empty() ? 0 : static_cast<int>(std::count(part.begin(), part.end(), ':')) + 1;
  };
  int typedStart = -1, typedLength = 0;
  // In 2001:db8::1 two groups stand before the `::` and one after, so it replaces 8 - 2 - 1 = 5
  // groups, from group 2.
  if (gap != std::string_view::npos) {
    typedStart = groupsIn(typed.substr(0, gap));
    typedLength = 8 - typedStart - groupsIn(typed.substr(gap + 2));
  }
  int keyStart = -1, keyLength = 0;
  for (int group = 0; group < 8; ++group) {
    if (GroupTextOffset(address, group) >= 0) continue;
    if (keyLength == 0) keyStart = group;
    ++keyLength;
  }
  if (typedLength == 1) return std::string(Diagnoses::SingleZeroGroup);
  // With both runs present but starting apart, a shorter typed run missed the longest one;
  // otherwise the learner took a later run of equal length.
  if (typedStart != keyStart && typedLength > 0 && keyLength > 0)
    return std::string(typedLength < keyLength ? Diagnoses::NotLongestRun : Diagnoses::LaterEqualRun);
  if (typedLength == 0 && keyLength > 0) return std::string(Diagnoses::RunNotShortened);
  for (std::size_t at = 0; at < typed.size();) {
    const std::size_t end = std::min(typed.find(':', at), typed.size());
    // A lone 0 is a correct group, hence the length test; the empty pieces around `::` pass too.
    if (end - at > 1 && typed[at] == '0') return std::string(Diagnoses::LeadingZeros);
    at = end + 1;
  }
  if (std::any_of(typed.begin(), typed.end(), [](char c) { return c >= 'A' && c <= 'F'; }))
    return std::string(Diagnoses::UpperCase);
  return {};
}

// Known mistakes come first, as they name the most precise cause. The raw text is needed beside
// the reading because faults of form, such as capitals, lie in how the address was typed.
std::string DiagnosisOf(const Field& field, const std::string& read, std::string_view typed) {
  for (const Mistake& mistake : field.mistakes)
    if (Canonical(field, mistake.value) == read) return mistake.diagnosis;
  if (OffBoundary(field, read)) return Diagnoses::NotABoundary(field.blockLength);
  if (field.notation == Notation::Network) return NetworkOffBoundary(read);
  if (field.notation == Notation::Short6) {
    const auto typedAddress = ParseAddress6(TrimBlanks(typed));
    const auto key = ParseAddress6(field.answer);
    if (typedAddress && key && *typedAddress == *key) return ShortFormFault(TrimBlanks(typed), *key);
  }
  return {};
}

}  // namespace

FieldMark MarkField(const Field& field, std::string_view answer) {
  if (TrimBlanks(answer).empty()) return {false, false, std::string(Diagnoses::Unanswered)};
  const auto read = Canonical(field, answer);
  if (!read) return {false, true, std::string(Diagnoses::Unreadable)};
  if (read == Canonical(field, field.answer)) return {true, true, {}};
  for (const std::string& also : field.alsoRight)
    if (read == Canonical(field, also)) return {true, true, {}};
  return {false, true, DiagnosisOf(field, *read, answer)};
}

ExerciseMark Mark(const Exercise& exercise, std::span<const std::string> answers) {
  ExerciseMark mark;
  // A missing answer is marked as an empty one, so a short list still gives a mark for each field.
  for (std::size_t i = 0; i < exercise.fields.size(); ++i)
    mark.fields.push_back(MarkField(exercise.fields[i], i < answers.size() ? answers[i] : std::string()));
  MarkOtherValidPlan(exercise, answers, mark);
  return mark;
}

Score ExerciseMark::Scored() const {
  Score score{0, static_cast<int>(fields.size())};
  for (const FieldMark& mark : fields) score.right += mark.right ? 1 : 0;
  return score;
}

std::string ScoreText(const Score& score) { return std::to_string(score.right) + '/' + std::to_string(score.asked); }

}  // namespace ventrolis::training
