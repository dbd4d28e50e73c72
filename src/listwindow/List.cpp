#include "List.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLayout>
#include <QMenuBar>
#include <QScopedValueRollback>
#include <algorithm>
#include <string>

#include "Dialogs.h"
#include "ErrorHandler.h"
#include "Prompts.h"
#include "WaitCursor.h"

TFormList* FormList = nullptr;

namespace {

const QString CsvFilter = QStringLiteral("Fichier CSV (*.csv)");
const QString TextFilter = QStringLiteral("Fichier texte (*.txt)");

QString Text(std::string_view text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }

QString DottedText(std::uint32_t address) {
  char buffer[DottedMaxLength];
  return Text({buffer, static_cast<std::size_t>(WriteDotted(buffer, address) - buffer)});
}

// The name's own suffix decides the format; a name without one gets the
// suffix of the chosen filter.
TExportFormat FormatOf(QString& path, const QString& filter) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix == QLatin1String("csv")) return TExportFormat::Csv;
  if (suffix == QLatin1String("txt")) return TExportFormat::Text;
  const bool text = filter == TextFilter;
  if (suffix.isEmpty()) path += text ? QLatin1String(".txt") : QLatin1String(".csv");
  return text ? TExportFormat::Text : TExportFormat::Csv;
}

QAction* AddItem(QMenu* menu, const char* name, const QString& caption, const std::function<void()>& handler) {
  QAction* action = menu->addAction(caption);
  action->setObjectName(QString::fromLatin1(name));
  QObject::connect(action, &QAction::triggered, menu, [handler] { RunHandler(handler); });
  return action;
}

}  // namespace

TFormList::~TFormList() { DisarmHandlers(this); }

TFormList::TFormList(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("FormList"));
  setWindowTitle(QStringLiteral("Liste des sous-réseaux"));
  setAttribute(Qt::WA_QuitOnClose, false);
  setFont(SansSerifFont());
  auto* client = new QWidget(this);
  client->setFixedSize(532, 412);
  setCentralWidget(client);

  LV = new TListView(client);
  LV->setObjectName(QStringLiteral("LV"));
  LV->setAccessibleName(QStringLiteral("Liste des sous-réseaux"));
  LV->setGeometry(0, 0, 532, 412);
  // Wide enough for the number of the last row of the longest list, a class A
  // network cut into /31 subnets.
  const int numberWidth = LV->ColumnWidthFor(QString::number(1 << 23));
  LV->SetColumns({{QStringLiteral("#"), numberWidth, Qt::AlignLeft},
                  {QStringLiteral("Adresse du sous-réseau"), 130, Qt::AlignHCenter},
                  {QStringLiteral("Adresses IP des machines"), 200, Qt::AlignHCenter},
                  {QStringLiteral("Adresse de broacast"), 130, Qt::AlignHCenter}});
  LV->OnData = [this](int row) { return LVData(row); };

  BExit = new TButton(QStringLiteral("&Exit List"), client);
  BExit->setObjectName(QStringLiteral("BExit"));
  BExit->setGeometry(280, 349, 121, 25);
  BExit->hide();
  BExit->OnClick = [this] { hide(); };
  BClip = new TButton(QStringLiteral("&Copy to Clipboard"), client);
  BClip->setObjectName(QStringLiteral("BClip"));
  BClip->setGeometry(55, 349, 122, 25);
  BClip->hide();

  BuildMenus();
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  adjustSize();
  CenterOnScreen(this);
}

void TFormList::BuildMenus() {
  Tools1 = menuBar()->addMenu(QStringLiteral("&Outils"));
  Tools1->setObjectName(QStringLiteral("Tools1"));
  Copyselect =
      AddItem(Tools1, "Copyselect", QStringLiteral("&Copier dans le presse-papier"), [this] { CopySelectedRows(); });
  Selectall2 = AddItem(Tools1, "Selectall2", QStringLiteral("&Sélectionner tout"), [this] { SelectAllRows(); });
  Exportlist1 = AddItem(Tools1, "Exportlist1", QStringLiteral("&Exporter la liste..."), [this] { ExportList(); });
  Findaddress1 =
      AddItem(Tools1, "Findaddress1", QStringLiteral("Rec&hercher une adresse..."), [this] { FindAddress(); });
  Exitthelist1 = AddItem(Tools1, "Exitthelist1", QStringLiteral("&Quitter la liste"), [this] { hide(); });
  Copyselect->setShortcut(QKeySequence::Copy);
  Selectall2->setShortcut(QKeySequence::SelectAll);
  Exitthelist1->setShortcut(Qt::Key_Escape);
  Exportlist1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  Findaddress1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));

  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  Copyselect2 = AddItem(PopupMenu1, "Copyselect2", QStringLiteral("&Copier dans le presse-papier"),
                        [this] { CopySelectedRows(); });
  Selectall1 = AddItem(PopupMenu1, "Selectall1", QStringLiteral("&Sélectionner tout"), [this] { SelectAllRows(); });
  Exportlist2 = AddItem(PopupMenu1, "Exportlist2", QStringLiteral("&Exporter la liste..."), [this] { ExportList(); });
  Findaddress2 =
      AddItem(PopupMenu1, "Findaddress2", QStringLiteral("Rec&hercher une adresse..."), [this] { FindAddress(); });
  Exitthelist2 = AddItem(PopupMenu1, "Exitthelist2", QStringLiteral("&Quitter la liste"), [this] { hide(); });
  LV->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(LV, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { PopupMenu1->popup(LV->mapToGlobal(pos)); });
}

