/*
 * Builds the form for one service, keeps its flags and its values per card type, and sends the
 * result to the server. The presenter picks the starting values one event-loop turn later and
 * hands them to setPrices(), where rowsOf() turns them into the rows that the price pages edit.
 * Handlers change a member and refresh() then brings the widgets in line, so the members, not the
 * widgets, hold the state besides the text fields. A save checks the fields, sends the service,
 * then the half-service settings under the id now known, and updates the two service lists in
 * GlobalInfo. After each wait the code must tell a closed page from a failed request before it
 * touches a member.
 */
#include "ui/pages/catalogue/service_edit_page.h"

#include <algorithm>

#include <QTimer>
#include <QVBoxLayout>

#include "core/endpoints/catalogue_endpoints.h"
#include "core/global/boss_option_util.h"
#include "core/global/global_info.h"
#include "core/global/store_option_util.h"
#include "core/mvp/common_service.h"
#include "core/utils/number_ex.h"
#include "core/utils/string_ex.h"
#include "core/utils/when_called.h"
#include "ui/framework/page_wait.h"
#include "ui/framework/utils.h"
#include "ui/pages/base/taken_names.h"
#include "ui/pages/base/bound_rows.h"
#include "ui/pages/catalogue/catalogue_rows.h"
#include "ui/pages/catalogue/service_price_pages.h"
#include "ui/widgets/base_scaffold.h"
#include "ui/widgets/check_box_button.h"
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

namespace {

// Shown under the half-service box only while half services are off: it explains that switching
// them on starts each half price at half of the whole one, to be corrected in the rows where that
// is not the real price.
const QString kHalfHint = QStringLiteral(
    "允许半次服务后系统默认半次服务的价格为之前设置的一次服务价格的一半，如果您在实际使用中半次服务价格高于一次"
    "服务价格的半次，请在列表中重新设置半次服务的价格和积分");

// The fields a save may not leave empty ("拼音简写" may stay empty).
const QStringList kRequiredFields = {QStringLiteral("name"), QStringLiteral("hours"), QStringLiteral("deduct"),
                                     QStringLiteral("duration")};

// Carries over just these five fields; the others keep their initial values in the copy, so code
// that reads a grade out of a CustomerPriceEntity can rely on no more than these.
CustomerGradeEntity gradeCopy(const CustomerGradeEntity& g) {
  CustomerGradeEntity c;
  c.id = g.id;
  c.item = g.item;
  c.description = g.description;
  c.rechargeable = g.rechargeable;
  c.cardType = g.cardType;
  return c;
}

bool isKind(const CustomerGradeEntity& g, CardType kind) { return g.cardType == kind; }

// The record replaces its namesake by id in the cache, or joins it at the end.
void upsertService(QList<ServiceItemEntity>& cache, const ServiceItemEntity& s) {
  for (ServiceItemEntity& e : cache)
    if (e.id == s.id) {
      e = s;
      return;
    }
  cache.append(s);
}

// Unlike upsertService() this adds nothing: a service that is not in the store's list stays out of
// it when its record is edited.
void replaceService(QList<ServiceItemEntity>& cache, const ServiceItemEntity& s) {
  for (ServiceItemEntity& e : cache)
    if (e.id == s.id) e = s;
}

// The caller does not wait for the load: the task is moved into CommonService, and the save goes
// on while the session's lists are fetched again.
void runLoader(QCoro::Task<LoadResult> load, const char* what) {
  CommonService::refreshLater(std::move(load), what);
}

}  // namespace

// ---- the starting values ----

