// Random user sessions over every input of every tab and the list window.
// After each action the whole window is checked against values computed here
// with 32-bit integers, never with the program's own routines. A failing
// session is shrunk to a short replay.
//
// VENTROLIS_FUZZ_ACTIONS and VENTROLIS_FUZZ_SEED make a long run (CI runs one
// under AddressSanitizer); without them a few fixed seeds run.
#include <QApplication>
#include <QClipboard>
#include <QRandomGenerator>
#include <QSet>
#include <QTabBar>
#include <QTest>
#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "WindowFixture.h"

namespace {

enum class Kind { Type, Key, Paste, Radio, Combo, Tab, Hidden, ListButton, ListSelectAll, ListCopy, ListKey, Focus };

struct Action {
  Kind kind = Kind::Type;
  int target = 0;
  QString text;
  int key = 0;
  int modifiers = 0;
};

const char* const EntryNames[] = {"ME1",    "ME2",    "ME3",    "ME4",    "MESupernet", "MEIP1",  "MEIP2",   "MEIP3",
                                  "MEIP4",  "MEIM1",  "MEIM2",  "MEIM3",  "MEIM4",      "MEIMN",  "MES2",    "MEIPC1",
                                  "MEIPC2", "MEIPC3", "MEIPC4", "EIPCH",  "EIPCB1",     "EIPCB2", "EIPCB3",  "EIPCB4",
                                  "MESMC1", "MESMC2", "MESMC3", "MESMC4", "MESMCN",     "CBHost", "CBSubnet"};
const char* const RadioNames[] = {"RBDefault", "RBClassA", "RBClassB", "RBClassC", "RBSupernet",
                                  "RBD2",      "RBA2",     "RBB2",     "RBC2",     "RBS2"};
const char* const HiddenNames[] = {"BCalculateSubnet", "BCalculateNetwork", "BCovertIPC1", "BCovertIPC2",
                                   "BCovertIPC3",      "BConvertSMC1",      "BConvertSMC2"};
const char* const FocusNames[] = {"EHost", "ENS", "BExplainSubnet", "Emb1", "EHO"};
const int Keys[][2] = {{Qt::Key_Backspace, 0},
                       {Qt::Key_Return, 0},
                       {Qt::Key_Enter, Qt::KeypadModifier},
                       {Qt::Key_Period, 0},
                       {Qt::Key_Period, Qt::KeypadModifier},
                       {Qt::Key_Comma, Qt::KeypadModifier},
                       {Qt::Key_Tab, 0},
                       {Qt::Key_Backtab, Qt::ShiftModifier},
                       {Qt::Key_Delete, 0},
                       {Qt::Key_Home, 0},
                       {Qt::Key_End, 0},
                       {Qt::Key_Left, 0}};
const QString Alphabet = QStringLiteral("0123456789012345678901234567890123456789. . /aFz-+éÉ€字\t");

template <class T, std::size_t N>
constexpr int CountOf(const T (&)[N]) {
  return static_cast<int>(N);
}

QString RandomText(QRandomGenerator& random, int maxLength) {
  QString text;
  const int length = random.bounded(maxLength + 1);
  for (int i = 0; i < length; ++i) text += Alphabet[random.bounded(static_cast<int>(Alphabet.size()))];
  return text;
}

std::vector<Action> Generate(quint32 seed, int count) {
  QRandomGenerator random(seed);
  std::vector<Action> actions;
  for (int i = 0; i < count; ++i) {
    Action a;
    a.kind = static_cast<Kind>(random.bounded(12));
    switch (a.kind) {
      case Kind::Type:
        a.target = random.bounded(CountOf(EntryNames));
        a.text = RandomText(random, 5);
        a.key = random.bounded(2);  // select the whole text first
        break;
      case Kind::Key:
        a.key = random.bounded(CountOf(Keys));
        break;
      case Kind::Paste:
        a.text = RandomText(random, random.bounded(10) == 0 ? 400 : 12);
        break;
      case Kind::Radio:
        a.target = random.bounded(CountOf(RadioNames));
        break;
      case Kind::Combo:
        a.target = random.bounded(2);
        a.key = random.bounded(24);
        break;
      case Kind::Tab:
        a.target = random.bounded(4);
        break;
      case Kind::Hidden:
        a.target = random.bounded(CountOf(HiddenNames));
        break;
      case Kind::ListButton:
        a.target = random.bounded(2);
        break;
      case Kind::ListKey:
        a.key = random.bounded(4);
        break;
      case Kind::Focus:
        a.target = random.bounded(CountOf(FocusNames));
        break;
      default:
        break;
    }
    actions.push_back(a);
  }
  return actions;
}

QString Describe(const Action& a) {
  static const char* const kinds[] = {"Type",   "Key",        "Paste",         "Radio",    "Combo",   "Tab",
                                      "Hidden", "ListButton", "ListSelectAll", "ListCopy", "ListKey", "Focus"};
  return QStringLiteral("{%1 target=%2 key=%3 text=\"%4\"}")
      .arg(QString::fromLatin1(kinds[static_cast<int>(a.kind)]))
      .arg(a.target)
      .arg(a.key)
      .arg(a.text.left(40));
}

// ---- independent arithmetic

std::optional<std::uint32_t> ParseOctet(const QString& text) {
  QString digits;
  for (QChar ch : text)
    if (ch != QLatin1Char(' ') && ch != QLatin1Char('.')) digits += ch;
  if (digits.isEmpty() || digits.size() > 3) return std::nullopt;
  for (QChar ch : digits)
    if (ch < QLatin1Char('0') || ch > QLatin1Char('9')) return std::nullopt;
  const std::uint32_t value = digits.toUInt();
  return value <= 255 ? std::optional(value) : std::nullopt;
}

std::optional<std::uint32_t> ParseAddress(const OctetFields& fields) {
  std::uint32_t address = 0;
  for (const TMaskEdit* field : fields) {
    const auto octet = ParseOctet(field->Text());
    if (!octet) return std::nullopt;
    address = address << 8 | *octet;
  }
  return address;
}

std::uint32_t MaskOf(int prefix) { return prefix == 0 ? 0 : ~std::uint32_t{0} << (32 - prefix); }

QString Dotted(std::uint32_t a) {
  return QStringLiteral("%1.%2.%3.%4").arg(a >> 24).arg(a >> 16 & 255).arg(a >> 8 & 255).arg(a & 255);
}

int OwnClassBits(std::uint32_t address) {
  const std::uint32_t first = address >> 24;
  if (first <= 126) return 8;
  if (first >= 128 && first <= 191) return 16;
  if (first >= 192 && first <= 223) return 24;
  return 0;  // reserved
}

int ClassBitsOfName(const QString& name) {
  if (name == "Classe A") return 8;
  if (name == "Classe B") return 16;
  if (name == "Classe C") return 24;
  if (name.startsWith("Supernet /")) return name.mid(10).toInt();
  return -1;
}

QString Count(std::uint64_t value) { return QString::number(static_cast<std::uint32_t>(value)); }

const QSet<QString>& ProgramMessages() {
  static const QSet<QString> texts{
      "Sélectionner un nombre de machines ou de sous-réseaux.",
      "Le format de l'adresse IP est incorrect.\rEntrer un nombre entre 0 et 255.",
      "Le format du masque est incorrect.\rEntrer 0, 128, 192, 224, 240, 248, 252 ou 255.",
      "Le format de l'adresse IP est incorrect.\rMerci d'enter un nombre entre 0 et 255.",
      "Le format hexdécimal de l'adresse IP est incorrect.\rTous les caractères doivent être 0, 1, 2, 3, 4, 5, 6, "
      "7, 8, 9, A, B, C, D ou F.",
      "Valeure binaire invalide.\rTous les caractères doivent être 0 ou 1.",
      "Le format du masque est incorrect.\rEntrer 128, 192, 224, 240, 248, 252 ou 255.",
      "Le masque n'est pas contigüe.\rEnter un masque contigüe.",
      "Le format du masque est incorrect.\rEntrer un nombre entre 1 et 32.",
      "Trop d'élements. Ne peut sélectionner plus de 10000 lignes.",
      "Trop d'éléments. Ne peut copier plus de 10000 lignes."};
  return texts;
}

// ---- the session

class Session {
 public:
  explicit Session(WindowFixture& fixture) : fx_(fixture) {}

