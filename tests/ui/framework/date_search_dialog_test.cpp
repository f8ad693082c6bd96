#include <gtest/gtest.h>

#include "core/catalogue/good_utils.h"
#include "core/entity/zelto/customer_entity.h"
#include "core/global/global_info.h"
#include "core/utils/criteria_utils.h"
#include "core/utils/date_time_ex_utils.h"
#include "support/fake_time.h"
#include "support/store_session.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/date_search_dialog.h"
#include "ui/widgets/input_dialog.h"
#include "ui/widgets/list_select_dialog.h"
#include "ui/widgets/test_window.h"
#include "ui/widgets/selection_fixture.h"

using namespace tallora;
using namespace tallora::test;

namespace {

using DateValue = DateSearchDialog::DateValue;

qint64 ms(int y, int m, int d, int h) { return QDateTime(QDate(y, m, d), QTime(h, 0)).toMSecsSinceEpoch(); }

class DateSearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset();
    clock.set(QDateTime(QDate(2024, 5, 10), QTime(14, 30)));
    clock.install();
    GlobalInfo::role = RoleEnum::BOSS;
  }
  void TearDown() override { reset(); }
  static void reset() {
    GlobalInfo::role.reset();
    GlobalInfo::myAuths.clear();
    GlobalInfo::shifts.clear();
    GlobalInfo::storeOptions.clear();
    GlobalInfo::employees.clear();
  }
  ListSelectDialog* menu() const { return topContent<ListSelectDialog>(w); }
  QStringList texts() const {
    QStringList out;
    if (auto* d = menu())
      for (const ObjectItemEntity* r : d->visibleRows()) out << r->item.value_or(QString());
    return out;
  }
  bool pick(const QString& text) { return chooseListRow(w, text); }

  ScopedFixedClock clock;
  TestWindow w;
  QStringList labels;
  QList<DateValue> values;
  int openWhenCalled = -1;  // dialogs still open when the callback ran
  DateSearchDialog::DateCallback record() {
    return [this](const QString& label, const DateValue& v) {
      openWhenCalled = w.dialogCount();
      labels << label;
      values << v;
    };
  }
};

}  // namespace

TEST_F(DateSearchTest, QuickChoicesGiveEachKindAndTheMenuClosesFirst) {
  struct Case {
    QString row;
    int kind;
    QString label;
    DateValue value;
  };
  const QDateTime day0 = QDateTime(QDate(2024, 5, 10), QTime(3, 0));
  const Case cases[] = {
      {"全部", 0, "全部", QString()},
      {"全部", 1, "全部", QList<qint64>{}},
      {"今天", 0, "今天", CriterionUtils::betweenEq("cdate", day0, day0.addDays(1))},
      {"昨天", 1, "昨天", QList<qint64>{ms(2024, 5, 9, 3), ms(2024, 5, 10, 3)}},
      // A day choice stays a pair of stamps with kind 2.
      {"昨天", 2, "昨天", QList<qint64>{ms(2024, 5, 9, 3), ms(2024, 5, 10, 3)}},
      {"上月", 2, "上月", QList<qint64>{202404}},
  };
  for (const Case& c : cases) {
    labels.clear();
    values.clear();
    DateSearchDialog::SearchOptions o;
    o.callbackType = c.kind;
    o.showAll = true;
    DateSearchDialog::showSearchDialog(w.window.get(), record(), o);
    ASSERT_TRUE(pick(c.row)) << c.row.toStdString();
    ASSERT_EQ(labels, QStringList{c.label}) << c.row.toStdString();
    EXPECT_EQ(values[0], c.value) << c.row.toStdString() << " kind " << c.kind;
    EXPECT_EQ(openWhenCalled, 0);
  }
}

TEST_F(DateSearchTest, EnteredDateMonthAndRangeResults) {
  const QDateTime leap(QDate(2024, 2, 29), QTime(0, 0));
  const auto d1 = DateSearchDialog::dateResult(leap, 1, "cdate");
  EXPECT_EQ(d1.first, "2024-02-29");
  EXPECT_EQ(d1.second, DateValue(QList<qint64>{ms(2024, 2, 29, 3), ms(2024, 3, 1, 3)}));
  const auto d0 = DateSearchDialog::dateResult(leap, 0, "vdate");
  EXPECT_EQ(d0.second, DateValue(CriterionUtils::betweenEq("vdate", QDateTime(QDate(2024, 2, 29), QTime(3, 0)),
                                                           QDateTime(QDate(2024, 3, 1), QTime(3, 0)))));
  const auto m2 = DateSearchDialog::monthResult(QDateTime(QDate(2024, 3, 5), QTime(0, 0)), 2, "cdate", true);
  EXPECT_EQ(m2.first, "2024-03");
  EXPECT_EQ(m2.second, DateValue(QList<qint64>{202403}));
  const auto r = DateSearchDialog::rangeResult(QDateTime(QDate(2024, 5, 10), QTime(3, 0)),
                                               QDateTime(QDate(2024, 5, 11), QTime(3, 0)), 1, "cdate");
  EXPECT_EQ(r.first, "2024-05-10至2024-05-11");
  EXPECT_EQ(r.second, DateValue(QList<qint64>{ms(2024, 5, 10, 3), ms(2024, 5, 12, 3)}));
}

