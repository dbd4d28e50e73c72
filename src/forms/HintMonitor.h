// The application's current hint: the hint of the control under the mouse
// pointer, or of its nearest enclosing control that has one, re-evaluated
// once the event loop is idle after the pointer moves or a hint changes. Each
// window showing it connects to CurrentHintChanged with itself as context, so
// that closing one window leaves the others informed.
#pragma once

#include <QObject>
#include <QPoint>
#include <QString>

namespace ventrolis {

class THintMonitor : public QObject {
  Q_OBJECT
 public:
  static THintMonitor& Instance();

  QString Hint() const { return hint_; }

  // A control's hint changed: the current hint may change with it.
  void HintChanged();
  // Computes the current hint now.
  void Refresh();

 signals:
  void CurrentHintChanged();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void customEvent(QEvent* event) override;

 private:
  THintMonitor();
  void ScheduleRefresh();

  QString hint_;
  QPoint pointer_;
  bool pointerInside_ = false;
  bool refreshPending_ = false;
};

}  // namespace ventrolis
