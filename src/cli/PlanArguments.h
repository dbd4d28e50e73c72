// The plan's needs and options as arguments give them, for `--plan` and for
// `--allouer`, which takes the same needs into a block of a document.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "address/plan/Plan.h"
#include "address/plan/Plan6.h"
#include "cli/Common.h"

namespace ventrolis::cli {

// The options among given (each followed by its value if it takes one); a
// message for a bad margin, or for an option of the other family.
std::optional<std::string> ReadPlanOptions(Args given, PlanOptions& options);
std::optional<std::string> ReadPlanOptions6(Args given, PlanOptions6& options);

// The needs, or the refusal of the first argument that is not one.
std::variant<std::vector<Need>, std::string> ReadNeeds(Args arguments);
std::variant<std::vector<Need6>, std::string> ReadNeeds6(Args arguments);

}  // namespace ventrolis::cli
