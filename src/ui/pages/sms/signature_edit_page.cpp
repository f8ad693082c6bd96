#include "ui/pages/sms/signature_edit_page.h"

#include <QFileInfo>
#include <QTimer>

#include "core/endpoints/account/auth_endpoints.h"
#include "core/global/global_info.h"
#include "core/utils/clock.h"
#include "core/utils/when_called.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/page_wait.h"
#include "ui/framework/picked_picture.h"
#include "ui/framework/utils.h"
#include "ui/pages/base/keyed_rows.h"
#include "ui/pages/sms/sms_send.h"
#include "ui/widgets/focus_text.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/image_picker.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/text_field_item.h"
#include "ui/widgets/toast.h"

namespace tallora {

namespace {

QString signatureNotice() {
  return QStringLiteral(
      "依据运营商要求，为贯彻落实国家工信部针对规范群发短信签名的相关政策，短信签名需向运营商提交必要信息审核报备：\n"
      "1、商家营业执照的照片。\n2、法人身份证的正、反两面照片。\n"
      "3、申请的短信自定义签名（根据当前运营商签名规则：必须为营业执照名称中的任意连续文字，不支持营业执照名称以外的文字！"
      "为体现商户名称唯一性，要求必须附带城市和地区信息，或与营业执照名称完全一致，以便于提高短信签名审核通过率！）。\n"
      "请注意：报备审核周期约为15个工作日（以运营商审核时间为准）（不含周六、周日以及法定节假日）");
}

// Heading and name of each photo kind.
const char* const kSignaturePhotos[] = {"营业执照", "法人身份证正面", "法人身份证反面"};

bool signatureApplied(const SignatureInfoEntity& info) { return info.id.value_or(0) != 0; }

}  // namespace

SignatureEditPage::SignatureEditPage(QWidget* parent) : BasePage(parent) {
  setObjectName(QStringLiteral("SignatureEditPage"));
}

SignatureEditPage::~SignatureEditPage() = default;

BasePresenter* SignatureEditPage::createPresenter() { return new BasePagePresenter(); }

QString SignatureEditPage::signatureState(const SignatureInfoEntity& info) {
  if (!signatureApplied(info)) return QStringLiteral("未设置");
  switch (info.status) {
    case SignatureInfoEntity::kWaiting: return QStringLiteral("待审核");
    case SignatureInfoEntity::kApproved: return QStringLiteral("审核通过");
    case SignatureInfoEntity::kRejected: return QStringLiteral("审核未通过");
    default: return QStringLiteral("未设置");
  }
}

QString SignatureEditPage::uploadName(qint64 accountId, int kind, qint64 seconds, const QString& path) {
  const QString file = QFileInfo(path).fileName();
  const qsizetype dot = file.lastIndexOf(QLatin1Char('.'));
  const QString extension = dot < 0 ? QString() : file.mid(dot);
  return QStringLiteral("signature_%1_%2_%3").arg(accountId).arg(kind).arg(seconds) + extension;
}

bool SignatureEditPage::isEdit() const {
  return !signatureApplied(info_) || info_.status == SignatureInfoEntity::kRejected;
}

void SignatureEditPage::initState() {
  BasePage::initState();
  signature_ = new TextEditController(QStringLiteral("signature"), QStringLiteral("签名"),
                                      {.hintText = QStringLiteral("请输入签名"), .maxLength = 100}, this);
  MyAppBarOptions ao;
  ao.title = QStringLiteral("短信签名审核");
  rows_ = KeyedRows::inScaffold(this, new MyAppBar(std::move(ao)));
  loadInfo();
  redraw();
  // After the first frame, so that the progress dialog opens over the page.
  QTimer::singleShot(0, this, [this] { whileOpen(this, refresh()); });
}

void SignatureEditPage::loadInfo() {
  // A copy: the session's record changes only when the server answered.
  const auto& session = GlobalInfo::signatureInfo;
  info_ = session ? SignatureInfoEntity::fromJson(session->toJson()) : SignatureInfoEntity{};
  if (signature_) signature_->setText(info_.signature.value_or(QString()));
}

void SignatureEditPage::initView() {
  loadInfo();
  redraw();
}

QCoro::Task<> SignatureEditPage::refresh() {
  auto* p = presenterAs<BasePagePresenter>();
  if (!p) co_return;
  // Under the page's progress dialog.
  auto loading = sms::fetchSignature(p);
  const bool ok = co_await loading;  // false for a page closed meanwhile
  if (ok) initView();
}

QString SignatureEditPage::photo(int kind) const {
  switch (kind) {
    case 0: return info_.businessLicense.value_or(QString());
    case 1: return info_.legalPersonIdCardFront.value_or(QString());
    default: return info_.legalPersonIdCardBack.value_or(QString());
  }
}

void SignatureEditPage::setPhoto(int kind, const QString& address) {
  switch (kind) {
    case 0: info_.businessLicense = address; break;
    case 1: info_.legalPersonIdCardFront = address; break;
    default: info_.legalPersonIdCardBack = address; break;
  }
  redraw();
}

void SignatureEditPage::redraw() {
  if (!rows_) return;
  const bool editable = isEdit();
  const QString state = editable ? QStringLiteral("@on") : QStringLiteral("@off");
  KeyedRows& rows = *rows_;
  shown_.clear();
  rows.row<FocusText>(QStringLiteral("notice"), [] {
    auto* t = new FocusText(signatureNotice());
    t->setWordWrap(true);
    t->setPadding(12);
    return t;
  });
  shown_ << QStringLiteral("notice");
  signature_->setEnabled(editable);
  rows.row<TextFieldItem>(QStringLiteral("signature"), [this] { return new TextFieldItem(signature_); });
  shown_ << QStringLiteral("signature");
  for (int kind = 0; kind < 3; ++kind) {
    const QString name = QString::fromUtf8(kSignaturePhotos[kind]);
    const QString key = QStringLiteral("photo%1").arg(kind);
    rows.row<FocusText>(key + QStringLiteral("_heading"), [&] {
      auto* t = new FocusText(name);
      t->setPadding(12);
      return t;
    });
    const QString text = photo(kind).isEmpty() ? name + QStringLiteral("未上传，点击上传") : name + QStringLiteral("已上传");
    rows.row<ClickItem>(key, [&] {
          return new ClickItem(name, text, [this, kind] { onTapEdit(kind); });
        })->setContent(text);
    shown_ << key;
  }
  if (signatureApplied(info_)) {
    rows.row<ClickItem>(QStringLiteral("state"), [&] {
          return new ClickItem(QStringLiteral("当前状态"), signatureState(info_), {}, {.enabled = false});
        })->setContent(signatureState(info_));
    shown_ << QStringLiteral("state");
  }
  if (info_.status == SignatureInfoEntity::kRejected) {
    const QString reason = info_.failReason.value_or(QString()).isEmpty() ? QStringLiteral("无") : *info_.failReason;
    rows.row<ClickItem>(QStringLiteral("failReason"), [&] {
          return new ClickItem(QStringLiteral("审核失败原因"), reason, {}, {.enabled = false});
        })->setContent(reason);
    shown_ << QStringLiteral("failReason");
  }
  // A waiting or approved application is not sent again.
  if (editable) {
    rows.row<MyButton>(QStringLiteral("save") + state, [&] {
      auto* save = new MyButton(QStringLiteral("保存"));
      save->setMinWidth(MyButton::kFullWidth);
      save->setMinHeight(48);
      save->setOnPressed([this] { keyCtrlS2SaveData(); });
      return save;
    });
    shown_ << QStringLiteral("save");
  }
  rows.place();
}

void SignatureEditPage::onTapEdit(int kind) {
  const QString address = photo(kind);
  if (!isEdit()) {
    if (!address.isEmpty()) DialogSelectUtils::showImageDialog(this, {address}, {});
    return;
  }
  if (address.isEmpty()) {
    pickImage(kind);
    return;
  }
  DialogSelectUtils::showListSelectWithItemDialog(
      this, QStringLiteral("操作菜单"), {ObjectItemEntity(0, QStringLiteral("修改图片")), ObjectItemEntity(1, QStringLiteral("查看图片"))},
      [this, kind, address](const ObjectItemEntity& row) {
        if (row.id.value_or(0) == 0)
          pickImage(kind);
        else
          DialogSelectUtils::showImageDialog(this, {address}, {});
      });
}

void SignatureEditPage::pickImage(int kind) {
  // The file dialog belongs to the window, not to the page: the page is watched.
  QPointer<SignatureEditPage> self(this);
  ImagePicker::pickImage(this, [self, kind](const QString& path) {
    if (self) whileOpen(self, self->uploadImage(kind, path));
  });
}

QCoro::Task<> SignatureEditPage::uploadImage(int kind, QString path) {
  auto* p = presenterAs<BasePagePresenter>();
  if (!p || !isEdit()) co_return;
  const auto checked = checkPickedPicture(path);
  if (const QString* why = std::get_if<QString>(&checked)) {
    Toast::show(*why);
    co_return;
  }
  const qint64 accountId = GlobalInfo::account ? GlobalInfo::account->id.value_or(0) : 0;
  const QString name = uploadName(accountId, kind, Clock::now().toSecsSinceEpoch(), path);
  // The upload gives an empty text for a failure and a closed page alike: the page is watched.
  QPointer<SignatureEditPage> self(this);
  auto uploading = p->uploadImg(path, name);
  const QString address = co_await uploading;
  // A failed upload leaves the photo to be uploaded again.
  if (self) setPhoto(kind, address);
}

void SignatureEditPage::keyCtrlS2SaveData() {
  if (isEdit()) whileOpen(this, saveOrUpdate());
}

QCoro::Task<> SignatureEditPage::saveOrUpdate() {
  auto* p = presenterAs<BasePagePresenter>();
  if (saving_ || !p || !isEdit()) co_return;
  const QString signature = signature_ ? signature_->getText() : QString();
  if (signature.isEmpty()) co_return Toast::show(QStringLiteral("请输入签名"));
  if (signature.size() < 3 || signature.size() > 100) co_return Toast::show(QStringLiteral("签名长度为3~100个字符"));
  if (photo(0).isEmpty()) co_return Toast::show(QStringLiteral("请上传营业执照"));
  if (photo(1).isEmpty()) co_return Toast::show(QStringLiteral("请上传法人身份证正面"));
  if (photo(2).isEmpty()) co_return Toast::show(QStringLiteral("请上传法人身份证反面"));
  Json form{{"signature", toStd(signature)},
            {"businessLicense", toStd(photo(0))},
            {"legalPersonIdCardFront", toStd(photo(1))},
            {"legalPersonIdCardBack", toStd(photo(2))}};
  PageRequestOptions o;
  o.dio = &DioUtils::zelraDio();
  saving_ = true;
  auto saving = p->pageRequest<SignatureInfoEntity>(endpoints::account::kAuthApplySmsSign.url(), std::move(form), o);
  const NetResult<BaseEntity<SignatureInfoEntity>> done = co_await saving;
  if (!done.ok() && done.error().code == ExceptionHandle::kCancel) co_return;  // the page closed
  saving_ = false;
  if (!done.ok()) co_return;
  GlobalInfo::signatureInfo = done.value().object;
  auto tip = pageTip(this, QStringLiteral("保存成功"));
  if (co_await tip) NavigatorUtils::goBackWithParams(this, QVariant(true));
}

}  // namespace tallora
