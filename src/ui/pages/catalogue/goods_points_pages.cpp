/*
 * Runs a points exchange from choosing the member to printing the receipt, and the member list
 * that hands a member back. Choosing a member or changing the lines ends in linesChanged(), which
 * rewrites the points total before redraw() fills the rows from the page's fields. save() takes
 * that state as a GoodsSaleState, awaits the settlement, and only on success lowers the stock,
 * clears the lines and takes the points off both copies of the member. The list page searches
 * through its presenter and leaves with the chosen member or towards the recharge page.
 */
#include "ui/pages/catalogue/goods_points_pages.h"


#include "core/global/global_info.h"
#include "core/utils/criteria_utils.h"
#include "core/utils/number_ex.h"
#include "core/utils/string_ex.h"
#include "ui/framework/page_wait.h"
#include "ui/framework/utils.h"
#include "ui/pages/catalogue/catalogue_rows.h"
#include "ui/pages/catalogue/goods_sale.h"
#include "ui/pages/customer/customer_routes.h"
#include "ui/pages/recharge/recharge_routes.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/text_field_item.h"

namespace tallora {

using namespace catalogue_rows;

GoodsPointsExchangePage1::GoodsPointsExchangePage1(PointsExchange2Route route, QWidget* parent)
    : GoodsLinesPage(parent), routeMember_(std::move(route.member)) {
  setObjectName(QStringLiteral("GoodsPointsExchangePage1"));
}

void GoodsPointsExchangePage1::initState() {
  BasePage::initState();
  // Has to exist before the first redraw(), whose row factory hands it to the field. It is
  // disabled because linesChanged() computes its text from the lines.
  points_ = new TextEditController(
      QStringLiteral("points"), QStringLiteral("所需积分"),
      {.enabled = false, .keyboardType = KeyboardType::number, .maxLength = 6, .text = QStringLiteral("0")}, this);
  buildFrame(QStringLiteral("商品积分兑换"));
  redraw();
}

void GoodsPointsExchangePage1::chooseMember(const CustomerEntity& member) {
  customer = member;
  routeMember_ = member;
  repriceAllPoints();
  QString text = member.name + QStringLiteral("，");
  if (member.grade) text += member.grade->name.value_or(QString()) + QStringLiteral("，");
  text += QStringLiteral("余额：") + doubleEx::toMoney(member.getTotalMoney()) + QStringLiteral("，积分") +
          QString::number(member.points.value_or(0)) + QStringLiteral("，有效期：") + member.getVdateDesc();
  customerText = text;
  // Comes last, so that the total is summed after the repricing and the redraw shows the new
  // customerText.
  linesChanged();
}

// save() also ends here with an empty list: the sum is then 0 and the field returns to "0".
void GoodsPointsExchangePage1::linesChanged() {
  points_->setText(QString::number(goods_sale::pointsDue(lines)));
  redraw();
}

void GoodsPointsExchangePage1::redraw() {
  // A call that comes before rows_ exists does nothing; initState() draws once after buildFrame().
  if (!rows_) return;
  KeyedRows& rows = *rows_;
  // setContent() stands outside the factory, so the member text is refreshed on each redraw and
  // not just when the row is made.
  rows.row<ClickItem>(QStringLiteral("member"), [this] {
        return new ClickItem(QStringLiteral("选择会员"), QString(), [this] {
          pickMember(routeText(
              CustomerMainRoute{.selectType = 1, .notOnceCard = true, .consume = true, .removeOnceCard = true}));
        });
      })->setContent(customerText);
  lineRows(rows);
  rows.row<TextFieldItem>(QStringLiteral("points"), [this] { return new TextFieldItem(points_); });
  remarkRow(rows);
  rows.place();
}

void GoodsPointsExchangePage1::keyCtrlS2SaveData() {
  // save() repeats the running test because it is public and can be entered without this shortcut.
  if (saving_.running() || !mounted()) return;
  whileOpen(this, save());
}

QCoro::Task<> GoodsPointsExchangePage1::save() {
  if (saving_.running()) co_return;
  // The page can be destroyed while the coroutine waits, so self is tested after an await before
  // the page's fields are changed.
  QPointer<GoodsPointsExchangePage1> self(this);
  auto done = saving_.start(this, [] {});
  GoodsSaleState sale = saleState();
  // With counter off, pointsSettlement() puts no "sendWx" into the form.
  sale.counter = false;
  GoodsSettlement s;
  Json answer;
  auto settling = settlePoints(sale, &s, &answer);
  const bool ok = co_await settling;
  if (!ok) co_return;
  lowerStock(sale.lines);
  const CustomerEntity& member = *sale.member;
  // The new balance is worked out here and not fetched: 500 points less an exchange of 120 leave
  // 380, which goes into the tip and into both member copies.
  const qint64 left = member.points.value_or(0) - s.points;
  Json& receipt = s.receipt;
  addMemberToReceipt(receipt, member);
  receipt["points"] = s.points;
  // The page closed during the settlement, but the exchange has gone through: the receipt is still
  // printed, and the page's fields, the tip and the message are skipped.
  if (!self) {
    printLater(QStringLiteral("points"), receipt);
    co_return;
  }
  // The exchange is done: the lines go and the member's points drop.
  lines.clear();
  lastLine.reset();
  // customer can be empty, hence the test; routeMember_ is a plain value and is lowered either
  // way.
  if (customer) customer->points = left;
  routeMember_.points = left;
  linesChanged();
  auto tip = Utils::showTipDialogAwait(this, QStringLiteral("恭喜您，积分消费成功！客户本次消费") +
                                                 QString::number(s.points) + QStringLiteral("积分，剩余") +
                                                 QString::number(left) + QStringLiteral("积分"));
  co_await tip;
  // The page may close while the tip is open. The message is then left out, while the receipt
  // below is printed in both cases.
  if (self) {
    NoticeKind notice;
    auto noticing = sellingPresenter()->sendSmsOrWx(this, 1, answer.value("id", qint64(0)), sale.member, notice);
    co_await noticing;
  }
  printLater(QStringLiteral("points"), receipt);
}

// ---- the member list ----

void GoodsPointsExPresenter::search(const QString& text) {
  // Blank text clears the criteria and so lifts the filter. Other text is tried on five fields
  // joined by "or", so one matching field is enough.
  const QString t = text.trimmed();
  criteria = t.isEmpty() ? QString()
                         : CriterionUtils::ors({CriterionUtils::like(QStringLiteral("name"), t),
                                                CriterionUtils::like(QStringLiteral("tel"), t),
                                                CriterionUtils::like(QStringLiteral("pinyin"), t),
                                                CriterionUtils::like(QStringLiteral("py"), t),
                                                CriterionUtils::like(QStringLiteral("serial"), t)});
  // Starts again at page 1, since a later page number belonged to the previous criteria.
  requestData(1);
}

GoodPointsExchangePage::GoodPointsExchangePage(PointsExchangeRoute route, QWidget* parent)
    : BaseMainPageState(parent), goodsSelling_(route.goodsSelling) {
  setObjectName(QStringLiteral("GoodPointsExchangePage"));
}

void GoodPointsExchangePage::initState() {
  BaseMainPageState::initState();
  // Only the text "true" (blanks around it ignored) turns the mode on. Without the option
  // exactMode keeps its default, and if the key occurs twice the last one counts.
  for (const StoreOption& o : GlobalInfo::bossOptions)
    if (o.key == QStringLiteral("search_customer_mode"))
      exactMode = o.value.value_or(QString()).trimmed() == QStringLiteral("true");
}

QString GoodPointsExchangePage::searchTitle() const {
  return QStringLiteral("请输入会员的卡号或姓名或姓名首字母或电话号码，当前查询模式：") +
         (exactMode ? QStringLiteral("精确查询") : QStringLiteral("模糊查询"));
}

void GoodPointsExchangePage::onSearch() {
  InputDialogOptions o;
  o.hintText = QStringLiteral("请输入");
  o.min = 0;
  Utils::showInputDialog(
      this,
      [this](const QString& text) {
        if (auto* p = presenterAs<GoodsPointsExPresenter>()) p->search(text);
      },
      searchTitle(), o);
}

QWidget* GoodPointsExchangePage::createBuildItem(int index) { return listRow(this, index); }

void GoodPointsExchangePage::onTapEdit(const CustomerEntity& member, int index) {
  Q_UNUSED(index);
  whileOpen(this, choose(member));
}

// The member is taken by value because the coroutine goes on after the caller's reference may have
// ended, once the question is awaited.
QCoro::Task<> GoodPointsExchangePage::choose(CustomerEntity member) {
  QPointer<GoodPointsExchangePage> self(this);  // a decline still leaves the page
  const Money owed = member.owConsume.value_or(Money());
  // Asked only when the list was opened for goods selling and the debt is at least one fen; a
  // missing debt counts as zero. A yes opens the recharge page for this member and hands nobody
  // back from here.
  if (goodsSelling_ && owed.fen() > 0) {
    auto asking = Utils::showConfirmDialogAwait(this, QStringLiteral("Tallora通用版"),
                                                QStringLiteral("欠款提醒：该会员存在消费欠款") + doubleEx::toMoney(owed) +
                                                    QStringLiteral("，是否立即充值？"));
    const bool yes = co_await asking;
    if (!self) co_return;
    if (yes) {
      pushRouteResult(this, ChargeActivityAddRoute{.customerId = member.id.value_or(0), .tag = 1}, {});
      co_return;
    }
  }
  NavigatorUtils::goBackWithParams(this, QVariant::fromValue(member));
}

}  // namespace tallora
