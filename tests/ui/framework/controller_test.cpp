/*
 * Pins the results of text field controllers, their input filters and the shared Utils helpers,
 * mostly as tables of input and expected output. Filter cases work on pairs, the text before an
 * edit and the text as typed, and expect the text that is kept. The calls are direct, with no
 * window. A few tests touch state shared by the whole process: the pending refusal reason, the
 * clock, the link launcher, the clipboard and the toast speaker; these are emptied or replaced
 * around the calls that use them.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QDateTime>
#include <QGuiApplication>
#include <QPointer>

#include "core/global/global_info.h"
#include "core/utils/clock.h"
#include "support/fake_time.h"
#include "support/recording_voice.h"
#include "ui/framework/utils.h"
#include "ui/widgets/input_refusal.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/toast.h"

using namespace tallora;

namespace {

// What a user edit from `before` to `typed` leaves in a field of that keyboard kind.
QString edit(KeyboardType type, const QString& before, const QString& typed) {
  // A kind with no formatters becomes an empty list, so the edit passes through unfiltered.
  const auto filters = TextEditController::formattersFor(type).value_or(QList<InputFilter>());
  return InputFilter::applyAll(filters, before, typed);
}

}  // namespace

TEST(TextEditControllerDefaults, NoNamedArguments) {
  TextEditController c("name", "姓名");
  EXPECT_EQ(c.fieldKey(), "name");
  EXPECT_EQ(c.title(), "姓名");
  EXPECT_EQ(c.maxLength(), 30);
  EXPECT_EQ(c.maxLines(), 1);
  EXPECT_EQ(c.hintText(), "");
  EXPECT_EQ(c.endSuffix(), "");
  EXPECT_EQ(c.keyboardType(), KeyboardType::text);
  // No value means that no formatters were given, which is distinct from an empty list.
  EXPECT_FALSE(c.inputFormatters().has_value());
  EXPECT_EQ(c.getText(), "");
  EXPECT_FALSE(c.check());
  EXPECT_TRUE(c.enabled());
  EXPECT_FALSE(c.isShow());
  EXPECT_EQ(c.textAlign(), Qt::AlignRight);
  EXPECT_FALSE(c.isSecret());
}

TEST(TextEditControllerFilters, ByKeyboardKind) {
  struct Case {
    KeyboardType type;
    QString before;
    QString typed;
    QString kept;
  };
  // Decimal keeps an edit whole or falls back to the text before it, so "12.345" gives "12.34" and
  // "-5" typed over "5" gives "5". Number, phone and url drop just the characters they do not
  // accept: "12a3" becomes "123". Visible passwords keep the leading run of accepted characters,
  // so "ab1 cd" ends at "ab1" and a text starting with a refused character ends empty. The decimal
  // limit lets 10000000 through and stops 10000000.01.
  const Case cases[] = {
      {KeyboardType::decimal, "12.3", "12.34", "12.34"},
      {KeyboardType::decimal, "12.34", "12.345", "12.34"},           // third decimal refused
      {KeyboardType::decimal, "1000000", "10000000.01", "1000000"},  // above the limit
      {KeyboardType::decimal, "", "10000000", "10000000"},
      {KeyboardType::decimal, "1.", "1.a", "1."},
      {KeyboardType::decimal, "", "-5", ""},  // a sign is refused, not dropped
      {KeyboardType::decimal, "5", "-5", "5"},
      {KeyboardType::number, "12", "12a3", "123"},
      {KeyboardType::phone, "", "138-0013", "1380013"},
      {KeyboardType::visiblePassword, "ab", "ab1 cd", "ab1"},  // cut at the first other char
      {KeyboardType::visiblePassword, "", "密码abc", ""},
      {KeyboardType::url, "", "http://a b.com/x?y=1", "http://ab.com/xy1"},
      {KeyboardType::text, "", "任何 text!", "任何 text!"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(edit(c.type, c.before, c.typed), c.kept) << c.typed.toStdString();
  EXPECT_FALSE(TextEditController::formattersFor(KeyboardType::signedDecimal).has_value());
}

TEST(TextEditControllerFilters, SayWhyAnEditWasNotKept) {
  struct Case {
    InputFilter filter;
    QString before;
    QString typed;
    QString why;
  };
  // In decimal(2, 100) the first number is the count of decimals and the second the highest value.
  // Zero decimals changes the message: "1.5" is then refused for not being a whole number.
  const Case cases[] = {
      {InputFilter::decimal(2, 100), "1", "1-", "不能为负数"},
      {InputFilter::decimal(2, 100), "1", "1x", "只能填写数字"},
      {InputFilter::decimal(2, 100), "1.2", "1.2.", "只能填写数字"},
      {InputFilter::decimal(2, 100), "1.25", "1.255", "最多2位小数"},
      {InputFilter::decimal(0, 100), "1", "1.5", "只能填写整数"},
      {InputFilter::decimal(2, 100), "10", "101", "不能超过100"},
      {InputFilter::decimal(2, 100), "10", "10.5", ""},  // kept: nothing to say
      {InputFilter::digitsOnly(), "12", "12a", "只能填写数字"},
      {InputFilter::digitsOnly(), "12", "123", ""},
  };
  for (const Case& c : cases) {
    // The reason is kept outside the filter until taken, so one left by an earlier case is cleared
    // first; otherwise the cases that expect an empty reason could read it.
    input_refusal::takeFilterReason();
    c.filter.apply(c.before, c.typed);
    EXPECT_EQ(input_refusal::takeFilterReason(), c.why) << c.typed.toStdString();
  }
}

TEST(TextEditControllerFilters, LengthLimitCutsOrRefuses) {
  const InputFilter limit = InputFilter::lengthLimit(3);
  EXPECT_EQ(limit.apply("ab", "abcd"), "abc");
  EXPECT_EQ(limit.apply("abc", "abcd"), "abc");
  // The text was already six long with a limit of three, so the edit is refused and the old text
  // stays whole instead of being cut to three.
  EXPECT_EQ(limit.apply("abcdef", "abcdefg"), "abcdef");  // longer from the program: kept
  // A limit of zero means no limit.
  EXPECT_EQ(InputFilter::lengthLimit(0).apply("", "abcdef"), "abcdef");
}

TEST(TextEditControllerValues, NumbersAndDeleting) {
  TextEditController c("n", "数量");
  EXPECT_EQ(c.intValue(), 0);
  EXPECT_DOUBLE_EQ(c.doubleValue(), 0);
  c.setText("abc");
  // Starts as true so that the failed parse has to change it.
  bool ok = true;
  EXPECT_EQ(c.intValue(&ok), 0);  // never throws
  EXPECT_FALSE(ok);
  EXPECT_DOUBLE_EQ(c.doubleValue(), 0);
  c.setText("12.5");
  EXPECT_DOUBLE_EQ(c.doubleValue(), 12.5);
  c.setText("-7");
  EXPECT_EQ(c.intValue(&ok), -7);
  EXPECT_TRUE(ok);
  // The emoji takes two UTF-16 units, so the string is three units long; removing one unit would
  // leave half a pair behind the "a".
  c.setText(QString::fromUtf8("a😀"));
  c.deleteLast();
  EXPECT_EQ(c.getText(), "a");  // the whole pair goes
  c.deleteLast();
  // The field is already empty here, and deleting again must do nothing.
  c.deleteLast();
  EXPECT_EQ(c.getText(), "");
}

TEST(TextEditControllerLifetime, DisposedReadsEmptyAndPropertiesNotify) {
  auto* c = new TextEditController("k", "标题", {.hintText = "提示", .text = "x"});
  int changes = 0;
  QObject::connect(c, &TextEditController::changed, [&] { ++changes; });
  c->setTitle("新标题");
  c->setEndSuffix("元");
  c->setIsShow(true);
  c->setTitle("新标题");
  // Four setter calls but three signals: setting the same title again is silent.
  EXPECT_EQ(changes, 3);
  QPointer<TextEditingController> text = c->textController();
  c->dispose();
  // Null straight after dispose() with no event loop turn, so the text controller is deleted at
  // once and not posted for later. The outer object lives on until the delete below.
  EXPECT_TRUE(text.isNull());
  EXPECT_EQ(c->getText(), "");
  c->setText("y");  // nothing to write into, nothing breaks
  c->deleteLast();
  delete c;
}

// Obscured text is secret, and so is the visible password keyboard, unless the field is marked as
// a serial, as the card number is here.
TEST(TextEditControllerSecret, PasswordsAndVisiblePasswordsUnlessSerial) {
  EXPECT_TRUE(TextEditController("p", "密码", {.obscureText = true}).isSecret());
  EXPECT_TRUE(TextEditController("p", "密码", {.keyboardType = KeyboardType::visiblePassword}).isSecret());
  EXPECT_FALSE(TextEditController("s", "卡号", {.keyboardType = KeyboardType::visiblePassword,
                                                .serial = true})
                   .isSecret());
}

TEST(UtilsValues, EmptinessAndComparison) {
  EXPECT_TRUE(Utils::isEmpty(Json()));
  EXPECT_TRUE(Utils::isEmpty(Json("")));
  EXPECT_TRUE(Utils::isEmpty(Json::array()));
  EXPECT_TRUE(Utils::isEmpty(Json::object()));
  // Zero and false are real values, unlike null and empty strings, arrays or objects.
  EXPECT_FALSE(Utils::isEmpty(Json(0)));
  EXPECT_FALSE(Utils::isEmpty(Json(false)));
  EXPECT_TRUE(Utils::isLfZero(std::nullopt));
  EXPECT_TRUE(Utils::isLfZero(0));
  EXPECT_FALSE(Utils::isLfZero(1));

  // The kinds of empty value count as equal to one another, and scalars are compared by their
  // text, so 5 equals "5" and true equals "true".
  EXPECT_TRUE(Utils::compareValue(Json(), Json("")));
  EXPECT_TRUE(Utils::compareValue(Json::array(), Json()));
  EXPECT_TRUE(Utils::compareValue(Json(5), Json("5")));
  EXPECT_FALSE(Utils::compareValue(Json(5), Json()));
  EXPECT_FALSE(Utils::compareValue(Json("a"), Json("b")));
  // Key order matters: the same two pairs in another order count as different, so the comparison
  // is not one of sets. Spacing in the parsed text does not matter, as the arrays below show.
  EXPECT_FALSE(Utils::compareValue(Json::parse(R"({"a":1,"b":2})"), Json::parse(R"({"b":2,"a":1})")));
  EXPECT_TRUE(Utils::compareValue(Json::parse("[1,2]"), Json::parse("[1, 2]")));
  EXPECT_TRUE(Utils::compareValue(Json(true), Json("true")));
}

TEST(UtilsValues, MapsAndLists) {
  Json m = Json::parse(R"({"a":1,"b":null,"c":""})");
  Utils::removeEmptyValue(m);
  // Only the null entry goes; the empty string stays, although isEmpty() would call it empty.
  EXPECT_EQ(dumpJson(m), R"({"a":1,"c":""})");

  struct Row {
    std::optional<qint64> id;
    QString name;
  };
  QList<Row> rows{{1, "a"}, {2, "b"}};
  Utils::updateItemInfo(Row{2, "B"}, rows, 1);
  EXPECT_EQ(rows[1].name, "B");
  // The last argument decides what happens to an id that is not in the list: with 1 the row is
  // dropped and the size stays 2, with 0 it is appended and the size becomes 3.
  Utils::updateItemInfo(Row{9, "x"}, rows, 1);
  EXPECT_EQ(rows.size(), 2);
  Utils::updateItemInfo(Row{9, "x"}, rows, 0);
  EXPECT_EQ(rows.size(), 3);
}

TEST(UtilsValues, BareIntegerKeyText) {
  Utils::IntKeyMap m;
  m.push_back({3, Json(12.5)});
  // The inner key is the string "8", yet it is also written without quotes; reading the text back
  // must restore it as a string.
  m.push_back({17, Json::parse(R"({"8":true})")});
  const QString text = Utils::mapIntToJson(m);
  EXPECT_EQ(text, R"({ 3:12.5, 17:{ 8:true}})");
  const auto back = Utils::jsonToMapInt(text);
  ASSERT_TRUE(back);
  ASSERT_EQ(back->size(), 2);
  EXPECT_EQ(back->at(0).first, 3);
  EXPECT_EQ(back->at(1).first, 17);
  EXPECT_EQ(dumpJson(back->at(1).second), R"({"8":true})");
  // An empty map has no space after the brace, unlike the filled form above.
  EXPECT_EQ(Utils::mapIntToJson({}), "{}");
  EXPECT_TRUE(Utils::jsonToMapInt("{}")->isEmpty());
  // Text that parses but is not an object, an object with a key that is not an integer, and text
  // that does not parse each give no value.
  EXPECT_FALSE(Utils::jsonToMapInt("[1]"));
  EXPECT_FALSE(Utils::jsonToMapInt(R"({"a":1})"));
  EXPECT_FALSE(Utils::jsonToMapInt("not json"));
}

TEST(UtilsTexts, CardNumbersPhonesAndSms) {
  struct Case {
    QString in, out;
  };
  // The trailing digits are counted up with their width kept, so "0009" becomes "0010", and grow
  // only when they overflow: "A99" to "A100". A dash is part of the prefix and not a sign, hence
  // "A-9" to "A-10". Without digits a 1 is added, but an empty string stays empty.
  const Case next[] = {{"VIP0009", "VIP0010"}, {"A129", "A130"}, {"199", "200"}, {"8", "9"},
                       {"9", "10"},           {"", ""},         {"A-9", "A-10"}, {"VIP", "VIP1"},
                       {"A99", "A100"}};
  for (const Case& c : next) EXPECT_EQ(Utils::addOne(c.in), c.out) << c.in.toStdString();
  // Eleven digits show the first three and last four; five digits show only the last four; three
  // digits show nothing.
  EXPECT_EQ(Utils::showTel("13812345678"), "138****5678");
  EXPECT_EQ(Utils::showTel("12345"), "****2345");
  EXPECT_EQ(Utils::showTel("123"), "***");
  EXPECT_TRUE(Utils::judgeSmsContent("这是测试短信"));
  EXPECT_FALSE(Utils::judgeSmsContent(""));
  EXPECT_FALSE(Utils::judgeSmsContent("欢迎光临"));
}

TEST(UtilsTexts, MinutesSinceCreation) {
  // The clock reads 10 minutes 59 seconds after zero. From 0 that is 10 whole minutes, plus the 5
  // passed in, 15. From minute 20 it is -541 seconds, or -9.02 minutes, which truncates to -9
  // where rounding down would give -10.
  test::ScopedFixedClock clock(qint64(10 * 60000 + 59000));
  clock.install();
  EXPECT_EQ(Utils::getDifferenceNowToCdate(0, 5), 15);
  EXPECT_EQ(Utils::getDifferenceNowToCdate(20 * 60000, 0), -9);  // toward zero
}

TEST(UtilsEditableMonths, LimitBySettlementDay) {
  struct Case {
    QDate today;
    int sdate;
    QDateTime limit;
  };
  // Past the settlement day the limit lies in the previous month: 15 May with day 1 gives 1 April.
  // On or before it the limit goes back two months: 10 March with day 25 gives 25 January, and 1
  // January with day 1 gives 1 November. A day the month lacks moves to its last one, so 31
  // becomes 29 February in 2024. The time is 03:00 throughout.
  const Case cases[] = {
      {QDate(2024, 5, 15), 1, QDateTime(QDate(2024, 4, 1), QTime(3, 0))},
      {QDate(2024, 3, 10), 25, QDateTime(QDate(2024, 1, 25), QTime(3, 0))},
      {QDate(2024, 4, 10), 31, QDateTime(QDate(2024, 2, 29), QTime(3, 0))},
      {QDate(2024, 1, 1), 1, QDateTime(QDate(2023, 11, 1), QTime(3, 0))},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Utils::editableMonthsStart(QDateTime(c.today, QTime(12, 0)), c.sdate), c.limit)
        << c.today.toString().toStdString();
}

TEST(UtilsLinks, TelephoneAndQqGroupLinks) {
  tallora::test::RecordingUrlLauncher links;
  Utils::launchTelURL("");
  EXPECT_TRUE(links.opened.isEmpty());
  Utils::launchTelURL("13812345678");
  EXPECT_EQ(links.opened, QStringList{"tel:13812345678"});
  Utils::callQQ("123456", "QQ群号");
  ASSERT_EQ(links.opened.size(), 2);
  EXPECT_EQ(links.opened[1],
            "mqqapi://card/show_pslcard?src_type=internal&version=1&uin=123456&card_type=group&source=qrcode");
  // Without the QQ application the number goes to the clipboard.
  QStringList spoken;
  Toast::setSpeaker([&](const QString& t) { spoken << t; });
  // The launcher now reports failure, which stands in for a machine without the application.
  links.answer = false;
  Utils::callQQ("654321", "QQ群号");
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "654321");
  Utils::callQQ("", "QQ群号");
  EXPECT_EQ(spoken, (QStringList{"QQ群号复制成功", "QQ群号不能为空！"}));
  // The speaker captures a local list by reference, so it is removed before that list goes out of
  // scope.
  Toast::setSpeaker({});
}
