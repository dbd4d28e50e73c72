#include "listwindow/RowStatusBar.h"

#include "listwindow/ListTexts.h"

namespace ventrolis {

namespace {
// Long enough to be read after the keys that copied.
constexpr int CopyNoticeMs = 6000;
}  // namespace

TRowStatusBar::TRowStatusBar(QWidget* parent) : QStatusBar(parent) {
  setObjectName(QStringLiteral("StatusBar"));
  setSizeGripEnabled(false);
  count_ = new QLabel(this);
  count_->setObjectName(QStringLiteral("RowCount"));
  // Clear of the window's edge, as the message on the left is.
  count_->setContentsMargins(0, 0, 6, 0);
  addPermanentWidget(count_);
}

void TRowStatusBar::ShowRowCount(std::uint64_t rows) {
  clearMessage();
  count_->setText(Texts::ListWindow::RowCount(rows));
}

void TRowStatusBar::ShowRowsCopied(std::uint64_t rows) {
  showMessage(Texts::ListWindow::RowsCopied(rows), CopyNoticeMs);
}

}  // namespace ventrolis
