/*
 * Checks the selection dialogs by the rows they offer and the value they hand back when a row is
 * activated. A test fills the static GlobalInfo lists, opens a picker through rowsOf() in a window
 * of its own and compares the row texts. Where the picked value matters, it opens the dialog in a
 * local TestWindow and calls activate() with a row index. Since GlobalInfo is shared by the whole
 * process, the fixture clears it around each test.
 */
#include <gtest/gtest.h>

#include "core/global/global_info.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/widgets/selection_fixture.h"
#include "ui/widgets/list_select_dialog.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// The session lists the pickers read, emptied before and after each test.
class PickerTest : public ::testing::Test {
 protected:
  void SetUp() override { reset(); }
  void TearDown() override { reset(); }
  // A GlobalInfo list that a test fills has to be cleared here too, or its rows would turn up in
  // the pickers of later tests.
  static void reset() {
    GlobalInfo::grades.clear();
    GlobalInfo::employees.clear();
    GlobalInfo::payments.clear();
    GlobalInfo::goods.clear();
    GlobalInfo::allGoodsStatus.clear();
    GlobalInfo::services.clear();
    GlobalInfo::store_services.clear();
    GlobalInfo::storeOptions.clear();
    GlobalInfo::stores.clear();
    GlobalInfo::store.reset();
    GlobalInfo::employee.reset();
    GlobalInfo::role.reset();
  }

  // Opens a picker and reads the texts of its rows.
  template <class Open>
  QStringList rowsOf(Open open) {
    // The window lives for this one call, so each reading starts without dialogs from an earlier
    // one.
    TestWindow w;
    open(w.window.get());
    auto* d = topContent<ListSelectDialog>(w);
    // A marker row instead of an empty list, so that a picker that opened nothing can be told from
    // one that opened without rows.
    if (!d) return {QStringLiteral("<no dialog>")};
    QStringList out;
    for (const ObjectItemEntity* r : d->visibleRows()) out << r->item.value_or(QString());
    return out;
  }
};

// The two flags stay unset unless given, so a test can tell a missing flag from an explicit 0.
CustomerGradeEntity grade(qint64 id, std::optional<QString> name, CardType type, std::optional<qint64> readonly = {},
                          std::optional<qint64> rechargeable = {}) {
  CustomerGradeEntity g;
  g.id = id;
  g.name = std::move(name);
  g.cardType = type;
  g.readonly = readonly;
  g.rechargeable = rechargeable;
  return g;
}

// The text serves as both row text and name. bindServices is a list of service ids written as
// text, such as "[5,6]"; left out, the employee has no bound list at all.
EmployeeItemEntity employee(qint64 id, const QString& item, Gender gender, RoleEnum role,
                            std::optional<QString> bindServices = {}, bool subscribable = true) {
  EmployeeItemEntity e;
  e.id = id;
  e.item = item;
  e.name = item;
  e.gender = gender;
  e.role = role;
  e.bindServices = std::move(bindServices);
  e.subscribable = subscribable;
  return e;
}

}  // namespace

