// The plan document as a tree table for Qt's views: a row a block, a
// container's free space as « (libre) » rows among its children. Rows are
// made when a view first asks for a container's, and only a container's rows
// are made again when a change touches its children, so a document of a
// million blocks costs what its shown rows cost.
#pragma once

#include <QAbstractItemModel>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "address/plandoc/Checks.h"
#include "address/plandoc/Document.h"
#include "address/plandoc/Patch.h"

namespace ventrolis {

class TBlockModel : public QAbstractItemModel {
  Q_OBJECT
 public:
  enum Column : int {
    NetworkColumn,
    NameColumn,
    StateColumn,
    VlanColumn,
    GatewayColumn,
    DhcpColumn,
    AddressesColumn,
    UsageColumn,
    NoteColumn,
    ColumnCount
  };
  // The value a column edits, if it edits one.
  static std::optional<plandoc::Field> FieldOf(int column);

  // The document lives elsewhere (the editor's history) and outlives the model.
  explicit TBlockModel(const plandoc::Document& document, QObject* parent = nullptr);

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& = {}) const override { return ColumnCount; }
  bool hasChildren(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // Hands the value to OnEdit, which applies it or refuses it.
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

  // An edit typed in a cell: true when the document took it.
  std::function<bool(const plandoc::Net& block, plandoc::Field field, const std::string& text)> OnEdit;

  // The row's block, or null for free space (and for no row).
  const plandoc::Block* BlockAt(const QModelIndex& index) const;
  plandoc::Net NetAt(const QModelIndex& index) const;
  // The row of net exactly (a block or free space), or the deepest row holding
  // it; an invalid index when none does.
  QModelIndex IndexOf(const plandoc::Net& net, bool holding = false) const;
  // The row of the block at path; invalid for the roots.
  QModelIndex IndexOfPath(const plandoc::BlockPath& path) const;
  // The rows already made under parent, depth first, parent excluded.
  void ForEachMadeRow(const QModelIndex& parent, const std::function<void(const QModelIndex&)>& visit) const;

  // Around each change of the document: the rows the patch's list shows are
  // taken out before it applies and made again after, or, for an edit of a
  // block's values alone, the block's row is told to draw again.
  void BeginChange(const plandoc::Patch& patch);
  void EndChange();
  // A document changed whole.
  void Reload();

 private:
  using NodeId = std::uint32_t;
  static constexpr NodeId RootNode = 0;
  struct Node {
    plandoc::Net net;
    const plandoc::Block* block = nullptr;  // null: free space, or the roots' node
    NodeId parent = RootNode;
    int row = 0;
    bool made = false;  // rows made
    std::vector<NodeId> rows;
  };

  Node& At(NodeId id) const { return nodes_[id]; }
  NodeId IdOf(const QModelIndex& index) const;
  QModelIndex IndexOfNode(NodeId id, int column = 0) const;
  // The rows of a node, made on first asking.
  const std::vector<NodeId>& RowsOf(NodeId id) const;
  int RowCountOf(NodeId id) const;
  NodeId NewNode(const plandoc::Net& net, const plandoc::Block* block, NodeId parent, int row) const;
  void DropRows(NodeId id);
  // The made row among a node's rows that holds net, if any.
  std::optional<NodeId> ChildHolding(NodeId id, const plandoc::Net& net) const;
  std::optional<NodeId> NodeOfPath(const plandoc::BlockPath& path) const;
  QString Usage(const plandoc::Block& block) const;
  QVariant Display(const Node& node, int column) const;

  const plandoc::Document& document_;
  mutable std::vector<Node> nodes_;
  mutable std::vector<NodeId> unused_;
  // The change under way: the node whose rows go, or whose values change.
  std::optional<NodeId> changing_;
  bool valuesOnly_ = false;
};

}  // namespace ventrolis
