#include "ui/pages/sms/sms_send.h"

#include <QLabel>
#include <QVBoxLayout>

#include "core/endpoints/account/auth_endpoints.h"
#include "core/endpoints/customer_endpoints.h"
#include "core/global/global_info.h"
#include "core/utils/device_utils.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/utils.h"
#include "ui/pages/sms/sms_routes.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/toast.h"
#include "ui/framework/page_text.h"

namespace tallora::sms {

namespace {

using pageText::s;

const QString kStyle = QStringLiteral("sms_style");
const QString kSignature = QStringLiteral("sms_signature");
const QString kTemplate = QStringLiteral("sms_template");
const QString kContent = QStringLiteral("content");
const QString kStatus = QStringLiteral("sms_status");

bool isBoss() { return GlobalInfo::role == RoleEnum::BOSS; }

QString shownSignature() { return GlobalInfo::getSignature().value_or(s("未设置")); }

}  // namespace

QString legalNotice() {
  return s("通过云服务群发短信必须遵守相关的法律法规，不得包含色情、犯罪等违法违规信息，如政治、色情、暴力、赌博及其他违法信息；"
           "含有病毒、恶意代码、色情、反动等不良信息或有害信息；以虚伪不实的方式慌称或使人误认为与任何人或任何机构有关；"
           "侵犯他人知识产权、或违反保密、雇佣或不披露协议披露他人保密信息；粗话、脏话等不文明内容；让短信接收者难以理解的内容；"
           "银行贷款、金融短信、体彩福彩等彩票类信息等，云服务群发短信的内容都会进行人工审核，如果您无法确认您发送的短信是否违规，"
           "您可以单独先给一个会员发送一条短信，等确认收到后再进行批量发送。");
}

QString signatureStatusText(const std::optional<SignatureInfoEntity>& info) {
  if (!info) return s("未申请，点击申请");
  switch (info->status) {
    case 0: return s("已申请，待审核，点击查看");
    case 1: {
      const QString name = info->signature.value_or(QString());
      return s("审核通过，") + (name.isEmpty() ? s("空") : name) + s("，点击查看");
    }
    case 2: return s("审核失败，点击查看");
    default: return s("已移交短信平台审核，请稍后");
  }
}

std::optional<QString> approvedSignature() {
  const auto& info = GlobalInfo::signatureInfo;
  if (!info || info->status != 1) return std::nullopt;
  const QString name = info->signature.value_or(QString());
  if (name.isEmpty()) return std::nullopt;
  return name;
}

int countedLength(const QString& signature, const QString& content) {
  // "【" + signature + "】" + content + " 拒收请回复R"
  return static_cast<int>(1 + signature.size() + 1 + content.size() + 7);
}

qint64 messagesPerNumber(int length) { return length <= 70 ? 1 : (length + 66) / 67; }

QString confirmText(int numbers, qint64 total) {
  return s("按短信运营商相关规定，云服务发送短信字数计算会自动加上签名和退订描述，短信字数小于等于70字，按照一条短信计算，"
           "短信字数大于70字，视为长短信，按照67字每条计算，本次共提交") +
         QString::number(numbers) + s("个合法手机号码，本次发送将消耗") + QString::number(total) + s("条短信，您确定要发送吗?");
}

QString unapprovedText(bool boss) {
  return s("检测到您存在自定义签名但当前还未通过审核，为贯彻落实国家工信部针对规范群发短信签名的相关政策，建议您") +
         (boss ? s("先完成短信签名审核，点击确定去审核。") : s("先登录老板账号去申请短信签名"));
}

bool isChosen(const ObjectItemEntity& entry) {
  const bool* flag = entry.entityAs<bool>();
  return flag && *flag;
}

QList<ObjectItemEntity> validEntries(const QList<ObjectItemEntity>& entries) {
  QList<ObjectItemEntity> out;
  for (const ObjectItemEntity& e : entries)
    if (RegExpUtils::isPhoneNumber(e.item.value_or(QString()))) out << e;
  return out;
}

QStringList chosenNumbers(const QList<ObjectItemEntity>& entries) {
  QStringList out;
  for (const ObjectItemEntity& e : entries)
    if (isChosen(e)) out << e.item.value_or(QString());
  return out;
}

QList<ObjectItemEntity> entriesOfMobile(const std::optional<QString>& mobile) {
  QList<ObjectItemEntity> out;
  if (!mobile) return out;
  for (const QString& number : mobile->split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    ObjectItemEntity e(std::nullopt, number);
    e.entity = true;
    out << e;
  }
  return out;
}

QCoro::Task<bool> fetchSignature(BasePagePresenter* presenter) {
  QPointer<BasePagePresenter> owner(presenter);
  if (!owner) co_return false;
  const qint64 cloudId = GlobalInfo::store ? GlobalInfo::store->cloudId.value_or(0) : 0;
  PageRequestOptions o;
  o.showError = false;
  o.dio = &DioUtils::zelraDio();
  auto loading = owner->pageRequest<SignatureInfoEntity>(endpoints::account::kAuthGetSmsSignStatus.url(),
                                                         Json{{"cloudId", cloudId}}, o);
  const NetResult<BaseEntity<SignatureInfoEntity>> r = co_await loading;
  if (r.ok()) {
    GlobalInfo::signatureInfo = r.value().object;
    const auto& info = GlobalInfo::signatureInfo;
    if (info && info->status == 1 && GlobalInfo::account) GlobalInfo::account->signature = info->signature;
    co_return true;
  }
  if (r.error().code != 1007) GlobalInfo::signatureInfo.reset();
  co_return false;
}

QCoro::Task<> sendCloudSms(BasePagePresenter* presenter, QWidget* context, QStringList numbers, SmsStyle style,
                           QString content, std::function<void()> onSent, std::function<void()> onGoToSignature) {
  QPointer<BasePagePresenter> owner(presenter);
  QPointer<QWidget> view(context);
  if (numbers.isEmpty()) {
    Toast::show(s("手机号码不能为空"));
    co_return;
  }
  if (content.isEmpty()) {
    Toast::show(s("短信内容不能为空"));
    co_return;
  }
  const QString mobile = numbers.join(QLatin1Char(','));
  if (style == SmsStyle::LOCAL) {
    Toast::show(s("本地短信无法发送！"));
    co_return;
  }
  if (content.size() <= 15) {
    Toast::show(s("按照相关规定，云服务短信内容必须大于15个字符"));
    co_return;
  }
  if (Utils::judgeSmsContent(content)) {
    Toast::show(s("按照相关规定，云服务短信内容中不能带测试、调试或按摩字样！"));
    co_return;
  }
  const std::optional<QString> signature = approvedSignature();
  if (!signature) {
    const bool boss = isBoss();
    auto asking = Utils::showConfirmDialogAwait(view, s("温馨提示"), unapprovedText(boss));
    const bool go = co_await asking;
    if (go && boss && view && onGoToSignature) onGoToSignature();
    co_return;
  }
  const qint64 total = messagesPerNumber(countedLength(*signature, content)) * numbers.size();
  auto asking = Utils::showConfirmDialogAwait(view, s("发送短信"), confirmText(static_cast<int>(numbers.size()), total));
  const bool confirmed = co_await asking;
  if (!confirmed || !owner || !view) co_return;
  Json form{{"mobile", toStd(mobile)}, {"content", toStd(content)}, {"number", total}};
  auto posting = owner->pageRequest<Json>(endpoints::kCustomerSendbroadcast.url(), std::move(form));
  const NetResult<BaseEntity<Json>> r = co_await posting;
  if (!r.ok() || !view) co_return;
  auto shown = Toast::showTipDialog(s("本次短信提交成功，短信内容会在运营商审核通过后发送！"), {}, view);
  co_await shown;
  if (view && onSent) onSent();
}

QCoro::Task<> sendToMember(BasePagePresenter* presenter, QWidget* context, QString tel, SmsStyle style,
                           QString content, std::function<void()> onSent, std::function<void()> onGoToSignature) {
  if (tel.isEmpty()) {
    Toast::show(s("手机号码不能为空"));
    co_return;
  }
  if (!RegExpUtils::isPhoneNumber(tel)) {
    Toast::show(s("手机号码格式不正确"));
    co_return;
  }
  auto sending = sendCloudSms(presenter, context, QStringList{tel}, style, std::move(content), std::move(onSent),
                              std::move(onGoToSignature));
  co_await sending;
}

// ---- the rows

SmsForm::SmsForm(QWidget* page, const QString& content) : QObject(page), page_(page) {
  ObjectItemEntity style(std::nullopt, s("短信发送方式"), enumTitle(SmsStyle::CLOUD));
  style.entity = SmsStyle::CLOUD;
  entries_.insert(kStyle, style);
  entries_.insert(kSignature, ObjectItemEntity(std::nullopt, s("短信签名"), shownSignature()));
  entries_.insert(kContent, ObjectItemEntity(std::nullopt, s("短信内容"), content));
  entries_.insert(kTemplate, ObjectItemEntity(std::nullopt, s("短信模板"), QString()));
}

QString SmsForm::content() const { return entries_.value(kContent).description.value_or(QString()); }

void SmsForm::setContent(const QString& text) { setEntry(kContent, text); }

SmsStyle SmsForm::style() const {
  const auto it = entries_.find(kStyle);
  if (it == entries_.end()) return SmsStyle::CLOUD;
  const SmsStyle* chosen = it->entityAs<SmsStyle>();
  return chosen ? *chosen : SmsStyle::CLOUD;
}

std::optional<ObjectItemEntity> SmsForm::entry(const QString& key) const {
  const auto it = entries_.find(key);
  if (it == entries_.end()) return std::nullopt;
  return *it;
}

void SmsForm::setEntry(const QString& key, const QString& shown) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return;
  it->description = shown;
  if (ClickItem* r = rows_.value(key)) r->setContent(shown);
}

