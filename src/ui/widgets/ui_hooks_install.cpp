/*
 * Connects the hooks of the core code to the toast and progress dialogs, filling only empty slots,
 * so a test can put in its own hook first. The two progress hooks share one list of opened boxes,
 * which works as a stack.
 */
#include "ui/widgets/ui_hooks_install.h"

#include <QList>
#include <QPointer>

#include "core/global/ui_hooks.h"
#include "ui/widgets/elastic_dialog.h"
#include "ui/widgets/navigator.h"
#include "ui/widgets/progress_dialog.h"
#include "ui/widgets/toast.h"
#include "ui/widgets/toast_dialog.h"

namespace tallora {
namespace {

// The loading boxes the session opened, last first.
QList<QPointer<ElasticDialogRoute>>& sessionBoxes() {
  static QList<QPointer<ElasticDialogRoute>> boxes;
  return boxes;
}

}  // namespace

void installUiHooks() {
  UiHooks& h = uiHooks();
  if (!h.toastShow) h.toastShow = [](const QString& text) { Toast::show(text); };
  if (!h.toastSpeak) h.toastSpeak = [](const QString& text) { Toast::toast(text); };
  if (!h.toastShowTipDialog)
    h.toastShowTipDialog = [](QString text) { return Toast::showTipDialog(text); };
  if (!h.toastCancel)
    h.toastCancel = [] {
      Navigator* nav = Navigator::root();
      if (!nav) return;
      // Only dialog routes whose content is a ToastDialog are closed; pages and other dialogs on
      // the navigator stay.
      for (QWidget* e : nav->entries()) {
        auto* route = qobject_cast<ElasticDialogRoute*>(e);
        if (route && qobject_cast<ToastDialog*>(route->content())) route->closeWith();
      }
    };
  if (!h.showProgress)
    h.showProgress = [] {
      Navigator* nav = Navigator::root();
      if (!nav || !nav->window()) return;
      sessionBoxes().append(ProgressDialog::open(nav->window()));
    };
  if (!h.closeProgress)
    h.closeProgress = [] {
      auto& boxes = sessionBoxes();
      // Boxes that closed some other way leave null pointers, which are skipped. With A open and B
      // already gone, B is dropped, A is closed and the loop ends, so one call closes at most one
      // box.
      while (!boxes.isEmpty()) {
        QPointer<ElasticDialogRoute> box = boxes.takeLast();
        if (box) {
          box->closeWith();
          return;
        }
      }
    };
}

}  // namespace tallora
