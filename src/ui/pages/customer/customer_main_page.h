#pragma once

// "/CustomerMain": the store's member list. One page in three roles (`selectType`): member
// management, whose rows open the row menu; the picker of one member for another page
// (checkout, recharge, transfer, reservation, the linked phone), which applies the opener's
// rules before it hands the member back; and the multi-select of mass SMS recipients.
//
// The search header holds the quick-search box; the grid's columns follow the operator's
// display settings ("pc_customer_display") and rights; rows follow CustomerInfoEvent in
// place.
//
// What a picker hands back (pushRouteResult of CustomerMainRoute{.selectType = 1, …}):
//   - QVariant::fromValue(CustomerEntity): the checked member; its `noPassword` is true
//     exactly when the member's password was asked and given (or waived by `boss`);
//   - QVariant::fromValue(OperationType::EMPTY): opened with `emptyBack` and nothing matched;
//   - QVariant::fromValue(NavigatorBackAndGoEvent): a once-card member picked for checkout;
//     the opener closes and opens the event's route with its bill (a ConsumeEntity);
//   - nothing when the user leaves with Escape or back.

#include <QPointer>
#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/entity/zelto/consume_entity.h"
#include "core/entity/zelto/customer_entity.h"
#include "core/eventbus/events.h"
#include "ui/framework/base_list_page.h"
#include "ui/framework/list_columns.h"
#include "ui/pages/customer/customer_main_page_presenter.h"
#include "ui/pages/customer/customer_routes.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/text_field_item.h"

namespace tallora {

struct ListSelectDialogKey;

// The options of one pick (the row menu's entries pass their own).
struct CustomerPickOptions {
  bool charge = false;
  bool consume = false;
  bool fromCustomerManager = false;
  bool needBackLayer = false;
};

class CustomerMainPage : public BaseMainPageState<CustomerEntity, CustomerMainView> {
  Q_OBJECT
 public:
  explicit CustomerMainPage(CustomerMainRoute route, QWidget* parent = nullptr);
  ~CustomerMainPage() override;

  QString getTitle() override;
  std::optional<QString> getSearchHint() override { return QStringLiteral("会员查询"); }
  bool isShowSearch() override { return true; }
  void onSearch() override;
  std::optional<QList<ColumnEntity>> findColumnEntity() override;
  QHash<QString, QString> tableCells(const BaseItemEntity& row) const override;
  QWidget* buildHeader() override;
  EditRoute getEditRoute() override { return CustomerEditRoute{}; }
  QWidget* createBuildItem(int index) override;
  void initEventBus() override;
  void onTapEdit(const CustomerEntity& member, int index) override;
  void onDeleteCallback(int index) override;
  void isEmptyData() override;

  // The tools menu "操作菜单" (the app bar's button) and its entries by action number.
  void onTapAdd() override;
  QList<ObjectItemEntity> toolsMenu() const;
  void runTool(qint64 action);
  // "列表排序": the order chosen is kept and page 1 requested in it.
  void listOrder();
  // The export's file title: the store's name as a usable file name, then "会员数据".
  static QString exportTitle(bool all);

  // Runs a quick search with the box's text (Enter, "查询").
  void beginSearch();
  // "外店查询": the text as search text and as the partner-store card number.
  void beginAliasSearch();

  // The row menu of a member (the entries its card and the user's rights allow now).
  void onTapItem(const CustomerEntity& member, int index);
  QList<ObjectItemEntity> rowMenu(const CustomerEntity& member) const;
  // Runs one entry of the menu for the member of that id as the list holds it now.
  void runMenuAction(qint64 action, qint64 memberId);
  // The picker rules; finished when the member went back, the next page opened, or the
  // pick was refused.
  QCoro::Task<> selectCustomerWithMoreAction(CustomerEntity member, int index, bool notOnceCard,
                                             CustomerPickOptions options);
  // 0 cancelled or wrong, 1 no check needed, 2 checked.
  QCoro::Task<int> checkPwd(QString storedDigest);

  // The grid's columns for display settings, opener and the phone right.
  static QList<ListColumn<CustomerEntity>> columnsFor(const Json& display, bool consume, bool charge, bool phoneRight);
  // Applies a member event to the member; false when the event does not change one row.
  static bool applyEvent(CustomerEntity& member, const CustomerInfoEvent& event);

  const CustomerMainRoute& route() const { return route_; }
  TextEditController* searchBox() const { return search_; }
  TextFieldItem* searchField() const { return searchField_; }
  MyButton* aliasButton() const { return aliasButton_; }
  CustomerMainPagePresenter* presenter() const { return presenterAs<CustomerMainPagePresenter>(); }
  bool exactMode() const { return exact_; }
  bool menuOpen() const { return menuOpen_; }

 protected:
  BasePresenter* createPresenter() override;
  void initState() override;
  void dispose() override;

 private:
  void onEvent(const CustomerInfoEvent& event);
  int indexOfMember(qint64 id) const;
  // Opens `route` with the member of the row `memberId`, if it is still listed.
  template <class R>
  void openWithMember(R route, qint64 memberId, std::optional<double> widthSize = std::nullopt) {
    const int i = indexOfMember(memberId);
    if (i < 0) return;
    route.member = *rowAt(i);
    PushOptions o;
    o.widthSize = widthSize;
    pushRoute(this, route, o);
  }
  void onTapItemMoreAction(int action, const CustomerEntity& member);
  QCoro::Task<> openCustomerLog(int kind, CustomerEntity member);
  QCoro::Task<> clearPasswordOf(int kind, CustomerEntity member);
  QCoro::Task<> switchPayAtStore(CustomerEntity member);
  void replaceMember(const CustomerEntity& member);
  // A change this page made: its own row at once, then every other open list.
  void applyAndAnnounce(const CustomerInfoEvent& event);
  void publishSelection();
  void closeTools();
  QCoro::Task<> clearPoints(bool all);
  QCoro::Task<> confirmClearPoints(bool all, Json form, QString remark);
  QCoro::Task<> exportMembers(bool all);

  CustomerMainRoute route_;
  Json display_ = Json::object();
  QList<ListColumn<CustomerEntity>> cells_;  // the grid's columns, as last given to it
  bool exact_ = true;
  bool menuOpen_ = false;
  TextEditController* search_ = nullptr;
  FocusNode* searchFocus_ = nullptr;
  QPointer<TextFieldItem> searchField_;
  QPointer<MyButton> aliasButton_;
  std::shared_ptr<ListSelectDialogKey> menuKey_;
  std::shared_ptr<ListSelectDialogKey> toolsKey_;
};

}  // namespace tallora
