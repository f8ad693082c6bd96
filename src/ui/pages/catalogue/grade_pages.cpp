/*
 * Implements the card type screens: the list, the editor, the price and points page, and the page
 * for order and hiding. The editor gathers its state in a GradeForm, whose rules live in
 * grade_form, and its sub-pages return their values as route results that are merged into that
 * state. Nothing from a sub-page is sent until the editor itself is saved. After a save or delete
 * the session lists in GlobalInfo and the stored order are updated too, and the other pages read
 * from those. Requests are coroutines guarded by a saving_ flag, so one page does not send twice
 * at once.
 */
#include "ui/pages/catalogue/grade_pages.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include "core/endpoints/catalogue_endpoints.h"
#include "core/endpoints/store_endpoints.h"
#include "core/global/global_info.h"
#include "core/global/store_option_util.h"
#include "core/mvp/common_service.h"
#include "core/utils/number_ex.h"
#include "core/utils/string_ex.h"
#include "core/utils/when_called.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/page_wait.h"
#include "ui/framework/term_dialogs.h"
#include "ui/pages/base/bound_rows.h"
#include "ui/pages/catalogue/catalogue_rows.h"
#include "ui/widgets/base_scaffold.h"
#include "ui/widgets/check_box_button.h"
#include "ui/widgets/data_grid/my_table_data_source.h"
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

bool isAny(CardType k, std::initializer_list<CardType> kinds) {
  for (CardType c : kinds)
    if (c == k) return true;
  return false;
}

QString shortDecimal(double v) { return doubleEx::toStrWithSuffix(std::optional<double>(v)); }

// The stored order holds only the ids of the shown card types; an id missing from a non-empty
// order means hidden, and an empty order means all are shown.
QList<qint64> storedOrder() { return StoreOptionUtils::getOptionListByKey<qint64>(ZELKIOption::SORT_GRADE); }

// The ids as JSON array text, for example [4,7], which is the form the option is stored in.
QString idsText(const QList<qint64>& ids) {
  Json a = Json::array();
  for (qint64 id : ids) a.push_back(id);
  return QString::fromStdString(dumpJson(a));
}

// The stored order changed by an add or a delete, through the option save (cache first).
void saveOrder(const QList<qint64>& ids) {
  OptionSave save;
  save.requestUrl = endpoints::kStoreSetoption.url();
  // The coroutine takes its text and options as parameters, not captures: parameters are moved
  // into the coroutine frame, while captures would die with this temporary lambda at the first
  // suspension.
  runDetached(
      [](QString text, OptionSave save) -> QCoro::Task<> {
        co_await StoreOptionUtils::saveOptionStringByKey(ZELKIOption::SORT_GRADE, std::move(text), std::move(save));
      }(idsText(ids), save),
      "card type order");
}

// The pointer form of any_cast gives null on an empty or differently typed value instead of
// throwing, so such a value counts as zero money.
Money anyMoney(const std::any& a) {
  const Money* m = std::any_cast<Money>(&a);
  return m ? *m : Money();
}

// The held type must be exactly qint64; a plain int inside the any does not match and would read
// as 0.
qint64 anyWhole(const std::any& a) {
  const qint64* v = std::any_cast<qint64>(&a);
  return v ? *v : 0;
}

// A linear search of the session's services; an id that is no longer there gives an empty name.
QString serviceNameOf(qint64 id) {
  for (const ServiceItemEntity& s : GlobalInfo::services)
    if (s.id == id) return s.name.value_or(QString());
  return {};
}

}  // namespace

namespace grade_form {

// One row per session service with price and points at zero. It is the starting set for a new card
// type and the frame that storedRows fills.
QList<ServiceCountEntity> defaultRows() {
  QList<ServiceCountEntity> out;
  for (const ServiceItemEntity& s : GlobalInfo::services) {
    ServiceCountEntity r;
    r.id = s.id.value_or(0);
    r.serviceName = s.name.value_or(QString());
    r.price = Money();
    r.points = 0;
    out.append(r);
  }
  return out;
}

// The pointer leads into GlobalInfo::servicePrices, so use it at once and do not keep it: a
// refresh of that list can leave it dangling.
const GradeGoodPriceEntity* servicePricesOf(qint64 gradeId) {
  for (const GradeGoodPriceEntity& e : GlobalInfo::servicePrices)
    if (e.gradeId == gradeId) return &e;
  return nullptr;
}

// Starts from the zero rows and overlays the stored values, so the services of the session decide
// which rows exist. With services 3 and 8 and stored prices for 8 and 11, row 3 stays at zero, row
// 8 takes its price and 11 is dropped. Without a stored entry all rows stay at zero.
QList<ServiceCountEntity> storedRows(qint64 gradeId) {
  QList<ServiceCountEntity> out = defaultRows();
  const GradeGoodPriceEntity* entry = servicePricesOf(gradeId);
  if (!entry || !entry->priceGradeQueries) return out;
  for (ServiceCountEntity& r : out)
    for (const GradeGoodPricePriceGradeQueries& q : *entry->priceGradeQueries)
      if (q.pid == r.id) {
        r.price = q.price.value_or(Money());
        r.points = q.points.value_or(0);
        break;
      }
  return out;
}

// Only a once card has services to read; for another kind, blank text, or text that yields no
// list, the result is an empty list.
QList<OnceCardInfoEntity> onceCardsOf(const CustomerGradeEntity& g) {
  if (g.cardType != CardType::ONCE_CARD || !g.onceCardInfos || g.onceCardInfos->trimmed().isEmpty()) return {};
  return StringEx::json2List<OnceCardInfoEntity>(g.onceCardInfos).value_or(QList<OnceCardInfoEntity>());
}

// Two conditions must hold: the card type is not read-only, and its sourceType is absent or
// negative. A sourceType of 0 already forbids the delete. The menu uses this to offer the entry
// and the delete itself asks again.
bool mayDelete(const CustomerGradeEntity& g) {
  if (g.readonly.value_or(0) == 1) return false;
  return !g.sourceType || *g.sourceType < 0;
}

}  // namespace grade_form

