/*
 * Checks the rules behind the member list by calling its functions directly, with no page and no
 * server. Typed text and advanced conditions become criteria strings, stored settings become a
 * search mode, an order or a set of columns, and an event changes a member entity. Criteria are
 * compared character by character, so brackets, order and even double spaces are part of what is
 * fixed here. The search mode also depends on the signed-in user and the boss options, both held
 * in the global GlobalInfo.
 */
#include <gtest/gtest.h>

#include "core/utils/yl_calendar_to_lunar_utils.h"
#include "support/test_util.h"
#include "ui/pages/customer/customer_main_page.h"
#include "ui/pages/customer/customer_search.h"
#include "ui/pc/pc_fixture.h"

using namespace tallora;
using namespace tallora::test;
namespace cs = tallora::customer_search;

namespace {

// Sets a boss option by replacing it. An entry with the same key is removed before the new one is
// added, so repeated calls within one test leave a single value per key.
void bossOption(const char* key, const char* value) {
  StoreOption o;
  o.key = QString::fromLatin1(key);
  o.value = QString::fromLatin1(value);
  GlobalInfo::bossOptions.removeIf([&](const StoreOption& s) { return s.key == o.key; });
  GlobalInfo::bossOptions << o;
}

QStringList names(const QList<ListColumn<CustomerEntity>>& cols) {
  QStringList out;
  for (const ListColumn<CustomerEntity>& c : cols) out << c.title;
  return out;
}

}  // namespace

// The right is checked before the option: a cashier without it stays in exact mode even when the
// option says "false".
TEST(MemberQuickSearch, ExactModeNeedsTheFuzzyRightAndTheOption) {
  signIn(RoleEnum::CASHIER);
  bossOption("search_customer_mode", "false");
  EXPECT_TRUE(cs::pageExactMode());  // without "会员模糊查询" the option does not count
  EXPECT_EQ(cs::searchHint(cs::pageExactMode()),
            u("请输入会员的卡号或姓名或姓名首字母或电话号码，当前查询模式：精确查询"));
  // With this right granted the option decides: "false" gives fuzzy search, "true" exact search.
  signIn(RoleEnum::CASHIER, 1, {QStringLiteral("c_cfq")});
  bossOption("search_customer_mode", "false");
  EXPECT_FALSE(cs::pageExactMode());
  EXPECT_TRUE(cs::searchHint(false).endsWith(u("模糊查询")));
  bossOption("search_customer_mode", "true");
  EXPECT_TRUE(cs::pageExactMode());
  // The boss searches by the fuzzy rules whatever the page's flag.
  signIn(RoleEnum::BOSS);
  EXPECT_FALSE(cs::searchExactMode(true));
  GlobalInfo::clearData();
}

