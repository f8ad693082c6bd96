// A store keeps one service, card type, payment type and job title of a name and one
// employee of a work number: a second one is refused on create and on change, while a
// record keeps its own; every seeded employee has a work number of her own.

#include "server_test_text.h"
#include "standin_fixture.h"

namespace tallora::standin::test {

using tallora::serverTest::codeOf;

namespace {

// Both tests work as the boss, whose token is fetched once per test in SetUp(). The first runs a
// table of creates and updates against the seeded records and then checks the lists; the second
// only reads the seeded employees.
class TakenNamesTest : public StandinFixture {
 protected:
  // The fixture's own set-up has to come first, because signIn() relies on it.
  void SetUp() override {
    StandinFixture::SetUp();
    token = signIn(demo::kBossLogin);
  }
  // Keeps the order of the server's list, on which the payment type cases depend. A record without
  // an id counts as 0.
  QList<qint64> ids(const char* module) {
    const Json list = store(QStringLiteral("api/%1/querylist.do").arg(QString::fromLatin1(module)), token,
                            {{"page", "-1"}});
    QList<qint64> out;
    for (const Json& r : list["items"]) out << r.value("id", qint64(0));
    return out;
  }
  QString token;
};

// An empty JSON object for the data field of the title updates, whose rules play no part in these
// cases.
const char* kRules = "{}";

}  // namespace

TEST_F(TakenNamesTest, ASecondRecordOfANameOrWorkNumberIsRefusedAndARecordKeepsItsOwn) {
  const QList<qint64> payments = ids("paytype");
  ASSERT_GE(payments.size(), 2);
  // The first payment type listed has to be 美团团购: one case below sends that name for it and
  // expects it to be accepted as its own. The second one must then be refused the same name.
  const QString firstPayment = QString::number(payments[0]);
  const QString secondPayment = QString::number(payments[1]);
  const QString title = R"({"name":"技师","salary":"3000","accumulation":1,"deduct":"FIXED_DEDUCT_PER_SERVICE","data":"{}"})";
  struct Case {
    const char* what;
    const char* endpoint;
    Fields fields;
    // A null pointer, not an empty string, marks a case that has to be accepted with 200.
    const char* result;  // of a refusal; none: accepted
  };
  // The cases run in order against the same store. The accepted ones only send a record its
  // present name or number, so later cases still meet the seeded values. "足疗 " and " 01" carry a
  // space on purpose: they must be refused just like 足疗 and 01, so spaces at the ends do not make
  // a name or number new.
  const QList<Case> cases = {
      {"a new service 足疗", "api/service/create.do", {{"service", R"({"name":"足疗 ","hours":"1"})"}}, "名称已存在"},
      {"a service renamed 足疗", "api/service/update.do", {{"id", "2"}, {"name", "足疗"}}, "名称已存在"},
      {"a service keeping its name", "api/service/update.do", {{"id", "2"}, {"name", "中式推拿"}}, nullptr},
      {"a new card type 金卡", "api/grade/create.do",
       {{"name", "金卡"}, {"field", "FOREVER"}, {"term", "0"}, {"cardtype", "NORMAL"}}, "名称已存在"},
      {"a card type renamed 八折卡", "api/grade/update.do", {{"id", "3"}, {"name", "八折卡"}}, "名称已存在"},
      {"a card type keeping its name", "api/grade/update.do", {{"id", "3"}, {"name", "金卡"}}, nullptr},
      {"a new payment type of a name there", "api/paytype/create.do", {{"name", "美团团购"}}, "名称已存在"},
      {"a payment type renamed", "api/paytype/update.do", {{"id", secondPayment}, {"name", "美团团购"}}, "名称已存在"},
      {"a payment type keeping its name", "api/paytype/update.do", {{"id", firstPayment}, {"name", "美团团购"}}, nullptr},
      {"a new title 技师", "api/title/create.do", {{"title", title}, {"deduct", "FIXED_DEDUCT_PER_SERVICE"}},
       "名称已存在"},
      {"a title renamed 高级技师", "api/title/update.do",
       {{"id", "1"}, {"name", "高级技师"}, {"salary", "3000"}, {"deduct", "FIXED_DEDUCT_PER_SERVICE"}, {"data", kRules}},
       "名称已存在"},
      {"a title keeping its name", "api/title/update.do",
       {{"id", "1"}, {"name", "技师"}, {"salary", "3000"}, {"deduct", "FIXED_DEDUCT_PER_SERVICE"}, {"data", kRules}},
       nullptr},
      {"a new employee no. 01", "api/employee/create.do",
       {{"titleid", "1"}, {"employee", R"({"sn":" 01","name":"林小雨","tel":"13900139008"})"}}, "工号已存在"},
      {"an employee renumbered 01", "api/employee/update.do", {{"id", "5"}, {"sn", "01"}}, "工号已存在"},
      {"an employee keeping her number", "api/employee/update.do", {{"id", "4"}, {"sn", "01"}}, nullptr},
  };
  for (const Case& c : cases) {
    const Json answer = store(QString::fromLatin1(c.endpoint), token, c.fields);
    if (c.result) {
      EXPECT_EQ(codeOf(answer), 4000) << c.what << " " << dumpJson(answer);
      // Compares the text itself, since value() gives a std::string. The wording tells a taken
      // name from a taken work number, as both have the code 4000.
      EXPECT_EQ(answer.value("result", std::string()), c.result) << c.what;
    } else {
      EXPECT_EQ(codeOf(answer), 200) << c.what << " " << dumpJson(answer);
    }
  }
  const Json services = store(QStringLiteral("api/service/querylist.do"), token, {{"page", "-1"}});
  // The answers alone would not show a record stored in spite of the refusal. Exactly one 足疗 and
  // one 01 must remain after all the cases.
  EXPECT_EQ(names(services).count(QStringLiteral("足疗")), 1);
  const Json employees = store(QStringLiteral("api/employee/querylist.do"), token, {{"page", "-1"}});
  EXPECT_EQ(names(employees, "sn").count(QStringLiteral("01")), 1);
}

TEST_F(TakenNamesTest, EverySeededEmployeeOfTheStoreHasAWorkNumberOfHerOwn) {
  const Json employees = store(QStringLiteral("api/employee/querylist.do"), token, {{"page", "-1"}});
  const QStringList numbers = names(employees, "sn");
  // Without this check an empty list would pass, because the loop below would not run at all.
  ASSERT_FALSE(numbers.isEmpty());
  for (int i = 0; i < numbers.size(); ++i) {
    // The same answer gives the names and the numbers, so index i is the same employee in both and
    // the message can name her.
    EXPECT_FALSE(numbers[i].trimmed().isEmpty()) << names(employees)[i].toStdString();
    EXPECT_EQ(numbers.count(numbers[i]), 1) << numbers[i].toStdString();
  }
}

}  // namespace tallora::standin::test