  // How many times each kind of shown result was checked.
  struct {
    int maskResults = 0, subnetResults = 0, addresses = 0, masks = 0, lists = 0, copies = 0;
  } checked;

  // The first broken rule, with the action that broke it; empty when none.
  QString Run(const std::vector<Action>& actions) {
    fx_.Open();
    dirty_ = nullptr;
    listed_.reset();
    for (std::size_t i = 0; i < actions.size(); ++i) {
      Perform(actions[i]);
      const QString failure = Check();
      if (!failure.isEmpty()) return QStringLiteral("action %1 %2: %3").arg(i).arg(Describe(actions[i]), failure);
    }
    return {};
  }

 private:
  TMainForm* f() const { return fx_.form(); }
  TFormList* list() const { return fx_.list(); }

  void TypeChar(QChar ch) {
    QWidget* target = QApplication::focusWidget();
    if (!target) return;
    const Qt::Key key = ch == QLatin1Char('.')    ? Qt::Key_Period
                        : ch == QLatin1Char('\t') ? Qt::Key_Tab
                                                  : Qt::Key_unknown;
    QTest::sendKeyEvent(QTest::Click, target, key, QString(ch), Qt::NoModifier);
  }

  void MarkDirty() { dirty_ = f()->focusWidget(); }

  void Perform(const Action& a) {
    if (!f()->isActiveWindow()) {
      f()->activateWindow();
      QCoreApplication::processEvents();
    }
    switch (a.kind) {
      case Kind::Type: {
        auto* widget = f()->findChild<QWidget*>(EntryNames[a.target]);
        QWidget* input = qobject_cast<QComboBox*>(widget) ? static_cast<QComboBox*>(widget)->lineEdit() : widget;
        if (!input->isVisible() || !input->isEnabled()) return;
        QTest::mouseClick(input, Qt::LeftButton);
        if (a.key) static_cast<QLineEdit*>(input)->selectAll();
        for (QChar ch : a.text) TypeChar(ch);
        MarkDirty();
        break;
      }
      case Kind::Key:
        if (QWidget* target = QApplication::focusWidget())
          QTest::keyClick(target, static_cast<Qt::Key>(Keys[a.key][0]), Qt::KeyboardModifiers(Keys[a.key][1]));
        MarkDirty();
        break;
      case Kind::Paste:
        QApplication::clipboard()->setText(a.text);
        if (QWidget* target = QApplication::focusWidget()) QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
        MarkDirty();
        break;
      case Kind::Radio: {
        auto* radio = f()->findChild<TRadioButton*>(RadioNames[a.target]);
        if (radio->isVisible()) QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
        break;
      }
      case Kind::Combo: {
        TComboBox* combo = a.target ? f()->CBHost : f()->CBSubnet;
        if (!combo->isVisible() || a.key >= combo->count()) return;
        combo->setCurrentIndex(a.key);
        emit combo->activated(a.key);
        break;
      }
      case Kind::Tab: {
        QTabBar* bar = f()->PC->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(a.target).center());
        break;
      }
      case Kind::Hidden:
        f()->findChild<TButton*>(HiddenNames[a.target])->click();
        break;
      case Kind::ListButton:
        (a.target ? f()->BListNetwork : f()->BListSubnet)->click();
        RecordListed(a.target != 0);
        break;
      case Kind::ListSelectAll:
        if (list()->isVisible()) list()->Selectall2->trigger();
        break;
      case Kind::ListCopy:
        if (!list()->isVisible()) return;
        list()->Copyselect->trigger();
        copied_ = true;
        break;
      case Kind::ListKey: {
        if (!list()->isVisible()) return;
        const Qt::Key keys[] = {Qt::Key_End, Qt::Key_Home, Qt::Key_PageDown, Qt::Key_Down};
        QTest::keyClick(list()->LV, keys[a.key], a.key == 3 ? Qt::ShiftModifier : Qt::NoModifier);
        break;
      }
      case Kind::Focus: {
        auto* widget = f()->findChild<QWidget*>(FocusNames[a.target]);
        if (widget->isVisible()) QTest::mouseClick(widget, Qt::LeftButton);
        break;
      }
    }
    if (f()->focusWidget() != dirty_) dirty_ = nullptr;
  }

