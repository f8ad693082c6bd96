// The chain edition's pages of several service rows at once: the pre-assignment's rows
// (services by initials, employees by work number) and the batch opening's rows (employees
// proposed from the queue by sex, bound services and the people count, described with
// their reservations).

#include "core/global/global_info.h"
#include "core/utils/criteria_utils.h"
#include "core/utils/prefs/home_prefs.h"
#include "core/utils/sp_util.h"
#include "support/fake_time.h"
#include "ui/pages/store_page_fixture.h"
#include "ui/pages/work_order/work_order_bv_add_service_page.h"
#include "ui/pages/work_order/work_order_bv_muti_add_service_page.h"
#include "ui/widgets/forms_support.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/order_list_select_dialog.h"
#include "ui/widgets/check_box_button.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/text_field_item.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// Feeds two multi-row pages from a small cache of three services and four employees and checks
// which employees they offer, tick and finally return. Typed short codes, work numbers or a people
// count go through the real text editors, and events are drained before the texts and ticks are
// read. Bound services and sex narrow the offer, and an employee bound to nothing fits any
// service. Saving returns the rows through the close callback, so the tests wait for a valid
// result.
EmployeeItemEntity bvRowsEmployee(qint64 id, const char* sn, const char* name, std::optional<Gender> g,
                                  const char* bound = nullptr) {
  EmployeeItemEntity e;
  e.id = id;
  e.sn = u(sn);
  e.name = u(name);
  e.item = u(name);
  e.gender = g;
  if (bound) e.bindServices = u(bound);
  return e;
}

ServiceItemEntity bvRowsService(qint64 id, const char* name, const char* py, qint64 minutes) {
  ServiceItemEntity s;
  s.id = id;
  s.name = u(name);
  s.item = u(name);
  s.py = u(py);
  s.duration = minutes;
  return s;
}

EmployeeItemEntity bvRowsQueued(const EmployeeItemEntity& e) {
  EmployeeItemEntity q;  // as the queue sends it: no bound services, no gender
  q.id = e.id;
  q.sn = e.sn;
  q.name = e.name;
  q.item = e.item;
  return q;
}

TextFieldItem* bvRowsField(QWidget* page, TextEditController* c) {
  for (TextFieldItem* f : page->findChildren<TextFieldItem*>())
    if (f->controller() == c) return f;
  return nullptr;
}

// Empties the field first, so that the typed text replaces the old one instead of extending it.
// The assertion here ends only this helper, not the calling test. Draining lets the page react
// before the caller looks at the ticks.
void bvRowsType(QWidget* page, TextEditController* c, const QString& text) {
  TextFieldItem* f = bvRowsField(page, c);
  ASSERT_TRUE(f);
  c->setText(QString());
  typeText(f->field()->editor(), text);
  drainEvents();
}

// Keeps the order of the list, so a comparison checks the order of the offer as well as the ticks.
QStringList bvRowsTicked(const QList<ObjectItemEntity>& list) {
  QStringList out;
  for (const ObjectItemEntity& e : list)
    if (e.selected()) out << e.item.value_or(QString());
  return out;
}

class BvServiceRowsTest : public StorePageFixture {
 protected:
  void SetUp() override {
    StorePageFixture::SetUp();
    clock.install();
    GlobalInfo::store_services = {bvRowsService(1, "足疗", "zl", 45), bvRowsService(2, "推拿", "tn", 60),
                                  bvRowsService(3, "修脚", "xj", 30)};
    GlobalInfo::services = GlobalInfo::store_services;
    // The bound lists hold service ids: 刘芳 does 1 and 3, 陈静 only 2, 孙丽 all three, and 赵强 has none
    // set.
    GlobalInfo::employees = {bvRowsEmployee(4, "01", "刘芳", Gender::FEMALE, "[1,3]"),
                             bvRowsEmployee(5, "02", "陈静", Gender::FEMALE, "[2]"),
                             bvRowsEmployee(6, "03", "赵强", Gender::MALE),
                             bvRowsEmployee(7, "05", "孙丽", Gender::FEMALE, "[1,2,3]")};
    // The queue has the same people in the same order but without sex and bound services, so the
    // pages must take those from the employee cache.
    for (const EmployeeItemEntity& e : GlobalInfo::employees) GlobalInfo::queueEmployees.append(bvRowsQueued(e));
  }
  ScopedFixedClock clock{localTime(2024, 3, 8, 10, 0)};
};

}  // namespace

