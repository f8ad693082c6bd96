#pragma once

// The goods line page "/ConsumeAddGoods": which goods, how many, who sold it. It checks the
// line against the session's goods and stock and hands it back to the checkout.

#include <QPointer>
#include <variant>

#include "core/entity/zelto/supply_entity.h"
#include "ui/framework/base_presenter.h"  // base_page.h reads the presenter inline
#include "ui/framework/base_page.h"
#include "ui/pages/checkout/checkout_routes.h"

namespace tallora {

class ClickItem;
class TextEditController;
class TextFieldItem;

// The page's rows without widgets.
struct GoodsLineForm {
  PageMode action = PageMode::kAdd;
  SupplyDetailEntity item;
  qint64 goodId = 0;
  QString goodText;
  qint64 salerId = 0;
  QString salerText;
  QString countText;

  // A copy of the line; on a new line the first goods with count 1 and no seller.
  void open(PageMode mode, const SupplyDetailEntity& line);
  // The line to hand back, or the message that refuses it.
  std::variant<SupplyDetailEntity, QString> save() const;
};

class ConsumeAddGoodsPage : public BasePage {
  Q_OBJECT
 public:
  explicit ConsumeAddGoodsPage(ConsumeAddGoodsRoute route, QWidget* parent = nullptr);
  GoodsLineForm& form() { return form_; }
  void save();
  void keyCtrlS2SaveData() override { save(); }

 protected:
  BasePresenter* createPresenter() override;

 private:
  void selectGoods();
  void selectCount();
  void selectSaler();

  GoodsLineForm form_;
  TextEditController* count_ = nullptr;
  QPointer<ClickItem> goodRow_, salerRow_;
  QPointer<TextFieldItem> countField_;
};

}  // namespace tallora
