/*
 * Edits the prices and points of a service per card type: one value across all card types, the
 * four values of one card type, or a table of every row. Each page takes its rows from its route,
 * works on a copy, and returns the result to its opener through the navigator as a QVariant, which
 * must be read back as the same type. The two form pages describe their inputs in fieldSpecs and
 * look them up again by key in savePrices, so the keys in both must agree.
 */
#include "ui/pages/catalogue/service_price_pages.h"

#include <QPointer>

#include "core/global/global_info.h"
#include "core/utils/number_ex.h"
#include "ui/framework/base_list_item.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/routers/navigator_utils.h"

namespace tallora {

namespace {

// Whether a card type takes a price of its own: stored-value, points and equity cards (a
// card type the session does not know keeps its field, one without a kind is a stored-value
// card); discount, once and time cards price by their own rules.
bool takesOwnPrice(qint64 gradeId) {
  // The first grade with the id decides, and a grade without an id is compared as 0.
  for (const CustomerGradeEntity& g : GlobalInfo::grades) {
    if (g.id.value_or(0) != gradeId) continue;
    const CardType kind = g.cardType.value_or(CardType::NORMAL);
    return kind == CardType::NORMAL || kind == CardType::POINTS || kind == CardType::EQUITY_CARD;
  }
  return true;
}

// Ties a field to its card type: id 7 gives "grade_7". Writing and reading both go through here,
// so rows with the same gradeId would share one key.
QString gradeKey(qint64 gradeId) { return QStringLiteral("grade_") + QString::number(gradeId); }

}  // namespace

// ---- one value for every card type ----

CustomerGradePriceEditPage::CustomerGradePriceEditPage(CustomerGradePriceEditRoute route, QWidget* parent)
    : PriceFieldsPage(kindTitle(route.type), route.action == PageMode::kViewing, parent), type_(route.type), rows_(std::move(route.rows)) {
  setObjectName(QStringLiteral("CustomerGradePriceEditPage"));
}

// Static because the constructor needs the title for the base class, before type_ is set.
QString CustomerGradePriceEditPage::kindTitle(int type) {
  switch (type) {
    case 0: return QStringLiteral("单次价格");
    case 1: return QStringLiteral("单次积分");
    case 2: return QStringLiteral("半次价格");
    default: return QStringLiteral("半次积分");
  }
}

// Fields follow the order of the rows. For a stored-value card and a time card, type_ 2 gives one
// field, as the time card takes no price of its own, while type_ 3 gives two, since the points
// kinds skip no row.
QList<PriceFieldSpec> CustomerGradePriceEditPage::fieldSpecs() const {
  QList<PriceFieldSpec> specs;
  for (const PriceEditAllEntity& r : rows_) {
    PriceFieldSpec s;
    s.key = gradeKey(r.gradeId);
    s.label = r.gradeName;
    if (isPriceKind()) {
      if (!takesOwnPrice(r.gradeId)) continue;
      s.text = doubleEx::toStrWithSuffix(type_ == 0 ? r.price : r.halfPrice);
      s.hint = type_ == 0 ? QStringLiteral("请填写单次价格") : QStringLiteral("请填写半次价格");
      s.keyboard = KeyboardType::decimal;
      s.maxLength = 9;
    } else {
      s.text = QString::number(type_ == 1 ? r.points : r.halfPoints);
      s.hint = type_ == 1 ? QStringLiteral("请填写单次积分") : QStringLiteral("请填写半次积分");
      s.keyboard = KeyboardType::number;
      s.maxLength = 30;
    }
    specs.append(s);
  }
  return specs;
}

// Starts from all the given rows and overwrites just the value type_ selects: with type_ 2
// halfPrice changes, while price, points and halfPoints go back as they came. The number and order
// of rows stay the same.
void CustomerGradePriceEditPage::savePrices() {
  QList<PriceEditAllEntity> out = rows_;
  for (PriceEditAllEntity& r : out) {
    const TextEditController* f = field(gradeKey(r.gradeId));
    if (!f) continue;  // a card type without a field keeps its value
    switch (type_) {
      case 0: r.price = moneyOf(f); break;
      case 1: r.points = wholeOf(f); break;
      case 2: r.halfPrice = moneyOf(f); break;
      default: r.halfPoints = wholeOf(f); break;
    }
  }
  NavigatorUtils::goBackWithParams(this, QVariant::fromValue(out));
}

// ---- the four values of one card type ----

ServicePriceEditPage::ServicePriceEditPage(PriceEditRoute route, QWidget* parent)
    : PriceFieldsPage(QStringLiteral("积分和价格设置"), route.action == PageMode::kViewing, parent),
      alongHalf_(route.alongHalf),
      row_(std::move(route.row)) {
  setObjectName(QStringLiteral("ServicePriceEditPage"));
  keepPlainTitle();  // "积分和价格设置" already says it
}

QList<PriceFieldSpec> ServicePriceEditPage::fieldSpecs() const {
  // The half values keep their starting text when they are not shown, so they come back.
  return {
      {QStringLiteral("price"), QStringLiteral("单次价格"), doubleEx::toStr(row_.price),
       QStringLiteral("请填写单次价格"), KeyboardType::decimal, 9, true},
      {QStringLiteral("points"), QStringLiteral("单次积分"), QString::number(row_.points),
       QStringLiteral("请填写单次积分"), KeyboardType::number, 9, true},
      {QStringLiteral("halfPrice"), QStringLiteral("半次价格"), doubleEx::toStr(row_.halfPrice),
       QStringLiteral("请填写半次价格"), KeyboardType::decimal, 6, alongHalf_},
      {QStringLiteral("halfPoints"), QStringLiteral("半次积分"), QString::number(row_.halfPoints),
       QStringLiteral("请填写半次积分"), KeyboardType::number, 6, alongHalf_},
  };
}

// Builds a fresh row, so beyond the card type's id and name and the four values the entity keeps
// its defaults. The half fields are read even when alongHalf_ is false, which relies on fieldSpecs
// listing them in both cases.
void ServicePriceEditPage::savePrices() {
  PriceEditAllEntity out;
  out.gradeId = row_.gradeId;
  out.gradeName = row_.gradeName;
  out.price = moneyOf(field(QStringLiteral("price")));
  out.points = wholeOf(field(QStringLiteral("points")));
  out.halfPrice = moneyOf(field(QStringLiteral("halfPrice")));
  out.halfPoints = wholeOf(field(QStringLiteral("halfPoints")));
  NavigatorUtils::goBackWithParams(this, QVariant::fromValue(out));
}

// ---- the table of every card type ----

void ServicePriceEditMainPresenter::requestData(int page) {
  // Whatever page is asked for, the answer is the same full list, wrapped as a successful envelope
  // so that it takes the loadData path of a server list.
  Q_UNUSED(page);
  BaseEntity<PriceEditAllEntity> e;
  e.code = 200;
  e.items = rows_;
  loadData(e);
}

ServicePriceMainEditPage::ServicePriceMainEditPage(PriceMainEditRoute route, QWidget* parent)
    : BaseMainPageState(parent), action_(route.action), alongHalf_(route.alongHalf), rows_(std::move(route.rows)) {
  setObjectName(QStringLiteral("ServicePriceMainEditPage"));
}


EditRoute ServicePriceMainEditPage::getEditRoute() {
  return PriceEditRoute{.alongHalf = alongHalf_};
}

QWidget* ServicePriceMainEditPage::createBuildItem(int index) {
  const PriceEditAllEntity* row = rowAt(index);
  if (!row) return nullptr;
  BaseListItem::Options o;
  o.item = row;
  o.title = row->gradeName;
  // The menu may be tapped after the list has changed, so the handler keeps its own copy of the
  // row instead of the pointer from rowAt.
  const PriceEditAllEntity copy = *row;
  o.onTapMenu = [this, copy, index] {
    if (mounted()) onTapMenu(copy, index);
  };
  return new BaseListItem(std::move(o));
}

QWidget* ServicePriceMainEditPage::buildFooter() {
  if (viewing()) return nullptr;
  auto* b = new MyButton(QStringLiteral("保存"));
  b->setMinWidth(MyButton::kFullWidth);
  b->setOnPressed([this] {
    _onSave();
  });
  return b;
}

// The row's form opens with this page's own action.
void ServicePriceMainEditPage::onTapEdit(const PriceEditAllEntity& item, int index) {
  if (viewing()) return;
  onTapEditWithAction(item, index, action_);
}

void ServicePriceMainEditPage::keyCtrlS2SaveData() {
  if (!viewing() && mounted()) _onSave();
}

void ServicePriceMainEditPage::_onSave() {
  if (viewing()) return;
  // The provider holds the rows as the table shows them, while rows_ is still the list the page
  // opened with. Without a loaded list an empty one goes back.
  const QList<PriceEditAllEntity> rows = provider.items ? provider.items->list() : QList<PriceEditAllEntity>();
  NavigatorUtils::goBackWithParams(this, QVariant::fromValue(rows));
}

}  // namespace tallora
