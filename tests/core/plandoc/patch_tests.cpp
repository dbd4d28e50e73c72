// The operations as patches: applying one gives the document the operation
// gives, applying it again gives back the document it started from, byte for
// byte as written, and once more the change again; the join as a user
// chooses its values; each value read back as an edit takes it.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "address/plandoc/Operations.h"
#include "address/plandoc/Patch.h"
#include "address/plandoc/Writer.h"

namespace ventrolis::plandoc {
namespace {

Net N(std::string_view text) { return *ParseNet(text); }

// After a refusal the failure is recorded and an empty document returned, so the steps that follow
// run on nothing and may fail in their turn; the first failure is the one to read.
Document Done(Outcome outcome) {
  if (auto* refusal = std::get_if<Refusal>(&outcome)) ADD_FAILURE() << refusal->reason;
  return std::get_if<Change>(&outcome) ? std::move(std::get<Change>(outcome).document) : Document{};
}

// The Patch is moved out so that the test owns it: Apply changes the patch it is given.
Patch Made(Planned planned) {
  if (auto* refusal = std::get_if<Refusal>(&planned)) ADD_FAILURE() << refusal->reason;
  return std::get_if<Patch>(&planned) ? std::move(std::get<Patch>(planned)) : Patch{};
}

std::string Refused(const Planned& planned) {
  if (const auto* refusal = std::get_if<Refusal>(&planned)) return refusal->reason;
  return "(done)";
}

// Two roots, nested blocks with values, free space between them.
Document Sample() {
  // One root of each family, so that the cases cover both.
  const std::vector<Net> roots{N("10.0.0.0/16"), N("2001:db8::/48")};
  Document document = Done(NewDocument(roots, "Siège"));
  document = Done(Split(document, N("10.0.0.0/16"), 18));
  document = Done(Edit(document, N("10.0.0.0/18"), Field::Name, "Bureaux"));
  document = Done(Split(document, N("10.0.0.0/18"), 20));
  document = Done(Edit(document, N("10.0.16.0/20"), Field::Gateway, "10.0.16.1"));
  document = Done(Edit(document, N("10.0.16.0/20"), Field::Dhcp, "10.0.16.100-10.0.16.200"));
  // This leaves a free /18 between used ones, which the split of free space starts from.
  document = Done(Remove(document, N("10.0.128.0/18")));
  document = Done(Edit(document, N("10.0.64.0/18"), Field::Name, "Atelier"));
  // The line break checks that a note of several lines comes through unchanged.
  document = Done(Edit(document, N("10.0.64.0/18"), Field::Note, "salle B\nrez-de-chaussée"));
  document = Done(Split(document, N("2001:db8::/48")));
  // Each gap serves a case below: the first and last are where blocks move to, back and forward,
  // and 3000 lets 2001:db8:0:2000::/52 widen to a /51.
  for (const char* gap : {"2001:db8::/52", "2001:db8:0:3000::/52", "2001:db8:0:f000::/52"})
    document = Done(Remove(document, N(gap)));
  // With children of its own, this block becomes the container that the widening case needs.
  document = Done(Split(document, N("2001:db8:0:2000::/52")));
  document = Done(Edit(document, N("2001:db8:0:1000::/52"), Field::Vlan, "20"));
  return document;
}

TEST(Patch, AppliedTwiceGivesTheDocumentBackAndThriceTheChangeAgain) {
  const Document start = Sample();
  const std::string before = WriteDocument(start);
  Needs needs;
  needs.ipv4 = {{"Caisse", 20}, {"Wifi", 200}, {"Labo", 1000}};
  // Each case holds the patch and the outcome of the same operation on the same start, so the
  // plain operation is the reference for the patch.
  const struct {
    const char* what;
    Planned planned;
    Outcome outcome;
  } cases[] = {
      {"add root", AddRootPatch(start, N("192.168.0.0/24")), AddRoot(start, N("192.168.0.0/24"))},
      {"allocate", AllocatePatch(start, N("10.0.0.0/16"), needs), Allocate(start, N("10.0.0.0/16"), needs)},
      {"split leaf", SplitPatch(start, N("10.0.16.0/20"), 24), Split(start, N("10.0.16.0/20"), 24)},
      {"split free", SplitPatch(start, N("10.0.128.0/18"), 20), Split(start, N("10.0.128.0/18"), 20)},
      {"join", JoinPatch(start, std::vector{N("10.0.32.0/20"), N("10.0.48.0/20")}, {}),
       Join(start, std::vector{N("10.0.32.0/20"), N("10.0.48.0/20")})},
      {"remove container", RemovePatch(start, N("10.0.0.0/18")), Remove(start, N("10.0.0.0/18"))},
      {"remove root", RemovePatch(start, N("2001:db8::/48")), Remove(start, N("2001:db8::/48"))},
      {"edit container", EditPatch(start, N("10.0.0.0/18"), Field::Name, "Étage 1"),
       Edit(start, N("10.0.0.0/18"), Field::Name, "Étage 1")},
      {"edit moves a block forward", EditPatch(start, N("2001:db8:0:1000::/52"), Field::Prefix, "2001:db8:0:f000::/52"),
       Edit(start, N("2001:db8:0:1000::/52"), Field::Prefix, "2001:db8:0:f000::/52")},
      {"edit moves a block back", EditPatch(start, N("2001:db8:0:e000::/52"), Field::Prefix, "2001:db8::/52"),
       Edit(start, N("2001:db8:0:e000::/52"), Field::Prefix, "2001:db8::/52")},
      {"edit widens a container", EditPatch(start, N("2001:db8:0:2000::/52"), Field::Prefix, "2001:db8:0:2000::/51"),
       Edit(start, N("2001:db8:0:2000::/52"), Field::Prefix, "2001:db8:0:2000::/51")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A copy, as Apply turns the patch into its own inverse: it puts in what the patch holds and
    // leaves there what it took out.
    Patch patch = Made(c.planned);
    ASSERT_TRUE(std::holds_alternative<Change>(c.outcome));
    const Change& change = std::get<Change>(c.outcome);
    EXPECT_EQ(patch.made, change.made);
    Document document = start;
    Apply(document, patch);
    EXPECT_EQ(document, change.document);
    // Without this, an operation that changed nothing would pass the undo check below.
    EXPECT_NE(WriteDocument(document), before);
    Apply(document, patch);
    // The written text and the document in memory are compared separately, so a difference that
    // the writer leaves out would still show.
    EXPECT_EQ(WriteDocument(document), before);
    EXPECT_EQ(document, start);
    // The third application shows that undoing put the change back into the patch whole.
    Apply(document, patch);
    EXPECT_EQ(document, change.document);
  }
}

TEST(Patch, AValueEditOfAContainerKeepsItsChildrenThroughUndoAndRedo) {
  Document document = Sample();
  // The root has blocks at two levels beneath it, so a lost subtree would show in the count.
  const std::size_t blocks = CountBlocks(document.roots);
  Patch patch = Made(EditPatch(document, N("10.0.0.0/16"), Field::Vlan, "7"));
  ASSERT_EQ(patch.splices.size(), 1u);
  // The patch holds the block's values alone, not a copy of its subtree.
  EXPECT_TRUE(patch.splices.front().inserted.front().children.empty());
  // The values are exchanged while the children stay in the document; the patch then holds the old
  // values, still without children.
  Apply(document, patch);
  EXPECT_EQ(document.roots[0].vlan, 7);
  EXPECT_EQ(CountBlocks(document.roots), blocks);
  EXPECT_TRUE(patch.splices.front().inserted.front().children.empty());
  Apply(document, patch);
  // 0 stands for no VLAN, which is what the root had before the edit.
  EXPECT_EQ(document.roots[0].vlan, 0);
  EXPECT_EQ(CountBlocks(document.roots), blocks);
  EXPECT_EQ(document, Sample());
}

TEST(Patch, AnUndoneSplitOf65536BlocksIsHeldByThePatchNotCopied) {
  Document document = Done(NewDocument(std::vector{N("10.0.0.0/8")}));
  // From /8 to /24 makes 65,536 blocks, the most one split may make.
  Patch patch = Made(SplitPatch(document, N("10.0.0.0/8"), 24));
  Apply(document, patch);
  EXPECT_EQ(document.roots[0].children.size(), 65536u);
  // What undoing keeps is what the split replaced: nothing.
  EXPECT_TRUE(patch.splices.front().inserted.empty());
  // Undoing takes the blocks out of the document and back into the patch, ready to be applied
  // again.
  Apply(document, patch);
  EXPECT_TRUE(document.roots[0].children.empty());
  EXPECT_EQ(patch.splices.front().inserted.size(), 65536u);
}

TEST(Join, TheUserPicksEachDifferingValueOrJoinsTheNotes) {
  Document document = Done(Split(Done(NewDocument(std::vector{N("10.0.0.0/24")})), N("10.0.0.0/24"), 26));
  document = Done(Edit(document, N("10.0.0.0/26"), Field::Name, "A"));
  document = Done(Edit(document, N("10.0.0.64/26"), Field::Name, "B"));
  document = Done(Edit(document, N("10.0.0.0/26"), Field::Note, "premier"));
  document = Done(Edit(document, N("10.0.0.64/26"), Field::Note, "second"));
  // The other block keeps the state it was made with, in service, so the states differ although
  // only one was edited.
  document = Done(Edit(document, N("10.0.0.64/26"), Field::State, "prevu"));
  document = Done(Edit(document, N("10.0.0.64/26"), Field::Vlan, "30"));
  const std::vector pair{N("10.0.0.0/26"), N("10.0.0.64/26")};

  // The preview changes nothing: it gives the block the join would make and the fields that need a
  // choice, here name, state and note.
  const auto preview = std::get<JoinPreview>(JoinDifferences(document, pair));
  EXPECT_EQ(NetText(preview.cover), "10.0.0.0/25");
  const std::vector<DifferingField>& differences = preview.differences;
  ASSERT_EQ(differences.size(), 3u);
  EXPECT_EQ(differences[0].field, Field::Name);
  EXPECT_EQ(differences[0].values,
            (std::vector<std::pair<Net, std::string>>{{N("10.0.0.0/26"), "« A »"}, {N("10.0.0.64/26"), "« B »"}}));
  EXPECT_EQ(differences[1].field, Field::State);
  // This is the wording shown to the user, not the key prevu that an edit takes.
  EXPECT_EQ(differences[1].values[1].second, "Prévu");
  // A value only one block has does not differ: it is kept.
  EXPECT_EQ(differences[2].field, Field::Note);

  // The name is picked and the final true joins the notes, so the state is the one difference left
  // to refuse on.
  EXPECT_EQ(Refused(JoinPatch(document, pair, {std::nullopt, {{Field::Name, N("10.0.0.64/26")}}, true})),
            "les blocs à fusionner diffèrent : état : En service (10.0.0.0/26), Prévu (10.0.0.64/26) ; --garder BLOC "
            "choisit le bloc dont les valeurs restent");
  // Each field may come from a different block: the name from the second, the state from the
  // first.
  const JoinChoice choice{std::nullopt, {{Field::Name, N("10.0.0.64/26")}, {Field::State, N("10.0.0.0/26")}}, true};
  Patch patch = Made(JoinPatch(document, pair, choice));
  Apply(document, patch);
  const Block& joined = document.roots[0].children[0];
  EXPECT_EQ(NetText(joined.net), "10.0.0.0/25");
  EXPECT_EQ(joined.name, "B");
  EXPECT_EQ(joined.state, State::Active);
  // Only the second block has a VLAN, so it is kept without being chosen.
  EXPECT_EQ(joined.vlan, 30);
  // Joined notes follow address order, with an empty line between them.
  EXPECT_EQ(joined.note, "premier\n\nsecond");

  // Undoing the first join brings both /26s back, so the same pair can be joined again with other
  // choices.
  Apply(document, patch);
  // Here a whole block is kept and one field is taken from the other. The kept block has no VLAN,
  // so the 30 goes, while the note comes from the second block.
  const JoinChoice keepA{N("10.0.0.0/26"), {{Field::Note, N("10.0.0.64/26")}}, false};
  Patch kept = Made(JoinPatch(document, pair, keepA));
  Apply(document, kept);
  EXPECT_EQ(document.roots[0].children[0].name, "A");
  EXPECT_EQ(document.roots[0].children[0].vlan, 0);
  EXPECT_EQ(document.roots[0].children[0].note, "second");
}

TEST(Edit, EachValueReadBackIsTheTextThatSetsIt) {
  const Document document = Sample();
  // The second /20 of the first /18, the one with a gateway and a DHCP range.
  const Block& block = document.roots[0].children[0].children[1];
  ASSERT_EQ(NetText(block.net), "10.0.16.0/20");
  // A value that isn't set reads back as empty text, even the VLAN, which is held as 0.
  const struct {
    Field field;
    const char* text;
  } cases[] = {
      {Field::Prefix, "10.0.16.0/20"}, {Field::Name, ""},
      {Field::State, "actif"},         {Field::Vlan, ""},
      {Field::Gateway, "10.0.16.1"},   {Field::Dhcp, "10.0.16.100-10.0.16.200"},
      {Field::Reserved, ""},           {Field::Note, ""},
      {Field::Fixed, "non"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EditText(block, c.field), c.text) << FieldKey(c.field);
    // Setting a field to its own text must leave the whole document equal, so a form can save
    // unchanged fields without altering anything.
    EXPECT_EQ(Done(Edit(document, block.net, c.field, EditText(block, c.field))), document) << FieldKey(c.field);
  }
  const Block& atelier = document.roots[0].children[1];
  EXPECT_EQ(EditText(atelier, Field::Note), "salle B\nrez-de-chaussée");
  // 2001:db8::/52 was removed, so the first child is 2001:db8:0:1000::/52, the one given VLAN 20.
  EXPECT_EQ(EditText(document.roots[1].children[0], Field::Vlan), "20");
}

}  // namespace
}  // namespace ventrolis::plandoc
