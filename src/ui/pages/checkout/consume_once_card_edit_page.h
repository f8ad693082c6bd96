#pragma once

// The once-card checkout "/ConsumeOnceCardEdit": a member's service lines paid by the counts
// of the member's once-card items, and a stored once-card bill to view, correct or delete.
// The figures live in ConsumeOnceCardState; this page shows them, opens the service-line
// page and the member picker, and runs the save, what follows it and the delete.

#include "ui/pages/checkout/bill_edit_page.h"
#include "ui/pages/checkout/checkout_routes.h"

namespace tallora {

class ConsumeOnceCardEditPage : public BillEditPage<ConsumeOnceCardState> {
  Q_OBJECT
 public:
  explicit ConsumeOnceCardEditPage(ConsumeOnceCardEditRoute route, QWidget* parent = nullptr);

  void setCustomerInfo(CustomerEntity member);
  void selectService();
  void editServiceLine(int index);
  void selectCustomer();
  void redraw() override;
  // Nothing while one runs.
  QCoro::Task<> saveOrUpdate();
  bool saving() const { return save_.running(); }

  QString getActionName() const override;
  void onTapMenu() override;

 protected:
  PageMode getPageMode() override { return args_.action; }
  void onSaveOrUpdate() override;
  void onPageModeChanged() override;
  void initState() override;
  void updateElementFrame() override;

 private:
  void build();
  void rebuildLines();
  QCoro::Task<> loadPresetMember();
  QCoro::Task<> queryRecord(qint64 id);
  QCoro::Task<> sendWxOrSms(qint64 id, ConsumeEntity record);
  void backPage(const ConsumeEntity& record);

  OnceCardEditArgs args_;

  QVBoxLayout* lines_ = nullptr;
  QPointer<QLabel> reservationRow_, prepaymentRow_;
  MemberLine member_;
  QPointer<ClickItem> cdateRow_, remarkRow_;
  QPointer<MyButton> addService_, saveButton_;
  QPointer<QWidget> bottom_;
  TextEditController* shouldPayCtl_ = nullptr;
  TextEditController* realPayCtl_ = nullptr;
};

}  // namespace tallora
