// A declared query list: its request and one-line columns (and the right that hides one),
// the period search of "查询菜单" (kept when a search fails), the awaited search, the row
// menu, the totals line, the answer hook, the export, rows the session holds, a list of one
// answer and an empty list's own words.

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>

#include "list_fixture.h"
#include "support/ui/page_kit.h"
#include "core/utils/when_called.h"
#include "ui/framework/date_search_dialog.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/framework/query_list_page.h"

using namespace tallora;
using namespace tallora::test;

namespace {

const char* kUrl = "api/member/querylist.do";

QString balanceOf(const Member& m) { return QString::number(m.money.value_or(0)); }

QueryList<Member> members(QStringList* ran) {
  QueryList<Member> d;
  d.title = QStringLiteral("会员余额");
  d.url = QString::fromUtf8(kUrl);
  d.fields = [](const Json&) { return Json{{"storeType", 1}}; };
  d.order = QStringLiteral(R"({"direction":1,"field":"cdate"})");
  d.columns = {column<Member>("姓名", [](const Member& m) { return m.name.value_or(QString()); }),
               keyColumn<Member>("电话", "tel"), column<Member>("余额", balanceOf, AllAuth::s_operation_log)};
  d.period = QueryPeriod{.showAll = true, .fromToday = false};
  d.menu = {{QStringLiteral("查看"), {}, [ran](QueryListPage<Member>&, const Member& m, int) { *ran << "查看" + *m.name; }},
            {QStringLiteral("退款"), [](const Member& m) { return m.money.value_or(0) > 1; },
             [ran](QueryListPage<Member>&, const Member& m, int) { *ran << "退款" + *m.name; }}};
  d.totals = [](const ListRows<Member>& rows) { return QStringLiteral("合计：%1人").arg(rows.size()); };
  d.exportUrl = QStringLiteral("api/member/export.do");
  return d;
}

QByteArray rowsOf(int n) {
  Json items = Json::array();
  for (int i = 1; i <= n; ++i) items.push_back(member(i, QStringLiteral("会员%1").arg(i)).toJson());
  return rowsAnswer(items);
}

class QueryListPageTest : public PageTest {
 protected:
  QueryListPage<Member>* openList() {
    server.on(kUrl, Reply::json(rowsOf(2)));
    auto* page = push(new QueryListPage<Member>(members(&ran)));
    EXPECT_TRUE(waitFor([page] { return page->provider.size() == 2 && !page->isShowDialog(); }));
    return page;
  }
  QStringList ran;
};

}  // namespace

TEST_F(QueryListPageTest, AsksWithItsFieldsAndShowsTheColumnsTheSessionMaySee) {
  auto* page = openList();
  const RecordedRequest r = server.requestsTo(kUrl).first();
  EXPECT_EQ(r.fieldNames().mid(0, 3), (QStringList{"storeType", "page", "order"}));
  EXPECT_EQ(page->getTitle(), "会员余额");
  EXPECT_TRUE(page->isGridLayout());
  EXPECT_EQ(page->columns.size(), 3);
  EXPECT_EQ(page->tableCells(*page->rowAt(1)), (QHash<QString, QString>{{"c0", "会员2"}, {"c1", "13800000002"}, {"c2", "2"}}));
  EXPECT_EQ(page->totalsText(), "合计：2人");

  // Without the right, the balance is not shown.
  signIn(RoleEnum::CASHIER);
  auto* cashiers = push(new QueryListPage<Member>(members(&ran)));
  QStringList titles;
  for (const ColumnEntity& c : cashiers->columns) titles << c.name;
  EXPECT_EQ(titles, (QStringList{"姓名", "电话"}));
}