// ---- the list ----

void CustomerGradePresenter::requestData(int page) {
  Q_UNUSED(page);
  // The rows come from the session already in memory, so the list makes no request of its own and
  // shows whatever a save or delete left there.
  listGiven(*this, GlobalInfo::findGradeBySort());
}

CustomerCardMainPage::CustomerCardMainPage(QWidget* parent) : BaseMainPageState(parent) {
  setObjectName(QStringLiteral("CustomerCardMainPage"));
}

QWidget* CustomerCardMainPage::createBuildItem(int index) { return listRow(this, index); }

void CustomerCardMainPage::onTapAdd() {
  const QList<ObjectItemEntity> rows{ObjectItemEntity(0, QStringLiteral("添加会员卡")),
                                     ObjectItemEntity(1, QStringLiteral("调整顺序和隐藏"))};
  DialogSelectUtils::showListSelectWithItemDialog(this, QStringLiteral("操作菜单"), rows,
                                                  [this](const ObjectItemEntity& r) {
                                                    runMenu(r.getItem());
                                                  });
}

// Entries are matched by their visible text, so a changed label in onTapAdd has to be changed here
// as well, or the tap does nothing.
void CustomerCardMainPage::runMenu(const QString& entry) {
  if (entry == QStringLiteral("添加会员卡")) {
    openEditRoute(getEditRoute(), PageMode::kAdd, QVariant(), [this](const QVariant& result) {
      if (mounted()) onAddResult(result);
    });
  } else if (entry == QStringLiteral("调整顺序和隐藏")) {
    // Whatever the order page returns, the list is reloaded, since the order decides what it
    // shows. The mounted check covers a list that was closed in the meantime.
    pushRouteResult(this, CustomerCardAllListRoute{}, [this](const QVariant&) {
      if (mounted()) whileOpen(this, onBaseRefresh());
    });
  }
}

// ---- the editor ----

void CustomerGradeEditPresenter::initState() {
  // Runs on the next turn of the event loop, so the page can finish its own set-up before it gets
  // the rows. With `this` as context the call is dropped if the presenter is destroyed first.
  QTimer::singleShot(0, this, [this] {
    if (view()) requestPrices(gradeId_);
  });
}

// Id 0 stands for a card type that is not stored yet, which starts from zero rows; otherwise the
// session's stored prices are used.
void CustomerGradeEditPresenter::requestPrices(qint64 gradeId) {
  auto* page = viewAs<CustomerGradeEditPage>();
  if (!page) return;
  page->setPrices(gradeId == 0 ? grade_form::defaultRows() : grade_form::storedRows(gradeId));
}

CustomerGradeEditPage::CustomerGradeEditPage(CustomerTypeEditRoute route, QWidget* parent)
    : BaseUpdateChangeState(parent), action_(route.action), grade_(std::move(route.grade)) {
  setObjectName(QStringLiteral("CustomerGradeEditPage"));
  // Gives the price pages a full set of rows until the presenter delivers the stored ones.
  prices = grade_form::defaultRows();
}

BasePresenter* CustomerGradeEditPage::createPresenter() {
  return new CustomerGradeEditPresenter(grade_.id.value_or(0));
}

QString CustomerGradeEditPage::title() const { return modeTitle(pageMode, QStringLiteral("会员卡类型")); }

// Copies the card type into the form and creates the text controllers. The base class comes first
// because `item` is read right after it. Missing values get defaults here: NORMAL as kind, a
// permanent term, and recharging and repeat purchase allowed.
void CustomerGradeEditPage::initState() {
  BaseUpdateChangeState::initState();
  if (!item.cardType) item.cardType = CardType::NORMAL;
  form.kind = *item.cardType;
  onceCards = grade_form::onceCardsOf(item);
  termType = item.termType.value_or(CustomerTerm::FOREVER);
  term = pageMode == kAdd ? 0 : item.term.value_or(0);
  form.termText = pageMode == kAdd ? QStringLiteral("永久有效") : getTermDesc(termType, term);
  form.rechargeable = item.rechargeable.value_or(1) >= 1;
  form.repeatBuy = item.onceCardRepeatBuy.value_or(true);
  form.pointable = form.kind != CardType::ONCE_CARD && item.pointable.value_or(1) >= 1;
  form.remark = item.remark.value_or(QString());
  form.timeCardServices = item.timeCardServices.value_or(QString());

  // The record has a single fee, shown in both the fee and the money field. Which of the two is
  // saved depends on the kind: the points card uses fee, the others money.
  const double fee = item.fee.value_or(Money()).toYuan();
  auto* name = new TextEditController(QStringLiteral("name"), QStringLiteral("会员卡名称"),
                                      {.maxLength = 20, .text = item.name.value_or(QString())}, this);
  auto* feeField =
      new TextEditController(QStringLiteral("fee"), QStringLiteral("会费"),
                             {.keyboardType = KeyboardType::decimal, .maxLength = 9, .text = shortDecimal(fee)}, this);
  auto* money =
      new TextEditController(QStringLiteral("money"), QStringLiteral("购买金额"),
                             {.keyboardType = KeyboardType::decimal, .maxLength = 9, .text = shortDecimal(fee)}, this);
  auto* commission = new TextEditController(QStringLiteral("commission"), QStringLiteral("推荐提成"),
                                            {.keyboardType = KeyboardType::decimal,
                                             .maxLength = 9,
                                             .text = doubleEx::toStr(item.onceCardCommission.value_or(Money()))},
                                            this);
  auto* rate = new TextEditController(
      QStringLiteral("discountRate"), QStringLiteral("折扣率-整数，80表示8折，100表示无折扣"),
      {.keyboardType = KeyboardType::number, .maxLength = 3, .text = QString::number(item.discountRate.value_or(0))},
      this);
  auto* perDay = new TextEditController(
      QStringLiteral("oncePerDay"), QStringLiteral("每天可消费次数，0表示无限次"),
      {.keyboardType = KeyboardType::number, .maxLength = 2, .text = QString::number(item.oncePerDay.value_or(0))},
      this);
  initControllerMap({name, feeField, money, commission, rate, perDay});
  // The fields live with the page, shown or not: what was typed stays across a change of kind.
  fields_.insert(QStringLiteral("name"), new TextFieldItem(name));
  // Each field is filed under its controller's key, the same key that buildRows and readFields
  // look up by literal text. A key changed in one place must change in all of them.
  for (TextEditController* c : {feeField, money, commission, perDay, rate})
    fields_.insert(c->fieldKey(), new TextFieldItem(c, {.focusSelectAll = true}));

  // The bar and the row holder must exist before refresh: it returns early without a bar and
  // builds into rows_ otherwise.
  bar_ = makeAppBar(title());
  rows_ = KeyedRows::inScaffold(this, bar_);
  refresh();
  TextFieldItem* nameRow = fields_.value(QStringLiteral("name"));
  if (pageMode == kAdd && nameRow->field()) Toast::focus(nameRow->field()->editor(), true);
}

