#include "forms/Controls.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPalette>
#include <QScopedValueRollback>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextBlock>
#include <QTextCursor>
#include <QVariant>
#include <algorithm>

#include "forms/Accessible.h"
#include "forms/ErrorHandler.h"
#include "forms/HintMonitor.h"
#include "forms/MaskEdit.h"

namespace ventrolis {

namespace {
const char* const HintProperty = "ventrolisHint";
}

void SetHint(QWidget* control, const QString& hint) {
  if (Hint(control) == hint) return;
  control->setProperty(HintProperty, hint);
  THintMonitor::Instance().HintChanged();
}

QString Hint(const QWidget* control) { return control->property(HintProperty).toString(); }

void TellReason(QWidget* control, const QString& reason) {
  Announce(control, reason);
  THintMonitor::Instance().Tell(control, control->isVisible() ? reason : QString());
}

void FocusControl(QWidget* control) {
  if (control->isVisible() && control->isEnabled()) control->setFocus(Qt::OtherFocusReason);
}

void SelectLineOf(QPlainTextEdit* box, std::uint64_t line) {
  QTextCursor cursor(box->document()->findBlockByNumber(static_cast<int>(line - 1)));
  cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  box->setTextCursor(cursor);
  FocusControl(box);
}

void SetGeometry(QWidget* control, int left, int top, int width, int height) {
  control->setGeometry(left, top, width, height);
}

void CenterOnScreen(QWidget* window) {
  if (const QScreen* display = window->screen())
    window->move(display->availableGeometry().center() - window->rect().center());
}

namespace {

// How far right and down of its opener a window opens.
constexpr int OpenerOffset = 40;

// A window's frame at topLeft, moved within room as far as it fits; the
// top-left corner stays in, where the frame is larger than room.
QPoint WithinRoom(QPoint topLeft, QSize frame, const QRect& room) {
  const int x = std::clamp(topLeft.x(), room.left(), std::max(room.left(), room.right() + 1 - frame.width()));
  const int y = std::clamp(topLeft.y(), room.top(), std::max(room.top(), room.bottom() + 1 - frame.height()));
  return {x, y};
}

}  // namespace

// A window not shown yet has no frame: it is measured with the opener's, which
// the same desktop will give it.
void PlaceBeside(QWidget* window, const QWidget* opener) {
  const QScreen* display = opener ? opener->screen() : nullptr;
  if (!display) return CenterOnScreen(window);
  const QSize openerFrame = opener->frameGeometry().size() - opener->size();
  const QSize frame = window->size() + openerFrame.expandedTo(window->frameGeometry().size() - window->size());
  const QPoint wanted = opener->frameGeometry().topLeft() + QPoint(OpenerOffset, OpenerOffset);
  window->move(WithinRoom(wanted, frame, display->availableGeometry()));
}

void KeepOnScreen(QWidget* window) {
  if (const QScreen* display = window->screen())
    window->move(
        WithinRoom(window->frameGeometry().topLeft(), window->frameGeometry().size(), display->availableGeometry()));
}

// The fixed layout was drawn for "MS Sans Serif" 8 pt, a narrow face 11
// pixels high; Liberation Sans at that height is wider and runs captions into
// the controls beside them. Its narrow cut at 12 pixels keeps the height and
// leaves every caption room. The Linux family comes first: the window then
// looks the same on every machine, and a family that is missing would make the
// font system search its fallbacks, which slows the start.
QFont SansSerifFont() {
  QFont font;
  font.setFamilies({QStringLiteral("Liberation Sans Narrow"), QStringLiteral("Arial Narrow")});
  font.setPixelSize(12);
  return font;
}

QFont CourierFont(int pixelHeight, bool bold) {
  QFont font;
  font.setFamilies(
      {QStringLiteral("Liberation Mono"), QStringLiteral("Courier New"), QStringLiteral("DejaVu Sans Mono")});
  font.setPixelSize(pixelHeight);
  font.setBold(bold);
  font.setFixedPitch(true);
  return font;
}

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) { setReadOnly(true); }

void TEdit::SetText(const QString& value) {
  if (text() == value) return;
  setText(value);
  setCursorPosition(0);
}

// Measured when asked for, not at each of the many writes of a calculation.
bool TEdit::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) setToolTip(Clipped() ? text() : QString());
  return QLineEdit::event(event);
}

void TEdit::resizeEvent(QResizeEvent* event) {
  QLineEdit::resizeEvent(event);
  setCursorPosition(0);
}

