#pragma once

// A web document under an app bar with the back control and the document's title: the
// privacy policy and the other web pages (WebViewRouteOf: "/webViewWindows" and the routes
// that share it).
// Only web addresses open; the document may not open windows; while it is in full screen
// the window is too, until it leaves or the page closes.

#include <QPointer>
#include <memory>

#include "ui/framework/base_page.h"
#include "ui/framework/base_presenter.h"
#include "ui/pages/shell_routes.h"

class QProgressBar;
class QStackedWidget;

namespace tallora {

class FocusText;
class MyAppBar;
class WebView;

class WebViewWindowsPage : public BasePage {
  Q_OBJECT
 public:
  WebViewWindowsPage(const QString& title, const QString& url, QWidget* parent = nullptr);
  template <int N>
  explicit WebViewWindowsPage(const WebViewRouteOf<N>& route, QWidget* parent = nullptr)
      : WebViewWindowsPage(route.title, route.url, parent) {}
  ~WebViewWindowsPage() override;

  QString url() const { return url_; }
  // The title on show: the document's, else the route's.
  QString shownTitle() const;
  MyAppBar* appBar() const { return bar_; }
  FocusText* stateText() const { return state_; }
  QProgressBar* progress() const { return progress_; }
  WebView* view() const { return view_.get(); }
  bool showsView() const;
  // Closing the page ends the document's full screen.
  void dispose() override;

 protected:
  BasePresenter* createPresenter() override { return nullptr; }

 private:
  void start();
  void setFullScreen(bool on);
  void askPermission(const QString& kind, std::function<void(int)> answer);

  QString url_;
  MyAppBar* bar_ = nullptr;
  QStackedWidget* stack_ = nullptr;
  FocusText* state_ = nullptr;
  QProgressBar* progress_ = nullptr;
  std::unique_ptr<WebView> view_;
  QPointer<QWidget> fullScreenWindow_;
  bool wasMaximized_ = false;
};

// Opens the web page of NavigatorUtils::webPageUrl() under `title`, as a whole page.
void goWebViewPage(QWidget* context, const QString& title);

}  // namespace tallora
