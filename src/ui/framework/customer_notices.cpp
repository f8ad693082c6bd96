// The customer notices of BasePagePresenter: the SMS and WeChat messages the store server
// sends a member after a bill, a goods sale, a recharge, a transfer, a points gift or a
// refund; the questions before them, the result tip, and the re-sending (补发).

#include <QPointer>
#include <cmath>

#include "core/endpoints/checkout_endpoints.h"
#include "core/endpoints/customer_endpoints.h"
#include "core/entity/zelto/customer_entity.h"
#include "core/enums/zelki_option.h"
#include "core/global/store_option_util.h"
#include "ui/framework/base_page.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/framework/utils.h"
#include "ui/widgets/toast.h"

namespace tallora {
namespace {

const QString kConsumeSms = endpoints::kConsumeSendsms.url();
const QString kGoodsSms = endpoints::kExpenseSendsms.url();
const QString kChargeSms = endpoints::kCustomerChargesmsv2.url();
const QString kLocalSms = QStringLiteral("本地无法发送短信");
const QString kTitle = QStringLiteral("温馨提示");

bool smsByServer() { return StoreOptionUtils::getOptionByKey(ZELKIOption::SMS_NOTIFY_CHENNAL).toLongLong() == 1; }

qint64 policyOf(ZELKIOption option);

bool acceptsSms(const CustomerEntity& c) { return c.smsPolicy.value_or(0) >= 1; }

// The page (or widget) a flow belongs to is still there and open.
bool mounted(const QPointer<QWidget>& context) {
  if (!context) return false;
  if (auto* page = qobject_cast<BasePage*>(context.data())) return !page->disposed();
  return true;
}

enum class Decision { none, asked, automatic };

// The send policy of a notice option: 0 send without asking, 1 ask first, else none.
QCoro::Task<Decision> decide(QPointer<QWidget> context, ZELKIOption option, QString question) {
  const qint64 policy = policyOf(option);
  if (policy == 0) co_return Decision::automatic;
  if (policy != 1 || !mounted(context)) co_return Decision::none;
  auto asking = Utils::showConfirmDialogAwait(context, kTitle, question);
  const bool yes = co_await asking;
  co_return yes ? Decision::asked : Decision::none;
}

QCoro::Task<> report(QPointer<QWidget> context, bool asTip, QString text) {
  if (!asTip) {
    Toast::show(text);
    co_return;
  }
  auto tip = Utils::showTipDialogAwait(context, text);
  co_await tip;
}

qint64 policyOf(ZELKIOption option) {
  bool ok = false;
  const qint64 policy = StoreOptionUtils::getOptionByKey(option).toLongLong(&ok);
  return ok ? policy : -1;
}

// A points figure on the wire: whole points as an integer.
Json pointsJson(double points) {
  if (std::isfinite(points) && points == std::floor(points) && std::abs(points) < 9e15)
    return Json(static_cast<qint64>(points));
  return Json(points);
}

// The tip after the sends: the SMS part, then the WeChat part.
QString resultTip(std::optional<bool> sms, const QString& smsMessage, std::optional<bool> wx) {
  QString text;
  if (sms) text += *sms ? QStringLiteral("短信发送成功") : smsMessage;
  if (wx) {
    if (!text.isEmpty()) text += u'，';
    text += QStringLiteral("微信发送") + (*wx ? QStringLiteral("成功") : QStringLiteral("失败")) + u'。';
  }
  return text;
}

// A post that the page's closing does not stop: the message goes out.
QCoro::Task<NetResult<BaseEntity<Json>>> postOwn(BasePagePresenter* presenter, QString url, Json fields,
                                                 bool progress, bool showError) {
  PageRequestOptions options;
  options.isShow = progress;
  options.showError = showError;
  options.finishOnClose = true;
  auto sending = presenter->pageRequest<Json>(std::move(url), std::move(fields), std::move(options));
  NetResult<BaseEntity<Json>> r = co_await sending;
  co_return r;
}

QString resendQuestion(bool isWx) {
  return isWx ? QStringLiteral("确认要补发微信吗？") : QStringLiteral("确认要补发短信吗？");
}

}  // namespace

QCoro::Task<bool> BasePagePresenter::sendSms(QString url, std::function<void(const BaseEntity<Json>&)> onSuccess,
                                             Json params, SmsSend o, bool progress) {
  if (o.fixSend) params["fixSend"] = true;
  auto sending = postOwn(this, std::move(url), std::move(params), progress, o.showError);
  const NetResult<BaseEntity<Json>> r = co_await sending;
  if (!r) {
    if (o.onError) o.onError(r.error().code, r.error().message);
    co_return false;
  }
  if (onSuccess) onSuccess(r.value());
  co_return true;
}

QCoro::Task<bool> BasePagePresenter::sendConsumeSms(std::function<void(const BaseEntity<Json>&)> onSuccess,
                                                    Json params, SmsSend o) {
  if (!smsByServer()) {
    if (o.onError) o.onError(9001, kLocalSms);
    co_return false;
  }
  auto sending = sendSms(kConsumeSms, std::move(onSuccess), std::move(params), std::move(o), true);
  const bool sent = co_await sending;
  co_return sent;
}

QCoro::Task<bool> BasePagePresenter::sendGoodsSms(std::function<void(const BaseEntity<Json>&)> onSuccess,
                                                  Json params, SmsSend o) {
  if (!smsByServer()) {
    Utils::launchSmsURL();
    co_return false;
  }
  auto sending = sendSms(kGoodsSms, std::move(onSuccess), std::move(params), std::move(o), true);
  const bool sent = co_await sending;
  co_return sent;
}

QCoro::Task<bool> BasePagePresenter::sendChargeSms(std::function<void(const BaseEntity<Json>&)> onSuccess,
                                                   Json params, SmsSend o) {
  if (!smsByServer()) {
    if (o.onError) o.onError(9001, kLocalSms);
    co_return false;
  }
  const bool progress = o.showPresenterProgress;
  auto sending = sendSms(kChargeSms, std::move(onSuccess), std::move(params), std::move(o), progress);
  const bool sent = co_await sending;
  co_return sent;
}

QCoro::Task<> BasePagePresenter::sendSmsOrWx(QWidget* contextWidget, int type, qint64 id,
                                             std::optional<CustomerEntity> customer, NoticeKind kind) {
  QPointer<QWidget> context(contextWidget);
  QPointer<BasePagePresenter> self(this);
  if (!customer) co_return;
  const bool goods = type == 1;
  const bool changedBill = kind.modify || kind.del;
  const bool wxBound = customer->wx.value_or(false);
  const bool wxOnly = StoreOptionUtils::getOptionByKey(ZELKIOption::SMS_IGNORE_BINDED_WECHAT).toBool() && wxBound;
  const ZELKIOption smsOption = changedBill ? ZELKIOption::SMS_NOTIFY_CONSUME_MODIFY : ZELKIOption::SMS_NOTIFY_CONSUME;
  const ZELKIOption wxOption =
      changedBill ? ZELKIOption::WECHAT_NOTIFY_CONSUME_MODIFY_DELETE : ZELKIOption::WECHAT_NOTIFY_CONSUME;

  Decision sms = Decision::none;
  if (!wxOnly && acceptsSms(*customer)) {
    auto asking = decide(context, smsOption, QStringLiteral("是否给客户发送短信消息？"));
    sms = co_await asking;
    if (!mounted(context) || !self) co_return;
  }
  Decision wx = Decision::none;
  if (wxBound) {
    auto asking = decide(context, wxOption, QStringLiteral("是否给客户发送微信消息？"));
    wx = co_await asking;
    if (!mounted(context) || !self) co_return;
  }

  Json fields = Json::object();
  fields["id"] = id;
  if (kind.modify)
    fields["modify"] = 1;
  else if (kind.del)
    fields["delete"] = 1;

  bool smsAuto = sms == Decision::automatic, wxAuto = wx == Decision::automatic;
  bool smsOk = false, wxOk = false;
  QString smsMessage;
  if (sms != Decision::none) {
    fields["sendWx"] = false;
    SmsSend o;
    o.showError = false;
    o.onError = [&](int, const QString& message) {
      smsOk = false;
      smsAuto = false;
      smsMessage = message;
    };
    const auto onSuccess = [&](const BaseEntity<Json>&) { smsOk = true; };
    auto sending = goods ? sendGoodsSms(onSuccess, fields, o) : sendConsumeSms(onSuccess, fields, o);
    co_await sending;
    if (!mounted(context) || !self) co_return;
  }
  if (wx != Decision::none) {
    fields["sendWx"] = true;
    auto sending = postOwn(this, goods ? kGoodsSms : kConsumeSms, fields, false, false);
    const NetResult<BaseEntity<Json>> r = co_await sending;
    wxOk = r.ok();
    if (!wxOk) wxAuto = false;
    if (!mounted(context) || !self) co_return;
  }
  const bool smsSent = sms != Decision::none, wxSent = wx != Decision::none;
  if ((smsSent && !smsAuto) || (wxSent && !wxAuto)) {
    auto tip = Utils::showTipDialogAwait(context,
                                         resultTip(smsSent ? std::optional<bool>(smsOk) : std::nullopt, smsMessage,
                                                   wxSent ? std::optional<bool>(wxOk) : std::nullopt));
    co_await tip;
  }
}

QCoro::Task<> BasePagePresenter::sendChargeSmsOrWx(QString prefix, QWidget* contextWidget, qint64 logId,
                                                   std::optional<CustomerEntity> customer, NoticeKind kind) {
  QPointer<QWidget> context(contextWidget);
  QPointer<BasePagePresenter> self(this);
  if (!customer) co_return;
  const bool changedLog = kind.modify || kind.del;
  const bool wxBound = customer->wx.value_or(false);
  const bool wxOnly = StoreOptionUtils::getOptionByKey(ZELKIOption::SMS_IGNORE_BINDED_WECHAT).toBool() && wxBound;
  const ZELKIOption smsOption = changedLog ? ZELKIOption::SMS_NOTIFY_RECHARGE_MODIFY : ZELKIOption::SMS_NOTIFY_RECHARGE;
  const ZELKIOption wxOption =
      changedLog ? ZELKIOption::WECHAT_NOTIFY_RECHARGE_MODIFY_DELETE : ZELKIOption::WECHAT_NOTIFY_RECHARGE;

  Decision sms = Decision::none;
  if (!wxOnly && acceptsSms(*customer)) {
    auto asking = decide(context, smsOption, prefix + QStringLiteral("是否给客户发送短信消息？"));
    sms = co_await asking;
    if (!mounted(context) || !self) co_return;
  }
  Decision wx = Decision::none;
  if (wxBound) {
    // A new recharge that has just asked about the SMS asks about WeChat without the prefix.
    const bool askedSms = !changedLog && !wxOnly && acceptsSms(*customer) && policyOf(smsOption) == 1;
    auto asking = decide(context, wxOption, (askedSms ? QString() : prefix) + QStringLiteral("是否给客户发送微信消息？"));
    wx = co_await asking;
    if (!mounted(context) || !self) co_return;
  }

  Json fields = Json::object();
  fields["logid"] = logId;
  if (kind.modify)
    fields["modify"] = 1;
  else if (kind.del)
    fields["delete"] = 1;

  bool smsAuto = sms == Decision::automatic, wxAuto = wx == Decision::automatic;
  std::optional<bool> smsResult, wxResult;
  QString smsMessage;
  if (sms != Decision::none) {
    fields["sendWx"] = false;
    SmsSend o;
    o.showError = false;
    o.showPresenterProgress = kind.showPresenterProgress;
    o.onError = [&](int, const QString& message) {
      smsResult = false;
      smsAuto = false;
      smsMessage = message;
    };
    auto sending = sendChargeSms([&](const BaseEntity<Json>&) { smsResult = true; }, fields, o);
    co_await sending;
    if (!mounted(context) || !self) co_return;
  }
  if (wx != Decision::none) {
    fields["sendWx"] = true;
    auto sending = postOwn(this, kChargeSms, fields, false, false);
    const NetResult<BaseEntity<Json>> r = co_await sending;
    wxResult = r.ok();
    if (!r.ok()) wxAuto = false;
    if (!mounted(context) || !self) co_return;
  }
  if ((smsResult && !smsAuto) || (wxResult && !wxAuto)) {
    auto tip = Utils::showTipDialogAwait(context, resultTip(smsResult, smsMessage, wxResult));
    co_await tip;
  }
}

QCoro::Task<> BasePagePresenter::fixSendSmsOrWx(QWidget* contextWidget, qint64 id, bool isWx) {
  QPointer<QWidget> context(contextWidget);
  QPointer<BasePagePresenter> self(this);
  auto asking = Utils::showConfirmDialogAwait(context, kTitle,
                                              resendQuestion(isWx));
  const bool yes = co_await asking;
  if (!yes || !mounted(context) || !self) co_return;
  Json fields = Json::object();
  fields["id"] = id;
  fields["sendWx"] = isWx;
  if (isWx) {
    auto sending = postOwn(this, kConsumeSms, fields, true, true);
    const NetResult<BaseEntity<Json>> r = co_await sending;
    if (r.ok()) Toast::show(QStringLiteral("补发微信成功"));
    co_return;
  }
  SmsSend o;
  o.fixSend = true;
  auto sending = sendConsumeSms({}, fields, o);
  const bool sent = co_await sending;
  if (sent) Toast::show(QStringLiteral("补发短信成功"));
}

QCoro::Task<> BasePagePresenter::fixCharge(QWidget* contextWidget, std::optional<CustomerEntity> customer,
                                           qint64 logId, bool isWx) {
  QPointer<QWidget> context(contextWidget);
  QPointer<BasePagePresenter> self(this);
  if (!customer) {
    auto tip = Utils::showTipDialogAwait(context, QStringLiteral("会员不存在，无法补发") +
                                                      (isWx ? QStringLiteral("微信") : QStringLiteral("短信")) +
                                                      QStringLiteral("消息"));
    co_await tip;
    co_return;
  }
  if (isWx && !customer->wx.value_or(false)) {
    auto tip = Utils::showTipDialogAwait(context, QStringLiteral("会员未绑定微信，无法补发微信消息"));
    co_await tip;
    co_return;
  }
  if (!isWx && !acceptsSms(*customer)) {
    Toast::show(QStringLiteral("该会员设置了不接受短信"));
    co_return;
  }
  auto asking = Utils::showConfirmDialogAwait(context, kTitle,
                                              resendQuestion(isWx));
  const bool yes = co_await asking;
  if (!yes || !mounted(context) || !self) co_return;
  Json fields = Json::object();
  fields["logid"] = logId;
  if (isWx) {
    fields["sendWx"] = true;
    auto sending = postOwn(this, kChargeSms, fields, true, true);
    const NetResult<BaseEntity<Json>> r = co_await sending;
    if (r.ok()) Toast::show(QStringLiteral("补发微信成功"));
    co_return;
  }
  SmsSend o;
  o.fixSend = true;
  auto sending = sendChargeSms({}, fields, o);
  const bool sent = co_await sending;
  if (sent) Toast::show(QStringLiteral("补发短信成功"));
}

QCoro::Task<> BasePagePresenter::fixChargeSendSmsOrWx(QWidget* context, std::optional<CustomerEntity> customer,
                                                      qint64 logId, bool isWx) {
  auto running = fixCharge(context, std::move(customer), logId, isWx);
  co_await running;
}

QCoro::Task<> BasePagePresenter::fixTransferSendSmsOrWx(QWidget* context, std::optional<CustomerEntity> customer,
                                                        qint64 logId, bool isWx) {
  auto running = fixCharge(context, std::move(customer), logId, isWx);
  co_await running;
}

QCoro::Task<> BasePagePresenter::smsOfLog(QWidget* contextWidget, std::optional<CustomerEntity> customer,
                                          qint64 logId, std::optional<double> points, bool isFix) {
  QPointer<QWidget> context(contextWidget);
  QPointer<BasePagePresenter> self(this);
  const QString verb = isFix ? QStringLiteral("补发") : QStringLiteral("发送");
  if (!customer) {
    auto tip = Utils::showTipDialogAwait(context, QStringLiteral("会员不存在，无法") + verb + QStringLiteral("短信消息"));
    co_await tip;
    co_return;
  }
  // The points gift reports in tip dialogs, the refund in messages.
  if (!acceptsSms(*customer)) {
    auto telling = report(context, points.has_value(), QStringLiteral("该会员设置了不接受短信"));
    co_await telling;
    co_return;
  }
  auto asking = Utils::showConfirmDialogAwait(context, kTitle, QStringLiteral("确认要") + verb + QStringLiteral("短信吗？"));
  const bool yes = co_await asking;
  if (!yes || !mounted(context) || !self) co_return;
  Json fields = Json::object();
  fields["logid"] = logId;
  fields["customerId"] = customer->id.value_or(0);
  if (points) fields["points"] = pointsJson(*points);
  SmsSend o;
  o.fixSend = isFix;
  auto sending = sendChargeSms({}, fields, o);
  const bool sent = co_await sending;
  if (!sent || !mounted(context)) co_return;
  auto telling = report(context, points.has_value(), verb + QStringLiteral("短信成功"));
  co_await telling;
}

QCoro::Task<> BasePagePresenter::fixGivePointsSendSmsOrWx(QWidget* context, std::optional<CustomerEntity> customer,
                                                          qint64 logId, double points, bool isFix) {
  auto running = smsOfLog(context, std::move(customer), logId, points, isFix);
  co_await running;
}

QCoro::Task<> BasePagePresenter::fixBackMoneySendSmsOrWx(QWidget* context, std::optional<CustomerEntity> customer,
                                                         qint64 logId, bool isFix) {
  auto running = smsOfLog(context, std::move(customer), logId, std::nullopt, isFix);
  co_await running;
}

}  // namespace tallora
