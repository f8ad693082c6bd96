// The texts the office pages show a new user, page by page: titles, prompts, row texts and
// the words of the pickers they open, each as the user reads it.

#include <gtest/gtest.h>

#include <QTime>
#include <functional>

#include "core/entity/page_arguments.h"
#include "core/entity/zelto/employee_item_entity.h"
#include "core/entity/zelto/leave_entity.h"
#include "core/entity/zelto/loan_entity.h"
#include "core/entity/zelto/shift_entity.h"
#include "core/entity/zelto/supply_entity.h"
#include "core/enums/functions.h"
#include "core/global/global_info.h"
#include "support/ui/grid_texts.h"
#include "support/ui/page_kit.h"
#include "ui/framework/date_search_dialog.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/pages/attendance/shift_pages.h"
#include "ui/pages/catalogue/catalogue_routes.h"
#include "ui/pages/catalogue/grade_pages.h"
#include "ui/pages/catalogue/payment_pages.h"
#include "ui/pages/catalogue/service_edit_page.h"
#include "ui/pages/catalogue/store_goods_pages.h"
#include "ui/pages/data_search/cashier_record_pages.h"
#include "ui/pages/payroll/loan_pages.h"
#include "ui/pages/setting/service_pages.h"
#include "ui/pages/setting/store_admin_menus.h"
#include "ui/pages/staff/add_position_edit_page.h"
#include "ui/pages/wechat/wechat_coupon_pages.h"
#include "ui/widgets/base_dialog.h"
#include "ui/widgets/check_box_button.h"
#include "ui/widgets/focus_text.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/list_checkbox_select_dialog.h"
#include "ui/widgets/list_select_dialog.h"
#include "ui/widgets/time_input_dialog.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// Shared ground for one table of cases that all run in the same window. Each case opens a page,
// dialog or cell, reads one text from it and returns it; the helpers that open a dialog also close
// it, so that the next case finds its own content on top. Session data sits in GlobalInfo and
// outlives a case, so a case that depends on a role, staff or shifts sets them itself before it
// opens anything.
class ShownTextsTest : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    // What the pages load on opening comes back empty: only their own words are looked at.
    server.on(u("do"), Reply::json(rowsAnswer(Json::array())));
  }
  // GlobalInfo::shifts is static and the rotation case fills it; without the clear its segment
  // would reach the next test run in the same process.
  void TearDown() override {
    GlobalInfo::shifts.clear();
    PageTest::TearDown();
  }
  // The title of the dialog of class D on top, once it shows.
  template <class D>
  QString dialogTitle() {
    // Set inside the wait's predicate, so a timeout leaves it null. The empty string returned then
    // fails the case's comparison instead of crashing the whole table.
    D* d = nullptr;
    waitFor([&] { return (d = topContent<D>(*w)) != nullptr; });
    if (!d) return QString();
    // Copied before the cancel, because the dialog must not be touched once it has been closed.
    // The drain lets the closing finish before the next case looks for its dialog.
    const QString title = d->frame()->titleText()->text();
    d->frame()->cancel();
    drainEvents();
    return title;
  }
  // The rows of the list on top, closed after reading.
  QString listRows() {
    // Joining with "|" makes one comparison cover the texts, their number and their order. The
    // rows are read first, as the cancel takes the list away.
    const QString rows = menuRows().join(QStringLiteral("|"));
    if (auto* d = topContent<ListSelectDialog>(*w)) d->frame()->cancel();
    drainEvents();
    return rows;
  }
  // The store's staff for the pickers: the boss (the store's owner, id 1) and two cashiers;
  // `me` signed in.
  void staff(qint64 me) {
    // Has to equal the id of the boss below, since the owner is recognised by it. This sets the
    // employee but not the role, so a case that needs another role calls signIn first and staff
    // afterwards, which leaves the employee chosen here in place.
    GlobalInfo::store->ownerId = 1;
    GlobalInfo::employees = {person(1, "王老板", RoleEnum::BOSS), person(2, "张收银", RoleEnum::CASHIER),
                             person(3, "李收银", RoleEnum::CASHIER)};
    // Copies the matching person into the session. An id that is not in the list leaves the
    // previous employee signed in.
    for (const EmployeeItemEntity& e : GlobalInfo::employees)
      if (e.id == me) GlobalInfo::employee = e;
  }
  // Name and item get the same text, so a picker shows the same words whichever of the two it
  // reads.
  static EmployeeItemEntity person(qint64 id, const char* name, RoleEnum role) {
    EmployeeItemEntity e;
    e.id = id;
    e.name = u(name);
    e.item = u(name);
    e.role = role;
    return e;
  }
  // The text of the page's row titled `title`.
  static QString rowContent(QWidget* page, const QString& title) {
    // The first row with exactly this title wins. When there is none, the text returned names the
    // title that was looked for, so the failure message tells a renamed row from a wrong content.
    for (ClickItem* row : page->findChildren<ClickItem*>())
      if (row->title() == title) return row->content();
    return QStringLiteral("no row ") + title;
  }
  // The question the delete of the page `open` opens asks the boss, declined.
  QString deleteQuestionOf(const std::function<BaseUpdateChangeDateState*()>& open) {
    // The page comes as a callback so that it is built after the sign-in; a page made by the
    // caller beforehand would have been created under the previous role.
    signIn(RoleEnum::BOSS);
    BaseUpdateChangeDateState* page = open();
    page->onTapDeleteWithCallback(page->entityId());
    // Returns the question's text and declines it, so the record is not deleted.
    return confirm(false);
  }
  // Works for any entity with an assignable id and name. The id only marks a stored record; no
  // expected text contains it.
  template <class T>
  static T named(const char* name) {
    T t;
    t.id = 5;
    t.name = u(name);
    return t;
  }
  // The titles of the page's two-line rows.
  static QStringList rowTitles(QWidget* page) {
    // Hidden rows are listed too, as visibility is not looked at here.
    QStringList out;
    for (ClickMultipleItem* row : page->findChildren<ClickMultipleItem*>()) out << row->title();
    return out;
  }
};

