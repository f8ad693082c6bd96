#pragma once

// Messages from anywhere (also from code without a window of its own): a small modal
// message dialog over the page on top of the root navigator, closed by the user. There is
// no fading toast; `toast` only speaks. `focus` places the focus after a delay.

#include <QString>
#include <functional>
#include <qcoro/qcorotask.h>

class QWidget;

namespace tallora {

class ElasticDialogRoute;

class Toast {
 public:
  // Opens the message dialog and returns at once; an empty message opens nothing.
  static void show(const QString& message);

  // Opens the message dialog; completes when it has closed (by its button, Enter or
  // Escape), after running `callback`. Without a context it uses the root navigator;
  // without that it shows nothing.
  static QCoro::Task<void> showTipDialog(const QString& message,
                                         std::function<void()> callback = {},
                                         QWidget* context = nullptr);

  // Opens a `ToastDialog` whose button (or Enter) closes it and runs `action`. A click
  // beside it closes it, without the action, only with `barrier`.
  static ElasticDialogRoute* showDialog(QWidget* context, const QString& message,
                                        std::function<void()> action, bool barrier = false);

  // Speaks the text; nothing is shown.
  static void toast(const QString& text);
  // Where spoken text goes (the speech layer installs itself).
  static void setSpeaker(std::function<void(const QString&)> speaker);

  // Requests the focus for `w` after `firstMilliseconds`, counted from its first frame
  // when `afterFirstFrame`. Nothing happens once `w` is gone.
  static void focus(QWidget* w, bool afterFirstFrame, int firstMilliseconds = 400);
};

}  // namespace tallora