namespace service_prices {

// Time cards get an entry here although rowsOf() shows no row for them; only once-cards are
// dropped at this stage.
QList<CustomerPriceEntity> defaultPrices() {
  QList<CustomerPriceEntity> out;
  for (const CustomerGradeEntity& g : GlobalInfo::grades) {
    if (isKind(g, CardType::ONCE_CARD)) continue;
    CustomerPriceEntity p;
    p.grade = gradeCopy(g);
    p.price = Money();
    p.points = 0;
    out.append(p);
  }
  return out;
}

// Joins two session lists: each entry of servicePrices stands for one grade and holds values for
// several services, so the result has one item per entry that names both this service and a known
// grade. The order is that of the price table; rowsOf() puts it back into the order of the grades.
QList<CustomerPriceEntity> storedPrices(qint64 serviceId) {
  QList<CustomerPriceEntity> out;
  for (const GradeGoodPriceEntity& e : GlobalInfo::servicePrices) {
    if (!e.priceGradeQueries || e.priceGradeQueries->isEmpty()) continue;
    // Both pointers refer to elements of the session's lists and are used only within this pass of
    // the loop, before anything could replace those lists.
    const GradeGoodPricePriceGradeQueries* query = nullptr;
    for (const auto& q : *e.priceGradeQueries)
      if (q.pid == serviceId) {
        query = &q;
        break;
      }
    const CustomerGradeEntity* grade = nullptr;
    // An entry without a grade id finds no grade here and is dropped by the check below.
    for (const CustomerGradeEntity& g : GlobalInfo::grades)
      if (e.gradeId && g.id == e.gradeId) {
        grade = &g;
        break;
      }
    if (!query || !grade || isKind(*grade, CardType::ONCE_CARD)) continue;
    CustomerPriceEntity p;
    p.grade = gradeCopy(*grade);
    p.price = query->price;
    p.points = query->points;
    out.append(p);
  }
  return out;
}

QList<PriceEditAllEntity> rowsOf(const QList<CustomerPriceEntity>& prices, const QString& halfPriceText) {
  std::optional<HalfPriceInfoEntity> half;
  // With an empty text `half` stays unset, and each row below derives its half from the whole.
  if (!halfPriceText.isEmpty()) half = StringEx::json2Obj<HalfPriceInfoEntity>(halfPriceText);
  QList<PriceEditAllEntity> rows;
  for (const CustomerGradeEntity& g : GlobalInfo::grades) {
    if (isKind(g, CardType::ONCE_CARD) || isKind(g, CardType::TIME_CARD)) continue;
    const qint64 id = g.id.value_or(0);
    PriceEditAllEntity r;
    r.gradeId = id;
    r.gradeName = g.item.value_or(QString());
    // The first price of the grade wins. Without one the row keeps its initial values, and a
    // derived half is taken from those, so this search has to come before the half is worked out.
    for (const CustomerPriceEntity& p : prices)
      if (p.grade && p.grade->id.value_or(0) == id) {
        r.price = p.price.value_or(Money());
        r.points = p.points.value_or(0);
        break;
      }
    // A stored half is used whatever the switch says; without one, half of the whole.
    const std::optional<HalfPriceInfoPrices> stored = half ? half->findPrice(id) : std::nullopt;
    // Once a grade has a stored half, a value missing inside it counts as 0; it is not replaced by
    // half of the whole.
    if (stored) {
      r.halfPrice = stored->halfTimePrice.value_or(Money());
      r.halfPoints = stored->integration.value_or(0);
    } else {
      r.halfPrice = r.price.dividedBy(2);
      r.halfPoints = r.points / 2;
    }
    rows.append(r);
  }
  return rows;
}

std::optional<QString> halfPriceText(bool allowed, const QList<PriceEditAllEntity>& rows) {
  // The switch is tested before the rows: with half services off the answer is the empty text even
  // when there are no rows. sendHalfPrice() sends that text as a value, but leaves the field out
  // when it gets none.
  if (!allowed) return QString();
  if (rows.isEmpty()) return std::nullopt;
  HalfPriceInfoEntity half;
  // The opening of the page reads this same 1 back as the switch being on.
  half.allowHalfTime = 1;
  QList<HalfPriceInfoPrices> list;
  for (const PriceEditAllEntity& r : rows) {
    HalfPriceInfoPrices p;
    p.halfTimePrice = r.halfPrice;
    p.integration = r.halfPoints;
    p.memberTypeId = r.gradeId;
    list.append(p);
  }
  half.prices = list;
  return QString::fromStdString(dumpJson(half.toJson()));
}

}  // namespace service_prices

void ServiceEditPresenter::initState() {
  // The timer waits for control to return to the event loop, so the prices do not arrive in the
  // middle of the set-up. With `this` as its context the call is dropped if the presenter is
  // destroyed first, and view() covers a page that has gone before it.
  QTimer::singleShot(0, this, [this] {
    if (view()) requestPrices(serviceId_);
  });
}

