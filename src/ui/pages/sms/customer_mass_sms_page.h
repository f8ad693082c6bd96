#pragma once

// "/CustomerMassSms" ("群发短信"): one cloud SMS to many members. The numbers come from the
// member list's multi-select (CustomerMassSmsSelectEvent), are reviewed on "/MultipleSelect",
// and are sent with the text under the rules of sms_send.h. Opened with a past broadcast
// (the log's refused rows) it starts with that broadcast's numbers and text, and hides the
// "历史记录" row. A send that went through closes the page with OperationType::REFRESH.

#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

#include "ui/pages/sms/sms_routes.h"
#include "core/entity/object_item.h"
#include "core/entity/zelto/store_admin_records.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/framework/base_page.h"

namespace tallora {

class ClickItem;
namespace sms {
class SmsForm;
}

class CustomerMassSmsView {
 public:
  virtual ~CustomerMassSmsView() = default;
  // The session's signature has been asked for again.
  virtual void initView() = 0;
};

class CustomerMassSmsPresenter : public BasePagePresenter {
  Q_OBJECT
 public:
  using BasePagePresenter::BasePagePresenter;

  // After the page's first frame: the signature's state.
  void initState() override;
  // The store's signature from the account server into the session (cleared when the
  // request fails); then the view's initView.
  QCoro::Task<> requestData();
  QCoro::Task<> sendMassSms(QWidget* context, QStringList numbers, SmsStyle style, QString content,
                            std::function<void()> onSent, std::function<void()> onGoToSignature);
};

class CustomerMassSmsPage : public BasePage, public CustomerMassSmsView {
  Q_OBJECT
 public:
  // The route's broadcast: a past broadcast to send again (ignored without an id).
  explicit CustomerMassSmsPage(CustomerMassSmsRoute route, QWidget* parent = nullptr);
  ~CustomerMassSmsPage() override;

  bool fromBroadcast() const { return broadcast_.has_value(); }
  const QList<ObjectItemEntity>& sendList() const { return sendList_; }
  sms::SmsForm* form() const;
  // The row under a label, or of the form's entries by key.
  ClickItem* tapRow(const QString& key) const;
  QStringList rowLabels() const;
  CustomerMassSmsPresenter* presenter() const { return presenterAs<CustomerMassSmsPresenter>(); }

  // A selection from the member list or the number review: valid numbers replace the list.
  void updateSelectTels(const QList<ObjectItemEntity>& entries);
  int findSelectTelsCount() const;
  void initView() override;
  // The signature's state has been asked for since the page opened.
  bool signatureChecked() const { return signatureChecked_; }
  // "发送".
  void saveOrUpdate();
  void keyCtrlS2SaveData() override { saveOrUpdate(); }

  void selectMembers();
  void reviewSendList();
  void showHistory();

 protected:
  BasePresenter* createPresenter() override { return new CustomerMassSmsPresenter(); }
  void initState() override;

 private:
  void buildPage();
  void refreshCount();

  std::optional<SMSExamineLogEntity> broadcast_;
  QList<ObjectItemEntity> sendList_;
  QPointer<sms::SmsForm> form_;
  QPointer<ClickItem> listRow_;
  QPointer<ClickItem> pickRow_;
  QPointer<ClickItem> historyRow_;
  QList<QPair<QString, QWidget*>> shown_;
  bool sending_ = false;
  bool signatureChecked_ = false;
};

}  // namespace tallora