TEST_F(PickerTest, CardValidityRows) {
  // Takes the flags and returns the function that rowsOf() calls with its window. The inner lambda
  // copies the flags, since the outer call has returned by then.
  const auto open = [](bool extend, bool nochange, bool withAll) {
    return [=](QWidget* ctx) {
      DialogSelectUtils::showCustomerVdateSelectDialog(ctx, extend, [](std::optional<GradeVdateType>) {}, nochange,
                                                       withAll);
    };
  };
  const QStringList extended = rowsOf(open(true, true, true));
  // Nine rows: "维持不变", "永久有效" and seven periods, whose texts start with "延期" when extend is set.
  ASSERT_EQ(extended.size(), 9);
  EXPECT_EQ(extended[0], "维持不变");
  EXPECT_EQ(extended[1], "永久有效");
  for (int i = 2; i < 9; ++i) EXPECT_TRUE(extended[i].startsWith("延期")) << extended[i].toStdString();
  // With all three flags off the two leading rows are gone and the seven periods lose the "延期"
  // wording.
  EXPECT_EQ(rowsOf(open(false, false, false)),
            (QStringList{"半年", "一年", "两年", "三年", "自定义指定月份", "自定义指定天数", "自定义指定日期"}));

  TestWindow w;
  QList<std::optional<GradeVdateType>> picks;
  DialogSelectUtils::showCustomerVdateSelectDialog(
      w.window.get(), false, [&](std::optional<GradeVdateType> t) { picks << t; }, true);
  topContent<ListSelectDialog>(w)->activate(0);  // "维持不变": nothing
  // The first dialog has to be gone before the next one opens, so that topContent() finds the new
  // one.
  waitFor([&] { return w.dialogCount() == 0; });
  DialogSelectUtils::showCustomerVdateSelectDialog(
      w.window.get(), false, [&](std::optional<GradeVdateType> t) { picks << t; }, true);
  // Row 0 is "维持不变" and one more row stands before "半年", so index 2 gives half_year.
  topContent<ListSelectDialog>(w)->activate(2);
  // Two entries: the row that changes nothing also calls back, with an empty optional.
  ASSERT_EQ(picks.size(), 2);
  EXPECT_FALSE(picks[0].has_value());
  EXPECT_EQ(picks[1], GradeVdateType::half_year);
}

TEST_F(PickerTest, ServiceCountsByHalvesWithTheOneFocused) {
  TestWindow w;
  std::optional<double> picked;
  DialogSelectUtils::showServiceCountSelectDialog(w.window.get(), [&](std::optional<double> v) { picked = v; }, 10);
  auto* d = topContent<ListSelectDialog>(w);
  ASSERT_TRUE(d);
  EXPECT_FALSE(d->searchRow());  // no search although there are 20 rows
  // Steps of 0.5 up to the given 10 make 20 rows, and row i stands for (i + 1) / 2: row 0 is 0.5,
  // row 1 is 1, row 19 is 10.
  ASSERT_EQ(d->visibleCount(), 20);
  EXPECT_EQ(d->rowWidget(0)->shownText(), "0.5次");
  EXPECT_EQ(d->rowWidget(1)->shownText(), "1次");
  EXPECT_EQ(d->rowWidget(19)->shownText(), "10次");
  // The focus starts on "1次", the second row, and is set some time after the dialog opens.
  EXPECT_TRUE(waitFor([&] { return hasFocus(d->rowWidget(1)); }, 3000));
  d->activate(2);
  // Row 2 is (2 + 1) / 2 = 1.5.
  EXPECT_EQ(picked, 1.5);

  // Goods are counted in whole pieces, and without a given maximum the list ends at 5.
  EXPECT_EQ(rowsOf([](QWidget* c) { DialogSelectUtils::showGoodsCountSelectDialog(c, [](std::optional<qint64>) {}); }),
            (QStringList{"1件", "2件", "3件", "4件", "5件"}));
}