TEST_F(QueryListPageTest, APeriodBecomesTheCriteriaAndTheHintOnceItsRowsCameAndAFailureKeepsTheLastOne) {
  auto* page = openList();
  EXPECT_EQ(page->getSearchHint(), "时间：全部");
  page->onSearch();
  EXPECT_EQ(menuRows().value(0), "全部");
  chooseFromMenu("今天");
  ASSERT_TRUE(waitFor([&] { return server.requestsTo(kUrl).size() == 2; }));
  const auto today = DateSearchDialog::resultOf(DateSearchDialog::kToday, 0, "cdate", true);
  ASSERT_TRUE(today);
  const QString todays = std::get<QString>(today->second);
  EXPECT_EQ(server.requestsTo(kUrl).last().field("criteria"), todays);
  EXPECT_TRUE(waitFor([&] { return page->getSearchHint() == "时间：今天"; }));

  // A failed search keeps the period: the next refresh asks for today's rows again.
  server.on(kUrl, Reply::json(failAnswer(500, "服务器忙")));
  page->onSearch();
  chooseFromMenu("昨天");
  EXPECT_EQ(toast(), "服务器忙");
  EXPECT_NE(server.requestsTo(kUrl).last().field("criteria"), todays);
  EXPECT_EQ(page->getSearchHint(), "时间：今天");
  server.on(kUrl, Reply::json(rowsOf(2)));
  page->listPresenter()->onRefresh();
  ASSERT_TRUE(waitFor([&] { return server.requestsTo(kUrl).size() == 4; }));
  EXPECT_EQ(server.requestsTo(kUrl).last().field("criteria"), todays);
}

TEST_F(QueryListPageTest, TheRowMenuOffersTheRowsActionsAndTheTotalsFollowTheRows) {
  auto* page = openList();
  page->onTapEdit(*page->rowAt(0), 0);
  EXPECT_EQ(menuRows(), QStringList{"查看"});
  chooseFromMenu("查看");
  page->onTapEdit(*page->rowAt(1), 1);
  EXPECT_EQ(menuRows(), (QStringList{"查看", "退款"}));
  chooseFromMenu("退款");
  EXPECT_EQ(ran, (QStringList{"查看会员1", "退款会员2"}));

  server.on(kUrl, Reply::json(rowsOf(3)));
  page->listPresenter()->onRefresh();
  ASSERT_TRUE(waitFor([page] { return page->provider.size() == 3; }));
  bool shown = false;
  for (QLabel* l : page->findChildren<QLabel*>()) shown |= l->text() == "合计：3人";
  EXPECT_TRUE(shown);
}

TEST_F(QueryListPageTest, TheAnswerHookChangesTheRowsShownAndNeverTheAnswerItWasGiven) {
  QueryList<Member> d = members(&ran);
  d.arrived = [](BaseEntity<Member>& answer) {
    for (Member& m : *answer.items) m.name = *m.name + QStringLiteral("*");
  };
  server.on(kUrl, Reply::json(rowsOf(2)));
  auto* page = push(new QueryListPage<Member>(std::move(d)));
  ASSERT_TRUE(waitFor([page] { return page->provider.size() == 2; }));
  EXPECT_EQ(page->rowAt(1)->name, "会员2*");

  BaseListRowsPresenter<Member>* p = page->queryPresenter();
  BaseEntity<Member> given;
  given.code = 200;
  given.items = QList<Member>{member(3, QStringLiteral("会员3"))};
  p->loadData(given);
  EXPECT_EQ(page->rowAt(0)->name, "会员3*");
  p->loadHandedData(given);
  EXPECT_EQ(page->rowAt(0)->name, "会员3*");
  EXPECT_EQ(given.items->first().name, "会员3");
}

TEST_F(QueryListPageTest, TheExportPostsTheListsFormForAllPages) {
  auto* page = openList();
  server.on("api/member/export.do", Reply::json(failAnswer(500, "没有可导出的记录")));
  EXPECT_EQ(page->getMenuTitle(), "导出");
  page->onTapAdd();
  EXPECT_EQ(toast(), "没有可导出的记录");
  const RecordedRequest r = server.requestsTo("api/member/export.do").first();
  EXPECT_EQ(r.field("page"), "-1");
  EXPECT_EQ(r.field("storeType"), "1");
}

namespace {

// What an awaited search gives once it has ended; none while it waits.

}  // namespace

