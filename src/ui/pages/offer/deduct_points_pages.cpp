/*
 * Builds two option forms from cached store options and posts what the user sets. Each page reads
 * BossOptionUtils in initState(), keeps the edited values in its public fields and controllers,
 * and hands a list of StoreOption to the shared postOptions(). That call writes the cache only
 * after the server accepted the list, so the cache remains the reference for the next comparison.
 * Both save() coroutines follow the same order: role check, building the options, posting with
 * saving_ set, a check that the page still exists, then the success tip and closing.
 */
#include "ui/pages/offer/deduct_points_pages.h"

#include <QVBoxLayout>

#include "core/endpoints/store_endpoints.h"
#include "core/global/boss_option_util.h"
#include "core/global/global_info.h"
#include "core/utils/number_ex.h"
#include "core/utils/when_called.h"
#include "ui/framework/date_search_dialog.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/page_wait.h"
#include "ui/widgets/base_scaffold.h"
#include "ui/widgets/check_box_button.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/layout_pieces.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/text_field_item.h"
#include "ui/widgets/toast.h"

namespace tallora {

namespace {

// Option values travel as text whatever their type, so callers convert numbers and flags first.
StoreOption option(const char* key, const QString& value) {
  StoreOption o;
  o.key = QString::fromUtf8(key);
  o.value = value;
  o.cloudId = BossOptionsPage::cloudId();
  return o;
}

QString boolText(bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); }

// The position in this array ties a key to its label and its controller in exchange_; initState()
// and changedOptions() both go by index, so a reordering must be made in all of them.
const char* const kExchangeKeys[] = {"vip_storedcard_chargepoints_exchangevalue",
                                     "vip_storedcard_consumepoints_exchangevalue",
                                     "vip_scorecard_consumepoints_exchangevalue"};
// Same order as the flags arrays in initState() and changedOptions() and as the check box titles.
// A key moved here alone would store one switch under another's name.
const char* const kSwitchKeys[] = {"vip_points_turn_on", "vip_storedcard_chargepoints_turn_on",
                                   "vip_storedcard_consumepoints_turn_on", "vip_scorecard_consumepoints_turn_on"};

}  // namespace

// ---- the host ----

qint64 BossOptionsPage::cloudId() { return GlobalInfo::store ? GlobalInfo::store->cloudId.value_or(0) : 0; }

void BossOptionsPage::buildOptionsPage(BaseUpdateChangeDateState* page, const QString& title,
                                       const QList<QWidget*>& rows, std::function<void()> onSave) {
  auto* button = new MyButton(QStringLiteral("保存"));
  button->setOnPressed(std::move(onSave));
  auto* scroll = new MyScrollView(rows, QMargins(), Qt::AlignLeft, button);
  BaseScaffold::Options so;
  so.appBar = page->makeAppBar(title);
  // This installs the page's layout, and a QWidget takes only one, so it is meant to be called
  // once per page.
  auto* lay = new QVBoxLayout(page);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(new BaseScaffold(scroll, so));
}

bool BossOptionsPage::bossOrTell() {
  if (GlobalInfo::role == RoleEnum::BOSS) return true;
  Toast::show(QStringLiteral("无此权限"));
  return false;
}

// The options are taken by value because the list is needed again after the await, when the
// caller's own list may be gone.
QCoro::Task<bool> BossOptionsPage::postOptions(QList<StoreOption> options, bool withCloudId,
                                               std::function<Json(const StoreOption&)> encode) {
  Json list = Json::array();
  for (const StoreOption& o : options) list.push_back(encode ? encode(o) : o.toJson());
  Json form = Json::object();
  if (withCloudId) form["cloudid"] = cloudId();
  // The list is sent as JSON text inside a single form field, not as a nested array.
  form["option"] = dumpJson(list);
  auto* p = presenterAs<BasePagePresenter>();
  // Without a presenter nothing is sent, and the caller sees the same false as for a refused
  // request.
  if (!p) co_return false;
  auto posting = p->pageRequest<Json>(endpoints::kOpSetoptions.url(), std::move(form));
  const NetResult<BaseEntity<Json>> r = co_await posting;
  if (!r.ok()) co_return false;
  // Only accepted values reach the cache. From the await on, this coroutine uses its own copies
  // and static calls and no page member, so it can finish after the page has closed.
  BossOptionUtils::saveOptions(options);
  co_return true;
}

QCoro::Task<> BossOptionsPage::showDone() {
  auto tip = pageTip(this, QStringLiteral("设置成功"));
  if (co_await tip) NavigatorUtils::goBack(this);
}

// ---- the deduction mode ----

const QStringList& DeductModeSettingPage::modeTitles() {
  static const QStringList l = {QStringLiteral("优先扣除本金"), QStringLiteral("优先扣除赠金"), QStringLiteral("固定比例"),
                                QStringLiteral("按本金赠金等比例扣除")};
  return l;
}