// Row names have the form key@suffix, so the prefix is compared. Hidden widgets are skipped
// because a row that is no longer shown may still be a child of the page.
ClickItem* CustomerGradeEditPage::termRow() const {
  for (ClickItem* r : findChildren<ClickItem*>())
    if (r->objectName().startsWith(QStringLiteral("term@")) && !r->isHidden()) return r;
  return nullptr;
}

// Compares the part before the @, so "fee" finds the fee row only and not a key that merely starts
// with those letters.
bool CustomerGradeEditPage::rowShown(const QString& key) const {
  for (QWidget* w : findChildren<QWidget*>())
    if (w->objectName().section(QLatin1Char('@'), 0, 0) == key && !w->isHidden()) return true;
  return false;
}

// The one way to bring the page in line with its state: every setter and sub-page result ends
// here. Calls made before initState has created the bar are ignored.
void CustomerGradeEditPage::refresh() {
  if (!bar_) return;
  const bool view = pageMode == kViewing;
  const bool ro = item.readonly.value_or(0) == 1;
  // Typing is blocked in viewing mode and for a read-only card type, whatever the mode.
  for (TextEditController* c : controllers()) c->setEnabled(!view && !ro);
  buildRows(*rows_);
  bar_->titleText()->setText(title());
}

// Declares the rows in display order for the current kind, mode and read-only state, then places
// them. It runs again on every refresh, so nothing here may add to state that outlives the call.
// Rows other than text fields are simply not declared when the kind lacks them, while the text
// fields are always declared and hidden afterwards.
void CustomerGradeEditPage::buildRows(KeyedRows& rows) {
  const bool view = pageMode == kViewing;
  const bool ro = item.readonly.value_or(0) == 1;
  const CardType kind = form.kind;
  using K = CardType;
  BoundRows bound(this, rows, [this] { refresh(); });
  // A field stays in its place when its kind has none, hidden, keeping what was typed.
  QList<TextFieldItem*> hidden;
  // The factory hands over the field created in initState instead of making a new one, which is
  // what keeps its controller and typed text.
  const auto field = [&](const char* key, bool shown) {
    TextFieldItem* f = fields_.value(QString::fromLatin1(key));
    rows.row<TextFieldItem>(QString::fromLatin1(key), [f] { return f; });
    if (!shown) hidden.append(f);
  };
  field("name", true);
  if (!ro)
    rows.tapRow(QStringLiteral("term"), QStringLiteral("会员卡有效期"), form.termText, !view, [this] {
      _selectCustomerGradeTerm();
    });
  QList<Choice<CardType>> kinds;
  for (CardType t : enumValues<CardType>()) kinds.append({t, enumTitle(t), cardTypeDescription(t)});
  // The kind can be chosen only while adding. The setter goes through chooseKind and not straight
  // to the form, because a new kind may also force another term.
  bound.choice<CardType>(QStringLiteral("type"), QStringLiteral("会员卡类型"),
                         {[this] { return form.kind; }, [this](CardType k) { chooseKind(k); }},
                         QStringLiteral("会员卡类型"), kinds, {.enabled = pageMode == kAdd && !ro});
  field("fee", kind == K::POINTS);
  field("money", grade_form::counted(kind));
  field("commission", grade_form::counted(kind));
  if (!ro && grade_form::rechargeableKind(kind))
    bound.check(QStringLiteral("recharge"), QStringLiteral("是否允许充值"), bind(form, &GradeForm::rechargeable), !view);
  if (!ro && grade_form::pointableKind(kind))
    bound.check(QStringLiteral("pointable"), QStringLiteral("是否允许获取积分"), bind(form, &GradeForm::pointable),
                !view);
  if (!ro && grade_form::counted(kind))
    bound.check(QStringLiteral("repay"), QStringLiteral("是否允许重复购买"), bind(form, &GradeForm::repeatBuy), !view);
  field("oncePerDay", !ro && grade_form::daily(kind));
  bound.remark(QStringLiteral("remark"), QStringLiteral("备注"), bind(form, &GradeForm::remark),
               {.hint = QStringLiteral("请填写备注")}, {.enabled = !view});
  rows.row<QLabel>(QStringLiteral("header"), [] {
    auto* header = new QLabel(QStringLiteral("价格和积分设置"));
    header->setContentsMargins(16, 12, 16, 0);
    return header;
  });
  // The label is created empty and its text set outside the factory, so the tips follow the kind
  // on every rebuild and not just when the label is first made.
  static_cast<QLabel*>(rows.row<QWidget>(QStringLiteral("tips"), [] { return smallPrint(QString()); }))
      ->setText(cardTypeTips(kind));
  // The sub-pages open in every mode, for viewing too.
  const QString open = view ? QStringLiteral("点击查看") : QStringLiteral("点击设置");
  if (isAny(kind, {K::NORMAL, K::POINTS, K::EQUITY_CARD}))
    rows.tapRow(QStringLiteral("price"), QStringLiteral("价格"), open, true, [this] {
      getPriceEditPage(QStringLiteral("设置价格"), GradePriceKind::prices);
    });
  if (kind == K::ONCE_CARD)
    rows.tapRow(QStringLiteral("onceCards"), QStringLiteral("次卡服务项目"), open, true, [this] {
      getPriceEditPage(QStringLiteral("设置次卡服务项目"), GradePriceKind::onceCardServices);
    });
  if (kind == K::TIME_CARD) {
    // The form keeps ids as text such as "3,8"; SkipEmptyParts makes an empty string give no ids
    // instead of one blank id.
    QStringList names;
    for (const QString& id : form.timeCardServices.split(QLatin1Char(','), Qt::SkipEmptyParts))
      names << serviceNameOf(id.toLongLong());
    rows.tapRow(QStringLiteral("timeCardServices"), QStringLiteral("时效卡指定的服务"),
                names.join(QStringLiteral("、")) + QStringLiteral("，点击设置"), true, [this] {
                  _settingTimeCardService();
                });
  }
  field("discountRate", kind == K::DISCOUNT_CARD);
  if (!ro && grade_form::pointableKind(kind))
    rows.tapRow(QStringLiteral("points"), QStringLiteral("积分"), open, true, [this] {
      getPriceEditPage(QStringLiteral("设置积分"), GradePriceKind::points);
    });
  // The hiding below follows the placing, so the unused fields keep their position among the rows
  // and come back there when the kind changes.
  rows.place();
  for (TextFieldItem* f : hidden) f->hide();
}

