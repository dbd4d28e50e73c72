#include "listwindow/List.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLayout>
#include <QMenuBar>
#include <algorithm>
#include <optional>
#include <string>

#include "address/Ip.h"
#include "forms/Dialogs.h"
#include "forms/ErrorHandler.h"
#include "forms/Prompts.h"
#include "forms/WaitCursor.h"
#include "listwindow/ExportCheck.h"
#include "listwindow/ListTexts.h"

namespace ventrolis {

TFormList* FormList = nullptr;

namespace {

namespace T = Texts::ListWindow;

QString Text(std::string_view text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }

QString DottedText(std::uint32_t address) {
  char buffer[DottedMaxLength];
  return Text({buffer, static_cast<std::size_t>(WriteDotted(buffer, address) - buffer)});
}

// The name's suffix decides the format: the save dialog has given it the
// chosen filter's when it had none of the two.
TExportFormat FormatOf(const QString& path) {
  return QFileInfo(path).suffix().compare(QLatin1String("txt"), Qt::CaseInsensitive) == 0 ? TExportFormat::Text
                                                                                          : TExportFormat::Csv;
}

QAction* AddItem(QMenu* menu, const char* name, const QString& caption, const std::function<void()>& handler) {
  QAction* action = menu->addAction(caption);
  action->setObjectName(QString::fromLatin1(name));
  QObject::connect(action, &QAction::triggered, menu, [handler] { RunHandler(handler); });
  return action;
}

}  // namespace

TFormList::~TFormList() { AbandonExport(); }

TFormList::TFormList(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("FormList"));
  setWindowTitle(T::Title);
  setAttribute(Qt::WA_QuitOnClose, false);
  setFont(SansSerifFont());
  auto* client = new QWidget(this);
  client->setFixedSize(532, 412);
  setCentralWidget(client);

  LV = new TListView(client);
  LV->setObjectName(QStringLiteral("LV"));
  LV->setAccessibleName(T::Title);
  LV->setGeometry(0, 0, 532, 412);
  // Wide enough for the number of the last row of the longest list, a class A
  // network cut into /31 subnets.
  const int numberWidth = LV->ColumnWidthFor(QString::number(1 << 23));
  LV->SetColumns({{T::NumberColumn, numberWidth, Qt::AlignLeft},
                  {T::SubnetColumn, 130, Qt::AlignHCenter},
                  {T::HostsColumn, 200, Qt::AlignHCenter},
                  {T::BroadcastColumn, 130, Qt::AlignHCenter}});
  LV->OnData = [this](int row) { return LVData(row); };

  BExit = new TButton(T::ExitButton, client);
  BExit->setObjectName(QStringLiteral("BExit"));
  BExit->setGeometry(280, 349, 121, 25);
  BExit->hide();
  BExit->OnClick = {handlerContext_, [this] { hide(); }};
  BClip = new TButton(T::CopyButton, client);
  BClip->setObjectName(QStringLiteral("BClip"));
  BClip->setGeometry(55, 349, 122, 25);
  BClip->hide();

  BuildMenus();
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  adjustSize();
  CenterOnScreen(this);
}

void TFormList::BuildMenus() {
  Tools1 = menuBar()->addMenu(T::ToolsMenu);
  Tools1->setObjectName(QStringLiteral("Tools1"));
  Copyselect = AddItem(Tools1, "Copyselect", T::CopyItem, [this] { CopySelectedRows(); });
  Selectall2 = AddItem(Tools1, "Selectall2", T::SelectAllItem, [this] { SelectAllRows(); });
  Exportlist1 = AddItem(Tools1, "Exportlist1", T::ExportItem, [this] { ExportList(); });
  Findaddress1 = AddItem(Tools1, "Findaddress1", T::FindItem, [this] { FindAddress(); });
  Exitthelist1 = AddItem(Tools1, "Exitthelist1", T::ExitItem, [this] { hide(); });
  Copyselect->setShortcut(QKeySequence::Copy);
  Selectall2->setShortcut(QKeySequence::SelectAll);
  Exitthelist1->setShortcut(Qt::Key_Escape);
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
  event->ignore();
  hide();
}

void TFormList::ShowSubnetList(Address address, Address mask, int row) {
  rows_ = SubnetRows::OfResult(address, mask, row);
  const std::string_view className = ClassRow(row).Name;
  networkName_ = QString::fromUtf8(className.data(), static_cast<qsizetype>(className.size())) + QLatin1Char(' ') +
                 DottedText(rows_.ClassNetwork());
  setWindowTitle(T::TitleOfNetwork(networkName_));

  hide();
  show();
  setWindowState(Qt::WindowNoState);
  raise();
  activateWindow();
  LV->SetRowCount(static_cast<int>(rows_.Count()));
}

QStringList TFormList::LVData(int i) const {
  const SubnetRowTexts row = rows_.Row(static_cast<std::uint32_t>(i));
  return {Text(row.Number()), Text(row.Subnet()), Text(row.Hosts()), Text(row.Broadcast())};
}