void ServiceEditPresenter::requestPrices(qint64 serviceId) {
  auto* v = viewAs<ServicePricesView>();
  if (!v) return;
  // An id of 0 means a service not stored yet, which is what createPresenter() passes when the
  // record has no id; there is nothing to look up for it.
  v->setPrices(serviceId == 0 ? service_prices::defaultPrices() : service_prices::storedPrices(serviceId));
}

// ---- the page ----

ServiceEditPage::ServiceEditPage(ServiceEditRoute route, QWidget* parent)
    : BaseUpdateChangeState(parent), action_(route.action), service_(std::move(route.service)) {
  setObjectName(QStringLiteral("ServiceEditPage"));
}

BasePresenter* ServiceEditPage::createPresenter() { return new ServiceEditPresenter(service_.id.value_or(0)); }

QStringList ServiceEditPage::getCompareKeys() const {
  // The record keeps the commission as `saleDeduct`, so "deduct" always differs from its first
  // value: every save is sent.
  return {QStringLiteral("sn"),     QStringLiteral("hours"),     QStringLiteral("duration"), QStringLiteral("py"),
          QStringLiteral("remark"), QStringLiteral("turnCount"), QStringLiteral("deduct")};
}

BaseUpdateChangeDateState::AuthMap ServiceEditPage::getAllAuth() const { return {{0, AllAuth::us}, {1, AllAuth::ds}}; }

QString ServiceEditPage::title() const { return catalogue_rows::modeTitle(pageMode, QStringLiteral("服务")); }