TEST_F(DateSearchTest, WithoutTheRightOnlyThreeDaysUnlessAnEmployee) {
  GlobalInfo::role = RoleEnum::CASHIER;
  DateSearchDialog::SearchOptions o;
  o.showAll = true;
  DateSearchDialog::showSearchDialog(w.window.get(), record(), o);
  EXPECT_EQ(texts(), (QStringList{"今天", "昨天", "前天"}));
  closeDialogOf(menu());
  drainEvents();

  GlobalInfo::role = RoleEnum::EMPLOYEE;
  DateSearchDialog::showSearchDialog(w.window.get(), record(), o);
  EXPECT_EQ(texts(), (QStringList{"全部", "今天", "昨天", "前天", "本月", "上月", "前月", "输入日期", "选择月份",
                                  "自定义时间段"}));
  closeDialogOf(menu());
  drainEvents();

  GlobalInfo::role = RoleEnum::MANAGER;
  DateSearchDialog::showMonthSearchDialog(w.window.get(), record(), 2);
  DateSearchDialog::showOnlyMonth(w.window.get(), record(), true);
  EXPECT_EQ(w.dialogCount(), 0);
  GlobalInfo::myAuths << grantedName(RoleEnum::MANAGER, AllAuth::s_current_three_day);
  DateSearchDialog::showMonthSearchDialog(w.window.get(), record(), 2, false, true);
  EXPECT_EQ(texts(), (QStringList{"本月", "上月", "前月", "选择月份"}));
}

TEST_F(DateSearchTest, EscapeLeavesTheMenuWithoutACallback) {
  DateSearchDialog::showSearchDialog(w.window.get(), record());
  ASSERT_NE(menu(), nullptr);
  pressKey(Qt::Key_Escape);
  EXPECT_EQ(w.dialogCount(), 0);
  EXPECT_TRUE(labels.isEmpty());
}

TEST_F(DateSearchTest, CashTypeRowsCarryTheLogCodes) {
  const auto all = DateSearchDialog::cashTypeRows(false);
  ASSERT_EQ(all.size(), 42);
  EXPECT_EQ(all[0].id, -2);
  EXPECT_EQ(all[1].item, "应收实收差异");
  EXPECT_EQ(all[41].item, "修改消费记录时间");
  EXPECT_EQ(all[41].id, 39);
  DateSearchDialog::showCashType(w.window.get(), [](const ObjectItemEntity&) {}, true);
  ASSERT_NE(menu(), nullptr);
  ASSERT_EQ(menu()->visibleCount(), 41);
  EXPECT_NE(menu()->searchRow(), nullptr);
  EXPECT_EQ(menu()->visibleRows()[1]->item, "开卡");
  EXPECT_EQ(menu()->visibleRows()[1]->id, 0);
  const auto* payload = menu()->visibleRows()[1]->entityAs<ObjectItemEntity>();
  ASSERT_NE(payload, nullptr);
  EXPECT_EQ(payload->id, 2);
}

TEST_F(DateSearchTest, ShiftsComeAfterNoChoiceWithTheirPositions) {
  for (int i = 1; i <= 3; ++i) {
    ShiftEntity s;
    s.id = 10 + i;
    s.name = QStringLiteral("班%1").arg(i);
    GlobalInfo::shifts << s;
  }
  std::optional<ObjectItemEntity> chosen;
  DateSearchDialog::showShifts(w.window.get(), [&](const ObjectItemEntity& r) { chosen = r; });
  EXPECT_EQ(texts(), (QStringList{"不选择", "班1", "班2", "班3"}));
  QList<qint64> payloads;
  for (const ObjectItemEntity* r : menu()->visibleRows()) payloads << payloadAs<qint64>(r->entity).value_or(-9);
  EXPECT_EQ(payloads, (QList<qint64>{0, 1, 2, 3}));
  ASSERT_TRUE(pick("班3"));
  EXPECT_EQ(w.dialogCount(), 0);
  ASSERT_TRUE(chosen);
  EXPECT_EQ(chosen->id, 13);
}

