/*
 * Draws an address space as a proportional bar and lets mouse, tooltips and assistive technology
 * read it. MapSegments lists the blocks and gaps in address order; painting, hit testing and
 * segment rectangles then turn each net into pixels through Columns. The Show methods replace the
 * segments and end in Changed, which asks for a repaint and tells active assistive tools that the
 * list is different. The accessible classes at the end keep indexes rather than texts and ask the
 * widget each time; a factory registered by InstallAddressMapReading creates them.
 */
#include "planeditor/AddressMap.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <map>

#include "address/plandoc/FreeSpace.h"
#include "address/value/Ip6.h"
#include "forms/FrenchNumbers.h"
#include "planeditor/EditorTexts.h"

namespace ventrolis {

namespace {

namespace T = Texts::PlanEditor;
using plandoc::Net;

QColor StateColor(plandoc::State state) {
  switch (state) {
    case plandoc::State::Active:
      return QColor(0x6F, 0xB3, 0x6F);
    case plandoc::State::Planned:
      return QColor(0x6F, 0x9F, 0xD8);
    case plandoc::State::Reserved:
      return QColor(0xE3, 0xA9, 0x3C);
    case plandoc::State::Obsolete:
      return QColor(0xA6, 0xA6, 0xA6);
  }
  return Qt::gray;
}

// A double keeps 53 significant bits, so large values are rounded; that is fine enough for pixel
// positions, not for comparing addresses.
double Approximately(U128 value) { return std::ldexp(static_cast<double>(value.High()), 64) + value.Low(); }

// Where an address of space falls, from 0 to 1.
double Fraction(const Net& space, U128 address) {
  return Approximately(address - space.first) / std::ldexp(1.0, space.HostBits());
}

// The pixel columns a segment covers in a bar: at least one.
std::pair<int, int> Columns(const QRect& bar, const Net& space, const Net& net) {
  const int left = bar.left() + static_cast<int>(std::floor(Fraction(space, net.first) * bar.width()));
  // The width comes from the difference of host bits, so no address past the end is needed, which
  // might not exist at the top of the range. A /26 in a /24 has 6 - 8 = -2, a quarter of the bar.
  const double end = Fraction(space, net.first) + std::ldexp(1.0, net.HostBits() - space.HostBits());
  const int right = bar.left() + static_cast<int>(std::floor(end * bar.width()));
  return {left, std::max(right, left + 1)};
}

QString Caption(const Net& space) {
  return QString::fromStdString(plandoc::NetText(space)) + QStringLiteral(" — ") +
         T::AddressCount(FrenchNumber(PowerOfTwoText(space.HostBits())), space.HostBits() == 0);
}

}  // namespace

std::vector<TMapSegment> MapSegments(const plandoc::Block& block) {
  std::vector<TMapSegment> segments;
  if (block.children.empty()) {
    segments.push_back({block.net, block.name, block.state, false});
    return segments;
  }
  const std::vector<Net> free = plandoc::FreeBlocks(block);
  segments.reserve(block.children.size() + free.size());
  auto next = free.begin();
  for (const plandoc::Block& child : block.children) {
    for (; next != free.end() && next->first < child.net.first; ++next) segments.push_back({*next, {}, {}, true});
    segments.push_back({child.net, child.name, child.state, false});
  }
  for (; next != free.end(); ++next) segments.push_back({*next, {}, {}, true});
  return segments;
}

void PaintMap(QPainter& painter, const QRect& rect, const Net& space, const std::vector<TMapSegment>& segments) {
  const QFontMetrics metrics = painter.fontMetrics();
  painter.setPen(Qt::black);
  painter.drawText(rect.left(), rect.top() + metrics.ascent(), Caption(space));
  const QRect bar(rect.left(), rect.top() + metrics.height() + metrics.height() / 4, rect.width(),
                  rect.height() - metrics.height() - metrics.height() / 4);
  painter.fillRect(bar, Qt::white);
  // The first column still unpainted. It moves rightwards, which relies on the segments being in
  // address order.
  int painted = bar.left();
  for (const TMapSegment& segment : segments) {
    auto [left, right] = Columns(bar, space, segment.net);
    // A column already drawn keeps its first segment: a million tiny ones
    // cost one rectangle a column.
    left = std::max(left, painted);
    if (right <= left) continue;
    const QRect area(left, bar.top(), right - left, bar.height());
    if (segment.free)
      painter.fillRect(area, QBrush(QColor(0x80, 0x80, 0x80), Qt::BDiagPattern));
    else
      painter.fillRect(area, StateColor(segment.state));
    painter.setPen(QColor(0x40, 0x40, 0x40));
    // In a segment one or two pixels wide the dividing line would hide half of the state colour or
    // more.
    if (area.width() > 2) painter.drawLine(area.topLeft(), area.bottomLeft());
    const QString name = QString::fromStdString(segment.name);
    // The 6 is the margin of 3 pixels left on each side of the name below.
    if (!name.isEmpty() && metrics.horizontalAdvance(name) + 6 <= area.width()) {
      painter.setPen(Qt::black);
      painter.drawText(area.adjusted(3, 0, -3, 0), Qt::AlignVCenter | Qt::AlignLeft, name);
    }
    painted = right;
  }
  painter.setPen(Qt::black);
  painter.setBrush(Qt::NoBrush);
  // A one-pixel pen draws a rectangle one pixel wider and higher than its size, so the frame is
  // shrunk to stay on the bar.
  painter.drawRect(bar.adjusted(0, 0, -1, -1));
}

TAddressMap::TAddressMap(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("AddressMap"));
  setAccessibleName(T::MapName);
  setMouseTracking(true);
  setFocusPolicy(Qt::TabFocus);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void TAddressMap::ShowBlock(const plandoc::Block& block) {
  space_ = block.net;
  segments_ = MapSegments(block);
  // The segments hold copies of the nets and names, so the map does not depend on the block after
  // this call.
  shown_ = true;
  Changed();
}

void TAddressMap::ShowFree(const Net& free) {
  space_ = free;
  segments_ = {{free, {}, {}, true}};
  shown_ = true;
  Changed();
}

void TAddressMap::ShowNothing() {
  // space_ keeps its last value here; shown_ and the empty list are what tell that there is no
  // map.
  segments_.clear();
  shown_ = false;
  Changed();
}

void TAddressMap::Changed() {
  update();
  if (!QAccessible::isActive()) return;
  QAccessibleEvent reorder(this, QAccessible::ObjectReorder);
  QAccessible::updateAccessibility(&reorder);
}

QString TAddressMap::SegmentText(int segment) const {
  if (segment < 0 || segment >= static_cast<int>(segments_.size())) return {};
  const TMapSegment& s = segments_[static_cast<std::size_t>(segment)];
  const QString size = T::AddressCount(FrenchNumber(PowerOfTwoText(s.net.HostBits())), s.net.HostBits() == 0);
  return T::MapSegment(QString::fromStdString(plandoc::NetText(s.net)),
                       s.free ? T::FreeName : QString::fromStdString(s.name), size);
}

QSize TAddressMap::sizeHint() const {
  const int line = fontMetrics().height();
  return {40 * line, line * 4};
}

QSize TAddressMap::minimumSizeHint() const { return {10 * fontMetrics().height(), fontMetrics().height() * 4}; }

// Repeats the geometry of paintEvent and PaintMap: the margins of 6 and 4, then a caption line and
// a quarter. A change on one side must be made on the other, or the mouse would read the wrong
// place.
QRect TAddressMap::BarRect() const {
  const int line = fontMetrics().height();
  const QRect area = rect().adjusted(6, 4, -6, -4);
  return {area.left(), area.top() + line + line / 4, area.width(), area.height() - line - line / 4};
}

int TAddressMap::SegmentAt(const QPoint& point) const {
  const QRect bar = BarRect();
  if (!shown_ || !bar.contains(point)) return -1;
  // The last segment starting at or before the column: the one drawn there.
  const auto after = std::upper_bound(segments_.begin(), segments_.end(), point.x(), [&](int x, const TMapSegment& s) {
    return x < Columns(bar, space_, s.net).first;
  });
  if (after == segments_.begin()) return -1;
  return static_cast<int>(after - segments_.begin() - 1);
}

QRect TAddressMap::SegmentRect(int segment) const {
  if (segment < 0 || segment >= static_cast<int>(segments_.size())) return {};
  const QRect bar = BarRect();
  const auto [left, right] = Columns(bar, space_, segments_[static_cast<std::size_t>(segment)].net);
  return {left, bar.top(), right - left, bar.height()};
}

void TAddressMap::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().window());
  if (!shown_) return;
  PaintMap(painter, rect().adjusted(6, 4, -6, -4), space_, segments_);
  if (hasFocus()) {
    painter.setPen(QPen(palette().highlight(), 1, Qt::DotLine));
    // Drawn one pixel inside the widget, within the margin left around the map, so it does not
    // cross the bar.
    painter.drawRect(rect().adjusted(1, 1, -2, -2));
  }
}