TEST_F(PickerTest, GradePickersLeaveOutReadonlyAndKinds) {
  const auto gradeRows = [this](bool all, bool ignoreOnce) {
    return rowsOf([=](QWidget* c) {
      DialogSelectUtils::showGradeSelectDialog(c, [](std::optional<CustomerGradeEntity>) {}, all, ignoreOnce);
    });
  };
  EXPECT_EQ(gradeRows(false, false), QStringList{"<no dialog>"});  // an empty cache opens nothing
  // Grade 1 is readonly and grade 5 has no name, so neither is offered below. Grade 2 has readonly
  // 0 and is treated like grades 3, 4 and 6, where the flag is unset.
  GlobalInfo::grades = {grade(1, "散客", CardType::NORMAL, 1),        grade(2, "金卡", CardType::NORMAL, 0, 1),
                        grade(3, "次卡", CardType::ONCE_CARD),       grade(4, "年卡", CardType::TIME_CARD),
                        grade(5, std::nullopt, CardType::NORMAL), grade(6, "折扣卡", CardType::DISCOUNT_CARD)};
  EXPECT_EQ(gradeRows(false, false), (QStringList{"金卡", "次卡", "年卡", "折扣卡"}));
  // The first flag adds the "全部" row. The second drops the time card as well as the once card.
  EXPECT_EQ(gradeRows(true, true), (QStringList{"全部", "金卡", "折扣卡"}));

  const auto activityRows = [this](bool once) {
    return rowsOf([=](QWidget* c) {
      DialogSelectUtils::showChargeActivityCardTypeSelectDialog(c, once, [](std::optional<CustomerGradeEntity>) {});
    });
  };
  // With once set, the cards of type ONCE_CARD remain, after the "全部" row.
  EXPECT_EQ(activityRows(true), (QStringList{"全部", "次卡"}));
  EXPECT_EQ(activityRows(false), (QStringList{"全部", "金卡"}));  // only rechargeable ones

  TestWindow w;
  // Starts with a value, so finding it empty afterwards proves that the callback ran and passed
  // nothing.
  std::optional<CustomerGradeEntity> picked = grade(0, "x", CardType::NORMAL);
  DialogSelectUtils::showGradeSelectDialog(w.window.get(), [&](std::optional<CustomerGradeEntity> g) { picked = g; },
                                           true);
  topContent<ListSelectDialog>(w)->activate(0);
  EXPECT_FALSE(picked.has_value());  // "全部"
}

TEST_F(PickerTest, EmployeeRowsAndFilters) {
  // With no employees in the session the call answers an empty optional, even though an empty
  // choice is allowed here.
  EXPECT_FALSE(DialogSelectUtils::showServiceEmployeeSelectDialog(true, "技师", nullptr,
                                                                  [](std::optional<EmployeeItemEntity>) {})
                   .has_value());
  GlobalInfo::store = Store();
  // The owner's id becomes the id of the "老板" row, which has no entry in the employee list.
  GlobalInfo::store->ownerId = 77;
  GlobalInfo::employees = {
      employee(1, "1号，张三", Gender::MALE, RoleEnum::EMPLOYEE),
      employee(2, "2号，李四", Gender::FEMALE, RoleEnum::EMPLOYEE, "[5,6]"),
      employee(3, "3号，王五", Gender::FEMALE, RoleEnum::CASHIER, "[6]", false),
      employee(4, "", Gender::MALE, RoleEnum::EMPLOYEE),
  };
  // Employee 1 is the one signed in, so withoutMe leaves out "1号，张三".
  GlobalInfo::employee = GlobalInfo::employees[0];
  const auto rows = [](bool canEmpty, EmployeeSelectOptions o) {
    // With backItems the call returns its rows instead of opening a dialog, which is why a null
    // parent is enough here.
    o.backItems = true;
    const auto rows = DialogSelectUtils::showServiceEmployeeSelectDialog(canEmpty, "技师", nullptr,
                                                                         [](std::optional<EmployeeItemEntity>) {}, o);
    QStringList out;
    // An empty answer is read as no rows, so it shows up as a mismatch in the comparison.
    for (const ObjectItemEntity& r : rows.value_or(QList<ObjectItemEntity>{})) out << *r.item;
    return out;
  };
  struct Case {
    const char* name;
    bool canEmpty;
    EmployeeSelectOptions options;
    QStringList expected;
  };
  // Employee 4 has an empty text and appears in none of the cases. Employee 3 is not subscribable
  // and is bound to service 6 alone, so asking for 5 and 6 drops that row while asking for 6 keeps
  // it. Employee 1 has no bound list and passes both.
  const Case cases[] = {
      {"all", false, {}, {"1号，张三", "2号，李四", "3号，王五"}},
      {"empty row", true, {.enableStr = "不指定"}, {"不指定", "1号，张三", "2号，李四", "3号，王五"}},
      {"boss", false, {.withBoss = true}, {"老板", "1号，张三", "2号，李四", "3号，王五"}},
      {"subscribable", false, {.subscribable = true}, {"1号，张三", "2号，李四"}},
      {"without me", false, {.withoutMe = true}, {"2号，李四", "3号，王五"}},
      {"gender", false, {.gender = Gender::FEMALE}, {"2号，李四", "3号，王五"}},
      // Without a bound list an employee passes; with one, every asked service must be in it.
      {"services 6", false, {.serviceIds = QList<qint64>{6}}, {"1号，张三", "2号，李四", "3号，王五"}},
      {"services 5,6", false, {.serviceIds = QList<qint64>{5, 6}}, {"1号，张三", "2号，李四"}},
      {"roles", false, {.selectRoles = QList<RoleEnum>{RoleEnum::CASHIER}}, {"3号，王五"}},
  };
  for (const Case& c : cases) EXPECT_EQ(rows(c.canEmpty, c.options), c.expected) << c.name;

  TestWindow w;
  std::optional<EmployeeItemEntity> picked;
  EmployeeSelectOptions o;
  o.withBoss = true;
  // The same boss row once more, this time through the real dialog, to check the entity built for
  // it.
  DialogSelectUtils::showServiceEmployeeSelectDialog(
      false, "选择员工", w.window.get(), [&](std::optional<EmployeeItemEntity> e) { picked = e; }, o);
  auto* d = topContent<ListSelectDialog>(w);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->visibleRows()[0]->id, 77);
  d->activate(0);
  ASSERT_TRUE(picked);
  EXPECT_EQ(picked->id, 77);
  EXPECT_EQ(picked->name, "老板");
  EXPECT_FALSE(picked->checked);
}

