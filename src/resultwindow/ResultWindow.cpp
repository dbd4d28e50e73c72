/*
 * Shows one table of results as rows under a summary line, and lets the user select, copy and
 * export them. ShowTable takes shared ownership of a table, sizes the columns and the window to
 * it, then brings the window forward. The list holds no texts of its own here: it calls back for
 * each row, and the callbacks read whichever table is current. Copying and exporting read that
 * table directly, so they carry its plain fields and not the French number format seen on screen.
 * Closing only hides the window, which can then be shown again with another table.
 */
#include "resultwindow/ResultWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "forms/Controls.h"
#include "forms/Dialogs.h"
#include "forms/ErrorHandler.h"
#include "forms/FrenchNumbers.h"
#include "forms/Handlers.h"
#include "forms/WaitCursor.h"
#include "listwindow/ListTexts.h"
#include "resultwindow/ResultTexts.h"

namespace ventrolis {

namespace {

namespace T = Texts::ResultWindow;
namespace LT = Texts::ListWindow;

// Rows measured for the columns' widths: enough for the widest address.
constexpr int MeasuredRows = 64;

// Splits the `;` line the table writes, so field c belongs to column c of Columns(). Nothing is
// unquoted: a field holding a `;` itself would shift the ones after it.
QStringList Fields(const TResultTable& table, std::size_t row) {
  std::string text;
  table.AppendFields(text, row);
  return QString::fromStdString(text).split(QLatin1Char(';'));
}

QAction* AddItem(QMenu* menu, const char* name, const QString& caption, const QList<QKeySequence>& keys,
                 const std::function<void()>& handler) {
  QAction* action = menu->addAction(caption);
  action->setObjectName(QString::fromLatin1(name));
  action->setShortcuts(keys);
  // The menu is the connection's context, so the handler, copied into the lambda, is dropped with
  // the menu.
  QObject::connect(action, &QAction::triggered, menu, [handler] { RunHandler(handler); });
  return action;
}

}  // namespace

TResultWindow::TResultWindow(const QString& objectName, const QString& exportItem, const QString& exportTitle,
                             QWidget* parent)
    : QMainWindow(parent), export_(*this, {exportTitle, T::Exporting, T::ExportFailed, T::Exported}) {
  setObjectName(objectName);
  // Left open, this window does not keep the program running once the last of its primary windows
  // is closed.
  setAttribute(Qt::WA_QuitOnClose, false);
  setFont(SansSerifFont());
  auto* client = new QWidget(this);
  auto* layout = new QVBoxLayout(client);
  view_ = new TListView(client);
  view_->setObjectName(QStringLiteral("LV"));
  view_->OnData = [this](std::int64_t row) { return RowTexts(static_cast<int>(row)); };
  // The list may ask before the first ShowTable, when there is no table yet; RowTexts has the same
  // guard.
  view_->OnShaded = [this](std::int64_t row) { return table_ && table_->Shaded(static_cast<std::size_t>(row)); };
  summary_ = new QLabel(client);
  summary_->setObjectName(QStringLiteral("Summary"));
  summary_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  layout->addWidget(view_, 1);
  layout->addWidget(summary_);
  setCentralWidget(client);
  statusBar_ = new TRowStatusBar(this);
  setStatusBar(statusBar_);

  BuildMenus(exportItem);
  resize(720, 420);
}

// Runs while all members still exist, before their own destructors.
TResultWindow::~TResultWindow() { export_.Abandon(); }

void TResultWindow::BuildMenus(const QString& exportItem) {
  QMenu* menu = menu_ = menuBar()->addMenu(T::Menu);
  menu->setObjectName(QStringLiteral("Menu"));
  popup_ = new QMenu(this);
  popup_->setObjectName(QStringLiteral("PopupMenu"));
  // The pop-up menu's items show the keys but leave them to the menu bar's.
  for (QMenu* target : {menu, popup_}) {
    const bool bar = target == menu;
    // With the same keys on both actions, Qt would find the shortcut ambiguous and trigger
    // neither.
    const auto keys = [bar](QList<QKeySequence> sequences) { return bar ? sequences : QList<QKeySequence>(); };
    AddItem(target, bar ? "Copy" : "Copy2", T::CopyItem, keys({QKeySequence::Copy}), [this] { CopySelectedRows(); });
    AddItem(target, bar ? "SelectAll" : "SelectAll2", T::SelectAllItem, keys({QKeySequence::SelectAll}),
            [this] { SelectAllRows(); });
    AddItem(target, bar ? "Export" : "Export2", exportItem, keys({QKeySequence(Qt::CTRL | Qt::Key_S)}),
            [this] { ExportTable(); });
    // Close must stay the last item built: AddMenuItem takes the last action of each menu as the
    // place to insert before.
    AddItem(target, bar ? "Close" : "Close2", T::CloseItem,
            keys({QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}), [this] { hide(); });
  }
  view_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(view_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { popup_->popup(view_->mapToGlobal(pos)); });
}

bool TResultWindow::ConfirmQuit() { return export_.ConfirmQuit(); }

// Puts the item in both menus just above Close, so items added one after another appear in the
// order of the calls. The pop-up menu's copy gets the name with a 2 appended, as the built-in
// items do, and neither copy has a shortcut.
void TResultWindow::AddMenuItem(const char* name, const QString& caption, const std::function<void()>& handler) {
  for (QMenu* target : {menu_, popup_}) {
    QAction* close = target->actions().back();
    auto* item = new QAction(caption, target);
    item->setObjectName(QString::fromLatin1(name) + (target == menu_ ? QString() : QStringLiteral("2")));
    connect(item, &QAction::triggered, this, [handler] { RunHandler(handler); });
    target->insertAction(close, item);
  }
}

// Refusing the event keeps the window and its table alive; a running export is not stopped by it.
void TResultWindow::closeEvent(QCloseEvent* event) {
  event->ignore();
  hide();
}

// The table must not be null. The order matters: FitColumns reads table_, FitWidth reads the
// columns FitColumns has set, and both FitWidth and the placing need shownBefore_ as it was before
// this call.
void TResultWindow::ShowTable(const QString& title, std::shared_ptr<const TResultTable> table, const QString& summary,
                              const QString& suggestedFileName) {
  table_ = std::move(table);
  suggestedFileName_ = suggestedFileName;
  setWindowTitle(title);
  summary_->setText(summary);
  view_->setAccessibleName(title);
  FitColumns();
  view_->SetRowCount(table_->RowCount());
  statusBar_->ShowRowCount(table_->RowCount());
  FitWidth();
  if (shownBefore_)
    KeepOnScreen(this);
  else
    PlaceBeside(this, parentWidget());
  shownBefore_ = true;
  show();
  // Brings a minimized window back; a maximized one returns to its normal size too.
  setWindowState(Qt::WindowNoState);
  // Once the event that asked for the table is over: a shortcut's key still
  // held in another window would otherwise keep that one active.
  QTimer::singleShot(0, this, [this] {
    raise();
    activateWindow();
    view_->setFocus();
  });
}

void TResultWindow::FitColumns() {
  const QStringList captions =
      QString::fromUtf8(table_->Columns().data(), static_cast<qsizetype>(table_->Columns().size()))
          .split(QLatin1Char(';'));
  std::vector<int> widths;
  for (const QString& caption : captions) widths.push_back(view_->ColumnWidthFor(caption));
  // Only the first rows are measured, so a table of a million rows opens as fast as one of 64. An
  // empty table keeps the captions' widths.
  const auto measured = std::min<std::size_t>(table_->RowCount(), MeasuredRows);
  for (std::size_t row = 0; row < measured; ++row) {
    const QStringList cells = RowTexts(static_cast<int>(row));
    // Bounded by both lists, since widths has one entry for each caption and a row could hold more
    // fields.
    for (qsizetype c = 0; c < cells.size() && c < captions.size(); ++c)
      widths[static_cast<std::size_t>(c)] =
          std::max(widths[static_cast<std::size_t>(c)], view_->ColumnWidthFor(cells[c] + QStringLiteral("00")));
  }
  std::vector<TListView::Column> columns;
  for (qsizetype c = 0; c < captions.size(); ++c)
    columns.push_back({captions[c], widths[static_cast<std::size_t>(c)],
                       table_->CountColumn(static_cast<std::size_t>(c)) ? Qt::AlignRight : Qt::AlignLeft});
  view_->SetColumns(std::move(columns));
}

// Wide enough for every column, as far as the screen allows: a window shown
// before widens for a table with wider columns, and keeps a width the user
// gave it that holds them.
void TResultWindow::FitWidth() {
  int columns = 0;
  for (const TListView::Column& column : view_->Columns()) columns += column.Width;
  const QMargins margins = centralWidget()->layout()->contentsMargins();
  const int chrome =
      margins.left() + margins.right() + 2 * view_->frameWidth() + view_->verticalScrollBar()->sizeHint().width();
  const QRect screen = this->screen()->availableGeometry();
  // At most nine tenths of the screen: 1728 on one 1920 wide, after which the columns may exceed
  // the view.
  const int wanted = std::min(columns + chrome, screen.width() * 9 / 10);
  // The first time, the width is set either way, even below the initial 720; later it only grows.
  // The height is left alone.
  if (!shownBefore_ || wanted > width()) resize(wanted, height());
}

// Texts as displayed: count columns are rewritten the French way, and an empty count stays empty
// instead of being passed on as a number.
QStringList TResultWindow::RowTexts(int row) const {
  if (!table_) return {};
  QStringList cells = Fields(*table_, static_cast<std::size_t>(row));
  for (qsizetype c = 0; c < cells.size(); ++c)
    if (table_->CountColumn(static_cast<std::size_t>(c)) && !cells[c].isEmpty())
      cells[c] = FrenchNumber(cells[c].toStdString());
  return cells;
}

void TResultWindow::SelectAllRows() {
  // Without rows the range would run from 0 to -1.
  if (view_->RowCount() > 0) view_->SelectRange(0, view_->RowCount() - 1);
}

// Header line, then the selected rows, each ended by CR LF. Needs a table, which CopySelectedRows
// checks first.
QString TResultWindow::SelectedRowsText() const {
  std::string text(table_->Columns());
  text += "\r\n";
  // Spans include both ends: 3 to 5 gives three rows.
  for (const auto& [first, last] : view_->Selection().Spans())
    for (std::int64_t i = first; i <= last; ++i) {
      table_->AppendFields(text, static_cast<std::size_t>(i));
      text += "\r\n";
    }
  // Tabs let a spreadsheet paste the fields into separate cells. Replacing bytes is sound in
  // UTF-8, where no accented letter contains the byte of `;`.
  std::replace(text.begin(), text.end(), ';', '\t');
  return QString::fromStdString(text);
}

// Nothing selected leaves the clipboard as it was.
void TResultWindow::CopySelectedRows() {
  if (!table_ || view_->Selection().Empty()) return;
  TWaitCursor wait;
  QApplication::clipboard()->setText(SelectedRowsText());
  statusBar_->ShowRowsCopied(view_->Selection().Count());
}

// The export goes on over the table it started with, whatever the window
// shows meanwhile.
void TResultWindow::ExportTable() {
  if (!table_) return;
  // The lambdas hold their own shared pointer, so a ShowTable during the export replaces table_
  // without freeing the rows being written.
  export_.Run(suggestedFileName_, {LT::CsvFilter, LT::CsvForExcelFilter},
              [table = table_](TExportFormat format, const QString& path) {
                // The size is worked out for the format passed in, as the two CSV filters may give
                // files of different lengths.
                return TExportWork{table->RowCount(), CsvSize(*table, format),
                                   [table, format, path](const KeepGoing& keepGoing) {
                                     return ExportCsv(*table, format, path, keepGoing);
                                   }};
              });
}

}  // namespace ventrolis
