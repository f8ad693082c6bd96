/*
 * Edits the two commission settings held as store options. initState copies the stored options
 * into the public fields and the two text controllers, then build() lays out widgets over them and
 * redraw() brings the rows in line with the switches and modes. Each setter changes one field and
 * calls redraw(), so the widgets follow the fields. save() turns the fields into options through
 * changedOptions(), posts them, and writes them to the local option store once the server has
 * accepted them.
 */
#include "ui/pages/recharge/card_deduct_edit_page.h"

#include <QLabel>
#include <QVBoxLayout>

#include "core/endpoints/store_endpoints.h"
#include "core/enums/auth.h"
#include "core/global/global_info.h"
#include "core/global/store_option_util.h"
#include "core/utils/number_ex.h"
#include "core/utils/when_called.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/page_wait.h"
#include "ui/framework/utils.h"
#include "ui/widgets/base_scaffold.h"
#include "ui/widgets/check_box_button.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/text_field_item.h"
#include "ui/widgets/toast.h"

namespace tallora {

namespace {

// Mode 0 reads as a percentage and any other value as a fixed amount, the same test redraw() uses,
// so title and row agree.
QString cardLabel(qint64 mode) {
  return QStringLiteral("推荐用户办卡提成") + (mode != 0 ? QStringLiteral("额度") : QStringLiteral("百分比"));
}
QString chargeLabel(qint64 mode) {
  return QStringLiteral("推荐用户充值提成") + (mode != 0 ? QStringLiteral("额度") : QStringLiteral("百分比"));
}
// The key is read as Latin-1, so it has to stay plain ASCII like the ones in changedOptions().
StoreOption option(const char* key, const QString& value) {
  StoreOption o;
  o.key = QString::fromLatin1(key);
  o.value = value;
  return o;
}
// The typed value as the plain decimal text of the number ("10.0"); not a number is 0.
QString valueText(const TextEditController* c) {
  // The whole trimmed text has to be a number: " 10 " gives 10, while "12abc" or an empty field
  // leaves `ok` false and is saved as 0.
  bool ok = false;
  const double v = c->getText().trimmed().toDouble(&ok);
  return doubleEx::toStr(ok ? v : 0.0);
}

}  // namespace

CardDeductEditPage::CardDeductEditPage(QWidget* parent) : BasePage(parent) {
  setObjectName(QStringLiteral("CardDeductEditPage"));
}

void CardDeductEditPage::initState() {
  BasePage::initState();
  cardEnable = StoreOptionUtils::getOptionByKey(ZELKIOption::DEDUCT_CARD_ENABLE).toBool();
  cardMode = StoreOptionUtils::getOptionByKey(ZELKIOption::DEDUCT_CREATE_MODE).toLongLong();
  const double cardAmount = StoreOptionUtils::getOptionByKey(ZELKIOption::DEDUCT_CREATE_VALUE).toDouble();
  chargeEnable = StoreOptionUtils::getOptionByKey(ZELKIOption::DEDUCT_ENABLE).toBool();
  chargeMode = StoreOptionUtils::getOptionByKey(ZELKIOption::DEDUCT_CHARGE_MODE).toLongLong();
  const double chargeAmount = StoreOptionUtils::getOptionByKey(ZELKIOption::DEDUCT_CHARGE_VALUE).toDouble();
  const auto field = [this](const char* key, const QString& title, double v) {
    // The page is passed as the parent of the controller, which build() later hands to a text
    // field.
    return new TextEditController(QString::fromLatin1(key), title,
                                  {.keyboardType = KeyboardType::decimal, .maxLength = 9,
                                   .text = doubleEx::toStrWithSuffix(std::optional<double>(v))},
                                  this);
  };
  // Both controllers must exist before build(), which passes them to the text fields, and before
  // redraw(), which enables or disables them without a null check.
  cardValue_ = field("card_deduct_value", cardLabel(cardMode), cardAmount);
  chargeValue_ = field("charge_deduct_value", chargeLabel(chargeMode), chargeAmount);
  build();
  redraw();
}

void CardDeductEditPage::updateElementFrame() {
  BasePage::updateElementFrame();
  // The permission test below runs once per page. Without this flag a later frame update could
  // show the toast and navigate back a second time.
  if (opened_) return;
  opened_ = true;
  // The page is already up when this runs: without the permission it says so and closes itself.
  // save() tests the same permission again.
  if (GlobalInfo::hasAuth(AllAuth::ccdm)) return;
  Toast::show(QStringLiteral("无此权限"));
  NavigatorUtils::goBack(this);
}

void CardDeductEditPage::build() {
  auto* body = new QWidget();
  auto* col = new QVBoxLayout(body);
  col->setContentsMargins(16, 12, 16, 12);
  col->setSpacing(8);
  auto* help = new QLabel(QStringLiteral(
      "“启用推荐办卡提成”表示会员第一次充值后推荐员工是否可获得提成；“启用推荐充值提成”表示会员后续充值推荐员工是否可获得提成。"
      "注意：启用充值办卡提成后，对于使用充值活动的充值提成或者办卡提成，应到充值活动管理中针对每个充值活动进行单独设置。"
      "当前界面的提成方案配置仅针对“直充”生效。"));
  help->setWordWrap(true);
  QFont f = help->font();
  f.setPixelSize(12);
  help->setFont(f);
  col->addWidget(help);
  // The box starts from the loaded field, so build() has to run after the options are read. A
  // click comes back through setCardEnable().
  cardBox_ = new CheckBoxButton(QStringLiteral("启用推荐办卡提成"), cardEnable, [this](bool on) { setCardEnable(on); });
  col->addWidget(cardBox_);
  cardModeRow_ = new ClickItem(QStringLiteral("推荐用户办卡提成方式"), QString(), [this] { chooseMode(true); });
  col->addWidget(cardModeRow_);
  col->addWidget(new TextFieldItem(cardValue_, {.focusSelectAll = true}));
  chargeBox_ = new CheckBoxButton(QStringLiteral("启用推荐充值提成"), chargeEnable, [this](bool on) { setChargeEnable(on); });
  col->addWidget(chargeBox_);
  chargeModeRow_ = new ClickItem(QStringLiteral("推荐用户充值提成方式"), QString(), [this] { chooseMode(false); });
  col->addWidget(chargeModeRow_);
  col->addWidget(new TextFieldItem(chargeValue_, {.focusSelectAll = true}));
  col->addStretch(1);
  auto* saveButton = new MyButton(QStringLiteral("保存"));
  saveButton->setOnPressed([this] {
    // A press during a running save is dropped here, before a second task is started.
    if (!saving_) whileOpen(this, save());
  });
  col->addWidget(saveButton);
  BaseScaffold::Options so;
  MyAppBarOptions bar;
  bar.title = QStringLiteral("办卡充值提成");
  so.appBar = new MyAppBar(bar);
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(new BaseScaffold(body, so));
}

void CardDeductEditPage::redraw() {
  // The percentage wording differs between the two rows because the card commission is a share of
  // the first recharge.
  cardModeRow_->setContent(cardMode != 0 ? QStringLiteral("按固定额度") : QStringLiteral("按首充金额百分比"));
  chargeModeRow_->setContent(chargeMode != 0 ? QStringLiteral("按固定额度") : QStringLiteral("按百分比"));
  cardModeRow_->setEnabled(cardEnable);
  chargeModeRow_->setEnabled(chargeEnable);
  // A switched-off commission keeps its typed value in the disabled field, so switching it on
  // again brings the value back.
  cardValue_->setEnabled(cardEnable);
  chargeValue_->setEnabled(chargeEnable);
}

void CardDeductEditPage::setCardEnable(bool on) {
  cardEnable = on;
  redraw();
}

void CardDeductEditPage::setChargeEnable(bool on) {
  chargeEnable = on;
  redraw();
}

void CardDeductEditPage::setCardMode(qint64 mode) {
  cardMode = mode;
  // The title names the unit of the number, so it has to change with the mode. The typed number
  // itself is kept: 5 percent becomes a fixed 5.
  cardValue_->setTitle(cardLabel(mode));
  redraw();
}

void CardDeductEditPage::setChargeMode(qint64 mode) {
  chargeMode = mode;
  chargeValue_->setTitle(chargeLabel(mode));
  redraw();
}

void CardDeductEditPage::chooseMode(bool card) {
  const QString title = card ? QStringLiteral("推荐用户办卡提成方式") : QStringLiteral("推荐用户充值提成方式");
  ObjectItemEntity percent(0, card ? QStringLiteral("按首充金额百分比") : QStringLiteral("按百分比"));
  // The entity is written as qint64 to match the dialog's template argument; a bare 0 would be
  // stored as an int.
  percent.entity = qint64(0);
  ObjectItemEntity fixed(1, QStringLiteral("按固定额度"));
  fixed.entity = qint64(1);
  DialogSelectUtils::showListSelectDialog<qint64>(this, title, {percent, fixed}, [this, card](std::optional<qint64> m) {
    // Without a choice the mode stays as it was.
    if (!m) return;
    if (card)
      setCardMode(*m);
    else
      setChargeMode(*m);
  });
}

QList<StoreOption> CardDeductEditPage::changedOptions() const {
  QList<StoreOption> out;
  // A switched-off commission sends its switch alone, leaving mode and value out of the request.
  // With cards on at a fixed 10 and recharges off, the list is card_deduct_enable=true,
  // card_deduct_mode=1, card_deduct_value=10.0, recommend_deduct_enable=false.
  out << option("card_deduct_enable", cardEnable ? QStringLiteral("true") : QStringLiteral("false"));
  if (cardEnable)
    out << option("card_deduct_mode", QString::number(cardMode)) << option("card_deduct_value", valueText(cardValue_));
  out << option("recommend_deduct_enable", chargeEnable ? QStringLiteral("true") : QStringLiteral("false"));
  if (chargeEnable)
    out << option("charge_deduct_mode", QString::number(chargeMode))
        << option("charge_deduct_value", valueText(chargeValue_));
  return out;
}

QCoro::Task<> CardDeductEditPage::save() {
  // save() is public, so it guards against overlap itself as well as through the button.
  if (saving_) co_return;
  if (!GlobalInfo::hasAuth(AllAuth::ccdm)) {
    Toast::show(QStringLiteral("无此权限"));
    co_return;
  }
  saving_ = true;
  // Taken before the wait: what is stored locally afterwards is exactly what was sent, even if a
  // field was edited meanwhile.
  const QList<StoreOption> options = changedOptions();
  Json list = Json::array();
  for (const StoreOption& o : options) list.push_back(o.toJson());
  // The list travels as text: `option` is a string holding a JSON array, not a nested array.
  auto posting = presenterAs<BasePagePresenter>()->pageRequest<Json>(endpoints::kStoreSetoptions.url(),
                                                                    Json{{"option", list.dump()}});
  const NetResult<BaseEntity<Json>> done = co_await posting;
  // This return comes before any use of the members, because the page may be gone by now.
  if (!done && done.error().code == ExceptionHandle::kCancel) co_return;  // the page closed
  // Cleared before the error test, so that a failed save can be tried again.
  saving_ = false;
  if (!done) co_return;
  // Reached after a successful answer only, so a refused save leaves the local options as they
  // were.
  StoreOptionUtils::saveOptions(options);
  auto tip = pageTip(this, QStringLiteral("修改成功"));
  if (co_await tip) NavigatorUtils::goBack(this);
}

}  // namespace tallora
