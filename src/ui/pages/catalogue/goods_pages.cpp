/*
 * Shows the goods catalogue and edits its items, with a price and a points value for each card
 * type. Session caches in GlobalInfo supply the list and the starting values. The editor holds its
 * own copies of the price and points maps, lends them to a sub-page through route arguments, and
 * takes a map back as the navigation result, so a sub-page's change reaches the server only with
 * the editor's save. After the server accepts that save, the caches are brought up to date first
 * and the saved item is then returned to the page that opened the editor. The card type list with
 * its row editor works the same way on a working list, handing back values without sending a
 * request itself.
 */
#include "ui/pages/catalogue/goods_pages.h"

#include <QVBoxLayout>
#include <cmath>

#include "core/endpoints/catalogue_endpoints.h"
#include "core/endpoints/store_endpoints.h"
#include "core/global/boss_option_util.h"
#include "core/global/global_info.h"
#include "core/global/store_option_util.h"
#include "core/utils/number_ex.h"
#include "core/utils/string_ex.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/page_wait.h"
#include "ui/framework/utils.h"
#include "ui/pages/base/bound_rows.h"
#include "ui/widgets/base_scaffold.h"
#include "ui/widgets/focus_text.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/layout_pieces.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/text_field.h"
#include "ui/widgets/text_field_item.h"
#include "ui/widgets/toast.h"