TEST_F(QueryListPageTest, AnAwaitedSearchKeepsItsCriteriaOnceTheRowsCameAndPutsThePreviousBackOnFailure) {
  struct Case {
    const char* name;
    QByteArray answer;
    bool came;
    int rows;
  };
  const Case cases[] = {{"rows", rowsOf(3), true, 3}, {"failure", failAnswer(500, "服务器忙"), false, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* page = openList();
    ListPagePresenterBase* p = page->listPresenter();
    p->criteria = QStringLiteral("before");
    server.on(kUrl, Reply::json(c.answer));
    const auto out = endOf(p->searchCriteria(QStringLiteral("after")));
    ASSERT_TRUE(waitFor([&] { return out->has_value(); }));
    EXPECT_EQ(**out, c.came);
    EXPECT_EQ(server.requestsTo(kUrl).last().field("criteria"), "after");
    EXPECT_EQ(server.requestsTo(kUrl).last().field("page"), "1");
    EXPECT_EQ(p->criteria, c.came ? "after" : "before");
    EXPECT_EQ(page->provider.size(), c.rows);
    if (!c.came) {
      EXPECT_EQ(toast(), "服务器忙");
    }
    NavigatorUtils::goBackWithParams(page, QVariant());
    EXPECT_TRUE(closes(page));
  }
}

TEST_F(QueryListPageTest, AnAwaitedSearchEndsWithoutRowsWhenItsPageClosesWhileItWaits) {
  auto* page = openList();
  server.on(kUrl, Reply::never());
  const auto out = endOf(page->searchFiltersAwait(Json{{"remark", "x"}}));
  ASSERT_TRUE(waitFor([&] { return server.requestsTo(kUrl).size() == 2; }));
  EXPECT_FALSE(out->has_value());
  QPointer<QueryListPage<Member>> held(page);
  NavigatorUtils::goBackWithParams(page, QVariant());
  ASSERT_TRUE(waitFor([&] {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return !held;
  }));
  // The closed page's request ends with the cancel, once the page has gone.
  ASSERT_TRUE(waitFor([&] { return out->has_value(); }));
  EXPECT_FALSE(**out);
}

TEST_F(QueryListPageTest, HeldRowsAskNothingAndAnUnpagedListNamesNoPageAndReplacesItsRows) {
  // Rows the session holds: no request, read again at each load.
  QList<Member> held{member(1, QStringLiteral("会员1"))};
  QueryList<Member> d = members(&ran);
  d.rows = [&held] { return held; };
  auto* page = push(new QueryListPage<Member>(std::move(d)));
  ASSERT_TRUE(waitFor([page] { return page->provider.size() == 1; }));
  held << member(2, QStringLiteral("会员2"));
  page->listPresenter()->onRefresh();
  ASSERT_TRUE(waitFor([page] { return page->provider.size() == 2; }));
  EXPECT_EQ(server.count(), 0);

  // One answer holds every row: no page is named, and an answer that says it is a further
  // page still replaces the rows.
  QueryList<Member> whole = members(&ran);
  whole.unpaged = true;
  whole.progress = false;
  server.on(kUrl, Reply::json(rowsOf(2)));
  auto* unpaged = push(new QueryListPage<Member>(std::move(whole)));
  ASSERT_TRUE(waitFor([unpaged] { return unpaged->provider.size() == 2; }));
  EXPECT_FALSE(server.requestsTo(kUrl).first().hasField("page"));
  EXPECT_FALSE(unpaged->listPresenter()->isShow);
  Json one = Json::array({member(3, QStringLiteral("会员3")).toJson()});
  server.on(kUrl, Reply::json(rowsAnswer(one, 2, true)));
  unpaged->listPresenter()->onRefresh();
  ASSERT_TRUE(waitFor([unpaged] { return unpaged->provider.size() == 1; }));
  EXPECT_EQ(unpaged->rowAt(0)->name, "会员3");
  EXPECT_FALSE(unpaged->listPresenter()->hasNext());
}

TEST_F(QueryListPageTest, AnEmptyFirstPageSaysTheListsOwnWordsAndAnEmptyFurtherPageKeepsTheRows) {
  {
    QueryList<Member> d = members(&ran);
    d.emptyText = QStringLiteral("当前没有会员");
    server.on(kUrl, Reply::json(failAnswer(9004, "查询失败:暂无数据")));
    auto* page = push(new QueryListPage<Member>(std::move(d)));
    EXPECT_EQ(toast(), "当前没有会员");
    EXPECT_EQ(page->provider.size(), 0);
    EXPECT_EQ(page->stateType, StateType::list);
  }

  // A further page without rows ends the paging; the rows loaded stay.
  QueryList<Member> d = members(&ran);
  d.emptyText = QStringLiteral("当前没有会员");
  Json two = Json::array({member(1, QStringLiteral("会员1")).toJson(), member(2, QStringLiteral("会员2")).toJson()});
  server.on(kUrl, Reply::json(rowsAnswer(two, 1, true)));
  auto* page = push(new QueryListPage<Member>(std::move(d)));
  ASSERT_TRUE(waitFor([page] { return page->provider.size() == 2; }));
  ListPagePresenterBase* p = page->listPresenter();
  server.on(kUrl, Reply::json(failAnswer(9004, "查询失败:暂无数据")));
  const auto loaded = endOf(p->load(std::nullopt, p->nextPage()));
  ASSERT_TRUE(waitFor([&] { return loaded->has_value(); }));
  EXPECT_EQ(**loaded, ListLoad::failed);
  EXPECT_EQ(page->provider.size(), 2);
  EXPECT_FALSE(p->hasNext());
}

namespace {

// What each form takes from "查询菜单" and sends: a month as its text in the months form
// only, bounds as numbers, criteria in the criteria form alone; a value a form cannot take
// changes nothing.
TEST(QueryPeriodTest, EachFormTakesItsOwnValuesAndSendsTheirFields) {
  using F = QueryPeriod::Form;
  using V = DateSearchDialog::DateValue;
  const V month = QList<qint64>{202402}, range = QList<qint64>{100, 200}, all = QList<qint64>{},
          criteria = QStringLiteral("(cdate > 1)"), none = QString();
  struct Case {
    F form;
    V value;
    bool taken;
    Json fields;                      // after the take, from start [1, 2]
    std::optional<QString> criteria;  // after the take
  } cases[] = {
      {F::months, month, true, Json{{"month", "202402"}}, std::nullopt},
      {F::months, range, true, Json{{"start", 100}, {"end", 200}}, std::nullopt},
      {F::months, all, false, Json{{"start", 1}, {"end", 2}}, std::nullopt},
      {F::months, criteria, false, Json{{"start", 1}, {"end", 2}}, std::nullopt},
      {F::bounds, range, true, Json{{"start", 100}, {"end", 200}}, std::nullopt},
      {F::bounds, month, false, Json{{"start", 1}, {"end", 2}}, std::nullopt},
      {F::bounds, criteria, false, Json{{"start", 1}, {"end", 2}}, std::nullopt},
      {F::criteria, criteria, true, Json::object(), QStringLiteral("(cdate > 1)")},
      {F::criteria, none, true, Json::object(), std::nullopt},
      {F::criteria, range, false, Json::object(), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.form));
    QueryPeriod p{.form = c.form};
    p.chosen = DateEntity{1, 2, std::nullopt};
    EXPECT_EQ(p.take(c.value), c.taken);
    EXPECT_EQ(p.fields(), c.fields);
    EXPECT_EQ(p.criteria, c.criteria);
  }
  // A month taken keeps the bounds before it, unsent; bounds taken drop the month.
  QueryPeriod p = QueryPeriod::today(F::months);
  const auto today = p.bounds();
  ASSERT_TRUE(today);
  ASSERT_TRUE(p.take(month));
  EXPECT_EQ(p.bounds(), today);
  ASSERT_TRUE(p.take(range));
  EXPECT_EQ(p.fields(), (Json{{"start", 100}, {"end", 200}}));
}

}  // namespace

