/*
 * Builds the controls that describe a series, keeps their state in the program's settings and
 * turns them into a SeriesSpec. The constructor creates the controls, restores the stored values
 * and only then connects the handlers, so that each later change goes through Keep. Read checks
 * the controls when a series is wanted and either returns a spec or warns and returns nothing.
 * Keep does no checking, so a seed that Read would refuse is stored as typed.
 */
#include "trainingwindow/SeriesSettings.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

#include "address/training/Series.h"
#include "forms/Dialogs.h"
#include "forms/Settings.h"
#include "trainingwindow/TrainingTexts.h"

namespace ventrolis {

namespace {

namespace T = Texts::TrainingWindow;

// Restore and Keep share these names; renaming one makes the value already stored under the old
// name go unread.
const QString KindsKey = QStringLiteral("entrainement/types");
const QString LevelKey = QStringLiteral("entrainement/niveau");
const QString CountKey = QStringLiteral("entrainement/nombre");
const QString SeedKey = QStringLiteral("entrainement/graine");
const QString NoSubnetZeroKey = QStringLiteral("entrainement/sans-zero");
const QString Links31Key = QStringLiteral("entrainement/liaisons-31");
const QString InputOrderKey = QStringLiteral("entrainement/ordre-saisi");
constexpr int DefaultCount = 10;

template <class Control>
Control* Named(Control* control, const char* name) {
  control->setObjectName(QString::fromLatin1(name));
  return control;
}

// The buddy link makes the caption's access key move the focus to the control.
QLabel* LabelFor(const QString& caption, QWidget* control, QWidget* parent) {
  auto* label = new QLabel(caption, parent);
  label->setBuddy(control);
  return label;
}

// Digits only, up to the largest 64-bit number.
std::optional<std::uint64_t> SeedOf(const QString& text) {
  // The whole trimmed text must be a number: 42 with spaces around it gives 42, while 12a or
  // 18446744073709551616, one above the largest value, gives nothing. A leading plus sign is
  // accepted by toULongLong and so is refused separately.
  bool read = false;
  const qulonglong seed = text.trimmed().toULongLong(&read, 10);
  if (!read || text.trimmed().startsWith(QLatin1Char('+'))) return std::nullopt;
  return seed;
}

}  // namespace

TSeriesSettings::TSeriesSettings(QGroupBox* group) {
  Kinds = Named(new QListWidget(group), "ListKinds");
  for (const training::KindName& kind : training::KindNames) {
    // Giving Kinds as the parent appends the item to the list. The name is what the user sees; the
    // id under UserRole is what the settings store and Read looks up, so a name can change without
    // losing the stored choice.
    auto* item =
        new QListWidgetItem(QString::fromUtf8(kind.name.data(), static_cast<qsizetype>(kind.name.size())), Kinds);
    item->setData(Qt::UserRole, QString::fromLatin1(kind.id.data(), static_cast<qsizetype>(kind.id.size())));
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    item->setCheckState(Qt::Checked);
  }
  Level = Named(new QComboBox(group), "ComboLevel");
  // The order matters: Restore, Keep and Read take the level to be the index plus one.
  Level->addItems({T::Level1, T::Level2, T::Level3});
  Count = Named(new QSpinBox(group), "SpinCount");
  Count->setRange(1, training::MaxExercises);
  Seed = Named(new QLineEdit(group), "EditSeed");
  Seed->setPlaceholderText(T::SeedPlaceholder);
  NoSubnetZero = Named(new QCheckBox(T::NoSubnetZero, group), "CheckNoSubnetZero");
  Links31 = Named(new QCheckBox(T::Links31, group), "CheckLinks31");
  InputOrder = Named(new QCheckBox(T::InputOrder, group), "CheckInputOrder");
  NewSeries = Named(new TButton(T::NewSeries, group), "BNewSeries");

  auto* grid = new QGridLayout(group);
  grid->addWidget(LabelFor(T::KindsLabel, Kinds, group), 0, 0, Qt::AlignTop);
  grid->addWidget(Kinds, 1, 0, 5, 1);
  grid->addWidget(LabelFor(T::LevelLabel, Level, group), 0, 1);
  grid->addWidget(Level, 0, 2);
  grid->addWidget(LabelFor(T::CountLabel, Count, group), 1, 1);
  grid->addWidget(Count, 1, 2);
  grid->addWidget(LabelFor(T::SeedLabel, Seed, group), 2, 1);
  grid->addWidget(Seed, 2, 2);
  grid->addWidget(NoSubnetZero, 3, 1, 1, 2);
  grid->addWidget(Links31, 4, 1, 1, 2);
  grid->addWidget(InputOrder, 5, 1, 1, 2);
  grid->addWidget(NewSeries, 6, 2, Qt::AlignRight);
  grid->setColumnStretch(0, 1);
  // At least about six kinds show without scrolling; the first row serves as the measure, so the
  // list must be filled by now.
  Kinds->setMinimumHeight(Kinds->sizeHintForRow(0) * 6);
  // A screen reader gets the label without its access mark and colon: « Types d'exercice ».
  Kinds->setAccessibleName(QString(T::KindsLabel).remove(QLatin1Char('&')).remove(QStringLiteral("\u00A0:")));

  // Must come before the connections. Otherwise the first control restored would run Keep, which
  // writes every setting, and the values not yet read would be overwritten by the controls'
  // initial state.
  Restore();
  // This class is no QObject, so handlerContext_ stands in as the receiver: when it is destroyed
  // with the settings, the connections end and no handler runs on a dead this.
  QObject::connect(Kinds, &QListWidget::itemChanged, &handlerContext_, [this] { Keep(); });
  QObject::connect(Level, &QComboBox::currentIndexChanged, &handlerContext_, [this] { Keep(); });
  QObject::connect(Count, &QSpinBox::valueChanged, &handlerContext_, [this] { Keep(); });
  // textEdited fires for the user's typing only, so a seed put in by setText is not kept by this
  // handler.
  QObject::connect(Seed, &QLineEdit::textEdited, &handlerContext_, [this] { Keep(); });
  for (QCheckBox* box : {NoSubnetZero, Links31, InputOrder})
    QObject::connect(box, &QCheckBox::toggled, &handlerContext_, [this] { Keep(); });
}

void TSeriesSettings::Restore() {
  const QSettings settings = ProgramSettings();
  // With nothing stored, all kinds stay checked as the constructor left them. Once a list is
  // stored, a kind whose id is not in it is unchecked.
  if (settings.contains(KindsKey)) {
    const QStringList kinds = settings.value(KindsKey).toStringList();
    for (int i = 0; i < Kinds->count(); ++i)
      Kinds->item(i)->setCheckState(kinds.contains(Kinds->item(i)->data(Qt::UserRole).toString()) ? Qt::Checked
                                                                                                  : Qt::Unchecked);
  }
  // Stored levels count from one and the combo box from zero: a stored 2 selects index 1. Clamping
  // keeps an out-of-range or unreadable value from selecting no level.
  Level->setCurrentIndex(std::clamp(settings.value(LevelKey, 1).toInt(), training::MinLevel, training::MaxLevel) - 1);
  // The spin box brings an out-of-range count back within the limits set in the constructor, so
  // setRange has to come first.
  Count->setValue(settings.value(CountKey, DefaultCount).toInt());
  Seed->setText(settings.value(SeedKey).toString());
  NoSubnetZero->setChecked(settings.value(NoSubnetZeroKey, false).toBool());
  Links31->setChecked(settings.value(Links31Key, false).toBool());
  InputOrder->setChecked(settings.value(InputOrderKey, false).toBool());
}

// Rewrites the whole group of settings whichever control changed.
void TSeriesSettings::Keep() const {
  QSettings settings = ProgramSettings();
  QStringList kinds;
  for (int i = 0; i < Kinds->count(); ++i)
    if (Kinds->item(i)->checkState() == Qt::Checked) kinds << Kinds->item(i)->data(Qt::UserRole).toString();
  settings.setValue(KindsKey, kinds);
  settings.setValue(LevelKey, Level->currentIndex() + 1);
  settings.setValue(CountKey, Count->value());
  settings.setValue(SeedKey, Seed->text());
  settings.setValue(NoSubnetZeroKey, NoSubnetZero->isChecked());
  settings.setValue(Links31Key, Links31->isChecked());
  settings.setValue(InputOrderKey, InputOrder->isChecked());
}

// The kinds are checked before the seed, so the user meets one warning at a time.
std::optional<training::SeriesSpec> TSeriesSettings::Read() const {
  training::SeriesSpec spec;
  for (int i = 0; i < Kinds->count(); ++i) {
    if (Kinds->item(i)->checkState() != Qt::Checked) continue;
    const std::string id = Kinds->item(i)->data(Qt::UserRole).toString().toStdString();
    // The dereference relies on KindOfId knowing each id that the constructor took from KindNames.
    spec.kinds.push_back(*training::KindOfId(id));
  }
  if (spec.kinds.empty()) {
    MessageDlg(T::NoKind, TMsgDlgType::mtWarning, mbOK);
    FocusControl(Kinds);
    return std::nullopt;
  }
  // Every kind is every kind: the series draws from all, in their turns.
  if (spec.kinds.size() == training::KindNames.size()) spec.kinds.clear();
  spec.level = Level->currentIndex() + 1;
  spec.count = Count->value();
  // Filled by position: the three values must stay in the order of the members of conventions.
  spec.conventions = {NoSubnetZero->isChecked(), Links31->isChecked(), InputOrder->isChecked()};
  // A seed of spaces alone counts as none and is drawn at random, without a warning.
  if (Seed->text().trimmed().isEmpty()) {
    spec.seed = training::DrawSeed();
    return spec;
  }
  const auto seed = SeedOf(Seed->text());
  if (!seed) {
    MessageDlg(T::BadSeed, TMsgDlgType::mtWarning, mbOK);
    FocusControl(Seed);
    return std::nullopt;
  }
  spec.seed = *seed;
  return spec;
}

}  // namespace ventrolis
