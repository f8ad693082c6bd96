/*
 * Checks the dialogs for a low SMS balance and for expired member cards at checkout and at
 * recharge. The kind of card selects a store option, and its value decides whether to refuse,
 * allow, ask or open a page; the returned bool says whether the sale may go on. The fixed clock
 * decides what counts as expired, while RecordingUiHooks supplies the answers and records dialogs,
 * toasts and opened pages. Role, options and finance are shared state, so the fixture calls
 * GlobalInfo::clearData around each test.
 */
#include <gtest/gtest.h>

#include "core/entity/zelto/customer_entity.h"
#include "core/enums/zelki_option.h"
#include "core/global/global_info.h"
#include "core/utils/clock.h"
#include "core/utils/setting_utils.h"
#include "support/fake_time.h"
#include "support/recording_hooks.h"
#include "support/scoped_prefs.h"
#include "support/store_session.h"

using namespace tallora;

namespace {

class SettingDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GlobalInfo::clearData();
    clock.install();
  }
  void TearDown() override { GlobalInfo::clearData(); }

  // A member whose card ended two days ago.
  CustomerEntity expired(std::optional<CardType> kind) const {
    // Without a kind the member gets no grade at all, which is a different case from a grade of a
    // plain card.
    CustomerEntity c;
    c.id = 51;
    c.vdate = clock.nowMs() - 2 * 24 * 3600 * 1000LL;
    if (kind) {
      CustomerGradeEntity g;
      g.cardType = kind;
      c.grade = g;
    }
    return c;
  }

  // The callback notes the id of a member that comes back from an opened page; a member without an
  // id would show up as 0.
  bool consume(const CustomerEntity& c) {
    return QCoro::waitFor(SettingUtils::showMemberCardExpireDialog(&page, c, [this](const CustomerEntity& m) {
      changed << m.id.value_or(0);
    }));
  }
  bool recharge(const CustomerEntity& c) {
    return QCoro::waitFor(SettingUtils::showMemberCardExpireRechargeDialog(&page, c, [this](const CustomerEntity& m) {
      changed << m.id.value_or(0);
    }));
  }

  test::ScopedFixedClock clock{QDateTime(QDate(2024, 5, 1), QTime(10, 0))};
  test::ScopedMemoryPrefs prefs;
  test::RecordingUiHooks ui;
  QObject page;
  QList<qint64> changed;
};

}  // namespace

// The threshold includes 15: that count is shown, 16 is not. A count of 0 shows nothing but still
// sets the flag, while an unknown count leaves the flag alone.
TEST_F(SettingDialogsTest, SmsReminderBelowTheThreshold) {
  struct Case {
    std::optional<qint64> sms;
    bool shown;
    bool flagged;
  } cases[] = {{10, true, true}, {15, true, true}, {0, false, true}, {16, false, true}, {std::nullopt, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sms.value_or(-1));
    GlobalInfo::remindShown = false;
    GlobalInfo::finance.reset();
    if (c.sms) {
      Finance f;
      f.sms = c.sms;
      GlobalInfo::finance = f;
    }
    ui.forcedTips.clear();
    QCoro::waitFor(SettingUtils::showSmsCountDialog());
    // The condition also keeps the count from being dereferenced in the row that has none, since
    // that row expects no tip.
    EXPECT_EQ(ui.forcedTips, c.shown ? QStringList{QStringLiteral("短信条数不足，剩余%1条，请尽快购买").arg(*c.sms)}
                                     : QStringList{});
    EXPECT_EQ(GlobalInfo::remindShown, c.flagged);
  }
  // Without a window nothing happens.
  ui.overlay = false;
  GlobalInfo::remindShown = false;
  QCoro::waitFor(SettingUtils::showSmsCountDialog());
  EXPECT_FALSE(GlobalInfo::remindShown);
}

TEST_F(SettingDialogsTest, ExpiredCardAtCheckoutFollowsTheCardKindsPolicy) {
  CustomerEntity valid = expired(CardType::NORMAL);
  valid.vdate = clock.nowMs() + 3600 * 1000;
  EXPECT_TRUE(consume(valid));
  EXPECT_TRUE(ui.calls.isEmpty());

  // The stored-value card's default policy refuses.
  EXPECT_FALSE(consume(expired(std::nullopt)));
  EXPECT_EQ(ui.tipDialogs, QStringList{"会员卡已过期，不允许消费"});
  // Value 0 allows the sale. Discount cards follow the same option as plain ones.
  test::setStoreOption(ZELKIOption::VIP_EXPIRED_METHOD_CONSUME, "0");
  EXPECT_TRUE(consume(expired(CardType::DISCOUNT_CARD)));

  // A time card: 2 refuses, 1 asks to extend.
  test::setStoreOption(ZELKIOption::TIME_CARD_EXPIRED_CONSUME, "2");
  EXPECT_FALSE(consume(expired(CardType::TIME_CARD)));
  EXPECT_EQ(ui.tipDialogs.size(), 2);
  test::setStoreOption(ZELKIOption::TIME_CARD_EXPIRED_CONSUME, "1");
  // The question comes before the check of the role, so the cashier sees both the confirm and the
  // toast.
  GlobalInfo::role = RoleEnum::CASHIER;  // without the right to extend
  EXPECT_FALSE(consume(expired(CardType::TIME_CARD)));
  EXPECT_EQ(ui.confirms.last(), "|会员卡已过期，是否延期，不延期不允许消费？");
  EXPECT_EQ(ui.toasts, QStringList{"您无权限延期会员卡"});

  // A once-card with an unknown policy is refused.
  test::setStoreOption(ZELKIOption::ONCE_CARD_EXPIRED_CONSUME, "7");
  EXPECT_FALSE(consume(expired(CardType::ONCE_CARD)));
  EXPECT_EQ(ui.tipDialogs.size(), 3);

  // 2 asks and returns the answer.
  test::setStoreOption(ZELKIOption::EQUITY_CARD_EXPIRED_CONSUME, "2");
  // Answers are used up in order: yes for the first sale, no for the second.
  ui.confirmAnswers = {true, false};
  EXPECT_TRUE(consume(expired(CardType::EQUITY_CARD)));
  EXPECT_FALSE(consume(expired(CardType::EQUITY_CARD)));
  EXPECT_EQ(ui.confirms.last(), "|会员卡已过期，是否允许消费");
}

