/*
 * Drives the list presenter through a real page against the scripted server, and in places feeds
 * it envelopes directly. A load builds its fields (page, order, criteria, the page's own), sends
 * them, and the answer either replaces the rows (page 1) or appends to them. The cases cover the
 * two ways this can go wrong: answers that arrive out of order or fail, and servers that keep
 * promising more pages. Rows are checked in the page, in the presenter's items and in the grid's
 * data source, which have to agree. The last part shows a presenter whose rows are of another type
 * than the records it receives.
 */
#include <QLabel>
#include <limits>

#include "core/utils/criteria_utils.h"
#include "list_fixture.h"

namespace tallora::test {
namespace {

using ListRequest = ListPageTest;

QStringList fieldNames(const RecordedRequest& r) { return r.fieldNames(); }

TEST_F(ListRequest, TheFirstPagePostsThePageAndThePagesFieldsWithTheFilterJoinedByAnd) {
  const QString a = CriterionUtils::eq("{alias}.sex", "女");
  const QString b = CriterionUtils::gt("{alias}.money", 10);
  // Null and empty filters are treated alike and send no criteria field. One filter goes bare, and
  // only two together are joined and put in parentheses, as "(a and b)".
  struct Case {
    std::optional<QString> criteria;
    std::optional<QString> extra;
    std::optional<QString> sent;  // none: no criteria field
  } cases[] = {
      {std::nullopt, std::nullopt, std::nullopt},
      {QString(), QString(), std::nullopt},
      {a, b, "(" + a + " and " + b + ")"},
      {std::nullopt, b, b},
      {QString(), b, b},
      {a, std::nullopt, a},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(QString(k.criteria.value_or("<none>") + " / " + k.extra.value_or("<none>")).toStdString());
    // Requests of the previous case would otherwise satisfy waitForRequests(1) at once.
    server.clearRequests();
    server.on(path, Reply::json(pageAnswer(1, 3, 1, false)));
    open(QSize(1600, 900), [&](MemberListPage& pg) {
      // The page runs this while creating its presenter, so the filters are in place before the
      // first request is built.
      pg.setUp = [&](MemberListPresenter& p) {
        p.criteria = k.criteria;
        p.extra = k.extra;
      };
    });
    ASSERT_TRUE(server.waitForRequests(1));
    const RecordedRequest r = server.last();
    EXPECT_TRUE(r.path.endsWith(path));
    EXPECT_EQ(r.field("storeid"), "2");
    EXPECT_EQ(r.field("page"), "1");
    if (k.sent) {
      // Compared as a list, so the order counts too: the page's own fields first, then page, then
      // criteria.
      EXPECT_EQ(fieldNames(r), (QStringList{"storeid", "page", "criteria"}));
      EXPECT_EQ(r.field("criteria"), *k.sent);
    } else {
      EXPECT_EQ(fieldNames(r), (QStringList{"storeid", "page"}));
    }
    ASSERT_TRUE(waitRows(3));
    // Each case opens its own window, so the first request is made anew with that case's filters.
    w.reset();
  }
}

TEST_F(ListRequest, FormRulesOrderPageOfTheCallerAndNoFieldsOfItsOwn) {
  server.on(path, Reply::json(pageAnswer(1, 3, 1, false)));
  open(QSize(1600, 900), [](MemberListPage& pg) {
    pg.setUp = [](MemberListPresenter& p) {
      // Without fields of its own the page names no store. The session then appends storeid at the
      // end, whereas a storeid among the page's fields stands first.
      p.fields = std::nullopt;
      p.order = CriterionUtils::order("cdate", false);
    };
  });
  ASSERT_TRUE(server.waitForRequests(1));
  // The store id is the session's, added to every request.
  EXPECT_EQ(fieldNames(server.last()), (QStringList{"page", "order", "storeid"}));
  EXPECT_EQ(server.last().field("order"), R"({"direction":1,"field":"cdate"})");
  ASSERT_TRUE(waitRows(3));

  // A page the caller put into its own fields wins over the page asked for.
  MemberListPresenter* p = page->p();
  // Page 7 is asked for, but the caller's map already holds page 3, so 3 is sent and keeps its
  // place at the front.
  const auto loaded = endOf(p->load(Json{{"page", 3}, {"name", "王"}}, 7));
  ASSERT_TRUE(server.waitForRequests(2));
  EXPECT_EQ(server.last().field("page"), "3");
  EXPECT_EQ(fieldNames(server.last()), (QStringList{"page", "name", "order", "storeid"}));
  // The built map has no storeid, since that joins only when the request is sent. Page -1, which
  // asks for all rows, passes through unchanged.
  EXPECT_EQ(p->findMap(Json::object(), -1), (Json{{"page", -1}, {"order", R"({"direction":1,"field":"cdate"})"}}));
}

TEST_F(ListRequest, AnEmptyFirstPageEmptiesTheListAndALaterOneKeepsTheRows) {
  // onNext answers one request only, so each load below is scripted just before it is made.
  server.onNext(path, Reply::json(pageAnswer(1, 30, 1, true)));
  open();
  ASSERT_TRUE(waitRows(30));
  MemberListPresenter* p = page->p();
  ASSERT_TRUE(page->isGridLayout());
  EXPECT_EQ(page->dataSource->rowCount(), 30);

  // 9004 for page 2: a failure; rows and the grid stay, and no further page is asked for.
  server.onNext(path, Reply::json(failAnswer(9004, "查询失败:数据为空")));
  const auto further = endOf(p->load(std::nullopt, 2));
  ASSERT_TRUE(waitFor([&] { return further->has_value(); }));
  // Code 9004 means no data. On a later page that is a failure which also ends the paging; on page
  // 1, further down, it is a valid empty list and ends as shown.
  EXPECT_EQ(**further, ListLoad::failed);
  EXPECT_EQ(page->rows(), 30);
  EXPECT_EQ(page->dataSource->rowCount(), 30);
  EXPECT_FALSE(p->hasNext());
  EXPECT_TRUE(p->allLoaded());
  // Only the part after the colon of "查询失败:数据为空" reaches the user.
  EXPECT_EQ(hooks.toasts.last(), "数据为空");

  // A load nobody awaits runs the page's own reaction to a failure; an awaited one leaves
  // it to its caller.
  EXPECT_EQ(p->baseErrors, 0);
  server.onNext(path, Reply::json(failAnswer(500, "服务器忙")));
  // requestData starts a load without handing back its end, so the presenter itself has to react:
  // baseErrors goes from 0 to 1. The awaited failure above left it at 0.
  p->requestData(2);
  ASSERT_TRUE(waitFor([&] { return p->baseErrors == 1; }));
  EXPECT_EQ(page->rows(), 30);

  // 9004 for page 1: an empty list, the grid empties and the empty state shows.
  server.onNext(path, Reply::json(failAnswer(9004, "查询失败:数据为空")));
  const auto first = endOf(p->load(std::nullopt, 1));
  ASSERT_TRUE(waitFor([&] { return first->has_value(); }));
  EXPECT_EQ(**first, ListLoad::shown);
  EXPECT_EQ(p->baseErrors, 1);
  EXPECT_EQ(page->rows(), 0);
  EXPECT_TRUE(p->items.isEmpty());
  EXPECT_EQ(page->dataSource->rowCount(), 0);
  EXPECT_FALSE(p->hasNext());
  // The page stays in its list state even when empty; the grid's own state view takes the table's
  // place and carries the text.
  EXPECT_EQ(page->stateType, StateType::list);
  ASSERT_TRUE(page->gridStateView());
  EXPECT_TRUE(page->gridStateView()->isVisible());
  EXPECT_FALSE(page->tableWidget()->isVisible());
  EXPECT_EQ(page->gridStateView()->shownText(), "数据为空");
}

TEST_F(ListRequest, AListRequestWhoseConnectionClosedAfterTheServerReadItIsNotSentAgain) {
  server.on(path, Reply::close());
  open();
  ASSERT_TRUE(waitFor([&] { return hooks.toasts.contains("网络异常，请检查你的网络！"); }));
  // Gives a second sending the chance to show up before the requests are counted.
  drainEvents();
  EXPECT_EQ(server.requestsTo(path).size(), 1);
  EXPECT_EQ(page->rows(), 0);
  EXPECT_EQ(page->p()->baseErrors, 1);
}

TEST_F(ListRequest, AnAnswerWithoutRowsOnALaterPageAppendsNothing) {
  server.onNext(path, Reply::json(pageAnswer(1, 30, 1, true)));
  open();
  ASSERT_TRUE(waitRows(30));
  MemberListPresenter* p = page->p();
  // No items list at all, which differs from an empty one. The page block says page 2, so the 30
  // rows stay, and hasNext false still ends the paging.
  BaseEntity<Member> e;
  e.code = 200;
  e.page = Pagination();
  e.page->page = 2;
  e.page->hasNext = false;
  p->loadData(e);
  EXPECT_EQ(page->rows(), 30);
  EXPECT_EQ(page->dataSource->rowCount(), 30);
  EXPECT_FALSE(p->hasNext());
  // All rows (-1) without a page block count as a first page.
  BaseEntity<Member> all;
  all.code = 200;
  all.items = QList<Member>{member(900, "全部")};
  p->loadData(all);
  EXPECT_EQ(page->rows(), 1);
  EXPECT_EQ(page->rowName(0), "全部");
}

TEST_F(ListRequest, APageOfTheOldListArrivingAfterARefreshIsDropped) {
  server.onNext(path, Reply::json(pageAnswer(1, 30, 1, true)));
  open();
  ASSERT_TRUE(waitRows(30));
  int decoded = 0;
  // Counts decoded answers, so the test can tell when the late page has really been processed
  // rather than still being on its way.
  net_detail::setDecodeObserver([&](bool) { ++decoded; });
  // Replies are handed out in request order: the first goes to the further page and is held back
  // 300 ms, the second to the refresh. The older request is thus answered last.
  server.onNext(path, Reply::json(pageAnswer(31, 30, 2, true, "旧")).delayed(300));
  server.onNext(path, Reply::json(pageAnswer(1, 30, 1, true, "新")));
  auto more = page->_loadMore();
  ASSERT_TRUE(server.waitForRequests(2));
  EXPECT_EQ(server.last().field("page"), "2");
  auto refresh = page->onBaseRefresh();
  ASSERT_TRUE(server.waitForRequests(3));
  EXPECT_EQ(server.last().field("page"), "1");
  ASSERT_TRUE(waitFor([&] { return page->rowName(0) == "新1"; }));
  // The old page arrives after the new list is shown.
  ASSERT_TRUE(waitFor([&] { return decoded == 2; }));
  drainEvents();
  // The observer captures a local variable by reference, so it must be taken off before the test
  // returns.
  net_detail::setDecodeObserver({});
  EXPECT_EQ(page->rows(), 30);
  EXPECT_EQ(page->p()->items.size(), 30);
  EXPECT_EQ(page->dataSource->rowCount(), 30);
  EXPECT_EQ(page->rowName(29), "新30");
  // The dropped page 2 must not move the paging either. The new list stands at page 1, so 2 is
  // still the page to ask for.
  EXPECT_EQ(page->p()->nextPage(), 2);
}

TEST_F(ListRequest, AnAwaitedLoadEndsAsItsAnswerAndAFurtherPageAppends) {
  struct Case {
    const char* what;
    QByteArray answer;
    ListLoad ended;
    int rows;
  } cases[] = {
      {"a further page", pageAnswer(31, 10, 2, false), ListLoad::shown, 40},
      {"a failure", failAnswer(500, "服务器忙"), ListLoad::failed, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    server.onNext(path, Reply::json(pageAnswer(1, 30, 1, true)));
    open();
    ASSERT_TRUE(waitRows(30));
    MemberListPresenter* p = page->p();
    server.onNext(path, Reply::json(c.answer));
    // After page 1 of 30 rows nextPage() is 2. The 10 rows of the good answer make 40, and the
    // failure leaves 30.
    const auto loaded = endOf(p->load(std::nullopt, p->nextPage()));
    ASSERT_TRUE(waitFor([&] { return loaded->has_value(); }));
    EXPECT_EQ(server.last().field("page"), "2");
    EXPECT_EQ(**loaded, c.ended);
    EXPECT_EQ(page->rows(), c.rows);
    // Whoever awaits the load answers its failure: the unawaited reaction does not run.
    EXPECT_EQ(p->baseErrors, 0);
    w.reset();
  }
}

TEST_F(ListRequest, ASearchOvertakenByANewerOneEndsFalseAndPutsNothingBack) {
  server.onNext(path, Reply::json(pageAnswer(1, 30, 1, true)));
  open();
  ASSERT_TRUE(waitRows(30));
  MemberListPresenter* p = page->p();
  // The older search is answered 300 ms late, after the newer one has shown its three rows.
  server.onNext(path, Reply::json(pageAnswer(1, 5, 1, false, "旧")).delayed(300));
  server.onNext(path, Reply::json(pageAnswer(1, 3, 1, false, "新")));
  const auto older = endOf(p->searchCriteria(QStringLiteral("older")));
  ASSERT_TRUE(server.waitForRequests(2));
  const auto newer = endOf(p->searchCriteria(QStringLiteral("newer")));
  ASSERT_TRUE(waitFor([&] { return older->has_value() && newer->has_value(); }));
  EXPECT_TRUE(**newer);
  // False tells the caller that its search did not take effect. The criterion and the rows are by
  // then those of the newer search, and the older one must leave both alone when it ends.
  EXPECT_FALSE(**older);
  EXPECT_EQ(p->criteria, "newer");
  EXPECT_EQ(page->rows(), 3);
  EXPECT_EQ(page->rowName(0), "新1");
}

TEST_F(ListRequest, AFailedFurtherPageLetsTheNextEndOfTheListAskAgain) {
  server.onNext(path, Reply::json(pageAnswer(1, 25, 1, true)));
  // A narrow window gives the phone list, where reaching the end of the scroll bar is what asks
  // for more.
  open(QSize(400, 700));
  ASSERT_TRUE(waitRows(25));
  ASSERT_FALSE(page->isGridLayout());
  QScrollBar* bar = page->scrollController();
  ASSERT_TRUE(waitFor([&] { return bar->maximum() > 0; }));

  server.onNext(path, Reply::json(failAnswer(500, "服务器忙")));
  bar->setValue(bar->maximum());
  ASSERT_TRUE(server.waitForRequests(2));
  EXPECT_EQ(server.last().field("page"), "2");
  ASSERT_TRUE(waitFor([&] { return page->p()->baseErrors == 1; }));
  // After the failure the list is back where it was, with 25 rows and no load running, so the next
  // end of the list asks for page 2 again and does not skip to 3.
  EXPECT_FALSE(page->isLoadingMore);
  EXPECT_EQ(page->rows(), 25);

  server.onNext(path, Reply::json(pageAnswer(26, 5, 2, false)));
  // A scroll bar set to the value it already has signals nothing, so it is moved 50 up first and
  // then back to the end.
  bar->setValue(bar->maximum() - 50);
  bar->setValue(bar->maximum());
  ASSERT_TRUE(server.waitForRequests(3));
  EXPECT_EQ(server.last().field("page"), "2");
  ASSERT_TRUE(waitRows(30));
  EXPECT_EQ(page->rowName(29), "会员30");
  EXPECT_FALSE(page->isLoadingMore);
}

// A list answer whose page block offers more for ever unless `pages` says otherwise.
QByteArray endlessAnswer(int from, int count, int page, qint64 pages = std::numeric_limits<qint64>::max()) {
  Json items = Json::array();
  for (int i = from; i < from + count; ++i) items.push_back(member(i, QStringLiteral("会员%1").arg(i)).toJson());
  return answerText(Json{{"code", 200},
                         {"result", "ok"},
                         {"items", items},
                         {"page", {{"page", page}, {"pageSize", 20}, {"hasNext", true}, {"pages", pages}, {"total", pages}}}});
}

// The same promise of endless pages as an envelope for loadData, without a server. With 0 rows the
// items list is present but empty. Ids start at page * 100, so page 2 begins at 200 and does not
// collide with page 1.
BaseEntity<Member> endlessPage(qint64 page, int rows) {
  BaseEntity<Member> e;
  e.code = 200;
  e.items = QList<Member>();
  for (int i = 0; i < rows; ++i) e.items->append(member(page * 100 + i, QStringLiteral("会员")));
  e.page = Pagination();
  e.page->page = page;
  e.page->hasNext = true;
  e.page->pages = std::numeric_limits<qint64>::max();
  return e;
}

// Two things end the paging although hasNext stays true: a further page that brings no rows, and
// reaching the page count the first page announced. In the third case the first page says 3 and
// later answers say 1000. The list still stops after 3 requests, with 5 + 5 + 5 = 15 rows.
TEST_F(ListRequest, AServerOfferingMoreForEverIsAskedOnlyForPagesThatBringRowsUpToTheFirstPagesCount) {
  struct Case {
    const char* name;
    QSize window;
    QByteArray first;
    QByteArray further;  // every later answer
    int requests;        // that the list makes in all
    int rows;
  } cases[] = {
      {"a further page without rows, in the grid", QSize(1600, 900), endlessAnswer(1, 5, 1), endlessAnswer(1, 0, 2), 2,
       5},
      {"a further page without rows, in the phone list", QSize(400, 700), endlessAnswer(1, 5, 1),
       endlessAnswer(1, 0, 2), 2, 5},
      {"past the first page's count", QSize(1600, 900), endlessAnswer(1, 5, 1, 3), endlessAnswer(6, 5, 2, 1000), 3, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server.clearRequests();
    server.onNext(path, Reply::json(c.first));
    server.on(path, Reply::json(c.further));
    open(c.window);
    // The grid asks for more by itself while its rows do not fill it.
    ASSERT_TRUE(waitFor([&] { return page->rows() >= 5; }));
    MemberListPresenter* p = page->p();
    // The end of the list asks for more while the list offers it (the grid also does by itself).
    for (int guard = 0; p->hasNext() && guard < 10; ++guard) {
      auto more = page->_loadMore();
      ASSERT_TRUE(waitFor([&] { return !page->isLoadingMore; }));
    }
    EXPECT_FALSE(p->hasNext());
    EXPECT_TRUE(p->allLoaded());
    // Asking once more at the end must send nothing, which the request count then shows. That
    // count includes the first page.
    auto more = page->_loadMore();
    drainEvents();
    EXPECT_EQ(server.count(), c.requests);
    EXPECT_EQ(page->rows(), c.rows);
    if (page->isGridLayout()) {
      ASSERT_TRUE(page->gridEndLine());
      EXPECT_TRUE(page->gridEndLine()->isVisible());
      EXPECT_EQ(page->gridEndLine()->text(), "已加载全部");
    } else {
      ASSERT_TRUE(page->phoneList()->footer());
      EXPECT_EQ(page->phoneList()->footer()->text(), "已加载全部");
    }
    // A refresh starts the paging again. Further pages are held: the grid asks for one at once
    // (its rows do not fill it), and its answer would end the paging before it was seen.
    server.on(path, Reply::never());
    // The one-time answer goes to the refresh before the standing one, which never replies, takes
    // over for further pages.
    server.onNext(path, Reply::json(c.first));
    auto refresh = page->onBaseRefresh();
    ASSERT_TRUE(server.waitForRequests(c.requests + 1));
    ASSERT_TRUE(waitFor([&] { return p->hasNext(); }));
    EXPECT_FALSE(p->allLoaded());
    if (page->isGridLayout()) {
      EXPECT_FALSE(page->gridEndLine()->isVisible());
    }
    w.reset();
  }
}

TEST(ListPaging, TheBoundHoldsWhateverThePageBlockSays) {
  // A further page applied without rows (an answer with a record and no list) ends it too.
  {
    // No page is attached: the paging state and the items live in the presenter and can be driven
    // by loadData alone.
    MemberListPresenter p;
    p.loadData(endlessPage(1, 3));
    ASSERT_TRUE(p.hasNext());
    p.loadData(endlessPage(2, 0));
    EXPECT_FALSE(p.hasNext());
    EXPECT_TRUE(p.allLoaded());
    EXPECT_EQ(p.items.size(), 3);
  }
  // Pages that each bring rows and say there are more than can be counted.
  {
    MemberListPresenter p;
    p.loadData(endlessPage(1, 1));
    int pages = 1;
    // The factor 5 only stops the loop if the bound fails. The first page is counted in `pages`,
    // and with one row per page the items reach the same number.
    while (p.hasNext() && pages < 5 * ListPagePresenterBase::kMaxPages) {
      EXPECT_EQ(p.nextPage(), pages + 1);
      p.loadData(endlessPage(p.nextPage(), 1));
      ++pages;
    }
    EXPECT_EQ(pages, ListPagePresenterBase::kMaxPages);
    EXPECT_EQ(p.items.size(), ListPagePresenterBase::kMaxPages);
    EXPECT_TRUE(p.allLoaded());
  }
  // A server that answers every page as the first one: its rows never grow, and the list
  // stops asking at the bound.
  {
    MemberListPresenter p;
    // Announces each request as a real load would, because here the bound has to come from the
    // requests made: the answers always say page 1.
    p.beginRequest(1);
    p.loadData(endlessPage(1, 20));
    int asked = 0;
    while (p.hasNext() && asked < 5 * ListPagePresenterBase::kMaxPages) {
      p.beginRequest(p.nextPage());
      ++asked;
      p.loadData(endlessPage(1, 20));
    }
    // `asked` leaves out the first request, so kMaxPages further ones are made before the list
    // stops. Each answer for page 1 replaces the rows, which is why there are still 20.
    EXPECT_EQ(asked, ListPagePresenterBase::kMaxPages);
    EXPECT_EQ(p.items.size(), 20);
  }
}

}  // namespace
}  // namespace tallora::test

namespace tallora::test {
namespace {

// Regroups the server's members into selection rows of its own.
class GroupedPresenter : public BaseListPagePresenter<ListIMvpView<ObjectItemEntity>, Member> {
 public:
  // Takes over the step that would store the members. Rows are built here and go to the page with
  // the server's page block through loadDataWithOther, so paging still works. A member 会员3 with 女
  // becomes "会员3（女）". An envelope that is null or has no items gives an empty list.
  void loadData(const std::optional<BaseEntity<Member>>& envelope) override {
    QList<ObjectItemEntity> rows;
    if (envelope && envelope->items)
      for (const Member& m : *envelope->items) rows.append(ObjectItemEntity(m.id, m.getItem() + "（" + *m.sex + "）"));
    loadDataWithOther(rows, envelope ? envelope->page : std::nullopt);
  }

