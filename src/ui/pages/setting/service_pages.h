#pragma once

// The help menu's service pages, all read from the account server: "关于" ("/tlqInfo"),
// with the update check and "软件更新日志" ("/softwareUpdateLog"); "联系我们"
// ("/contactUs"); "系统公告" ("/SysNoticeList", one notice "/SysNoticeContent"); "问题反馈"
// ("/feedBackSummary", one topic "/feedBackContinue"). What the servers write (notes,
// notices, answers, contact names) is shown as plain text.

#include <QList>
#include <QPointer>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/endpoints/account/service_endpoints.h"
#include "core/entity/update_info.h"
#include "core/entity/zelra/contract_me_entity.h"
#include "core/entity/zelra/feedback_entity.h"
#include "core/entity/zelra/sys_notice_entity.h"
#include "core/net/dio_utils.h"
#include "ui/framework/base_list_page.h"
#include "ui/framework/query_list_page.h"
#include "ui/pages/setting/setting_routes.h"
#include "ui/pages/base/form_host_page.h"

class QVBoxLayout;

namespace tallora {

class ClickItem;

// An account-server list that handles its answers in its own way: the notices say why
// they are empty, the feedback replaces its rows whole and keeps them on a failure.
template <class T>
class AccountListPresenter : public BaseListPagePresenter<ListIMvpView<T>, T> {
 public:
  using BaseListPagePresenter<ListIMvpView<T>, T>::BaseListPagePresenter;
  QCoro::Task<ListLoad> load(std::optional<Json> params, int page) override;

 protected:
  DioUtils* listServer() override { return &DioUtils::zelraDio(); }
  virtual QString url() const = 0;
  virtual Json form(int page) const = 0;
  // The rows of an answer (the default: the list's own paging).
  virtual void onRows(BaseEntity<T> answer) { this->loadData(answer); }
  // A failure (not of a closed page, not stale): the list's own handling by default, an
  // empty first page for 9004.
  virtual ListLoad onFailure(const NetError& e, int page) {
    return this->failed(e.code, page, ListPagePresenterBase::isFirstPage(page));
  }
};

// ---- about and updates ----

// The version code this client reports everywhere (login, update check, "current_vc"): the
// `vc` of the account device description.
qint64 ownVersionCode();

class TlqInfoPage : public FormHostPage {
  Q_OBJECT
 public:
  explicit TlqInfoPage(QWidget* parent = nullptr);

  QString versionName() const { return versionName_; }
  bool hasNewer() const { return hasNewer_; }
  // Posts "api/update/checkupdate.do"; a newer record opens the update dialog.
  QCoro::Task<> checkUpdate();

 protected:
  void initState() override;
  BasePresenter* createPresenter() override;

 private:
  void queryVersionInfo();
  QString versionName_;
  bool hasNewer_ = false;
  QPointer<ClickItem> versionRow_;
  QPointer<ClickItem> updateRow_;
};

// This client's deployed versions, the latest first; a row opens its notes.
class SoftWareUpdateLog : public QueryListPage<UpdateInfo> {
  Q_OBJECT
 public:
  explicit SoftWareUpdateLog(QWidget* parent = nullptr);
};

// ---- contact ----

class ContactUsPage : public FormHostPage {
  Q_OBJECT
 public:
  explicit ContactUsPage(QWidget* parent = nullptr);

  // The server's rows followed by the three fixed ones.
  static QList<ContractMeEntity> insertDefault(QList<ContractMeEntity> rows);
  // The settings of the fixed rows.
  static QString preSalesQQ();
  static QString afterSalesQQ();
  static QString productUrl();

  const QList<ContractMeEntity>& rows() const { return rows_; }
  QList<ClickItem*> rowItems() const;
  // A tap on the row: the web page, a QQ group, or the telephone number.
  void openRow(const ContractMeEntity& row);

 protected:
  void initState() override;
  BasePresenter* createPresenter() override;

 private:
  QCoro::Task<> queryContactUsData();
  void setContactUsData(QList<ContractMeEntity> rows);
  QList<ContractMeEntity> rows_;
  QPointer<QVBoxLayout> rowsColumn_;
};

// ---- system notices ----

class SysNoticePresenter : public AccountListPresenter<SysNoticeEntity> {
  Q_OBJECT
 public:
  SysNoticePresenter();

 protected:
  QString url() const override { return endpoints::account::kNoticeQuerysysnoticelist.url(); }
  Json form(int page) const override { return Json{{"page", page}}; }
  ListLoad onFailure(const NetError& e, int page) override;
};

class SysNoticeMainPage : public BaseMainPageState<SysNoticeEntity> {
  Q_OBJECT
 public:
  using BaseMainPageState::BaseMainPageState;
  QString getTitle() override { return QStringLiteral("系统公告"); }
  QString getMenuTitle() override { return {}; }
  EditRoute getEditRoute() override { return SysNoticeContentRoute{}; }
  QWidget* createBuildItem(int index) override;

 protected:
  BasePresenter* createPresenter() override { return new SysNoticePresenter(); }
};

class SysNoticeChildPage : public FormHostPage {
  Q_OBJECT
 public:
  explicit SysNoticeChildPage(const SysNoticeContentRoute& route, QWidget* parent = nullptr);
  // "发布时间：" and the date, "yyyy年MM月dd日"; none without a date.
  static QString publishedText(const SysNoticeEntity& notice);

 protected:
  void initState() override;
  BasePresenter* createPresenter() override;

 private:
  SysNoticeEntity notice_;
};

// ---- feedback ----

class FeedBackPresenter : public AccountListPresenter<FeedbackEntity> {
  Q_OBJECT
 public:
  // "summary" with no id: the topics; "single" with the topic's id: its messages.
  FeedBackPresenter(QString type, std::optional<qint64> id);
  // Posts "api/feedback/create.do" (`content`, `id`: none for a new topic), then reloads.
  QCoro::Task<bool> feedBackCreate(QString content, std::optional<qint64> id);
  const QString& type() const { return type_; }

 protected:
  QString url() const override;
  Json form(int page) const override;
  void onRows(BaseEntity<FeedbackEntity> answer) override;
  // The rows stay as they were; the server link has shown the message.
  ListLoad onFailure(const NetError&, int) override { return ListLoad::failed; }

 private:
  QString type_;
  std::optional<qint64> id_;
};

// "/feedBackSummary" (no topic) and "/feedBackContinue" (one topic).
class FeedBackPage : public BaseMainPageState<FeedbackEntity> {
  Q_OBJECT
 public:
  // The topic list.
  explicit FeedBackPage(QWidget* parent = nullptr);
  // One topic.
  explicit FeedBackPage(const FeedBackContinueRoute& route, QWidget* parent = nullptr);
  bool isTopic() const { return topic_.has_value(); }
  QString getTitle() override;
  QString getMenuTitle() override;
  std::optional<QList<ColumnEntity>> findColumnEntity() override;
  QHash<QString, QString> tableCells(const BaseItemEntity& row) const override;
  QWidget* createBuildItem(int index) override;
  void onTapAdd() override;
  void onTapEdit(const FeedbackEntity& item, int index) override;
  // What the input page returned: refused when empty, else sent.
  void send(const QString& text);

 protected:
  BasePresenter* createPresenter() override;

 private:
  std::optional<FeedbackEntity> topic_;
  QList<ListColumn<FeedbackEntity>> cells_;  // set once the topic is known
};


}  // namespace tallora
