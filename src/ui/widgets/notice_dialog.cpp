/*
 * Shows one system notice in a dialog card with two buttons, both of which end in finish. That
 * method clears the pending notice, records its id if it was acknowledged, closes the dialog and
 * then tells the caller. The notice is held by value, so its id is still at hand when a button is
 * pressed.
 */
#include "ui/widgets/notice_dialog.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/global/global_info.h"
#include "core/utils/prefs/session_prefs.h"
#include "core/utils/string_ex.h"
#include "ui/widgets/dialog_card_parts.h"
#include "ui/widgets/elastic_dialog.h"
#include "ui/widgets/focus_text.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/theme.h"
#include "ui/widgets/toast.h"

namespace tallora {

NoticeDialog::NoticeDialog(SysNoticeEntity notice, std::function<void(bool)> onPress, QWidget* parent)
    : QWidget(parent), notice_(std::move(notice)), onPress_(std::move(onPress)) {
  QVBoxLayout* lay = buildDialogCard(this, QStringLiteral("notice_image"), ImageFormat::png, 0, 420,
                                     QMargins(20, 20, 20, 20));
  heading_ = new FocusText(QStringLiteral("您有一条新的系统消息，请查收~"));
  heading_->setStyle(16);
  lay->addWidget(heading_);
  // A notice without a title or content is treated as having an empty string there.
  title_ = new FocusText(StringEx::shownText(notice_.title.value_or(QString())));
  title_->setStyle(12, QColor(0xFF, 0x98, 0x00));
  lay->addWidget(title_);
  content_ = new FocusText(StringEx::shownText(notice_.content.value_or(QString())));
  content_->setStyle(12);
  content_->setWordWrap(true);
  content_->setContentsMargins(0, 5, 0, 5);
  lay->addWidget(boundedScroll(content_, 200));

  auto* row = new QHBoxLayout();
  row->setSpacing(8);
  known_ = roundDialogButton(QStringLiteral("我知道了"), false, 14);
  known_->setOnPressed([this] { finish(true); });
  close_ = roundDialogButton(QStringLiteral("关闭"), true, 14);
  close_->setOnPressed([this] { finish(false); });
  row->addWidget(known_, 1);
  row->addWidget(close_, 1);
  lay->addLayout(row);

  Toast::focus(heading_, true, 400);
}

ElasticDialogRoute* NoticeDialog::open(QWidget* context, SysNoticeEntity notice, std::function<void(bool)> onPress) {
  return showElasticDialog(new NoticeDialog(std::move(notice), std::move(onPress)), context, false);
}

void NoticeDialog::finish(bool acknowledge) {
  // Both buttons clear the pending notice, but only the acknowledging one stores its id, with 0
  // standing in for a missing id.
  GlobalInfo::sysNotice.reset();
  if (acknowledge) SpUtil::set(Prefs::lastNoticeSysId, notice_.id.value_or(0));
  // Copied to a local so that the call after closing does not depend on this dialog's members.
  auto onPress = onPress_;
  closeDialogOf(this);
  if (onPress) onPress(false);
}

}  // namespace tallora
