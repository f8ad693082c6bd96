#include "ui/widgets/notice_dialog.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/global/global_info.h"
#include "platform/prefs/preference_store.h"
#include "ui/framework/elastic_dialog.h"
#include "ui/framework/theme.h"
#include "ui/framework/toast.h"
#include "ui/widgets/dialog_header_image.h"
#include "ui/widgets/focus_text.h"
#include "ui/widgets/my_button.h"

namespace tallora {
namespace {

const QString kLastNoticeSysId = QStringLiteral("last_notice_sys_id");

MyButton* rowButton(const QString& text, bool filled) {
  auto* b = new MyButton(text);
  b->setFontSize(14);
  b->setMinHeight(40);
  b->setMinWidth(MyButton::kFullWidth);
  b->setPadding(QMargins(16, 0, 16, 0));
  b->setRadius(18);
  b->setDisabledTextColor(Qt::white);
  b->setDisabledBackgroundColor(argb(0xFF999999));
  const QColor primary = ThemeExtension::primaryColor();
  b->setTextColor(filled ? QColor(Qt::white) : primary);
  b->setBackgroundColor(filled ? primary : QColor(Qt::transparent));
  return b;
}

}  // namespace

NoticeDialog::NoticeDialog(SysNoticeEntity notice, std::function<void(bool)> onPress, QWidget* parent)
    : QWidget(parent), notice_(std::move(notice)), onPress_(std::move(onPress)) {
  ElasticDialogRoute::markBackdrop(this);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(20, 20, 20, 20);
  outer->addStretch(1);

  auto* card = new QWidget();
  card->setMaximumWidth(420);
  auto* cardLay = new QVBoxLayout(card);
  cardLay->setContentsMargins(0, 0, 0, 0);
  cardLay->setSpacing(0);
  cardLay->addWidget(new DialogHeaderImage(QStringLiteral("notice_image"), ImageFormat::png));

  auto* body = new DialogBodyCard();
  auto* lay = new QVBoxLayout(body);
  lay->setContentsMargins(15, 15, 15, 15);
  lay->setSpacing(8);
  heading_ = new FocusText(QStringLiteral("您有一条新的系统消息，请查收~"));
  heading_->setStyle(16);
  lay->addWidget(heading_);
  title_ = new FocusText(notice_.title.value_or(QString()));
  title_->setStyle(12, QColor(0xFF, 0x98, 0x00));
  lay->addWidget(title_);
  content_ = new FocusText(notice_.content.value_or(QString()));
  content_->setStyle(12);
  content_->setWordWrap(true);
  auto* scroll = new QScrollArea();
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setMaximumHeight(200);
  scroll->setContentsMargins(0, 5, 0, 5);
  scroll->setWidget(content_);
  scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
  lay->addWidget(scroll);

  auto* row = new QHBoxLayout();
  row->setSpacing(8);
  known_ = rowButton(QStringLiteral("我知道了"), false);
  known_->setOnPressed([this] { finish(true); });
  close_ = rowButton(QStringLiteral("关闭"), true);
  close_->setOnPressed([this] { finish(false); });
  row->addWidget(known_, 1);
  row->addWidget(close_, 1);
  lay->addLayout(row);

  cardLay->addWidget(body);
  auto* centre = new QHBoxLayout();
  centre->addStretch(1);
  centre->addWidget(card, 4);
  centre->addStretch(1);
  outer->addLayout(centre);
  outer->addStretch(1);
  Toast::focus(heading_, true, 400);
}

ElasticDialogRoute* NoticeDialog::open(QWidget* context, SysNoticeEntity notice, std::function<void(bool)> onPress) {
  return showElasticDialog(new NoticeDialog(std::move(notice), std::move(onPress)), context, false);
}

void NoticeDialog::finish(bool acknowledge) {
  GlobalInfo::sysNotice.reset();
  if (acknowledge) PreferenceStore::instance().putInt(kLastNoticeSysId, notice_.id.value_or(0));
  auto onPress = onPress_;
  closeDialogOf(this);
  if (onPress) onPress(false);
}

}  // namespace tallora