DeductModeSettingPage::DeductModeSettingPage(QWidget* parent) : BossOptionsPage(parent) {}

void DeductModeSettingPage::initState() {
  BossOptionsPage::initState();
  ratio_ = new TextEditController(QStringLiteral("customer_pay_ratio"), QStringLiteral("本金比例"),
                                  {.endSuffix = QStringLiteral("%"), .keyboardType = KeyboardType::number, .maxLength = 3},
                                  this);
  initControllerMap({ratio_});
  mode = BossOptionUtils::getOptionIntByKey(QStringLiteral("customer_pay_method"));
  ratio = BossOptionUtils::getOptionIntByKey(QStringLiteral("customer_pay_ratio"));
  // The field starts from the cached ratio even when the mode hides it, so switching to the fixed
  // ratio shows the stored number.
  ratio_->setText(QString::number(ratio));
  modeRow_ = new ClickItem(QStringLiteral("扣除模式："), QString(), [this] { _showModeDialog(); });
  ratioRow_ = new TextFieldItem(ratio_);
  buildOptionsPage(this, QStringLiteral("本金赠金扣除模式设置"), {modeRow_, ratioRow_}, [this] { onSaveOrUpdate(); });
  // Comes last because setMode() uses both rows. Showing a widget that has no parent would also
  // open it as a window of its own, so the rows are placed in the page first.
  setMode(mode);
}

QWidget* DeductModeSettingPage::ratioRow() const { return ratioRow_; }

void DeductModeSettingPage::setMode(qint64 m) {
  mode = m;
  // The mode is the index into modeTitles(), for example 3 for the last title; a value outside 0
  // to 3 leaves the row's text blank.
  modeRow_->setContent(m >= 0 && m < modeTitles().size() ? modeTitles()[static_cast<int>(m)] : QString());
  // Mode 2, the fixed ratio, is the one mode that uses the percentage, and save() validates the
  // field under the same condition.
  ratioRow_->setVisible(m == 2);
}

void DeductModeSettingPage::_showModeDialog() {
  DateSearchDialog::showDeductMode(this, [this](const ObjectItemEntity& row) {
    const std::optional<qint64> m = payloadAs<qint64>(row.entity);
    // A row whose payload is not a qint64 leaves the current mode as it was.
    if (m) setMode(*m);
  });
}

void DeductModeSettingPage::onSaveOrUpdate() {
  if (saving_) return;
  whileOpen(this, save());
}

QCoro::Task<> DeductModeSettingPage::save() {
  if (!bossOrTell()) co_return;
  QPointer<DeductModeSettingPage> self(this);  // a failure and a closed page both give false
  // Outside mode 2 the last loaded or saved ratio is sent. If the user types 40 and then switches
  // to mode 0, the hidden 40 is neither checked nor sent.
  qint64 sentRatio = ratio;
  if (mode == 2) {
    bool ok = false;
    const qint64 v = ratio_->getText().trimmed().toLongLong(&ok);
    // An empty or broken number is refused like one out of range: nothing is sent.
    if (!ok || v < 0 || v > 100) {
      Toast::show(QStringLiteral("本金比例不允许小于0或者大于100"));
      co_return;
    }
    sentRatio = v;
  }
  // Set only after the checks, since their early returns would otherwise leave the page blocked
  // for further saves.
  saving_ = true;
  auto posting = postOptions({option("customer_pay_method", QString::number(mode)),
                              option("customer_pay_ratio", QString::number(sentRatio))},
                             true);
  const bool ok = co_await posting;
  // A false result does not tell a refusal from a destroyed page, so self is tested before any
  // member is touched.
  if (!self) co_return;
  saving_ = false;
  if (!ok) co_return;
  // Taken over only on success, so after a failure the next save in another mode still sends the
  // ratio the server last accepted.
  ratio = sentRatio;
  auto done = showDone();
  co_await done;
}

// ---- points ----

PointsManagePage::PointsManagePage(QWidget* parent) : BossOptionsPage(parent) {}

QString PointsManagePage::styleText(qint64 style) {
  // Any style other than 1 reads as the received-amount rule, which is also what a cached 0 shows.
  return style == 1 ? QStringLiteral("按应收金额获取积分") : QStringLiteral("按实收金额获取积分");
}