// Runs the base set-up, copies the record's flags into the members, builds each widget once and
// leaves their visibility, texts and enabled state to the refresh() at the end.
void ServiceEditPage::initState() {
  BaseUpdateChangeState::initState();
  showPoints_ = BossOptionUtils::getOptionBoolByKey(QStringLiteral("vip_points_turn_on"));
  showType_ = StoreOptionUtils::getOptionByKey(ZELKIOption::ENABLE_SERVICE_FALG).toBool();
  showDeduct_ = StoreOptionUtils::getOptionByKey(ZELKIOption::ENABLE_PROMOTE_SERVICE).toBool();
  // A service without half-service data leaves the flag false, so the half rows start hidden.
  if (const auto half = item.getHalfPriceData()) halfAllowedAtOpening = half->allowHalfTime.value_or(0) == 1;
  halfAllowed = halfAllowedAtOpening;
  // Flag 0, or none, is a main item and the save writes 0 or 1 back the same way.
  mainItem = item.flag.value_or(0) == 0;
  // A new service counts as a turn from the start, while a stored one does so only with an
  // explicit 1: a stored record without turnCount opens unchecked. The half flag follows the same
  // rule but tells a new service by its id instead of the page mode.
  countsTurn = pageMode == kAdd || item.turnCount.value_or(0) == 1;
  halfCountsTurn = item.id.value_or(0) < 1 || item.halfTurnCount.value_or(0) == 1;
  remark = item.remark.value_or(QString());

  auto* name = new TextEditController(QStringLiteral("name"), QStringLiteral("服务名称"),
                                      {.text = item.name.value_or(QString())}, this);
  auto* hours = new TextEditController(QStringLiteral("hours"), QStringLiteral("折合钟数"),
                                       {.keyboardType = KeyboardType::decimal,
                                        .maxLength = 4,
                                        .text = doubleEx::toStr(item.hours ? item.hours : std::optional<double>(1.0))},
                                       this);
  auto* deduct = new TextEditController(QStringLiteral("deduct"), QStringLiteral("推荐提成"),
                                        {.keyboardType = KeyboardType::decimal,
                                         .maxLength = 6,
                                         .text = doubleEx::toStr(item.saleDeduct.value_or(Money()))},
                                        this);
  auto* duration = new TextEditController(QStringLiteral("duration"), QStringLiteral("服务时长"),
                                          {.endSuffix = QStringLiteral("分钟"),
                                           .keyboardType = KeyboardType::number,
                                           .maxLength = 4,
                                           .text = QString::number(item.duration.value_or(60))},
                                          this);
  auto* py = new TextEditController(QStringLiteral("py"), QStringLiteral("拼音简写"),
                                    {.text = item.py.value_or(QString())}, this);
  // From here on controllers() yields these five: refresh() enables or disables them, and the save
  // uses their keys both to find empty fields and as names in the form. A row that is hidden, such
  // as the commission, is still checked and sent.
  initControllerMap({name, hours, deduct, duration, py});

  auto* nameRow = new TextFieldItem(name);
  deductRow_ = new TextFieldItem(deduct, {.focusSelectAll = true});
  pyRow_ = new TextFieldItem(py);
  fixedRows_ = {{QStringLiteral("name"), nameRow},
                {QStringLiteral("hours"), new TextFieldItem(hours, {.focusSelectAll = true})},
                {QStringLiteral("deduct"), deductRow_},
                {QStringLiteral("duration"), new TextFieldItem(duration, {.focusSelectAll = true})},
                {QStringLiteral("py"), pyRow_}};

  CheckBoxButton::Options typeOptions;
  typeOptions.valueText = mainItem ? QStringLiteral("主项") : QStringLiteral("副项");
  typeBox_ = new CheckBoxButton(
      QStringLiteral("服务类型"), mainItem,
      [this](bool v) {
        // The text beside the box depends on the flag, hence the refresh. The two turn flags below
        // change nothing else on the page and are simply stored.
        mainItem = v;
        refresh();
      },
      typeOptions);
  turnBox_ = new CheckBoxButton(QStringLiteral("员工做一次该服务是否算一轮"), countsTurn, [this](bool v) {
    countsTurn = v;
  });
  CheckBoxButton::Options halfOptions;
  halfOptions.subTitle = halfAllowed ? QString() : kHalfHint;
  halfBox_ = new CheckBoxButton(
      QStringLiteral("是否允许单独半次服务"), halfAllowed,
      [this](bool) {
        // The box's value is ignored and the member is flipped instead; the two agree because the
        // box was created from the same member.
        changeHalfAlongState();
      },
      halfOptions);
  halfTurnBox_ = new CheckBoxButton(QStringLiteral("单独半次服务是否算一轮"), halfCountsTurn, [this](bool v) {
    halfCountsTurn = v;
  });
  fixedRows_ << qMakePair(QStringLiteral("type"), static_cast<QWidget*>(typeBox_))
             << qMakePair(QStringLiteral("turn"), static_cast<QWidget*>(turnBox_))
             << qMakePair(QStringLiteral("half"), static_cast<QWidget*>(halfBox_))
             << qMakePair(QStringLiteral("halfTurn"), static_cast<QWidget*>(halfTurnBox_));

  // The position in priceEntries_ must equal the enum value: priceEntry(), refresh() and the row
  // builder below index the list with it, and the price page gets it as its code.
  for (ServicePriceKind kind : {ServicePriceKind::price, ServicePriceKind::points, ServicePriceKind::halfPrice,
                                ServicePriceKind::halfPoints})
    priceEntries_.append(
        new ClickItem(CustomerGradePriceEditPage::kindTitle(static_cast<int>(kind)), QString(), [this, kind] {
          _getPriceEditPage(kind);
        }));
  const auto priceRow = [this](int whole, int points) -> QWidget* {
    if (!showPoints_) {
      // The entry stays in priceEntries_, where refresh() still sets its text, so it needs an
      // owner even though no row takes it.
      priceEntries_[points]->setParent(this);  // never shown
      return priceEntries_[whole];
    }
    return new RowSplitItem(priceEntries_[whole], priceEntries_[points]);
  };
  fixedRows_ << qMakePair(QStringLiteral("prices"), priceRow(0, 1));
  halfRow_ = priceRow(2, 3);
  fixedRows_ << qMakePair(QStringLiteral("halfPrices"), halfRow_);

  bar_ = makeAppBar(title());
  // refresh() returns early only while bar_ is null and then uses rows_ without a check, so
  // nothing that could refresh the page may come between these two assignments.
  rows_ = KeyedRows::inScaffold(this, bar_);
  refresh();
  // A new service starts at its name.
  if (pageMode == kAdd && nameRow->field()) Toast::focus(nameRow->field()->editor(), true);
}

