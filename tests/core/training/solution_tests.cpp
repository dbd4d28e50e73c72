// The solutions: every equality a step writes holds, with the numbers the
// step shows; the bits, the boundaries, the placement and the zero groups are
// the answer's own; and the writers set them as the window and the command
// line show them.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <vector>

#include "Reference.h"
#include "address/training/StepWriters.h"

namespace ventrolis::training {
namespace {

using namespace reference;

// A token of arithmetic: a number (decimal, a dotted address as its 32-bit
// value, /n as n, 2^n) or one of + − ×; anything else ends an expression.
struct Token {
  enum { Number, Plus, Minus, Times, Other } kind;
  unsigned __int128 value = 0;
};

std::optional<unsigned __int128> NumberOf(const std::string& word) {
  std::string text = word;
  while (!text.empty() && (text.back() == ',' || text.back() == ';')) text.pop_back();
  if (text.starts_with('/')) text.erase(0, 1);
  if (text.starts_with("2^")) {
    const auto exponent = NumberOf(text.substr(2));
    if (!exponent || *exponent > 127) return std::nullopt;
    return static_cast<unsigned __int128>(1) << static_cast<int>(*exponent);
  }
  if (text.empty() || text.find_first_not_of("0123456789.") != std::string::npos) return std::nullopt;
  if (text.find('.') != std::string::npos) {
    const auto address = ParseAddress(text);
    if (!address) return std::nullopt;
    return address->Value();
  }
  if (text.size() > 30) return std::nullopt;
  unsigned __int128 value = 0;
  for (const char c : text) value = value * 10 + static_cast<unsigned>(c - '0');
  return value;
}

std::vector<Token> Tokens(const std::string& text) {
  std::vector<Token> tokens;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = std::min(text.find(' ', at), text.size());
    const std::string word = text.substr(at, end - at);
    at = end + 1;
    if (word.empty()) continue;
    if (word == "+")
      tokens.push_back({Token::Plus});
    else if (word == "−")
      tokens.push_back({Token::Minus});
    else if (word == "×")
      tokens.push_back({Token::Times});
    else if (const auto number = NumberOf(word))
      tokens.push_back({Token::Number, *number});
    else
      tokens.push_back({Token::Other});
    // A word ending a clause ends its expression too.
    if (word.back() == ',' || word.back() == ';') tokens.push_back({Token::Other});
  }
  return tokens;
}

bool IsOperator(const Token& t) { return t.kind == Token::Plus || t.kind == Token::Minus || t.kind == Token::Times; }

// number (op number)*, × first.
std::optional<unsigned __int128> Evaluate(const std::vector<Token>& tokens, std::size_t from, std::size_t to) {
  if (from >= to || tokens[from].kind != Token::Number || tokens[to - 1].kind != Token::Number) return std::nullopt;
  unsigned __int128 sum = 0, term = tokens[from].value;
  bool subtract = false;
  for (std::size_t i = from + 1; i + 1 < to; i += 2) {
    if (tokens[i + 1].kind != Token::Number || !IsOperator(tokens[i])) return std::nullopt;
    if (tokens[i].kind == Token::Times) {
      term *= tokens[i + 1].value;
      continue;
    }
    sum = subtract ? sum - term : sum + term;
    subtract = tokens[i].kind == Token::Minus;
    term = tokens[i + 1].value;
  }
  return subtract ? sum - term : sum + term;
}

// The equalities of a text whose both sides are whole expressions: each side
// stops at a word that is neither a number nor an operator, and a side cut
// in the middle of an expression (an operator beyond it) is no side.
int CheckEqualities(const std::string& text, const std::string& where) {
  std::string spaced = text;
  for (std::size_t at = spaced.find(" = "); at != std::string::npos; at = spaced.find(" = ", at + 3))
    spaced.replace(at, 3, " \x01 ");
  std::vector<Token> tokens;
  std::vector<std::size_t> equals;
  std::size_t at = 0;
  for (std::size_t mark = spaced.find('\x01');; mark = spaced.find('\x01', at)) {
    const std::vector<Token> piece =
        Tokens(spaced.substr(at, mark == std::string::npos ? std::string::npos : mark - at));
    tokens.insert(tokens.end(), piece.begin(), piece.end());
    if (mark == std::string::npos) break;
    equals.push_back(tokens.size());
    at = mark + 1;
  }
  int checked = 0;
  for (const std::size_t e : equals) {
    std::size_t left = e;
    while (left > 0 && (tokens[left - 1].kind == Token::Number || IsOperator(tokens[left - 1]))) --left;
    std::size_t right = e;
    while (right < tokens.size() && (tokens[right].kind == Token::Number || IsOperator(tokens[right]))) ++right;
    const auto a = Evaluate(tokens, left, e), b = Evaluate(tokens, e, right);
    if (!a || !b) continue;
    EXPECT_TRUE(*a == *b) << where << ": « " << text << " »";
    ++checked;
  }
  return checked;
}

TEST(TrainingSolutions, EveryEqualityHolds) {
  std::map<Kind, int> checked;
  for (const Case& c : AllCases(10))
    for (const Step& step : Make(c).solution)
      if (const auto* text = std::get_if<TextStep>(&step)) checked[c.kind] += CheckEqualities(text->text, Describe(c));
  // The kinds whose working is arithmetic all had theirs checked.
  for (const Kind kind :
       {Kind::Mask, Kind::Network, Kind::Split, Kind::NthSubnet, Kind::Conversion, Kind::Vlsm, Kind::Ipv6Prefix})
    EXPECT_GT(checked[kind], 0) << IdOf(kind);
}

TEST(TrainingSolutions, TheCheckerCatchesAWrongSum) {
  EXPECT_NONFATAL_FAILURE(CheckEqualities("taille de bloc = 256 − 224 = 33", "test"), "33");
  EXPECT_NONFATAL_FAILURE(CheckEqualities("réseau = 192.168.10.0 + 4 × 32 = 192.168.10.127", "test"), "127");
  EXPECT_EQ(CheckEqualities("broadcast = réseau + 64 − 1 = 10.0.0.63", "test"), 0);
}

// The AND's last line is the first two ANDed, and the key's network.
TEST(TrainingSolutions, TheBinaryAndIsTheNetwork) {
  for (const Case& c : AllCases(10)) {
    const Exercise exercise = Make(c);
    if (exercise.kind != Kind::Network) continue;
    const auto& bits = std::get<BitsStep>(exercise.solution.front());
    ASSERT_EQ(bits.lines.size(), 3u);
    EXPECT_EQ(bits.lines[2].value, bits.lines[0].value & bits.lines[1].value);
    EXPECT_EQ(Dotted(bits.lines[2].value), FieldOf(exercise, "reseau").answer) << Describe(c);
    // The host bits red, the others the class's network or subnet bits.
    const int length = FieldOf(exercise, "reseau").blockLength;
    for (int bit = 0; bit < 32; ++bit)
      EXPECT_EQ(bits.roles[static_cast<std::size_t>(bit)].Letter == 'm', bit >= length)
          << Describe(c) << " bit " << bit;
  }
}

TEST(TrainingSolutions, TheMarkedBoundaryIsTheAnswer) {
  for (const Case& c : AllCases(10)) {
    const Exercise exercise = Make(c);
    if (exercise.kind != Kind::NthSubnet) continue;
    for (const Step& step : exercise.solution) {
      const auto* list = std::get_if<ListStep>(&step);
      if (!list) continue;
      ASSERT_GE(list->marked, 0);
      const std::string& item = list->items[static_cast<std::size_t>(list->marked)];
      EXPECT_TRUE(item.ends_with(" " + FieldOf(exercise, "reseau").answer)) << item << " " << Describe(c);
    }
  }
}

TEST(TrainingSolutions, ThePlacementTableIsTheKey) {
  for (const Case& c : AllCases(10)) {
    const Exercise exercise = Make(c);
    if (exercise.kind != Kind::Vlsm) continue;
    const TableStep* table = nullptr;
    for (const Step& step : exercise.solution)
      if (const auto* t = std::get_if<TableStep>(&step)) table = t;
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rows.size(), exercise.plan->needs.size());
    for (const auto& row : table->rows) {
      EXPECT_EQ(row[3], FieldOf(exercise, row[0] + ".reseau").answer);
      EXPECT_EQ(row[2], FieldOf(exercise, row[0] + ".longueur").answer);
      EXPECT_EQ(row[4], FieldOf(exercise, row[0] + ".premiere").answer);
      EXPECT_EQ(row[5], FieldOf(exercise, row[0] + ".derniere").answer);
      EXPECT_EQ(row[6], FieldOf(exercise, row[0] + ".broadcast").answer);
    }
  }
}

