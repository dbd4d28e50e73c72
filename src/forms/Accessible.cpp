/*
 * Supplies screen readers with descriptions of widgets and tells them when those change. A factory
 * registered with Qt picks a reading by class name or by marks that the public functions set on
 * the widget as dynamic properties. Qt keeps a reading once made, so a mark has to be there first.
 * Announced descriptions take another path: they are stored at once, queued in one shared object,
 * and sent as events when a posted event comes round.
 */
#include "forms/Accessible.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <utility>
#include <vector>

#include "forms/Controls.h"

namespace ventrolis {

namespace {

// Marks read back by Reading. A widget without one gives an invalid variant, which toBool() turns
// into false.
const char* const OneTextProperty = "ventrolisOneText";
const char* const FrameProperty = "ventrolisFrame";
const char* const NeverShownProperty = "ventrolisNeverShown";
const char* const HoldsNeverShownProperty = "ventrolisHoldsNeverShown";

// A reading whose children are the objects it lists, in their order.
class TListedChildrenReading : public QAccessibleWidget {
 public:
  using QAccessibleWidget::QAccessibleWidget;
  int childCount() const override { return static_cast<int>(Children().size()); }
  QAccessibleInterface* child(int index) const override {
    // The list is built anew at each call, so an index from an earlier childCount() may no longer
    // exist; it then gives null.
    const QObjectList children = Children();
    return index >= 0 && index < children.size() ? QAccessible::queryAccessibleInterface(children[index]) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child ? static_cast<int>(Children().indexOf(child->object())) : -1;
  }

 protected:
  virtual QObjectList Children() const = 0;
};

// Named by its caption, as every control is; its value is the text shown.
// Its children are those a reader expects of a combo box: the list of its
// items, then the text field typed into.
class TComboBoxReading : public TListedChildrenReading {
 public:
  explicit TComboBoxReading(QWidget* combo) : TListedChildrenReading(combo, QAccessible::ComboBox) {}
  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Value) return Combo()->Text();
    return QAccessibleWidget::text(kind);
  }
  QStringList actionNames() const override {
    return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
  }
  void doAction(const QString& name) override {
    // Both actions toggle the list: they close it when it is open and open it otherwise.
    if (name != showMenuAction() && name != pressAction()) return QAccessibleWidget::doAction(name);
    if (Combo()->view()->isVisible())
      Combo()->hidePopup();
    else
      Combo()->showPopup();
  }

 private:
  // The cast holds because Reading makes this class only for the class name ventrolis::TComboBox,
  // which Qt also tries for classes derived from it.
  TComboBox* Combo() const { return static_cast<TComboBox*>(widget()); }
  QObjectList Children() const override {
    QObjectList children{Combo()->view()};
    if (Combo()->lineEdit()) children << Combo()->lineEdit();
    return children;
  }
};

// A container without the controls that never show: a screen reader meets
// only what the eye meets.
class TShownChildrenReading : public TListedChildrenReading {
 public:
  explicit TShownChildrenReading(QWidget* container)
      : TListedChildrenReading(container, Role(container), Caption(container)) {}

 private:
  static QAccessible::Role Role(QWidget* container) {
    return qobject_cast<QGroupBox*>(container) ? QAccessible::Grouping : QAccessible::Client;
  }
  static QString Caption(QWidget* container) {
    const auto* group = qobject_cast<QGroupBox*>(container);
    // A name given here would win over the widget's accessible name, so it stays empty when there
    // is one. The mnemonic mark goes: "&Masque" is read "Masque".
    return group && group->accessibleName().isEmpty() ? QString(group->title()).remove(QLatin1Char('&')) : QString();
  }
  QObjectList Children() const override {
    QObjectList shown;
    for (QWidget* child : widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (!child->isWindow() && !child->property(NeverShownProperty).toBool()) shown << child;
    return shown;
  }
};

class TOneTextReading : public QAccessibleWidget {
 public:
  explicit TOneTextReading(QWidget* container) : QAccessibleWidget(container, QAccessible::StaticText) {}
  int childCount() const override { return 0; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
};

// Qt calls this with the object's own class name, then with those of its base classes, and owns
// what it returns. The first match wins: a container marked both as one text and as holding hidden
// controls reads as one text. Null leaves the widget to Qt's other factories.
QAccessibleInterface* Reading(const QString& className, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (!widget) return nullptr;
  if (className == QLatin1String("ventrolis::TComboBox")) return new TComboBoxReading(widget);
  if (widget->property(OneTextProperty).toBool()) return new TOneTextReading(widget);
  if (widget->property(FrameProperty).toBool()) return new QAccessibleWidget(widget, QAccessible::Window);
  if (widget->property(HoldsNeverShownProperty).toBool()) return new TShownChildrenReading(widget);
  return nullptr;
}

AnnouncementHandler& Handler() {
  static AnnouncementHandler handler;
  return handler;
}

void Send(QWidget* control, QAccessible::Event type) {
  if (Handler()) return Handler()(control, type);
  QAccessibleEvent event(control, type);
  QAccessible::updateAccessibility(&event);
}

// The controls given a description since the event loop was last idle, each
// with the one a screen reader was told before.
class TAnnouncer : public QObject {
 public:
  static TAnnouncer& Instance() {
    static auto* announcer = new TAnnouncer;
    return *announcer;
  }