// The kind is set first because chooseTerm refreshes too and has to build the rows for the new
// kind. Going from a permanent NORMAL card to TIME_CARD gives MONTH with 6, while a term that is
// already limited is kept.
void CustomerGradeEditPage::chooseKind(CardType k) {
  form.kind = k;
  // A time card is never permanent.
  if (k == CardType::TIME_CARD && termType == CustomerTerm::FOREVER)
    chooseTerm(CustomerTerm::MONTH, 6, QStringLiteral("半年"));
  refresh();
}

// Type, value and text have to change together: the first two describe the term for the save, the
// text is what the row displays.
void CustomerGradeEditPage::chooseTerm(CustomerTerm type, qint64 value, const QString& text) {
  termType = type;
  term = value;
  form.termText = text;
  refresh();
}

void CustomerGradeEditPage::_selectCustomerGradeTerm() {
  // The row is not tappable in viewing mode; this covers calls that do not come from the row.
  if (pageMode == kViewing) return;
  term_dialogs::showGradeTermSelectDialog(this, pageMode != kAdd, form.kind != CardType::TIME_CARD,
                                          [this](CustomerTerm type, qint64 value, const QString& text) {
                                            chooseTerm(type, value, text);
                                          });
}

// Opens one of two pages. Once card services go out as rows and come back as a full replacement
// list. Prices and points share the other page, which returns a map of service id to value that is
// merged into `prices`. The kind tells which column the map belongs to.
void CustomerGradeEditPage::getPriceEditPage(const QString& title, GradePriceKind kind) {
  if (kind == GradePriceKind::onceCardServices) {
    QList<ServiceCountEntity> rows;
    // Each entry is a copy, so the name filled in below goes into the row and leaves the stored
    // list alone until the page returns.
    for (OnceCardInfoEntity e : onceCards) {
      ServiceCountEntity r;
      r.id = e.serviceId;
      Money price = e.newPrice.value_or(Money());
      // A once card entry may carry no price of its own. On a stored card type its zero is
      // replaced by the price saved for that service: with newPrice 0 and a stored price of 25,
      // the row shows 25.
      if (price.isZero() && item.id.value_or(0) > 0)
        for (const ServiceCountEntity& p : grade_form::storedRows(*item.id))
          if (p.id == e.serviceId) price = p.price.value_or(Money());
      if (e.serviceName.value_or(QString()).isEmpty()) e.serviceName = serviceNameOf(e.serviceId.value_or(0));
      r.serviceName = e.serviceName;
      r.price = price;
      // The row has no count column, so the number of uses travels in points; here num 10 becomes
      // points 10.
      r.points = e.num.value_or(0);
      rows.append(r);
    }
    pushRouteResult(
        this, CustomerAddServiceListRoute{.action = pageMode, .rows = rows},
        [this](const QVariant& r) {
          if (r.metaType() != QMetaType::fromType<QList<ServiceCountEntity>>()) return;
          pricesChanged = true;
          // The returned list is complete, so the old entries are cleared first; a service removed
          // on that page would otherwise stay on the card.
          onceCards.clear();
          for (const ServiceCountEntity& row : r.value<QList<ServiceCountEntity>>())
            onceCards.append(OnceCardInfoEntity::withServiceCount(row));
          refresh();
        });
    return;
  }
  const bool pricing = kind == GradePriceKind::prices;
  PriceEditEntity args;
  args.title = title;
  args.type = pricing ? 1 : 2;  // the price page's own codes
  // The entity's type follows the mode: Money for prices, qint64 for points. The receiving page
  // reads it with exact type matches, so another integer type would arrive as 0.
  for (const ServiceCountEntity& r : prices) {
    ObjectItemEntity o(r.id, r.serviceName.value_or(QString()));
    if (pricing) o.entity = r.price.value_or(Money());
    else o.entity = r.points.value_or(0);
    args.list.append(o);
  }
  // The lambda captures `pricing` by value because the result arrives long after this call has
  // ended.
  pushRouteResult(
      this, CustomerServiceEditRoute{.action = pageMode, .args = args},
      [this, pricing](const QVariant& r) {
        // A result of another type leaves the rows and pricesChanged as they were.
        if (r.metaType() != QMetaType::fromType<Utils::IntKeyMap>()) return;
        pricesChanged = true;
        // Only services named in the map change. An entry of 8 with 25.5 sets row 8 to 25.50 yuan
        // in price mode; in points mode the value is read as a whole number and the price stays.
        for (const auto& [id, value] : r.value<Utils::IntKeyMap>())
          for (ServiceCountEntity& row : prices)
            if (row.id == id) {
              if (pricing) row.price = Money::fromYuan(value.get<double>());
              else row.points = value.get<qint64>();
            }
        refresh();
      });
}