// Gives null for a kind outside the list, which includes any call made before initState() has
// filled it.
ClickItem* ServiceEditPage::priceEntry(ServicePriceKind kind) const {
  return priceEntries_.value(static_cast<int>(kind));
}

// Can be called any number of times: it reads the members and sets the widgets, without changing
// the form's state. Each new flag that affects a row has to be applied here.
void ServiceEditPage::refresh() {
  if (!bar_) return;
  const bool editable = pageMode != kViewing;
  KeyedRows& rows = *rows_;
  BoundRows bound(this, rows, [this] { refresh(); });
  // The same widgets are handed over by key at each refresh, so typed text and focus are not lost
  // to newly built rows. The copy `w = w` is there because a structured binding could not be
  // captured by its bare name before C++20.
  for (const auto& [key, w] : std::as_const(fixedRows_)) rows.row<QWidget>(key, [w = w] { return w; });
  bound.remark(QStringLiteral("remark"), QStringLiteral("服务备注"), bind(*this, &ServiceEditPage::remark),
               {.title = QStringLiteral("备注"), .hint = QStringLiteral("请填写服务备注…")},
               {.enabled = editable,
                .shown = [](const QString& r) { return r.isEmpty() ? QStringLiteral("请填写服务备注") : r; }});
  rows.place();
  deductRow_->setVisible(showDeduct_);
  pyRow_->setVisible(GlobalInfo::isBv());
  typeBox_->setVisible(showType_);
  for (TextEditController* c : controllers()) c->setEnabled(editable);
  for (CheckBoxButton* b : {typeBox_, turnBox_, halfBox_, halfTurnBox_}) b->setEnabled(editable);
  typeBox_->setValueText(mainItem ? QStringLiteral("主项") : QStringLiteral("副项"));
  halfBox_->setSubTitle(halfAllowed ? QString() : kHalfHint);
  halfRow_->setVisible(halfAllowed);
  halfTurnBox_->setVisible(halfAllowed);  // nothing to count while half services are off
  // The price entries open the price pages in every mode, for viewing too.
  // A kind with a value somewhere says so, as other rows do once they are set.
  for (int type = 0; type < priceEntries_.size(); ++type)
    priceEntries_[type]->setContent(!editable                                        ? QStringLiteral("点击查看")
                                    : priceKindSet(static_cast<ServicePriceKind>(type)) ? QStringLiteral("已设置，点击修改")
                                                         : QStringLiteral("点击设置"));
  bar_->titleText()->setText(title());
}

void ServiceEditPage::onPageModeChanged() { refresh(); }

void ServiceEditPage::setPrices(const QList<CustomerPriceEntity>& list) {
  // The stored prices arrive after the form opened: what they show is the form as opened.
  const bool untouched = !formChanged();
  // The whole values come from the list and the half values from the record's own text, so `item`
  // must already hold the record when the prices arrive.
  prices = service_prices::rowsOf(list, item.halfPrice.value_or(QString()));
  // Both lists start equal, so that the save sees a price change only where the user made one.
  pricesAtOpening = prices;
  refresh();
  if (untouched) keepFormAsOpened();
}

// Zero counts as not set: a price put to 0 on purpose is shown like one that was never entered.
bool ServiceEditPage::priceKindSet(ServicePriceKind kind) const {
  return std::any_of(prices.begin(), prices.end(), [kind](const PriceEditAllEntity& r) {
    switch (kind) {
      case ServicePriceKind::price: return !r.price.isZero();
      case ServicePriceKind::points: return r.points != 0;
      case ServicePriceKind::halfPrice: return !r.halfPrice.isZero();
      case ServicePriceKind::halfPoints: return r.halfPoints != 0;
    }
    return false;
  });
}

// The half values in `prices` are left alone, so switching half services off and on again brings
// the same numbers back.
void ServiceEditPage::changeHalfAlongState() {
  halfAllowed = !halfAllowed;
  refresh();
}