  struct Listed {
    std::uint32_t address, mask;
    int netBits;
    QString name;
  };

  void RecordListed(bool network) {
    const bool ready = network ? f()->SubnetCalcListReady : f()->MaskCalcListReady;
    if (!ready) return;
    const ipaddr& address = network ? f()->SubnetCalcAddress : f()->MaskCalcAddress;
    const ipaddr& mask = network ? f()->SubnetCalcMask : f()->MaskCalcMask;
    const int row = network ? f()->SubnetCalcClass : f()->MaskCalcClass;
    const auto value = [](const ipaddr& a) {
      return std::uint32_t{a.Octet1} << 24 | std::uint32_t{a.Octet2} << 16 | std::uint32_t{a.Octet3} << 8 | a.Octet4;
    };
    const int netBits = row <= 3 ? row * 8 : row - 5;
    listed_ = Listed{value(address), value(mask), netBits, QString::fromStdString(ClassTable[row].Name)};
  }

  bool Clean(std::initializer_list<QWidget*> fields) const {
    return std::find(fields.begin(), fields.end(), dirty_) == fields.end();
  }

  QString Check() {
    for (const RecordedMessage& message : fx_.messages) {
      if (message.kind == TMsgDlgType::mtError) return "an exception escaped: " + message.text;
      if (!ProgramMessages().contains(message.text)) return "unknown message: " + message.text;
    }
    fx_.messages.clear();
    for (const QString& failure : {CheckMaskTab(), CheckSubnetTab(), CheckConverters(), CheckList()})
      if (!failure.isEmpty()) return failure;
    return {};
  }