void TFormList::closeEvent(QCloseEvent* event) {
  event->ignore();
  hide();
}

void TFormList::ShowSubnetList(const ipaddr& address, const ipaddr& mask, int row) {
  rows_ = SubnetRows::OfResult(address, mask, row);
  networkName_ = QString::fromStdString(ClassTable[static_cast<std::size_t>(row)].Name) + QLatin1Char(' ') +
                 DottedText(rows_.ClassNetwork());
  setWindowTitle(QStringLiteral("Liste des sous-réseaux du réseau ") + networkName_);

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
  if (rows >= ListRowLimit)
    MessageDlg(QStringLiteral("Trop d'élements. Ne peut sélectionner plus de ") + QString::number(ListRowLimit) +
                   QStringLiteral(" lignes."),
               TMsgDlgType::mtInformation, mbOK);
}

QString TFormList::SelectedRowsText() const {
  const int limit = std::min(LV->RowCount(), ListRowLimit);
  std::string text;
  text.resize(static_cast<std::size_t>(std::min<std::int64_t>(LV->Selection().Count(), limit)) * LineMaxLength);
  char* out = text.data();
  for (const auto& [first, end] : LV->Selection().Ranges())
    for (int i = first; i < std::min(end, limit); ++i) out = WriteTextLine(out, rows_, static_cast<std::uint32_t>(i));
  text.resize(static_cast<std::size_t>(out - text.data()));
  return QString::fromLatin1(text);
}

void TFormList::CopySelectedRows() {
  TWaitCursor wait;
  const QString text = SelectedRowsText();
  if (LV->Selection().Last() >= ListRowLimit)
    MessageDlg(QStringLiteral("Trop d'éléments. Ne peut copier plus de ") + QString::number(ListRowLimit) +
                   QStringLiteral(" lignes."),
               TMsgDlgType::mtInformation, mbOK);
  QApplication::clipboard()->setText(text);
}

QString TFormList::SuggestedExportName() const {
  return QStringLiteral("sous-reseaux-") + DottedText(rows_.ClassNetwork()) + QLatin1Char('-') +
         QString::number(rows_.MaskLength()) + QStringLiteral(".csv");
}

void TFormList::ExportList() {
  if (exporting_) return;
  TSaveChoice choice =
      PromptSaveFile(this, QStringLiteral("Exporter la liste"), SuggestedExportName(), {CsvFilter, TextFilter});
  if (choice.path.isEmpty()) return;
  const TExportFormat format = FormatOf(choice.path, choice.filter);
  // A copy: a refill of the window while the file is written does not change it.
  const SubnetRows rows = rows_;
  const QScopedValueRollback busy(exporting_, true);
  TProgress progress(this, QStringLiteral("Exportation de la liste..."), 1000);
  const TExportResult result = ExportRows(rows, format, choice.path, [&](std::uint32_t done) {
    return progress.Step(static_cast<int>(std::uint64_t{done} * 1000 / rows.Count()));
  });
  if (result.outcome == TExportOutcome::Failed) ShowExportFailure(choice.path, result.reason);
}

void TFormList::ShowExportFailure(const QString& path, const QString& reason) {
  MessageDlg(QStringLiteral("La liste n'a pas pu être enregistrée dans le fichier « ") +
                 QDir::toNativeSeparators(path) + QStringLiteral(" » : ") + reason + QLatin1Char('.'),
             TMsgDlgType::mtError, mbOK);
}

void TFormList::FindAddress() {
  if (!InputQuery(this, QStringLiteral("Rechercher une adresse"),
                  QStringLiteral("Adresse IP à rechercher (par exemple 192.168.10.20) :"), lastSearch_))
    return;
  std::uint32_t address = 0;
  if (!ParseDotted(lastSearch_.toStdString(), address)) {
    MessageDlg(QStringLiteral("« ") + lastSearch_ +
                   QStringLiteral(" » n'est pas une adresse IP : quatre nombres de 0 à 255 séparés par des points."),
               TMsgDlgType::mtWarning, mbOK);
    return;
  }
  if (!rows_.Contains(address)) {
    MessageDlg(QStringLiteral("L'adresse ") + DottedText(address) + QStringLiteral(" n'appartient pas au réseau ") +
                   networkName_ + QLatin1Char('.'),
               TMsgDlgType::mtInformation, mbOK);
    return;
  }
  LV->SelectOnly(static_cast<int>(rows_.RowOf(address)));
}