namespace tallora {

using namespace catalogue_rows;

namespace {

// The loops that build price and points tables from GlobalInfo::grades skip these card types, so
// they get no entry, no field and no zero price warning.
bool isOnceCard(const CustomerGradeEntity& g) { return g.cardType == CardType::ONCE_CARD; }

// The result points into GlobalInfo::grades and holds only while that list is unchanged, so use it
// at once and do not keep it across a wait. An id that no card type has gives null.
const CustomerGradeEntity* gradeOf(qint64 id) {
  for (const CustomerGradeEntity& g : GlobalInfo::grades)
    if (g.id == id) return &g;
  return nullptr;
}

// The cached row of the goods item in the card type's price table.
const GradeGoodPricePriceGradeQueries* cachedRow(qint64 gradeId, qint64 goodId) {
  for (const GradeGoodPriceEntity& e : GlobalInfo::goodPrices) {
    // An entry without rows is passed over, so a later entry of the same card type can still
    // answer.
    if (e.gradeId != gradeId || !e.priceGradeQueries) continue;
    for (const GradeGoodPricePriceGradeQueries& q : *e.priceGradeQueries)
      if (q.pid == goodId) return &q;
    // The first entry of the card type that has rows decides: an item absent from it is not looked
    // for in later entries.
    return nullptr;
  }
  return nullptr;
}

QString commTypeText(qint64 type) { return type != 0 ? QStringLiteral("按百分比") : QStringLiteral("按固定金额"); }

// A decimal field: 0 when empty or unreadable.
double decimalOf(const TextEditController* f) {
  bool ok = false;
  const double v = f ? f->getText().trimmed().toDouble(&ok) : 0.0;
  return ok && std::isfinite(v) ? v : 0.0;
}

}  // namespace

namespace goods_form {

// Gives one entry per card type in the order of GlobalInfo::grades, with zero where no cached row
// or price exists. A new item has goodId 0, which skips the lookup, so all its prices start at
// zero. zeroPriceQuestion relies on these zero entries being present: it sees only what is in the
// map.
GoodsPriceMap initialPrices(qint64 goodId) {
  GoodsPriceMap out;
  for (const CustomerGradeEntity& g : GlobalInfo::grades) {
    if (isOnceCard(g)) continue;
    const qint64 id = g.id.value_or(0);
    const GradeGoodPricePriceGradeQueries* row = goodId != 0 ? cachedRow(id, goodId) : nullptr;
    out.append({id, row ? row->price.value_or(Money()) : Money()});
  }
  return out;
}

// Walks the same list with the same skip as initialPrices, so both maps cover the same card types
// in the same order.
GoodsPointsMap initialPoints(qint64 goodId) {
  GoodsPointsMap out;
  for (const CustomerGradeEntity& g : GlobalInfo::grades) {
    if (isOnceCard(g)) continue;
    const qint64 id = g.id.value_or(0);
    const GradeGoodPricePriceGradeQueries* row = goodId != 0 ? cachedRow(id, goodId) : nullptr;
    out.append({id, row ? row->points.value_or(0) : 0});
  }
  return out;
}

// Builds the question from at most three card types priced below 1 fen; the wording after the
// names covers the rest. With prices 0, 0, 5.00, 0 and 0 it names the first, second and fourth,
// then stops before looking at the fifth. With no such price there is no question and the save
// goes on.
std::optional<QString> zeroPriceQuestion(const GoodsPriceMap& prices) {
  QStringList names;
  for (const auto& [id, price] : prices) {
    if (names.size() == 3) break;
    if (price.fen() < 1) names << GlobalInfo::findGradeNameById(id);
  }
  if (names.isEmpty()) return std::nullopt;
  return names.join(QStringLiteral("、")) + QStringLiteral("等类型的用户购买此商品的价格为0，您确定要使用提交此数据吗？");
}

// Gives text, not a JSON object, because the form carries the map as a string field. Amounts are
// written in yuan, while the zero price check above counts in fen.
QString priceMapText(const GoodsPriceMap& prices) {
  Utils::IntKeyMap m;
  for (const auto& [id, price] : prices) m.append(qMakePair(id, Json(price.toYuan())));
  return Utils::mapIntToJson(m);
}

QString pointsMapText(const GoodsPointsMap& points) {
  Utils::IntKeyMap m;
  for (const auto& [id, value] : points) m.append(qMakePair(id, Json(value)));
  return Utils::mapIntToJson(m);
}

}  // namespace goods_form

// ---- the catalogue ----

void GoodsMainPresenter::requestData(int page) {
  // The rows come from the session's cached list whichever page number is asked for. A saved or
  // deleted item therefore has to be changed in that cache to show up here correctly.
  Q_UNUSED(page);
  listGiven(*this, GlobalInfo::allGoods);
}

GoodsMainPage::GoodsMainPage(QWidget* parent) : BaseMainPageState(parent) {
  setObjectName(QStringLiteral("GoodsMainPage"));
}

// runMenu branches on the ids 0 and -1 given here, so both places must change together. The option
// is read each time the menu is opened, so the text shows the current state.
QList<ObjectItemEntity> GoodsMainPage::menuRows() const {
  const bool on = StoreOptionUtils::getOptionByKey(ZELKIOption::GOODS_DEDUCT_REAL_PAY).toBool();
  return {ObjectItemEntity(0, QStringLiteral("添加商品")),
          ObjectItemEntity(-1, QStringLiteral("商品销售提成按百分比计算实收"),
                           on ? QStringLiteral("已开启") : QStringLiteral("已关闭"))};
}

void GoodsMainPage::onTapAdd() {
  DialogSelectUtils::showListSelectWithItemDialog(this, QStringLiteral("操作菜单"), menuRows(),
                                                  [this](const ObjectItemEntity& r) {
                                                    runMenu(r.id.value_or(0));
                                                  });
}

void GoodsMainPage::runMenu(qint64 entry) {
  if (entry == 0) {
    openEditRoute(getEditRoute(), PageMode::kAdd, QVariant(), [this](const QVariant& result) {
      // The result arrives after the editor closes, by which time this page may no longer be
      // mounted.
      if (mounted()) onAddResult(result);
    });
  } else if (entry == -1 && !switching_) {
    // While switching_ is set, the entry does nothing, so a second tap cannot send the opposite
    // value before the first save has ended.
    whileOpen(this, switchDeductRealPay());
  }
}

QCoro::Task<> GoodsMainPage::switchDeductRealPay() {
  if (!rightOrTell(AllAuth::gm)) co_return;
  QPointer<GoodsMainPage> self(this);  // the option save is no request of the page
  // The new value is the inverse of the stored one and is fixed before the wait, so the text sent
  // and the toast shown afterwards agree.
  const bool on = !StoreOptionUtils::getOptionByKey(ZELKIOption::GOODS_DEDUCT_REAL_PAY).toBool();
  OptionSave save;
  save.requestUrl = endpoints::kStoreSetoption.url();
  switching_ = true;
  auto saving = StoreOptionUtils::saveOptionStringByKey(ZELKIOption::GOODS_DEDUCT_REAL_PAY,
                                                        on ? QStringLiteral("true") : QStringLiteral("false"), save);
  const bool ok = co_await saving;
  // The page may have been destroyed during the wait; the flag below is a member and must not be
  // touched then.
  if (!self) co_return;
  // Cleared after a failed save too, otherwise the menu entry would stay dead for as long as the
  // page is open.
  switching_ = false;
  if (ok) Toast::show(on ? QStringLiteral("已开启") : QStringLiteral("已关闭"));
}

// ---- the editor ----

GoodsEditPage::GoodsEditPage(GoodsEditRoute route, QWidget* parent)
    : BaseUpdateChangeState(parent), action_(route.action), goods_(std::move(route.goods)) {
  setObjectName(QStringLiteral("GoodsEditPage"));
}

BasePresenter* GoodsEditPage::createPresenter() { return new BasePagePresenter(); }

BaseUpdateChangeDateState::AuthMap GoodsEditPage::getAllAuth() const { return {{0, AllAuth::gm}, {1, AllAuth::gm}}; }

QString GoodsEditPage::title() const { return modeTitle(pageMode, QStringLiteral("商品")); }

void GoodsEditPage::initState() {
  BaseUpdateChangeState::initState();
  showPoints = BossOptionUtils::getOptionBoolByKey(QStringLiteral("vip_points_turn_on"));
  remark = item.remark.value_or(QString());
  commType = item.commType;
  const qint64 goodId = item.id.value_or(0);
  prices = goods_form::initialPrices(goodId);
  points = goods_form::initialPoints(goodId);

  auto* name = new TextEditController(QStringLiteral("name"), QStringLiteral("商品名称"),
                                      {.maxLength = 30, .text = item.name.value_or(QString())}, this);
  auto* commission = new TextEditController(
      QStringLiteral("commission"), QStringLiteral("提成额度"),
      {.keyboardType = KeyboardType::decimal, .maxLength = 10, .text = doubleEx::toStrWithSuffix(item.commission)},
      this);
  initControllerMap({name, commission});
  priceRow_ = new ClickItem(QStringLiteral("商品价格"), QString(), [this] {
    _settingPrice(GoodsPriceKind::prices);
  });
  pointsRow_ = new ClickItem(QStringLiteral("商品积分"), QString(), [this] {
    _settingPrice(GoodsPriceKind::points);
  });
  // With points turned off this row is not placed in the form, so the page becomes its parent and
  // deletes it with itself. The row must still exist, because refresh() sets its text either way.
  if (!showPoints) pointsRow_->setParent(this);  // never shown

  // refresh() does nothing while bar_ is null but uses rows_ unchecked, so both must be set before
  // it is called and nothing that could trigger it belongs between them.
  bar_ = makeAppBar(title());
  rows_ = KeyedRows::inScaffold(this, bar_);
  refresh();
  auto* nameRow = findChild<TextFieldItem*>(QStringLiteral("name"));
  if (pageMode == kAdd && nameRow && nameRow->field()) Toast::focus(nameRow->field()->editor(), true);
}

// Runs again after each change of a bound value. Rows are asked for by key, so one that already
// exists keeps its widget and the cursor stays in place; the creating lambdas serve only keys not
// yet present.
void GoodsEditPage::refresh() {
  if (!bar_) return;
  const bool editable = pageMode != kViewing;
  for (TextEditController* c : controllers()) c->setEnabled(editable);
  KeyedRows& rows = *rows_;
  BoundRows bound(this, rows, [this] { refresh(); });
  rows.row<TextFieldItem>(QStringLiteral("name"), [this] { return new TextFieldItem(controller(QStringLiteral("name"))); });
  bound.remark(QStringLiteral("remark"), QStringLiteral("商品说明"), bind(*this, &GoodsEditPage::remark),
               {.hint = QStringLiteral("请填写商品说明")},
               {.enabled = editable,
                .shown = [](const QString& r) { return r.isEmpty() ? QStringLiteral("请填写商品说明") : r; }});
  bound.choice<qint64>(QStringLiteral("commType"), QStringLiteral("提成模式"), bind(*this, &GoodsEditPage::commType),
                       QStringLiteral("提成模式"),
                       {{0, QStringLiteral("按固定金额")}, {1, QStringLiteral("按百分比")}},
                       {.enabled = editable, .shown = [](const qint64& t) { return commTypeText(t); }});
  rows.row<TextFieldItem>(QStringLiteral("commission"), [this] {
    return new TextFieldItem(controller(QStringLiteral("commission")), {.focusSelectAll = true});
  });
  // Both branches use the same key for different widget types. showPoints is read once in
  // initState, which keeps a page on one of them.
  if (showPoints) rows.row<RowSplitItem>(QStringLiteral("prices"), [this] { return new RowSplitItem(priceRow_, pointsRow_); });
  else rows.row<ClickItem>(QStringLiteral("prices"), [this] { return priceRow_; });
  rows.place();
  // The price rows open their pages in every mode, for viewing too.
  for (ClickItem* r : {priceRow_, pointsRow_})
    r->setContent(editable ? QStringLiteral("点击设置") : QStringLiteral("点击查看"));
  bar_->titleText()->setText(title());
}

void GoodsEditPage::chooseCommType(qint64 type) {
  // Any non-zero type is stored as 1, the value that the percentage limit in saveOrUpdate tests
  // for.
  commType = type != 0 ? 1 : 0;
  refresh();
}

// The sub-page works on copies of the maps and opens in this page's mode, so viewing an item also
// views its prices.
void GoodsEditPage::_settingPrice(GoodsPriceKind kind) {
  const bool pointing = kind == GoodsPriceKind::points;
  GoodsPriceArguments args;
  args.prices = prices;
  args.points = points;
  args.action = pageMode;
  args.id = item.id.value_or(0);
  pushRouteResult(this, GoodsGradePriceEditRoute{.action = pageMode, .type = pointing ? 1 : 0, .args = args},
                  [this, pointing](const QVariant& r) {
                    // The type test keeps the current map when the result is empty or of another
                    // kind. A matching map replaces the old one whole; nothing is merged.
                    if (pointing && r.metaType() == QMetaType::fromType<GoodsPointsMap>()) points = r.value<GoodsPointsMap>();
                    if (!pointing && r.metaType() == QMetaType::fromType<GoodsPriceMap>()) prices = r.value<GoodsPriceMap>();
                  });
}

void GoodsEditPage::onSaveOrUpdate() {
  if (pageMode == kViewing || saving_) return;
  whileOpen(this, saveOrUpdate());
}

QCoro::Task<> GoodsEditPage::saveOrUpdate() {
  if (saving_ || pageMode == kViewing) co_return;
  const QString name = controller(QStringLiteral("name"))->getText().trimmed();
  if (name.isEmpty()) {
    Toast::show(QStringLiteral("请输入商品名称"));
    co_return;
  }
  // An empty or unreadable commission counts as 0 and does not stop the save.
  const double commission = decimalOf(controller(QStringLiteral("commission")));
  // The limit applies to percentages only: at type 1, 100 passes and 100.5 is refused, while a
  // fixed amount of 250 at type 0 passes.
  if (commType == 1 && commission > 100) {
    Toast::show(QStringLiteral("百分比提成不能大于100"));
    co_return;
  }
  if (!rightOrTell(AllAuth::gm)) co_return;
  QPointer<GoodsEditPage> self(this);  // a declined question still ends the save
  // The values of this save, whatever the form does while it is asked or sent.
  const GoodsPriceMap sentPrices = prices;
  const GoodsPointsMap sentPoints = points;
  const qint64 sentType = commType;
  const QString sentRemark = remark;
  // Stays set through the question, the request and the success tip, so a second tap during any of
  // them starts no second save. Each early end with the page still open has to clear it.
  saving_ = true;
  if (const std::optional<QString> question = goods_form::zeroPriceQuestion(sentPrices)) {
    auto asking = pageAsk(this, QStringLiteral("温馨提示"), *question);
    const bool yes = co_await asking;
    if (!self) co_return;
    if (!yes) {
      // Declining leaves the form as it was and lets the user correct the prices and save again.
      saving_ = false;
      co_return;
    }
  }

  Json record = Json::object();
  record["name"] = name.toStdString();
  record["remark"] = sentRemark.toStdString();
  record["commtype"] = sentType;
  record["commission"] = commission;
  const bool adding = pageMode == kAdd;
  // The two requests differ in shape. A new item goes as JSON text, the same under both keys,
  // while an update carries its fields at the top level together with the id. Prices and points
  // are added as text to either one.
  Json form = Json::object();
  if (adding) {
    const std::string text = dumpJson(record);
    form["room"] = text;
    form["good"] = text;
  } else {
    form = record;
    form["id"] = item.id.value_or(0);
  }
  form["price"] = goods_form::priceMapText(sentPrices).toStdString();
  form["points"] = goods_form::pointsMapText(sentPoints).toStdString();

  auto sending = pageRequest<SupplyGoodEntity>(
      adding ? endpoints::kGoodCreate.url() : endpoints::kGoodUpdate.url(), std::move(form));
  const NetResult<BaseEntity<SupplyGoodEntity>> r = co_await sending;
  if (!self) co_return;
  if (!r.ok()) {
    // The form keeps its values and can be sent again; no cache has been touched yet.
    saving_ = false;
    co_return;
  }
  // Starts from the server's object, or from the edited item when the answer has none, and then
  // lays the sent values over it. The caches thus hold what was submitted even if the answer is
  // incomplete, and an update keeps its id when the answer lacks one.
  SupplyGoodEntity saved = r.value().object.value_or(item);
  if (!saved.id) saved.id = item.id;
  saved.name = name;
  saved.item = name;
  saved.remark = sentRemark;
  saved.commType = sentType;
  saved.commission = commission;
  // The server has the item: the session's caches follow at once, whatever the tip does.
  GlobalInfo::saveGoodsPriceAndPoints(saved.id.value_or(0), name, sentPrices, sentPoints);
  Utils::updateItemInfo(saved, GlobalInfo::allGoods, adding ? 0 : 1);
  Utils::updateItemInfo(saved, GlobalInfo::goods, adding ? 0 : 1);
  item = saved;
  goods_ = saved;
  auto tip = pageTip(this, adding ? QStringLiteral("商品添加成功") : QStringLiteral("商品修改成功"));
  // On false the save ends without touching a member again. The caches are already up to date by
  // then, so only the returned result is lost.
  if (!co_await tip) co_return;
  saving_ = false;
  NavigatorUtils::goBackWithParams(this, QVariant::fromValue(saved));
}

void GoodsEditPage::onTapDeleteWithCallback(qint64 id, std::function<void()> callback) {
  if (!rightOrTell(AllAuth::gm)) return;
  // Both caches drop the item before the caller's callback runs, so a list it redraws no longer
  // contains the item. The lambda holds copies of id and callback and not the page, so it does not
  // depend on the page still existing. An empty callback is allowed.
  BaseUpdateChangeState::onTapDeleteWithCallback(id, [id, callback] {
    for (QList<SupplyGoodEntity>* cache : {&GlobalInfo::goods, &GlobalInfo::allGoods})
      cache->removeIf([id](const SupplyGoodEntity& g) { return g.id == id; });
    if (callback) callback();
  });
}

// ---- one field per card type ----

GoodsGradePriceEditPage::GoodsGradePriceEditPage(GoodsGradePriceEditRoute route, QWidget* parent)
    : PriceFieldsPage(route.type == 1 ? QStringLiteral("商品积分") : QStringLiteral("商品价格"), route.action == PageMode::kViewing, parent),
      type_(route.type),
      args_(std::move(route.args)) {
  setObjectName(QStringLiteral("GoodsGradePriceEditPage"));
}

QList<PriceFieldSpec> GoodsGradePriceEditPage::fieldSpecs() const {
  QList<PriceFieldSpec> specs;
  const auto spec = [](qint64 id) -> std::optional<PriceFieldSpec> {
    const CustomerGradeEntity* g = gradeOf(id);
    if (!g) return std::nullopt;  // a card type deleted since: its entry goes
    PriceFieldSpec s;
    // The key carries the card type id, as in "grade_7" for id 7. readPrices and readPoints
    // recover it with idOfKey, so the key's form cannot change here alone.
    s.key = QStringLiteral("grade_") + QString::number(id);
    s.label = g->name.value_or(QString());
    return s;
  };
  if (isPoints()) {
    // Fields follow the order of the map passed in, and a missing map gives no fields.
    for (const auto& [id, value] : args_.points.value_or(GoodsPointsMap())) {
      std::optional<PriceFieldSpec> s = spec(id);
      if (!s) continue;
      s->text = QString::number(value);
      s->hint = QStringLiteral("请填写兑换所需积分");
      s->keyboard = KeyboardType::number;
      s->maxLength = 9;
      specs.append(*s);
    }
  } else {
    for (const auto& [id, value] : args_.prices.value_or(GoodsPriceMap())) {
      std::optional<PriceFieldSpec> s = spec(id);
      if (!s) continue;
      // The amount is shown as editable text and read back through moneyOf in readPrices.
      s->text = doubleEx::toStrWithSuffix(value);
      s->hint = QStringLiteral("请填写所需价格");
      s->keyboard = KeyboardType::decimal;
      s->maxLength = 9;
      specs.append(*s);
    }
  }
  return specs;
}

// The map is rebuilt from the fields alone, so an entry whose card type was deleted is missing
// from it. As the editor replaces its whole map with this one, its next save no longer sends that
// entry.
GoodsPriceMap GoodsGradePriceEditPage::readPrices() const {
  GoodsPriceMap out;
  for (const TextEditController* f : fields()) out.append({idOfKey(f->fieldKey()), moneyOf(f)});
  return out;
}

GoodsPointsMap GoodsGradePriceEditPage::readPoints() const {
  GoodsPointsMap out;
  for (const TextEditController* f : fields()) out.append({idOfKey(f->fieldKey()), wholeOf(f)});
  return out;
}

void GoodsGradePriceEditPage::savePrices() {
  // The type of the returned value matters: _settingPrice accepts a points map only when it asked
  // for points, and a price map only when it asked for prices.
  NavigatorUtils::goBackWithParams(this, isPoints() ? QVariant::fromValue(readPoints())
                                                    : QVariant::fromValue(readPrices()));
}

// ---- the list of card types and its row editor ----

GoodsPricePresenter::GoodsPricePresenter(const GoodsPriceArguments& args) : WorkingRowsPresenter(rowsOf(args)) {}

// Called while the base class is being constructed, before this object's own members exist, so it
// may use only its argument and global data. The card types decide the rows: one without an entry
// in the maps gets zeros, and an entry for an unknown card type is dropped.
QList<GradeGoodPricePriceGradeQueries> GoodsPricePresenter::rowsOf(const GoodsPriceArguments& args) {
  QList<GradeGoodPricePriceGradeQueries> rows;
  for (const CustomerGradeEntity& g : GlobalInfo::grades) {
    if (isOnceCard(g)) continue;
    const qint64 id = g.id.value_or(0);
    GradeGoodPricePriceGradeQueries r;
    r.id = id;
    // Here pid is the card type's id, whereas in the cached price tables cachedRow compares pid
    // with the goods item's id. GoodsPriceEditPage looks up the card type by this value.
    r.pid = id;
    r.pname = g.name.value_or(QString());
    r.item = r.pname;
    r.price = Money();
    r.points = 0;
    // The search does not stop at a match, so if an id occurs twice the last entry wins.
    for (const auto& [gid, price] : args.prices.value_or(GoodsPriceMap()))
      if (gid == id) r.price = price;
    for (const auto& [gid, value] : args.points.value_or(GoodsPointsMap()))
      if (gid == id) r.points = value;
    rows.append(r);
  }
  return rows;
}

GoodsPricePage::GoodsPricePage(GoodsPriceMainRoute route, QWidget* parent)
    : BaseMainPageState(parent), args_(std::move(route.args)) {
  setObjectName(QStringLiteral("GoodsPricePage"));
}

QWidget* GoodsPricePage::buildFooter() {
  // Without a footer there is no save button when the prices are only viewed.
  if (args_.action == PageMode::kViewing) return nullptr;
  return footButton(QStringLiteral("保存"), [this] {
    keyCtrlS2SaveData();
  });
}

void GoodsPricePage::onTapEdit(const GradeGoodPricePriceGradeQueries& row, int index) {
  if (args_.action == PageMode::kViewing) return;
  onTapEditWithAction(row, index, PageMode::kViewing);
}

void GoodsPricePage::keyCtrlS2SaveData() {
  // The mode is tested again here because the missing footer removes only the button, not other
  // ways of calling this method.
  if (args_.action == PageMode::kViewing || !mounted()) return;
  // The whole working list goes back, changed rows and unchanged ones alike. Without a list the
  // result is an empty one of the same type, so the receiver can read it the same way.
  NavigatorUtils::goBackWithParams(
      this, QVariant::fromValue(provider.items ? provider.items->list() : QList<GradeGoodPricePriceGradeQueries>()));
}

GoodsPriceEditPage::GoodsPriceEditPage(GoodsPriceEditRoute route, QWidget* parent)
    : BaseUpdateChangeState(parent), row_(std::move(route.row)) {
  setObjectName(QStringLiteral("GoodsPriceEditPage"));
}

BasePresenter* GoodsPriceEditPage::createPresenter() { return new BasePagePresenter(); }

void GoodsPriceEditPage::initState() {
  BaseUpdateChangeState::initState();
  const QString pname = item.pname.value_or(QString());
  auto* price = new TextEditController(
      QStringLiteral("price"), pname + QStringLiteral("会员所需价格"),
      {.keyboardType = KeyboardType::decimal, .maxLength = 10, .text = doubleEx::toStrWithSuffix(item.price)}, this);
  auto* points = new TextEditController(QStringLiteral("points"), pname + QStringLiteral("会员所需积分"),
                                        {.keyboardType = KeyboardType::number,
                                         .maxLength = 10,
                                         .text = QString::number(item.points.value_or(0))},
                                        this);
  // The card type of customers without a card pays no points.
  const CustomerGradeEntity* g = gradeOf(item.pid.value_or(0));
  // Only a card type found with readonly equal to 1 locks the field; an unknown card type leaves
  // it open.
  points->setEnabled(!(g && g->readonly.value_or(0) == 1));
  initControllerMap({price, points});
  auto* save = footButton(QStringLiteral("保存"), [this] {
    saveOrUpdate();
  });
  auto* scroll = new MyScrollView({new TextFieldItem(price, {.focusSelectAll = true}),
                                   new TextFieldItem(points, {.focusSelectAll = true})},
                                  QMargins(), Qt::AlignLeft, save);
  BaseScaffold::Options so;
  so.appBar = makeAppBar(QStringLiteral("会员价格"));
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(new BaseScaffold(scroll, so));
}

void GoodsPriceEditPage::saveOrUpdate() {
  const QString text = controller(QStringLiteral("price"))->getText().trimmed();
  if (text.isEmpty()) {
    Toast::show(QStringLiteral("请输入") + item.pname.value_or(QString()) + QStringLiteral("会员购买商品所需价格！"));
    return;
  }
  // Empty text was refused above, so the zero here stands for text that cannot be read as an
  // amount. A typed 0 is accepted as well.
  item.price = Money::fromText(text).value_or(Money());
  // Read even when the field is disabled, so a locked card type goes back with the points its
  // field was filled with.
  item.points = PriceFieldsPage::wholeOf(controller(QStringLiteral("points")));
  // Nothing is sent from here; the edited row is handed to the page that opened this one.
  NavigatorUtils::goBackWithParams(this, QVariant::fromValue(item));
}

}  // namespace tallora
