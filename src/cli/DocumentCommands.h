// The plan's result saved as a new document: `--plan RÉSEAU BESOIN...
// --enregistrer FICHIER`.
#pragma once

#include <string_view>

#include "address/plan/Plan.h"
#include "address/plan/Plan6.h"
#include "cli/Common.h"

namespace ventrolis::cli {

int SavePlan(const Io& io, std::string_view file, const PlanLayout& plan);
int SavePlan(const Io& io, std::string_view file, const PlanLayout6& plan);

}  // namespace ventrolis::cli
