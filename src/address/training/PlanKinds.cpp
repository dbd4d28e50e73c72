// The kinds on several networks: an address plan (VLSM) and the summary of a
// list of routes.
#include <algorithm>
#include <array>
#include <bit>
#include <string>
#include <variant>

#include "address/aggregate/Aggregate.h"
#include "address/calc/Calculators.h"
#include "address/facts/Facts.h"
#include "address/plan/Plan.h"
#include "address/text/NumberText.h"
#include "address/training/AnswerText.h"
#include "address/training/Diagnoses.h"
#include "address/training/Making.h"

namespace ventrolis::training::detail {

namespace {

// The names must differ from one another, since needs and planned blocks are matched by name, and
// must hold no hyphen, since IsLink tells links by it. At most 8 are used at once.
constexpr std::array<std::string_view, 12> NeedNames{"LAN",     "Wifi", "Serveurs", "Admin",     "Compta",  "Labo",
                                                     "Invites", "VoIP", "DMZ",      "Direction", "Atelier", "Accueil"};
constexpr std::array<std::string_view, 3> LinkNames{"R1-R2", "R2-R3", "R1-R3"};
// What a point-to-point link between two routers asks: two hosts.
constexpr std::uint32_t LinkHosts = 2;

// The count alone is not enough: at level 3 an ordinary need may also draw two hosts, and NeedText
// must still show its number.
bool IsLink(const Need& need) { return need.hosts == LinkHosts && need.name.find('-') != std::string::npos; }

// Draws the needs of a plan, links included in the total. Larger levels add needs, raise the
// largest size and bring in links.
std::vector<Need> DrawNeeds(Draw& draw) {
  const int count = draw.level == 1   ? draw.random.Between(3, 4)
                    : draw.level == 2 ? draw.random.Between(4, 6)
                                      : draw.random.Between(5, 8);
  // Links take places out of the total rather than adding to it. At most 2 are drawn, within the 3
  // names available.
  const int links = draw.level == 1 ? 0 : draw.level == 2 ? draw.random.Between(0, 1) : draw.random.Between(1, 2);
  const int most = draw.level == 1 ? 60 : draw.level == 2 ? 250 : 1000;
  std::vector<std::string_view> names(NeedNames.begin(), NeedNames.end());
  // Shuffling a copy and then taking the names from the front gives each need a different one.
  draw.random.Shuffle(std::span(names));
  std::vector<Need> needs;
  for (int i = 0; i < count - links; ++i)
    needs.push_back({std::string(names[static_cast<std::size_t>(i)]),
                     static_cast<std::uint32_t>(draw.random.Between(draw.level == 3 ? 2 : 5, most))});
  for (int i = 0; i < links; ++i) needs.push_back({std::string(LinkNames[static_cast<std::size_t>(i)]), LinkHosts});
  // Mixes the links with the other needs, which would otherwise come last in the statement and in
  // a plan made in input order.
  draw.random.Shuffle(std::span(needs));
  return needs;
}

// MakeVlsm uses one result of this for the trial plan, the real plan and the stored key, so the
// three follow the same conventions.
PlanOptions OptionsOf(const Conventions& conventions) {
  return {conventions.inputOrder, std::nullopt, conventions.links31};
}

// The smallest network the plan fits in, one bit larger at times so that
// some room is left, starting at a private address.
Prefix PlanNetwork(Draw& draw, const std::vector<Need>& needs, const PlanOptions& options) {
  // Planning on a single address is meant to be refused: with at least three needs it cannot fit,
  // and the refusal tells how many addresses they ask for. If a plan did come back, std::get would
  // throw.
  const auto refusal = Plan(*Prefix::Make(Address(0), 32), needs, options);
  const std::uint64_t span = std::get<PlanRefusal>(refusal).asked;
  // Rounds the span up to a power of two. 200 addresses need bit_width(199) = 8 bits, so /24; 256
  // still gives 8 because of the − 1, and 257 gives 9, so /23.
  int length = 32 - static_cast<int>(std::bit_width(span - 1));
  // One bit less doubles the network. Level 3 never gets this extra room.
  if (draw.level < 3 && draw.random.OneIn(2)) --length;
  const Address start =
      draw.level == 1 ? Address(192, 168, static_cast<std::uint8_t>(draw.random.Below(256)), 0) : HostAddress(draw);
  return Prefix::Make(start, length)->Masked();
}

// A link is given without a host count: knowing that it needs two is part of the question.
std::string NeedText(const Need& need) {
  if (IsLink(need)) return need.name + " liaison";
  return need.name + ' ' + std::to_string(need.hosts) + " machines";
}

std::string BlockRule(const PlannedBlock& block, bool link, bool links31) {
  const std::uint64_t size = block.block.Size();
  const std::string length = PrefixText(block.block.Length());
  if (link && links31) return block.name + " : liaison en /31 (RFC 3021), ses 2 adresses";
  // For 50 hosts: 50 + 2 = 52 ≤ 64, and 64 has 6 trailing zero bits, so the power is 6 and the
  // length /26. Counting zeros gives the exponent because a block's size is a power of two.
  return block.name + " : " + std::to_string(block.hosts) + " machines + 2 = " + std::to_string(block.hosts + 2) +
         " ≤ " + std::to_string(size) + " = " + PowerText(std::countr_zero(size)) + " → " + length;
}

// Replays the layout block by block, explaining size and position, then adds the full table and
// what is left free. It reads the blocks in the layout's order, which has to be the order of
// placement for the gaps to make sense.
Solution PlanSolution(const PlanLayout& layout, const std::vector<Need>& needs, const Conventions& conventions) {
  Solution steps{TextStep{conventions.inputOrder
                              ? "ordre de placement : dans l'ordre saisi"
                              : "ordre de placement : le plus grand d'abord (à taille égale, celui qui demande le plus "
                                "de machines)"}};
  TableStep table{{"Besoin", "Machines", "Bloc", "Réseau", "Première machine", "Dernière machine", "Broadcast"}, {}};
  std::uint64_t free = layout.network.Network().Value();
  for (const PlannedBlock& block : layout.blocks) {
    // The block carries the need's name, which is how the two are matched. The result is used
    // without a test, so each block must come from this list of needs.
    const auto need = std::find_if(needs.begin(), needs.end(), [&](const Need& n) { return n.name == block.name; });
    const bool link = IsLink(*need);
    std::string placed = BlockRule(block, link, conventions.links31) + " ; ";
    const std::uint64_t start = block.block.Network().Value();
    // A block can only start on a multiple of its own size. After a /27 at offset 0 the next free
    // offset is 32, but a /26 has to move to 64, and the learner is told why.
    if (start != free)
      placed += ToString(Address(static_cast<std::uint32_t>(free))) + " n'est pas sur une frontière de " +
                std::to_string(block.block.Size()) + " : placé à ";
    else
      placed += "placé à ";
    steps.push_back(TextStep{placed + ToString(block.block.Network())});
    free = start + block.block.Size();
    const NetworkHosts hosts = HostsOf(block.block);
    // The cells follow the order of the table's seven headings.
    table.rows.push_back({block.name, std::to_string(block.hosts), PrefixText(block.block.Length()),
                          ToString(block.block.Network()), ToString(hosts.first), ToString(hosts.last),
                          hosts.broadcast ? ToString(*hosts.broadcast) : std::string(NoneAnswer)});
  }
  // The table is moved into the step and must not be used after this.
  steps.emplace_back(std::in_place_type<TableStep>, std::move(table));
  if (!layout.unused.empty()) {
    std::vector<std::string> unused;
    for (const Prefix& block : layout.unused) unused.push_back(ToString(block));
    steps.push_back(TextStep{"reste libre : " + JoinedWithAnd(unused)});
  }
  return steps;
}

}  // namespace

// Draws the needs, finds a network they fit in, plans them and turns each planned block into five
// fields.
Exercise MakeVlsm(Draw& draw) {
  const std::vector<Need> needs = DrawNeeds(draw);
  const PlanOptions options = OptionsOf(draw.conventions);
  const Prefix network = PlanNetwork(draw, needs, options);
  // PlanNetwork sized the network from the same needs and options, so a layout is expected here; a
  // refusal would make std::get throw.
  const PlanLayout layout = std::get<PlanLayout>(Plan(network, needs, options));

  Exercise exercise;
  exercise.kind = Kind::Vlsm;
  std::vector<std::string> asked;
  for (const Need& need : needs) asked.push_back(NeedText(need));
  // The links rule sizes every need of two hosts, a link's or not.
  const bool links = std::any_of(needs.begin(), needs.end(), [](const Need& n) { return n.hosts == LinkHosts; });
  // The links rule is only stated when some need has two hosts, as it would change nothing for the
  // others.
  exercise.statement =
      "Planifier " + ToString(network) + " pour ces besoins (" + std::string(OrderText(draw.conventions)) +
      (links ? " ; " + std::string(LinksText(draw.conventions)) : std::string()) + ") : " + JoinedWithAnd(asked) +
      ". Donner pour chacun le réseau, la longueur, la première et la dernière machine et le "
      "broadcast.";
  // The fields follow the order of the statement, while the layout may be in another order, so
  // each block is looked up by name.
  for (const Need& need : needs) {
    const PlannedBlock& block = *std::find_if(layout.blocks.begin(), layout.blocks.end(),
                                              [&](const PlannedBlock& b) { return b.name == need.name; });
    const NetworkHosts hosts = HostsOf(block.block);
    // The need's name makes the identifiers unique, as in « LAN.reseau » and « Wifi.reseau ».
    const std::string id = need.name + ".";
    const std::string label = need.name + " — ";
    Field start = MakeField(id + "reseau", label + "réseau", Notation::Address, ToString(block.block.Network()));
    start.blockLength = block.block.Length();
    Field broadcast = MakeField(id + "broadcast", label + "broadcast", Notation::Address,
                                hosts.broadcast ? ToString(*hosts.broadcast) : std::string(NoneAnswer));
    // Same guard as for a single network: the address after the broadcast exists only if there is
    // a broadcast and it is not 255.255.255.255.
    if (hosts.broadcast && block.block.Last().Value() != ~0u)
      AddMistake(broadcast, ToString(Address(block.block.Last().Value() + 1)), Diagnoses::NextNetwork);
    exercise.fields.push_back(start);
    exercise.fields.push_back(
        MakeField(id + "longueur", label + "longueur", Notation::Length, PrefixText(block.block.Length())));
    exercise.fields.push_back(
        MakeField(id + "premiere", label + "première machine", Notation::Address, ToString(hosts.first)));
    exercise.fields.push_back(
        MakeField(id + "derniere", label + "dernière machine", Notation::Address, ToString(hosts.last)));
    exercise.fields.push_back(broadcast);
  }
  exercise.solution = PlanSolution(layout, needs, draw.conventions);
  // Keeps what the plan was made from, so that an answer can be compared with more than the one
  // layout in the fields. Copies of the exercise share this one constant key.
  exercise.plan = std::make_shared<const PlanKey>(PlanKey{network, needs, options});
  return exercise;
}

namespace {

// Networks that follow one another from the cover's start, each on its own
// boundary; at level 3 some overlap the one before.
std::vector<Prefix> DrawRoutes(Draw& draw, Prefix& cover) {
  // At level 1 the cover is cut entirely into /24 networks: a /21 gives 8 of them, a /22 gives 4
  // and a /23 gives 2.
  const int coverLength = draw.level == 1 ? draw.random.Between(21, 23) : draw.random.Between(18, 24);
  cover = Prefix::Make(HostAddress(draw), coverLength)->Masked();
  const std::uint32_t base = cover.Network().Value();
  std::vector<Prefix> routes;
  if (draw.level == 1) {
    // A /24 has 256 addresses, so each step lands on the next one and the routes fill the cover
    // without a gap.
    for (std::uint32_t at = 0; at < cover.Size(); at += 256) routes.push_back(*Prefix::Make(Address(base + at), 24));
    return routes;
  }
  const int count = draw.level == 2 ? draw.random.Between(3, 6) : draw.random.Between(4, 8);
  // Level 3 starts off the cover's boundary, so that the summary takes
  // several blocks.
  std::uint64_t at = draw.level == 3 ? std::uint64_t{1} << (32 - coverLength - draw.random.Between(2, 4)) : 0;
  for (int i = 0; i < count && at < cover.Size(); ++i) {
    // The offset's lowest bit bounds the block that starts there.
    const int aligned = at == 0 ? coverLength + 1 : 32 - std::countr_zero(at);
    // Keeps the routes at most 6 bits longer than the cover and no smaller than a /30.
    const int longest = std::min(30, coverLength + 6);
    // In a /22 cover, offset 0 allows /23 to /28. After a /24 the offset is 256, which has 8
    // trailing zeros, so the next route must be at least a /24 to start on its boundary. The lower
    // bound also stops one route from filling the cover, and the upper one is never below it.
    const int length = draw.random.Between(std::max(aligned, coverLength + 1), std::max(longest, aligned));
    const Prefix route = *Prefix::Make(Address(static_cast<std::uint32_t>(base + at)), length);
    if (route.Last().Value() > cover.Last().Value()) break;
    routes.push_back(route);
    // A /30 is left whole, so the half added below is never smaller than a /31... and here never
    // smaller than a /30.
    const bool overlap = draw.level == 3 && route.Length() < 30 && draw.random.OneIn(3);
    if (overlap) {
      // Adds the second half of the route just drawn: for a /28 at .0 that is .8/29. It lies
      // inside the route, so it brings no new address and the summary must absorb it.
      routes.push_back(*Prefix::Make(Address(route.Network().Value() + static_cast<std::uint32_t>(route.Size() / 2)),
                                     route.Length() + 1));
    }
    // Moves on by the route alone, since an overlapping half takes no room of its own.
    at += route.Size();
  }
  // A summary of fewer than two routes would be no question, so a /30 at the next offset completes
  // the list.
  if (routes.size() < 2) routes.push_back(*Prefix::Make(Address(static_cast<std::uint32_t>(base + at)), 30));
  // Putting the routes in address order is the learner's first step, so the statement must not
  // give it away.
  draw.random.Shuffle(std::span(routes));
  return routes;
}

// The separator goes before each prefix but the first, and an empty list gives an empty text.
std::string PrefixList(const std::vector<Prefix>& prefixes, std::string_view separator) {
  std::string text;
  for (const Prefix& p : prefixes) {
    if (!text.empty()) text += separator;
    text += ToString(p);
  }
  return text;
}

}  // namespace

// The exact summary, the cover and the merged ranges all come from the same routes, so the two
// answers and the worked solution agree.
Exercise MakeSummary(Draw& draw) {
  Prefix drawnCover;
  const std::vector<Prefix> routes = DrawRoutes(draw, drawnCover);
  std::vector<Range> ranges;
  for (const Prefix& route : routes) ranges.push_back(RangeOf(route));
  std::vector<Range> sorted = ranges;
  const std::vector<Prefix> summary = Summarize(sorted);
  // The cover is taken without a test, which relies on DrawRoutes returning at least two routes.
  const Cover cover = *Covering(sorted);
  const std::vector<Range> merged = MergeRanges(sorted);

  Field exact = MakeField("resume", "Résumé exact", Notation::Networks, PrefixList(summary, ", "));
  Field covering = MakeField("englobant", "Réseau englobant", Notation::Network, ToString(cover.network));
  if (summary.size() > 1 || summary.front() != cover.network)
    AddMistake(exact, ToString(cover.network), Diagnoses::CoverIsNotExact(cover.outside));
  const Prefix classNetwork = Prefix::Make(cover.network.Addr(), DefaultLength(cover.network.Addr()))->Masked();
  // When the cover happens to be the class network, that text is the right answer.
  if (classNetwork != cover.network) AddMistake(covering, ToString(classNetwork), Diagnoses::ClassMask);

  Exercise exercise;
  exercise.kind = Kind::Summary;
  std::vector<std::string> given;
  for (const Prefix& route : routes) given.push_back(ToString(route));
  exercise.statement = "Résumer " + JoinedWithAnd(given) +
                       " : donner le résumé exact (le moins de blocs qui couvrent exactement ces réseaux) et le "
                       "réseau englobant (le plus long préfixe qui les contient tous).";
  exercise.fields = {exact, covering};
  std::vector<std::string> spans;
  for (const Range& range : merged) spans.push_back("de " + ToString(range.first) + " à " + ToString(range.last));
  // Sorts a copy, because the routes themselves stay in the order of the statement.
  std::vector<Prefix> inOrder = routes;
  std::sort(inOrder.begin(), inOrder.end());
  exercise.solution = {
      TextStep{"dans l'ordre des adresses : " + PrefixList(inOrder, ", ")},
      TextStep{"ensemble, ils couvrent " + JoinedWithAnd(spans)},
      TextStep{"résumé exact : les plus grands blocs alignés qui remplissent exactement cette plage : " +
               PrefixList(summary, ", ")},
      BitsStep{{{"première adresse", merged.front().first.Value()}, {"dernière adresse", merged.back().last.Value()}},
               MaskRoles(cover.network.Length())},
      TextStep{"les " + std::to_string(cover.network.Length()) + " premiers bits sont communs : réseau englobant " +
               ToString(cover.network) +
               (cover.outside == 0 ? ", qui n'ajoute aucune adresse" : ", qui ajoute " + AddressCount(cover.outside))},
  };
  return exercise;
}

}  // namespace ventrolis::training::detail
