#pragma once

// The view side every page shares. A page is a widget that owns its presenter, its event
// subscriptions and its one progress dialog; it follows the navigator so that the page on
// top receives the application's save key.

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "core/eventbus/event_bus.h"
#include "ui/framework/mvp_views.h"
#include "ui/widgets/base_hot_key_page.h"

namespace tallora {

class BasePresenter;
class ElasticDialogRoute;
class Navigator;

class BasePage : public BaseHotKeyPage, public IMvpView {
  Q_OBJECT
 public:
  explicit BasePage(QWidget* parent = nullptr);
  ~BasePage() override;

  // Starts the page (presenter, navigator, first-frame check); runs once, when the page is
  // first shown, or earlier when called.
  void ensureStarted();

  BasePresenter* presenter() const { return presenter_; }
  template <class P>
  P* presenterAs() const {
    return dynamic_cast<P*>(presenter_.data());
  }

  void showProgress() override;
  void closeProgress() override;
  virtual void showProgressTips(const QString& text);
  bool isShowDialog() const { return isShowDialog_; }
  ElasticDialogRoute* progressDialog() const;

  // Subscriptions the page opened; all are cancelled when it closes.
  virtual QList<EventBus::SubscriptionId>& subscriptions() { return subscriptions_; }
  // Subscribes to one event type for the page's life.
  template <class T>
  void listen(std::function<void(const T&)> fn) {
    subscriptions().append(EventBus::instance().subscribe<T>(this, std::move(fn)));
  }

  // Closes the page; the presenter's requests are cancelled.
  void dispose() override;

 protected:
  // Every page supplies its presenter.
  virtual BasePresenter* createPresenter() = 0;
  virtual void initState();
  // After the first frame: the page may read the laid-out box of `frameKey` and redraw.
  virtual void updateElementFrame();
  void setFrameKey(QWidget* w) { frameKey_ = w; }
  QWidget* frameKey() const { return frameKey_; }
  QRect frameRect() const { return frameRect_; }

  bool event(QEvent* e) override;

 private:
  QPointer<BasePresenter> presenter_;
  QList<EventBus::SubscriptionId> subscriptions_;
  QPointer<QWidget> frameKey_;
  QRect frameRect_;
  bool isShowDialog_ = false;
  QPointer<ElasticDialogRoute> progress_;
};

}  // namespace tallora
