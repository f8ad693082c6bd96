#include "ui/widgets/confirm_dialog.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "core/utils/string_ex.h"
#include "ui/widgets/base_dialog.h"
#include "ui/widgets/elastic_dialog.h"
#include "ui/widgets/focus_text.h"
#include "ui/widgets/layout_pieces.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/theme.h"
#include "ui/widgets/toast.h"

namespace tallora {
namespace {
bool g_escGuard = false;
}  // namespace

bool ConfirmDialog::escGuard() { return g_escGuard; }
void ConfirmDialog::setEscGuard(bool on) { g_escGuard = on; }

ConfirmDialog::ConfirmDialog(std::function<void()> onConfirm, Options options, QWidget* parent)
    : QWidget(parent), onConfirm_(std::move(onConfirm)), options_(std::move(options)) {
  ElasticDialogRoute::markBackdrop(this);
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);

  text_ = new FocusText(StringEx::shownText(options_.content));
  text_->setStyle(14);
  text_->setTextAlign(Qt::AlignLeft | Qt::AlignVCenter);
  text_->setFocusColor(argb(0xFFCFD8DC));
  QWidget* body = paddedBox(text_, QMargins(15, 15, 15, 0));

  const int mode = options_.escape;
  auto confirmThenClose = [this] { closeThen(onConfirm_); };
  auto cancelThenClose = [this] { closeThen(options_.onCancel); };
  auto cancelOnly = [this] {
    if (options_.onCancel) options_.onCancel();
  };
  std::function<void()> onEnter = mode == 0 ? std::function<void()>(confirmThenClose)
                                            : std::function<void()>(cancelThenClose);
  std::function<void()> onEsc = mode == 1 ? std::function<void()>(confirmThenClose)
                                          : std::function<void()>(cancelOnly);
  auto* keys = new ConfirmKeyCode(onEnter, onEsc, body);

  BaseDialog::Options fo;
  // A title is shown when the caller gives one (an empty one shows no bar); the question
  // itself takes the focus, so it is read at once.
  fo.autoFocusTitle = false;
  fo.confirmBtnText = options_.confirmText;
  fo.cancelBtnText = options_.cancelText;
  fo.onCancel = options_.onCancel;
  if (!options_.buttons.isEmpty()) {
    auto* row = new QWidget();
    auto* rl = new QHBoxLayout(row);
    rl->setContentsMargins(0, 0, 0, 0);
    rl->setSpacing(0);
    for (int i = 0; i < options_.buttons.size(); ++i) {
      rl->addWidget(makeDialogButton(options_.buttons[i], ThemeExtension::primaryColor(),
                                     [this, i] {
                                       auto cb = options_.btnsCallback;
                                       closeThen([cb, i] {
                                         if (cb) cb(i);
                                       });
                                     },
                                     16, row),
                    1);
    }
    fo.bottomChild = row;
  }
  frame_ = new BaseDialog(keys, confirmThenClose, options_.title, std::move(fo), this);
  lay->addWidget(frame_);
}

ConfirmDialog::~ConfirmDialog() { closed(); }

ElasticDialogRoute* ConfirmDialog::open(QWidget* context, std::function<void()> onConfirm,
                                        Options options) {
  return showElasticDialog(new ConfirmDialog(std::move(onConfirm), std::move(options)), context,
                           false);
}

QCoro::Task<bool> ConfirmDialog::ask(QWidget* context, Options options) {
  auto confirmed = std::make_shared<bool>(false);
  QPointer<ElasticDialogRoute> route =
      open(context, [confirmed] { *confirmed = true; }, std::move(options));
  if (!route) co_return false;
  auto closing = route->result();
  co_await closing;
  co_return *confirmed;
}

void ConfirmDialog::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (opened_) return;
  opened_ = true;
  Toast::focus(text_, true, 450);
  if (options_.escape == 1) {
    setEscGuard(true);
    guardRaised_ = true;
  }
  if (auto* route = ElasticDialogRoute::of(this))
    connect(route, &ElasticDialogRoute::closedWith, this, &ConfirmDialog::closed);
}

void ConfirmDialog::closed() {
  if (guardRaised_) {
    guardRaised_ = false;
    setEscGuard(false);
  }
}

void ConfirmDialog::closeThen(const std::function<void()>& fn) {
  // The dialog goes first; the action may open the next one.
  const std::function<void()> action = fn;
  closeDialogOf(this);
  closed();
  if (action) action();
}

}  // namespace tallora
