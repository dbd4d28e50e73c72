// Which argument lists hand over to the window program: none, or Qt's own
// options and plan documents only; everything else is for the command line
// to answer or refuse.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "cli/Cli.h"

namespace ventrolis::cli {
namespace {

TEST(CliArgsTest, OnlyQtOptionsPlansOrNothingStartTheWindow) {
  using Args = std::vector<std::string_view>;
  // clang-format off
  const std::pair<Args, bool> cases[] = {
    {{},                                     true},
    {{"-style", "fusion"},                   true},
    {{"-style=fusion", "-reverse"},          true},
    {{"--platform", "offscreen"},            true},
    {{"-platform", "xcb", "-widgetcount"},   true},
    {{"--help"},                             false},
    {{"-h"},                                 false},
    {{"--info", "10.0.0.1"},                 false},
    {{"--foo"},                              false},
    {{"10.0.0.0/8"},                         false},
    {{"-style", "fusion", "--version"},      false},
    {{"-reverse", "fusion"},                 false},
    {{"site.vplan"},                         true},
    {{"-style", "fusion", "a.vplan", "b.vplan"}, true},
    {{"site.vplan", "--ouvrir"},             false},
    {{"site.vplan.csv"},                     false},
    {{"--ouvrir", "site.vplan"},             false},
  };
  // clang-format on
  for (const auto& [args, window] : cases) {
    EXPECT_EQ(WantsWindow(args), window) << (args.empty() ? "(none)" : args[0]);
  }
}

}  // namespace
}  // namespace ventrolis::cli
