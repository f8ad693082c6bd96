#pragma once

// The pay add and minus items ("/AddMinusItemList", "加减项管理"): the list, last saved first,
// filtered by one of the eight kinds; and the item editor ("/AddMinusItemEdit"), which adds,
// shows, edits and deletes one item. The amount travels signed by the kind. The same editor
// is the data search's log entry page ("/AddMinusEdit"), which shows, corrects and deletes a
// booked item through the log's endpoints and never changes its kind.

#include <qcoro/qcorotask.h>

#include "core/endpoints/catalogue_endpoints.h"
#include "core/entity/zelto/loan_entity.h"
#include "core/enums/addminus_more_type.h"
#include "ui/framework/base_list_page.h"
#include "ui/framework/query_list_page.h"
#include "ui/pages/base/base_update_change_state.h"
#include "ui/pages/catalogue/catalogue_routes.h"
#include "ui/pages/data_search/data_search_routes.h"

namespace tallora {

class KeyedRows;
class MyAppBar;
class TextEditController;

// The kind of a stored item: the add or minus kind of its scope by the sign of its value.
AddminusMoreType addminusKindOf(const AddMinusItemEntity& item);
// The criteria of a kind: its scope's position and the sign of the value.
QString addminusKindCriteria(AddminusMoreType kind);

class AddMinusItemPage : public QueryListPage<AddMinusItemEntity> {
  Q_OBJECT
 public:
  explicit AddMinusItemPage(QWidget* parent = nullptr);
  bool isShowSearch() override { return true; }
  // The kind filter: the eight kinds and "全部".
  void onSearch() override;
  // None: "全部".
  void filterBy(std::optional<AddminusMoreType> kind);
};

class AddMinusItemsEditPage : public BaseUpdateChangeState<AddMinusItemEntity> {
  Q_OBJECT
 public:
  // `log`: the data search's log entry page.
  explicit AddMinusItemsEditPage(AddMinusItemEditRoute route, bool log = false, QWidget* parent = nullptr);
  // The data search's log entry page.
  explicit AddMinusItemsEditPage(AddMinusEditRoute route, QWidget* parent = nullptr);
  ~AddMinusItemsEditPage() override;

  AddminusMoreType kind = AddminusMoreType::ALL_STUFF_PER_MONTH_ADD;
  std::optional<EmployeeItemEntity> employee;
  QString remark;
  qint64 cdate = 0;

  TextEditController* field(const char* key) const { return controller(QString::fromLatin1(key)); }
  QString pageTitle() const;
  void setKind(AddminusMoreType k);
  void chooseKind();
  void editRemark();
  void chooseDate();
  void chooseEmployee();
  QCoro::Task<> saveOrUpdate();

 protected:
  void initState() override;
  AddMinusItemEntity getItem() override { return record_; }
  PageMode getPageMode() override { return action_; }
  BaseUpdateChangeDateState::AuthMap getAllAuth() const override;
  void onSaveOrUpdate() override;
  QString deleteUrl() const override {
    return log_ ? endpoints::kAddminusDeletelog.url() : endpoints::kAddminusDelete.url();
  }
  QString recordKind() const override { return QStringLiteral("加减项"); }
  QString recordName() const override { return item.name.value_or(QString()); }
  void onPageModeChanged() override { redraw(); }
  // The back action always leaves.
  bool isExit() const override { return false; }
  BasePresenter* createPresenter() override;

 private:
  void redraw();

  PageMode action_;
  AddMinusItemEntity record_;
  bool log_;
  QPointer<MyAppBar> bar_;
  std::unique_ptr<KeyedRows> rows_;
  bool saving_ = false;
};

}  // namespace tallora
