/*
 * Turns the answers of a VLSM exercise into blocks, tests them against the needs and, when they
 * form a valid plan other than the key's, marks them on their own terms. Control runs from the
 * parsed blocks to a comparison with the key, then to the validity test under each links rule that
 * applies, then to the marks and the note. Blocks stay in the order of the needs throughout, since
 * index i pairs a block with its need and with its run of PlanFieldsPerNeed fields. The mark is
 * written only once a plan has passed the validity test, so a false return leaves it as it was.
 */
#include "address/training/PlanMarking.h"

#include <algorithm>
#include <bit>
#include <optional>
#include <variant>
#include <vector>

#include "address/facts/Facts.h"
#include "address/training/AnswerText.h"
#include "address/training/Diagnoses.h"

namespace ventrolis::training {

namespace {

// The learner's block for each need, or empty when one does not read.
std::optional<std::vector<Prefix>> AnsweredBlocks(const Exercise& exercise, std::span<const std::string> answers) {
  std::vector<Prefix> blocks;
  for (std::size_t i = 0; i < exercise.plan->needs.size(); ++i) {
    const std::size_t at = i * PlanFieldsPerNeed;
    if (at + 1 >= answers.size()) return std::nullopt;
    const auto start = Canonical(exercise.fields[at], answers[at]);
    const auto length = Canonical(exercise.fields[at + 1], answers[at + 1]);
    const auto address = start ? ParseAddress(*start) : std::nullopt;
    if (!address || !length) return std::nullopt;
    // The canonical length has one character before its digits, which substr(1) drops so that stoi
    // reads the number alone.
    blocks.push_back(*Prefix::Make(*address, std::stoi(length->substr(1))));
  }
  return blocks;
}

// Each block of its need's size under that links rule, on its boundary,
// inside the network, and none meeting another.
bool IsValidPlan(const PlanKey& key, const std::vector<Prefix>& blocks, bool links31) {
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    const Prefix& block = blocks[i];
    // The block size is a power of two, so its trailing zeros are the host bits: a block of 64
    // addresses has 6, hence a /26.
    const int length = 32 - std::countr_zero(BlockSize(key.needs[i].hosts, links31));
    if (block.Length() != length || block.Addr() != block.Network()) return false;
    // Both ends are tested because a block can start inside the network and run past its end.
    if (!key.network.Contains(block.Network()) || !key.network.Contains(block.Last())) return false;
  }
  // A copy is sorted, as the caller's order ties each block to its need.
  std::vector<Prefix> sorted = blocks;
  std::sort(sorted.begin(), sorted.end());
  // Once the blocks are in order of address, comparing neighbours is enough to find an overlap. A
  // block ending at .63 may be followed by one starting at .64, but not by one starting at .63.
  for (std::size_t i = 1; i < sorted.size(); ++i)
    if (sorted[i].Network().Value() <= sorted[i - 1].Last().Value()) return false;
  return true;
}

// The blocks of the plan the core makes under those options, need by need.
std::vector<Prefix> PlannedBlocks(const PlanKey& key, const PlanOptions& options) {
  std::vector<Prefix> blocks;
  const auto outcome = Plan(key.network, key.needs, options);
  const auto* layout = std::get_if<PlanLayout>(&outcome);
  // When the core returns no layout the result is empty, which equals no answer that holds blocks.
  if (!layout) return blocks;
  // The outer loop runs over the needs, so the result follows their order and not the layout's.
  // Blocks are found by name, which requires the names of the needs to differ.
  for (const Need& need : key.needs)
    for (const PlannedBlock& block : layout->blocks)
      if (block.name == need.name) blocks.push_back(block.block);
  return blocks;
}

std::string OrderName(bool inputOrder) { return inputOrder ? "dans l'ordre saisi" : "le plus grand d'abord"; }

std::string NoteOf(const PlanKey& key, const std::vector<Prefix>& blocks, bool links31) {
  const PlanOptions& asked = key.options;
  std::vector<std::string> departures;
  if (links31 != asked.links31)
    departures.push_back(std::string("avec des liaisons en /") + (links31 ? "31" : "30") + " : des liaisons en /" +
                         (asked.links31 ? "31" : "30") + " étaient demandées");
  // Both reference plans take the links rule the learner used, so the choice of /30 or /31 does
  // not show up again as a difference of order.
  PlanOptions otherOrder = asked;
  otherOrder.inputOrder = !asked.inputOrder;
  otherOrder.links31 = links31;
  PlanOptions sameOrder = asked;
  sameOrder.links31 = links31;
  std::vector<Prefix> sortedBlocks = blocks, sortedKey = PlannedBlocks(key, sameOrder);
  std::sort(sortedBlocks.begin(), sortedBlocks.end());
  std::sort(sortedKey.begin(), sortedKey.end());
  if (blocks == PlannedBlocks(key, otherOrder))
    departures.push_back(OrderName(otherOrder.inputOrder) + " : " +
                         (asked.inputOrder ? "l'ordre saisi" : "le plus grand d'abord") + " était demandé");
  else if (sortedBlocks == sortedKey)
    departures.push_back(
        "des blocs de même taille échangés : à taille égale, le besoin qui demande le plus de "
        "machines passe d'abord, puis l'ordre saisi");
  else if (blocks != PlannedBlocks(key, sameOrder))
    departures.push_back("ses blocs ne suivent pas l'ordre demandé (" + OrderName(asked.inputOrder) + ")");
  std::string note = "plan valable, mais ";
  for (std::size_t i = 0; i < departures.size(); ++i) {
    if (i > 0) note += " ; et ";
    note += departures[i];
  }
  return note;
}

}  // namespace