void CustomerGradeEditPage::_settingTimeCardService() {
  const QStringList ids = form.timeCardServices.split(QLatin1Char(','), Qt::SkipEmptyParts);
  pushRouteResult(this, CustomerTimeCardServiceListRoute{.action = pageMode, .chosenIds = ids}, [this](const QVariant& r) {
    // An empty QStringList is still a valid answer and clears the services, which check() then
    // refuses for a time card. A different type changes nothing.
    if (r.metaType() != QMetaType::fromType<QStringList>()) return;
    form.timeCardServices = r.toStringList().join(QLatin1Char(','));
    refresh();
  });
}

// The ids 0, 1 and 2 are fixed and not positions: onTapMenu acts on them, so they must stay the
// same when the delete entry is left out.
QList<ObjectItemEntity> CustomerGradeEditPage::menuRows() const {
  QList<ObjectItemEntity> rows{ObjectItemEntity(0, QStringLiteral("编辑"))};
  if (grade_form::mayDelete(item)) rows << ObjectItemEntity(1, QStringLiteral("删除"));
  if (item.rechargeable.value_or(0) == 1) rows << ObjectItemEntity(2, QStringLiteral("设置不支持的支付方式"));
  return rows;
}

// The same button saves while adding or editing and opens the menu only in viewing mode.
void CustomerGradeEditPage::onTapMenu() {
  if (pageMode != kViewing) {
    onSaveOrUpdate();
    return;
  }
  DialogSelectUtils::showListSelectWithItemDialog(
      this, QStringLiteral("操作菜单"), menuRows(), [this](const ObjectItemEntity& r) {
        if (r.id == 0) _onTapEdit();
        else if (r.id == 1) onTapDeleteWithCallback(entityId());
        else if (r.id == 2)
          pushRouteResult(this, CustomerGradePaytypeListRoute{.grade = item}, {});
      });
}

// The rule and the user's right are tested before the base class takes over. The callback given to
// it removes the card type from the session and from the stored order, then runs the caller's own
// callback.
void CustomerGradeEditPage::onTapDeleteWithCallback(qint64 id, std::function<void()> callback) {
  if (!grade_form::mayDelete(item)) {
    Toast::show(QStringLiteral("此卡不允许删除！"));
    return;
  }
  if (!rightOrTell(AllAuth::cgm)) return;
  BaseUpdateChangeState::onTapDeleteWithCallback(id, [id, callback] {
    GlobalInfo::grades.removeIf([id](const CustomerGradeEntity& g) { return g.id == id; });
    QList<qint64> order = storedOrder();
    // The order is written only if it contained the id. A card type that was hidden, or an empty
    // order, needs no save.
    if (order.removeAll(id) > 0) saveOrder(order);
    if (callback) callback();
  });
}

void CustomerGradeEditPage::onSaveOrUpdate() {
  // A repeated tap or key press during a running save ends here.
  if (pageMode == kViewing || saving_) return;
  whileOpen(this, saveOrUpdate());
}

// Moves the typed text into the form, which is stale until this has run, so it must precede
// check() and form(). Amounts and numbers that cannot be parsed become 0 and are left for check()
// to judge: "abc" as discount rate gives 0, which a discount card is refused for.
void CustomerGradeEditPage::readFields() {
  const auto text = [this](const char* key) { return controller(QString::fromLatin1(key))->getText(); };
  const auto amount = [&](const char* key) { return Money::fromText(text(key).trimmed()).value_or(Money()); };
  form.adding = pageMode == kAdd;
  // A new card type has id 0, so no existing one is taken for itself when the name is checked.
  form.id = form.adding ? 0 : entityId();
  form.name = text("name");
  form.fee = amount("fee");
  form.money = amount("money");
  form.commission = amount("commission");
  form.discountRate = text("discountRate").trimmed().toLongLong();
  form.oncePerDay = text("oncePerDay").trimmed().toLongLong();
}