// Times are seconds since midnight: 32400 / 3600 = 9 and 64800 / 3600 = 18, which the rotation
// case reads back as 9时00分至18时00分.
ShiftEntity segment(const char* name, qint64 arrive, qint64 leave) {
  ShiftEntity s;
  s.id = 1;
  s.name = QString::fromUtf8(name);
  s.arriveTime = arrive;
  s.leaveTime = leave;
  return s;
}

}  // namespace

// The cases run in table order within one test, with no reset of window, server or session between
// them. A role or staff list set by one case is still there for the next, so a new case should not
// count on the state a fresh fixture has.
TEST_F(ShownTextsTest, EachPageSaysWhatItMeans) {
  const struct {
    const char* page;
    // A deferred call: nothing opens while the table is built, and each page is created when the
    // loop reaches its case.
    std::function<QString()> shown;
    const char* expected;
  } cases[] = {
      {"the card type's price page opened as \"设置价格\"",
       [this] {
         // The title passed in is the one expected back: the page takes it from its caller, so the
         // same page can serve several price lists.
         return push(new CustomerServiceMainPage(CustomerServiceEditRoute{.action = PageMode::kEditing, .args = PriceEditEntity{u("设置价格"), 1, {}}}))->title();
       },
       "设置价格"},
      {"a new job title", [this] { return open(AddPositionRoute{})->title(); },
       "添加员工职位"},
      {"a job title being edited", [this] { return open(AddPositionRoute{.action = PageMode::kEditing})->title(); },
       "编辑员工职位"},
      {"the time segment editor's start, a time of day",
       [this] {
         push(new AddTimeEditPage(AddTimeSettingEditRoute{}))->chooseStart();
         return dialogTitle<TimeInputDialog>();
       },
       "选择时间"},
      {"the segment choice of a rotation's day",
       [this] {
         GlobalInfo::shifts = {segment("早班", 32400, 64800)};
         auto* p = push(new WorkQueueEditPage(WorkQueueEditRoute{}));
         // chooseSegments(0) addresses the first day, so there must be one, whether or not the
         // page starts with a day of its own.
         if (p->days.isEmpty()) p->addDay();
         p->chooseSegments(0);
         return dialogTitle<ListCheckBoxSelectDialog>();
       },
       "选择时间段"},
      {"a segment ending on the hour in the editor, as the list writes it",
       [] { return segmentTimeText(QTime(13, 0), false); }, "13时00分"},
      {"a rotation row whose last day is a day off",
       [] {
         // Day indexes count from 0 and are shown from 1: idx 0 becomes 第1天 and idx 1 第2天. The
         // second day gets no shiftList at all, and that is what makes it read 休息日.
         CircleDayEntity work;
         work.idx = 0;
         work.shiftList = QList<ShiftEntity>{segment("早班", 32400, 64800)};
         CircleDayEntity off;
         off.idx = 1;
         CircleEntity c;
         c.data = QList<CircleDayEntity>{work, off};
         return cellUnder(attendance_cells::rotations(), c, u("循环周期内每天上班时间"));
       },
       "第1天：9时00分至18时00分，第2天：休息日"},
      {"a leave of hours in the leave list",
       [] {
         // The duration is in seconds and is given separately from the two times: 7200 / 3600 = 2
         // hours, in agreement with 10:00 to 12:00.
         LeaveEntity l;
         l.employeeName = u("小李");
         l.startDate = at(2026, 12, 3, 10);
         l.endDate = at(2026, 12, 3, 12);
         l.duration = 7200;
         l.reason = u("事假");
         return l.getItem();
       },
       "小李，开始时间：2026年12月03日 10:00，结束时间：2026年12月03日 12:00，请假时长2小时，类型：事假"},
      {"the WeChat options' auto-reply row, spoken",
       [] {
         // The title ends in an ASCII colon while the spoken text has a single full-width one: the
         // title's own colon is replaced, not followed by a second.
         ClickMultipleItem row(u("自动回复设置:"), u("点击设置"), {});
         return row.spokenText();
       },
       "自动回复设置：点击设置"},
      {"a purchase's remark row",
       [this] { return rowTitles(push(new StoreGoodsPurchasePage(StoreGoodsPurchaseRoute{.row = SupplyExpenseEntity()}))).join(QStringLiteral("|")); },
       "采购备注"},
      {"the quick search's row of the store list, as the list is titled",
       []() -> QString {
         // Both titles are read side by side, so renaming just one of them fails. The page is a
         // temporary that is never pushed, hence getTitle must work without a window.
         return functionTitle(Functions::StoreManager) + QStringLiteral("|") + StoreManagerMainPage().getTitle();
       },
       "店面管理|店面管理"},
      {"a salary payment in cash the session has no payment record for",
       [] {
         // Only the name of the payment is set, so the text has to come from the record itself.
         // The month is year * 100 + month: 202612 is shown as 2026年12月.
         LoanEntity l;
         l.paymentName = u("现金");
         l.month = 202612;
         return l.getEmpDescription();
       },
       "现金支付，支出时间：2026年12月"},
      {"the about page's version row", [this] { return rowContent(open<TlqInfoPage>(u("/tlqInfo")), u("版本号")); },
       TALLORA_VERSION},
      {"the till records at opening, which are the operator's own",
       [this] { return open<CashierMainPage>(u("/CashierMain"))->getSubTitle(); }, "我-所有记录-不指定"},
      {"the operator choice of the boss's till records",
       [this] {
         // With id 1 signed in, the boss's own row reads 我 in place of 王老板, and the two cashiers
         // follow under their names.
         staff(1);
         DateSearchDialog::showCashierDialog(w->rootPage, {});
         return listRows();
       },
       "我|张收银|李收银"},
      {"the average purchase price of goods never bought, beside the bought ones",
       [] { return cellUnder(catalogue_cells::storeGoods(), SupplyExpenseEntity(), u("平均采购价")); }, "0元"},
      {"a new service's switches while half services are off",
       [this] {
         QStringList shown;
         // isHidden tells whether the switch itself was hidden; isVisible would also be false for
         // a switch whose parent is not on screen, and could drop switches the user does get to
         // see.
         for (CheckBoxButton* b : push(new ServiceEditPage(ServiceEditRoute{.service = ServiceItemEntity()}))->findChildren<CheckBoxButton*>())
           if (!b->isHidden()) shown << b->title();
         return shown.join(QStringLiteral("|"));
       },
       "员工做一次该服务是否算一轮|是否允许单独半次服务"},
      {"the successor choice of a cashier's shift handover",
       [this] {
         // Sign-in comes before staff(2), so the session ends with the cashier of id 2 out of the
         // list just made, which is the "me" that withoutMe refers to.
         signIn(RoleEnum::CASHIER);
         staff(2);
         // Of the three people, 张收银 is left out as the signed-in one, 王老板 is listed by the role
         // word 老板 because of withBoss, and 李收银 stays by name.
         EmployeeSelectOptions o;
         o.withBoss = true;
         o.withoutMe = true;
         o.selectRoles = QList<RoleEnum>{RoleEnum::CASHIER, RoleEnum::MANAGER, RoleEnum::BOSS};
         DialogSelectUtils::showServiceEmployeeSelectDialog(false, u("接班人员选择"), w->rootPage, {}, o);
         return listRows();
       },
       "老板|李收银"},
      {"the delete question of a service, which names it",
       [this] { return deleteQuestionOf([&] { return push(new ServiceEditPage(ServiceEditRoute{.action = PageMode::kViewing, .service = named<ServiceItemEntity>("足疗")})); }); },
       "确定要删除服务项目“足疗”吗？"},
      {"the delete question of a card type",
       [this] {
         return deleteQuestionOf([&] { return push(new CustomerGradeEditPage(CustomerTypeEditRoute{.action = PageMode::kViewing, .grade = named<CustomerGradeEntity>("金卡")})); });
       },
       "确定要删除会员卡类型“金卡”吗？"},
      {"the delete question of a payment type",
       [this] { return deleteQuestionOf([&] { return push(new PaymentEditPage(PaymentTypeEditRoute{.action = PageMode::kViewing, .payment = named<PaymentEntity>("美团")})); }); },
       "确定要删除支付方式“美团”吗？"},
      {"the delete question of a salary advance, a record without a name of its own",
       [this] {
         // An id is all the record has, so the question falls back to 此 and the kind of record
         // where the other delete questions quote a name.
         LoanEntity l;
         l.id = 5;
         return deleteQuestionOf([&] { return push(new LoanEditPage(LoanEditRoute{.action = PageMode::kViewing, .loan = l})); });
       },
       "确定要删除此工资预提记录吗？"},
      {"the coupon list's columns: its validity is when a coupon may be used, its creation is no validity",
       [this] { return gridTitles(push(new WechatCouponMainPage())).join(QStringLiteral("|")); },
       "名称|优惠券内容|类型|状态|使用范围|可用时间|创建时间|备注"},
  };
  for (const auto& c : cases) {
    // Puts the case's description into the failure message; as the check is an EXPECT, the cases
    // after a failed one still run.
    SCOPED_TRACE(c.page);
    EXPECT_EQ(c.shown(), QString::fromUtf8(c.expected));
  }
}
