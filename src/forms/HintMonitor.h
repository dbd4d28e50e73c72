// The application's current hint: the hint of the control under the mouse
// pointer, or of its nearest enclosing control that has one, re-evaluated
// once the event loop is idle after the pointer moves or a hint changes. A
// notice told about a control (a refusal's reason) stands in for it until the
// pointer goes over another control, the control is hidden, or the notice is
// withdrawn. Each
// window showing it connects to CurrentHintChanged with itself as context, so
// that closing one window leaves the others informed.
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace ventrolis {

class THintMonitor : public QObject {
  Q_OBJECT
 public:
  static THintMonitor& Instance();

  QString Hint() const { return hint_; }

  // A control's hint changed: the current hint may change with it.
  void HintChanged();
  // The notice about control, in place of any earlier one; an empty text
  // withdraws the notice if it is about control.
  void Tell(const QWidget* control, const QString& text);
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

  const QWidget* PointedAt() const;

  QString hint_;
  QString notice_;
  // The notice's control, and the control the pointer was over when it was
  // told: none once either is gone.
  QPointer<const QWidget> noticeAbout_;
  QPointer<const QWidget> noticeUnder_;
  QPoint pointer_;
  bool pointerInside_ = false;
  bool refreshPending_ = false;
};

}  // namespace ventrolis