bool MarkOtherValidPlan(const Exercise& exercise, std::span<const std::string> answers, ExerciseMark& mark) {
  if (!exercise.plan) return false;
  const PlanKey& key = *exercise.plan;
  const auto blocks = AnsweredBlocks(exercise, answers);
  // The key's own plan is turned away here too, so this function only deals with answers that
  // depart from it.
  if (!blocks || *blocks == PlannedBlocks(key, key.options)) return false;
  // The links rule concerns needs of two hosts. Without one, the second pass of the loop below is
  // skipped.
  const bool anyLink = std::any_of(key.needs.begin(), key.needs.end(), [](const Need& n) { return n.hosts == 2; });
  for (const bool links31 : {key.options.links31, !key.options.links31}) {
    if (links31 != key.options.links31 && !anyLink) continue;
    if (!IsValidPlan(key, *blocks, links31)) continue;
    for (std::size_t i = 0; i < blocks->size(); ++i) {
      const std::size_t at = i * PlanFieldsPerNeed;
      const NetworkHosts hosts = HostsOf((*blocks)[i]);
      // The start and length of each block have just passed the validity test, so both fields are
      // right whatever the key says.
      mark.fields[at] = mark.fields[at + 1] = {true, true, {}};
      const std::string own[] = {ToString(hosts.first), ToString(hosts.last),
                                 hosts.broadcast ? ToString(*hosts.broadcast) : std::string(NoneAnswer)};
      // The first host, last host and broadcast are judged against the learner's block: for one
      // covering .64 to .127 they are .65, .126 and .127. The field is copied so that the exercise
      // keeps its own key, and the mistakes are cleared because they were worked out from the
      // key's blocks.
      for (std::size_t k = 0; k < 3; ++k) {
        Field theirs = exercise.fields[at + 2 + k];
        theirs.answer = own[k];
        theirs.mistakes.clear();
        const Prefix& block = (*blocks)[i];
        // The address after the broadcast is the next network, .128 for a block ending at .127.
        // The last IPv4 address is left out because adding one would wrap to zero.
        if (k == 2 && hosts.broadcast && block.Last().Value() != ~0u)
          theirs.mistakes.push_back({ToString(Address(block.Last().Value() + 1)), std::string(Diagnoses::NextNetwork)});
        mark.fields[at + 2 + k] = MarkField(theirs, answers[at + 2 + k]);
      }
    }
    mark.note = NoteOf(key, *blocks, links31);
    return true;
  }
  return false;
}

}  // namespace ventrolis::training
