#pragma once

// The quick checkout "/TempConsumeAdd" (快速结账, F4): an amount, how it is paid and, for the
// member card, the member; one request settles it. The figures live in TempConsumeForm.

#include <QPointer>

#include <qcoro/qcorotask.h>

#include "ui/framework/base_page_presenter.h"
#include "ui/framework/money_request.h"
#include "ui/pages/base/base_update_change_state.h"
#include "ui/pages/checkout/temp_consume_form.h"

namespace tallora {

class ClickItem;
class FocusNode;
class MyButton;
class TextEditController;
class TextFieldItem;

class TempConsumeAddPage : public BaseUpdateChangeState<ConsumeEntity> {
  Q_OBJECT
 public:
  explicit TempConsumeAddPage(QWidget* parent = nullptr);

  TempConsumeForm& form() { return form_; }
  void setCustomerInfo(std::optional<CustomerEntity> member);
  void selectMajorType();
  void selectSecondType();
  void selectCustomer();
  QCoro::Task<> checkout();
  bool saving() const { return saving_; }
  void redraw();
  // The checkout button is at the bottom; the app bar has only its back arrow.
  QString getActionName() const override { return {}; }

 protected:
  BasePresenter* createPresenter() override { return new BasePagePresenter(); }
  ConsumeEntity getItem() override { return {}; }
  PageMode getPageMode() override { return kAdd; }
  void onSaveOrUpdate() override;
  QString deleteUrl() const override { return {}; }
  void initState() override;
  void updateElementFrame() override;

 private:
  void build();
  void focusAmountLater(int ms);
  void openRecharge();
  // After the server booked the bill: the announcement, the summary, the notice, the receipt.
  QCoro::Task<> finish(Json receipt, Json bill);

  TempConsumeForm form_;
  // The request carries no serial: after an unknown outcome the next checkout asks first.
  MoneyRequest checkout_{QStringLiteral("结账")};
  // What was sent last, to finish it when the server shows it booked.
  struct Sent {
    TempConsumeForm form;
    Json receipt;
  };
  std::optional<Sent> sent_;
  bool firstFrameDone_ = false;
  bool saving_ = false;
  bool done_ = false;
  QPointer<FocusNode> amountFocus_;
  TextEditController* realPayCtl_ = nullptr;
  TextEditController* secondCtl_ = nullptr;
  QPointer<ClickItem> majorRow_, memberRow_, secondRow_, remarkRow_;
  QPointer<MyButton> memberQr_, confirm_;
  QPointer<QWidget> memberLine_, secondBox_;
  QPointer<TextFieldItem> realPayField_, secondField_;
  bool syncing_ = false;
};

}  // namespace tallora