TEST_F(BvServiceRowsTest, InitialsAndWorkNumbersMakeOneRowPerServiceAndEmployee) {
  QVariant result;
  auto* page = push(new WorkOrderBvMutiAddServicePage(WorkOrderAddBvMultiServiceRoute{}), [&](const QVariant& r) { result = r; });
  page->save();
  EXPECT_EQ(toast(), u("请选择服务项目"));

  // The codes are split at the plus signs; the repeated zl ticks 足疗 once and the unknown qq is
  // ignored.
  bvRowsType(page, page->character(), QStringLiteral("zl+xj+zl+qq"));
  EXPECT_EQ(bvRowsTicked(page->services()), (QStringList{u("足疗"), u("修脚")}));
  EXPECT_EQ(page->row(u("服务项目"))->content(), u("足疗，修脚"));
  // Bound to both (or to none): 刘芳, 赵强, 孙丽.
  EXPECT_EQ(page->employees().size(), 3);
  bvRowsType(page, page->serial(), QStringLiteral("01+03"));
  EXPECT_EQ(bvRowsTicked(page->employees()), (QStringList{u("刘芳"), u("赵强")}));
  EXPECT_EQ(page->row(u("服务人员"))->content(), u("刘芳，赵强"));
  bvRowsType(page, page->serial(), QStringLiteral("01+03+05"));

  // Services and employees are chosen by now, so the save stops at the assign type, and after that
  // at the count of 0.
  page->save();
  EXPECT_EQ(toast(), u("请选择排钟方式"));
  page->onTapSelectAssignType();
  chooseFromMenu(u("点钟"));
  page->count()->setText(QStringLiteral("0"));
  page->save();
  EXPECT_EQ(toast(), u("请选择服务次数"));
  page->count()->setText(QStringLiteral("1.5"));
  page->save();
  ASSERT_TRUE(waitFor([&] { return result.isValid(); }));
  // Two services times three employees give six rows, with the service as the outer loop. 修脚 with
  // 赵强, for example, has index 1 × 3 + 1 = 4.
  const auto rows = result.value<QList<AppointProEntity>>();
  ASSERT_EQ(rows.size(), 6);
  const char* expected[][2] = {{"足疗", "刘芳"}, {"足疗", "赵强"}, {"足疗", "孙丽"},
                               {"修脚", "刘芳"}, {"修脚", "赵强"}, {"修脚", "孙丽"}};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rows[i].indexId, i);
    EXPECT_EQ(rows[i].projectName, u(expected[i][0]));
    EXPECT_EQ(rows[i].employeeName, u(expected[i][1]));
    EXPECT_EQ(rows[i].projectCount, 1.5);
    EXPECT_EQ(rows[i].assignType, AssignType::APPOINT);
  }
  EXPECT_EQ(rows[1].employeeNo, "03");
  EXPECT_EQ(rows[3].projectId, 3);
}

TEST_F(BvServiceRowsTest, TheSexAndThePickerNarrowTheOffer) {
  auto* page = push(new WorkOrderBvMutiAddServicePage(WorkOrderAddBvMultiServiceRoute{.action = PageMode::kEditing}));
  // Typing initials reads the bound services and genders into the queue records.
  bvRowsType(page, page->character(), QStringLiteral("q"));
  // The letter q is no service's full short code, so no service is chosen and all four employees
  // remain on offer.
  EXPECT_EQ(page->employees().size(), 4);
  page->getSexual();
  chooseFromMenu(u("男"));
  EXPECT_EQ(page->row(u("员工性别"))->content(), u("男"));
  ASSERT_EQ(page->employees().size(), 1);
  EXPECT_EQ(page->employees()[0].item, u("赵强"));

  page->onTapSelectService();
  OrderListCheckBoxSelectDialog* boxes = nullptr;
  ASSERT_TRUE(waitFor([&] { return (boxes = topContent<OrderListCheckBoxSelectDialog>(*w)) != nullptr; }));
  boxes->switchOf(1)->click();  // 推拿
  boxes->handleSave();
  ASSERT_TRUE(waitFor([&] { return page->services().size() == 1; }));
  // Choosing by the picker writes the short code back into the text field, so both ways of
  // choosing stay in step.
  EXPECT_EQ(page->character()->getText(), "tn");
  EXPECT_EQ(page->employees().size(), 1);  // 赵强 has no bound services
}