  QString CheckMaskTab() {
    TMainForm* f = this->f();
    if (f->Emnb->Text().isEmpty()) return {};
    ++checked.maskResults;
    const int length = f->Emnb->Text().mid(1).toInt();
    const int netBits = ClassBitsOfName(f->ESC->Text());
    if (netBits < 0 || length < netBits || length > 31)
      return "mask tab: prefix " + f->Emnb->Text() + " for " + f->ESC->Text();
    const QStringList octets{f->Emb1->Text(), f->Emb2->Text(), f->Emb3->Text(), f->Emb4->Text()};
    if (octets.join('.') != Dotted(MaskOf(length)))
      return "mask tab: " + octets.join('.') + " is not " + f->Emnb->Text();
    if (f->ESubnet->Text() != Count(std::uint64_t{1} << (length - netBits)))
      return "mask tab: subnets " + f->ESubnet->Text();
    if (f->EHost->Text() != Count((std::uint64_t{1} << (32 - length)) - 2))
      return "mask tab: hosts " + f->EHost->Text();
    for (int n = 1; n <= 32; ++n) {
      const QString expected = n <= netBits ? "r" : n <= length ? "s" : "m";
      if (f->LB[static_cast<std::size_t>(n)]->Caption() != expected) return QStringLiteral("mask tab: bit %1").arg(n);
    }
    if (Clean({f->ME1, f->ME2, f->ME3, f->ME4})) {
      const auto address = ParseAddress(f->MaskAddressFields());
      if (!address) return "mask tab: a result beside a bad address";
      const QString own = OwnClassBits(*address)
                              ? QStringLiteral("Classe %1").arg(QChar('A' + OwnClassBits(*address) / 8 - 1))
                              : "Réservée";
      if (f->EDefaultSC->Text() != own)
        return "mask tab: own class " + f->EDefaultSC->Text() + " for " + Dotted(*address);
    }
    return {};
  }

