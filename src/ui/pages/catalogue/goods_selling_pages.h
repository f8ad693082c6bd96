#pragma once

// The goods-sale counter ("/goodsSelling" "商品销售"; in points mode "商品积分兑换"), its line
// editor ("/goodDetail"), the points exchange page ("/pointsExchange2") and the member list
// of a points exchange ("/pointsExchange"). Lines are priced at the buyer's card type; a
// walk-in pays at the payment type's rate, a member from the card (recharge, make-up or debt
// when it is short) with the card password, or in points. A sale ("api/expense/sell.do")
// goes once per act: the button waits for the answer, and after an unknown outcome the next
// attempt looks for the sale first. What follows an accepted sale (the stock cache, the
// voice, the notice, the receipt) runs even when the page has gone.

#include <QList>
#include <QPointer>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/endpoints/customer_endpoints.h"
#include "core/entity/object_item.h"
#include "core/entity/zelto/customer_entity.h"
#include "core/entity/zelto/employee_item_entity.h"
#include "core/entity/zelto/payment_entity.h"
#include "core/entity/zelto/supply_entity.h"
#include "ui/framework/base_list_page.h"
#include "ui/framework/base_page.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/framework/money_request.h"
#include "ui/pages/base/bill_parts.h"
#include "ui/pages/base/keyed_rows.h"
#include "ui/pages/catalogue/catalogue_cells.h"
#include "ui/pages/catalogue/catalogue_routes.h"

class QLabel;
class QVBoxLayout;

namespace tallora {

class ClickItem;
class ClickMultipleItem;
class MyAppBar;
class MyButton;
class TextEditController;
class TextFieldItem;

// The counter's, the editor's and the points page's presenter: the stock status.
class GoodsSellingPresenter : public BasePagePresenter {
  Q_OBJECT
 public:
  // "api/expense/querystatus.do", every row, no error shown: the session's stock follows a
  // good answer. Completes after a failure too: false only when the page closed meanwhile.
  QCoro::Task<bool> getPriceStatus();
};

// ---- the line editor ----

class GoodDetailEditPage : public BasePage {
  Q_OBJECT
 public:
  // `action` 2 a new line (of the goods the line names, as a refused line comes back; else
  // of the first goods in stock), 1 a line of the opener's; the line is edited on a copy.
  explicit GoodDetailEditPage(GoodDetailRoute route, QWidget* parent = nullptr);

  std::optional<SupplyExpenseEntity> storeGood;
  QString goodsLabel = QStringLiteral("请选择");
  qint64 count = 1;
  Money amount;
  qint64 pointsTotal = 0;
  EmployeeItemEntity seller;

  QString title() const;
  TextEditController* countField() const { return num_; }
  void chooseGoods(const SupplyExpenseEntity& stock);
  void chooseSeller(qint64 id, const QString& name);
  void setCount(qint64 n);
  void getPrice();
  void save();
  QCoro::Task<> onTapDelete();
  void keyCtrlS2SaveData() override { save(); }

 protected:
  BasePresenter* createPresenter() override { return new GoodsSellingPresenter(); }
  void initState() override;
  void dispose() override;

 private:
  void refresh();
  void pickGoods();
  void pickSeller();

  bool pointsEx_;
  PageMode action_;
  qint64 gradeId_;
  SupplyExpenseEntity line_;
  TextEditController* num_ = nullptr;
  ClickItem* goodsRow_ = nullptr;
  ClickItem* totalRow_ = nullptr;
  ClickItem* sellerRow_ = nullptr;
  bool syncing_ = false;
};

// ---- what the counter and the points page share ----

// The lines with their editor, the member, the remark and the points settlement.
class GoodsLinesPage : public BasePage {
  Q_OBJECT
 public:
  explicit GoodsLinesPage(QWidget* parent = nullptr);

  QList<SupplyExpenseEntity> lines;
  std::optional<SupplyExpenseEntity> lastLine;
  std::optional<CustomerEntity> customer;
  QString customerText = QStringLiteral("请选择");
  QString remark;

  virtual bool pointsMode() const = 0;
  qint64 gradeId() const;
  // The editor for a new line; the stock check decides whether it joins.
  void addGoods();
  // A returned line, new (`index` -1) or edited: taken when the stock covers it; otherwise
  // it goes back to its editor to be corrected, with what is left of the stock.
  bool takeLine(const SupplyExpenseEntity& line, int index);
  void removeLine(int index);
  void openLine(int index);
  // The member picker's choice.
  virtual void chooseMember(const CustomerEntity& member) = 0;
  void pickMember(const QString& route);
  void inputRemark();
  // The editor of a line: a new one (`index` -1) or the line at `index`.
  void editLine(SupplyExpenseEntity line, int index);
  bool settling() const { return saving_.running(); }
  TextEditController* pointsField() const { return points_; }