// Runs a table of typed texts through quickCriteria(). The first rule that fits decides the
// columns: a Chinese character searches the name alone, letters search serial, name and py, and
// digits search serial and phone.
TEST(MemberQuickSearch, CriteriaFollowTheRulesInOrder) {
  struct Case {
    const char* text;
    bool exact;
    bool lastFour;
    const char* criteria;
  };
  // A `?` marks the open side of a match: '?zs?' finds the text anywhere, '?a1b2' only at the end.
  // Quotes are doubled, so o'k is sent as o''k.
  const Case cases[] = {
      {"8001", true, false,
       "(({alias}.tel = '8001') or ({alias}.serial = '8001') or ({alias}.name = '8001') or ({alias}.py = '8001'))"},
      {"zs", false, false, "(({alias}.serial like '?zs?') or ({alias}.name like '?zs?') or ({alias}.py like '?zs?'))"},
      {"a1b2", false, true, "(({alias}.serial like '?a1b2') or ({alias}.tel like '?a1b2'))"},
      // Without the last-four option four digits fall to the digit rule.
      {"1234", false, false, "(({alias}.serial like '?1234?') or ({alias}.tel like '?1234?'))"},
      {"13900139001", false, false,
       "(({alias}.tel = '13900139001') or ({alias}.serial like '?13900139001?') or ({alias}.name like '?13900139001?'))"},
      // A Chinese character wins over digits and letters.
      {"王1a", false, false, "({alias}.name like '?王1a?')"},
      {"-.-", false, false, ""},
      {"", false, false, ""},
      // A name is never rewritten: "Alike" stays what was typed.
      {"Alike", true, false,
       "(({alias}.tel = 'Alike') or ({alias}.serial = 'Alike') or ({alias}.name = 'Alike') or ({alias}.py = 'Alike'))"},
      {"o'k", false, false, "(({alias}.serial like '?o''k?') or ({alias}.name like '?o''k?') or ({alias}.py like '?o''k?'))"},
  };
  for (const Case& c : cases) {
    const auto got = cs::quickCriteria(u(c.text), c.exact, false, c.lastFour);
    // Must stop here on an unset result, since the next line dereferences it. Text with nothing to
    // search for, such as "-.-", still gives a set but empty string, which differs from the unset
    // value checked after the loop.
    ASSERT_TRUE(got) << c.text;
    EXPECT_EQ(*got, u(c.criteria)) << c.text;
  }
  EXPECT_FALSE(cs::quickCriteria(QString(), true, false, false));  // nothing is sent
  EXPECT_EQ(cs::quickCriteria(QString(), true, true, false), QString());  // the boss lists all
}

// Valid indexes match the ten entries of the sorting menu, 0 to 9. Anything outside, here -1 and
// 99, falls back to creation date, newest first; direction 0 is ascending and 1 descending.
TEST(MemberQuickSearch, OrderComesFromTheStoredIndex) {
  EXPECT_EQ(cs::orderText(-1), u("{\"direction\":1,\"field\":\"cdate\"}"));
  EXPECT_EQ(cs::orderText(99), u("{\"direction\":1,\"field\":\"cdate\"}"));
  EXPECT_EQ(cs::orderText(2), u("{\"direction\":0,\"field\":\"py\"}"));
  EXPECT_EQ(cs::orderText(9), u("{\"direction\":1,\"field\":\"ldate\"}"));
}

TEST(MemberListColumns, FollowDisplaySettingsRightsAndOpener) {
  // An empty settings object hides nothing: a column disappears only when its key is present and
  // false.
  const Json all = Json::object();
  EXPECT_EQ(names(CustomerMainPage::columnsFor(all, false, false, true)).join(u("、")),
            u("姓名、卡号、卡类型、财务信息、有效期、性别、电话号码、微信、状态、身份证号、单位名称、家庭地址、备注、"
              "微信预约允许到店付款、办卡店铺"));
  // The second flag shortens the list to nine columns and ends it with the source.
  EXPECT_EQ(names(CustomerMainPage::columnsFor(all, true, false, true)).join(u("、")),
            u("姓名、卡号、卡类型、财务信息、有效期、性别、电话号码、微信、来源"));
  // The last flag governs the phone column, which is missing here and in the next call.
  EXPECT_EQ(names(CustomerMainPage::columnsFor(all, false, true, false)).join(u("、")),
            u("姓名、卡号、卡类型、财务信息、有效期、性别、微信、状态、备注"));
  // Four keys are false and four columns go: serial, validity, WeChat and state. A3 is true and
  // changes nothing.
  const Json hidden = Json{{"A1", false}, {"A3", true}, {"A4", false}, {"A5", false}, {"A6", false}};
  EXPECT_EQ(names(CustomerMainPage::columnsFor(hidden, false, true, false)).join(u("、")),
            u("姓名、卡类型、财务信息、性别、备注"));
  for (const ColumnEntity& c : list_columns::entities(CustomerMainPage::columnsFor(all, false, false, true))) EXPECT_FALSE(c.hasWidth()) << c.name.toStdString();
}

