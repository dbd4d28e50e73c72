// The user's actions in a random session: what they are, how a seed draws
// them, and how a replay names them.
#pragma once

#include <qnamespace.h>

#include <QString>
#include <QtGlobal>
#include <cstddef>
#include <iterator>
#include <vector>

namespace session_fuzz {

enum class Kind {
  Type,
  Key,
  Paste,
  Radio,
  Combo,
  Tab,
  Hidden,
  ListButton,
  ListSelectAll,
  ListCopy,
  ListKey,
  Focus,
  Count,
  BackspaceMove,
  Address,
  Mask,
  Plan,      // sets the plan's options, types its needs and plans
  Ipv6,      // types an address into the IPv6 tab, ends it, may list its subnets
  ListFind,  // finds an address in the list shown: see FindTargets
  Training,  // answers an exercise of the training window, some fields right, and has it marked
  KindCount
};

struct Action {
  Kind kind = Kind::Type;
  int target = 0;
  QString text;
  int key = 0;
  // The list row the checks after this action read besides the first and
  // the last, as a fraction of the rows (of 2^32): drawn with the action so
  // that any replay reads the same rows.
  quint32 listRow = 0;
};

inline constexpr const char* EntryNames[] = {
    "ME1",    "ME2",    "ME3",    "ME4",      "MESupernet", "MEIP1",    "MEIP2",  "MEIP3",  "MEIP4",
    "MEIM1",  "MEIM2",  "MEIM3",  "MEIM4",    "MEIMN",      "MES2",     "MEIPC1", "MEIPC2", "MEIPC3",
    "MEIPC4", "EIPCH",  "EIPCB1", "EIPCB2",   "EIPCB3",     "EIPCB4",   "MESMC1", "MESMC2", "MESMC3",
    "MESMC4", "MESMCN", "CBHost", "CBSubnet", "MEPN1",      "MEPN2",    "MEPN3",  "MEPN4",  "MEPNN",
    "MEWC1",  "MEWC2",  "MEWC3",  "MEWC4",    "EAddress6",  "MESplit6", "EPN6"};
inline constexpr const char* RadioNames[] = {"RBDefault", "RBClassA", "RBClassB", "RBClassC", "RBSupernet",
                                             "RBD2",      "RBA2",     "RBB2",     "RBC2",     "RBS2"};
inline constexpr const char* HiddenNames[] = {"BCalculateSubnet", "BCalculateNetwork", "BCovertIPC1", "BCovertIPC2",
                                              "BCovertIPC3",      "BConvertSMC1",      "BConvertSMC2"};
inline constexpr const char* FocusNames[] = {"EHost", "ENS", "BExplainSubnet", "Emb1", "EHO"};
// The fields with a Backspace rule: empty, Backspace moves back.
inline constexpr const char* BackspaceNames[] = {"ME2",    "ME3",    "ME4",    "MEIP2",  "MEIP3",  "MEIP4",  "MEIM1",
                                                 "MEIM2",  "MEIM3",  "MEIM4",  "MEIMN",  "MEIPC2", "MEIPC3", "MEIPC4",
                                                 "MESMC2", "MESMC3", "MESMC4", "EIPCB2", "EIPCB3", "EIPCB4", "MEPN2",
                                                 "MEPN3",  "MEPN4",  "MEPNN",  "MEWC2",  "MEWC3",  "MEWC4"};
// The first field of each row an address is typed into, one octet a field;
// then of each row a dotted mask (or the wildcard) is.
inline constexpr const char* AddressRows[] = {"ME1", "MEIP1", "MEIPC1"};
inline constexpr const char* MaskRows[] = {"MEIM1", "MESMC1", "MEWC1"};
inline constexpr const char* PrefixNames[] = {"MESupernet", "MES2", "MEIMN", "MESMCN", "MEPNN"};
inline constexpr int Keys[][2] = {{Qt::Key_Backspace, 0},
                                  {Qt::Key_Return, 0},
                                  {Qt::Key_Enter, Qt::KeypadModifier},
                                  {Qt::Key_Period, 0},
                                  {Qt::Key_Period, Qt::KeypadModifier},
                                  {Qt::Key_Comma, Qt::KeypadModifier},
                                  {Qt::Key_Tab, 0},
                                  {Qt::Key_Backtab, Qt::ShiftModifier},
                                  {Qt::Key_Delete, 0},
                                  {Qt::Key_Home, 0},
                                  {Qt::Key_End, 0},
                                  {Qt::Key_Left, 0}};

// The growth margins a plan action types; its target's bits say which options
// it wants on (1 in the order typed, 2 a margin, 4 /31 links) and whether it
// types the network 10.0.0.0/22 first (8). With bit 16 the plan is IPv6: the
// network typed is Networks6[key], and bit 2 turns the nibble alignment off.
inline constexpr const char* Margins[] = {"0", "1", "20", "50", "100", "1000"};
inline constexpr const char* PlanOptionBoxes[] = {"CheckInputOrder", "CheckMargin", "CheckLinks31"};
inline constexpr int Ipv6Plan = 16;
// Networks of a plan, one bad and one too long among them.
inline constexpr const char* Networks6[] = {"2001:db8::/56", " 2001:db8:0:ff::/48", "2001:db8:0:100::/60",
                                            "::/0",          "2001:db8::g/48",      "2001:db8::/80"};
static_assert(std::size(Networks6) == std::size(Margins));

// A training action's target bits: 1 a new series first (its seed the
// action's list row, its level bits 2 and 4 plus one, capped at 3), 8 Ctrl+Entrée
// rather than « Corriger », 16 the next exercise after; its key's bits which
// fields are answered right (field i: bit i mod 8); its text what a field
// answered wrong gets when the field knows no mistake.
inline constexpr int TrainingNewSeries = 1, TrainingLevelShift = 1, TrainingByKey = 8, TrainingNext = 16;

// How an IPv6 action ends the address it typed (its key): Enter, Tab, a click
// on « Lister les sous-réseaux », or not at all; its target's low bits pick a
// length typed into « Découper en » first (0: none).
inline constexpr const char* SplitLengths[] = {"", "64", "48", "127", "128", "0", "200", "1"};

// What a find types, by its target: an address in a drawn row of the list,
// or that row's first address with a length (which may name a network wider
// than the row), one just outside the list's network, or a text that is no
// address of the list's family; its key seeds the address's host bits and
// form.
enum FindTarget { FindInside, FindInsideToo, FindOutside, FindNoAddress, FindTargets };
inline constexpr const char* FindNoAddressTexts[] = {"10.1.2",  "1.2.3.256", "abc",         "2001:db8::1::2",
                                                     "12345::", "fe80::1%",  "10.1.2.3/33", ""};

// The session a seed draws: the same seed, the same actions.
std::vector<Action> Generate(quint32 seed, int count);
QString Describe(const Action& a);

}  // namespace session_fuzz
