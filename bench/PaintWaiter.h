// Runs the event loop until a widget has painted, so that a measure covers
// what the user sees and not only the request to show it.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

class PaintWaiter : public QObject {
 public:
  explicit PaintWaiter(QWidget* widget) : widget_(widget) { widget->installEventFilter(this); }
  void Wait() {
    painted_ = false;
    while (!painted_) QCoreApplication::processEvents(QEventLoop::AllEvents);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == widget_ && event->type() == QEvent::Paint) painted_ = true;
    return false;
  }

 private:
  QWidget* widget_;
  bool painted_ = false;
};
