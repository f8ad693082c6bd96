/*
 * Adds or edits a goods row of a work order and works out the commission that goes with it. Setup
 * picks a starting good from the shared goods list, and the pickers then replace the good, count
 * or seller held by the page. Saving checks the good, the count and the stock in that order,
 * writes the choices into the working copy, computes the commission from them and closes with the
 * copy. Until then the good being shown and the good in the copy can differ.
 */
#include "ui/pages/work_order/work_order_add_goods_page.h"

#include <QVBoxLayout>
#include <cmath>

#include "core/enums/others.h"
#include "core/global/global_info.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/utils.h"
#include "ui/pages/work_order/work_order_rules.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/text_field_item.h"
#include "ui/widgets/toast.h"

namespace tallora {

namespace {

// The pointer leads into the shared goods list, so it is copied from at once and not kept. Null
// means the good is not in the list.
const SupplyGoodEntity* cachedGood(const std::optional<qint64>& id) {
  for (const SupplyGoodEntity& g : GlobalInfo::goods)
    if (g.id == id) return &g;
  return nullptr;
}

// This text can carry the stock count beside the name, so it is for display and is not written to
// the row.
QString goodText(const std::optional<qint64>& id) {
  const QString t = GlobalInfo::findGoodNameWithCountById(id).value_or(QString());
  return t.isEmpty() ? QStringLiteral("点击选择") : t;
}

}  // namespace

WorkOrderAddGoodsPage::WorkOrderAddGoodsPage(WorkOrderAddGoodsRoute route, QWidget* parent)
    : LinePage(parent), action_(route.action), gradeId_(route.gradeId), copy_(work_order::copyOf(route.row)) {}

WorkOrderAddGoodsPage::~WorkOrderAddGoodsPage() = default;

void WorkOrderAddGoodsPage::initState() {
  LinePage::initState();
  count_ = field(QStringLiteral("count"), QStringLiteral("商品数量"), {.keyboardType = KeyboardType::number, .maxLength = 5});
  const SupplyGoodEntity* first = GlobalInfo::goods.isEmpty() ? nullptr : &GlobalInfo::goods.first();
  // A new row starts with one piece of the first cached good and no seller. With an empty goods
  // list the id is 0 and good_ stays unset, which save refuses.
  if (action_ == PageMode::kAdd) {
    copy_.serviceCount = 1.0;
    copy_.goodId = first ? first->id.value_or(0) : 0;
    copy_.gname = first ? first->name : std::nullopt;
    copy_.saler.reset();
    if (first) good_ = *first;
    goodText_ = goodText(copy_.goodId);
    count_->setText(QStringLiteral("1"));
  } else if (const SupplyGoodEntity* g = cachedGood(copy_.goodId)) {
    // A copy is kept, so the page does not depend on the list staying as it is.
    good_ = *g;
    goodText_ = goodText(g->id);
    // The field shows whole pieces: 2.7 becomes "2", and 0 or a negative count becomes "1".
    count_->setText(QString::number(copy_.serviceCount > 0 ? static_cast<qint64>(copy_.serviceCount) : 1));
  } else {
    // The row's good is no longer cached, so the first good is offered with count 1. copy_ keeps
    // the old good until save.
    if (first) good_ = *first;
    goodText_ = first ? goodText(first->id) : QStringLiteral("点击选择");
    count_->setText(QStringLiteral("1"));
  }
  if (copy_.saler) saler_ = *copy_.saler;

  QVBoxLayout* fl = beginForm(-1);
  goodsRow_ = addClick(QStringLiteral("商品"), [this] { onTapSelectGoods(); });
  countField_ =
      line_page::countField(count_, 1, QStringLiteral("数量下拉列表"), [this] { onTapSelectGoodsCount(); });
  fl->addWidget(countField_);
  salerRow_ = addClick(QStringLiteral("销售人员"), [this] { onTapSelectServiceEmployee(); });

  std::function<void()> onDelete;
  if (action_ == PageMode::kEditing) {
    // The question names the good the row came with, even if another has been picked since,
    // because copy_.gname changes only on save.
    onDelete = [this] {
      Utils::showConfirmDialog(this, QStringLiteral("Tallora通用版"),
                               QStringLiteral("确定要删除商品") + copy_.gname.value_or(QString()), [this] {
                                 NavigatorUtils::goBackWithParams(this, QVariant::fromValue(OperationType::DELETE));
                               });
    };
  }
  endForm(action_ == PageMode::kAdd ? QStringLiteral("添加商品") : QStringLiteral("编辑商品"), std::move(onDelete), {.scrolls = false});
  // Needs goodsRow_ and salerRow_, so it comes after both have been added.
  refresh();
}

void WorkOrderAddGoodsPage::refresh() {
  goodsRow_->setContent(goodText_);
  salerRow_->setContent(saler_ && saler_->item ? *saler_->item : QStringLiteral("点击选择"));
}

void WorkOrderAddGoodsPage::onTapSelectGoods() {
  DialogSelectUtils::showGoodsSelectDialog(this, [this](const ObjectItemEntity& row) {
    const auto g = payloadAs<SupplyGoodEntity>(row.entity);
    // A dialog row whose payload is not a good leaves the earlier choice in place.
    if (!g) return;
    good_ = *g;
    goodText_ = g->name.value_or(QString());
    refresh();
  });
}

void WorkOrderAddGoodsPage::onTapSelectGoodsCount() {
  DialogSelectUtils::showGoodsCountSelectDialog(this, [this](std::optional<qint64> n) {
    // Closing the dialog without a number keeps the typed count.
    if (n) countField_->updateText(QString::number(*n));
  });
}

void WorkOrderAddGoodsPage::onTapSelectServiceEmployee() {
  DialogSelectUtils::showServiceEmployeeSelectDialog(true, QStringLiteral("销售人员"), this,
                                                     [this](std::optional<EmployeeItemEntity> e) {
                                                       // An empty choice clears the seller; the row returns
                                                       // to "点击选择" and save writes none.
                                                       saler_ = e;
                                                       refresh();
                                                     });
}

void WorkOrderAddGoodsPage::save() {
  if (!good_ || good_->id.value_or(0) <= 0) {
    Toast::show(QStringLiteral("请选择商品"));
    return;
  }
  const double count = count_->doubleValue();
  // Written as a negation so that a count that is not a number is refused along with 0 and
  // negative ones.
  if (!(count > 0)) {
    Toast::show(QStringLiteral("请选择商品数量"));
    return;
  }
  // The first stock record of the good decides. With 3 in stock a count of 3 passes and 4 is
  // refused; a record without a count is taken as 0 and refuses every count. A good with no record
  // at all is not limited.
  for (const SupplyExpenseEntity& stock : GlobalInfo::allGoodsStatus) {
    if (stock.goodId != good_->id) continue;
    if (count > double(stock.goodCount.value_or(0))) {
      Toast::show(QStringLiteral("商品数量不足，请选择其他商品！"));
      return;
    }
    break;
  }
  // The goods item's own name: the shown text may carry the stock count.
  copy_.gname = good_->name;
  // Has to be set before the price lookup below, which reads the id from copy_.
  copy_.goodId = good_->id.value_or(0);
  copy_.serviceCount = count;
  if (saler_)
    copy_.saler = *saler_;
  else
    copy_.saler.reset();
  // Taken from the page's own copy of the good, with 0 when there is none, so the cache update
  // that follows does not affect it.
  const double c = good_->commission.value_or(0);
  if (const auto it = std::find_if(GlobalInfo::goods.begin(), GlobalInfo::goods.end(),
                                   [this](const SupplyGoodEntity& g) { return g.id == good_->id; });
      it != GlobalInfo::goods.end() && !it->commission)
    it->commission = 0.0;
  // Type 0 is a fixed amount in yuan for each piece: 3 pieces at 2.5 give 7.5 yuan. Otherwise the
  // value is a percentage of the price paid.
  if (good_->commType == 0) {
    copy_.commission = Money::fromYuan(count * c);
  } else {
    // The price depends on the customer grade from the route and on whole pieces only, so a count
    // of 2.9 is looked up as 2, while the row itself keeps 2.9.
    const Money price =
        GlobalInfo::findGoodsPriceByGradeId(gradeId_, copy_.goodId, static_cast<qint64>(std::trunc(count))).payAmount;
    copy_.commission = price.percent(c);
  }
  NavigatorUtils::goBackWithParams(this, QVariant::fromValue(copy_));
}

}  // namespace tallora