  QString CheckSubnetTab() {
    TMainForm* f = this->f();
    if (f->ENA1->Text().isEmpty()) return {};
    if (!Clean({f->MEIP1, f->MEIP2, f->MEIP3, f->MEIP4, f->MEIM1, f->MEIM2, f->MEIM3, f->MEIM4, f->MEIMN, f->MES2}))
      return {};
    const auto address = ParseAddress(f->SubnetAddressFields());
    const auto mask = ParseAddress(f->SubnetMaskFields());
    if (!address || !mask) return "subnet tab: a result beside bad fields";
    ++checked.subnetResults;
    const int length = std::popcount(*mask);
    if (*mask != MaskOf(length)) return "subnet tab: a result for a mask that is not contiguous";
    int netBits = OwnClassBits(*address);
    if (f->RBA2->Checked()) netBits = 8;
    if (f->RBB2->Checked()) netBits = 16;
    if (f->RBC2->Checked()) netBits = 24;
    if (f->RBS2->Checked()) netBits = f->MES2->Text().mid(1).trimmed().toInt();
    const std::uint32_t subnet = *address & *mask;
    const std::uint32_t broadcast = *address | ~*mask;
    const std::uint32_t host = *address & ~*mask;
    const QStringList shown{f->ENA1->Text(), f->ENA2->Text(), f->ENA3->Text(), f->ENA4->Text()};
    const QStringList shownBroadcast{f->EBA1->Text(), f->EBA2->Text(), f->EBA3->Text(), f->EBA4->Text()};
    if (shown.join('.') != Dotted(subnet))
      return "subnet tab: subnet " + shown.join('.') + " for " + Dotted(*address) + "/" + QString::number(length);
    if (shownBroadcast.join('.') != Dotted(broadcast)) return "subnet tab: broadcast " + shownBroadcast.join('.');
    if (f->MEIMN->Text() != QStringLiteral("/%1").arg(length).leftJustified(3, ' '))
      return "subnet tab: prefix field " + f->MEIMN->Text();
    if (length < netBits) return "subnet tab: a result below the class";
    if (f->ENS->Text() != Count(std::uint64_t{1} << (length - netBits))) return "subnet tab: subnets " + f->ENS->Text();
    const std::uint64_t size = std::uint64_t{1} << (32 - length);
    if (f->ENU->Text() != Count(size - 2)) return "subnet tab: hosts " + f->ENU->Text();
    const QString number = host == size - 1 ? "Adr de broadcast"
                           : host == 0      ? "Adr de ss-réseau"
                                            : QString::number(host);
    if (f->EHO->Text() != number) return "subnet tab: host number " + f->EHO->Text() + " not " + number;
    return {};
  }

  QString CheckConverters() {
    TMainForm* f = this->f();
    if (Clean({f->MEIPC1, f->MEIPC2, f->MEIPC3, f->MEIPC4, f->EIPCH, f->EIPCB1, f->EIPCB2, f->EIPCB3, f->EIPCB4})) {
      const auto address = ParseAddress(f->ConverterAddressFields());
      bool hexShown = true;
      bool ok = false;
      const std::uint32_t hex = f->EIPCH->Text().toUInt(&ok, 16);
      hexShown = ok && !f->EIPCH->Text().contains(' ');
      if (address && hexShown) {
        ++checked.addresses;
        if (hex != *address) return "converters: hex " + f->EIPCH->Text() + " for " + Dotted(*address);
        QString binary;
        for (const TMaskEdit* field : f->BinaryFields()) binary += field->Text();
        if (binary != QString::number(*address, 2).rightJustified(32, '0')) return "converters: binary " + binary;
      }
    }
    if (Clean({f->MESMC1, f->MESMC2, f->MESMC3, f->MESMC4, f->MESMCN})) {
      const auto mask = ParseAddress(f->ConverterMaskFields());
      const QString digits = f->MESMCN->Text().mid(1).remove(' ');
      if (mask && !digits.isEmpty()) {
        const int prefix = digits.toInt();
        ++checked.masks;
        if (*mask != MaskOf(std::min(prefix, 32)))
          return "converters: " + Dotted(*mask) + " shown as " + f->MESMCN->Text();
      }
    }
    return {};
  }

  QString CheckList() {
    if (!list()->isVisible() || !listed_) return {};
    const Listed& l = *listed_;
    const int length = std::popcount(l.mask);
    const std::uint32_t rows = std::uint32_t{1} << (length - l.netBits);
    ++checked.lists;
    if (static_cast<std::uint32_t>(list()->LV->RowCount()) != rows)
      return QStringLiteral("list: %1 rows").arg(list()->LV->RowCount());
    const std::uint32_t network = l.address & MaskOf(l.netBits);
    if (list()->windowTitle() != "Liste des sous-réseaux du réseau " + l.name + " " + Dotted(network))
      return "list: caption " + list()->windowTitle();
    const auto rowText = [&](std::uint32_t i) {
      const std::uint32_t subnet = network | (length == 32 ? 0 : i << (32 - length));
      const std::uint32_t broadcast = subnet | ~l.mask;
      const QString hosts = length <= 30 ? Dotted(subnet + 1) + " - " + Dotted(broadcast - 1) : " - ";
      return QStringList{QString::number(i + 1), Dotted(subnet), hosts, Dotted(broadcast)};
    };
    for (std::uint32_t i :
         {std::uint32_t{0}, rows - 1, static_cast<std::uint32_t>(QRandomGenerator::global()->bounded(rows))})
      if (list()->LVData(static_cast<int>(i)) != rowText(i)) return QStringLiteral("list: row %1").arg(i);
    if (copied_) {
      copied_ = false;
      QString expected;
      for (std::uint32_t i = 0; i < rows && i < 10000; ++i)
        if (list()->LV->IsSelected(static_cast<int>(i))) expected += rowText(i).mid(1).join('\t') + "\r\n";
      ++checked.copies;
      if (QApplication::clipboard()->text() != expected) return "list: copied text";
    }
    return {};
  }