TEST_F(BvServiceRowsTest, TheBatchProposesQueueEmployeesByPeopleSexAndReservations) {
  // Both reservations lie on the clock's day. The refused one of employee 4 must not show in her
  // description, while the handled one of employee 6 must.
  const qint64 booked = at(2024, 3, 8, 14, 30);
  server.on("api/reservation/querylist.do",
            Reply::json(rowsAnswer(Json::array(
                {Json{{"id", 1}, {"state", "REFUSE"}, {"data", Json::array({Json{{"employeeId", 4}, {"startDate", booked}}})}},
                 Json{{"id", 2}, {"state", "HANDLED"}, {"data", Json::array({Json{{"employeeId", 6}, {"startDate", booked}}})}}}))));
  QVariant result;
  auto* page = push(new WorkOrderBvAddServicePage(), [&](const QVariant& r) { result = r; });
  // Typing before the load is done would work on an offer that is not there yet.
  ASSERT_TRUE(waitFor([&] { return page->loaded(); }));
  // The day is a half-open range: from midnight of the 8th, up to but not including midnight of
  // the 9th.
  EXPECT_EQ(server.requestsTo("api/reservation/querylist.do").value(0).field("criteria"),
            CriterionUtils::and_({CriterionUtils::ge(QStringLiteral("vdate"), QStringLiteral("2024-03-08 00:00:00")),
                                  CriterionUtils::lt(QStringLiteral("vdate"), QStringLiteral("2024-03-09 00:00:00"))}));
  EXPECT_EQ(page->row(u("服务项目"))->content(), u("足疗"));
  // 足疗 chosen: 陈静 (bound to 推拿 only) is not offered.
  bvRowsType(page, page->people(), QStringLiteral("2"));
  // A people count of 2 ticks the first two of the offer, in queue order.
  EXPECT_EQ(bvRowsTicked(page->offered()), (QStringList{u("刘芳"), u("赵强")}));
  EXPECT_EQ(page->row(u("服务人员"))->content(), u("刘芳，赵强"));
  EXPECT_EQ(page->offered()[0].description, u("女，暂无预约信息"));  // only a refused reservation
  EXPECT_EQ(page->offered()[1].description, u("男，预约状态：03月08日 14时30分"));
  bvRowsType(page, page->people(), QStringLiteral("9"));
  // Nine people are asked for, but only three employees fit 足疗, so the ticks stop at three.
  EXPECT_EQ(bvRowsTicked(page->offered()).size(), 3);
  bvRowsType(page, page->people(), QStringLiteral("0"));
  // A count of 0 clears the ticks, which leads to the refused save below.
  EXPECT_EQ(page->row(u("服务人员"))->content(), QString());
  page->save();
  EXPECT_EQ(toast(), u("请选择员工"));

  page->getSexual();
  chooseFromMenu(u("男"));
  bvRowsType(page, page->people(), QStringLiteral("2"));
  // Two are asked for again, yet 赵强 is the only man, so a single tick is the most there can be.
  EXPECT_EQ(bvRowsTicked(page->offered()), QStringList{u("赵强")});
  page->count()->setText(QStringLiteral("2.5"));
  page->save();
  ASSERT_TRUE(waitFor([&] { return result.isValid(); }));
  const auto rows = result.value<QList<WorkOrderDetailEntity>>();
  ASSERT_EQ(rows.size(), 1);
  // 45 × 2.5 is 112.5, and the row holds 112 whole minutes, not 113.
  EXPECT_EQ(rows[0].duration, 112);  // 45 minutes × 2.5
  EXPECT_EQ(rows[0].serviceCount, 2.5);
  EXPECT_EQ(rows[0].employee->id, 6);
  EXPECT_EQ(rows[0].service->id, 1);
  // The row is not stored yet, so its id is 0.
  EXPECT_EQ(rows[0].id, 0);
}