TEST_F(SettingDialogsTest, ExtendingOrChangingTheCardOpensItsPage) {
  GlobalInfo::role = RoleEnum::BOSS;
  test::setStoreOption(ZELKIOption::EQUITY_CARD_EXPIRED_CONSUME, "3");
  // The result is false even though the renewal page opens: this sale stops, and the renewed
  // member arrives later through the callback. No answer is scripted, so the confirm counts as
  // yes, otherwise no page would be pushed.
  EXPECT_FALSE(consume(expired(CardType::EQUITY_CARD)));
  EXPECT_EQ(ui.confirms.last(), "|当前会员已过期，是否立即续费，不续费不允许消费？");
  ASSERT_EQ(ui.pushes, QStringList{"/ChargeActivityAdd?action=0&customerId=51&tag=1&layer=1"});
  EXPECT_EQ(std::any_cast<CustomerEntity>(ui.pushArguments[0]).id, 51);
  CustomerEntity renewed;
  renewed.id = 52;
  // Plays the return from the page. Only a result that holds a CustomerEntity reaches the
  // callback, so the text passed next is ignored and the list stays at 52.
  ui.pushResults[0](std::any(renewed));
  ui.pushResults[0](std::any(QStringLiteral("not a member")));
  EXPECT_EQ(changed, QList<qint64>{52});

  test::setStoreOption(ZELKIOption::VIP_EXPIRED_METHOD_CONSUME, "4");
  EXPECT_FALSE(consume(expired(CardType::NORMAL)));
  EXPECT_EQ(ui.confirms.last(), "|会员卡已过期，若不更换会员卡将不允许继续使用该会员卡进行结账，是否更换会员卡");
  EXPECT_EQ(ui.pushes.last(), "/CustomerInfo?action=9&type=1");

  // A page that closed meanwhile opens nothing.
  EXPECT_FALSE(QCoro::waitFor(SettingUtils::showMemberCardExpireDialog(nullptr, expired(CardType::NORMAL), {})));
  EXPECT_EQ(ui.pushes.size(), 2);

  // The option is still 4, but this role may not change the card type: a toast appears and the
  // page count stays at 2.
  GlobalInfo::role = RoleEnum::EMPLOYEE;
  EXPECT_FALSE(consume(expired(CardType::NORMAL)));
  EXPECT_EQ(ui.toasts, QStringList{"您无权限修改卡类型"});
  EXPECT_EQ(ui.pushes.size(), 2);
}

TEST_F(SettingDialogsTest, ExpiredCardAtRecharge) {
  // The default recharge policy of a discount card lets it through only when it allows.
  test::setStoreOption(ZELKIOption::VIP_EXPIRED_METHOD_CHARGE, "1");
  EXPECT_FALSE(recharge(expired(CardType::DISCOUNT_CARD)));
  EXPECT_EQ(ui.tipDialogs, QStringList{"会员卡已过期，不允许充值"});
  // For recharge 4 allows, while the consume option used 4 to offer a change of card.
  test::setStoreOption(ZELKIOption::VIP_EXPIRED_METHOD_CHARGE, "4");
  EXPECT_TRUE(recharge(expired(CardType::DISCOUNT_CARD)));

  // Policy 3 opens the extension page without any right.
  test::setStoreOption(ZELKIOption::VIP_EXPIRED_METHOD_CHARGE, "3");
  GlobalInfo::role = RoleEnum::EMPLOYEE;
  EXPECT_FALSE(recharge(expired(CardType::DISCOUNT_CARD)));
  EXPECT_EQ(ui.confirms.last(), "|会员卡已过期，是否延期，不延期不允许充值？");
  EXPECT_EQ(ui.pushes, QStringList{"/CustomerInfo?action=11&type=1"});

  // Once-cards have a recharge option of their own; 2 asks, and the answer becomes the result.
  test::setStoreOption(ZELKIOption::ONCE_CARD_EXPIRED_CHARGE, "2");
  ui.confirmAnswers = {false};
  EXPECT_FALSE(recharge(expired(CardType::ONCE_CARD)));
  EXPECT_EQ(ui.confirms.last(), "|会员卡已过期，是否允许充值");
}
