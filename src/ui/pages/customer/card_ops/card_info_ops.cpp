/*
 * Shows a member's balances, his WeChat QR code or an SMS form, depending on the route's action.
 * The QR code comes in steps: start() has the presenter ask for it, setCustomerWechatQrCode() puts
 * the URL into the provider, and the provider's signal makes showQr() fetch and draw the picture.
 * The fetched bytes stay in qrBytes_, from which saving and sharing write one cached file. save()
 * serves the SMS form alone.
 */
#include "ui/pages/customer/card_ops/card_info_ops.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPixmap>
#include <QSaveFile>
#include <QUrl>
#include <QVBoxLayout>

#include "core/global/global_info.h"
#include "core/utils/number_ex.h"
#include "platform/folders/standard_folders.h"
#include "platform/urls/url_launcher.h"
#include "ui/framework/page_text.h"
#include "ui/framework/page_wait.h"
#include "ui/pages/base/qr_picture.h"
#include "ui/pages/customer/card_ops/card_ops_presenter.h"
#include "ui/pages/customer/customer_info_page.h"
#include "ui/pages/customer/customer_info_rules.h"
#include "ui/pages/sms/sms_send.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/toast.h"

namespace tallora {

using namespace customer_info;

namespace {

using pageText::s;

}  // namespace

// The signal is connected here, before a URL can be set, so that no change of it is missed.
CardInfoOps::CardInfoOps(CustomerInfoPage& page) : CardOps(page) {
  provider_ = new CustomerInfoProvider(this);
  connect(provider_, &ChangeNotifier::changed, this, &CardInfoOps::showQr);
}

void CardInfoOps::build(CardRows& rows) {
  switch (route().action) {
    case kFinance: buildFinance(rows); break;
    case kQrCode: buildQrCode(rows); break;
    default:
      // Created for the SMS action only; save() takes a null sms_ as a sign that there is nothing
      // to send.
      sms_ = new sms::SmsForm(page());
      rows.value(s("会员信息"), member().getViewTitle(2), 0);
      rows.laidOut(sms_->addRows(rows.column()));
      sms_->addNotice(rows.column());
      break;
  }
}

// What is shown depends on the card type. A ONCE_CARD shows its remaining services and nothing
// else, not even points; a TIME_CARD shows its services in place of the balances; other cards, and
// members without a grade, show balances and debts.
void CardInfoOps::buildFinance(CardRows& rows) {
  const CustomerEntity& m = member();
  auto money = [](const std::optional<Money>& v) { return doubleEx::toMoney(v); };
  // Stays empty for a member without a grade. An empty optional equals no card type, so m.grade is
  // dereferenced only after a match has proved that it is there.
  std::optional<CardType> kind;
  if (m.grade) kind = m.grade->cardType;
  if (kind == CardType::ONCE_CARD) {
    rows.value(s("剩余次数"), m.getOnceCardInfoDescriptionWithDetail(), 0);
    return;
  }
  if (kind == CardType::TIME_CARD) {
    rows.value(s("可做服务"), m.grade->findTimeCardSupportServiceNames(), 0);
  } else {
    rows.value(s("本金余额"), money(m.money));
    rows.value(s("赠金余额"), money(m.bonus));
    rows.value(s("累计本金"), money(m.totalMoney));
    rows.value(s("累计赠金"), money(m.totalBonus));
    rows.value(s("消费欠款"), money(m.owConsume));
    rows.value(s("充值欠款"), money(m.owCharge));
    const QString gifts = m.getOnceCardInfoDescriptionWithDetail();
    // The description is compared with the exact text "无" (none), so a change of that wording
    // would bring the row up for members without gifts.
    if (gifts != s("无")) rows.value(s("赠送的服务"), gifts, 0);
  }
  if (kind == CardType::DISCOUNT_CARD)
    rows.value(s("折扣率"), QString::number(m.grade->discountRate.value_or(0)) + s("%"));
  rows.value(s("剩余积分"), QString::number(m.points.value_or(0)));
}

void CardInfoOps::buildQrCode(CardRows& rows) {
  QVBoxLayout* col = rows.column();
  auto* notice = new QLabel(s("会员可用微信扫描此二维码将会跳转到关注公众号页面，点击关注公众号。之后会员即可在公众号内自行查询会员余额、消费记录、充值记录等，还可享受及时收取微信发送的消费和充值信息以及进行微信预约等特权。"));
  notice->setWordWrap(true);
  notice->setContentsMargins(12, 12, 12, 12);
  col->addWidget(notice);
  auto* image = new QLabel;
  image->setAlignment(Qt::AlignCenter);
  image->setMinimumHeight(240);
  image->setAccessibleName(s("二维码，请使用微信扫一扫"));
  image->setFocusPolicy(Qt::TabFocus);
  // A QPointer, which turns null when the label is deleted; the download that ends later checks it
  // before drawing.
  qrImage_ = image;
  col->addWidget(image);
  auto* share = new MyButton(s("分享"));
  auto* keep = new MyButton(s("保存"));
  share->setOnPressed([this] { whileOpen(page(), shareQrCode()); });
  keep->setOnPressed([this] { whileOpen(page(), saveQrCode()); });
  col->addWidget(new RowSplitItem(share, keep, true));
}

// The request is queued to the event loop and so leaves after the current call has returned. The
// presenter is looked up only then, and Qt drops the call if this object is gone by that time.
void CardInfoOps::start() {
  if (route().action != kQrCode) return;
  QMetaObject::invokeMethod(
      this,
      [this] {
        if (presenter()) whileOpen(page(), presenter()->getCustomerWechatQrCode(member().id.value_or(0)));
      },
      Qt::QueuedConnection);
}

// ---- the QR code

QString CardInfoOps::qrFilePath() const {
  // Store 3 and member 15 give "<cache>/store_3/customer_15_qr_code.jpg"; a missing id counts as
  // 0. Without a cache folder the path is empty, which ensureQrFile() reports.
  const QString base = StandardFolders::instance().cache();
  if (base.isEmpty()) return QString();
  const qint64 store = GlobalInfo::store ? GlobalInfo::store->id.value_or(0) : 0;
  return base + s("/store_") + QString::number(store) + s("/customer_") + QString::number(member().id.value_or(0)) +
         s("_qr_code.jpg");
}

QCoro::Task<std::optional<QByteArray>> CardInfoOps::fetchQr(bool quiet) {
  QPointer<CardInfoOps> self(this);
  auto fetching = fetchQrPicture(provider_->url);
  const QrPictureFetch got = co_await fetching;
  // The page may close during the download, so no member is touched after the wait until this
  // check has passed.
  if (!self) co_return std::nullopt;
  if (!got.bytes && !quiet) Toast::show(got.failure);
  co_return got.bytes;
}

// Looks for the picture in three places in turn: the file on disk, the bytes already fetched for
// display, and a new download. The result is true only when the file is there.
QCoro::Task<bool> CardInfoOps::ensureQrFile() {
  const QString path = qrFilePath();
  if (path.isEmpty()) {
    Toast::show(s("找不到保存文件的文件夹"));
    co_return false;
  }
  if (QFile::exists(path)) co_return true;
  if (qrBytes_.isEmpty()) {
    auto fetching = fetchQr(false);
    // None for a page closed meanwhile.
    const std::optional<QByteArray> got = co_await fetching;
    if (!got) co_return false;
    qrBytes_ = *got;
  }
  // QSaveFile doesn't create folders, so the store's folder must exist first.
  QDir().mkpath(QFileInfo(path).absolutePath());
  // QSaveFile puts the file in place only on commit(). A failed write thus leaves no half picture
  // that the exists() test above would later accept.
  QSaveFile f(path);
  if (!f.open(QIODevice::WriteOnly) || f.write(qrBytes_) != qrBytes_.size() || !f.commit()) {
    Toast::show(s("保存文件失败"));
    co_return false;
  }
  co_return true;
}

// The old bytes belong to the old URL and are dropped before the signal starts a new fetch. A
// missing URL becomes empty, and showQr() then does nothing.
void CardInfoOps::setCustomerWechatQrCode(const std::optional<QString>& url) {
  provider_->url = url.value_or(QString());
  qrBytes_.clear();
  provider_->notifyListeners();
}

void CardInfoOps::showQr() {
  if (!qrImage_ || provider_->url.isEmpty()) return;
  whileOpen(page(), showQrPicture());
}

QCoro::Task<> CardInfoOps::showQrPicture() {
  auto fetching = fetchQr(true);
  const std::optional<QByteArray> got = co_await fetching;  // none for a page closed meanwhile
  // The label is checked apart from the bytes, since it can be deleted while this object lives on.
  if (!got || !qrImage_) co_return;
  qrBytes_ = *got;
  QPixmap pic;
  pic.loadFromData(*got);
  // The width is the page's less 48, held between 160 and 320: a page of 300 gives 252, one of
  // 1000 gives 320.
  qrImage_->setPixmap(pic.scaledToWidth(std::min(320, std::max(160, page()->width() - 48)), Qt::SmoothTransformation));
}

QCoro::Task<> CardInfoOps::saveQrCode() {
  if (provider_->url.isEmpty()) {
    Toast::show(s("微信二维码为空！"));
    co_return;
  }
  auto ensuring = ensureQrFile();
  const bool ok = co_await ensuring;  // false for a page closed meanwhile
  if (!ok) co_return;
  auto asking = pageAsk(page(), s("温馨提示"), s("保存成功，是否打开文件？"));
  // The file is already written; a no only skips opening it.
  if (!co_await asking) co_return;
  UrlLauncher::instance().openUrl(QUrl::fromLocalFile(qrFilePath()).toString());
}

QCoro::Task<> CardInfoOps::shareQrCode() {
  if (provider_->url.isEmpty()) {
    Toast::show(s("微信二维码为空！"));
    co_return;
  }
  auto ensuring = ensureQrFile();
  const bool ok = co_await ensuring;
  if (!ok) co_return;
  // On the desktop a picture is shared as a copy the user places through the save dialog.
  const QString source = qrFilePath();
  auto* dialog = new QFileDialog(page()->window(), s("分享二维码"),
                                 StandardFolders::instance().documents() + s("/") + QFileInfo(source).fileName(),
                                 s("图片 (*.jpg)"));
  dialog->setAcceptMode(QFileDialog::AcceptSave);
  // The dialog outlives this coroutine, which ends at open(), and so deletes itself on closing.
  // For the same reason the handler holds its own copy of the source path.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  QObject::connect(dialog, &QFileDialog::fileSelected, dialog, [source](const QString& target) {
    // Must come before the removal: if the user picked the cached file itself, remove() would
    // delete the source.
    if (target.isEmpty() || target == source) return;
    // QFile::copy() doesn't overwrite, so an existing target has to go first.
    QFile::remove(target);
    if (!QFile::copy(source, target)) Toast::show(s("保存文件失败"));
  });
  dialog->open();
}

// ---- the SMS

sms::SmsForm* CardInfoOps::smsForm() const { return sms_; }

QCoro::Task<> CardInfoOps::save() {
  if (!sms_) co_return;
  const QString content = sms_->content();
  if (content.isEmpty()) {
    Toast::show(s("请输入短信内容"));
    co_return;
  }
  // The callbacks can run after the page or the form has closed, so each one checks its own
  // pointer before use.
  QPointer<CardInfoOps> self(this);
  QPointer<sms::SmsForm> form(sms_);
  auto sending = presenter()->sendSms(
      page(), member().tel.value_or(QString()), sms_->style(), content,
      [self] {
        if (self) NavigatorUtils::goBack(self->page());
      },
      [form] {
        if (form) form->toSettingSignature();
      });
  co_await sending;
}

}  // namespace tallora
