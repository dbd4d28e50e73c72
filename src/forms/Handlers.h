// A control's handler: a function bound to a context object, which runs only
// while that context lives. A window binds its controls' handlers to a plain
// QObject it holds as a member; members go before the window's base class
// tears the controls down and sends them its last focus and activation
// events, so no handler ever reaches a window half destroyed, and teardown
// has nothing to disarm.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <utility>

namespace ventrolis {

template <class Signature>
class ControlHandler;

template <class R, class... Args>
class ControlHandler<R(Args...)> {
 public:
  ControlHandler() = default;
  template <class F>
  ControlHandler(QObject& context, F&& function) : context_(&context), function_(std::forward<F>(function)) {}

  explicit operator bool() const { return context_ && function_; }
  // Runs the function while its context lives; otherwise returns R().
  R operator()(Args... args) const {
    if (!*this) return R();
    return function_(args...);
  }
  // Another function bound to the same context, for code that watches
  // handlers run; empty once the context is gone.
  template <class F>
  ControlHandler Rebound(F&& function) const {
    return context_ ? ControlHandler(*context_, std::forward<F>(function)) : ControlHandler();
  }

 private:
  QPointer<QObject> context_;
  std::function<R(Args...)> function_;
};

}  // namespace ventrolis
