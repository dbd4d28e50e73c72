/*
 * Presents a plan document to Qt's views as a tree, with free space as rows between the blocks.
 * RowsOf makes the rows of a node when they are first needed; a model index carries its node's
 * number, which leads to the net, the block and the parent. Edits are not applied here: setData
 * hands them to OnEdit. Whoever applies a patch must call BeginChange before and EndChange after
 * it, so that the rows concerned are remade; nodes point into the document's blocks, so a change
 * made otherwise needs Reload.
 */
#include "planeditor/BlockModel.h"

#include <QBrush>
#include <QColor>
#include <algorithm>
#include <cmath>

#include "address/plandoc/FreeSpace.h"
#include "address/plandoc/Operations.h"
#include "address/value/Ip6.h"
#include "forms/FrenchNumbers.h"
#include "planeditor/EditorTexts.h"

namespace ventrolis {

namespace {

namespace T = Texts::PlanEditor;
using plandoc::Block;
using plandoc::Field;
using plandoc::Net;

QString Q(const std::string& text) { return QString::fromStdString(text); }

// A note on one line: its line breaks shown as « ↵ ».
QString NoteLine(const std::string& note) {
  QString line = Q(note);
  line.replace(QLatin1Char('\n'), QStringLiteral(" ↵ "));
  return line;
}

QString AddressCount(const Net& net) { return FrenchNumber(PowerOfTwoText(net.HostBits())); }

// The file's word for a state shown by its label; any other text as typed,
// for the document to refuse.
std::string StateKeyOf(const QString& text) {
  // Counts on the states being numbered from 0 to 3; a further state needs a higher bound.
  for (int i = 0; i < 4; ++i) {
    const auto state = static_cast<plandoc::State>(i);
    if (text == Q(std::string(plandoc::StateLabel(state)))) return std::string(plandoc::StateKey(state));
  }
  return text.toStdString();
}

}  // namespace

// The address count and the usage are computed, so they have no field; flags and setData take that
// as not editable.
std::optional<Field> TBlockModel::FieldOf(int column) {
  switch (column) {
    case NetworkColumn:
      return Field::Prefix;
    case NameColumn:
      return Field::Name;
    case StateColumn:
      return Field::State;
    case VlanColumn:
      return Field::Vlan;
    case GatewayColumn:
      return Field::Gateway;
    case DhcpColumn:
      return Field::Dhcp;
    case NoteColumn:
      return Field::Note;
    default:
      return std::nullopt;
  }
}

TBlockModel::TBlockModel(const plandoc::Document& document, QObject* parent)
    : QAbstractItemModel(parent), document_(document) {
  // The root node, which the invalid index stands for.
  nodes_.emplace_back();
}

TBlockModel::NodeId TBlockModel::IdOf(const QModelIndex& index) const {
  return index.isValid() ? static_cast<NodeId>(index.internalId()) : RootNode;
}

QModelIndex TBlockModel::IndexOfNode(NodeId id, int column) const {
  if (id == RootNode) return {};
  return createIndex(At(id).row, column, static_cast<quintptr>(id));
}

// Takes a number freed by DropRows before growing nodes_. Growing may move the nodes, so a Node
// reference taken before this call must not be used after it.
TBlockModel::NodeId TBlockModel::NewNode(const Net& net, const Block* block, NodeId parent, int row) const {
  Node node{net, block, parent, row, false, {}};
  if (unused_.empty()) {
    nodes_.push_back(std::move(node));
    return static_cast<NodeId>(nodes_.size() - 1);
  }
  const NodeId id = unused_.back();
  unused_.pop_back();
  nodes_[id] = std::move(node);
  return id;
}

// A container's children and its free blocks, in address order; the roots
// without free space; a block without children has no rows.
const std::vector<TBlockModel::NodeId>& TBlockModel::RowsOf(NodeId id) const {
  Node& node = At(id);
  if (node.made) return node.rows;
  // Set even when no rows follow, so that a block without children is not worked out again at each
  // call.
  node.made = true;
  std::vector<NodeId> rows;
  const auto add = [&](const Net& net, const Block* block) {
    rows.push_back(NewNode(net, block, id, static_cast<int>(rows.size())));
  };
  if (id == RootNode) {
    for (const Block& root : document_.roots) add(root.net, &root);
  } else if (node.block && !node.block->children.empty()) {
    const std::vector<Net> free = plandoc::FreeBlocks(*node.block);
    auto next = free.begin();
    // The loop takes hold of the children before the first add, and node is not read again after
    // that. A null block marks a row of free space.
    for (const Block& child : node.block->children) {
      for (; next != free.end() && next->first < child.net.first; ++next) add(*next, nullptr);
      add(child.net, &child);
    }
    for (; next != free.end(); ++next) add(*next, nullptr);
  }
  // The vector of nodes may have grown: node is taken again.
  At(id).rows = std::move(rows);
  // The reference lasts until nodes_ next grows, so it must not be kept across a call that may
  // make other rows.
  return At(id).rows;
}

int TBlockModel::RowCountOf(NodeId id) const { return static_cast<int>(RowsOf(id).size()); }

void TBlockModel::DropRows(NodeId id) {
  Node& node = At(id);
  if (!node.made) return;
  // Frees the whole subtree below the node but keeps the node itself. The numbers go to unused_
  // and nodes_ keeps its size, so the numbers of other nodes stay valid.
  std::vector<NodeId> rows = std::move(node.rows);
  node.rows.clear();
  node.made = false;
  for (const NodeId row : rows) {
    DropRows(row);
    unused_.push_back(row);
  }
}

QModelIndex TBlockModel::index(int row, int column, const QModelIndex& parent) const {
  if (row < 0 || column < 0 || column >= ColumnCount) return {};
  const auto& rows = RowsOf(IdOf(parent));
  if (row >= static_cast<int>(rows.size())) return {};
  return createIndex(row, column, static_cast<quintptr>(rows[static_cast<std::size_t>(row)]));
}

QModelIndex TBlockModel::parent(const QModelIndex& child) const {
  if (!child.isValid()) return {};
  // A top-level row has the root as parent, which IndexOfNode turns into an invalid index, as Qt
  // expects.
  return IndexOfNode(At(IdOf(child)).parent);
}

int TBlockModel::rowCount(const QModelIndex& parent) const {
  // By Qt's convention for trees, the first column alone has children.
  if (parent.column() > 0) return 0;
  return RowCountOf(IdOf(parent));
}

bool TBlockModel::hasChildren(const QModelIndex& parent) const {
  if (parent.column() > 0) return false;
  const NodeId id = IdOf(parent);
  // Answered from the document without making rows, so a view can draw its expanders without
  // building the level below.
  if (id == RootNode) return !document_.roots.empty();
  const Block* block = At(id).block;
  return block && !block->children.empty();
}

const Block* TBlockModel::BlockAt(const QModelIndex& index) const {
  return index.isValid() ? At(IdOf(index)).block : nullptr;
}

Net TBlockModel::NetAt(const QModelIndex& index) const { return index.isValid() ? At(IdOf(index)).net : Net{}; }

std::optional<TBlockModel::NodeId> TBlockModel::ChildHolding(NodeId id, const Net& net) const {
  const auto& rows = RowsOf(id);
  const auto after = std::upper_bound(rows.begin(), rows.end(), net, [this](const Net& n, NodeId row) {
    return std::pair(n.v6, n.first) < std::pair(At(row).net.v6, At(row).net.first);
  });
  if (after == rows.begin()) return std::nullopt;
  const NodeId candidate = *(after - 1);
  if (!At(candidate).net.Holds(net)) return std::nullopt;
  return candidate;
}

// Goes down one level at a time, making rows on the way, until a row equals net or no child holds
// it. With holding, the deepest row around net is returned, or an invalid index if no root holds
// it.
QModelIndex TBlockModel::IndexOf(const Net& net, bool holding) const {
  NodeId at = RootNode;
  while (const auto child = ChildHolding(at, net)) {
    at = *child;
    if (At(at).net == net) return IndexOfNode(at);
  }
  return holding ? IndexOfNode(at) : QModelIndex();
}

std::optional<TBlockModel::NodeId> TBlockModel::NodeOfPath(const plandoc::BlockPath& path) const {
  NodeId at = RootNode;
  for (std::size_t depth = 0; depth < path.size(); ++depth) {
    // Unlike IndexOf this makes no rows: a level not yet made has no row to find. An empty path
    // gives the root.
    if (!At(at).made) return std::nullopt;
    const Net& net = plandoc::BlockAt(document_, std::span(path).first(depth + 1)).net;
    const auto child = ChildHolding(at, net);
    if (!child || At(*child).net != net) return std::nullopt;
    at = *child;
  }
  return at;
}

QModelIndex TBlockModel::IndexOfPath(const plandoc::BlockPath& path) const {
  if (path.empty()) return {};
  return IndexOf(plandoc::BlockAt(document_, path).net);
}

void TBlockModel::ForEachMadeRow(const QModelIndex& parent,
                                 const std::function<void(const QModelIndex&)>& visit) const {
  const Node& node = At(IdOf(parent));
  if (!node.made) return;
  // A copy, because visit may make rows and so move the nodes.
  const std::vector<NodeId> rows = node.rows;
  for (const NodeId row : rows) {
    const QModelIndex index = IndexOfNode(row);
    visit(index);
    ForEachMadeRow(index, visit);
  }
}

// Must run while the document is still as it was before the patch, since paths and positions are
// looked up in it.
void TBlockModel::BeginChange(const plandoc::Patch& patch) {
  changing_ = NodeOfPath(patch.parent);
  const auto& list = plandoc::ChildrenAt(document_, patch.parent);
  const auto& splices = patch.splices;
  // One adopting splice that puts the same net back in its place counts as a change of values: the
  // rows stay and EndChange just announces new data.
  valuesOnly_ = splices.size() == 1 && splices.front().adopt &&
                list[splices.front().at].net == splices.front().inserted.front().net;
  if (!changing_) return;
  if (valuesOnly_) {
    // The block's own row, if it was made.
    changing_ = At(*changing_).made ? ChildHolding(*changing_, list[splices.front().at].net) : std::nullopt;
    return;
  }
  const QModelIndex parent = IndexOfNode(*changing_);
  // This makes the rows if they were not made yet. With none there is nothing to remove, but
  // changing_ stays set so that EndChange can insert the new ones.
  const int count = RowCountOf(*changing_);
  if (count == 0) return;
  beginRemoveRows(parent, 0, count - 1);
  // DropRows leaves the node unmade, and a view asking for the row count before the patch would
  // have the old rows built again; marking it made keeps it empty.
  DropRows(*changing_);
  // No rows until the patch is applied.
  At(*changing_).made = true;
  endRemoveRows();
}

void TBlockModel::EndChange() {
  if (!changing_) return;
  const NodeId id = *std::exchange(changing_, std::nullopt);
  if (valuesOnly_) {
    emit dataChanged(IndexOfNode(id, 0), IndexOfNode(id, ColumnCount - 1));
    return;
  }
  Node& node = At(id);
  node.made = false;
  // beginInsertRows needs the count before the rows exist, so it is worked out from the document
  // and must agree with what RowsOf will make. Two children and one free block give 3, rows 0 to
  // 2.
  int count = 0;
  if (id == RootNode)
    count = static_cast<int>(document_.roots.size());
  else if (node.block && !node.block->children.empty())
    count = static_cast<int>(node.block->children.size() + plandoc::FreeBlocks(*node.block).size());
  if (count > 0) {
    beginInsertRows(IndexOfNode(id), 0, count - 1);
    RowsOf(id);
    endInsertRows();
  }
  // The container's own row shows its usage, which depends on its children.
  if (id != RootNode) emit dataChanged(IndexOfNode(id, 0), IndexOfNode(id, ColumnCount - 1));
}

void TBlockModel::Reload() {
  // Every node number becomes void here, so views have to drop the indexes they hold.
  beginResetModel();
  nodes_.clear();
  unused_.clear();
  nodes_.emplace_back();
  changing_.reset();
  endResetModel();
}

// The share of a container's addresses in its children: « 62,5 % ».
QString TBlockModel::Usage(const Block& block) const {
  if (block.children.empty()) return {};
  double used = 0;
  // Doubles, because IPv6 sizes exceed 64 bits. A /24 with a /25 and a /27 uses 128 + 32 = 160 of
  // 256 addresses, 62,5 %.
  for (const Block& child : block.children) used += std::ldexp(1.0, child.net.HostBits());
  return FrenchPercent(used, std::ldexp(1.0, block.net.HostBits()));
}

QVariant TBlockModel::Display(const Node& node, int column) const {
  const Block* block = node.block;
  const bool v6 = node.net.v6;
  switch (column) {
    case NetworkColumn:
      return Q(plandoc::NetText(node.net));
    case AddressesColumn:
      return AddressCount(node.net);
    default:
      break;
  }
  // Free space has a net and a size, handled above, and a fixed name; its other cells stay empty.
  if (!block) return column == NameColumn ? QVariant(T::FreeName) : QVariant();
  switch (column) {
    case NameColumn:
      return Q(block->name);
    case StateColumn:
      return Q(std::string(plandoc::StateLabel(block->state)));
    case VlanColumn:
      return block->vlan == 0 ? QString() : QString::number(block->vlan);
    case GatewayColumn:
      return block->gateway ? Q(plandoc::AddressText(v6, *block->gateway)) : QString();
    case DhcpColumn:
      return Q(plandoc::RangesText(v6, block->dhcp));
    case UsageColumn:
      return Usage(*block);
    case NoteColumn:
      return NoteLine(block->note);
    default:
      return {};
  }
}

QVariant TBlockModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const Node& node = At(IdOf(index));
  const int column = index.column();
  switch (role) {
    case Qt::DisplayRole:
      return Display(node, column);
    case Qt::EditRole: {
      const auto field = FieldOf(column);
      if (!node.block || !field) return {};
      // The editor gets the label as displayed, which setData turns back into the file's word.
      if (*field == Field::State) return Display(node, column);
      return Q(plandoc::EditText(*node.block, *field));
    }
    case Qt::ToolTipRole:
      // The cell shows the note on one line; the tip gives it with its line breaks.
      if (column == NoteColumn && node.block && !node.block->note.empty()) return Q(node.block->note);
      return {};
    case Qt::TextAlignmentRole:
      if (column == AddressesColumn || column == UsageColumn || column == VlanColumn)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
      return {};
    case Qt::BackgroundRole:
      if (!node.block) return QBrush(QColor(0xE4, 0xE4, 0xE4));
      return {};
    case Qt::ForegroundRole:
      if (!node.block) return QBrush(QColor(0x55, 0x55, 0x55));
      return {};
    default:
      return {};
  }
}

QVariant TBlockModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  // The captions must stand in the order of the column numbers, which index this array.
  static const QString captions[ColumnCount] = {T::NetworkColumn,   T::NameColumn,    T::StateColumn,
                                                T::VlanColumn,      T::GatewayColumn, T::DhcpColumn,
                                                T::AddressesColumn, T::UsageColumn,   T::NoteColumn};
  return section >= 0 && section < ColumnCount ? captions[section] : QVariant();
}

Qt::ItemFlags TBlockModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (BlockAt(index) && FieldOf(index.column())) flags |= Qt::ItemIsEditable;
  return flags;
}

bool TBlockModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  const auto field = FieldOf(index.column());
  if (role != Qt::EditRole || !BlockAt(index) || !field || !OnEdit) return false;
  const QString text = value.toString();
  // Leaving an editor without a change counts as success and does not reach OnEdit. Otherwise
  // OnEdit's answer is returned, and the views learn of the new value through EndChange, not from
  // here.
  if (text == data(index, Qt::EditRole).toString()) return true;
  return OnEdit(NetAt(index), *field, *field == Field::State ? StateKeyOf(text) : text.toStdString());
}

}  // namespace ventrolis
