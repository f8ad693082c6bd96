/*
 * Lists the automatic replies, saves the universal one from a quick entry, and adds, edits or
 * deletes a single reply. The list's add menu leads either to the ordinary add route or through a
 * text input to saveUniversal, which posts by the presenter and patches the loaded rows itself.
 * The single-reply page keeps the typed texts in its own fields, redraws both rows when the mode
 * changes, and hands the saved record or a delete marker back on closing. Both ways of saving
 * choose between the same two endpoints, update and create, and a failed request leaves the rows
 * or page as they are.
 */
#include "ui/pages/wechat/wx_reply_pages.h"

#include <QLabel>
#include <QVBoxLayout>

#include "core/endpoints/account/wx_endpoints.h"
#include "core/enums/others.h"
#include "ui/framework/base_list_item.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/page_wait.h"
#include "ui/widgets/base_scaffold.h"
#include "ui/widgets/focus_text.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/toast.h"

namespace tallora {

namespace {

// Shown where a keyword would stand, but not stored: the keyword of a universal reply stays empty,
// which is how initState recognises it.
const QString kWxrpUniversal = QStringLiteral("万能回复");

}  // namespace

// ---- the list ----

QCoro::Task<std::optional<WxReplyEntity>> WxAutoReplyPresenter::addOrUpdateWxReply(bool isUpdate, Json fields) {
  PageRequestOptions o;
  o.dio = &DioUtils::zelraDio();
  auto saving = pageRequest<WxReplyEntity>(
      isUpdate ? endpoints::account::kWxUpdatereply.url() : endpoints::account::kWxCreatereply.url(), std::move(fields), o);
  const NetResult<BaseEntity<WxReplyEntity>> r = co_await saving;
  // None means the request failed. A success without a record gives an empty entity instead, so
  // callers can tell the two apart and fill in what they sent.
  if (!r) co_return std::nullopt;
  co_return r.value().object.value_or(WxReplyEntity());
}

WxAutoReplyMainPage::WxAutoReplyMainPage(QWidget* parent) : BaseMainPageState(parent) {
  setObjectName(QStringLiteral("WxAutoReplyMainPage"));
}

std::optional<QList<ColumnEntity>> WxAutoReplyMainPage::findColumnEntity() {
  return QList<ColumnEntity>{ColumnEntity(QStringLiteral("关键词"), QStringLiteral("keyword")),
                             ColumnEntity(QStringLiteral("微信回复内容"), QStringLiteral("content"))};
}

QWidget* WxAutoReplyMainPage::createBuildItem(int index) {
  const WxReplyEntity* r = rowAt(index);
  if (!r) return nullptr;
  BaseListItem::Options o;
  o.item = r;
  o.title = r->getItem();
  o.description = r->getDescription();
  o.tag = QString();
  o.onTapMenu = [this, index] { openRow(index); };
  return new BaseListItem(std::move(o));
}

void WxAutoReplyMainPage::onTapAdd() {
  DialogSelectUtils::showListSelectWithItemDialog(
      this, QStringLiteral("菜单"),
      {ObjectItemEntity(0, QStringLiteral("添加自动回复")), ObjectItemEntity(1, QStringLiteral("添加万能回复"))},
      [this](const ObjectItemEntity& r) {
        // Id 0, also taken for a missing id, is the ordinary add of the base class; the other
        // entry is the universal reply.
        if (r.id.value_or(0) == 0) return BaseMainPageState::onTapAdd();
        addUniversalReply();
      });
}

void WxAutoReplyMainPage::addUniversalReply() {
  int index = -1;
  for (int i = 0; i < provider.size(); ++i)
    if (provider.at(i)->isUniversal()) {
      // The first universal reply wins, so further ones among the loaded rows are left alone.
      index = i;
      break;
    }
  const WxReplyEntity* found = index >= 0 ? rowAt(index) : nullptr;
  // The id is copied out here because the callback runs after the input page returns, when the row
  // behind the pointer may have been replaced.
  const std::optional<qint64> id = found ? found->id : std::nullopt;
  NavigatorUtils::goInputTextActionPage(
      this, 0, kWxrpUniversal, QStringLiteral("请填写万能回复…"),
      found ? found->content.value_or(QString()) : QString(),
      [this, index, id](const QVariant& result) {
        // Checked before the text is read: toString() on a result of another type could give an
        // empty string and show the toast for an input that was never confirmed.
        if (result.metaType() != QMetaType::fromType<QString>()) return;
        const QString text = result.toString();
        if (text.isEmpty()) return Toast::show(QStringLiteral("万能回复内容不能为空"));
        whileOpen(this, saveUniversal(index, id, text));
      },
      500);
}

QCoro::Task<> WxAutoReplyMainPage::saveUniversal(int index, std::optional<qint64> id, QString text) {
  auto* p = presenterAs<WxAutoReplyPresenter>();
  if (!p) co_return;
  // The universal reply has no keyword: none is sent.
  Json fields{{"content", text.toStdString()}};
  if (id) fields["id"] = *id;
  // An id chooses update, no id chooses create; the form carries "id" in just the same case.
  auto saving = p->addOrUpdateWxReply(id.has_value(), fields);
  std::optional<WxReplyEntity> saved = co_await saving;
  if (!saved) co_return;
  // The row put into the list takes its texts from what was sent, so it is right even if the
  // answer came back without them.
  saved->keyWord = QString();
  saved->content = text;
  // An update answered without an id keeps the known one. With id 12 and an empty answer the row
  // stays 12; a create has nothing to fall back on.
  if (id && !saved->id) saved->id = id;
  auto tip = pageTip(this, id ? QStringLiteral("修改成功") : QStringLiteral("添加成功"));
  const bool shown = co_await tip;
  if (!shown) co_return;
  // The row may have moved while the answer came: replace the universal reply where it is now.
  Q_UNUSED(index);
  if (id)
    for (int i = 0; i < provider.size(); ++i)
      if (provider.at(i)->id == id) {
        onTapEditCallback(i, *saved);
        co_return;
      }
  // Reached for a new reply, and also for an updated one whose row is no longer among the loaded
  // rows.
  onAddCallback(*saved);
}

// ---- one reply ----

WxAutoReplyEditPage::WxAutoReplyEditPage(SettingWxAutoReplyEditRoute route, QWidget* parent)
    : BaseUpdateChangeState(parent), action_(route.action), reply_(std::move(route.reply)) {
  setObjectName(QStringLiteral("WxAutoReplyEditPage"));
}

QString WxAutoReplyEditPage::title() const {
  if (pageMode == kAdd) return QStringLiteral("添加自动回复");
  return pageMode == kEditing ? QStringLiteral("编辑自动回复") : QStringLiteral("查看自动回复");
}

void WxAutoReplyEditPage::initState() {
  BaseUpdateChangeState::initState();
  keyword = item.keyWord.value_or(QString());
  content = item.content.value_or(QString());
  // A stored reply without a keyword is the universal one: id 12 with an empty keyword gives true.
  // A new form has no id, so 0 >= 1 fails and a keyword is still demanded. Decided once here, so
  // clearing the keyword of an ordinary reply does not turn it into a universal one.
  universal = item.id.value_or(0) >= 1 && keyword.isEmpty();
  auto* body = new QWidget();
  rows_ = new QVBoxLayout(body);
  rows_->setContentsMargins(16, 12, 16, 12);
  // The stretch is added first; redraw inserts the rows at 0 and 1, which keeps them above it.
  rows_->addStretch(1);
  BaseScaffold::Options so;
  bar_ = makeAppBar(title());
  so.appBar = bar_;
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(new BaseScaffold(body, so));
  redraw();
}

void WxAutoReplyEditPage::redraw() {
  // A mode change that comes before initState has built the layout has nothing to redraw;
  // initState draws at its end.
  if (!rows_) return;
  for (ClickItem* old : {keywordRow_, contentRow_})
    if (old) {
      rows_->removeWidget(old);
      // Deletion waits for the event loop, so a row whose own handler led here is not destroyed
      // while that handler runs.
      old->deleteLater();
    }
  const bool viewing = pageMode == kViewing;
  ClickItemOptions ko;
  // The keyword row stays locked for the universal reply even while editing, since a typed keyword
  // would make it an ordinary reply.
  ko.enabled = !universal && !viewing;
  keywordRow_ = new ClickItem(
      QStringLiteral("关键词"), universal ? kWxrpUniversal : keyword,
      [this] {
        NavigatorUtils::goInputTextActionPage(
            this, 0, QStringLiteral("关键词"), QStringLiteral("请填写关键词…"), keyword,
            [this](const QVariant& r) {
              if (r.metaType() != QMetaType::fromType<QString>()) return;
              keyword = r.toString();
              // The row is reached through the member, not a captured pointer, so the text lands
              // in the current row even if redraw replaced it while the input page was open.
              keywordRow_->setContent(keyword);
            },
            30);
      },
      ko);
  ClickItemOptions co;
  co.enabled = !viewing;
  contentRow_ = new ClickItem(
      QStringLiteral("微信回复内容"), content,
      [this] {
        NavigatorUtils::goInputTextActionPage(
            this, 0, QStringLiteral("微信回复内容"), QStringLiteral("请填写微信回复内容…"), content,
            [this](const QVariant& r) {
              if (r.metaType() != QMetaType::fromType<QString>()) return;
              content = r.toString();
              contentRow_->setContent(content);
            },
            500);
      },
      co);
  rows_->insertWidget(0, keywordRow_);
  rows_->insertWidget(1, contentRow_);
  if (bar_) bar_->titleText()->setText(title());
}

QCoro::Task<> WxAutoReplyEditPage::saveOrUpdate() {
  if (content.isEmpty()) {
    Toast::show(QStringLiteral("微信回复内容不能为空"));
    co_return;
  }
  // The universal reply is let through without a keyword; any other reply needs one.
  if (keyword.isEmpty() && !universal) {
    Toast::show(QStringLiteral("关键词不能为空"));
    co_return;
  }
  // Fixed before the first wait, so the address, the id in the form and the wording of the tip
  // agree with each other.
  const bool editing = pageMode == kEditing;
  Json form{{"keyword", keyword.toStdString()}, {"content", content.toStdString()}};
  // For the universal reply the form holds an empty keyword beside the id, unlike the quick entry,
  // which leaves the keyword out.
  if (editing) form["id"] = item.id.value_or(0);
  PageRequestOptions o;
  o.dio = &DioUtils::zelraDio();
  auto saving = pageRequest<WxReplyEntity>(
      editing ? endpoints::account::kWxUpdatereply.url() : endpoints::account::kWxCreatereply.url(), form, o);
  const NetResult<BaseEntity<WxReplyEntity>> r = co_await saving;
  if (!r) co_return;
  WxReplyEntity answer = r.value().object.value_or(WxReplyEntity());
  // The id travels both ways. After an add answered with 57, item takes 57; after an edit of 12
  // answered without an id, the answer takes 12 from item below. The opener thus gets a record it
  // can match.
  if (answer.id) item.id = answer.id;
  item.keyWord = keyword;
  item.content = content;
  if (!answer.id) answer.id = item.id;
  answer.keyWord = keyword;
  answer.content = content;
  auto tip = pageTip(this, editing ? QStringLiteral("修改成功") : QStringLiteral("添加成功"));
  const bool shown = co_await tip;
  if (!shown) co_return;
  NavigatorUtils::goBackWithParams(this, QVariant::fromValue(answer));
}

void WxAutoReplyEditPage::onTapDeleteWithCallback(qint64 id, std::function<void()> callback) {
  // The outcome reaches the opener as the DELETE result of remove(), not through the callback.
  Q_UNUSED(callback);
  whileOpen(this, remove(id));
}

QCoro::Task<> WxAutoReplyEditPage::remove(qint64 id) {
  // Question, request and tip each end the coroutine on a negative answer, so the page goes back
  // with DELETE just after the server has accepted the deletion.
  auto asking = pageAsk(this, QString(), deleteQuestion());
  const bool yes = co_await asking;
  if (!yes) co_return;
  PageRequestOptions o;
  o.dio = &DioUtils::zelraDio();
  auto deleting = pageRequest<Json>(endpoints::account::kWxDeletereply.url(), Json{{"id", id}}, o);
  const NetResult<BaseEntity<Json>> r = co_await deleting;
  if (!r) co_return;
  auto tip = pageTip(this, QStringLiteral("删除成功"));
  const bool shown = co_await tip;
  if (!shown) co_return;
  NavigatorUtils::goBackWithParams(this, QVariant::fromValue(OperationType::DELETE));
}

}  // namespace tallora
