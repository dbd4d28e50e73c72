// The application's current hint: the hint of the control under the mouse
// pointer, or of its nearest enclosing control that has one, re-evaluated
// once the event loop is idle after the pointer moves or a hint changes.
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <functional>

class THintMonitor : public QObject {
  Q_OBJECT
 public:
  static THintMonitor& Instance();

  QString Hint() const { return hint_; }
  // Runs each time the current hint changes.
  std::function<void()> OnHint;

  // A control's hint changed: the current hint may change with it.
  void HintChanged();
  // Computes the current hint now.
  void Refresh();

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
