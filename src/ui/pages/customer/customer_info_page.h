#pragma once

// CustomerInfoRoute{.action = N}: one card operation on one member — finances, the WeChat binding
// QR code, passwords, loss and unloss, opening or changing the card, transfer, card type,
// repayment, validity, delete or refund, giving and clearing points, one SMS to the member. The route's `action`
// chooses the title and the operation (card_ops/card_ops.h: its rows and what "确定" does);
// `type` says how a card-type change, repayment or validity change ends (1: the member goes
// back to the opener as the page's result; 2: the event, then this page closes; else the
// event, then this page and the one beneath it close).
//
// The member (the route's argument) changes only after the server's success; a failure
// keeps the page and what was typed. Passwords are compared and sent as digests only.

#include <QLabel>
#include <QMap>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/entity/object_item.h"
#include "core/entity/zelto/customer_entity.h"
#include "ui/framework/requesting_page.h"
#include "ui/pages/customer/card_ops/card_info_ops.h"
#include "ui/pages/customer/card_ops/card_ops_presenter.h"
#include "ui/pages/customer/customer_info_rules.h"
#include "ui/pages/customer/customer_routes.h"
#include "ui/widgets/check_box_button.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/text_edit_controller.h"

namespace tallora {

class CardOps;
namespace sms {
class SmsForm;
}

class CustomerInfoPage : public RequestingPage, public CustomerInfoIView {
  Q_OBJECT
 public:
  explicit CustomerInfoPage(CustomerInfoRoute route, QWidget* parent = nullptr);
  ~CustomerInfoPage() override;

  QString getTitle() const;
  bool showSaveButton() const;

  const CustomerInfoRoute& route() const { return route_; }
  const CustomerEntity& member() const { return route_.member; }
  // The input field, remark box or row under a key; none when the action has none.
  TextEditController* field(const QString& key) const { return fields_.value(key); }
  TextEditingController* remarkBox(const QString& key) const { return remarks_.value(key); }
  std::optional<ObjectItemEntity> row(const QString& key) const;
  ClickItem* tapRow(const QString& key) const { return tapRows_.value(key); }
  // The label texts of the rows shown, in order (values, fields and tap rows).
  QStringList rowLabels() const;
  MyButton* saveButton() const { return saveButton_; }
  bool refused() const { return refused_; }
  CustomerInfoPresenter* presenter() const { return presenterAs<CustomerInfoPresenter>(); }
  // A picker's or input page's result written into a row.
  void setRow(const QString& key, const QString& text, std::any value);

  // "确定".
  void saveOrUpdate();
  QCoro::Task<> save();

  // What some operations show; none for the others.
  // The repayment's "是否结清欠款".
  CheckBoxButton* clearBox() const;
  // The validity change's dialog.
  void _showGradeVdateSelectDialog();
  // The SMS rows.
  sms::SmsForm* smsForm() const;
  // The QR code: its URL, its picture and the kept file.
  CustomerInfoProvider* provider() const;
  QLabel* qrImage() const;
  QCoro::Task<> saveQrCode();
  QString qrFilePath() const;
  void setCustomerWechatQrCode(const std::optional<QString>& url) override;

  // The common message to the linked phone (linked mode fills it at start-up); false when
  // it could not be sent.
  static std::function<bool(const Json& message)>& linkedModeMessage();

 protected:
  BasePresenter* createPresenter() override;
  void initState() override;
  void dispose() override;

 private:
  friend class CardOps;
  friend class CardRows;
  template <class T>
  T* opsAs() const {
    return dynamic_cast<T*>(ops_);
  }
  void buildPage();
  QWidget* buildRows();

  CustomerInfoRoute route_;
  CardOps* ops_ = nullptr;
  QMap<QString, TextEditController*> fields_;
  QMap<QString, TextEditingController*> remarks_;
  QMap<QString, ObjectItemEntity> rows_;
  QMap<QString, QPointer<ClickItem>> tapRows_;
  // The shown rows in order: the label and the widget.
  QList<QPair<QString, QWidget*>> shown_;
  QPointer<MyButton> saveButton_;
  bool saving_ = false;
  bool refused_ = false;
};

}  // namespace tallora