// applyEvent() changes the entity it is given and returns whether the operation concerns the row.
// Each group starts from a fresh copy of `m`, so its sums do not depend on the group before.
TEST(MemberEvents, ChangeTheRowAsTheOperationSays) {
  CustomerEntity m;
  m.id = 1;
  m.money = Money::fromYuan(1000);
  m.bonus = Money::fromYuan(200);
  m.owCharge = Money::fromYuan(40);
  m.owConsume = Money::fromYuan(30);
  m.passwd = QStringLiteral("e14fcd72fc01736928c70c08a0328de5");
  m.serial = QStringLiteral("8001");

  CustomerEntity t = m;
  EXPECT_TRUE(CustomerMainPage::applyEvent(t, {OperationType::TRANSFER_OUT, 1, Json{{"money", "100"}, {"bonus", "20"}}}));
  EXPECT_EQ(*t.money, Money::fromYuan(900));
  EXPECT_EQ(*t.bonus, Money::fromYuan(180));
  // Amounts may also be numbers, and this adds to the result of the transfer out: 900 + 0.5 =
  // 900.5 and 180 + 1 = 181.
  EXPECT_TRUE(CustomerMainPage::applyEvent(t, {OperationType::TRANSFER_IN, 1, Json{{"money", 0.5}, {"bonus", 1}}}));
  EXPECT_EQ(*t.money, Money::fromYuan(900.5));
  EXPECT_EQ(*t.bonus, Money::fromYuan(181));

  CustomerEntity r = m;
  // `ow` selects the debt being repaid: 1 lowers the recharge debt from 40 to 30, 0 lowers the
  // consumption debt from 30 to 20. The other debt stays as it was.
  CustomerInfoEvent repay{OperationType::CONSUME_CHARGE_RE_PAY, 1, Json{{"money", "10"}, {"ow", 1}}};
  CustomerMainPage::applyEvent(r, repay);
  EXPECT_EQ(*r.owCharge, Money::fromYuan(30));
  EXPECT_EQ(*r.owConsume, Money::fromYuan(30));
  repay.data = Json{{"money", "10"}, {"ow", 0}};
  CustomerMainPage::applyEvent(r, repay);
  EXPECT_EQ(*r.owConsume, Money::fromYuan(20));

  CustomerEntity p = m;
  CustomerMainPage::applyEvent(p, {OperationType::CLEAR_PASSWORD, 1, {}});
  EXPECT_FALSE(p.passwd);
  CustomerMainPage::applyEvent(p, {OperationType::CHANGE, 1, QStringLiteral("9001")});
  EXPECT_EQ(p.serial, u("9001"));
  CustomerMainPage::applyEvent(p, {OperationType::GIVE_POINTS, 1, qint64(66)});
  EXPECT_EQ(p.points, 66);
  CustomerMainPage::applyEvent(p, {OperationType::LOSS, 1, {}});
  EXPECT_EQ(p.vs, MemberState::LOSS);
  // Carries no amount: the whole balance is set to zero.
  CustomerMainPage::applyEvent(p, {OperationType::BACK_MONEY, 1, {}});
  EXPECT_EQ(*p.money, Money());
  // This operation does not alter a member, hence false.
  EXPECT_FALSE(CustomerMainPage::applyEvent(p, {OperationType::MAIN_DISPLAY, 1, {}}));
}

