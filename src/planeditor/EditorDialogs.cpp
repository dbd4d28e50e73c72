/*
 * Asks for the needs to allocate and for the values a join keeps, then turns the widgets' state
 * into plandoc values. Each constructor builds the widgets its dialog's reader queries later,
 * ReadNeeds for an allocation and Choice for a join. Some widgets exist only in certain cases, so
 * the readers must test the same conditions as the constructors. No document is changed here: the
 * caller receives the values and acts on them.
 */
#include "planeditor/EditorDialogs.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "forms/Controls.h"
#include "forms/Dialogs.h"
#include "forms/FrenchNumbers.h"
#include "planeditor/EditorTexts.h"

namespace ventrolis {

namespace {

namespace T = Texts::PlanEditor;
using plandoc::Field;

QString Q(const std::string& text) { return QString::fromStdString(text); }

// The box is made without a parent; adding it to a layout already set on the dialog gives it to
// the dialog, which then deletes it.
QCheckBox* AddCheck(QVBoxLayout* layout, const char* name, const QString& caption, bool checked) {
  auto* box = new QCheckBox(caption);
  box->setObjectName(QString::fromLatin1(name));
  box->setChecked(checked);
  layout->addWidget(box);
  return box;
}

// Ok accepts without looking at the content, so a badly typed line comes to light only in
// ReadNeeds.
QDialogButtonBox* AddButtons(QDialog* dialog, QVBoxLayout* layout) {
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  buttons->button(QDialogButtonBox::Ok)->setText(T::OkButton);
  buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("OkButton"));
  buttons->button(QDialogButtonBox::Cancel)->setText(T::CancelButton);
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  layout->addWidget(buttons);
  return buttons;
}

// A field without a case here gets the note's caption, so a further field that a join may ask
// about needs its own.
QString FieldCaption(Field field) {
  switch (field) {
    case Field::Name:
      return T::FieldName;
    case Field::State:
      return T::FieldState;
    case Field::Vlan:
      return T::FieldVlan;
    case Field::Gateway:
      return T::FieldGateway;
    default:
      return T::FieldNote;
  }
}

}  // namespace

// The family of the block decides which options are built: the nibble box for IPv6, the margin and
// the 31-bit links for IPv4. The pointers of the other family stay null, and v6_ is kept so that
// ReadNeeds never follows them.
TAllocateDialog::TAllocateDialog(const plandoc::Net& into, QWidget* parent) : QDialog(parent), v6_(into.v6) {
  setObjectName(QStringLiteral("AllocateDialog"));
  setWindowTitle(T::AllocateTitle);
  auto* layout = new QVBoxLayout(this);
  auto* label = new QLabel(T::AllocateLabel(Q(plandoc::NetText(into))));
  layout->addWidget(label);
  needs_ = new QPlainTextEdit;
  needs_->setObjectName(QStringLiteral("Needs"));
  needs_->setAccessibleName(label->text());
  needs_->setTabChangesFocus(true);
  label->setBuddy(needs_);
  layout->addWidget(needs_);
  inputOrder_ = AddCheck(layout, "InputOrder", T::InputOrderCheck, false);
  if (v6_) {
    nibbles_ = AddCheck(layout, "Nibbles", T::NibblesCheck, true);
  } else {
    auto* row = new QHBoxLayout;
    margin_ = new QCheckBox(T::MarginCheck);
    margin_->setObjectName(QStringLiteral("Margin"));
    marginPercent_ = new QSpinBox;
    marginPercent_->setObjectName(QStringLiteral("MarginPercent"));
    marginPercent_->setRange(0, static_cast<int>(MaxGrowthMargin));
    marginPercent_->setValue(20);
    marginPercent_->setSuffix(T::PercentSuffix);
    marginPercent_->setAccessibleName(T::MarginCheck);
    // toggled fires only on a change, so the starting state, disabled beside an unticked box, has
    // to be set by hand.
    marginPercent_->setEnabled(false);
    connect(margin_, &QCheckBox::toggled, marginPercent_, &QWidget::setEnabled);
    row->addWidget(margin_);
    row->addWidget(marginPercent_);
    row->addStretch();
    layout->addLayout(row);
    links31_ = AddCheck(layout, "Links31", T::Links31Check, false);
  }
  AddButtons(this, layout);
  // Half as wide again as the layout asks: a hint of 400 gives 600.
  resize(sizeHint().width() * 3 / 2, sizeHint().height());
}

