/*
 * Edits the share card of the official account as a working copy and writes it back to the session
 * only after the server accepted it. Opening copies the session's record into the presenter, and
 * the rows are drawn from that copy. The title stays in its text field until a save, the
 * description goes straight to the presenter, and the picture lives on the page beside the stored
 * address. A save compares those two to decide whether to upload, keep or clear, then posts and
 * closes the page.
 */
#include "ui/pages/wechat/wechat_share_page.h"

#include <QVBoxLayout>

#include "core/endpoints/account/wx_endpoints.h"
#include "core/global/global_info.h"
#include "core/net/dio_utils.h"
#include "core/utils/when_called.h"
#include "ui/framework/delete_question.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/picked_picture.h"
#include "ui/framework/utils.h"
#include "ui/pages/wechat/wechat_pictures.h"
#include "ui/widgets/base_scaffold.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/image_picker.h"
#include "ui/widgets/layout_pieces.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/text_field_item.h"
#include "ui/widgets/toast.h"
#include "ui/framework/page_wait.h"

namespace tallora {

// A missing record and a missing field both read as empty text, so the page can open without a
// session record.
void WeChatSharePresenter::load() {
  const auto& boss = GlobalInfo::wxBoss;
  title = boss ? boss->wxTitle.value_or(QString()) : QString();
  description = boss ? boss->wxDesc.value_or(QString()) : QString();
  stored = boss ? boss->wxImg.value_or(QString()) : QString();
}

WeChatShareEditPage::WeChatShareEditPage(QWidget* parent) : BasePage(parent) {
  setObjectName(QStringLiteral("WeChatShareEditPage"));
}

void WeChatShareEditPage::initState() {
  BasePage::initState();
  WeChatSharePresenter* p = share();
  p->load();
  // Both start equal; a later difference between `picture` and `stored` is how a save recognises a
  // newly picked file.
  picture = p->stored;
  title_ = new TextEditController(QStringLiteral("title"), QStringLiteral("标题"), {.maxLength = 20, .text = p->title}, this);
  descRow_ = new ClickMultipleItem(QStringLiteral("描述"), QString(), [this] {
    NavigatorUtils::goInputTextPage(
        this, QStringLiteral("描述"), QStringLiteral("请填写描述"), share()->description,
        [this](const QVariant& t) {
          // A result that is not a QString, such as an invalid QVariant, leaves the description as
          // it was. An empty QString passes and clears it.
          if (t.metaType() != QMetaType::fromType<QString>()) return;
          share()->description = t.toString();
          redraw();
        },
        300);
  });
  pictureRow_ = new ClickItem(QStringLiteral("图片"), QString(), [this] { choosePicture(); });
  save_ = new MyButton(QStringLiteral("保存"));
  save_->setOnPressed([this] { whileOpen(this, saveOrUpdate()); });
  auto* body = new QWidget();
  auto* col = new QVBoxLayout(body);
  col->setContentsMargins(12, 8, 12, 8);
  col->addWidget(new TextFieldItem(title_));
  col->addWidget(descRow_);
  col->addWidget(pictureRow_);
  col->addStretch(1);
  col->addWidget(paddedBox(save_, QMargins(16, 8, 16, 12)));
  MyAppBar::Options bar;
  bar.title = QStringLiteral("公众号分享卡片设置");
  BaseScaffold::Options so;
  so.appBar = new MyAppBar(std::move(bar));
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(new BaseScaffold(new MyScrollView({body}), so));
  // The two rows were built with empty texts, so this first call fills them from the loaded copy.
  redraw();
}

void WeChatShareEditPage::redraw() {
  // The row pointer is null until initState has built it, and again once the widget is destroyed.
  if (!descRow_) return;
  descRow_->setSubTitle(share()->description);
  pictureRow_->setContent(picture.isEmpty() ? QStringLiteral("未设置，点击设置") : QStringLiteral("已设置，点击修改"));
}

void WeChatShareEditPage::choosePicture() {
  // "修改图片" while an address is stored, even after the picture was removed here.
  QList<ObjectItemEntity> rows{
      ObjectItemEntity(0, share()->stored.isEmpty() ? QStringLiteral("添加图片") : QStringLiteral("修改图片")),
      ObjectItemEntity(1, QStringLiteral("删除图片"))};
  rows[0].entity = qint64(0);
  rows[1].entity = qint64(1);
  DialogSelectUtils::showListSelectDialog<qint64>(this, QStringLiteral("操作菜单"), rows, [this](std::optional<qint64> v) {
    // No choice means no change; 1 removes, and the remaining value 0 goes on to the file dialog.
    if (!v) return;
    if (*v == 1) {
      whileOpen(this, removePicture());
      return;
    }
    // The file dialog belongs to the window: its answer may come after the page closed.
    QPointer<WeChatShareEditPage> self(this);
    ImagePicker::pickImage(this, [self](const QString& path) {
      if (!self) return;
      self->picture = path;
      self->redraw();
    });
  });
}

// Clears only the page's picture. `stored` keeps its address, and the server hears of the removal
// with the next save.
QCoro::Task<> WeChatShareEditPage::removePicture() {
  auto asking = pageAsk(this, QString(), deleteQuestion(QStringLiteral("图片")));
  if (!co_await asking) co_return;
  Toast::show(QStringLiteral("已删除！"));
  picture.clear();
  redraw();
}

QCoro::Task<> WeChatShareEditPage::saveOrUpdate() {
  WeChatSharePresenter* p = share();
  if (!p || saving_) co_return;
  QPointer<WeChatShareEditPage> self(this);  // a failed upload gives no address either
  // Set before the first wait, so that a second press during an upload or the post returns at the
  // check above.
  saving_ = true;
  // Read once before any wait, so the title posted and the title put into the session are the same
  // text.
  const QString title = title_->getText();
  const QString stored = p->stored;
  // The stored address is the fallback. With "A" stored: an untouched picture posts "A", a removed
  // one posts empty text, a local file posts its new address, and a failed upload posts "A" again.
  QString posted = stored;
  if (picture.isEmpty()) {
    posted.clear();
  } else if (picture != stored && wechat_pictures::isLocal(picture)) {
    auto uploading = uploadPicture(*p, picture, wechat_pictures::uploadBaseName("wechatshare"));
    const QString address = co_await uploading;
    if (!self) co_return;
    if (!address.isEmpty()) posted = address;
  }
  const qint64 cloudId = GlobalInfo::store ? GlobalInfo::store->cloudId.value_or(0) : 0;
  PageRequestOptions o;
  // Sends this request through the zelra client by way of the request's options.
  o.dio = &DioUtils::zelraDio();
  auto posting = p->pageRequest<Json>(endpoints::account::kWxSetoption.url(),
                                      Json{{"wxImg", posted.toStdString()},
                                           {"wxTitle", title.toStdString()},
                                           {"wxDesc", p->description.toStdString()},
                                           {"cloudid", cloudId}},
                                      o);
  const NetResult<BaseEntity<Json>> done = co_await posting;
  if (!self) co_return;
  // Released before the result is examined, so a refused post can be tried again from the same
  // page.
  saving_ = false;
  if (!done) co_return;
  // The session follows only an accepted save, so the next `load` starts from what was posted.
  // Without a record there is nothing to update.
  if (GlobalInfo::wxBoss) {
    GlobalInfo::wxBoss->wxImg = posted;
    GlobalInfo::wxBoss->wxTitle = title;
    GlobalInfo::wxBoss->wxDesc = p->description;
  }
  auto tip = pageTip(this, QStringLiteral("保存成功"));
  if (co_await tip) NavigatorUtils::goBack(this);
}

}  // namespace tallora