QList<QPair<QString, QWidget*>> SmsForm::addRows(QVBoxLayout* col) {
  QList<QPair<QString, QWidget*>> out;
  // The form is the page's child, as are its rows; the dialogs it opens answer only while
  // the page is there.
  auto add = [&](const QString& key, const QString& label, const QString& shown, void (SmsForm::*onTap)()) {
    ClickItem::Options o;
    o.enabled = onTap != nullptr;
    auto* w = new ClickItem(label, shown,
                            [this, onTap] {
                              if (onTap) (this->*onTap)();
                            },
                            o);
    col->addWidget(w);
    rows_.insert(key, w);
    out.append({label, w});
  };
  auto shownOf = [this](const QString& key) { return entries_.value(key).description.value_or(QString()); };
  const QString styleShown = shownOf(kStyle);
  add(kStyle, s("短信发送方式"), styleShown.isEmpty() ? s("请选择") : styleShown, &SmsForm::selectSmsStyle);
  add(kSignature, s("短信签名"), shownOf(kSignature), nullptr);
  add(kTemplate, s("短信模板"), shownOf(kTemplate), &SmsForm::selectSmsTemplate);
  if (isBoss())
    add(kStatus, s("短信签名审核"), signatureStatusText(GlobalInfo::signatureInfo), &SmsForm::toSettingSignature);
  add(kContent, s("短信内容"), shownOf(kContent), &SmsForm::editContent);
  return out;
}

