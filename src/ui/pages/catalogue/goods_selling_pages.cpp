#include "ui/pages/catalogue/goods_selling_pages.h"


#include "core/global/boss_option_util.h"
#include "core/global/global_info.h"
#include "core/global/store_option_util.h"
#include "core/mvp/common_service.h"
#include "core/utils/number_ex.h"
#include "core/utils/string_ex.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/page_wait.h"
#include "ui/framework/utils.h"
#include "ui/pages/catalogue/goods_sale.h"
#include "ui/pages/checkout/consume_checkout.h"
#include "ui/pages/customer/customer_routes.h"
#include "ui/widgets/focus_text.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/text_field_item.h"
#include "ui/widgets/toast.h"

namespace tallora {

GoodsSellingPage::GoodsSellingPage(QWidget* parent) : GoodsLinesPage(parent) {
  setObjectName(QStringLiteral("GoodsSellingPage"));
}

QString GoodsSellingPage::title() const {
  return pointsMode() ? QStringLiteral("商品积分兑换") : QStringLiteral("商品销售");
}

void GoodsSellingPage::initState() {
  BasePage::initState();
  canChangeRealPay = GlobalInfo::hasAuth(AllAuth::c_change_realpay);
  const QList<PaymentEntity> payments = GlobalInfo::findPaymentBySort();
  if (!payments.isEmpty()) payment = payments.first();
  initCtls();
  buildFrame(title());
  redraw();
  // The editor opens for the first line once the stock is known, or its request failed.
  whileOpen(this, firstLine());
}

QCoro::Task<> GoodsSellingPage::firstLine() {
  auto loading = sellingPresenter()->getPriceStatus();
  if (co_await loading && mounted()) addGoods();
}

void GoodsSellingPage::dispose() { BasePage::dispose(); }

void GoodsSellingPage::initCtls() {
  for (TextEditController* c : {shouldPay_, realPay_, points_})
    if (c) c->deleteLater();
  shouldPay_ = new TextEditController(
      QStringLiteral("shouldPay"), QStringLiteral("应收"),
      {.enabled = false, .endSuffix = QStringLiteral("元"), .keyboardType = KeyboardType::decimal, .maxLength = 9,
       .text = QStringLiteral("0")},
      this);
  realPay_ = new TextEditController(
      QStringLiteral("realPay"), QStringLiteral("实收"),
      {.enabled = canChangeRealPay, .endSuffix = QStringLiteral("元"), .keyboardType = KeyboardType::decimal,
       .maxLength = 9, .text = QStringLiteral("0")},
      this);
  points_ = new TextEditController(
      QStringLiteral("points"), QStringLiteral("所需积分"),
      {.enabled = false, .keyboardType = KeyboardType::number, .maxLength = 6, .text = QStringLiteral("0")}, this);
}

void GoodsSellingPage::getPrice() {
  const Money due = goods_sale::amountDue(lines);
  shouldPay_->setText(doubleEx::toStrWithSuffix(due));
  realPay_->setText(doubleEx::toStrWithSuffix(customer ? due : goods_sale::walkInRealPay(due, payment)));
  redraw();
}

void GoodsSellingPage::getPoints() {
  points_->setText(QString::number(goods_sale::pointsDue(lines)));
  redraw();
}

void GoodsSellingPage::linesChanged() {
  if (pointsMode()) getPoints();
  else getPrice();
}

void GoodsSellingPage::choosePayment(const PaymentEntity& p) {
  const qint64 id = p.id.value_or(0);
  payment = p;
  if (id == kGoodsMemberCard) {
    pickMember(routeText(CustomerMainRoute{
        .selectType = 1, .notOnceCard = true, .consume = true, .removeOnceCard = true, .goodsSelling = true}));
  } else if (id == kGoodsPointsExchange) {
    mode = GoodsSaleMode::Points;
    initCtls();
    getPoints();
  } else {
    customer.reset();
    goods_sale::applyGradePrices(lines, goods_sale::walkInGradeId());
  }
  getPrice();
}

void GoodsSellingPage::chooseMember(const CustomerEntity& member) {
  customer = member;
  if (pointsMode()) {
    customerText = member.getViewTitle(2);
    // Every line at the member's card type, not only the last one: the lines added before
    // the member was chosen would keep another card type's points and be settled at them.
    repriceAllPoints();
    getPoints();
    return;
  }
  goods_sale::applyGradePrices(lines, gradeId());
  getPrice();
}

void GoodsSellingPage::pickPayment() {
  PaymentSelectOptions o;
  o.hasCustomerPay = true;
  o.hasPointsEx = BossOptionUtils::getOptionBoolByKey(QStringLiteral("vip_points_turn_on"));
  DialogSelectUtils::showPaymentSelectDialog(
      this,
      [this](std::optional<PaymentEntity> p) {
        if (p) choosePayment(*p);
      },
      o);
}

void GoodsSellingPage::redraw() {
  if (!rows_) return;
  if (bar_) bar_->titleText()->setText(title());
  KeyedRows& rows = *rows_;
  const auto memberInfo = [&] {
    if (!customer) return;
    const QString text = customer->getViewTitle(2);
    const auto info = [text] { return new TextItem(QStringLiteral("会员信息"), text, 3); };
    // The texts are the row's own: another member (or text) gets a row of its own.
    if (customer->wx.value_or(false)) {
      rows.row<TextItem>(QStringLiteral("memberInfo@") + text, info);
      return;
    }
    rows.row<RowSplitItem>(QStringLiteral("memberInfo@qr@") + text, [&] {
      auto* qr = new MyButton(QStringLiteral("会员微信二维码"));
      qr->setOnPressed([this] {
        if (customer)
          pushRouteResult(this, CustomerInfoRoute{.action = 1, .member = *customer}, {});
      });
      return new RowSplitItem(info(), qr);
    });
  };
  if (pointsMode()) {
    rows.row<ClickItem>(QStringLiteral("member"), [this] {
          return new ClickItem(QStringLiteral("选择会员"), QString(), [this] {
            pickMember(routeText(CustomerMainRoute{
                .selectType = 1, .notOnceCard = true, .consume = true, .removeOnceCard = true, .goodsSelling = true}));
          });
        })->setContent(customerText);
    memberInfo();
  }
  lineRows(rows);
  // A field's row belongs to its controller (points mode makes the controllers anew).
  const auto fieldKey = [](const char* name, const TextEditController* c, bool enabled) -> QString {
    return QString::fromLatin1(name) + QStringLiteral("@%1@%2").arg(quintptr(c)).arg(enabled ? 1 : 0);
  };
  if (!pointsMode()) {
    rows.row<ClickItem>(QStringLiteral("payment"), [this] {
          return new ClickItem(QStringLiteral("支付方式"), QString(), [this] {
            pickPayment();
          });
        })->setContent(payment.name.value_or(QString()));
    memberInfo();
    rows.row<TextFieldItem>(fieldKey("shouldPay", shouldPay_, false), [this] { return new TextFieldItem(shouldPay_); });
    rows.row<TextFieldItem>(fieldKey("realPay", realPay_, canChangeRealPay),
                            [this] { return new TextFieldItem(realPay_, {.enabled = canChangeRealPay}); });
  } else {
    rows.row<TextFieldItem>(fieldKey("points", points_, false), [this] { return new TextFieldItem(points_); });
  }
  remarkRow(rows);
  rows.place();
  if (settle_) settle_->setEnabled(!saving_.running());
}

void GoodsSellingPage::keyCtrlS2SaveData() {
  if (saving_.running() || !mounted()) return;
  whileOpen(this, pointsMode() ? pointsSave() : save());
}

GoodsSaleState GoodsSellingPage::saleState() const {
  GoodsSaleState sale = GoodsLinesPage::saleState();
  sale.payment = payment;
  if (shouldPay_) sale.shouldPayText = shouldPay_->getText();
  if (realPay_) sale.realPayText = realPay_->getText();
  sale.debtAllowed = StoreOptionUtils::getOptionByKey(ZELKIOption::VIP_ENABLE_DEBT_CONSUME).toBool();
  sale.byRealPay = StoreOptionUtils::getOptionStringByKey(QStringLiteral("goods_deduct_real_pay"),
                                                         QStringLiteral("false")) == QStringLiteral("true");
  return sale;
}

QCoro::Task<> GoodsSellingPage::pointsSave() {
  if (saving_.running()) co_return;
  QPointer<GoodsSellingPage> self(this);
  auto done = saving_.start(this, [this] { redraw(); });
  const GoodsSaleState sale = saleState();
  Json answer;
  auto settling = settlePoints(sale, nullptr, &answer);
  const bool ok = co_await settling;
  if (!ok) co_return;
  // Accepted: what follows does not wait for the page. Goods paid with points leave the
  // stock as sold ones do, so the cached stock drops here too.
  lowerStock(sale.lines);
  CommonService::refreshLater(CommonService::queryAllGoodPrice(), "goods prices after points");
  if (!self) co_return;
  auto* presenter = sellingPresenter();
  NoticeKind notice;
  auto noticing = presenter->sendSmsOrWx(this, 1, answer.value("id", qint64(0)), sale.member, notice);
  co_await noticing;
  if (self) NavigatorUtils::goBack(self);
}

QCoro::Task<> GoodsSellingPage::save() {
  if (saving_.running()) co_return;
  auto done = saving_.start(this, [this] { redraw(); });
  const GoodsSaleState sale = saleState();
  if (const std::optional<GoodsSaleRefusal> refused = sale.check()) {
    auto shown = refuse(*refused);
    co_await shown;
    co_return;
  }
  auto settling = settle(sale, sale.settlement());
  co_await settling;
}

QCoro::Task<> GoodsSellingPage::settle(GoodsSaleState sale, GoodsSettlement s) {
  auto stepping = stepsToSale(sale, s, QStringLiteral("确认结账"));
  if (!co_await stepping) co_return;
  Json answer;
  auto selling = sell(sale, s, &answer);
  if (!co_await selling) co_return;
  auto finishing = soldForMoney(std::move(sale), std::move(s), std::move(answer));
  co_await finishing;
}

QCoro::Task<> GoodsSellingPage::soldForMoney(GoodsSaleState sale, GoodsSettlement s, Json answer) {
  QPointer<GoodsSellingPage> self(this);
  // Accepted: the stock, the voice and the receipt follow whatever the page does.
  lowerStock(sale.lines);
  if (!sale.member) {
    announceLater(s.real.toYuan(), std::nullopt);
    if (self) {
      auto tip = Utils::showTipDialogAwait(
          this, QStringLiteral("恭喜您结账成功！应收") + doubleEx::toMoney(s.due) + QStringLiteral("，实收") + doubleEx::toMoney(s.real));
      co_await tip;
    }
    printLater(QStringLiteral("consume"), s.receipt);
    if (self) NavigatorUtils::goBack(self);
    co_return;
  }
  const CustomerEntity& member = *sale.member;
  const Money after = Money::fromJson(answer.value("moneyAfterConsume", Json(0.0)), "moneyAfterConsume").value_or(Money());
  const Money debt = Money::fromJson(answer.value("debt", Json(0.0)), "debt").value_or(Money());
  const qint64 saleId = answer.value("id", qint64(0));
  bool printIt = false;
  if (self) {
    auto asking = Utils::showConfirmDialogAwait(
        this, QStringLiteral("Tallora通用版"),
        QStringLiteral("恭喜您结账成功！客户本次消费") + doubleEx::toMoney(s.real) + QStringLiteral("，卡内余额") + doubleEx::toMoney(after));
    printIt = co_await asking;
  }
  CustomerEntity spoken;
  spoken.money = member.getTotalMoney() - s.real;
  announceLater(s.real.toYuan(), spoken);
  if (printIt) {
    Json& receipt = s.receipt;
    receipt["majorPaymentName"] = "会员卡支付";
    addMemberToReceipt(receipt, member);
    receipt["validate"] = member.getVdateDesc().toStdString();
    receipt["remainSum"] = after.toYuan();
    receipt["debt"] = debt.toYuan();
    printLater(receipt.value("points", qint64(0)) < 1 ? QStringLiteral("customerConsume") : QStringLiteral("points"),
               receipt);
  }
  if (!self) co_return;
  NoticeKind notice;
  auto noticing = sellingPresenter()->sendSmsOrWx(this, 1, saleId, sale.member, notice);
  co_await noticing;
  if (self) NavigatorUtils::goBack(self);
}

}  // namespace tallora