void PointsManagePage::initState() {
  BossOptionsPage::initState();
  const QStringList labels = {QStringLiteral("1点积分所需充值金额"), QStringLiteral("1点积分所需消费金额"),
                              QStringLiteral("1点积分所需消费金额")};
  for (int i = 0; i < 3; ++i) {
    auto* c = new TextEditController(QString::fromUtf8(kExchangeKeys[i]), labels[i],
                                     {.endSuffix = QStringLiteral("元"), .keyboardType = KeyboardType::decimal}, this);
    c->setText(doubleEx::toStrWithSuffix(BossOptionUtils::getOptionDoubleByKey(QString::fromUtf8(kExchangeKeys[i]))));
    exchange_.append(c);
  }
  initControllerMap(exchange_);
  // The array is local but its pointers lead to members, so the check box callbacks may keep them
  // after this method returns.
  bool* flags[] = {&pointsOn, &chargePointsOn, &consumePointsOn, &scoreCardPointsOn};
  for (int i = 0; i < 4; ++i) *flags[i] = BossOptionUtils::getOptionBoolByKey(QString::fromUtf8(kSwitchKeys[i]));
  calStyle = BossOptionUtils::getOptionIntByKey(QStringLiteral("vip_points_cal_style"));

  const QStringList titles = {QStringLiteral("启用会员积分"), QStringLiteral("会员储值卡、折扣卡充值得积分"),
                              QStringLiteral("会员储值卡、折扣卡消费得积分"), QStringLiteral("会员权益卡、积分卡消费得积分")};
  for (int i = 0; i < 4; ++i) {
    bool* flag = flags[i];
    boxes_.append(new CheckBoxButton(titles[i], *flag, [this, flag](bool v) { *flag = v; }));
  }
  styleRow_ = new ClickItem(QStringLiteral("消费获取积分方式"), styleText(calStyle), [this] { _showStyleDialog(); });
  auto* info = new TextItem(QStringLiteral("会员卡说明"),
                            QStringLiteral("会员储值卡和折扣卡，是指按摩店、足疗店、美容院、美发店等相关服务行业常用的会员卡，可以充值可以消费；\n"
                                           "会员权益卡、积分卡是指一类比较特殊的会员卡，不能充值，只能用于消费累计积分，一般超市的会员卡都属于此类。"),
                            0);
  buildOptionsPage(this, QStringLiteral("积分管理"),
                   {boxes_[0], boxes_[1], new TextFieldItem(exchange_[0]), boxes_[2], new TextFieldItem(exchange_[1]),
                    boxes_[3], new TextFieldItem(exchange_[2]), styleRow_, info},
                   [this] {
                     // A second press while a request is running is ignored, so the same changes
                     // are not posted twice.
                     if (!saving_) whileOpen(this, save());
                   });
}

void PointsManagePage::setCalStyle(qint64 style) {
  calStyle = style;
  styleRow_->setContent(styleText(style));
}

void PointsManagePage::_showStyleDialog() {
  DialogSelectUtils::showListSelectWithItemDialog(
      this, QStringLiteral("消费获取积分方式"), {ObjectItemEntity(1, styleText(1)), ObjectItemEntity(0, styleText(0))},
      [this](const ObjectItemEntity& row) { setCalStyle(row.id.value_or(0)); });
}

QList<StoreOption> PointsManagePage::changedOptions() const {
  QList<StoreOption> out;
  for (int i = 0; i < 3; ++i) {
    const QString key = QString::fromUtf8(kExchangeKeys[i]);
    const double v = exchange_[i]->doubleValue();
    // Compared as numbers: 10 and 10.00 are the same value.
    if (doubleEx::toStr(v) != doubleEx::toStr(BossOptionUtils::getOptionDoubleByKey(key)))
      out.append(option(kExchangeKeys[i], doubleEx::toStr(v)));
  }
  // After a successful save the cache equals these values, so calling this again without edits
  // yields an empty list.
  const bool flags[] = {pointsOn, chargePointsOn, consumePointsOn, scoreCardPointsOn};
  for (int i = 0; i < 4; ++i)
    if (flags[i] != BossOptionUtils::getOptionBoolByKey(QString::fromUtf8(kSwitchKeys[i])))
      out.append(option(kSwitchKeys[i], boolText(flags[i])));
  if (calStyle != BossOptionUtils::getOptionIntByKey(QStringLiteral("vip_points_cal_style")))
    out.append(option("vip_points_cal_style", QString::number(calStyle)));
  return out;
}

QCoro::Task<> PointsManagePage::save() {
  if (!bossOrTell()) co_return;
  QPointer<PointsManagePage> self(this);  // a failure and a closed page both give false
  const QList<StoreOption> changes = changedOptions();
  // With nothing changed no request is made, yet the user still gets the success tip below and the
  // page closes.
  if (!changes.isEmpty()) {
    saving_ = true;
    auto posting = postOptions(changes, false);
    const bool ok = co_await posting;
    if (!self) co_return;
    saving_ = false;
    if (!ok) co_return;
  }
  auto done = showDone();
  co_await done;
}

}  // namespace tallora
