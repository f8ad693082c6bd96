#pragma once

// "/sendSmsToCustomer" ("发送祝福短信"): one cloud SMS text to the members it was opened with
// (today's birthday list, the home list's birthday tab), each ticked at start. A send needs
// an approved signature; it counts every distinct phone number once and asks before it
// goes. A send that went through closes the page.

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <qcoro/qcorotask.h>

#include "ui/pages/sms/sms_routes.h"
#include "core/entity/zelto/customer_entity.h"
#include "ui/framework/base_page.h"
#include "ui/framework/base_presenter.h"  // base_page.h reads the presenter inline
#include "ui/widgets/check_box_button.h"
#include "ui/widgets/form_items.h"

namespace tallora {

class SendSmsToCustomerPage : public BasePage {
  Q_OBJECT
 public:
  explicit SendSmsToCustomerPage(SendSmsToCustomerRoute route, QWidget* parent = nullptr);

  const QList<CustomerEntity>& members() const { return members_; }
  QString content() const { return content_; }
  void setContent(const QString& text);
  // Ticks or unticks the member at `index`.
  void setSelected(int index, bool selected);
  QList<QPointer<CheckBoxButton>> memberBoxes() const { return boxes_; }
  ClickItem* contentRow() const { return contentRow_; }

  // The distinct non-empty numbers of the ticked members, in list order.
  static QStringList numbersOf(const QList<CustomerEntity>& members);

  void editContent();
  // "发送" and Ctrl+S.
  QCoro::Task<> send();
  void keyCtrlS2SaveData() override;

 protected:
  BasePresenter* createPresenter() override;
  void initState() override;

 private:
  void buildPage();

  QList<CustomerEntity> members_;
  QString content_;
  QList<QPointer<CheckBoxButton>> boxes_;
  QPointer<ClickItem> contentRow_;
  bool sending_ = false;
};

}  // namespace tallora
