// A charge activity's form without its widgets: each refusal in its turn, the two shapes of
// what a save posts, and the activity made of the server's answer.

#include <gtest/gtest.h>

#include "ui/pages/wechat/wechat_activity_form.h"

using namespace tallora;
using namespace tallora::wechat_activity;

namespace {

// A form that check() accepts as it stands. What it leaves unset (adding, the term, the card
// types) keeps ActivityForm's defaults, and the add test below relies on those.
ActivityForm activityFormTyped() {
  ActivityForm f;
  f.name = QStringLiteral("充值200送50");
  f.chargeValue = QStringLiteral("200");
  f.addValue = QStringLiteral("50");
  return f;
}

}  // namespace

TEST(WechatActivityForm, EachRefusalInItsTurn) {
  // Rows that leave several fields empty fix the order: with no name and no amounts the name is
  // refused first, then the charge, then the gift. "abc" gets the same message as 0, so text that
  // is no number does not pass as an amount.
  const struct {
    QString name, charge, gift;
    const char* refused;  // none: saved
  } cases[] = {
      {QStringLiteral("充值200送50"), QStringLiteral("200"), QStringLiteral("50"), nullptr},
      {QStringLiteral("充值200送0"), QStringLiteral("200"), QStringLiteral("0"), nullptr},
      {QStringLiteral(" "), QString(), QString(), "充值活动名称不能为空"},
      {QStringLiteral("活动"), QString(), QString(), "充值金额不能为空"},
      {QStringLiteral("活动"), QStringLiteral("200"), QString(), "赠送金额不能为空"},
      {QStringLiteral("活动"), QStringLiteral("0"), QStringLiteral("50"), "充值金额必须大于0"},
      {QStringLiteral("活动"), QStringLiteral("abc"), QStringLiteral("50"), "充值金额必须大于0"},
      {QStringLiteral("活动"), QStringLiteral("200"), QStringLiteral("-1"), "赠送金额必须大于等于0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.refused ? c.refused : "saved");
    ActivityForm f = activityFormTyped();
    f.name = c.name;
    f.chargeValue = c.charge;
    f.addValue = c.gift;
    // check() has no value when the form may be saved; value_or makes that an empty string, which
    // matches a row whose refused is null.
    EXPECT_EQ(check(f).value_or(QString()), QString::fromUtf8(c.refused ? c.refused : ""));
  }
}

TEST(WechatActivityForm, AnAddWrapsTheRecordAndAnEditSendsItFlat) {
  ActivityForm f = activityFormTyped();
  f.bossId = 9;
  Json j = form(f);
  // An add carries the record as JSON text inside one field, so it needs a second parse before its
  // keys can be read. The card types travel beside it, as text of their own.
  const Json wrapped = Json::parse(j["mpactivity"].get<std::string>());
  EXPECT_EQ(wrapped["chargeValue"], 200.0);
  EXPECT_EQ(wrapped["termType"], "NONE");
  EXPECT_EQ(wrapped["allGrade"], true);
  EXPECT_FALSE(wrapped.contains("gradeIds"));
  EXPECT_EQ(j["gradeids"], "[]");
  EXPECT_FALSE(j.contains("id"));

  // The same form turned into an edit: the typed 200 and 50 now go out as top-level numbers, and
  // choosing card types 3 and 5 turns allGrade false.
  f.adding = false;
  f.id = 4;
  f.gradeIds = {3, 5};
  f.termType = CustomerTerm::MONTH;
  f.term = 6;
  j = form(f);
  EXPECT_EQ(j["id"], 4);
  EXPECT_EQ(j["chargevalue"], 200.0);
  EXPECT_EQ(j["addvalue"], 50.0);
  EXPECT_EQ(j["gradeids"], "[3,5]");
  EXPECT_EQ(j["field"], "MONTH");
  EXPECT_EQ(j["allGrade"], false);
  EXPECT_FALSE(j.contains("mpactivity"));

  // The answer passed in is an empty entity, so what is checked here comes from the form, and 1234
  // becomes the creation time.
  const WxhActivityEntity s = saved(WxhActivityEntity(), f, 1234);
  EXPECT_EQ(s.id, 4);  // an answer without an id keeps the edited one's
  EXPECT_EQ(s.gradeIds, QStringLiteral("[3,5]"));
  EXPECT_EQ(s.termType, CustomerTerm::MONTH);
  EXPECT_EQ(s.chargeValue, Money::fromYuan(200));
  EXPECT_EQ(s.cdate, 1234);
}
