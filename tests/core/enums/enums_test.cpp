/*
 * Pins the enumeration tables of the core module, first at compile time by comparing each listed
 * enumeration's last position with its entry count, then at run time through gtest cases. Most
 * run-time tests are tables of inputs and wanted results walked by one loop, with a trace naming
 * the failing row. They cover names, titles and positions, then the constants attached to
 * enumerators, then the look-ups from text or id. The last tests check payment records, term
 * descriptions and the menu pages of each edition. No state is shared between tests, so they can
 * run in any order.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/entity/zelto/payment_entity.h"
#include "core/enums/card_type.h"
#include "core/enums/gender.h"
#include "core/enums/others.h"
#include "core/enums/role.h"
#include "core/enums/zelra.h"
#include "core/enums/zelto.h"

using namespace tallora;

namespace {

// The entries table of each enumeration must cover exactly its enumerators, or positions and
// names drift apart.
#define TALLORA_LAST_IS(E, last) \
  static_assert(enumIndex(E::last) + 1 == static_cast<int>(enumCount<E>()), #E);
// Each line names the enumerator declared last. RoleEnum::unkonw has index 6, so its table must
// hold 7 entries. Appending an enumerator and its entry makes the count 8, and the build then
// stops until the new last enumerator is named here.
TALLORA_LAST_IS(RoleEnum, unkonw)
TALLORA_LAST_IS(CardType, EQUITY_CARD)
TALLORA_LAST_IS(Gender, FEMALE)
TALLORA_LAST_IS(UpdateType, DESKTOP_WINDOWS_CLIENT)
TALLORA_LAST_IS(AssignType, ADDWORK)
TALLORA_LAST_IS(CustomerTerm, NONE)
TALLORA_LAST_IS(GradeVdateType, custom_date)
TALLORA_LAST_IS(MemberState, LOSS)
TALLORA_LAST_IS(LeaveType, OFFICIAL)
TALLORA_LAST_IS(ReservState, REFUNDED)
TALLORA_LAST_IS(ReservSrc, MINIPROGRAM)
TALLORA_LAST_IS(WxReservState, REFUNDED)
TALLORA_LAST_IS(WxhPayType, ToStore)
TALLORA_LAST_IS(BalanceType, RECEIPT)
TALLORA_LAST_IS(CashierAction, TAKEBY)
TALLORA_LAST_IS(CommissionType, CARD)
TALLORA_LAST_IS(PeriodLoopEnum, MONTH)
TALLORA_LAST_IS(PeriodLoopEnumEx, MONTH_REVERSE)
TALLORA_LAST_IS(ValidState, VALID)
TALLORA_LAST_IS(ApplicationState, NOT_HANDLED)
TALLORA_LAST_IS(AgreementType, Recharge)
TALLORA_LAST_IS(SmsStyle, CLOUD)
TALLORA_LAST_IS(SupplyExpenseType, SELL)
TALLORA_LAST_IS(TurnMethod, FAIR)
TALLORA_LAST_IS(PaymentType, MULTI)
TALLORA_LAST_IS(CustomerActionType, UPDATECONSUMETIME)
TALLORA_LAST_IS(CouponType, RechargeActivity)
TALLORA_LAST_IS(AddminusType, SINGLE_STUFF_PER_MONTH)
TALLORA_LAST_IS(WxMenuPTypeEnum, newquerycomment)
TALLORA_LAST_IS(PricePolicy, MEDIUM)
TALLORA_LAST_IS(StoreAction, EmployeeSalaryEnum)
TALLORA_LAST_IS(AdminAction, DELETE)
TALLORA_LAST_IS(ExamineState, status_3)
TALLORA_LAST_IS(OperationType, EMPTY)
TALLORA_LAST_IS(DayEnum, sunday)
TALLORA_LAST_IS(CustomerOrderType, LAST_CONSUME_TIME_DESC)
TALLORA_LAST_IS(CustomerSeniorBirthdayType, FUTURE_SEVEN_DAYS)
TALLORA_LAST_IS(CustomerSeniorSpecialType, BALANCE_LESS_THAN_AMOUNT)
TALLORA_LAST_IS(CustomerSeniorVdateType, WILL_EXPIRE_IN_DAYS)
TALLORA_LAST_IS(CustomerSeniorWxBindType, ONLY_NOT_BIND_WX)
TALLORA_LAST_IS(InequalityType, NE)
#undef TALLORA_LAST_IS

template <IsEnum E>
bool namesUnique() {
  // insert() reports through .second whether the name was new, so the second occurrence of a name
  // ends the loop with false. An empty name is refused too, since it could not be told apart from
  // missing text.
  std::set<std::string> seen;
  for (E e : enumValues<E>())
    if (enumName(e).empty() || !seen.insert(std::string(enumName(e))).second) return false;
  return true;
}

// Gathers the three answers about one enumerator so that a table row can state them side by side.
struct Row {
  QString text;   // name text
  QString title;
  int index;
};

template <IsEnum E>
Row row(E e) {
  // The braces fill Row by position. Text and title are both QString, so swapping them here or in
  // Row would still compile and only show up as failing rows.
  return {enumText(e), enumTitle(e), enumIndex(e)};
}

}  // namespace

TEST(EnumsTest, NamesTitlesAndPositions) {
  // Indexes count from 0 in declaration order. An enumerator whose name is a C++ keyword carries a
  // trailing underscore in code only: register_ must yield "WxMenuPTypeEnum.register". Titles may
  // be empty, as for ValidState.VALID, so an empty title is a legitimate result and not a failed
  // look-up.
  const struct {
    Row got;
    const char* text;
    const char* title;
    int index;
  } cases[] = {
      {row(RoleEnum::EMPLOYEE), "RoleEnum.EMPLOYEE", "员工", 0},
      {row(RoleEnum::unkonw), "RoleEnum.unkonw", "unkonw", 6},
      {row(CardType::ONCE_CARD), "CardType.ONCE_CARD", "计次卡", 2},
      {row(Gender::FEMALE), "Gender.FEMALE", "女性", 2},
      {row(UpdateType::SEVICE_POCLICY), "UpdateType.SEVICE_POCLICY", "使用协议", 4},
      {row(UpdateType::DESKTOP_WINDOWS_CLIENT), "UpdateType.DESKTOP_WINDOWS_CLIENT", "PC通用版客户端", 17},
      {row(WxhPayType::ToStore), "WxhPayType.ToStore", "到店支付", 2},
      {row(AssignType::ADDWORK), "AssignType.ADDWORK", "加班", 5},
      {row(GradeVdateType::custom_date), "GradeVdateType.custom_date", "指定日期", 7},
      {row(ValidState::VALID), "ValidState.VALID", "", 1},
      {row(PricePolicy::MEDIUM), "PricePolicy.MEDIUM", "", 3},
      {row(PaymentType::SQB), "PaymentType.SQB", "收钱吧支付", 4},
      {row(CustomerActionType::UPDATECONSUMETIME), "CustomerActionType.UPDATECONSUMETIME",
       "修改消费时间", 39},
      {row(CouponType::ShareActivity), "CouponType.ShareActivity", "邀请新朋友-首次充值后获得", 5},
      {row(WxMenuPTypeEnum::register_), "WxMenuPTypeEnum.register", "注册会员", 1},
      {row(StoreAction::EmployeeSalaryEnum), "StoreAction.EmployeeSalaryEnum", "发放工资", 22},
      {row(AdminAction::DELETE), "AdminAction.DELETE", "撤销", 7},
      {row(ExamineState::status_2), "ExamineState.status_2", "审核未通过", 2},
      {row(OperationType::LOSS), "OperationType.LOSS", "", 1},
      {row(OperationType::EMPTY), "OperationType.EMPTY", "空返回", 24},
      {row(PeriodLoopEnumEx::MONTH_REVERSE), "PeriodLoopEnumEx.MONTH_REVERSE",
       "每月指定时间段(倒数)享受优惠", 3},
      {row(DayEnum::sunday), "DayEnum.sunday", "周日", 6},
      {row(CustomerSeniorSpecialType::NOT_CONSUME_IN_DAYS_AND_HAS_BALANCE),
       "CustomerSeniorSpecialType.NOT_CONSUME_IN_DAYS_AND_HAS_BALANCE", "在指定天数内未消费且有余额的会员", 5},
      {row(InequalityType::NE), "InequalityType.NE", "不等于", 5},
      {row(TurnMethod::FAIR), "TurnMethod.FAIR", "前一天收入最少的在前", 3},
  };
  for (const auto& c : cases) {
    // The trace adds the row's text to a failure message. Because the checks are EXPECT and not
    // ASSERT, one wrong row does not hide the rows after it.
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.got.text, QString::fromUtf8(c.text));
    EXPECT_EQ(c.got.title, QString::fromUtf8(c.title));
    EXPECT_EQ(c.got.index, c.index);
  }
  // Names travel on the wire case-sensitively, so each must be unique within its enumeration.
  EXPECT_TRUE(namesUnique<CustomerActionType>());
  EXPECT_TRUE(namesUnique<OperationType>());
  EXPECT_TRUE(namesUnique<StoreAction>());
  EXPECT_TRUE(namesUnique<WxMenuPTypeEnum>());
  // The look-up takes the wire name, without the underscore that the C++ enumerator needs.
  EXPECT_EQ(enumByName<WxMenuPTypeEnum>(std::string_view("register")), WxMenuPTypeEnum::register_);
  // Differing only in case from ToStore is enough to miss, and a miss gives nullopt, not a default
  // enumerator.
  EXPECT_EQ(enumByName<WxhPayType>(std::string_view("tostore")), std::nullopt);
}

TEST(EnumsTest, ConstantFields) {
  // Card ids run one ahead of the positions: ONCE_CARD has index 2 and therefore id 3. Reordering
  // CardType would thus change ids as well as positions.
  for (CardType t : enumValues<CardType>()) EXPECT_EQ(cardTypeId(t), enumIndex(t) + 1);
  EXPECT_EQ(cardTypeTips(CardType::EQUITY_CARD),
            QStringLiteral("提示：权益卡需要设置特定服务的优惠价格。结账时只可使用其他支付方式。"));
  EXPECT_EQ(cardTypeDescription(CardType::NORMAL),
            QStringLiteral("基本卡类型，可设置不同服务对应此卡类型的价格，可赠送服务。"));

  QList<qint64> ids;
  for (PaymentType t : enumValues<PaymentType>()) ids << paymentTypeId(t);
  // The comparison is by order, so each id is tied to its enumerator's position: SQB at index 4
  // has -10 and MULTI, the last, has -666. Zero is an ordinary id here, that of OTHERS.
  EXPECT_EQ(ids, (QList<qint64>{-1, -2, 0, -3, -10, -5, -666}));

  QList<OperationType> inPlace;
  for (OperationType op : enumValues<OperationType>())
    if (operationUpdatesMember(op)) inPlace << op;
  // EMPTY is last at index 24, so 16 of 25 operations update a member. The count alone would not
  // notice two operations trading places, hence the named ones below.
  EXPECT_EQ(inPlace.size(), 16);
  EXPECT_TRUE(operationUpdatesMember(OperationType::LOSS));
  EXPECT_TRUE(operationUpdatesMember(OperationType::BACK_MONEY));
  EXPECT_FALSE(operationUpdatesMember(OperationType::REFRESH_MAIN_BOSS_BODY));
  EXPECT_FALSE(operationUpdatesMember(OperationType::DELETE_ALL));

  QList<CouponType> byHand;
  for (CouponType t : enumValues<CouponType>())
    if (!couponTypeAutomatic(t)) byHand << t;
  // These two are the only coupon types not marked automatic. A new type that is given by hand has
  // to be added here in declaration order.
  EXPECT_EQ(byHand, (QList<CouponType>{CouponType::Common, CouponType::ChargeActivity}));

  EXPECT_TRUE(addminusTypeMonthly(AddminusType::SINGLE_STUFF_PER_MONTH));
  EXPECT_FALSE(addminusTypeMonthly(AddminusType::SINGLE_STUFF_CURRENT_MONTH));
  // Several extended period kinds can share one base kind: the reversed month still loops by
  // MONTH, while YEAR maps to its namesake.
  EXPECT_EQ(periodLoopEnumExBase(PeriodLoopEnumEx::MONTH_REVERSE), PeriodLoopEnum::MONTH);
  EXPECT_EQ(periodLoopEnumExBase(PeriodLoopEnumEx::YEAR), PeriodLoopEnum::YEAR);
  // A sort order splits into a field name and a direction, so PINYIN_DESC gives "py" with
  // ascending false.
  EXPECT_EQ(customerOrderField(CustomerOrderType::PINYIN_DESC), QStringLiteral("py"));
  EXPECT_FALSE(customerOrderAscending(CustomerOrderType::PINYIN_DESC));
  EXPECT_EQ(customerOrderField(CustomerOrderType::LAST_CONSUME_TIME_ASC), QStringLiteral("ldate"));
  EXPECT_TRUE(customerOrderAscending(CustomerOrderType::LAST_CONSUME_TIME_ASC));
}

TEST(EnumsTest, LookUpsFallBackAsDefined) {
  EXPECT_EQ(assignTypeFindByName(QStringLiteral("ADDWORK")), AssignType::ADDWORK);
  // An unknown name, here one in the wrong case, falls back to QUEUE instead of reporting a miss.
  // A null string read from JSON does the same.
  EXPECT_EQ(assignTypeFindByName(QStringLiteral("addwork")), AssignType::QUEUE);
  EXPECT_EQ(assignTypeFromJson(QString()), AssignType::QUEUE);
  EXPECT_EQ(assignTypeFromJson(QStringLiteral("TEMP")), AssignType::TEMP);

  // Leave types are looked up by title, not by enumerator name. "VOCATION" is therefore unknown
  // text and ends in the fallback LEAVE, just like a title with a trailing space.
  EXPECT_EQ(leaveTypeByName(QStringLiteral("休假")), LeaveType::VOCATION);
  EXPECT_EQ(leaveTypeByName(QStringLiteral("公出")), LeaveType::OFFICIAL);
  EXPECT_EQ(leaveTypeByName(QStringLiteral("VOCATION")), LeaveType::LEAVE);
  EXPECT_EQ(leaveTypeByName(QStringLiteral("休假 ")), LeaveType::LEAVE);  // the whole text only

  EXPECT_EQ(updateTypeFromJson(QString()), UpdateType::PC_CLIENT);
  EXPECT_EQ(updateTypeFromJson(QStringLiteral("DESKTOP_WINDOWS_CLIENT")), UpdateType::DESKTOP_WINDOWS_CLIENT);

  EXPECT_EQ(roleFromName(QStringLiteral("BOSS")), RoleEnum::BOSS);
  // Roles match case-sensitively, and both unknown and null text become unkonw, so callers get a
  // role in either case.
  EXPECT_EQ(roleFromName(QStringLiteral("boss")), RoleEnum::unkonw);
  EXPECT_EQ(roleFromName(QString()), RoleEnum::unkonw);

  // Ids have no fallback. The answer is optional because 0 is a real id and could not double as
  // "not found"; -999 belongs to the debt record checked in the next test, which has no
  // PaymentType of its own.
  EXPECT_EQ(paymentTypeIdOf(-999), std::nullopt);
  EXPECT_EQ(paymentTypeIdOf(0), PaymentType::OTHERS);
  EXPECT_EQ(paymentTypeIdOf(-666), PaymentType::MULTI);
  EXPECT_EQ(paymentTypeIdOf(1), std::nullopt);
}

TEST(EnumsTest, PaymentRecordsOfBuiltInKinds) {
  const PaymentEntity sqb = toPayment(PaymentType::SQB);
  EXPECT_EQ(sqb.id, -10);
  EXPECT_EQ(sqb.name, QStringLiteral("收钱吧支付"));
  // The debt record comes from its own function, since no enumerator stands behind it.
  const PaymentEntity debt = toOwConsumePayment();
  EXPECT_EQ(debt.id, -999);
  EXPECT_EQ(debt.name, QStringLiteral("欠费结账"));
  for (const Json& j : {sqb.toJson(), debt.toJson()}) {
    // The key may be left out of the JSON; when it is written, it has to be the full 100 percent.
    if (j.contains("ratio")) {
      EXPECT_DOUBLE_EQ(j["ratio"].get<double>(), 100.0);
    }
  }
}

TEST(EnumsTest, TermDescriptions) {
  const QString ext = QStringLiteral("延期"), expiry = QStringLiteral("后到期");
  // Epoch milliseconds. The same instant is 04:05:00 UTC, so the wanted texts hold only when it is
  // formatted eight hours ahead of UTC.
  const qint64 noon = 1709265900000;  // 2024-03-01 12:05:00 in Shanghai
  // The first suffix goes before the term and the second after it: 36 months with both gives 延期 +
  // 三年 + 后到期. Half a year and whole years are put into words, while 5 months stays a number. No
  // term, NONE and FOREVER ignore value and suffixes. A timestamp without a first suffix gets 至 in
  // front; with one, neither 至 nor the suffix appears.
  const struct {
    std::optional<CustomerTerm> term;
    qint64 value;
    QString suffix, suffix2;
    const char* want;
  } cases[] = {
      {std::nullopt, 5, ext, expiry, "不延期"},
      {CustomerTerm::NONE, 5, ext, expiry, "不延期"},
      {CustomerTerm::FOREVER, 0, ext, expiry, "永久有效"},
      {CustomerTerm::MONTH, 12, ext, {}, "延期一年"},
      {CustomerTerm::MONTH, 6, {}, expiry, "半年后到期"},
      {CustomerTerm::MONTH, 36, ext, expiry, "延期三年后到期"},
      {CustomerTerm::MONTH, 5, {}, {}, "5个月"},
      {CustomerTerm::DAY, 30, {}, expiry, "30天后到期"},
      {CustomerTerm::DAY, 0, ext, {}, "延期0天"},
      {CustomerTerm::TIMESTAMP, noon, {}, expiry, "至2024-03-01 12:05:00后到期"},
      {CustomerTerm::TIMESTAMP, noon, ext, expiry, "2024-03-01 12:05:00后到期"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.want);
    EXPECT_EQ(getTermDesc(c.term, c.value, c.suffix, c.suffix2), QString::fromUtf8(c.want));
  }
  // Both suffixes default to nothing, which leaves the bare term.
  EXPECT_EQ(getTermDesc(CustomerTerm::MONTH, 24), QStringLiteral("两年"));
}

TEST(EnumsTest, MenuPageKindsByEdition) {
  // The edition decides which page kinds exist, so one text can succeed or fail by edition:
  // "newreservation" is found in edition 1 and missed in 0 and 2. Names match case-sensitively,
  // and empty text finds nothing.
  const struct {
    int edition;
    const char* pType;
    std::optional<WxMenuPTypeEnum> want;
  } cases[] = {
      {1, "newreservation", WxMenuPTypeEnum::newreservation},
      {2, "newreservation", std::nullopt},
      {0, "newreservation", std::nullopt},
      {0, "storeinfo", WxMenuPTypeEnum::storeinfo},
      {2, "register", WxMenuPTypeEnum::register_},
      {1, "newquerycomment", WxMenuPTypeEnum::newquerycomment},
      {0, "newquerycomment", std::nullopt},
      {2, "usercoupon", WxMenuPTypeEnum::usercoupon},
      {1, "usercoupon", std::nullopt},
      {7, "customerinfo", WxMenuPTypeEnum::customerinfo},  // other editions behave as edition 0
      {-1, "oldreservation", WxMenuPTypeEnum::oldreservation},
      {1, "customerinfo", std::nullopt},
      {0, "StoreInfo", std::nullopt},
      {0, "", std::nullopt},
  };
  for (const auto& c : cases) {
    // The same page text occurs under several editions, so the trace needs both values to identify
    // a row.
    SCOPED_TRACE(std::to_string(c.edition) + " " + c.pType);
    EXPECT_EQ(findPType(c.edition, QString::fromUtf8(c.pType)), c.want);
  }
}
