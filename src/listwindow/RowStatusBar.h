// The status line of a window of rows: how many rows it shows, and for a
// while after a copy, how many the clipboard got, so that a copy is never
// silent.
#pragma once

#include <QLabel>
#include <QStatusBar>
#include <cstdint>

namespace ventrolis {

class TRowStatusBar : public QStatusBar {
  Q_OBJECT
 public:
  explicit TRowStatusBar(QWidget* parent = nullptr);
  // A new filling: a copy's word about the rows before goes.
  void ShowRowCount(std::uint64_t rows);
  void ShowRowsCopied(std::uint64_t rows);
  QString RowCountText() const { return count_->text(); }

 private:
  QLabel* count_;
};

}  // namespace ventrolis
