// The reservation form's save without widgets: the checks in their order and the requests of
// a new and a changed reservation.

#include <gtest/gtest.h>

#include "support/test_util.h"
#include "ui/pages/reservation/reservation_edit_form.h"

using namespace tallora;

namespace {

// These tests call check and form directly on a ReservationForm, with the current time passed in
// as an argument, so no clock, page or server is involved. The form from filled passes the checks,
// and the cases change a copy of it to provoke one refusal at a time. The request tests then
// follow the same form through a create and a change, whose JSON differs in layout and in value
// types.
constexpr qint64 kNow = 1714550400000;  // a whole minute
constexpr qint64 kMinute = 60 * 1000;

// The time lies one minute after kNow, so it is still ahead when the checks run at half past that
// minute.
ReservationForm filled() {
  ReservationDataEntity e;
  e.serviceId = 1;
  e.sname = QStringLiteral("足疗");
  return {.tel = QStringLiteral("13600136001"),
          .name = QStringLiteral("马先生"),
          .people = QStringLiteral("2"),
          .entries = {e},
          .day = kNow,
          .time = kNow + kMinute,
          .remark = QStringLiteral("靠窗")};
}

CustomerEntity member() {
  CustomerEntity c;
  c.id = 7;
  c.name = QStringLiteral("小王");
  c.serial = QStringLiteral("A001");
  return c;
}

TEST(ReservationFormCheck, RefusesInTheFormsOrder) {
  struct Case {
    const char* name;
    std::function<void(ReservationForm&)> change;
    const char* refusal;  // empty: it may be sent
  } cases[] = {
      {"filled", [](ReservationForm&) {}, ""},
      {"no number", [](ReservationForm& f) { f.tel.clear(); }, "请输入卡号/电话"},
      {"no name", [](ReservationForm& f) { f.name.clear(); }, "请输入姓名"},
      {"a member needs neither", [](ReservationForm& f) { f.member = member(), f.tel.clear(), f.name.clear(); }, ""},
      {"no people", [](ReservationForm& f) { f.people.clear(); }, "请输入人数"},
      {"no one", [](ReservationForm& f) { f.people = QStringLiteral("0"); }, "人数不能小于1"},
      {"no service", [](ReservationForm& f) { f.entries.clear(); }, "请添加预约的服务"},
      {"no day", [](ReservationForm& f) { f.day.reset(); }, "请选择预约日期"},
      {"no time", [](ReservationForm& f) { f.time.reset(); }, "请选择预约时间"},
      {"the number before the name", [](ReservationForm& f) { f.tel.clear(), f.name.clear(); }, "请输入卡号/电话"},
      {"earlier in the current minute", [](ReservationForm& f) { f.time = kNow; }, ""},
      {"the minute before", [](ReservationForm& f) { f.time = kNow - 1; }, "预约时间不能早于当前时间"},
  };
  // A fresh form per case keeps one change from leaking into the next.
  for (const Case& c : cases) {
    ReservationForm f = filled();
    c.change(f);
    // The check runs 30 seconds into the minute that starts at kNow. A time of kNow is already
    // past but in the same minute, so it passes; kNow - 1 falls in the minute before and is
    // refused. An empty optional, meaning no refusal, is compared as the empty string.
    EXPECT_EQ(check(f, kNow + 30 * 1000).value_or(QString()), QString::fromUtf8(c.refusal)) << c.name;
  }
}

TEST(ReservationFormRequest, ANewOneIsForTheMemberAndAChangeKeepsWhatWasTyped) {
  ReservationForm f = filled();
  f.member = member();
  const Json created = form(f, 7, false);
  EXPECT_EQ(created["force"], false);
  // A create carries the reservation as JSON text inside the outer object, so it has to be parsed
  // a second time.
  const Json r = Json::parse(created["reservation"].get<std::string>());
  EXPECT_EQ(r["customerId"], 7);
  EXPECT_EQ(r["customerCount"], 2);
  EXPECT_EQ(r["tel"], "A001");  // no telephone: the card
  EXPECT_EQ(r["name"], "小王");
  EXPECT_EQ(r["vdate"], kNow + kMinute);
  EXPECT_EQ(r["rs"], "TEL");
  EXPECT_EQ(r["data"].size(), 1u);
  EXPECT_EQ(r["remark"], "靠窗");

  f.update = true;
  f.stored.id = 5;
  f.stored.state = ReservState::NEW;
  const Json changed = form(f, 7, true);
  EXPECT_EQ(changed["id"], 5);
  EXPECT_EQ(changed["state"], "NEW");
  // A change is flat and uses other types than a create: force is 1 instead of a boolean, and
  // vdate below is decimal text instead of a number.
  EXPECT_EQ(changed["force"], 1);
  EXPECT_EQ(changed["customerId"], 7);
  EXPECT_EQ(changed["tel"], "13600136001");  // a change sends the typed caller
  EXPECT_EQ(changed["name"], "马先生");
  EXPECT_EQ(changed["count"], 2);
  EXPECT_EQ(changed["vdate"], QString::number(kNow + kMinute).toStdString());
  EXPECT_EQ(Json::parse(changed["reservationdata"].get<std::string>()).size(), 1u);

  // With no stored state to keep, a change falls back to HANDLED.
  f.stored.state.reset();
  EXPECT_EQ(form(f, 0, false)["state"], "HANDLED");
}

}  // namespace
