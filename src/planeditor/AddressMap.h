// The address map: a block's whole space as a bar, its children as segments
// in proportion to their size, coloured by state and named where the name
// fits, free space hatched. Hovering tells a segment, a click picks it. Any
// size draws: at most one rectangle a pixel column, whatever the count.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "address/plandoc/Document.h"

class QPainter;

namespace ventrolis {

struct TMapSegment {
  plandoc::Net net;
  std::string name;
  plandoc::State state = plandoc::State::Active;
  bool free = false;
};

// The segments of a block: its children and its free space in address order,
// or the block alone when it has no children.
std::vector<TMapSegment> MapSegments(const plandoc::Block& block);

// Draws the map of space in rect: a caption line, then the bar.
void PaintMap(QPainter& painter, const QRect& rect, const plandoc::Net& space,
              const std::vector<TMapSegment>& segments);

class TAddressMap : public QWidget {
  Q_OBJECT
 public:
  explicit TAddressMap(QWidget* parent = nullptr);

  // The map of a block, of free space (one hatched segment), or of nothing.
  void ShowBlock(const plandoc::Block& block);
  void ShowFree(const plandoc::Net& free);
  void ShowNothing();

  const plandoc::Net& Space() const { return space_; }
  const std::vector<TMapSegment>& Segments() const { return segments_; }
  // « 10.0.1.0/24, LAN, 256 adresses ».
  QString SegmentText(int segment) const;
  // The segment under a point of the widget, or -1.
  int SegmentAt(const QPoint& point) const;
  // Where a segment is drawn (at least a pixel wide).
  QRect SegmentRect(int segment) const;

  // A click on a segment.
  std::function<void(const plandoc::Net&)> OnPick;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void Changed();
  QRect BarRect() const;

  plandoc::Net space_;
  bool shown_ = false;
  std::vector<TMapSegment> segments_;
};

// The map read by assistive technology as a list of its segments.
void InstallAddressMapReading();

}  // namespace ventrolis
