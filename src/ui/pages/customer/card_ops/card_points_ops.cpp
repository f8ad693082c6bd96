/*
 * Gives points to a member or takes them away, with one form for both and the route's action
 * choosing the wording and the save. Either save validates the typed amount, loads the member
 * again and works out the new balance from that reply, since the server is sent a total and not a
 * difference. After a success the route's member is updated before the event goes out, and the
 * page closes last.
 */
#include "ui/pages/customer/card_ops/card_points_ops.h"

#include "ui/framework/page_text.h"
#include "ui/framework/page_wait.h"
#include "ui/pages/customer/card_ops/card_ops_presenter.h"
#include "ui/pages/customer/customer_info_page.h"
#include "ui/pages/customer/customer_info_rules.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/toast.h"

namespace tallora {

using namespace customer_info;

namespace {

using pageText::s;

bool giving(int action) { return action == kGivePoints; }

}  // namespace

// The fields are registered first because rows.field lays out only what already exists under its
// key. The current balance is shown only when clearing, where it limits the amount.
void CardPointsOps::build(CardRows& rows) {
  addField(s("points"), giving(route().action) ? s("赠送积分") : s("清除积分"), {.keyboardType = KeyboardType::number});
  addField(s("remark"), s("备注"), {.maxLength = 100});
  if (!giving(route().action)) rows.value(s("当前积分"), QString::number(member().points.value_or(0)));
  rows.field(s("points"));
  rows.field(s("remark"));
}

QCoro::Task<> CardPointsOps::save() {
  auto saving = giving(route().action) ? saveGivePoints() : saveClearPoints();
  co_await saving;
}

// Gives a whole number above 0, or none after telling the user why. An empty field gets its own
// message; 0, -5 or text that pointsOf rejects gets the general one.
std::optional<qint64> CardPointsOps::typedPoints() const {
  const QString text = fieldText(s("points")).trimmed();
  if (text.isEmpty()) {
    Toast::show(giving(route().action) ? s("请输入赠送的积分数量") : s("请输入清除的积分数量"));
    return std::nullopt;
  }
  const std::optional<qint64> points = pointsOf(text);
  if (!points || *points <= 0) {
    Toast::show(s("请输入正确的积分数量"));
    return std::nullopt;
  }
  return points;
}

QCoro::Task<> CardPointsOps::saveGivePoints() {
  QPointer<CardPointsOps> self(this);
  const std::optional<qint64> points = typedPoints();
  if (!points) co_return;
  auto asking = pageAsk(page(), s("赠送会员积分"), s("确定要赠送") + QString::number(*points) + s("积分吗？"));
  if (!co_await asking) co_return;
  const qint64 id = member().id.value_or(0);
  // The total counts from the member as the server holds him now.
  auto loading = presenter()->queryMember(id);
  const std::optional<CustomerEntity> fresh = co_await loading;
  if (!fresh) co_return;
  // With 120 points on the server and 30 typed, 150 is sent, even if the page still showed an
  // older balance.
  const qint64 total = fresh->points.value_or(0) + *points;
  auto posting = presenter()->givePoints(id, total, fieldText(s("remark")), false);
  const bool ok = co_await posting;
  if (!ok) co_return;
  route().member.points = total;
  fire(CustomerInfoEvent{OperationType::GIVE_POINTS, id, total});
  // The points notice after a short pause, then the page closes (the notice needs the
  // page's presenter, which goes with the page).
  const CustomerEntity m = route().member;
  auto pause = pagePause(page(), 200);
  if (!co_await pause) co_return;
  auto notice = presenter()->fixGivePointsSendSmsOrWx(page(), m, 0, static_cast<double>(*points), false);
  co_await notice;
  // The notice does not report whether the page survived it, so `self` is checked before page() is
  // used.
  if (self) NavigatorUtils::goBack(page());
}

// Here the balance is loaded before the question, because the limit and the wording depend on it.
// With 120 points, typing 130 is refused, 120 clears the balance and 30 leaves 90. With a balance
// of 0 every valid amount is refused.
QCoro::Task<> CardPointsOps::saveClearPoints() {
  const std::optional<qint64> amount = typedPoints();
  if (!amount) co_return;
  const qint64 id = member().id.value_or(0);
  auto loading = presenter()->queryMember(id);
  const std::optional<CustomerEntity> fresh = co_await loading;
  if (!fresh) co_return;
  const qint64 current = fresh->points.value_or(0);
  if (*amount > current) {
    Toast::show(s("输入的积分数量不能大于当前积分"));
    co_return;
  }
  const bool all = *amount == current;
  auto asking = pageAsk(
      page(), s("清除会员积分"),
      all ? s("确定要清除当前会员积分吗？") : s("确定要扣除当前会员") + QString::number(*amount) + s("积分吗？"));
  if (!co_await asking) co_return;
  if (all) {
    auto posting = presenter()->clearPoints(id, fieldText(s("remark")));
    const bool ok = co_await posting;
    if (!ok) co_return;
    route().member.points = 0;
    fire(CustomerInfoEvent{OperationType::CLEAR_POINTS, id, {}});
  } else {
    // A partial clearing goes through givePoints with the reduced total, and `deduct` selects the
    // matching tip. It is also announced as GIVE_POINTS with that total, whereas a full clearing
    // sends CLEAR_POINTS without a value.
    const qint64 total = current - *amount;
    auto posting = presenter()->givePoints(id, total, fieldText(s("remark")), true);
    const bool ok = co_await posting;
    if (!ok) co_return;
    route().member.points = total;
    fire(CustomerInfoEvent{OperationType::GIVE_POINTS, id, total});
  }
  NavigatorUtils::goBack(page());
}

}  // namespace tallora
