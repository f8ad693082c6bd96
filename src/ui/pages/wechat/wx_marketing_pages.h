#pragma once

// The official account's broadcasts, kept on the account server: the list of past ones
// (WxMarketingListRoute, "微信营销") and the page that sends one or shows a past one
// (WxMarketingEditRoute, `action` 0 compose, 2 view). WeChat lets an account send four a month;
// the page reads this month's count when it opens and refuses a fifth before posting.

#include <QPointer>
#include <qcoro/qcorotask.h>

#include "core/endpoints/account/wx_endpoints.h"
#include "core/entity/zelra/wx_broadcast_entity.h"
#include "core/net/dio_utils.h"
#include "ui/framework/base_list_page.h"
#include "ui/framework/change_notifier.h"
#include "ui/framework/page_wait.h"
#include "ui/pages/base/base_update_change_state.h"
#include "ui/pages/base/bill_parts.h"
#include "ui/pages/wechat/wechat_routes.h"

class QLabel;

namespace tallora {

class SemanticsTextField;

// ---- the list ----

class WxKfMarketingListPagePresenter
    : public BaseListPagePresenter<ListIMvpView<WxBroadcastEntity>, WxBroadcastEntity> {
  Q_OBJECT
 public:
  WxKfMarketingListPagePresenter();
  QCoro::Task<ListLoad> load(std::optional<Json> params, int page) override;

 protected:
  QString getBaseRequestUrl() override { return endpoints::account::kWxQuerybroadcastlist.url(); }
  DioUtils* listServer() override { return &DioUtils::zelraDio(); }

 private:
  QCoro::Task<ListLoad> loadBroadcasts(Json form, int page, quint64 generation);
};

class WxKfMarketingListPage : public BaseMainPageState<WxBroadcastEntity> {
  Q_OBJECT
 public:
  explicit WxKfMarketingListPage(QWidget* parent = nullptr);
  QString getTitle() override { return QStringLiteral("微信营销"); }
  EditRoute getEditRoute() override { return WxMarketingEditRoute{}; }
  QWidget* createBuildItem(int index) override;
  // A row's texts: the message, and the time it was sent.
  static QString rowTitle(const WxBroadcastEntity& r) { return r.content.value_or(QString()); }

 protected:
  BasePresenter* createPresenter() override { return new WxKfMarketingListPagePresenter(); }
};

// ---- one broadcast ----

// This month's count of broadcasts; the page's count line follows it.
class WxKfMarketingProvider : public ChangeNotifier {
  Q_OBJECT
 public:
  using ChangeNotifier::ChangeNotifier;
  int count() const { return count_; }
  void initCount(int value) {
    count_ = value;
    notifyListeners();
  }

 private:
  int count_ = 0;
};

class WxKfMarketingIView {
 public:
  virtual ~WxKfMarketingIView() = default;
  virtual void setBroadCount(int count) = 0;
};

class WxKfMarketingPagePresenter : public BasePagePresenter {
  Q_OBJECT
 public:
  static constexpr int kMonthlyLimit = 4;
  // The count as read when the page opened; 0 until then and when the reading failed.
  int count = 0;

  // After the page's first frame: this month's count.
  void initState() override;
  QCoro::Task<> queryBroadCount();
  // Posts the broadcast; whether the server took it (a refusal is shown).
  QCoro::Task<bool> sendMessage(QString text);
};

class WxKfMarketingEditPage : public BaseUpdateChangeState<WxBroadcastEntity>,
                              public ChangeNotifierMixin,
                              public WxKfMarketingIView {
  Q_OBJECT
 public:
  explicit WxKfMarketingEditPage(WxMarketingEditRoute route, QWidget* parent = nullptr);

  QString message;  // the text to send, as typed
  WxKfMarketingProvider* provider() const { return provider_; }
  // The count line, as shown and spoken.
  QString countLine() const;
  QLabel* countLabel() const { return countLabel_; }
  SemanticsTextField* input() const { return input_; }
  // "发送" while composing: the checks, the question, the limit, then one post.
  QCoro::Task<> sendBroadcast();

  void setBroadCount(int count) override;
  ChangeNotifierMap changeNotifier() override;
  QString getActionName() const override;
  // A past broadcast is not sent again: no edit mode.
  bool menuHasUpdateAuth() const override { return false; }

 protected:
  BasePresenter* createPresenter() override { return new WxKfMarketingPagePresenter(); }
  WxBroadcastEntity getItem() override { return broadcast_; }
  PageMode getPageMode() override { return action_ == kAdd ? kAdd : kViewing; }
  void onSaveOrUpdate() override { whileOpen(this, sendBroadcast()); }
  QString deleteUrl() const override { return {}; }
  void initState() override;

 private:
  void showCount();
  void showSending();

  PageMode action_;
  WxBroadcastEntity broadcast_;
  QPointer<WxKfMarketingProvider> provider_;  // disposed with the page's notifiers
  QLabel* countLabel_ = nullptr;
  SemanticsTextField* input_ = nullptr;
  OneSave send_;
};

}  // namespace tallora