TEST_F(PickerTest, PaymentRowsInOrder) {
  PaymentEntity wx;
  wx.id = 5;
  wx.name = "微信";
  PaymentEntity ali;
  ali.id = 6;
  ali.name = "支付宝";
  // Has an id but no name, and is missing from both lists below.
  PaymentEntity nameless;
  nameless.id = 7;
  GlobalInfo::payments = {wx, ali, nameless};
  PaymentSelectOptions o;
  o.hasOwConsume = true;
  o.hasPointsEx = true;
  const auto texts = [](const QList<ObjectItemEntity>& rows) {
    QStringList out;
    for (const ObjectItemEntity& r : rows) out << *r.item;
    return out;
  };
  // The ids passed first are left out, so payment 6, "支付宝", is missing. The flag after them puts
  // "无" on top.
  const QList<ObjectItemEntity> first = DialogSelectUtils::findPaymentSelectDialog({6}, true, o);
  EXPECT_EQ(texts(first), (QStringList{"无", "欠费结账", "微信", "现金支付", "商品积分兑换"}));
  // The debt row and the points row stand for no entry of the session's payments: the first has
  // the row id -999, the second carries a PaymentEntity with that id.
  EXPECT_EQ(first[1].id, -999);
  EXPECT_EQ(payloadAs<PaymentEntity>(first[4].entity)->id, -999);
  // Moves "欠费结账" from the front to behind the cash row.
  o.owConsumeLast = true;
  o.hasPointsEx = false;
  EXPECT_EQ(texts(DialogSelectUtils::findPaymentSelectDialog({}, false, o)),
            (QStringList{"微信", "支付宝", "现金支付", "欠费结账"}));

  TestWindow w;
  std::optional<qint64> payload;
  // The choice is read from the row's payload, a qint64, and not from its id.
  DialogSelectUtils::showConsumePaymentSelectDialog(
      w.window.get(), [&](const ObjectItemEntity& r) { payload = payloadAs<qint64>(r.entity); }, "消费");
  auto* d = topContent<ListSelectDialog>(w);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->rowWidget(1)->shownText(), "会员消费记录");
  EXPECT_EQ(d->visibleCount(), 6);
  d->activate(3);
  EXPECT_EQ(payload, -998);
}

