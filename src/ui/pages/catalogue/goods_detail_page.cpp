/*
 * Edits one line of the goods counter's bill and hands the result back to the opener. openLine()
 * derives goods, count and seller from the line before the controls are built from them; after
 * that, a change of goods or count goes through getPrice(), which recomputes both totals and ends
 * in refresh(). save() returns a SupplyExpenseEntity and onTapDelete() an OperationType, and
 * GoodsLinesPage tells the two apart by type.
 */
#include "ui/pages/catalogue/goods_detail_page.h"

#include <QVBoxLayout>

#include "core/catalogue/good_utils.h"
#include "core/global/global_info.h"
#include "core/utils/number_ex.h"
#include "core/utils/string_ex.h"
#include "ui/framework/date_search_dialog.h"
#include "ui/framework/delete_question.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/page_wait.h"
#include "ui/widgets/base_scaffold.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/layout_pieces.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/text_field_item.h"
#include "ui/widgets/toast.h"

namespace tallora {

GoodDetailEditPage::GoodDetailEditPage(GoodDetailRoute route, QWidget* parent)
    : BasePage(parent), pointsEx_(route.pointsEx), action_(route.action), gradeId_(route.selectGradeId), line_(std::move(route.line)) {
  setObjectName(QStringLiteral("GoodDetailEditPage"));
}

QString GoodDetailEditPage::title() const {
  return action_ == 2 ? QStringLiteral("添加商品") : QStringLiteral("商品编辑");
}

void GoodDetailEditPage::initState() {
  BasePage::initState();
  // Has to run before the controls are created, since they take count, goodsLabel and seller as
  // their first contents.
  openLine();
  num_ = new TextEditController(QStringLiteral("num"), QStringLiteral("商品数量"),
                                {.keyboardType = KeyboardType::number, .maxLength = 6, .text = QString::number(count)},
                                this);
  goodsRow_ = new ClickItem(QStringLiteral("商品"), goodsLabel, [this] {
    pickGoods();
  });
  totalRow_ = new ClickItem(pointsEx_ ? QStringLiteral("积分") : QStringLiteral("价格"), QString(), {});
  sellerRow_ = new ClickItem(QStringLiteral("销售人员"), seller.item.value_or(QString()), [this] {
    pickSeller();
  });
  auto* saveButton = new MyButton(StringEx::withCtrlS(QStringLiteral("保存")));
  saveButton->setMinWidth(MyButton::kFullWidth);
  saveButton->setOnPressed([this] {
    save();
  });
  MyAppBar::Options bo;
  bo.title = title();
  if (action_ == 1) {
    bo.actionName = QStringLiteral("删除");
    bo.onPressed = [this] {
      whileOpen(this, onTapDelete());
    };
  }
  auto* scroll = new MyScrollView({goodsRow_, new TextFieldItem(num_, countOptions()), totalRow_, sellerRow_}, QMargins(),
                                  Qt::AlignLeft, saveButton);
  BaseScaffold::Options so;
  so.appBar = new MyAppBar(std::move(bo));
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(new BaseScaffold(scroll, so));
  // Comes last because it ends in refresh(), which checks goodsRow_ alone but writes to totalRow_
  // and sellerRow_ too.
  getPrice();
}

void GoodDetailEditPage::openLine() {
  const QList<SupplyExpenseEntity> goods = GoodUtils::getStoreGoods();
  if (!goods.isEmpty()) {
    // A new line that already names its goods is looked up like an existing one. If the goods
    // aren't in the stock list, storeGood stays empty, the label shows a stock of 0 and save()
    // refuses the line.
    if (action_ == 2 && line_.goodId.value_or(0) == 0) {
      storeGood = goods.first();
    } else {
      for (const SupplyExpenseEntity& g : goods)
        if (g.goodId == line_.goodId) {
          storeGood = g;
          break;
        }
    }
  }
  // Employee id 0 stands for no seller; the name on the line is then ignored in favour of 不指定.
  const qint64 sellerId = line_.employeeId.value_or(0);
  seller.id = sellerId;
  seller.item = sellerId != 0 ? line_.item.value_or(QString()) : QStringLiteral("不指定");
  count = line_.goodCount.value_or(1);
  if (storeGood) goodsLabel = storeGood->findGname() + QStringLiteral("(库存:") +
                              QString::number(storeGood->goodCount.value_or(0)) + QLatin1Char(')');
  else goodsLabel = QStringLiteral("(库存:0)");
}

TextFieldItemOptions GoodDetailEditPage::countOptions() {
  TextFieldItemOptions no;
  no.onChanged = [this](const QString& t) {
    // setCount() holds this flag while it writes the field, so its own text isn't handled as
    // typing.
    if (syncing_) return;
    bool ok = false;
    const qint64 n = t.trimmed().toLongLong(&ok);
    // Text that isn't a whole number counts as 0: "12" gives 12, an empty field 0. The totals then
    // drop to zero and save() refuses.
    count = ok ? n : 0;
    getPrice();
  };
  no.onMoreTap = [this] {
    DialogSelectUtils::showGoodsCountSelectDialog(this, [this](std::optional<qint64> n) {
      if (n) setCount(*n);
    });
  };
  no.onMoreTapLabel = QStringLiteral("数量下拉列表");
  no.stepMinNumber = 1;
  no.stepMaxNumber = 10;
  no.stepNumber = 1;
  no.focusSelectAll = true;
  return no;
}

void GoodDetailEditPage::dispose() { BasePage::dispose(); }

void GoodDetailEditPage::refresh() {
  if (!goodsRow_) return;
  goodsRow_->setContent(goodsLabel);
  totalRow_->setContent(pointsEx_ ? QString::number(pointsTotal) : doubleEx::toMoney(amount));
  sellerRow_->setContent(seller.item.value_or(QString()));
}

void GoodDetailEditPage::getPrice() {
  if (storeGood) {
    // Quoted for one piece and multiplied here: 12.50 and 20 points each at a count of 3 give
    // 37.50 and 60. storeGood keeps the unit values, amount and pointsTotal the totals.
    const PriceQuote q = GlobalInfo::findGoodsPriceByGradeId(gradeId_, storeGood->goodId.value_or(0), 1);
    storeGood->price = q.fullAmount;
    storeGood->points = q.points;
    amount = q.fullAmount * count;
    pointsTotal = q.points * count;
  } else {
    amount = Money();
    pointsTotal = 0;
  }
  refresh();
}

void GoodDetailEditPage::chooseGoods(const SupplyExpenseEntity& stock) {
  storeGood = stock;
  goodsLabel = stock.findGname() + QStringLiteral("(库存:") + QString::number(stock.goodCount.value_or(0)) +
               QLatin1Char(')');
  getPrice();
}

void GoodDetailEditPage::chooseSeller(qint64 id, const QString& name) {
  seller.id = id;
  seller.item = id != 0 ? name : QStringLiteral("不指定");
  // The seller has no influence on the price, so redrawing is enough.
  refresh();
}

void GoodDetailEditPage::setCount(qint64 n) {
  count = n;
  if (num_) {
    syncing_ = true;
    num_->setText(QString::number(n));
    syncing_ = false;
  }
  getPrice();
}

void GoodDetailEditPage::pickGoods() {
  DateSearchDialog::showGoodStats(this, [this](const ObjectItemEntity& row) {
    // A row with any other payload is ignored, and the goods chosen before stay.
    if (const SupplyExpenseEntity* stock = row.entityAs<SupplyExpenseEntity>()) chooseGoods(*stock);
  });
}

void GoodDetailEditPage::pickSeller() {
  DateSearchDialog::showEmployees(
      this,
      [this](const ObjectItemEntity& row) {
        // A payload that isn't a qint64 becomes 0, which chooseSeller() shows as 不指定.
        const qint64 id = payloadAs<qint64>(row.entity).value_or(0);
        chooseSeller(id, row.item.value_or(QString()));
      },
      true, true, true);
}

void GoodDetailEditPage::save() {
  // What the field shows counts, however it was typed (an empty field is 0).
  if (num_) {
    bool ok = false;
    const qint64 typed = num_->getText().trimmed().toLongLong(&ok);
    // Goes through setCount() so that amount and pointsTotal are recomputed before they are copied
    // into the line below.
    if ((ok ? typed : 0) != count) setCount(ok ? typed : 0);
  }
  if (!storeGood) {
    Toast::show(QStringLiteral("商品为空"));
    return;
  }
  if (count == 0) {
    Toast::show(QStringLiteral("商品数量不能为空"));
    return;
  }
  // Starting from the opener's line keeps the fields that aren't edited here, such as gradeId.
  SupplyExpenseEntity line = line_;
  line.goodId = storeGood->goodId;
  line.goodCount = count;
  // totalCount is the stock as known here, not the quantity sold: 5 pieces out of 20 give
  // goodCount 5 and totalCount 20.
  line.totalCount = storeGood->goodCount.value_or(0);
  line.gname = storeGood->findGname();
  line.shouldPay = amount;
  line.points = pointsTotal;
  line.item = seller.item;
  line.employeeId = seller.id.value_or(0);
  // The count isn't compared with the stock on this page. The opener does that in takeLine() and
  // can reopen the editor with this same line.
  NavigatorUtils::goBackWithParams(this, QVariant::fromValue(line));
}

// Returns no line, just the DELETE marker; the opener remembers which index it opened. Declining
// the question leaves the editor open.
QCoro::Task<> GoodDetailEditPage::onTapDelete() {
  auto asking = pageAsk(this, QString(), deleteQuestion(QStringLiteral("商品"), line_.gname.value_or(QString())));
  if (co_await asking) NavigatorUtils::goBackWithParams(this, QVariant::fromValue(OperationType::DELETE));
}

}  // namespace tallora
