/*
 * Shows the customers' comments as a server-side list narrowed by a period and a highest star
 * count, and flips a comment between public and hidden when its row is opened. The description
 * built by comments() holds the query, with the stars kept as a filter that where() turns into a
 * score limit. The stars field of the page mirrors that filter for the subtitle and is updated
 * from the search callback. A toggle asks, posts, reports and then patches the row in place
 * without reloading the list.
 */
#include "ui/pages/wechat/wechat_comment_page.h"

#include <utility>
#include <QLabel>

#include "core/endpoints/store_endpoints.h"
#include "core/utils/criteria_utils.h"
#include "core/utils/when_called.h"
#include "ui/framework/date_search_dialog.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/page_request.h"
#include "ui/framework/page_wait.h"
#include "ui/framework/utils.h"
#include "ui/widgets/layout_pieces.h"
#include "ui/widgets/spoken.h"

namespace tallora {

namespace {

// The stars searched, as the filter the list keeps.
int starsOf(const Json& filters) {
  // A missing or non-integer filter falls back to 5, the same start value as the list's filter and
  // the page's field.
  const Json n = filters.value("stars", Json(5));
  return n.is_number_integer() ? n.get<int>() : 5;
}

QueryList<WxhStoreCommentEntity> comments() {
  using E = WxhStoreCommentEntity;
  QueryList<E> d;
  d.title = QStringLiteral("评论管理");
  d.url = endpoints::kStoreQuerywxhreplylist.url();
  d.order = CriterionUtils::order(QStringLiteral("cdate"), false);
  d.period = QueryPeriod{.showAll = true};
  d.filters = Json{{"stars", 5}};
  // A star is 20 points of the score.
  d.where = [](const std::optional<QString>& period, const Json& f) -> std::optional<QString> {
    // An upper bound, not an exact match: 3 stars gives a score of at most 60, so comments of one
    // and two stars are listed too, and 5 gives at most 100.
    const QString score = CriterionUtils::le(QStringLiteral("prize"), qint64(starsOf(f)) * 20);
    return CriterionUtils::and_({period.value_or(QString()), score});
  };
  d.onOpen = [](QueryListPage<E>& page, const E& row, int) {
    // The cast holds because this description is used by the constructor of WechatCommentPage
    // alone.
    auto& comments = static_cast<WechatCommentPage&>(page);
    whileOpen(&comments, comments.toggle(row));
  };
  d.rowTag = false;
  return d;
}

}  // namespace

WechatCommentPage::WechatCommentPage(QWidget* parent) : QueryListPage(comments(), parent) {
  setObjectName(QStringLiteral("WechatCommentPage"));
}

QString WechatCommentPage::getSubTitle() {
  // Uses the page's field, not the filter, so whoever changes the stars has to set the field
  // before calling updateSubTitle.
  return period() + QStringLiteral("-小于等于") + QString::number(stars) + QStringLiteral("星评论");
}

std::optional<QList<ColumnEntity>> WechatCommentPage::findColumnEntity() {
  return QList<ColumnEntity>{ColumnEntity(QStringLiteral("用户"), QStringLiteral("customerName")),
                             ColumnEntity(QStringLiteral("电话"), QStringLiteral("customerTel")),
                             ColumnEntity(QStringLiteral("星级"), QStringLiteral("prize")),
                             ColumnEntity(QStringLiteral("评论内容"), QStringLiteral("content")),
                             ColumnEntity(QStringLiteral("公开状态"), QStringLiteral("hide")),
                             ColumnEntity(QStringLiteral("评论时间"), QStringLiteral("cdate"))};
}

QWidget* WechatCommentPage::buildHeader() {
  auto* l = new QLabel(QStringLiteral(
      "说明：本窗口可以查询用户评论的数据，您可以按照星级查询评论，选择星级后点击时间或者查询按钮即可。您可以控制评论的公开状态，可以通过回车或者鼠标点击进行操作。当评论为公开状态时，所有用户都可以在微信的评论列表中进行查看，若评论为隐藏状态，只有发表此评论的用户可以看到，其他用户则无法在微信的评论列表中查看到。"));
  l->setWordWrap(true);
  Spoken::plain(l);
  return paddedBox(l, QMargins(12, 8, 12, 8));
}

void WechatCommentPage::onSearch() {
  DateSearchOptions o;
  o.field = QStringLiteral("cdate");
  o.showAll = true;
  DateSearchDialog::showSearchDialog(
      this,
      [this](const QString& label, const DateSearchDialog::DateValue& value) {
        // The dialog's value is a variant; any alternative other than a text becomes an empty
        // criterion.
        const QString* criteria = std::get_if<QString>(&value);
        searchDate(label, criteria ? *criteria : QString());
      },
      o);
}

void WechatCommentPage::searchDate(const QString& label, const QString& criteria) {
  // The label and the criterion are references of the caller, so the coroutine takes copies as
  // parameters; its frame then owns them across the wait. Nothing is captured for the same reason.
  whileOpen(this, [](WechatCommentPage* page, QString l, QString c) -> QCoro::Task<> {
    auto searching = page->searchPeriodAwait(std::move(l), DateSearchDialog::DateValue(std::move(c)));
    // The subtitle is renewed only when the search went through, so it keeps naming the period
    // that is on show.
    if (co_await searching) page->updateSubTitle();
  }(this, label, criteria));
}

void WechatCommentPage::onTapAdd() {
  QList<ObjectItemEntity> rows;
  // Offers five down to one; the row's id is the star count itself and goes straight to
  // searchStars.
  for (int n = 5; n >= 1; --n)
    rows.append(ObjectItemEntity(n, QStringLiteral("评分小于等于") + QString::number(n) + QStringLiteral("星")));
  DialogSelectUtils::showListSelectWithItemDialog(
      this, QStringLiteral("星级选择"), rows,
      [this](const ObjectItemEntity& r) { searchStars(static_cast<int>(r.id.value_or(5))); });
}

void WechatCommentPage::searchStars(int n) {
  // The field and the subtitle change in the callback, not up front, so they don't name a star
  // count whose search has not come through.
  searchFilters(Json{{"stars", n}}, [this, n] {
    stars = n;
    updateSubTitle();
  });
}

// Takes the record by value: the row belongs to the list, which can change during the question,
// the request and the tip.
QCoro::Task<> WechatCommentPage::toggle(WxhStoreCommentEntity item) {
  // The wanted state is fixed before the question and used for the wording, the request and the
  // row, so the three agree.
  const bool hide = !item.hide;
  const QString word = hide ? QStringLiteral("隐藏") : QStringLiteral("公开");
  auto asking = pageAsk(this, QStringLiteral("温馨提示"), QStringLiteral("是否将该评论") + word + QStringLiteral("?"));
  if (!co_await asking) co_return;
  // Posts the target state rather than a request to flip, so sending the same one twice asks for
  // the same result.
  auto posting = pageRequest<Json>(this, nullptr, endpoints::kStoreChangereplystate.url(),
                                   Json{{"id", item.id.value_or(0)}, {"hide", hide}});
  if (!co_await posting) co_return;
  auto tip = pageTip(this, QStringLiteral("评论已") + word);
  if (!co_await tip || !provider.items) co_return;
  // The row may have moved while the tip was open: find it again by its id.
  for (int i = 0; i < provider.size(); ++i) {
    const WxhStoreCommentEntity* row = rowAt(i);
    // A comment that is no longer in the list is simply not found, and nothing is changed.
    if (!row || row->id != item.id) continue;
    // Starts from the list's present row, not from the copy passed in, so other fields loaded in
    // the meantime are kept.
    WxhStoreCommentEntity changed = *row;
    changed.hide = hide;
    provider.items->replace(i, changed);
    break;
  }
}

}  // namespace tallora
