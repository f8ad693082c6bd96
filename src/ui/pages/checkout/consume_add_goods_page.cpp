/*
 * Lets the user fill in one goods line of a bill and returns it to the page that opened it. The
 * widgets hold no line of their own: their callbacks write ids and texts into the form, and the
 * form turns these into a line or a refusing message when saving. The form is opened before the
 * rows are built, because they take their first texts from it. The page stores nothing itself; it
 * closes with an answer, either the finished line or a delete mark, and the opener applies it to
 * its list.
 */
#include "ui/pages/checkout/consume_add_goods_page.h"

#include <QVBoxLayout>

#include "core/enums/others.h"
#include "core/global/global_info.h"
#include "core/utils/string_ex.h"
#include "ui/framework/base_presenter.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/widgets/base_scaffold.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/text_field_item.h"
#include "ui/widgets/toast.h"

namespace tallora {
namespace {

// Adds nothing to its base: the page sends no requests, but createPresenter() still has to supply
// an object.
class NoPresenter : public BasePresenter {};

}  // namespace

// The defaults of a new line go into `item` first, and the row ids and texts are then derived from
// it, so new and stored lines share the same path below.
void GoodsLineForm::open(PageMode mode, const SupplyDetailEntity& line) {
  action = mode;
  item = SupplyDetailEntity::fromJson(line.toJson());
  if (action == PageMode::kAdd) {
    item.goodCount = 1;
    item.goodId = GlobalInfo::goods.isEmpty() ? 0 : GlobalInfo::goods.first().id.value_or(0);
    item.employeeId = 0;
  }
  countText = QString::number(item.goodCount);
  goodId = item.goodId;
  // Id 0 means no goods, as when the session has none; it is not looked up and the row shows the
  // prompt instead.
  const auto named = item.goodId != 0 ? GlobalInfo::findGoodNameWithCountById(item.goodId) : std::nullopt;
  goodText = named.value_or(QStringLiteral("点击选择"));
  salerId = item.employeeId;
  const QString saler = item.employeeId != 0 ? GlobalInfo::findEmployeeNameById(item.employeeId) : QString();
  salerText = saler.isEmpty() ? QStringLiteral("不指定") : saler;
}

// The checks run in order and the first failure is returned. " 3 " is trimmed and passes as 3,
// while "", "0" and "2.5" get the count message.
std::variant<SupplyDetailEntity, QString> GoodsLineForm::save() const {
  if (goodId <= 0) return QStringLiteral("请选择商品");
  bool ok = false;
  const qint64 n = countText.trimmed().toLongLong(&ok);
  if (!ok || n <= 0) return QStringLiteral("请选择商品数量");
  // The first stock row of the goods decides, and a missing count is read as 0. With 2 in stock a
  // count of 2 passes and 3 is refused; goods without a stock row are not limited here.
  for (const SupplyExpenseEntity& stock : GlobalInfo::allGoodsStatus) {
    if (stock.goodId != goodId) continue;
    if (stock.goodCount.value_or(0) < n) return QStringLiteral("商品数量不足，请选择其他商品！");
    break;
  }
  // Starts from the opened line, so fields without a row on this page keep their values.
  SupplyDetailEntity out = item;
  out.goodId = goodId;
  // The goods' own name: the stock belongs to the row only.
  out.gname = GlobalInfo::findGoodNameById(goodId).value_or(goodText);
  out.goodCount = n;
  out.employeeId = salerId;
  out.ename = salerText;
  return out;
}

ConsumeAddGoodsPage::ConsumeAddGoodsPage(ConsumeAddGoodsRoute route, QWidget* parent) : BasePage(parent) {
  setObjectName(QStringLiteral("ConsumeAddGoodsPage"));
  const PageMode action = route.action;
  form_.open(action, route.line);
  const bool viewing = action == PageMode::kViewing;

  auto* body = new QWidget();
  auto* col = new QVBoxLayout(body);
  col->setContentsMargins(16, 16, 16, 16);
  col->setSpacing(8);
  goodRow_ = new ClickItem(QStringLiteral("商品"), form_.goodText, [this] { selectGoods(); }, {.enabled = !viewing});
  col->addWidget(goodRow_);
  count_ = new TextEditController(QStringLiteral("count"), QStringLiteral("商品数量"),
                                  {.enabled = !viewing, .keyboardType = KeyboardType::number, .maxLength = 5,
                                   .text = form_.countText},
                                  this);
  countField_ = new TextFieldItem(count_, {.focusSelectAll = true,
                                           .onChanged = [this](const QString& t) { form_.countText = t; },
                                           .onMoreTap = [this] { selectCount(); },
                                           .onMoreTapLabel = QStringLiteral("数量下拉列表"),
                                           .stepMaxNumber = 10,
                                           .stepMinNumber = 1,
                                           .stepNumber = 1});
  col->addWidget(countField_);
  salerRow_ = new ClickItem(QStringLiteral("销售人员"), form_.salerText, [this] { selectSaler(); });
  col->addWidget(salerRow_);
  auto* saveButton = new MyButton(StringEx::withCtrlS(QStringLiteral("保存")));
  saveButton->setOnPressed([this] { save(); });
  col->addWidget(saveButton);
  col->addStretch(1);

  MyAppBar::Options bar;
  bar.title = action == PageMode::kAdd ? QStringLiteral("添加商品") : QStringLiteral("编辑商品");
  if (action != PageMode::kAdd) {
    bar.actionName = QStringLiteral("删除");
    // The opener removes the line when it receives this value; nothing is deleted here.
    bar.onPressed = [this] { NavigatorUtils::goBackWithParams(this, QVariant::fromValue(OperationType::DELETE)); };
  }
  BaseScaffold::Options so;
  so.appBar = new MyAppBar(std::move(bar));
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(new BaseScaffold(body, so));
}

BasePresenter* ConsumeAddGoodsPage::createPresenter() { return new NoPresenter(); }

void ConsumeAddGoodsPage::selectGoods() {
  if (form_.action == PageMode::kViewing) return;
  DialogSelectUtils::showGoodsSelectDialog(this, [this](const ObjectItemEntity& row) {
    form_.goodId = row.id.value_or(0);
    form_.goodText = row.item.value_or(QString());
    goodRow_->setContent(form_.goodText);
  });
}

void ConsumeAddGoodsPage::selectCount() {
  if (form_.action == PageMode::kViewing) return;
  DialogSelectUtils::showGoodsCountSelectDialog(this, [this](std::optional<qint64> n) {
    // No choice leaves the count as it was.
    if (!n) return;
    countField_->updateText(QString::number(*n));
    form_.countText = QString::number(*n);
  });
}

void ConsumeAddGoodsPage::selectSaler() {
  DialogSelectUtils::showServiceEmployeeSelectDialog(
      true, QStringLiteral("销售人员"), this, [this](std::optional<EmployeeItemEntity> e) {
        // Here no choice is a valid answer: it sets the seller back to 0, shown as "不指定".
        form_.salerId = e ? e->id.value_or(0) : 0;
        const QString text = e ? e->item.value_or(QString()) : QString();
        form_.salerText = text.isEmpty() ? QStringLiteral("不指定") : text;
        salerRow_->setContent(form_.salerText);
      });
}

void ConsumeAddGoodsPage::save() {
  // Reads the field once more, so the check covers what it holds now, also when Ctrl+S triggers
  // the save.
  form_.countText = count_->getText();
  const auto result = form_.save();
  if (const QString* message = std::get_if<QString>(&result)) {
    Toast::show(*message);
    return;
  }
  // The line is taken out of the variant first, because the opener recognises the answer by its
  // exact type.
  NavigatorUtils::goBackWithParams(this, QVariant::fromValue(std::get<SupplyDetailEntity>(result)));
}

}  // namespace tallora