void ServiceEditPage::_getPriceEditPage(ServicePriceKind kind) {
  // The page receives the complete rows, not just the chosen kind, because its result replaces the
  // whole list below.
  pushRouteResult(this, CustomerGradePriceEditRoute{.action = pageMode, .type = static_cast<int>(kind), .rows = prices},
                  [this](const QVariant& r) {
                    // A result of another type, such as an invalid QVariant, leaves the prices as
                    // they were.
                    if (r.metaType() != QMetaType::fromType<QList<PriceEditAllEntity>>()) return;
                    prices = r.value<QList<PriceEditAllEntity>>();
                    refresh();
                  });
}

void ServiceEditPage::onSaveOrUpdate() {
  if (pageMode == kViewing || saving_) return;
  whileOpen(this, saveOrUpdate());
}

namespace {
Json rowsJson(const QList<PriceEditAllEntity>& rows) {
  Json list = Json::array();
  for (const PriceEditAllEntity& r : rows) list.push_back(r.toJson());
  return list;
}
}  // namespace

// Checks and comparisons run without a wait and may leave freely; from the first request on,
// saving_ is set and each way out has to decide whether to clear it. The method can be called
// directly, so it tests saving_ itself as well.
QCoro::Task<> ServiceEditPage::saveOrUpdate() {
  if (saving_) co_return;
  for (TextEditController* c : controllers())
    if (kRequiredFields.contains(c->fieldKey()) && c->getText().isEmpty()) {
      Toast::show(QStringLiteral("请输入") + c->title());
      co_return;
    }
  // The service's own id is passed when it exists, so that keeping its name is not reported as a
  // clash; a new service passes 0.
  if (takenInList(GlobalInfo::services, &ServiceItemEntity::name, controller(QStringLiteral("name"))->getText(),
                  pageMode == kAdd ? 0 : entityId())) {
    Toast::show(QStringLiteral("名称已存在"));
    co_return;
  }
  Json values = Json::object();
  // Text fields go in as strings just as typed, while the flags below go in as the numbers 0 and
  // 1.
  for (TextEditController* c : controllers()) values[c->fieldKey().toStdString()] = c->getText().toStdString();
  values["remark"] = remark.toStdString();
  values["flag"] = mainItem ? 0 : 1;
  values["turnCount"] = countsTurn ? 1 : 0;
  values["halfTurnCount"] = halfCountsTurn ? 1 : 0;

  // compareChangeData() works on compareData and its outcome is read from isChanged, so this order
  // matters. The price rows and the half-service switch are not among the compared values and are
  // checked separately.
  compareData = values;
  compareChangeData();
  const bool pricesChanged = !Utils::compareValue(rowsJson(prices), rowsJson(pricesAtOpening));
  if (!isChanged && halfAllowed == halfAllowedAtOpening && !pricesChanged) {
    NavigatorUtils::goBack(this);
    co_return;
  }

  Json form = Json::object();
  const bool adding = pageMode == kAdd;
  std::optional<ServicePriceTexts> texts;
  if (!prices.isEmpty()) texts = servicePriceTexts(prices, GlobalInfo::grades);
  QString url;
  if (adding) {
    url = endpoints::kServiceCreate.url();
    // Without card types the two maps go without a value.
    form["price"] = texts ? Json(texts->prices.toStdString()) : Json();
    form["points"] = texts ? Json(texts->points.toStdString()) : Json();
    // Creating sends the record as one JSON text inside a single field, whereas updating spreads
    // the same values over the form's own fields.
    form["service"] = dumpJson(values);
    const std::string py = values.value("py", std::string());
    if (!py.empty()) form["py"] = py;
  } else {
    url = endpoints::kServiceUpdate.url();
    form = values;
    // The update takes the two turn flags under lower-case names. They are erased from the copy
    // only, so `values` can still supply them: a checked turn box ends up as turncount 1.
    form.erase("turnCount");
    form.erase("halfTurnCount");
    form["turncount"] = values["turnCount"];
    form["halfturncount"] = values["halfTurnCount"];
    if (texts) {
      form["price"] = texts->prices.toStdString();
      form["points"] = texts->points.toStdString();
    }
    form["id"] = entityId();
  }

  // Set before the first wait, so a second tap while the request is under way returns at the top.
  saving_ = true;
  auto saving = pageRequest<ServiceItemEntity>(url, std::move(form));
  const NetResult<BaseEntity<ServiceItemEntity>> r = co_await saving;
  if (!r.ok()) {
    if (r.error().code != ExceptionHandle::kCancel) saving_ = false;  // 1007: the page closed
    co_return;
  }
  // A reply without a record falls back on the one being edited, and a record without an id takes
  // the old id, since the half-service request and the caches go by it.
  ServiceItemEntity saved = r.value().object.value_or(item);
  if (!saved.id) saved.id = item.id;
  if (adding) {
    // The service exists now: it is never created twice. Checkout and work orders offer it at
    // once, and a failed half-service save is retried as a change of this service.
    upsertService(GlobalInfo::services, saved);
    upsertService(GlobalInfo::store_services, saved);
    runLoader(CommonService::queryEmployeeList(), "employees after a new service");
    runLoader(CommonService::queryStoreAllPrices(), "prices after a new service");
    item = saved;
    service_ = saved;
    // The service request has stored these prices, so a retry after a failed half-service save
    // does not count them as changed again.
    pricesAtOpening = prices;
  }

  // Has to come second: the form carries the service's id, which a new service gets only from the
  // first reply.
  auto halfSaving = sendHalfPrice(saved.id.value_or(0));
  const std::optional<bool> halfSaved = co_await halfSaving;
  if (!halfSaved) co_return;  // the page closed
  saving_ = false;
  if (!*halfSaved) {
    // The service exists although its half settings were refused. In edit mode the next save goes
    // to the update address, with the record stored in `item` above, and the user's input stays on
    // the page.
    if (adding) setPageMode(kEditing);
    co_return;
  }
  // For an edited service the caches change only now, after both requests, with the record that
  // sendHalfPrice() left in `item`. For a new one this replaces the record cached after the first
  // request.
  if (!adding) {
    replaceService(GlobalInfo::services, item);
    replaceService(GlobalInfo::store_services, item);
    if (pricesChanged) runLoader(CommonService::queryStoreAllPrices(), "prices after a service change");
  } else {
    upsertService(GlobalInfo::services, item);
    upsertService(GlobalInfo::store_services, item);
  }
  auto tip = pageTip(this, adding ? QStringLiteral("添加成功") : QStringLiteral("修改成功"));
  // The opener receives the final record, and only if the page is still open once the tip is over.
  if (co_await tip) NavigatorUtils::goBackWithParams(this, QVariant::fromValue(item));
}