TEST_F(DateSearchTest, RemarkKeywordComesBackAsTextAndKeyword) {
  QString text;
  DateSearchDialog::RemarkValue value;
  DateSearchDialog::showRemarkDialog(w.window.get(), [&](const QString& t, const DateSearchDialog::RemarkValue& v) {
    text = t;
    value = v;
  });
  ASSERT_TRUE(pick("所有备注查询"));
  EXPECT_EQ(text, "所有备注查询");
  EXPECT_EQ(value, DateSearchDialog::RemarkValue(qint64(-1)));
  DateSearchDialog::showRemarkDialog(w.window.get(), [&](const QString& t, const DateSearchDialog::RemarkValue& v) {
    text = t;
    value = v;
  });
  ASSERT_TRUE(pick("特定字符查询"));
  auto* input = topContent<InputDialog>(w);
  ASSERT_NE(input, nullptr);
  typeText(input->field()->editor(), "VIP");
  input->confirm();
  ASSERT_TRUE(waitFor([&] { return !text.startsWith("所有"); }));
  EXPECT_EQ(text, "备注包含字符：VIP");
  EXPECT_EQ(value, DateSearchDialog::RemarkValue(QStringLiteral("VIP")));
  EXPECT_EQ(w.dialogCount(), 0);
}

TEST_F(DateSearchTest, ServiceActionFollowsTheClockOnOption) {
  DateSearchDialog::showServiceAction(w.window.get(), [](const ObjectItemEntity&) {}, false);
  EXPECT_EQ(texts(), (QStringList{"增加服务", "修改服务"}));
  closeDialogOf(menu());
  drainEvents();
  setStoreOption(ZELKIOption::ENABLE_EMPLOYEE_VOLUNTARILY, "true");
  int calls = 0;
  DateSearchDialog::showServiceAction(w.window.get(), [&](const ObjectItemEntity&) { ++calls; }, false);
  EXPECT_EQ(texts(), (QStringList{"下钟", "加钟", "增加服务", "修改服务"}));
  EXPECT_EQ(menu()->visibleRows()[0]->id, 1);
  pressKey(Qt::Key_Escape);
  EXPECT_EQ(w.dialogCount(), 0);
  EXPECT_EQ(calls, 0);
}

TEST_F(DateSearchTest, SmsMenuNamesTheMember) {
  CustomerEntity c;
  c.name = QStringLiteral("王芳");
  std::optional<qint64> chosen;
  DateSearchDialog::sendSms(w.window.get(), [&](const ObjectItemEntity& r) { chosen = r.id; }, c);
  EXPECT_EQ(texts(), (QStringList{"向会员王芳发送短信", "批量发送短信"}));
  ASSERT_TRUE(pick("批量发送短信"));
  EXPECT_EQ(chosen, 1);
}

TEST_F(DateSearchTest, IncomeAndExpenseGiveTheCriteriaTextAndCode) {
  QString criteria, text;
  qint64 code = -9;
  DateSearchDialog::showBalanceTypeDialog(w.window.get(), [&](const QString& c, const QString& t, qint64 n) {
    criteria = c;
    text = t;
    code = n;
  });
  EXPECT_EQ(texts(), (QStringList{"全部", "收入", "支出"}));
  ASSERT_TRUE(pick("收入"));
  EXPECT_EQ(criteria, "({alias}.type = 1)");
  EXPECT_EQ(text, "收入");
  EXPECT_EQ(code, 1);
}

TEST_F(DateSearchTest, StoreGoodsAreCopiesOfStockedGoodsInCatalogueOrder) {
  const auto goods = [](qint64 id, const QString& name) {
    SupplyGoodEntity g;
    g.id = id;
    g.name = name;
    g.item = name;
    return g;
  };
  const auto stock = [](qint64 id, qint64 count) {
    SupplyExpenseEntity s;
    s.id = id;
    s.goodId = id;
    s.gname = QStringLiteral("库存名%1").arg(id);
    s.goodCount = count;
    return s;
  };
  GlobalInfo::goods = {goods(1, "矿泉水"), goods(2, "薰衣草精油"), goods(3, "草本足浴包")};
  GlobalInfo::allGoodsStatus = {stock(3, 4), stock(1, 12)};
  QList<SupplyExpenseEntity> got = GoodUtils::getStoreGoods();
  ASSERT_EQ(got.size(), 2);
  EXPECT_EQ(got[0].id, 1);
  EXPECT_EQ(got[1].id, 3);
  got[0].goodCount = 0;
  EXPECT_EQ(GlobalInfo::allGoodsStatus[1].goodCount, 12);  // a copy

  std::optional<ObjectItemEntity> chosen;
  DateSearchDialog::showGoodStats(w.window.get(), [&](const ObjectItemEntity& r) { chosen = r; });
  EXPECT_EQ(texts(), (QStringList{"矿泉水(库存:12)", "草本足浴包(库存:4)"}));
  ASSERT_TRUE(pick("草本足浴包(库存:4)"));
  ASSERT_TRUE(chosen && chosen->entityAs<SupplyExpenseEntity>());
  EXPECT_EQ(chosen->entityAs<SupplyExpenseEntity>()->goodCount, 4);

  GlobalInfo::allGoodsStatus.clear();
  DateSearchDialog::showGoodStats(w.window.get(), [&](const ObjectItemEntity&) {});
  EXPECT_EQ(w.dialogCount(), 0);
  GlobalInfo::goods.clear();
}