void TFormList::SelectAllRows() {
  TWaitCursor wait;
  const int rows = LV->RowCount();
  if (rows > 0) LV->SelectRange(0, std::min(rows, ListRowLimit) - 1);
  if (rows >= ListRowLimit) MessageDlg(T::TooManyToSelect(ListRowLimit), TMsgDlgType::mtInformation, mbOK);
}

QString TFormList::SelectedRowsText() const {
  const auto count = static_cast<int>(std::min<std::int64_t>(LV->Selection().Count(), ListRowLimit));
  std::string text(static_cast<std::size_t>(count) * LineMaxLength, '\0');
  char* out = text.data();
  int left = count;
  for (auto range = LV->Selection().Ranges().begin(); left > 0; ++range) {
    const auto& [first, end] = *range;
    const int last = first + std::min(end - first, left);
    for (int i = first; i < last; ++i) out = WriteTextLine(out, rows_, static_cast<std::uint32_t>(i));
    left -= last - first;
  }
  text.resize(static_cast<std::size_t>(out - text.data()));
  return QString::fromLatin1(text);
}

// Nothing selected leaves the clipboard as it was.
void TFormList::CopySelectedRows() {
  if (LV->Selection().Empty()) return;
  TWaitCursor wait;
  QApplication::clipboard()->setText(SelectedRowsText());
  if (LV->Selection().Count() > ListRowLimit)
    MessageDlg(T::TooManyToCopy(ListRowLimit), TMsgDlgType::mtInformation, mbOK);
}

QString TFormList::SuggestedExportName() const {
  return T::ExportFilePrefix + DottedText(rows_.ClassNetwork()) + QLatin1Char('-') +
         QString::number(rows_.MaskLength()) + QStringLiteral(".csv");
}

// One export at a time: asked again while one runs, its progress comes forward.
void TFormList::ExportList() {
  if (export_) return exportProgress_->Raise();
  const TSaveChoice choice = PromptSaveFile(this, T::ExportTitle, SuggestedExportName(), {T::CsvFilter, T::TextFilter});
  if (choice.path.isEmpty() || !ExportMayStart(choice.path, rows_.Count(), ExportSize(rows_, FormatOf(choice.path))))
    return;
  export_ = new TExportJob(rows_, FormatOf(choice.path), choice.path);
  export_->setParent(this);
  connect(export_, &TExportJob::Finished, this, [this](const TExportResult& result) { EndExport(result); });
  exportProgress_ = std::make_unique<TProgress>(
      T::Exporting, export_->RowCount(), [job = export_] { return job->RowsWritten(); }, [this] { export_->Cancel(); });
  export_->Start();
}

// The progress dialog goes before any message, which it would otherwise hide.
void TFormList::EndExport(const TExportResult& result) {
  exportProgress_.reset();
  const QString path = export_->Path();
  export_->deleteLater();
  export_ = nullptr;
  if (result.outcome == TExportOutcome::Written) RememberSaveFolder(path);
  if (result.outcome == TExportOutcome::Failed)
    MessageDlg(T::ExportFailed(QDir::toNativeSeparators(path), result.reason), TMsgDlgType::mtError, mbOK);
}

bool UserAbandonsExport() {
  return MessageDlg(T::AbandonExportAndQuit, TMsgDlgType::mtConfirmation, mbYes | mbNo) == mrYes;
}

// The writing may be stalled on a hung disk: it is cancelled, not waited for
// here; the job ends with this window, once the windows are off the screen.
bool TFormList::ConfirmQuit() {
  if (!export_) return true;
  if (!UserAbandonsExport()) return false;
  exportProgress_.reset();
  disconnect(export_, nullptr, this, nullptr);
  export_->Cancel();
  export_ = nullptr;
  return true;
}

void TFormList::AbandonExport() {
  if (!export_) return;
  export_->Abandon();
  exportProgress_.reset();
  delete export_;
  export_ = nullptr;
}

namespace {

// An address written with its prefix, as it is often copied, is found by its
// address part.
std::optional<std::uint32_t> ParseSearchedAddress(const QString& text) {
  const std::string typed = text.trimmed().toStdString();
  if (const auto prefix = ParsePrefix(typed)) return prefix->Addr().Value();
  std::uint32_t address = 0;
  if (ParseDotted(typed, address)) return address;
  return std::nullopt;
}

}  // namespace

void TFormList::FindAddress() {
  if (!InputQuery(this, T::FindTitle, T::FindPrompt, lastSearch_)) return;
  const auto found = ParseSearchedAddress(lastSearch_);
  if (!found) {
    MessageDlg(T::NotAnAddress(Excerpt(lastSearch_)), TMsgDlgType::mtWarning, mbOK);
    return;
  }
  const std::uint32_t address = *found;
  if (!rows_.Contains(address)) {
    MessageDlg(T::NotInNetwork(DottedText(address), networkName_), TMsgDlgType::mtInformation, mbOK);
    return;
  }
  LV->SelectOnly(static_cast<int>(rows_.RowOf(address)));
}

}  // namespace ventrolis
