#include "ui/pages/setting/wx_qr_code_page.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>
#include <QVBoxLayout>

#include "core/endpoints/account/wx_endpoints.h"
#include "core/global/global_info.h"
#include "core/utils/when_called.h"
#include "platform/folders/standard_folders.h"
#include "platform/urls/url_launcher.h"
#include "ui/framework/page_wait.h"
#include "ui/pages/base/qr_picture.h"
#include "ui/widgets/base_scaffold.h"
#include "ui/widgets/layout_pieces.h"
#include "ui/widgets/load_image.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/routers/large_window.h"
#include "ui/widgets/toast.h"

namespace tallora {

namespace {

bool isWebAddress(const QString& text) {
  const QUrl url(text);
  return url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) &&
         !url.host().isEmpty();
}

}  // namespace

// ---- the presenter ----

void WxQrcodePresenter::initState() { whileOpen(page(), queryUrl()); }

QCoro::Task<> WxQrcodePresenter::queryUrl() {
  Json form{{"bossid", GlobalInfo::store ? GlobalInfo::store->cloudId.value_or(0) : 0}};
  PageRequestOptions o;
  o.dio = &DioUtils::zelraDio();
  auto asking = pageRequest<Json>(endpoints::account::kWxQuerywxqr.url(), std::move(form), o);
  const NetResult<BaseEntity<Json>> r = co_await asking;
  if (!r.ok()) co_return;  // a closed page gets the cancel: its presenter is not touched
  url = r.value().result;
  if (auto* page = viewAs<WxQrCodePage>()) page->initView();
}

// ---- the page ----

WxQrCodePage::WxQrCodePage(QWidget* parent) : FormHostPage(parent) { setObjectName(QStringLiteral("WxQrCodePage")); }

BasePresenter* WxQrCodePage::createPresenter() { return new WxQrcodePresenter(); }

void WxQrCodePage::initState() {
  FormHostPage::initState();
  auto* body = new QWidget();
  column_ = new QVBoxLayout(body);
  column_->setContentsMargins(16, 16, 16, 16);
  BaseScaffold::Options so;
  so.appBar = makeAppBar(QStringLiteral("微信二维码"));
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(new BaseScaffold(new MyScrollView({body}, QMargins(), Qt::AlignHCenter), so));
  draw();
}

void WxQrCodePage::showEvent(QShowEvent* event) {
  FormHostPage::showEvent(event);
  if (onLargeWindow(this) != drawnWide_) draw();
}

void WxQrCodePage::initView() {
  if (auto* p = dynamic_cast<WxQrcodePresenter*>(presenter())) url_ = p->url;
  draw();
}

void WxQrCodePage::draw() {
  if (!column_) return;
  while (QLayoutItem* it = column_->takeAt(0)) {
    if (QWidget* w = it->widget()) w->deleteLater();
    delete it;
  }
  picture_ = nullptr;
  share_ = nullptr;
  drawnWide_ = onLargeWindow(this);
  // Only a web address is fetched; anything else leaves the card empty.
  if (isWebAddress(url_)) {
    picture_ = new LoadImage(url_, 320, 320);
    picture_->setFit(BoxFit::contain);
    picture_->setSemanticLabel(QStringLiteral("微信二维码图片"));
    column_->addWidget(picture_, 0, Qt::AlignHCenter);
  }
  column_->addStretch(1);
  if (!drawnWide_) {
    share_ = new MyButton(QStringLiteral("分享微信二维码"));
    share_->setObjectName(QStringLiteral("分享微信二维码"));
    share_->setMinWidth(MyButton::kFullWidth);
    share_->setOnPressed([this] {
      whileOpen(this, share());
    });
    column_->addWidget(share_);
  }
}

QString WxQrCodePage::shareFilePath() {
  const QString base = StandardFolders::instance().cache();
  return base.isEmpty() ? QString() : base + QStringLiteral("/wechat_qr_code.jpg");
}

QCoro::Task<> WxQrCodePage::share() {
  QPointer<WxQrCodePage> self(this);
  if (url_.isEmpty()) {
    Toast::show(QStringLiteral("微信二维码为空！"));
    co_return;
  }
  auto fetching = fetchQrPicture(url_);
  const QrPictureFetch got = co_await fetching;
  if (!self) co_return;
  if (!got.bytes) {
    // No answer at all says nothing: the connection's own state shows it.
    if (!got.noAnswer) Toast::show(got.failure);
    co_return;
  }
  const QString path = shareFilePath();
  if (path.isEmpty()) {
    Toast::show(QStringLiteral("找不到保存文件的文件夹"));
    co_return;
  }
  QDir().mkpath(QFileInfo(path).absolutePath());
  QSaveFile f(path);
  if (!f.open(QIODevice::WriteOnly) || f.write(*got.bytes) != got.bytes->size() || !f.commit()) {
    Toast::show(QStringLiteral("保存文件失败"));
    co_return;
  }
  UrlLauncher::instance().openUrl(QUrl::fromLocalFile(path).toString());
}

}  // namespace tallora
