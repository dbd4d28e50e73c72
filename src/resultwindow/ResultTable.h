// A table of results that the result window shows, copies and exports: rows
// made from the core's values when asked for, never stored as texts.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "address/plan/Plan.h"
#include "address/plan/Plan6.h"
#include "address/value/Ip.h"
#include "address/value/Ip6.h"

namespace ventrolis {

class TResultTable {
 public:
  virtual ~TResultTable() = default;
  virtual std::size_t RowCount() const = 0;
  // The columns joined by `;`, as the CSV file's header.
  virtual std::string_view Columns() const = 0;
  // Row i's fields joined by `;`, without line end.
  virtual void AppendFields(std::string& out, std::size_t i) const = 0;
  virtual bool Shaded(std::size_t) const { return false; }
  // A column of counts, which the window writes the French way.
  virtual bool CountColumn(std::size_t column) const = 0;
};

// What a plan table reads of each family's plan: its columns, its rows and
// which columns hold counts.
inline std::string_view PlanColumns(const PlanLayout& plan) { return PlanCsvHeader(plan.options); }
inline std::string_view PlanColumns(const PlanLayout6&) { return PlanCsvColumns6; }
inline void AppendPlanFields(std::string& out, const PlanLayout& plan, std::size_t i) {
  AppendPlanCsvFields(out, plan, i);
}
inline void AppendPlanFields(std::string& out, const PlanLayout6& plan, std::size_t i) {
  AppendPlan6CsvFields(out, plan, i);
}
// Machines demandées, Machines prévues with a margin, Machines disponibles.
inline bool IsPlanCountColumn(const PlanLayout& plan, std::size_t column) {
  const std::size_t margin = plan.options.margin ? 1 : 0;
  return column == 1 || column == 1 + margin || column == 8 + margin;
}
// Sous-réseaux /64; Demande holds `/L` and `lien` too, written as given.
inline bool IsPlanCountColumn(const PlanLayout6&, std::size_t column) { return column == 6; }

// The needs' blocks, then the unused blocks, shaded; of either family.
template <class Layout>
class TPlanTableOf : public TResultTable {
 public:
  explicit TPlanTableOf(Layout plan) : plan_(std::move(plan)) {}
  std::size_t RowCount() const override { return plan_.RowCount(); }
  std::string_view Columns() const override { return PlanColumns(plan_); }
  void AppendFields(std::string& out, std::size_t i) const override { AppendPlanFields(out, plan_, i); }
  bool Shaded(std::size_t i) const override { return i >= plan_.blocks.size(); }
  bool CountColumn(std::size_t column) const override { return IsPlanCountColumn(plan_, column); }
  const Layout& Plan() const { return plan_; }

 private:
  Layout plan_;
};

using TPlanTable = TPlanTableOf<PlanLayout>;
using TPlanTable6 = TPlanTableOf<PlanLayout6>;

inline constexpr std::string_view SummaryColumns = "Réseau;Première adresse;Dernière adresse;Adresses";

// An exact summary's blocks, the IPv4 ones first, then the IPv6 ones: the
// block, its first and last address, its size (exact to 2^128).
class TSummaryTable : public TResultTable {
 public:
  explicit TSummaryTable(std::vector<Prefix> blocks, std::vector<Prefix6> blocks6 = {})
      : blocks_(std::move(blocks)), blocks6_(std::move(blocks6)) {}
  std::size_t RowCount() const override { return blocks_.size() + blocks6_.size(); }
  std::string_view Columns() const override { return SummaryColumns; }
  void AppendFields(std::string& out, std::size_t i) const override;
  bool CountColumn(std::size_t column) const override { return column == 3; }
  const std::vector<Prefix>& Blocks() const { return blocks_; }
  const std::vector<Prefix6>& Blocks6() const { return blocks6_; }

 private:
  std::vector<Prefix> blocks_;
  std::vector<Prefix6> blocks6_;
};

}  // namespace ventrolis