// Reads the fields, checks them, asks for the right and only then sends. saving_ is set after
// those tests, so a refused form can be corrected and saved again at once. On success it stays set
// until afterSave has finished with the tip.
QCoro::Task<> CustomerGradeEditPage::saveOrUpdate() {
  if (saving_) co_return;
  readFields();
  if (const std::optional<QString> refused = grade_form::check(form)) co_return Toast::show(*refused);
  if (!rightOrTell(AllAuth::cgm)) co_return;
  const bool adding = form.adding;
  // Built once and kept, since the same fields are sent and later read back for the session's
  // record.
  const Json sent = grade_form::form(form);
  saving_ = true;
  auto saving = pageRequest<CustomerGradeEntity>(
      adding ? endpoints::kGradeCreate.url() : endpoints::kGradeUpdate.url(), sent);
  const NetResult<BaseEntity<CustomerGradeEntity>> r = co_await saving;
  if (!r.ok()) {
    // A cancelled request returns without touching the page's members; after any other error the
    // flag is released so that the user can try again.
    if (r.error().code != ExceptionHandle::kCancel) saving_ = false;  // 1007: the page closed
    co_return;
  }
  // The server's record is the base if it sent one, otherwise the card type as the page holds it;
  // the form's values are then laid over it.
  CustomerGradeEntity saved = grade_form::saved(form, sent, r.value().object.value_or(item));
  // An update answered without an id keeps the known one. When adding there may be none at all,
  // which is why afterSave tests saved.id.
  if (!saved.id) saved.id = item.id;
  // The read-only mark comes from the page's own item, whatever the answer contained.
  saved.readonly = item.readonly.value_or(0);
  co_await afterSave(std::move(saved), adding);
}

QCoro::Task<> CustomerGradeEditPage::afterSave(CustomerGradeEntity saved, bool adding) {
  // The server has the card type: the session follows at once, whatever the tip does.
  Utils::updateItemInfo(saved, GlobalInfo::grades, adding ? 0 : 1);
  if (adding && saved.id) {
    // An empty order shows every card type in the session's order; written as that whole
    // list with the new one last, so that no card type turns hidden.
    QList<qint64> order = storedOrder();
    // By now the session list already contains the new card type, hence the id test in the loop.
    // With an empty order and session ids 4, 7 and the new 9, the result is 4, 7, 9. With a stored
    // order of just 7 the loop is skipped and it becomes 7, 9, so 4 stays hidden.
    if (order.isEmpty()) {
      for (const CustomerGradeEntity& g : GlobalInfo::grades)
        if (g.id && *g.id != *saved.id) order.append(*g.id);
    }
    // An id already in the order keeps its position and causes no second write.
    if (!order.contains(*saved.id)) {
      order.append(*saved.id);
      saveOrder(order);
    }
  }
  // The session's price table is fetched again only if a price, points or once card page returned
  // values; other edits do not touch it.
  if (pricesChanged)
    CommonService::refreshLater(CommonService::queryStoreAllPrices(), "prices after a card type");
  auto tip = pageTip(this, adding ? QStringLiteral("添加成功") : QStringLiteral("更新成功"));
  // A false result ends the task before saving_ or the navigation is touched.
  if (!co_await tip) co_return;
  saving_ = false;
  NavigatorUtils::goBackWithParams(this, QVariant::fromValue(saved));
}

// ---- prices and points ----

QList<ServiceCountEntity> ServicePricesPointPresenter::defaultPrices() { return grade_form::defaultRows(); }

// Supplies the reference prices that a discount is calculated from. The page is looked up inside
// the delayed call, because it may be gone by then.
void ServicePricesPointPresenter::initState() {
  if (!needRequest_) return;
  QTimer::singleShot(0, this, [this] {
    auto* page = viewAs<CustomerServiceMainPage>();
    if (!page) return;
    // The read-only card type's stored rows, zero prices included; zeros for every service
    // only when it has none.
    const QList<ServiceCountEntity> rows = walkInPrices();
    page->setReferencePrices(rows.isEmpty() ? defaultPrices() : rows);
  });
}

// Takes the first card type marked read-only as the source of the walk-in prices. No such card
// type, an id of 0, or no stored prices for it all give an empty list, for which the caller falls
// back to zero rows.
QList<ServiceCountEntity> ServicePricesPointPresenter::walkInPrices() {
  qint64 walkIn = 0;
  for (const CustomerGradeEntity& g : GlobalInfo::grades)
    if (g.readonly.value_or(0) > 0) {
      walkIn = g.id.value_or(0);
      break;
    }
  QList<ServiceCountEntity> rows;
  const GradeGoodPriceEntity* entry = walkIn > 0 ? grade_form::servicePricesOf(walkIn) : nullptr;
  if (!entry || !entry->priceGradeQueries) return rows;
  // Only the services the walk-ins have a price for: the discount leaves the others alone.
  for (const GradeGoodPricePriceGradeQueries& q : *entry->priceGradeQueries)
    for (const ServiceItemEntity& s : GlobalInfo::services)
      if (s.id && s.id == q.pid) {
        ServiceCountEntity r;
        r.id = *s.id;
        r.serviceName = s.name.value_or(QString());
        r.price = q.price.value_or(Money());
        r.points = q.points.value_or(0);
        rows.append(r);
        break;
      }
  return rows;
}

// The base class is initialised before the members, so the title is read from route.args before
// args_ moves it away. Reading the title from the route after that move would find it emptied.
CustomerServiceMainPage::CustomerServiceMainPage(CustomerServiceEditRoute route, QWidget* parent)
    : PriceFieldsPage(route.args.title, route.action == PageMode::kViewing, parent), action_(route.action), args_(std::move(route.args)) {
  setObjectName(QStringLiteral("CustomerServiceMainPage"));
}

BasePresenter* CustomerServiceMainPage::createPresenter() {
  // Reference prices serve only the discount, so they are loaded just for type 1, prices, and only
  // when the page can be edited.
  return new ServicePricesPointPresenter(type() == 1 && (action_ == PageMode::kAdd || action_ == PageMode::kEditing));
}