TEST_F(QueryListPageTest, APeriodSearchedWithFiltersTakesBothOrPutsBothBack) {
  struct Case {
    const char* name;
    QByteArray answer;
    bool came;
  };
  const Case cases[] = {{"rows", rowsOf(3), true}, {"failure", failAnswer(500, "服务器忙"), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* page = openList();
    QueryListPresenter<Member>* p = page->queryPresenter();
    server.on(kUrl, Reply::json(c.answer));
    const auto out = endOf(page->searchPeriodAwait("某天", QStringLiteral("(cdate > 1)"), Json{{"remark", "x"}}));
    ASSERT_TRUE(waitFor([&] { return out->has_value(); }));
    EXPECT_EQ(**out, c.came);
    EXPECT_EQ(server.requestsTo(kUrl).last().field("criteria"), "(cdate > 1)");
    EXPECT_EQ(p->period()->criteria, c.came ? std::optional<QString>("(cdate > 1)") : std::nullopt);
    const Json kept = c.came ? Json{{"remark", "x"}} : Json::object();
    EXPECT_EQ(p->filters(), kept);
    EXPECT_EQ(page->getSearchHint(), c.came ? "时间：某天" : "时间：全部");
    if (!c.came) {
      EXPECT_EQ(toast(), "服务器忙");
    }
    NavigatorUtils::goBackWithParams(page, QVariant());
    EXPECT_TRUE(closes(page));
  }
}