// Runs on each save that is sent, also with half services off, since the empty text has to reach
// the server too. On success it makes the returned record the page's own; on failure `item` is
// untouched.
QCoro::Task<std::optional<bool>> ServiceEditPage::sendHalfPrice(qint64 id) {
  Json form = Json::object();
  form["id"] = id;
  if (const std::optional<QString> text = service_prices::halfPriceText(halfAllowed, prices))
    form["price"] = text->toStdString();
  auto sending = pageRequest<ServiceItemEntity>(endpoints::kServiceHalfprice.url(), std::move(form));
  const NetResult<BaseEntity<ServiceItemEntity>> r = co_await sending;
  // The cast keeps two outcomes apart: an empty optional for a closed page, after which the caller
  // must not write to it, and false for a failure that can be tried again.
  if (!r.ok()) co_return r.error().code == ExceptionHandle::kCancel ? std::nullopt : std::optional<bool>(false);
  ServiceItemEntity saved = r.value().object.value_or(item);
  if (!saved.id) saved.id = id;
  item = saved;
  service_ = saved;
  co_return true;
}

void ServiceEditPage::onTapDeleteWithCallback(qint64 id, std::function<void()> callback) {
  // The handler captures only the id and the callback, not the page, so it does not depend on the
  // page still being there. The caches are cleared first, which means a callback that lists the
  // services again no longer finds the deleted one.
  BaseUpdateChangeState::onTapDeleteWithCallback(id, [id, callback] {
    for (QList<ServiceItemEntity>* cache : {&GlobalInfo::services, &GlobalInfo::store_services})
      cache->removeIf([id](const ServiceItemEntity& s) { return s.id == id; });
    if (callback) callback();
  });
}

}  // namespace tallora