TEST_F(PickerTest, GoodsServicesAndEnumerations) {
  // As with the grades, an empty goods list opens no dialog.
  EXPECT_EQ(rowsOf([](QWidget* c) { DialogSelectUtils::showGoodsSelectDialog(c, [](const ObjectItemEntity&) {}); }),
            QStringList{"<no dialog>"});
  SupplyGoodEntity oil;
  oil.id = 1;
  oil.item = "精油";
  SupplyGoodEntity tea;
  tea.id = 2;
  tea.item = "茶";
  GlobalInfo::goods = {oil, tea};
  SupplyExpenseEntity stock;
  stock.goodId = 1;
  stock.goodCount = 8;
  // Stock is matched to goods by goodId: "精油" shows its count of 8, while "茶" has no stock entry
  // and shows its name alone.
  GlobalInfo::allGoodsStatus = {stock};
  EXPECT_EQ(rowsOf([](QWidget* c) { DialogSelectUtils::showGoodsSelectDialog(c, [](const ObjectItemEntity&) {}); }),
            (QStringList{"精油(8)", "茶"}));

  ServiceItemEntity foot;
  foot.id = 1;
  foot.item = "足疗";
  // A service without an id: the select dialog below offers it, the add dialog does not.
  ServiceItemEntity noId;
  noId.item = "临时";
  ServiceItemEntity massage;
  massage.id = 2;
  massage.item = "按摩";
  GlobalInfo::services = {foot, noId, massage};
  // The ids passed are the ones to leave out, so 2 removes "按摩".
  EXPECT_EQ(rowsOf([](QWidget* c) {
              DialogSelectUtils::showServiceSelectDialog(c, [](std::optional<ServiceItemEntity>) {}, {2});
            }),
            (QStringList{"足疗", "临时"}));
  // Leaves out id 1 and also the service that has no id, so one row remains.
  EXPECT_EQ(rowsOf([](QWidget* c) {
              DialogSelectUtils::showServiceAddDialog(c, {1}, [](std::optional<ServiceItemEntity>) {});
            }),
            (QStringList{"按摩"}));

  EXPECT_EQ(rowsOf([](QWidget* c) { DialogSelectUtils::showGenderSelectDialog(c, [](std::optional<Gender>) {}); }),
            (QStringList{"保密", "男性", "女性"}));
  EXPECT_EQ(rowsOf([](QWidget* c) {
              DialogSelectUtils::showAddminusTypeSelectDialog(c, [](std::optional<AddminusMoreType>) {});
            }).first(),
            "所有员工每月加项");
  EXPECT_EQ(rowsOf([](QWidget* c) {
              DialogSelectUtils::showAssignTypeSelectDialog(c, [](std::optional<AssignType>) {}, false, true);
            }),
            (QStringList{"轮钟", "点钟", "选钟", "不排钟", "加班", "加钟"}));
  // Setting the first of the two flags removes "加钟"; the other rows stay the same.
  EXPECT_EQ(rowsOf([](QWidget* c) {
              DialogSelectUtils::showAssignTypeSelectDialog(c, [](std::optional<AssignType>) {}, true, true);
            }),
            (QStringList{"轮钟", "点钟", "选钟", "不排钟", "加班"}));

  TestWindow w;
  std::optional<CardType> kind;
  DialogSelectUtils::showVipCardTypeSelectDialog(w.window.get(), [&](std::optional<CardType> t) { kind = t; });
  auto* d = topContent<ListSelectDialog>(w);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->rowWidget(2)->shownText(), "计次卡");
  // Compared with the function that supplies the description, so a new wording does not break the
  // test.
  EXPECT_EQ(d->rowWidget(2)->shownDescription(), cardTypeDescription(CardType::ONCE_CARD));
  d->activate(2);
  EXPECT_EQ(kind, CardType::ONCE_CARD);

  auto printing = DialogSelectUtils::showPrintDialog();
  // Runs the event loop until the task is done. The call gets no window and answers 1.
  EXPECT_EQ(QCoro::waitFor(printing), 1);
}
