/*
 * Shows one set of rows at a time and runs the user's commands on it: select, copy, export, find.
 * ShowSubnetList and ShowPrefixList each build a row source and hand it to ShowRows, which puts it
 * in rows_, fits the columns and gives the view its row count. From then on the view asks LVData
 * for the cells of a row, and the commands go through the same rows_ without knowing the address
 * family. Closing only hides the window, so its widths, last search and running export survive
 * until the destructor.
 */
#include "listwindow/List.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <algorithm>
#include <string>

#include "address/calc/ClassTable.h"
#include "address/value/Ip.h"
#include "forms/Accessible.h"
#include "forms/Dialogs.h"
#include "forms/ErrorHandler.h"
#include "forms/Prompts.h"
#include "forms/WaitCursor.h"
#include "listwindow/ListTexts.h"

namespace ventrolis {

namespace {

namespace T = Texts::ListWindow;

// The window's room for an IPv4 list's columns; an IPv6 list's may need more.
constexpr int ClientWidth = 532;
constexpr int ClientHeight = 412;

// WriteDotted returns the end of what it wrote, so the difference is the length: 8 characters for
// 10.0.0.0. The buffer needs no terminating zero.
QString DottedText(std::uint32_t address) {
  char buffer[DottedMaxLength];
  return QString::fromLatin1(buffer, WriteDotted(buffer, address) - buffer);
}

TExportTexts ExportTexts() { return {T::ExportTitle, T::Exporting, T::ExportFailed, T::Exported}; }

// The lambda keeps its own copy of the handler, since the caller's is a temporary. With the menu
// as context, the connection ends when the menu is destroyed.
QAction* AddItem(QMenu* menu, const char* name, const QString& caption, const std::function<void()>& handler) {
  QAction* action = menu->addAction(caption);
  action->setObjectName(QString::fromLatin1(name));
  QObject::connect(action, &QAction::triggered, menu, [handler] { RunHandler(handler); });
  return action;
}

}  // namespace

// The export is stopped here, in the body, while the window and the members its runner refers to
// still exist.
TFormList::~TFormList() { AbandonExport(); }

TFormList::TFormList(QWidget* parent) : QMainWindow(parent), export_(*this, ExportTexts()) {
  setObjectName(QStringLiteral("FormList"));
  setWindowTitle(T::Title);
  // Qt leaves this window out when it decides whether the last window has closed, so the list
  // neither ends the program nor keeps it running.
  setAttribute(Qt::WA_QuitOnClose, false);
  setFont(SansSerifFont());
  client_ = new QWidget(this);
  setCentralWidget(client_);

  LV = new TListView(client_);
  LV->setObjectName(QStringLiteral("LV"));
  LV->setAccessibleName(T::Title);
  // rows_ must never be null, because LVData, Rows and the commands dereference it unchecked. This
  // list stands in until the first ShowRows.
  rows_ = std::make_shared<TSubnetListRows>(SubnetRows(), QString());
  FitToColumns(rows_->Columns(*LV));
  LV->OnData = [this](std::int64_t row) { return LVData(row); };

  BExit = new TButton(T::ExitButton, client_);
  BExit->setObjectName(QStringLiteral("BExit"));
  BExit->setGeometry(280, 349, 121, 25);
  BExit->OnClick = {handlerContext_, [this] { hide(); }};
  BClip = new TButton(T::CopyButton, client_);
  BClip->setObjectName(QStringLiteral("BClip"));
  BClip->setGeometry(55, 349, 122, 25);
  // They never show: a screen reader must not meet them, English captions and all.
  HideForGood(BExit);
  HideForGood(BClip);

  StatusBar = new TRowStatusBar(this);
  setStatusBar(StatusBar);
  BuildMenus();
  // The window takes the size its layout asks for and the user cannot resize it. FitToColumns
  // relies on this: fixing the size of client_ is what sizes the window.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  adjustSize();
}

void TFormList::BuildMenus() {
  Tools1 = menuBar()->addMenu(T::ToolsMenu);
  Tools1->setObjectName(QStringLiteral("Tools1"));
  Copyselect = AddItem(Tools1, "Copyselect", T::CopyItem, [this] { CopySelectedRows(); });
  Selectall2 = AddItem(Tools1, "Selectall2", T::SelectAllItem, [this] { SelectAllRows(); });
  Exportlist1 = AddItem(Tools1, "Exportlist1", T::ExportItem, [this] { ExportList(); });
  Findaddress1 = AddItem(Tools1, "Findaddress1", T::FindItem, [this] { FindAddress(); });
  Exitthelist1 = AddItem(Tools1, "Exitthelist1", T::ExitItem, [this] { hide(); });
  // Shortcuts go on the menu bar's actions alone. The popup's entries call the same methods, and
  // Qt treats a key shared by two active actions as ambiguous and triggers neither.
  Copyselect->setShortcut(QKeySequence::Copy);
  Selectall2->setShortcut(QKeySequence::SelectAll);
  Exitthelist1->setShortcuts({QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)});
  Exportlist1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  Findaddress1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));

  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  Copyselect2 = AddItem(PopupMenu1, "Copyselect2", T::CopyItem, [this] { CopySelectedRows(); });
  Selectall1 = AddItem(PopupMenu1, "Selectall1", T::SelectAllItem, [this] { SelectAllRows(); });
  Exportlist2 = AddItem(PopupMenu1, "Exportlist2", T::ExportItem, [this] { ExportList(); });
  Findaddress2 = AddItem(PopupMenu1, "Findaddress2", T::FindItem, [this] { FindAddress(); });
  Exitthelist2 = AddItem(PopupMenu1, "Exitthelist2", T::ExitItem, [this] { hide(); });
  LV->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(LV, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { PopupMenu1->popup(LV->mapToGlobal(pos)); });
}

