#include "List.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QLayout>
#include <QMenuBar>

#include "Dialogs.h"
#include "ErrorHandler.h"
#include "WaitCursor.h"

TFormList* FormList = nullptr;

namespace {

QString Dotted(std::string bits) {
  ipaddr address;
  address.Bits = std::move(bits);
  BitsToAddress(address);
  return QString::fromStdString(address.Dotted);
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
  Exitthelist1 = AddItem(Tools1, "Exitthelist1", QStringLiteral("&Quitter la liste"), [this] { hide(); });
  Copyselect->setShortcut(QKeySequence::Copy);
  Selectall2->setShortcut(QKeySequence::SelectAll);
  Exitthelist1->setShortcut(Qt::Key_Escape);

  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  Copyselect2 = AddItem(PopupMenu1, "Copyselect2", QStringLiteral("&Copier dans le presse-papier"),
                        [this] { CopySelectedRows(); });
  Selectall1 = AddItem(PopupMenu1, "Selectall1", QStringLiteral("&Sélectionner tout"), [this] { SelectAllRows(); });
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
  const ipclass& cls = ClassTable[static_cast<std::size_t>(row)];
  const std::int32_t netBits = cls.NetBits;
  const std::int32_t length = MaskLength(mask.Bits);
  ClassNetwork.Bits = AndBits(address.Bits, PrefixToBits(netBits));
  BitsToAddress(ClassNetwork);
  setWindowTitle(QStringLiteral("Liste des sous-réseaux du réseau ") + QString::fromStdString(cls.Name) +
                 QLatin1Char(' ') + QString::fromStdString(ClassNetwork.Dotted));

  SubnetBitCount = length - netBits;
  RowCount = static_cast<std::uint32_t>(IntPower(2, SubnetBitCount));
  HasHostRange = length <= 30;
  NetworkPrefix = address.Bits.substr(0, static_cast<std::size_t>(netBits));
  const auto hostBits = static_cast<std::size_t>(32 - length);
  HostZeros = std::string(hostBits, '0');
  HostOnes = std::string(hostBits, '1');
  FirstHostTail = hostBits > 0 ? std::string(hostBits - 1, '0') + '1' : std::string();
  LastHostTail = hostBits > 0 ? std::string(hostBits - 1, '1') + '0' : std::string();

  hide();
  show();
  setWindowState(Qt::WindowNoState);
  raise();
  activateWindow();
  LV->SetRowCount(static_cast<int>(RowCount));
}

QStringList TFormList::LVData(int i) const {
  const std::string prefix = NetworkPrefix + IntToBin(static_cast<std::uint32_t>(i), SubnetBitCount);
  const QString hosts = HasHostRange
                            ? Dotted(prefix + FirstHostTail) + QStringLiteral(" - ") + Dotted(prefix + LastHostTail)
                            : QStringLiteral(" - ");
  return {QString::number(i + 1), Dotted(prefix + HostZeros), hosts, Dotted(prefix + HostOnes)};
}

void TFormList::SelectAllRows() {
  TWaitCursor wait;
  const int rows = LV->RowCount();
  for (int i = 0; i < rows && i < ListRowLimit; ++i) LV->SelectRow(i);
  if (rows >= ListRowLimit)
    MessageDlg(QStringLiteral("Trop d'élements. Ne peut sélectionner plus de ") + QString::number(ListRowLimit) +
                   QStringLiteral(" lignes."),
               TMsgDlgType::mtInformation, mbOK);
}

QString TFormList::SelectedRowsText() const {
  QString text;
  const int rows = LV->RowCount();
  for (int i = 0; i < rows && i < ListRowLimit; ++i) {
    if (!LV->IsSelected(i)) continue;
    const QStringList row = LVData(i);
    text += row[1] + QLatin1Char('\t') + row[2] + QLatin1Char('\t') + row[3] + QStringLiteral("\r\n");
  }
  return text;
}

void TFormList::CopySelectedRows() {
  TWaitCursor wait;
  const QString text = SelectedRowsText();
  if (LV->RowCount() > ListRowLimit && LV->IsSelected(ListRowLimit))
    MessageDlg(QStringLiteral("Trop d'éléments. Ne peut copier plus de ") + QString::number(ListRowLimit) +
                   QStringLiteral(" lignes."),
               TMsgDlgType::mtInformation, mbOK);
  QApplication::clipboard()->setText(text);
}