// The run `::` stands for is the longest run of zero groups, the first of
// equal ones, as the reference writer finds it.
TEST(TrainingSolutions, TheZeroRunIsTheLongest) {
  for (const Case& c : AllCases(10)) {
    const Exercise exercise = Make(c);
    if (exercise.kind != Kind::Ipv6Form) continue;
    const auto& groups = std::get<GroupsStep>(exercise.solution.front());
    const std::string written = Rfc5952(groups.address);
    const std::size_t gap = written.find("::");
    if (gap == std::string::npos) {
      EXPECT_EQ(groups.runLength, 0) << written;
      continue;
    }
    const std::string before = written.substr(0, gap);
    const int start = before.empty() ? 0 : static_cast<int>(std::count(before.begin(), before.end(), ':')) + 1;
    EXPECT_EQ(groups.runStart, start) << written;
    for (int i = groups.runStart; i < groups.runStart + groups.runLength; ++i) EXPECT_EQ(groups.address.Group(i), 0);
  }
}

TEST(TrainingSolutions, TheTextWriterLinesUpTheBits) {
  const Solution steps{BitsStep{{{"adresse", 0xC0A80AC8u}, {"masque", 0xFFFFFFE0u}}, MaskRoles(27)},
                       ListStep{"frontières", {"0", "32", "64"}, 1}, GroupsStep{A6("2001:db8::1"), 2, 5}};
  std::string text;
  AppendStepsText(text, steps, "  ");
  EXPECT_EQ(text,
            "  adresse  11000000.10101000.00001010.11001000\n"
            "  masque   11111111.11111111.11111111.11100000\n"
            "           rrrrrrrr.rrrrrrrr.rrrrrrrr.rrrmmmmm\n"
            "  frontières : 0, [32], 64\n"
            "  groupes : 2001 db8 [0 0 0 0 0] 1\n");
}

TEST(TrainingSolutions, TheHtmlWriterColoursAndEscapes) {
  const std::string html = StepsHtml({TextStep{"a < b & c"}, BitsStep{{{"x", 0x80000000u}}, MaskRoles(1)}},
                                     [](std::string_view text) { return std::string("[").append(text).append("]"); });
  EXPECT_NE(html.find("<p>[a &lt; b &amp; c]</p>"), std::string::npos) << html;
  EXPECT_NE(html.find("<span style=\"color:#008000\">1</span><span style=\"color:#ff0000\">0</span>"),
            std::string::npos)
      << html;
}

}  // namespace
}  // namespace ventrolis::training