void TFormList::closeEvent(QCloseEvent* event) {
  // An accepted event would let Qt close the window; ignoring it leaves hide() as the only effect.
  event->ignore();
  hide();
}

void TFormList::ShowSubnetList(Address address, Address mask, int row) {
  const SubnetRows rows = SubnetRows::OfResult(address, mask, row);
  // The name is a string_view with no promised terminator, hence the explicit length when it is
  // converted.
  const std::string_view className = ClassRow(row).Name;
  const QString networkName = QString::fromUtf8(className.data(), static_cast<qsizetype>(className.size())) +
                              QLatin1Char(' ') + DottedText(rows.ClassNetwork());
  ShowRows(std::make_shared<TSubnetListRows>(rows, networkName));
}

void TFormList::ShowPrefixList(const Prefix6& network, int length) {
  ShowRows(std::make_shared<TPrefixListRows>(network, length));
}

void TFormList::ShowRows(std::shared_ptr<const TListRows> rows) {
  // Only this window's reference is replaced. An export under way holds its own, so the former
  // rows live until it ends.
  rows_ = std::move(rows);
  setWindowTitle(rows_->Title());
  FitToColumns(rows_->Columns(*LV));
  StatusBar->ShowRowCount(rows_->Count());
  if (shownBefore_)
    KeepOnScreen(this);
  else
    PlaceBeside(this, opener_);
  shownBefore_ = true;

  hide();
  show();
  // Clears a minimized or maximized state, so that the window comes back at the size just fitted
  // to the columns.
  setWindowState(Qt::WindowNoState);
  raise();
  activateWindow();
  LV->SetRowCount(rows_->Count());
}

// The same columns again keep the widths the user gave them. The window
// widens for columns wider than an IPv4 list's, as far as the screen allows,
// and narrows back for an IPv4 list.
void TFormList::FitToColumns(std::vector<TListView::Column> columns) {
  // The comparison is with the widths last asked for, not those on screen, which the user may have
  // dragged.
  if (columns == columnsSet_) return;
  columnsSet_ = columns;
  int width = 2 * LV->frameWidth() + LV->verticalScrollBar()->sizeHint().width();
  for (const TListView::Column& column : columns) width += column.Width;
  // On a screen 1000 pixels wide the upper bound is 900: columns needing 700 get 700, and those
  // needing 300 get 532. The inner max matters on a narrow screen: at 500 pixels, nine tenths is
  // 450, and std::clamp is undefined when its upper bound is below its lower one.
  width = std::clamp(width, ClientWidth, std::max(ClientWidth, screen()->availableGeometry().width() * 9 / 10));
  LV->SetColumns(std::move(columns));
  client_->setFixedSize(width, ClientHeight);
  LV->setGeometry(0, 0, width, ClientHeight);
  adjustSize();
}

