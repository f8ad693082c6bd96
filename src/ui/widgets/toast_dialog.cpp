/*
 * Shows a message in a scrolling frame without title or cancel button, where the frame's button
 * and the Enter key handler both lead to onPress. The text takes the focus when the dialog opens.
 */
#include "ui/widgets/toast_dialog.h"

#include <QVBoxLayout>

#include "core/utils/string_ex.h"
#include "ui/widgets/base_dialog.h"
#include "ui/widgets/elastic_dialog.h"
#include "ui/widgets/focus_text.h"
#include "ui/widgets/layout_pieces.h"

namespace tallora {

ToastDialog::ToastDialog(std::function<void()> onPressed, const QString& message, QWidget* parent)
    : QWidget(parent), onPressed_(std::move(onPressed)) {
  ElasticDialogRoute::markBackdrop(this);
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  text_ = new FocusText(StringEx::shownText(message));
  text_->setStyle(14);
  text_->setCenter(true);
  text_->setTextAlign(Qt::AlignLeft | Qt::AlignVCenter);
  text_->setPadding(6);
  text_->setAutofocus(true);
  auto* keys = new ConfirmKeyCode([this] { onPress(); }, nullptr, text_);
  auto* scroll = new MyScrollView({keys}, QMargins(16, 16, 16, 16));
  BaseDialog::Options fo;
  fo.hiddenTitle = true;
  fo.hiddenCancel = true;
  frame_ = new BaseDialog(scroll, [this] { onPress(); }, QString(), std::move(fo), this);
  lay->addWidget(frame_);
}

void ToastDialog::onPress() {
  // The action is copied out because closing may destroy this dialog and onPressed_ with it; it
  // runs last, so it can open another dialog after this one was told to close.
  const auto action = onPressed_;
  closeDialogOf(this);
  if (action) action();
}

}  // namespace tallora
