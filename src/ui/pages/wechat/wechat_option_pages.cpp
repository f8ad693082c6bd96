/*
 * Builds two settings pages and saves what the user changed on them. Each page reads the cached
 * values in initState, lets its boxes write straight into page members, and compares those members
 * with the cache again in saveOrUpdate, so unchanged values cause no request. The changed values
 * go out one after the other, and a refusal stops the run and leaves the page open with its edits.
 * The saving_ flag blocks a second run, and a QPointer is checked after the awaits because the
 * page may be closed meanwhile.
 */
#include "ui/pages/wechat/wechat_option_pages.h"

#include <QLabel>
#include <QVBoxLayout>

#include "core/endpoints/store_endpoints.h"
#include "core/enums/zelki_option.h"
#include "core/global/global_info.h"
#include "core/global/store_option_util.h"
#include "core/utils/when_called.h"
#include "ui/framework/utils.h"
#include "ui/widgets/base_scaffold.h"
#include "ui/widgets/check_box_button.h"
#include "ui/widgets/layout_pieces.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/spoken.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/text_field_item.h"
#include "ui/framework/page_wait.h"

namespace tallora {

namespace {

// Wraps its text, since the explanations are whole paragraphs that would otherwise force the page
// to the width of one line.
QLabel* explanation(const QString& text) {
  auto* l = new QLabel(text);
  l->setWordWrap(true);
  Spoken::plain(l);
  return l;
}

QLabel* groupHeader(const QString& text) {
  auto* l = new QLabel(text);
  Spoken::plain(l);
  QFont f = l->font();
  f.setBold(true);
  l->setFont(f);
  return l;
}

QString flagText(bool on) { return on ? QStringLiteral("true") : QStringLiteral("false"); }

// A store option through "api/store/setoption.do"; a refusal is shown and the cache keeps
// its old value.
QCoro::Task<bool> saveStoreOption(ZELKIOption option, QString value) {
  // The value is taken by copy and moved on, so it does not depend on a caller's string staying
  // alive while the request is pending.
  OptionSave save;
  save.requestUrl = endpoints::kStoreSetoption.url();
  auto saving = StoreOptionUtils::saveOptionStringByKey(option, std::move(value), std::move(save));
  const bool saved = co_await saving;
  co_return saved;
}

// The page as a column of rows under its title, "保存" at the bottom.
MyButton* buildColumn(QWidget* page, const QString& title, const QList<QWidget*>& rows) {
  auto* body = new QWidget();
  auto* col = new QVBoxLayout(body);
  col->setContentsMargins(16, 12, 16, 12);
  col->setSpacing(8);
  // Adding a row to the layout also makes body its parent, so the rows passed in without a parent
  // are owned by the page from here on.
  for (QWidget* w : rows) col->addWidget(w);
  // The stretch takes up the spare height, which keeps the rows at the top and the button at the
  // bottom.
  col->addStretch(1);
  auto* save = new MyButton(QStringLiteral("保存"));
  col->addWidget(save);
  MyAppBar::Options bar;
  bar.title = title;
  BaseScaffold::Options so;
  so.appBar = new MyAppBar(std::move(bar));
  auto* lay = new QVBoxLayout(page);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(new BaseScaffold(body, so));
  return save;
}

// "保存成功", then the page closes.
QCoro::Task<> saveOkBack(QPointer<BasePage> page) {
  // The page comes as a QPointer because it can be destroyed while the tip is showing; it is
  // tested before the dialog and again before going back.
  if (!page) co_return;
  auto tip = Utils::showTipDialogAwait(page, QStringLiteral("保存成功"));
  co_await tip;
  if (page) NavigatorUtils::goBack(page);
}

}  // namespace

// ---- booking rule ----

WeChatReservationEditPage::WeChatReservationEditPage(QWidget* parent) : BasePage(parent) {
  setObjectName(QStringLiteral("WeChatReservationEditPage"));
}

void WeChatReservationEditPage::initState() {
  BasePage::initState();
  confirmedOnly = StoreOptionUtils::getOptionByKey(ZELKIOption::RESERVATION_EFFECTIVE_WITH_CONFIRMED).toBool();
  const qint64 rest = StoreOptionUtils::getOptionByKey(ZELKIOption::RESERVATION_REST_TIME).toLongLong();
  // With at most 4 characters the number stays at or below 9999, far inside the range of
  // toLongLong in saveOrUpdate.
  restTime_ = new TextEditController(QStringLiteral("rest_time"), QStringLiteral("技师预约休息时长设置"),
                                     {.keyboardType = KeyboardType::number, .maxLength = 4, .text = QString::number(rest)},
                                     this);
  // The callback keeps confirmedOnly equal to the box, so saveOrUpdate reads the member and never
  // asks the widget.
  confirmedBox_ = new CheckBoxButton(QStringLiteral("微信预约时间段仅判断已确认预约"), confirmedOnly,
                                     [this](bool on) { confirmedOnly = on; });
  save_ = buildColumn(
      this, QStringLiteral("预约计算方案设置"),
      {explanation(QStringLiteral(
           "可预约时间仅判断已确认预约开关说明：微信预约在用户创建时会处于“等待确认”的状态，如果打开该设置，这些“等待确认”的预约不会占用店内技师资源，之后的预约依旧可以在相同的时间预约相同的技师，然后等待店铺确认。如果关闭此开关，则“等待确认”的预约会占用资源，之后的预约不能在相同的时间约到相同的技师了。")),
       confirmedBox_,
       explanation(QStringLiteral(
           "技师预约休息时间设置说明：该设置不为0时，当一个技师在某一个时间段被预约之后，会有一段时间不可被预约，用于技师工作后的休息时间，这段时间的长度就是该设置的时间长度，若设置为0时，技师将没用休息时间，用户可以在该技师上一个服务结束时间点继续预约技师。")),
       new TextFieldItem(restTime_)});
  save_->setOnPressed([this] {
    if (!saving_) whileOpen(this, saveOrUpdate());
  });
}

QCoro::Task<> WeChatReservationEditPage::saveOrUpdate() {
  if (saving_) co_return;
  QPointer<WeChatReservationEditPage> self(this);
  saving_ = true;
  // Clears the flag on the exits where the page still exists; without it a refused save would
  // leave the button dead. The exits after a lost page skip it, as there is no flag left to clear.
  const auto done = [&] {
    if (self) self->saving_ = false;
  };
  // The two options are saved by separate requests. If the rest time below is refused, a changed
  // switch has already been saved, and only the rest time still needs another try.
  if (confirmedOnly != StoreOptionUtils::getOptionByKey(ZELKIOption::RESERVATION_EFFECTIVE_WITH_CONFIRMED).toBool()) {
    showProgress();
    auto saving = saveStoreOption(ZELKIOption::RESERVATION_EFFECTIVE_WITH_CONFIRMED, flagText(confirmedOnly));
    const bool saved = co_await saving;
    if (!self) co_return;
    closeProgress();
    if (!saved) {
      done();
      co_return;
    }
  }
  // An empty field is no rest.
  const qint64 rest = restTime_->getText().trimmed().toLongLong();
  // Text that is no number, the empty one included, converts to 0. A field cleared over a stored
  // 30 thus compares 0 with 30 and posts "0".
  if (rest != StoreOptionUtils::getOptionByKey(ZELKIOption::RESERVATION_REST_TIME).toLongLong()) {
    showProgress();
    auto saving = saveStoreOption(ZELKIOption::RESERVATION_REST_TIME, QString::number(rest));
    const bool saved = co_await saving;
    if (!self) co_return;
    closeProgress();
    if (!saved) {
      done();
      co_return;
    }
  }
  done();
  auto back = saveOkBack(QPointer<BasePage>(this));
  co_await back;
}

// ---- payment ways ----

WeChatPayTypeEditPage::WeChatPayTypeEditPage(QWidget* parent) : BasePage(parent) {
  setObjectName(QStringLiteral("WeChatPayTypeEditPage"));
}

void WeChatPayTypeEditPage::initState() {
  BasePage::initState();
  const QString stored = GlobalInfo::store ? GlobalInfo::store->wxhPayTypes.value_or(QString()) : QString();
  // Splitting an empty string gives a list with one empty entry, so the empty case is handled
  // apart to get a list without codes.
  codes = stored.isEmpty() ? QStringList() : stored.split(QLatin1Char(','));
  nonMemberPrice = StoreOptionUtils::getOptionByKey(ZELKIOption::RESERVATION_WXPAY_WITH_NONMEMBER_PRICE).toBool();
  const auto codeBox = [&](const char* title, const QString& code) {
    // The code is captured by value because the callback outlives initState. Removing it before
    // adding keeps it in the list once, however often the box is toggled.
    auto* box = new CheckBoxButton(QString::fromUtf8(title), codes.contains(code), [this, code](bool on) {
      codes.removeAll(code);
      if (on) codes << code;
    });
    boxes_ << box;
    return box;
  };
  // A braced list is evaluated from left to right, so these calls also fill boxes_ in the order
  // shown: "2", "0", "1". Moving an entry changes the order that boxes() promises.
  QList<QWidget*> rows{groupHeader(QStringLiteral("可选支付方式")), codeBox("到店支付", QStringLiteral("2")),
                       codeBox("微信支付", QStringLiteral("0")), codeBox("会员余额支付", QStringLiteral("1")),
                       groupHeader(QStringLiteral("微信支付相关配置"))};
  auto* price = new CheckBoxButton(QStringLiteral("使用微信支付时按非会员价格结算"), nonMemberPrice,
                                   [this](bool on) { nonMemberPrice = on; });
  boxes_ << price;
  rows << price;
  save_ = buildColumn(this, QStringLiteral("可选支付方式设置"), rows);
  save_->setOnPressed([this] {
    if (!saving_) whileOpen(this, saveOrUpdate());
  });
}

QString WeChatPayTypeEditPage::payTypesText() const {
  QStringList out;
  // Walking the fixed order makes the text independent of the order of clicks: ticking "2" and
  // then "0" leaves codes as 2, 0 but gives "0,2". Without that, the same choice could differ from
  // the stored text and be posted again.
  for (const char* code : {"0", "1", "2"})
    if (codes.contains(QString::fromLatin1(code))) out << QString::fromLatin1(code);
  return out.join(QLatin1Char(','));
}

QCoro::Task<> WeChatPayTypeEditPage::saveOrUpdate() {
  if (saving_) co_return;
  QPointer<WeChatPayTypeEditPage> self(this);
  saving_ = true;
  const auto done = [&] {
    if (self) self->saving_ = false;
  };
  // The price option goes first, so it stays saved even if the store update after it fails.
  if (nonMemberPrice != StoreOptionUtils::getOptionByKey(ZELKIOption::RESERVATION_WXPAY_WITH_NONMEMBER_PRICE).toBool()) {
    auto saving = saveStoreOption(ZELKIOption::RESERVATION_WXPAY_WITH_NONMEMBER_PRICE, flagText(nonMemberPrice));
    const bool saved = co_await saving;
    if (!self) co_return;
    if (!saved) {
      done();
      co_return;
    }
  }
  const QString text = payTypesText();
  const QString stored = GlobalInfo::store ? GlobalInfo::store->wxhPayTypes.value_or(QString()) : QString();
  if (text != stored) {
    // Only this one field is sent, not the whole store record.
    auto posting = presenterAs<BasePagePresenter>()->pageRequest<Json>(endpoints::kStoreUpdate.url(),
                                                                      Json{{"wxhPayTypes", toStd(text)}});
    const NetResult<BaseEntity<Json>> r = co_await posting;
    if (!self) co_return;
    if (!r) {
      done();
      co_return;
    }
    // The cached store is changed only after the server has accepted, so a failed save leaves the
    // old codes for the next opening. The store is tested again because it may have been cleared
    // during the request.
    if (GlobalInfo::store) GlobalInfo::store->wxhPayTypes = text;
  }
  done();
  auto back = saveOkBack(QPointer<BasePage>(this));
  co_await back;
}

}  // namespace tallora
