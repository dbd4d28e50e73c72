#include "forms/HintMonitor.h"

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

#include "forms/Controls.h"

namespace ventrolis {

namespace {

const QEvent::Type RefreshEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

QString HintOfChain(const QWidget* widget) {
  for (; widget != nullptr; widget = widget->parentWidget()) {
    const QString hint = Hint(widget);
    if (!hint.isEmpty()) return hint;
  }
  return {};
}

}  // namespace

THintMonitor& THintMonitor::Instance() {
  static THintMonitor* monitor = new THintMonitor;
  return *monitor;
}

THintMonitor::THintMonitor() { qApp->installEventFilter(this); }

void THintMonitor::HintChanged() { ScheduleRefresh(); }

void THintMonitor::Tell(const QWidget* control, const QString& text) {
  if (text.isEmpty() && noticeAbout_ != control) return;
  notice_ = text;
  noticeAbout_ = text.isEmpty() ? nullptr : control;
  noticeUnder_ = PointedAt();
  ScheduleRefresh();
}

const QWidget* THintMonitor::PointedAt() const { return pointerInside_ ? QApplication::widgetAt(pointer_) : nullptr; }

void THintMonitor::ScheduleRefresh() {
  // Requests made while one is posted join it: ten mouse moves in a row cost one lookup.
  if (refreshPending_) return;
  refreshPending_ = true;
  QCoreApplication::postEvent(this, new QEvent(RefreshEvent), Qt::LowEventPriority);
}

void THintMonitor::customEvent(QEvent* event) {
  if (event->type() != RefreshEvent) return;
  // Cleared before Refresh, so that a slot answering CurrentHintChanged can schedule another pass.
  refreshPending_ = false;
  Refresh();
}

void THintMonitor::Refresh() {
  const QWidget* under = PointedAt();
  // A notice about a control no longer shown (its tab left) would blame what
  // the window now shows.
  if (under != noticeUnder_ || (noticeAbout_ && !noticeAbout_->isVisible())) noticeAbout_ = nullptr;
  const QString hint = noticeAbout_ ? notice_ : HintOfChain(under);
  if (hint == hint_) return;
  hint_ = hint;
  emit CurrentHintChanged();
}

// Watches the windows themselves, so that the pointer is followed over
// disabled controls too, as their hints still show.
bool THintMonitor::eventFilter(QObject* watched, QEvent* event) {
  // A page shown or hidden under a resting pointer changes what it is over.
  if (event->type() == QEvent::Show || event->type() == QEvent::Hide) ScheduleRefresh();
  if (!watched->isWindowType()) return false;
  switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
      pointer_ = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
      pointerInside_ = true;
      ScheduleRefresh();
      break;
    case QEvent::Enter:
      pointer_ = static_cast<QEnterEvent*>(event)->globalPosition().toPoint();
      pointerInside_ = true;
      ScheduleRefresh();
      break;
    case QEvent::Leave:
      pointerInside_ = false;
      ScheduleRefresh();
      break;
    default:
      break;
  }
  // The filter observes without consuming: returning true would keep the event from its receiver.
  return false;
}

}  // namespace ventrolis