QList<PriceFieldSpec> CustomerServiceMainPage::fieldSpecs() const {
  QList<PriceFieldSpec> out;
  const bool priceMode = type() == 1;
  for (const ObjectItemEntity& o : args_.list) {
    PriceFieldSpec s;
    // Keys look like element_12 for service 12. readFields and applyDiscount build the same text
    // to find a field again, so the three must agree.
    s.key = QStringLiteral("element_") + QString::number(o.id.value_or(0));
    s.label = o.item.value_or(QString());
    s.text = priceMode ? doubleEx::toStr(anyMoney(o.entity)) : QString::number(anyWhole(o.entity));
    s.keyboard = priceMode ? KeyboardType::decimal : KeyboardType::number;
    s.maxLength = priceMode ? 18 : 12;
    out.append(s);
  }
  return out;
}

// Brings the typed values back into args_.list. Until it runs, the list still holds what the page
// was opened with, or what the last discount left.
void CustomerServiceMainPage::readFields() {
  for (ObjectItemEntity& o : args_.list) {
    const TextEditController* f = field(QStringLiteral("element_") + QString::number(o.id.value_or(0)));
    if (type() == 1) o.entity = moneyOf(f);
    else o.entity = wholeOf(f);
  }
}

// Sets prices to a percentage of the reference price, not of the typed one: rate 80 on a reference
// of 50 gives 40, and applying 80 twice gives 40 again. Services without a reference row keep
// their value.
void CustomerServiceMainPage::applyDiscount(qint64 rate) {
  // Needed before the rebuild below: the new fields are filled from args_.list, so amounts typed
  // for services outside the discount would be lost.
  readFields();
  for (ObjectItemEntity& o : args_.list)
    for (const ServiceCountEntity& r : referencePrices)
      if (r.id == o.id) o.entity = Money::fromYuan(rate / 100.0 * r.price.value_or(Money()).toYuan());
  rebuildFields();
  // The discounted fields are then written with exactly two decimals, so 40 appears as 40.00.
  // Fields the discount did not affect keep the text the rebuild gave them.
  for (const ObjectItemEntity& o : args_.list)
    for (const ServiceCountEntity& r : referencePrices)
      if (r.id == o.id)
        if (TextEditController* f = field(QStringLiteral("element_") + QString::number(o.id.value_or(0))))
          f->setText(QString::number(anyMoney(o.entity).toYuan(), 'f', 2));
}

void CustomerServiceMainPage::onAction() {
  InputDialogOptions o;
  o.hintText = QStringLiteral("8折请输入80");
  o.keyboardType = KeyboardType::number;
  o.max = 5;
  Utils::showInputDialog(
      this,
      [this](const QString& text) {
        // Blank input leaves the prices alone instead of counting as a rate of 0.
        if (!text.trimmed().isEmpty()) applyDiscount(text.trimmed().toLongLong());
      },
      QStringLiteral("折扣率"), o);
}

// Sends the values back to the editor without a request. The Utils::IntKeyMap type is part of the
// contract, as the editor ignores any other result. Prices travel in yuan as decimals, points as
// whole numbers.
void CustomerServiceMainPage::savePrices() {
  if (type() != 1 && type() != 2) return;
  readFields();
  Utils::IntKeyMap out;
  for (const ObjectItemEntity& o : args_.list) {
    // Rows without an id or a value are left out, so the editor keeps what it had for them.
    if (!o.id || !o.entity.has_value()) continue;
    if (type() == 1) out.append(qMakePair(*o.id, Json(anyMoney(o.entity).toYuan())));
    else out.append(qMakePair(*o.id, Json(anyWhole(o.entity))));
  }
  NavigatorUtils::goBackWithParams(this, QVariant::fromValue(out));
}

// ---- order and hiding ----

CustomerSortPresenter::CustomerSortPresenter() {
  // Keeps only ids that still exist in the session, once each and in stored order. An order of 5,
  // 9, 5 with card types 5 and 7 gives just 5, and 7 is listed as hidden.
  for (qint64 id : storedOrder())
    for (const CustomerGradeEntity& g : GlobalInfo::grades)
      if (g.id == id && !shown.contains(id)) shown << id;
}

// Shown card types come first in the order of `shown`, the hidden ones after them. A row index
// below shown.size() is therefore also the index in `shown`, which menuFor and sortById depend on.
// An empty `shown` is filled with all ids first, so hiding the last shown card type brings them
// all back.
QList<ObjectItemEntity> CustomerSortPresenter::rows() {
  QList<CustomerGradeEntity> rest = GlobalInfo::grades;
  if (shown.isEmpty())
    for (const CustomerGradeEntity& g : rest)
      if (g.id) shown << *g.id;
  QList<ObjectItemEntity> out;
  for (qint64 id : shown)
    for (qsizetype i = 0; i < rest.size(); ++i)
      if (rest[i].id == id) {
        ObjectItemEntity r(id, rest[i].name.value_or(QString()));
        r.description = QStringLiteral("已显示");
        out << r;
        // A matched card type leaves `rest`, so what remains after the loop is exactly the hidden
        // part. Breaking right after the removal keeps the index from being used on the shortened
        // list.
        rest.removeAt(i);
        break;
      }
  for (const CustomerGradeEntity& g : rest) {
    ObjectItemEntity r(g.id, g.name.value_or(QString()));
    r.description = QStringLiteral("已隐藏");
    out << r;
  }
  return out;
}

void CustomerSortPresenter::requestData(int page) {
  Q_UNUSED(page);
  listGiven(*this, rows());
}

