#include "forms/Accessible.h"

#include <QAccessibleWidget>
#include <QWidget>

#include "forms/Controls.h"

namespace ventrolis {

namespace {

const char* const OneTextProperty = "ventrolisOneText";
const char* const FrameProperty = "ventrolisFrame";

// Named by its caption, as every control is; its value is the text shown.
class TComboBoxReading : public QAccessibleWidget {
 public:
  explicit TComboBoxReading(QWidget* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}
  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Value) return static_cast<const TComboBox*>(widget())->Text();
    return QAccessibleWidget::text(kind);
  }
};

class TOneTextReading : public QAccessibleWidget {
 public:
  explicit TOneTextReading(QWidget* container) : QAccessibleWidget(container, QAccessible::StaticText) {}
  int childCount() const override { return 0; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
};

QAccessibleInterface* Reading(const QString& className, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (!widget) return nullptr;
  if (className == QLatin1String("ventrolis::TComboBox")) return new TComboBoxReading(widget);
  if (widget->property(OneTextProperty).toBool()) return new TOneTextReading(widget);
  if (widget->property(FrameProperty).toBool()) return new QAccessibleWidget(widget, QAccessible::Window);
  return nullptr;
}

}  // namespace

void InstallAccessibleReadings() {
  static const bool installed = (QAccessible::installFactory(Reading), true);
  (void)installed;
}

void ReadAsOneText(QWidget* container) {
  InstallAccessibleReadings();
  container->setProperty(OneTextProperty, true);
}

void ReadAsFrame(QWidget* window) {
  InstallAccessibleReadings();
  window->setProperty(FrameProperty, true);
}

}  // namespace ventrolis