QStringList TFormList::LVData(std::int64_t i) const { return rows_->Texts(static_cast<std::uint64_t>(i)); }

void TFormList::SelectAllRows() {
  TWaitCursor wait;
  const std::uint64_t rows = LV->RowCount();
  // Both ends of the range are included, hence the minus one: 25 rows select 0 to 24, and 50000
  // rows select 0 to 9999. An empty list is skipped, as its last row would be -1.
  if (rows > 0) LV->SelectRange(0, static_cast<std::int64_t>(std::min<std::uint64_t>(rows, ListRowLimit)) - 1);
  if (rows >= ListRowLimit) MessageDlg(T::TooManyToSelect(ListRowLimit), TMsgDlgType::mtInformation, mbOK);
}

// Reserves room for the longest possible lines, fills it span by span, then cuts the string to
// what was written. An empty selection gives an empty string.
QString TFormList::SelectedRowsText() const {
  const std::uint64_t count = std::min<std::uint64_t>(LV->Selection().Count(), ListRowLimit);
  std::string text(count * rows_->LineRoom(), '\0');
  char* out = text.data();
  std::uint64_t left = count;
  // The loop stops on the rows left to take, not on the end of the spans; count never exceeds the
  // selection, so the spans cannot run out first.
  for (auto span = LV->Selection().Spans().begin(); left > 0; ++span) {
    const auto first = static_cast<std::uint64_t>(span->first);
    // Spans include their last row, hence the plus one. With 0 to 5999 and 8000 to 14999 selected,
    // the first gives 6000 rows and the second only the 4000 still allowed, 8000 to 11999.
    const std::uint64_t taken = std::min(static_cast<std::uint64_t>(span->second) - first + 1, left);
    out = rows_->WriteTextLines(out, first, first + taken);
    left -= taken;
  }
  text.resize(static_cast<std::size_t>(out - text.data()));
  return QString::fromLatin1(text);
}

// Nothing selected leaves the clipboard as it was.
void TFormList::CopySelectedRows() {
  if (LV->Selection().Empty()) return;
  TWaitCursor wait;
  QApplication::clipboard()->setText(SelectedRowsText());
  StatusBar->ShowRowsCopied(std::min<std::uint64_t>(LV->Selection().Count(), ListRowLimit));
  if (LV->Selection().Count() > ListRowLimit)
    MessageDlg(T::TooManyToCopy(ListRowLimit), TMsgDlgType::mtInformation, mbOK);
}

QString TFormList::SuggestedExportName() const { return rows_->ExportName(); }

// The export goes on over the rows it started with, whatever the window
// shows meanwhile.
void TFormList::ExportList() {
  export_.Run(SuggestedExportName(), {T::CsvFilter, T::CsvForExcelFilter, T::TextFilter},
              [rows = rows_](TExportFormat format, const QString& path) {
                // Each closure holds the shared pointer by value; the inner one carries it to the
                // export's thread and keeps the rows alive there. The size is computed before the
                // writing starts, for the checks.
                return TExportWork{rows->Count(), ExportSize(*rows, format),
                                   [rows, format, path](const KeepGoing& keepGoing) {
                                     return ExportRows(*rows, format, path, keepGoing);
                                   }};
              });
}

bool TFormList::ConfirmQuit() { return export_.ConfirmQuit(); }

void TFormList::AbandonExport() { export_.Abandon(); }

// The text typed stays for the next search, found or not.
void TFormList::FindAddress() {
  if (!InputQuery(this, T::FindTitle, rows_->FindPrompt(), lastSearch_)) return;
  const TFoundRow found = rows_->Find(lastSearch_);
  // An empty message is the sign of success; found.row means something only then.
  if (!found.message.isEmpty()) {
    MessageDlg(found.message, found.kind, mbOK);
    return;
  }
  LV->SelectOnly(static_cast<std::int64_t>(found.row));
}

}  // namespace ventrolis