  WindowFixture& fx_;
  QWidget* dirty_ = nullptr;
  std::optional<Listed> listed_;
  bool copied_ = false;
};

// Removes ever smaller chunks while the session still fails.
std::vector<Action> Shrink(Session& session, std::vector<Action> actions, int budget) {
  for (std::size_t chunk = actions.size() / 2; chunk >= 1 && budget > 0; chunk /= 2) {
    for (std::size_t start = 0; start + chunk <= actions.size() && budget > 0;) {
      std::vector<Action> candidate = actions;
      candidate.erase(candidate.begin() + static_cast<std::ptrdiff_t>(start),
                      candidate.begin() + static_cast<std::ptrdiff_t>(start + chunk));
      --budget;
      if (!session.Run(candidate).isEmpty())
        actions = std::move(candidate);
      else
        start += chunk;
    }
  }
  return actions;
}

}  // namespace

// The offscreen platform notes each raise() of the list window it cannot do;
// thousands of such lines would bury the report.
QtMessageHandler previousHandler = nullptr;

void QuietPlatformNotes(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.startsWith(QLatin1String("This plugin does not support"))) return;
  previousHandler(type, context, message);
}

class SessionFuzzTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { previousHandler = qInstallMessageHandler(QuietPlatformNotes); }
  void randomSessionsKeepEveryTabConsistent_data();
  void randomSessionsKeepEveryTabConsistent();

 private:
  WindowFixture fixture;
};

void SessionFuzzTest::randomSessionsKeepEveryTabConsistent_data() {
  QTest::addColumn<quint32>("seed");
  QTest::addColumn<int>("actions");
  const int longRun = qEnvironmentVariableIntValue("VENTROLIS_FUZZ_ACTIONS");
  if (longRun > 0) {
    const quint32 seed = qEnvironmentVariableIsSet("VENTROLIS_FUZZ_SEED")
                             ? static_cast<quint32>(qEnvironmentVariableIntValue("VENTROLIS_FUZZ_SEED"))
                             : QRandomGenerator::system()->generate();
    qInfo("session fuzz: seed %u, %d actions", seed, longRun);
    QTest::newRow("long run") << seed << longRun;
    return;
  }
  for (quint32 seed : {1u, 2u, 3u, 4u}) QTest::newRow(qPrintable(QString::number(seed))) << seed << 400;
}

void SessionFuzzTest::randomSessionsKeepEveryTabConsistent() {
  QFETCH(quint32, seed);
  QFETCH(int, actions);
  Session session(fixture);
  const std::vector<Action> generated = Generate(seed, actions);
  const QString failure = session.Run(generated);
  const auto& c = session.checked;
  qInfo(
      "seed %u: %d actions; results checked: mask %d, subnet %d, address notations %d, mask notations %d, "
      "list %d, copies %d",
      seed, actions, c.maskResults, c.subnetResults, c.addresses, c.masks, c.lists, c.copies);
  if (failure.isEmpty()) return;
  const std::size_t failedAt = failure.section(' ', 1, 1).toULongLong();
  std::vector<Action> replay(generated.begin(), generated.begin() + static_cast<std::ptrdiff_t>(failedAt + 1));
  replay = Shrink(session, replay, 300);
  QStringList steps;
  for (const Action& a : replay) steps << Describe(a);
  QFAIL(qPrintable(QStringLiteral("seed %1: %2\nshortest replay (%3 actions):\n  %4")
                       .arg(seed)
                       .arg(failure)
                       .arg(replay.size())
                       .arg(steps.join("\n  "))));
}

QTEST_MAIN(SessionFuzzTest)
#include "session_fuzz_tests.moc"
