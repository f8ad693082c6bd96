#pragma once

// The line editor of the goods counter ("/goodDetail"): the goods, the count, the price or
// points at the buyer's card type and the seller; the line is edited on a copy and handed back.

#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/entity/zelto/employee_item_entity.h"
#include "core/entity/zelto/supply_entity.h"
#include "ui/framework/base_page.h"
#include "ui/pages/catalogue/catalogue_routes.h"
#include "ui/pages/catalogue/goods_lines_page.h"

namespace tallora {

class ClickItem;
class TextEditController;
struct TextFieldItemOptions;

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
  // The goods, seller and count of the line edited (the first goods in stock for a new one).
  void openLine();
  // The count field: typed, stepped or picked from its list.
  TextFieldItemOptions countOptions();
  void refresh();
  void pickGoods();
  void pickSeller();

  bool pointsEx_;
  int action_;
  qint64 gradeId_;
  SupplyExpenseEntity line_;
  TextEditController* num_ = nullptr;
  ClickItem* goodsRow_ = nullptr;
  ClickItem* totalRow_ = nullptr;
  ClickItem* sellerRow_ = nullptr;
  bool syncing_ = false;
};

}  // namespace tallora