  // Keeps the first description found per control. Going from "a" to "b" and back to "a" within
  // one handler leaves one entry with "a": no description change is sent, only the alert.
  void Described(QWidget* control, const QString& before) {
    const auto same = [control](const Pending& pending) { return pending.control == control; };
    if (std::any_of(pending_.begin(), pending_.end(), same)) return;
    // Tested before the entry is added, so that one event serves the whole batch.
    if (pending_.empty()) QCoreApplication::postEvent(this, new QEvent(QEvent::User), Qt::LowEventPriority);
    pending_.push_back({control, before});
  }

 protected:
  void customEvent(QEvent*) override {
    // The list is emptied before anything is sent: an Announce made during the loop then starts a
    // new batch with its own event, and cannot disturb the iteration.
    for (const Pending& pending : std::exchange(pending_, {})) {
      QWidget* control = pending.control;
      // The control was destroyed while its entry waited.
      if (!control) continue;
      const QString description = control->accessibleDescription();
      if (description != pending.told) Send(control, QAccessible::DescriptionChanged);
      if (!description.isEmpty() && control->isVisible()) Send(control, QAccessible::Alert);
    }
  }

 private:
  struct Pending {
    QPointer<QWidget> control;
    QString told;
  };
  std::vector<Pending> pending_;
};

}  // namespace

void Announce(QWidget* control, const QString& description) {
  const QString before = control->accessibleDescription();
  // Only empty over empty stops here. The same non-empty text again goes on, and gives another
  // alert without a description change.
  if (before.isEmpty() && description.isEmpty()) return;
  control->setAccessibleDescription(description);
  TAnnouncer::Instance().Described(control, before);
}

void SetAnnouncementHandler(AnnouncementHandler handler) { Handler() = std::move(handler); }

void InstallAccessibleReadings() {
  // A static's initialiser runs once, so later calls register nothing.
  static const bool installed = (QAccessible::installFactory(Reading), true);
  (void)installed;
}

// Call it before the container is first shown or read: a reading already made is not replaced
// here.
void ReadAsOneText(QWidget* container) {
  InstallAccessibleReadings();
  container->setProperty(OneTextProperty, true);
}

void ReadAsFrame(QWidget* window) {
  InstallAccessibleReadings();
  window->setProperty(FrameProperty, true);
}

void HideForGood(QWidget* control) {
  InstallAccessibleReadings();
  control->hide();
  control->setProperty(NeverShownProperty, true);
  QWidget* parent = control->parentWidget();
  // One mark per parent is enough: its reading lists the children afresh each time, and so leaves
  // out a second control as soon as that one is marked.
  if (!parent || parent->property(HoldsNeverShownProperty).toBool()) return;
  // Set before the query below, which makes a reading when there is none. Either way the reading
  // is then deleted, and the next query makes one that honours the mark.
  parent->setProperty(HoldsNeverShownProperty, true);
  // Qt makes a reading as soon as a widget shows, even with no reader about:
  // a reading made before would still list the control.
  if (const QAccessible::Id made = QAccessible::uniqueId(QAccessible::queryAccessibleInterface(parent)))
    QAccessible::deleteAccessibleInterface(made);
}

}  // namespace ventrolis