// A card type shown again goes to the end of the shown ones, not back to its former position. The
// list is rebuilt from memory; nothing is stored before save().
void CustomerSortPresenter::showOrHide(bool show, qint64 id) {
  if (show && !shown.contains(id)) shown << id;
  if (!show) shown.removeAll(id);
  requestData(1);
}

// Swaps with the neighbour and reports whether anything moved. Both positions must lie in the
// shown part: with three shown, index 0 up gives -1 and index 2 down gives 3, and both are
// refused, as is a hidden row.
bool CustomerSortPresenter::sortById(bool up, int index) {
  const int to = up ? index - 1 : index + 1;
  if (index < 0 || index >= shown.size() || to < 0 || to >= shown.size()) return false;
  shown.swapItemsAt(index, to);
  requestData(1);
  return true;
}

// Has three outcomes: true when stored, false when the server refused or the request failed, and
// nullopt when it was cancelled. The caller must tell the last apart, since it means the page must
// not be touched.
QCoro::Task<std::optional<bool>> CustomerSortPresenter::save() {
  Json value = Json::array();
  for (qint64 id : shown) value.push_back(id);
  const Json option{{"key", "order_grade_arr"}, {"value", value}};
  // The option is serialised to text and sent as one field, so the request holds JSON inside a
  // string.
  auto saving = pageRequest<Json>(endpoints::kStoreSetoption.url(), Json{{"option", dumpJson(option)}});
  const NetResult<BaseEntity<Json>> r = co_await saving;
  if (!r.ok()) co_return r.error().code == ExceptionHandle::kCancel ? std::nullopt : std::optional<bool>(false);
  // The local copy changes only after the server accepted, so a failed save leaves the session's
  // order as it was.
  StoreOption o;
  o.key = QStringLiteral("order_grade_arr");
  o.value = QString::fromStdString(dumpJson(value));
  StoreOptionUtils::saveOptions({o});
  co_return true;
}

CustomerSortPage::CustomerSortPage(QWidget* parent) : BaseMainPageState(parent) {
  setObjectName(QStringLiteral("CustomerSortPage"));
}

QWidget* CustomerSortPage::buildHeader() {
  return smallPrint(QStringLiteral(
      "会员卡类型顺序调整和显示调整，您可以在此调整本店的会员卡类型顺序，并且可以指定显示和隐藏不同的会员卡类型，"
      "方便新增会员卡时使用"));
}

QWidget* CustomerSortPage::buildFooter() {
  return footButton(QStringLiteral("保存"), [this] {
    keyCtrlS2SaveData();
  });
}

QWidget* CustomerSortPage::createBuildItem(int index) {
  const ObjectItemEntity* row = rowAt(index);
  return listRow(this, index, row ? row->description : std::nullopt);
}

// Offers only moves that sortById will accept. With three shown rows, the first gets down and
// hide, the second up, down and hide, the third up and hide; from index 3 on a row is hidden and
// can only be shown.
QStringList CustomerSortPage::menuFor(int index) const {
  const CustomerSortPresenter* p = sortPresenter();
  if (!p) return {};
  const int n = p->shown.size();
  if (index >= n) return {QStringLiteral("显示")};
  QStringList out;
  if (index > 0) out << QStringLiteral("上移");
  if (index < n - 1) out << QStringLiteral("下移");
  out << QStringLiteral("隐藏");
  return out;
}

void CustomerSortPage::onTapEdit(const ObjectItemEntity& item, int index) {
  Q_UNUSED(item);
  QList<ObjectItemEntity> rows;
  const QStringList entries = menuFor(index);
  for (int i = 0; i < entries.size(); ++i) rows << ObjectItemEntity(i, entries[i]);
  DialogSelectUtils::showListSelectWithItemDialog(this, QStringLiteral("操作菜单"), rows,
                                                  [this, index](const ObjectItemEntity& r) {
                                                    runMenu(r.getItem(), index);
                                                  });
}

// The presenter and row are fetched again because the menu answers later, when the list may have
// changed; an index without a row does nothing.
void CustomerSortPage::runMenu(const QString& entry, int index) {
  CustomerSortPresenter* p = sortPresenter();
  const ObjectItemEntity* row = rowAt(index);
  if (!p || !row) return;
  const qint64 id = row->id.value_or(0);
  if (entry == QStringLiteral("上移") || entry == QStringLiteral("下移")) {
    const bool up = entry == QStringLiteral("上移");
    // The moved card type keeps the focus.
    if (p->sortById(up, index) && dataSource) dataSource->requestFocusIndex(up ? index - 1 : index + 1);
  } else if (entry == QStringLiteral("显示") || entry == QStringLiteral("隐藏")) {
    p->showOrHide(entry == QStringLiteral("显示"), id);
  }
}

// Shared by the footer button and the save key, so the test for a running save covers both.
void CustomerSortPage::keyCtrlS2SaveData() {
  if (saving_ || !mounted()) return;
  whileOpen(this, save());
}

QCoro::Task<> CustomerSortPage::save() {
  CustomerSortPresenter* p = sortPresenter();
  if (!p || !rightOrTell(AllAuth::cgm)) co_return;
  saving_ = true;
  auto saving = p->save();
  const std::optional<bool> ok = co_await saving;
  // saving_ stays set here on purpose of the order of these tests: the empty result is handled
  // before any member is written, while a plain failure below releases the flag first and allows
  // another try.
  if (!ok) co_return;  // the page closed
  saving_ = false;
  if (!*ok) co_return;
  auto tip = pageTip(this, QStringLiteral("保存成功"));
  if (co_await tip) NavigatorUtils::goBackWithParams(this, QVariant::fromValue(OperationType::REFRESH));
}

}  // namespace tallora