// Parses the text with the family's own parser, whose result holds either the needs (alternative
// 0) or the error (alternative 1). The options are filled in either way, but an error discards the
// whole of needs.
std::optional<plandoc::Needs> TAllocateDialog::ReadNeeds() {
  const std::string text = needs_->toPlainText().toStdString();
  plandoc::Needs needs;
  std::optional<NeedLineError> error;
  if (v6_) {
    auto parsed = ParseNeed6Lines(text);
    if (auto* read = std::get_if<0>(&parsed))
      needs.ipv6 = std::move(*read);
    else
      error = std::get<1>(parsed);
    // The options are set by position, so the order here must follow the members of the options
    // type.
    needs.options6 = {inputOrder_->isChecked(), nibbles_->isChecked()};
  } else {
    auto parsed = ParseNeedLines(text);
    if (auto* read = std::get_if<0>(&parsed))
      needs.ipv4 = std::move(*read);
    else
      error = std::get<1>(parsed);
    needs.options = {inputOrder_->isChecked(), std::nullopt, links31_->isChecked()};
    // The margin stays empty unless its box is ticked, whatever number is shown: unticked at 20
    // means none, while ticked at 0 means a margin of zero.
    if (margin_->isChecked()) needs.options.margin = static_cast<std::uint32_t>(marginPercent_->value());
  }
  if (!error) return needs;
  MessageDlg(FrenchText(error->Message()), TMsgDlgType::mtWarning, mbOK);
  // An error may concern no particular line; its number is then not positive and nothing is
  // selected.
  if (error->line > 0) SelectLineOf(needs_, error->line);
  return std::nullopt;
}

// Makes one box for each differing field. An entry shows the value with its block, but its data is
// the block's text alone, since Choice answers with blocks and not values. Without a fixed block,
// the first entry is the one selected, as Qt does when a box receives its first item.
TJoinDialog::TJoinDialog(const plandoc::Net& cover, const std::vector<plandoc::DifferingField>& differences,
                         std::optional<plandoc::Net> fixed, QWidget* parent)
    : QDialog(parent), fixed_(fixed) {
  setObjectName(QStringLiteral("JoinDialog"));
  setWindowTitle(T::JoinTitle);
  auto* layout = new QVBoxLayout(this);
  auto* label = new QLabel(T::JoinLabel(Q(plandoc::NetText(cover))));
  label->setWordWrap(true);
  layout->addWidget(label);
  auto* form = new QFormLayout;
  for (const plandoc::DifferingField& differing : differences) {
    auto* box = new QComboBox;
    box->setObjectName(QStringLiteral("Choice_") + Q(std::string(plandoc::FieldKey(differing.field))));
    for (const auto& [net, value] : differing.values)
      box->addItem(FrenchText(value + " (" + plandoc::NetText(net) + ")"), Q(plandoc::NetText(net)));
    // The fixed block's own value first, as it is the one kept.
    if (fixed)
      for (int i = 0; i < box->count(); ++i)
        if (box->itemData(i).toString() == Q(plandoc::NetText(*fixed))) box->setCurrentIndex(i);
    box->setAccessibleName(FieldCaption(differing.field));
    form->addRow(FieldCaption(differing.field), box);
    choices_.push_back({differing.field, box});
    if (differing.field == Field::Note) {
      joinNotes_ = new QCheckBox(T::JoinNotes);
      joinNotes_->setObjectName(QStringLiteral("JoinNotes"));
      // The box is also the connection's context, so the connection ends with it and the lambda
      // cannot run on a deleted box.
      connect(joinNotes_, &QCheckBox::toggled, box, [box](bool joined) { box->setEnabled(!joined); });
      form->addRow(QString(), joinNotes_);
    }
  }
  layout->addLayout(form);
  AddButtons(this, layout);
}

// Reads the answer back from the boxes. joinNotes_ is null when the notes do not differ, hence the
// test before asking whether it is ticked.
plandoc::JoinChoice TJoinDialog::Choice() const {
  plandoc::JoinChoice choice{fixed_, {}, joinNotes_ && joinNotes_->isChecked()};
  for (const FieldChoice& c : choices_) {
    // Joined notes need no winner, so the disabled box's selection must not be passed on as a
    // pick.
    if (c.field == Field::Note && choice.joinNotes) continue;
    // This undoes the NetText stored with the entry; a box whose data does not parse adds no pick.
    const auto net = plandoc::ParseNet(c.box->currentData().toString().toStdString());
    if (net) choice.picks.emplace_back(c.field, *net);
  }
  return choice;
}

}  // namespace ventrolis