TEST(MemberSeniorSearch, ConditionsBecomeOneCriteria) {
  // The clock is passed in, so the date limits below come out the same on every run.
  const QDateTime now = localTime(2026, 6, 10, 9, 30);
  cs::SeniorConditions c;
  EXPECT_EQ(cs::seniorCriteria(c, now, false), QString());
  c.serial = QStringLiteral("80");
  EXPECT_EQ(cs::seniorCriteria(c, now, false), u("({alias}.serial like '?80?')"));  // one item, no extra brackets
  c = {};
  c.name = u("王");
  c.gender = Gender::FEMALE;
  // Each condition has its own brackets, and a further pair encloses them once there are two or
  // more.
  EXPECT_EQ(cs::seniorCriteria(c, now, false), u("(({alias}.name like '?王?') and ({alias}.gender = 2))"));
  // In exact mode the contains-match is built as an equality.
  EXPECT_EQ(cs::seniorCriteria(c, now, true), u("(({alias}.name = '王') and ({alias}.gender = 2))"));
  c = {};
  c.pointsOp = InequalityType::EQ;
  c.points = QStringLiteral("0");
  EXPECT_EQ(cs::seniorCriteria(c, now, false), u("({alias}.points = 0)"));
  c = {};
  c.special = CustomerSeniorSpecialType::BALANCE_LESS_THAN_AMOUNT;
  c.specialValue = QStringLiteral("0");
  // The typed "0" is written as the decimal 0.0, while the points above stay a whole number.
  EXPECT_EQ(cs::seniorCriteria(c, now, false), u("({alias}.money + {alias}.bonus < 0.0)"));
  c.special = CustomerSeniorSpecialType::NOT_CONSUME_IN_DAYS;
  c.specialValue = QString();
  EXPECT_EQ(cs::seniorCriteria(c, now, false), QString());  // an empty day field leaves it out
  c.specialValue = QStringLiteral("10");
  // Ten days before 10 June at 09:30 is 31 May at the same time. Members with no last date at all
  // are included.
  EXPECT_EQ(cs::seniorCriteria(c, now, false),
            u("(({alias}.ldate < '2026-05-31 09:30:00') or ({alias}.ldate is NULL))"));
  c = {};
  c.vdate = CustomerSeniorVdateType::WILL_EXPIRE_IN_DAYS;
  c.vdateDays = QStringLiteral("5");
  c.wx = CustomerSeniorWxBindType::ONLY_NOT_BIND_WX;
  c.gradeId = 4;
  // Conditions come out in a fixed order, not in the order they were set: the grade was assigned
  // last and stands first. Five days from now gives the upper limit of 15 June.
  EXPECT_EQ(cs::seniorCriteria(c, now, false),
            u("(({alias}.gradeId = 4) and ({alias}.vdate > '2026-06-10 09:30:00' and  ({alias}.vdate) <= "
              "'2026-06-15 09:30:00') and ({alias}.wx = 0))"));
  c = {};
  c.birthday = CustomerSeniorBirthdayType::SPECIFIED_DATE;
  c.birthdayText = QString();  // a cancelled date dialog
  EXPECT_EQ(cs::seniorCriteria(c, now, false), QString());
}

TEST(MemberSeniorSearch, BirthdayRangesWithinAndAcrossAMonth) {
  // Within one month: the month of the start and the two day numbers.
  const QDate start(2026, 6, 11), end(2026, 6, 13);
  const auto ls = Yl2LunarCalendar::toLunar(start), le = Yl2LunarCalendar::toLunar(end);
  ASSERT_TRUE(ls && le);
  // The expected text below has room for one lunar month only, so both ends must fall in the same
  // one.
  ASSERT_EQ(ls->month, le->month);
  // Members are matched by solar or by lunar birthday, told apart by `lunar` 0 or 1. The start day
  // is exclusive and the end day inclusive.
  EXPECT_EQ(cs::birthdayBetweenCriteria(start, end),
            QStringLiteral("((({alias}.month = 6) and ({alias}.day > '11' and  ({alias}.day) <= '13') and "
                           "({alias}.lunar = 0)) or (({alias}.month = %1) and ({alias}.day > '%2' and  ({alias}.day) "
                           "<= '%3') and ({alias}.lunar = 1)))")
                .arg(ls->month)
                .arg(ls->day)
                .arg(le->day));
  // Across the end of June: the rest of June and the first days of July.
  const QString across = cs::birthdayBetweenCriteria(QDate(2026, 6, 29), QDate(2026, 7, 2));
  // Only the solar half is compared. A range over two months is split, with June up to its 30th
  // and July counted from day 0, so that its 1st is included.
  EXPECT_TRUE(across.startsWith(u("(((({alias}.month = 6) and ({alias}.day > '29' and  ({alias}.day) <= '30') and "
                                   "({alias}.lunar = 0)) or (({alias}.month = 7) and ({alias}.day > '0' and  "
                                   "({alias}.day) <= '2') and ({alias}.lunar = 0)))")))
      << across.toStdString();
}
