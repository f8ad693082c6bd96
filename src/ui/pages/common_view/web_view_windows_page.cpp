#include "ui/pages/common_view/web_view_windows_page.h"

#include <QProgressBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "platform/webview/web_view.h"
#include "ui/framework/utils.h"
#include "ui/widgets/base_scaffold.h"
#include "ui/widgets/focus_text.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/routers/navigator_utils.h"

namespace tallora {

WebViewWindowsPage::WebViewWindowsPage(const QString& title, const QString& url, QWidget* parent)
    : BasePage(parent), url_(url) {
  MyAppBar::Options bar;
  bar.title = title;
  bar_ = new MyAppBar(std::move(bar));
  bar_->titleText()->setTextFormat(Qt::PlainText);

  state_ = new FocusText(QStringLiteral("加载中，请稍后"));
  state_->setStyle(20, QColor(), true);
  state_->setCenter(true);
  stack_ = new QStackedWidget();
  stack_->addWidget(state_);
  auto* holder = new QWidget();
  auto* hl = new QVBoxLayout(holder);
  hl->setContentsMargins(0, 0, 0, 0);
  hl->setSpacing(0);
  progress_ = new QProgressBar();
  progress_->setRange(0, 0);
  progress_->setTextVisible(false);
  progress_->setFixedHeight(3);
  progress_->setAccessibleName(QStringLiteral("加载中"));
  progress_->hide();
  hl->addWidget(progress_);
  stack_->addWidget(holder);

  BaseScaffold::Options so;
  so.appBar = bar_;
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(new BaseScaffold(stack_, so));

  if (!WebView::isWebAddress(url_)) {
    state_->setText(QStringLiteral("无法打开此地址"));
    return;
  }
  view_ = WebView::create();
  if (view_) start();
}

WebViewWindowsPage::~WebViewWindowsPage() {
  // Full screen ends with the page.
  setFullScreen(false);
  view_.reset();
}

void WebViewWindowsPage::dispose() {
  setFullScreen(false);
  BasePage::dispose();
}

QString WebViewWindowsPage::shownTitle() const { return bar_->titleText()->text(); }

bool WebViewWindowsPage::showsView() const { return stack_->currentIndex() == 1; }

void WebViewWindowsPage::start() {
  WebView* v = view_.get();
  connect(v, &WebView::fullScreenChanged, this, [this](bool on) { setFullScreen(on); });
  connect(v, &WebView::titleChanged, this, [this](const QString& t) {
    if (!t.isEmpty()) bar_->titleText()->setText(t);
  });
  connect(v, &WebView::loadingChanged, this, [this](bool loading) { progress_->setVisible(loading); });
  // A host that cannot make the view says why in place of the loading text.
  connect(v, &WebView::failed, this, [this](const QString& why) { state_->setText(why); });
  connect(v, &WebView::initialized, this, [this] {
    QWidget* w = view_->widget();
    if (!w) return;
    qobject_cast<QVBoxLayout*>(stack_->widget(1)->layout())->addWidget(w, 1);
    stack_->setCurrentIndex(1);
  });
  QPointer<WebViewWindowsPage> self(this);
  v->setPermissionHandler([self](const QString& kind, std::function<void(WebView::Permission)> answer) {
    if (!self) {
      if (answer) answer(WebView::Permission::deny);
      return;
    }
    self->askPermission(kind, [answer](int a) {
      if (answer) answer(a == 1 ? WebView::Permission::allow : WebView::Permission::deny);
    });
  });
  v->initialize();
  v->setBackgroundColor(QColor(0, 0, 0, 0));
  v->setPopupsAllowed(false);
  v->loadUrl(url_);
}

void WebViewWindowsPage::setFullScreen(bool on) {
  if (on) {
    QWidget* w = window();
    if (!w || fullScreenWindow_) return;
    fullScreenWindow_ = w;
    wasMaximized_ = w->isMaximized();
    w->showFullScreen();
    return;
  }
  if (!fullScreenWindow_) return;
  QWidget* w = fullScreenWindow_;
  fullScreenWindow_ = nullptr;
  if (wasMaximized_)
    w->showMaximized();
  else
    w->showNormal();
}

void WebViewWindowsPage::askPermission(const QString& kind, std::function<void(int)> answer) {
  ConfirmAwaitOptions o;
  o.cancelBtnText = QStringLiteral("拒绝");
  o.confirmBtnText = QStringLiteral("允许");
  auto asking = Utils::showConfirmDialogAwait(this, QStringLiteral("权限请求"),
                                              QStringLiteral("Tallora正在请求您的权限： '") + kind + u'\'', o);
  // Closing the question without a button (Esc) denies.
  [](QCoro::Task<bool> t, std::function<void(int)> done) -> QCoro::Task<> {
    const bool yes = co_await t;
    if (done) done(yes ? 1 : 0);
  }(std::move(asking), std::move(answer));
}

void goWebViewPage(QWidget* context, const QString& title) {
  PushOptions o;
  o.whole = true;
  pushRoute(context, WebViewWindows3Route{.title = title, .url = NavigatorUtils::webPageUrl()}, o);
}

}  // namespace tallora