bool TAddressMap::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const int segment = SegmentAt(help->pos());
    // The segment's rectangle goes with the text so that Qt hides the tip once the mouse leaves
    // that segment.
    if (segment >= 0)
      QToolTip::showText(help->globalPos(), SegmentText(segment), this, SegmentRect(segment));
    else
      QToolTip::hideText();
    return true;
  }
  return QWidget::event(event);
}

void TAddressMap::mouseReleaseEvent(QMouseEvent* event) {
  const int segment = SegmentAt(event->position().toPoint());
  if (event->button() == Qt::LeftButton && segment >= 0 && OnPick)
    OnPick(segments_[static_cast<std::size_t>(segment)].net);
}

namespace {

class TMapReading;

// One segment as a list item. It has no QObject of its own, so it finds its widget through a
// QPointer, which turns null when the widget is destroyed; that, or an index past a shortened
// list, makes the reading invalid.
class TSegmentReading : public QAccessibleInterface {
 public:
  TSegmentReading(TAddressMap* map, int segment) : map_(map), segment_(segment) {}
  bool isValid() const override { return map_ && segment_ < static_cast<int>(map_->Segments().size()); }
  QObject* object() const override { return nullptr; }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(map_); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text kind) const override {
    if (!isValid() || kind != QAccessible::Name) return {};
    return map_->SegmentText(segment_);
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    if (!isValid()) return {};
    const QRect local = map_->SegmentRect(segment_);
    // Assistive technology works in screen coordinates, the map in its own.
    return {map_->mapToGlobal(local.topLeft()), local.size()};
  }
  QAccessible::Role role() const override { return QAccessible::ListItem; }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.readOnly = true;
    return state;
  }
  int Segment() const { return segment_; }

 private:
  QPointer<TAddressMap> map_;
  int segment_;
};

