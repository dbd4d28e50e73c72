// A table of results that the result window shows, copies and exports: rows
// made from the core's values when asked for, never stored as texts.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "address/Ip.h"
#include "address/Plan.h"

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

// The needs' blocks, then the unused blocks, shaded.
class TPlanTable : public TResultTable {
 public:
  explicit TPlanTable(PlanLayout plan) : plan_(std::move(plan)) {}
  std::size_t RowCount() const override { return plan_.RowCount(); }
  std::string_view Columns() const override { return PlanCsvHeader(plan_.options); }
  void AppendFields(std::string& out, std::size_t i) const override { AppendPlanCsvFields(out, plan_, i); }
  bool Shaded(std::size_t i) const override { return i >= plan_.blocks.size(); }
  // Machines demandées, Machines prévues with a margin, Machines disponibles.
  bool CountColumn(std::size_t column) const override {
    const std::size_t margin = plan_.options.margin ? 1 : 0;
    return column == 1 || column == 1 + margin || column == 8 + margin;
  }
  const PlanLayout& Plan() const { return plan_; }

 private:
  PlanLayout plan_;
};

inline constexpr std::string_view SummaryColumns = "Réseau;Première adresse;Dernière adresse;Adresses";

// An exact summary's blocks: the block, its first and last address, its size.
class TSummaryTable : public TResultTable {
 public:
  explicit TSummaryTable(std::vector<Prefix> blocks) : blocks_(std::move(blocks)) {}
  std::size_t RowCount() const override { return blocks_.size(); }
  std::string_view Columns() const override { return SummaryColumns; }
  void AppendFields(std::string& out, std::size_t i) const override;
  bool CountColumn(std::size_t column) const override { return column == 3; }
  const std::vector<Prefix>& Blocks() const { return blocks_; }

 private:
  std::vector<Prefix> blocks_;
};

}  // namespace ventrolis
