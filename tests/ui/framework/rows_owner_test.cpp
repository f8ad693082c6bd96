// The rows of a list page have one owner, the presenter's list: every change of it sends one
// notification, and the grid and the phone list both follow it.

#include "list_fixture.h"
#include "ui/widgets/list_rows.h"

#include <QThread>
#include <QThreadPool>
#include <atomic>

namespace tallora::test {
namespace {

using Kind = RowsChange::Kind;

QStringList names(const ListRows<Member>& rows) {
  QStringList out;
  for (const Member& m : rows) out << m.getItem();
  return out;
}

TEST(ListRows, EachChangeSendsOneNotificationAndOneOutsideTheRowsNone) {
  ListRows<Member> rows;
  QList<RowsChange> heard;
  QObject::connect(&rows, &RowList::changed, [&](const RowsChange& c) {
    heard << c;
    EXPECT_EQ(rows.size(), c.kind == Kind::reset ? c.count : rows.size()) << "sent after the change";
  });
  struct Case {
    const char* what;
    std::function<void()> change;
    QStringList after;
    std::optional<RowsChange> sent;  // none: nothing changed
  } cases[] = {
      {"reset", [&] { rows.reset({member(1, "甲"), member(2, "乙")}); }, {"甲", "乙"}, RowsChange{Kind::reset, 0, 2}},
      {"append", [&] { rows.append(member(3, "丙")); }, {"甲", "乙", "丙"}, RowsChange{Kind::insert, 2, 1}},
      {"insert at the top", [&] { rows.insert(0, member(4, "丁")); }, {"丁", "甲", "乙", "丙"},
       RowsChange{Kind::insert, 0, 1}},
      {"a further page", [&] { rows.append(QList<Member>{member(5, "戊"), member(6, "己")}); },
       {"丁", "甲", "乙", "丙", "戊", "己"}, RowsChange{Kind::insert, 4, 2}},
      {"replace", [&] { rows.replace(1, member(1, "甲改")); }, {"丁", "甲改", "乙", "丙", "戊", "己"},
       RowsChange{Kind::update, 1, 1}},
      {"remove two", [&] { rows.removeAt(4, 2); }, {"丁", "甲改", "乙", "丙"}, RowsChange{Kind::remove, 4, 2}},
      {"remove past the end", [&] { rows.removeAt(3, 5); }, {"丁", "甲改", "乙"}, RowsChange{Kind::remove, 3, 1}},
      {"replace outside", [&] { rows.replace(3, member(9, "外")); }, {"丁", "甲改", "乙"}, std::nullopt},
      {"remove outside", [&] { rows.removeAt(-1); }, {"丁", "甲改", "乙"}, std::nullopt},
      {"insert outside", [&] { rows.insert(4, member(9, "外")); }, {"丁", "甲改", "乙"}, std::nullopt},
      {"append nothing", [&] { rows.append(QList<Member>{}); }, {"丁", "甲改", "乙"}, std::nullopt},
      {"clear", [&] { rows.clear(); }, {}, RowsChange{Kind::reset, 0, 0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    heard.clear();
    k.change();
    EXPECT_EQ(names(rows), k.after);
    if (k.sent)
      EXPECT_EQ(heard, QList<RowsChange>{*k.sent});
    else
      EXPECT_TRUE(heard.isEmpty());
  }
}

// A member list in both layouts; each result of the add and edit pages is one change of the
// presenter's list, which both the grid and the phone list show.
class RowsOwner : public ListPageTest {
 protected:
  struct Layout {
    const char* name;
    QSize window;
  };
  static constexpr Layout kLayouts[] = {{"grid", QSize(1600, 900)}, {"phone", QSize(400, 700)}};

  void openWith(const Layout& layout, int rows) {
    server.on(path, Reply::json(pageAnswer(1, rows, 1, false)));
    open(layout.window);
    ASSERT_TRUE(waitRows(rows));
    QObject::connect(&page->p()->items, &RowList::changed, [this](const RowsChange& c) { heard << c; });
  }
  // What the page shows: the grid's first cells, or the phone rows' titles.
  QStringList shown() const {
    QStringList out;
    if (page->isGridLayout()) {
      DataGridSource* source = page->tableWidget()->configuration().source;
      for (int i = 0; i < source->rowCount(); ++i) out << source->rowAt(i)->cells[0].value;
      return out;
    }
    QLayout* lay = page->phoneList()->scrollArea()->widget()->layout();
    for (int i = 0; i < lay->count(); ++i)
      if (auto* row = qobject_cast<BaseListItem*>(lay->itemAt(i)->widget())) out << row->title();
    return out;
  }
  // The names of the presenter's rows.
  QStringList owned() const { return names(page->p()->items); }
  // The adapter's rows: the grid follows them in both layouts.
  QStringList adapterRows() const {
    QStringList out;
    for (int i = 0; i < page->dataSource->rowCount(); ++i) out << page->dataSource->rowAt(i)->cells[0].value;
    return out;
  }
  void expectShown(const QStringList& expected) {
    EXPECT_EQ(owned(), expected);
    EXPECT_EQ(adapterRows(), expected);
    ASSERT_TRUE(waitFor([&] { return shown() == expected; })) << shown().join(",").toStdString();
  }

  QList<RowsChange> heard;
};

// A row that counts its copies freed off the thread that made it.
struct CountedMember : Member {
  std::atomic<int>* elsewhere = nullptr;
  Qt::HANDLE home = QThread::currentThreadId();
  ~CountedMember() override {
    if (elsewhere && QThread::currentThreadId() != home) ++*elsewhere;
  }
};

TEST(ListRows, LongOldRowsAreFreedOnAWorkerAsAResetOrTheListEnds) {
  std::atomic<int> elsewhere{0};
  const auto rowsOf = [&](qsizetype n) {
    QList<CountedMember> out;
    for (qsizetype i = 0; i < n; ++i) {
      CountedMember m;
      static_cast<Member&>(m) = member(i, QStringLiteral("会员%1").arg(i));
      m.elsewhere = &elsewhere;
      out.append(m);
    }
    return out;
  };
  {
    ListRows<CountedMember> rows;
    rows.reset(rowsOf(kFreeOnWorkerFrom));
    rows.reset(rowsOf(3));
    QThreadPool::globalInstance()->waitForDone();
    EXPECT_EQ(elsewhere.load(), kFreeOnWorkerFrom);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows.at(2).name.value_or(QString()), QStringLiteral("会员2"));
    rows.reset(rowsOf(kFreeOnWorkerFrom));
  }
  QThreadPool::globalInstance()->waitForDone();
  EXPECT_EQ(elsewhere.load(), 2 * kFreeOnWorkerFrom);
}

TEST_F(RowsOwner, AnAddedRowIsAppendedOnceAndShownInTheGridAndThePhoneList) {
  for (const Layout& layout : kLayouts) {
    SCOPED_TRACE(layout.name);
    openWith(layout, 3);
    page->onTapAdd();
    routes.answer(QVariant::fromValue(member(9, "新会员")));
    EXPECT_EQ(heard, (QList<RowsChange>{{Kind::insert, 3, 1}}));
    expectShown({"会员1", "会员2", "会员3", "新会员"});
    w.reset();
    heard.clear();
  }
}

TEST_F(RowsOwner, AnEditedRowIsReplacedOnceAndShownInTheGridAndThePhoneList) {
  for (const Layout& layout : kLayouts) {
    SCOPED_TRACE(layout.name);
    openWith(layout, 3);
    page->onTapEditWithAction(*page->rowAt(1), 1);
    ASSERT_EQ(routes.opened.last().arguments.value<Member>().getItem(), "会员2");
    routes.answer(QVariant::fromValue(member(2, "改名")));
    EXPECT_EQ(heard, (QList<RowsChange>{{Kind::update, 1, 1}}));
    expectShown({"会员1", "改名", "会员3"});
    w.reset();
    heard.clear();
  }
}

TEST_F(RowsOwner, ADeletedRowIsRemovedOnceFromTheGridAndThePhoneList) {
  for (const Layout& layout : kLayouts) {
    SCOPED_TRACE(layout.name);
    openWith(layout, 3);
    page->onTapEditWithAction(*page->rowAt(0), 0);
    routes.answer(QVariant::fromValue(OperationType::DELETE));
    EXPECT_EQ(heard, (QList<RowsChange>{{Kind::remove, 0, 1}}));
    expectShown({"会员2", "会员3"});
    w.reset();
    heard.clear();
  }
}

TEST_F(RowsOwner, ARowThePresenterChangesItselfShowsToo) {
  openWith(kLayouts[0], 3);
  page->dataSource->requestFocusIndex(2);
  // A record inserted above the focused one: the focus stays on that record.
  page->p()->items.insert(0, member(7, "置顶"));
  expectShown({"置顶", "会员1", "会员2", "会员3"});
  EXPECT_EQ(page->dataSource->lastIndex, 3);
  EXPECT_EQ(page->dataSource->controller.selectedIndex, 3);
  page->p()->items.removeAt(1, 2);
  expectShown({"置顶", "会员3"});
  EXPECT_EQ(heard.size(), 2);
}

}  // namespace
}  // namespace tallora::test