// The map as a list whose items are created when first asked for. Registering an item hands it to
// Qt, which gives back an id; ids_ keeps these by segment index, so Forget can delete the items
// when the segments change or this reading goes.
class TMapReading : public QAccessibleWidget {
 public:
  explicit TMapReading(TAddressMap* map) : QAccessibleWidget(map, QAccessible::List) {}
  ~TMapReading() override { Forget(); }
  TAddressMap* Map() const { return static_cast<TAddressMap*>(widget()); }
  int childCount() const override { return static_cast<int>(Map()->Segments().size()); }
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= childCount()) return nullptr;
    // A new space has new segments: the old readings go.
    if (readSpace_ != Map()->Space() || readCount_ != childCount()) {
      const_cast<TMapReading*>(this)->Forget();
      readSpace_ = Map()->Space();
      readCount_ = childCount();
    }
    auto found = ids_.find(index);
    if (found == ids_.end())
      found = ids_.emplace(index, QAccessible::registerAccessibleInterface(new TSegmentReading(Map(), index))).first;
    return QAccessible::accessibleInterface(found->second);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    const auto* segment = dynamic_cast<const TSegmentReading*>(child);
    return segment && segment->parent() == this ? segment->Segment() : -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    const int segment = Map()->SegmentAt(Map()->mapFromGlobal(QPoint(x, y)));
    return segment >= 0 ? child(segment) : nullptr;
  }
  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Name) return Map()->accessibleName();
    // The count is tested because Space() still gives the previous space after ShowNothing.
    if (kind == QAccessible::Description && childCount() > 0)
      return QString::fromStdString(plandoc::NetText(Map()->Space()));
    return QAccessibleWidget::text(kind);
  }

 private:
  void Forget() {
    for (const auto& [index, id] : ids_) QAccessible::deleteAccessibleInterface(id);
    ids_.clear();
  }
  mutable std::map<int, QAccessible::Id> ids_;
  mutable plandoc::Net readSpace_;
  mutable int readCount_ = 0;
};

QAccessibleInterface* MapReadingFactory(const QString& className, QObject* object) {
  // Qt passes class names with their namespace, so the text must follow any renaming of the class.
  // A null answer leaves the object to other factories.
  if (className == QLatin1String("ventrolis::TAddressMap") && object && object->isWidgetType())
    return new TMapReading(static_cast<TAddressMap*>(object));
  return nullptr;
}

}  // namespace

void InstallAddressMapReading() {
  // The static's initializer runs once, so further calls do not install the factory again.
  static const bool installed = [] {
    QAccessible::installFactory(MapReadingFactory);
    return true;
  }();
  (void)installed;
}

}  // namespace ventrolis