QWidget* SmsForm::addNotice(QVBoxLayout* col) {
  auto* notice = new QLabel(legalNotice());
  notice->setWordWrap(true);
  notice->setContentsMargins(16, 12, 16, 12);
  QFont f = notice->font();
  f.setPixelSize(12);
  notice->setFont(f);
  // Read out as one text when the reader reaches it.
  notice->setFocusPolicy(Qt::TabFocus);
  notice->setAccessibleName(legalNotice());
  col->addWidget(notice);
  return notice;
}

void SmsForm::refreshSignature() {
  setEntry(kSignature, shownSignature());
  if (ClickItem* r = rows_.value(kStatus)) r->setContent(signatureStatusText(GlobalInfo::signatureInfo));
}

void SmsForm::selectSmsStyle() {
  if (!page_) return;
  QList<ObjectItemEntity> items;
  for (SmsStyle v : enumValues<SmsStyle>()) {
    if (v == SmsStyle::LOCAL) continue;
    ObjectItemEntity e(static_cast<qint64>(v), enumTitle(v));
    e.entity = v;
    items << e;
  }
  DialogSelectUtils::showListSelectWithItemDialog(page_, s("短信发送方式"), items, [this](const ObjectItemEntity& e) {
    const SmsStyle* v = e.entityAs<SmsStyle>();
    if (!v) return;
    auto it = entries_.find(kStyle);
    it->entity = *v;
    setEntry(kStyle, e.item.value_or(QString()));
  });
}

void SmsForm::selectSmsTemplate() {
  if (!page_) return;
  // As a picker: the bare route is the catalogue's tile, which only the boss may open.
  pushRouteResult(page_, SmsTemplateRoute{.from = s("sms")}, [this](const QVariant& r) {
    if (r.metaType() == QMetaType::fromType<QString>()) setContent(r.toString());
  });
}

void SmsForm::editContent() {
  if (!page_) return;
  NavigatorUtils::goInputTextPage(
      page_, s("短信内容"), s("请填写短信内容…"), content(),
      [this](const QVariant& r) {
        if (r.metaType() == QMetaType::fromType<QString>()) setContent(r.toString());
      },
      300);
}

void SmsForm::toSettingSignature() {
  if (!page_) return;
  pushRouteResult(page_, SignatureEditRoute{}, [this](const QVariant& r) {
    if (r.metaType() == QMetaType::fromType<bool>() && r.toBool()) refreshSignature();
  });
}

}  // namespace tallora::sms