void TEdit::keyPressEvent(QKeyEvent* event) {
  if (!OnCopyRow || !event->matches(QKeySequence::Copy)) return QLineEdit::keyPressEvent(event);
  RunHandler([this] { CopyRow(); });
  event->accept();
}

// The row's whole value first, then what any read-only field offers.
void TEdit::contextMenuEvent(QContextMenuEvent* event) {
  if (!OnCopyRow) return QLineEdit::contextMenuEvent(event);
  QString row;
  RunHandler([this, &row] { row = OnCopyRow(); });
  const auto word = [](const char* text) { return QLineEdit::tr(text); };
  QMenu menu(this);
  QAction* whole =
      menu.addAction(word("&Copy") + QLatin1Char(' ') + row, this, [this] { RunHandler([this] { CopyRow(); }); });
  whole->setShortcut(QKeySequence::Copy);
  whole->setEnabled(!row.isEmpty());
  menu.addAction(word("&Copy"), this, &QLineEdit::copy)->setEnabled(hasSelectedText());
  menu.addSeparator();
  menu.addAction(word("Select All"), this, &QLineEdit::selectAll);
  menu.exec(event->globalPos());
}

void TEdit::CopyRow() {
  const QString row = OnCopyRow();
  if (!row.isEmpty()) QApplication::clipboard()->setText(row);
}

bool TEdit::Clipped() const {
  QStyleOptionFrame option;
  initStyleOption(&option);
  const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
  // QLineEdit keeps two pixels of its own on each side of the text.
  const int room = contents.width() - textMargins().left() - textMargins().right() - 4;
  return fontMetrics().horizontalAdvance(text()) > room;
}

TLabel::TLabel(const QString& caption, QWidget* parent) : QLabel(caption, parent) { setTextFormat(Qt::PlainText); }

QColor TLabel::FontColor() const { return palette().color(QPalette::WindowText); }

void TLabel::SetFontColor(const QColor& color) {
  if (FontColor() == color) return;
  QPalette pal = palette();
  pal.setColor(QPalette::WindowText, color);
  setPalette(pal);
}

void TLabel::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  if (OnClick && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) RunHandler(OnClick);
}

TRadioButton::TRadioButton(const QString& caption, QWidget* parent) : QRadioButton(caption, parent) {
  // Bound to the switch to on: a click on a checked button, or setting it
  // again from code, runs nothing.
  connect(this, &QRadioButton::toggled, this, [this](bool on) {
    if (on && OnClick) RunHandler(OnClick);
  });
}

TComboBox::TComboBox(QWidget* parent) : QComboBox(parent) {
  InstallAccessibleReadings();
  setEditable(true);
  setInsertPolicy(QComboBox::NoInsert);
  setCompleter(nullptr);
  const auto changed = [this] {
    if (OnChange) RunHandler(OnChange);
  };
  connect(lineEdit(), &QLineEdit::textEdited, this, changed);
  connect(this, &QComboBox::activated, this, [this, changed] {
    if (!implicitActivation_) changed();
  });
  // The combo box hands its focus and key events on to its text.
  installEventFilter(this);
  lineEdit()->installEventFilter(this);
}

bool TComboBox::eventFilter(QObject* watched, QEvent* event) {
  const bool leavesText =
      event->type() == QEvent::FocusOut ||
      (event->type() == QEvent::KeyPress && (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return ||
                                             static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter));
  if ((watched != this && watched != lineEdit()) || !leavesText || implicitActivation_)
    return QComboBox::eventFilter(watched, event);
  // Delivered again with the flag up, through this filter and the combo's own.
  const QScopedValueRollback<bool> implicit(implicitActivation_, true);
  QCoreApplication::sendEvent(watched, event);
  event->accept();  // the delivery above already went on to the parents
  return true;
}

void TComboBox::AddItem(const QString& item) {
  const QString text = currentText();
  addItem(item);
  if (currentText() != text) setEditText(text);
}

TButton::TButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
  connect(this, &QPushButton::clicked, this, [this] {
    if (OnClick) RunHandler(OnClick);
  });
}

void TButton::KeepCaptionRoom() {
  // Twice the margin a caption needs: the style's frame takes its share.
  constexpr int Margin = 12;
  const QString caption = QString(text()).replace(QLatin1String("&&"), QLatin1String("\x01")).remove(QLatin1Char('&'));
  setMinimumWidth(std::max(sizeHint().width(), fontMetrics().horizontalAdvance(caption) + 2 * Margin));
}

}  // namespace ventrolis
