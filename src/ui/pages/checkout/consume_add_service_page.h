#pragma once

// The service-line page "/ConsumeAddService": service, count, employee, assign type,
// referrer and consumer of one line, and whether the member's once-card times pay for it.
// It reads the session's caches only and hands the line (or several new lines) back.

#include <QList>
#include <QPointer>
#include <variant>

#include "core/entity/object_item.h"
#include "ui/framework/base_presenter.h"  // base_page.h reads the presenter inline
#include "ui/framework/base_page.h"
#include "ui/pages/checkout/checkout_routes.h"
#include "ui/pages/checkout/data/add_service_bind_data.h"

namespace tallora {

class CheckBoxButton;
class ClickItem;
class TextEditController;
class TextFieldItem;

struct ServiceLineArgs {
  int action = 0;  // 0 add, 1 change, 2 change only the real pay of a stored line
  bool deletable = true;
  int editType = 0;
  bool onceCard = false;
};

// The page's rows without widgets.
struct ServiceLineForm {
  using Result = std::variant<ConsumeDetailEntity, QList<ConsumeDetailEntity>, QString>;

  ServiceLineArgs args;
  AddServiceBindData data;
  ConsumeDetailEntity line;  // the working copy
  bool useOnceCard = true;
  bool multi = false;
  qint64 guided = 0;
  bool referrerOn = false, staffFirst = false, personOn = false;
  QList<EmployeeItemEntity> employees;
  QList<ObjectItemEntity> chosenServices;  // multi mode, the checked ones

  qint64 serviceId = 0;
  QString serviceText;
  qint64 employeeId = 0;
  QString employeeText;
  std::optional<AssignType> assignType;
  QString assignText;
  std::optional<qint64> saleId;
  QString saleText;
  int person = 0;
  QString countText, shouldText, realText;
  bool hasAmounts = false;  // a stored line: its should and real pay show

  static const QStringList& relations();
  void open(const ServiceLineArgs& a, const AddServiceBindData& d);
  // The services offered by the pickers, with their remaining times and time-card mark.
  QList<ObjectItemEntity> serviceChoices() const;
  QString serviceLabel(qint64 id, const QString& name) const;
  void chooseService(qint64 id, const QString& text);
  // A new count rescales a stored line's amounts from its stored count.
  void setCount(const QString& text);
  bool showUseOnceCard() const;
  bool amountsShown() const { return hasAmounts && serviceId == line.lastServiceId; }
  Result save() const;

 private:
  qint64 onceCardFor(qint64 service, qint64 countTenths) const;
};

class ConsumeAddServicePage : public BasePage {
  Q_OBJECT
 public:
  explicit ConsumeAddServicePage(ConsumeAddServiceRoute route, QWidget* parent = nullptr);
  ServiceLineForm& form() { return form_; }
  void save();
  void keyCtrlS2SaveData() override { save(); }
  void selectService();
  void selectCount();
  void selectEmployee();
  void selectAssignType();
  void selectReferrer();
  void selectPerson();

 protected:
  BasePresenter* createPresenter() override;
  void updateElementFrame() override;

 private:
  void refresh();
  bool firstFrame_ = true;
  ServiceLineForm form_;
  TextEditController* count_ = nullptr;
  TextEditController* should_ = nullptr;
  TextEditController* real_ = nullptr;
  QPointer<ClickItem> serviceRow_, employeeRow_, assignRow_, saleRow_, personRow_;
  QPointer<TextFieldItem> countField_, shouldField_, realField_;
  QPointer<CheckBoxButton> useOnce_;
};

}  // namespace tallora
