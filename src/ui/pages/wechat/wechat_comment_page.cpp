#include "ui/pages/wechat/wechat_comment_page.h"

#include <utility>
#include <QLabel>

#include "core/endpoints/store_endpoints.h"
#include "core/utils/criteria_utils.h"
#include "core/utils/date_time_ex_utils.h"
#include "core/utils/when_called.h"
#include "ui/framework/base_list_item.h"
#include "ui/framework/date_search_dialog.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/page_wait.h"
#include "ui/framework/utils.h"
#include "ui/widgets/layout_pieces.h"
#include "ui/widgets/spoken.h"

namespace tallora {

WechatCommentPagePresenter::WechatCommentPagePresenter() {
  criteria = DateTimeExUtils::dayCriteria(0, QStringLiteral("cdate"));
  order = CriterionUtils::order(QStringLiteral("cdate"), false);
}

std::optional<QString> WechatCommentPagePresenter::getExtraCriteria() {
  return CriterionUtils::le(QStringLiteral("prize"), scoreBound);
}

QCoro::Task<bool> WechatCommentPagePresenter::showOrHide(bool hide, qint64 id) {
  auto posting = pageRequest<Json>(endpoints::kStoreChangereplystate.url(), Json{{"id", id}, {"hide", hide}});
  const NetResult<BaseEntity<Json>> done = co_await posting;
  co_return bool(done);
}

WechatCommentPage::WechatCommentPage(QWidget* parent) : BaseMainPageState(parent) {
  setObjectName(QStringLiteral("WechatCommentPage"));
}

QString WechatCommentPage::getSubTitle() {
  return dateLabel + QStringLiteral("-小于等于") + QString::number(stars) + QStringLiteral("星评论");
}

QWidget* WechatCommentPage::buildHeader() {
  auto* l = new QLabel(QStringLiteral(
      "说明：本窗口可以查询用户评论的数据，您可以按照星级查询评论，选择星级后点击时间或者查询按钮即可。您可以控制评论的公开状态，可以通过回车或者鼠标点击进行操作。当评论为公开状态时，所有用户都可以在微信的评论列表中进行查看，若评论为隐藏状态，只有发表此评论的用户可以看到，其他用户则无法在微信的评论列表中查看到。"));
  l->setWordWrap(true);
  Spoken::plain(l);
  return paddedBox(l, QMargins(12, 8, 12, 8));
}

QWidget* WechatCommentPage::createBuildItem(int index) {
  const WxhStoreCommentEntity* c = rowAt(index);
  if (!c) return nullptr;
  BaseListItem::Options o;
  o.item = c;
  o.title = c->getItem();
  o.description = c->getDescription();
  o.tag = QString();
  o.onTapMenu = [this, index] { openRow(index); };
  return new BaseListItem(std::move(o));
}

void WechatCommentPage::onSearch() {
  DateSearchOptions o;
  o.field = QStringLiteral("cdate");
  o.showAll = true;
  DateSearchDialog::showSearchDialog(
      this,
      [this](const QString& label, const DateSearchDialog::DateValue& value) {
        const QString* criteria = std::get_if<QString>(&value);
        searchDate(label, criteria ? *criteria : QString());
      },
      o);
}

void WechatCommentPage::searchDate(const QString& label, const QString& criteria) {
  auto* p = presenterAs<WechatCommentPagePresenter>();
  if (!p) return;
  searchThen(p->searchCriteria(criteria), [this, label] {
    dateLabel = label;
    updateSubTitle();
  });
}

void WechatCommentPage::onTapAdd() {
  QList<ObjectItemEntity> rows;
  for (int n = 5; n >= 1; --n)
    rows.append(ObjectItemEntity(n, QStringLiteral("评分小于等于") + QString::number(n) + QStringLiteral("星")));
  DialogSelectUtils::showListSelectWithItemDialog(
      this, QStringLiteral("星级选择"), rows,
      [this](const ObjectItemEntity& r) { searchStars(static_cast<int>(r.id.value_or(5))); });
}

void WechatCommentPage::searchStars(int n) {
  auto* p = presenterAs<WechatCommentPagePresenter>();
  if (!p) return;
  const qint64 kept = std::exchange(p->scoreBound, qint64(n) * 20);
  searchThen(p->searchOrRestore([p, kept] { p->scoreBound = kept; }), [this, n] {
    stars = n;
    updateSubTitle();
  });
}

void WechatCommentPage::onTapEdit(const WxhStoreCommentEntity& item, int index) {
  whileOpen(this, toggle(item, index));
}

QCoro::Task<> WechatCommentPage::toggle(WxhStoreCommentEntity item, int index) {
  const bool hide = !item.hide;
  const QString word = hide ? QStringLiteral("隐藏") : QStringLiteral("公开");
  auto asking = pageAsk(this, QStringLiteral("温馨提示"), QStringLiteral("是否将该评论") + word + QStringLiteral("?"));
  if (!co_await asking) co_return;
  auto* p = presenterAs<WechatCommentPagePresenter>();
  if (!p) co_return;
  auto posting = p->showOrHide(hide, item.id.value_or(0));
  if (!co_await posting) co_return;
  auto tip = pageTip(this, QStringLiteral("评论已") + word);
  if (!co_await tip || !provider.items) co_return;
  // The row may have moved while the tip was open: find it again by its id.
  for (int i = 0; i < provider.size(); ++i) {
    const WxhStoreCommentEntity* row = rowAt(i);
    if (!row || row->id != item.id) continue;
    WxhStoreCommentEntity changed = *row;
    changed.hide = hide;
    provider.items->replace(i, changed);
    break;
  }
  Q_UNUSED(index);
}

}  // namespace tallora
