#pragma once

// What the goods counter and the points exchange page share: the stock status, the lines with
// their editor, the member, the remark, the card password, the points settlement and the sale
// ("api/expense/sell.do"), which goes once per act: after an unknown outcome the next attempt
// looks for the sale first.

#include <QList>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/entity/zelto/customer_entity.h"
#include "core/entity/zelto/supply_entity.h"
#include "ui/framework/base_page.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/framework/money_request.h"
#include "ui/pages/base/bill_parts.h"
#include "ui/pages/base/keyed_rows.h"
#include "ui/pages/catalogue/goods_sale_state.h"

namespace tallora {

class MyAppBar;
class MyButton;
class TextEditController;

// The counter's, the editor's and the points page's presenter: the stock status.
class GoodsSellingPresenter : public BasePagePresenter {
  Q_OBJECT
 public:
  // "api/expense/querystatus.do", every row, no error shown: the session's stock follows a
  // good answer. Completes after a failure too: false only when the page closed meanwhile.
  QCoro::Task<bool> getPriceStatus();
};

// The lines with their editor, the member, the remark, and the steps of a settlement.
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
  // What the page settles, as shown now.
  virtual GoodsSaleState saleState() const;
  // A refused check: its toast, or its message box.
  QCoro::Task<> refuse(GoodsSaleRefusal refusal);
  // Looks for a sale whose answer never came: true when there is none and the page is open.
  QCoro::Task<bool> lookUpLast(const GoodsSaleState& sale);
  // Runs the steps before the sale (`passwordTitle` titles the card password's input): true
  // when the settlement reached the sale, false when it stopped.
  QCoro::Task<bool> stepsToSale(const GoodsSaleState& sale, GoodsSettlement& s, QString passwordTitle);
  // The short balance's offer: true once the shortfall is paid (a make-up or debt); a
  // recharge stops the settlement.
  QCoro::Task<bool> payShortfall(const GoodsSaleState& sale, GoodsSettlement& s);
  // The member's points settlement from its checks to the sale. True once the server booked
  // it; `answer` is its object, `settled` what was settled.
  QCoro::Task<bool> settlePoints(GoodsSaleState sale, GoodsSettlement* settled, Json* answer);
  // Asks the card password until it matches or the cashier stops; the digest to send (the
  // stored one when none is asked), none when stopped.
  QCoro::Task<std::optional<QString>> cardPassword(QString title, bool retry);
  // "api/expense/sell.do" once per act; false when refused, unknown or the page closed.
  QCoro::Task<bool> sell(const GoodsSaleState& sale, const GoodsSettlement& s, Json* answer);
  // The page's frame: the bar titled `title`, the column of the rows and the "结账" button
  // under them, which settles. The rows are kept from one redraw to the next by `rows_`: a row
  // asked for again keeps its widget, so the focus and the reader's place stay where they were.
  void buildFrame(const QString& title);
  // "添加商品", the heading and one row per line.
  void lineRows(KeyedRows& rows);
  // "备注".
  void remarkRow(KeyedRows& rows);
  // The points of every line at the member's card type.
  void repriceAllPoints();

  // What follows an accepted sale whatever the page does: the cached stock the sale took,
  // the receipt and the voice.
  static void lowerStock(const QList<SupplyExpenseEntity>& lines);
  static void printLater(QString kind, Json receipt);
  static void announceLater(double amount, std::optional<CustomerEntity> member);

  TextEditController* points_ = nullptr;
  MyAppBar* bar_ = nullptr;
  MyButton* settle_ = nullptr;
  std::unique_ptr<KeyedRows> rows_;
  OneSave saving_;
  MoneyRequest sale_{QStringLiteral("结账")};
};

}  // namespace tallora
