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

// The notices, the latest first as the server sends them; a row opens its text.
class SysNoticeMainPage : public QueryListPage<SysNoticeEntity> {
  Q_OBJECT
 public:
  explicit SysNoticeMainPage(QWidget* parent = nullptr);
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

// The feedback list, asked of the account server: "summary" with no id gives the topics,
// "single" with the topic's id its messages, each answer every row at once.
class FeedBackPresenter : public QueryListPresenter<FeedbackEntity> {
  Q_OBJECT
 public:
  using QueryListPresenter::QueryListPresenter;
  // Posts "api/feedback/create.do" (`content`, `id`: none for a new topic), then reloads.
  QCoro::Task<bool> feedBackCreate(QString content, std::optional<qint64> id);
};

// "/feedBackSummary" (no topic) and "/feedBackContinue" (one topic).
class FeedBackPage : public QueryListPage<FeedbackEntity> {
  Q_OBJECT
 public:
  // The topic list.
  explicit FeedBackPage(QWidget* parent = nullptr);
  // One topic.
  explicit FeedBackPage(const FeedBackContinueRoute& route, QWidget* parent = nullptr);
  bool isTopic() const { return topic_.has_value(); }
  QString getMenuTitle() override;
  void onTapAdd() override;
  // What the input page returned: refused when empty, else sent.
  void send(const QString& text);

 protected:
  BasePresenter* createPresenter() override { return new FeedBackPresenter(declaration()); }

 private:
  std::optional<FeedbackEntity> topic_;
};

}  // namespace tallora