 protected:
  BasePresenter* createPresenter() override { return new GoodsSellingPresenter(); }
  GoodsSellingPresenter* sellingPresenter() const { return presenterAs<GoodsSellingPresenter>(); }
  QCoro::Task<> correctLine(SupplyExpenseEntity line, int index);
  // The lines changed: the totals again, then the screen.
  virtual void linesChanged() = 0;
  virtual void redraw() = 0;
  // The member's points settlement; `askAlways` asks the password whatever the store says.
  // True once the server booked it; `answer` is its object.
  QCoro::Task<bool> settlePoints(bool counter, Json* answer);
  // Asks the card password until it matches or the cashier stops; the digest to send (the
  // stored one when none is asked), none when stopped.
  QCoro::Task<std::optional<QString>> cardPassword(QString title, bool retry);
  // "api/expense/sell.do" once per act; false when refused, unknown or the page closed.
  QCoro::Task<bool> sell(Json form, Json expense, qint64 customerId, Json* answer);
  // The column of the page's rows, kept from one redraw to the next by `rows_`: a row asked
  // for again keeps its widget, so the focus and the reader's place stay where they were.
  QWidget* rowsHost();
  // "添加商品", the heading and one row per line.
  void lineRows(KeyedRows& rows);
  // "备注".
  void remarkRow(KeyedRows& rows);
  // The points of every line at the member's card type.
  void repriceAllPoints();

  TextEditController* points_ = nullptr;
  std::unique_ptr<KeyedRows> rows_;
  OneSave saving_;
  MoneyRequest sale_{QStringLiteral("结账")};
};

// ---- the counter ----

class GoodsSellingPage : public GoodsLinesPage {
  Q_OBJECT
 public:
  explicit GoodsSellingPage(QWidget* parent = nullptr);

  int mode = 0;  // 0 sale, 1 points
  PaymentEntity payment;
  bool canChangeRealPay = false;
  ObjectItemEntity secondaryPayment;

  bool pointsMode() const override { return mode == 1; }
  QString title() const;
  TextEditController* shouldPayField() const { return shouldPay_; }
  TextEditController* realPayField() const { return realPay_; }
  MyButton* settleButton() const { return settle_; }
  void initCtls();
  void getPrice();
  void getPoints();
  // The payment picker's choice: the member card opens the member picker, "商品积分兑换"
  // turns to points, another type clears the member and prices at the walk-in card type.
  void choosePayment(const PaymentEntity& p);
  void chooseMember(const CustomerEntity& member) override;
  void keyCtrlS2SaveData() override;
  QCoro::Task<> save();
  QCoro::Task<> pointsSave();

 protected:
  void initState() override;
  void dispose() override;
  void linesChanged() override;
  void redraw() override;

 private:
  // Opens the editor for the first line once the stock is known, or its request failed.
  QCoro::Task<> firstLine();
  QCoro::Task<> customerPay(Json form, Json expense, Json receipt, Money due, Money real);
  QCoro::Task<> makeUp(Json form, Json expense, Json receipt, Money due, Money real, Money balance, Money shortfall,
                       PaymentEntity chosen);
  QCoro::Task<> settleMember(Json form, Json expense, Json receipt, Money due, Money real, Money balance,
                             Money shortfall);
  QCoro::Task<> showPassword(Json form, Json expense, Json receipt, Money due, Money real);
  QCoro::Task<> settle(Json form, Json expense, Json receipt, Money due, Money real, std::optional<QString> digest);
  void pickPayment();
  void build();

  MyAppBar* bar_ = nullptr;
  TextEditController* shouldPay_ = nullptr;
  TextEditController* realPay_ = nullptr;
  MyButton* settle_ = nullptr;
};

// ---- the points exchange page ----

class GoodsPointsExchangePage1 : public GoodsLinesPage {
  Q_OBJECT
 public:
  explicit GoodsPointsExchangePage1(PointsExchange2Route route, QWidget* parent = nullptr);

  bool pointsMode() const override { return true; }
  void chooseMember(const CustomerEntity& member) override;
  void keyCtrlS2SaveData() override;
  QCoro::Task<> save();

 protected:
  void initState() override;
  void linesChanged() override;
  void redraw() override;

 private:
  CustomerEntity routeMember_;
};

// ---- the member list of a points exchange ----

class GoodsPointsExPresenter : public BaseListPagePresenter<ListIMvpView<CustomerEntity>, CustomerEntity> {
  Q_OBJECT
 public:
  void search(const QString& text);

 protected:
  QString getBaseRequestUrl() override { return endpoints::kCustomerQuerylist.url(); }
};

class GoodPointsExchangePage : public BaseMainPageState<CustomerEntity> {
  Q_OBJECT
 public:
  explicit GoodPointsExchangePage(PointsExchangeRoute route, QWidget* parent = nullptr);

  bool exactMode = false;
  QString getTitle() override { return QStringLiteral("会员管理"); }
  QString getMenuTitle() override { return {}; }
  std::optional<QList<ColumnEntity>> findColumnEntity() override { return list_columns::entities(cells_); }
  QHash<QString, QString> tableCells(const BaseItemEntity& row) const override {
    return list_columns::cellsOf(cells_, row);
  }
  bool isShowSearch() override { return true; }
  void onSearch() override;
  QString searchTitle() const;
  QWidget* createBuildItem(int index) override;
  void onTapEdit(const CustomerEntity& member, int index) override;
  QCoro::Task<> choose(CustomerEntity member);

 protected:
  BasePresenter* createPresenter() override { return new GoodsPointsExPresenter(); }
  void initState() override;

 private:
  bool goodsSelling_;
  const QList<ListColumn<CustomerEntity>> cells_ = list_columns::shown(catalogue_cells::pointsExchangeMembers());
};

}  // namespace tallora