 protected:
  QString getBaseRequestUrl() override { return QStringLiteral("api/customer/query.do"); }
};

// Its row type is that of the regrouped rows, not the Member its presenter requests; the two meet
// in the view type, ListIMvpView<ObjectItemEntity>.
class GroupedPage : public BaseMainPageState<ObjectItemEntity> {
 public:
  QString getTitle() override { return QStringLiteral("分组"); }
  std::optional<QList<ColumnEntity>> findColumnEntity() override {
    return QList<ColumnEntity>{ColumnEntity("名称", "item")};
  }
  int rows() const { return rowCount(); }

 protected:
  BasePresenter* createPresenter() override { return new GroupedPresenter(); }
};

TEST_F(ListRequest, APresenterCanShowRowsOfAnotherType) {
  server.on(path, Reply::json(pageAnswer(1, 3, 1, false)));
  // The fixture's open() builds a MemberListPage, so this page is pushed by hand.
  w = std::make_unique<TestWindow>(QSize(1600, 900));
  auto* p = new GroupedPage();
  w->nav->pushPage(p);
  ASSERT_TRUE(waitFor([&] { return p->rows() == 3; }));
  EXPECT_EQ(p->rowAt(2)->getItem(), "会员3（女）");
  EXPECT_EQ(p->dataSource->rowCount(), 3);
  EXPECT_TRUE(p->presenterAs<GroupedPresenter>()->items.isEmpty()) << "the presenter keeps none of them";
  // A local change stays with the rows shown.
  p->onDeleteCallback(0);
  EXPECT_EQ(p->rows(), 2);
  EXPECT_TRUE(p->presenterAs<GroupedPresenter>()->items.isEmpty());
}

}  // namespace
}  // namespace tallora::test
