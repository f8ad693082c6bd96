/*
 * Searches the cashier's records and the shift hand-over log, and offers a local picker of record
 * types. Both search pages keep the chosen conditions in searchMap, as a label plus a typed value.
 * A search copies the values into Json filters, from which the declaration's where() builds the
 * criteria. Labels and columns that describe the rows are copied at the same time but applied in
 * the answer's callback. The defaults in each declaration and in the matching constructor must
 * agree, since the first list is loaded from the former and later searches from the latter.
 */
#include "ui/pages/data_search/cashier_record_pages.h"

#include <QPointer>

#include "core/endpoints/checkout_endpoints.h"
#include "core/endpoints/payroll_endpoints.h"
#include "core/endpoints/statistics_endpoints.h"
#include "core/entity/zelto/consume_entity.h"
#include "core/global/global_info.h"
#include "core/utils/criteria_utils.h"
#include "core/utils/when_called.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/page_wait.h"
#include "ui/pages/checkout/checkout_routes.h"
#include "ui/pages/data_search/data_search_cells.h"
#include "ui/pages/data_search/period_search.h"
#include "ui/widgets/routers/navigator_utils.h"

namespace tallora {

namespace {

using DeskRow = SecureLogEntity;
using DeskList = QueryListPage<DeskRow>;
using TillRow = CashierLogEntity;

// A missing key and a value that is not a string both read as empty, which deskDay() takes as no
// period chosen.
QString deskText(const Json& f, const char* key) {
  const Json v = f.value(key, Json(""));
  return v.is_string() ? QString::fromStdString(v.get<std::string>()) : QString();
}
// Accepts integers only: a number stored as text or as a fraction gives `otherwise`.
qint64 deskInt(const Json& f, const char* key, qint64 otherwise) {
  const Json v = f.value(key, Json(otherwise));
  return v.is_number_integer() ? v.get<qint64>() : otherwise;
}
// The chosen period's criteria, else the one the list started with (today).
QString deskDay(const std::optional<QString>& period, const Json& f) {
  const QString chosen = deskText(f, "cdate");
  return chosen.isEmpty() ? period.value_or(QString()) : chosen;
}

// The value's exact type matters. deskValue() reads qint64 and deskPeriodOf() reads QString, and
// std::any does not convert: a plain int -2 stored here would be read back as the fallback. Hence
// the explicit qint64(...) in the constructors.
ObjectItemEntity deskSearchRow(qint64 id, const char* label, const char* start, std::any value) {
  ObjectItemEntity r(id, QString::fromUtf8(label), QString::fromUtf8(start));
  r.entity = std::move(value);
  return r;
}

qint64 deskValue(const SearchMap& map, const char* key, qint64 otherwise) {
  const ObjectItemEntity* r = map.find(QString::fromLatin1(key));
  const auto* v = r ? std::any_cast<qint64>(&r->entity) : nullptr;
  return v ? *v : otherwise;
}
QString deskPeriodOf(const SearchMap& map) {
  const ObjectItemEntity* r = map.find(QStringLiteral("cdate"));
  const auto* v = r ? std::any_cast<QString>(&r->entity) : nullptr;
  return v ? *v : QString();
}
QString deskDescription(const SearchMap& map, const char* key) {
  const ObjectItemEntity* r = map.find(QString::fromLatin1(key));
  return r ? r->description.value_or(QString()) : QString();
}

// The cast holds because deskDeclaration() is handed to no page but CashierMainPage.
CashierMainPage& deskPage(DeskList& p) { return static_cast<CashierMainPage&>(p); }

QueryList<DeskRow> deskDeclaration() {
  QueryList<DeskRow> d;
  d.title = QStringLiteral("收银记录查询");
  d.url = endpoints::kQueryQuerylist.url();
  d.order = CriterionUtils::order(QStringLiteral("cdate"), false);
  d.period = QueryPeriod{};
  // -2 and 0 leave the action and the payment open; the empty "cdate" lets deskDay() fall back to
  // the list's own period.
  d.filters = Json{{"cdate", ""}, {"operator", CashierMainPage::signedInOperator()}, {"cashier_type", -2}, {"pay_type", 0}};
  // The operator always; the payment unless any; -1 the records whose receivable and
  // received amounts differ, -2 every action.
  d.where = [](const std::optional<QString>& period, const Json& f) -> std::optional<QString> {
    // For example, cashier_type 3 with pay_type 2 gives four terms: the period, the operator,
    // paymentId 2 and action 3. With -2 and 0 just the first two remain.
    QStringList terms{deskDay(period, f), CriterionUtils::eq(QStringLiteral("operatorId"), deskInt(f, "operator", 0))};
    if (const qint64 pay = deskInt(f, "pay_type", 0); pay != 0)
      terms << CriterionUtils::eq(QStringLiteral("paymentId"), pay);
    const qint64 action = deskInt(f, "cashier_type", -2);
    if (action == -1)
      terms << QStringLiteral("({alias}.fee1 <> {alias}.fee2)");
    else if (action != -2)
      terms << CriterionUtils::eq(QStringLiteral("action"), action);
    return CriterionUtils::and_(terms);
  };
  // The first list names the operator by the text of the id; the server takes either form.
  const auto today = DateSearchDialog::resultOf(DateSearchDialog::kToday, 0, QStringLiteral("cdate"), true);
  d.startCriteria = CriterionUtils::and_(
      {today ? std::get<QString>(today->second) : QString(),
       CriterionUtils::eq(QStringLiteral("operatorId"), QString::number(CashierMainPage::signedInOperator()))});
  d.fields = [](const Json&) { return Json{{"nvm", 1}}; };
  d.columns = data_search_cells::deskRecords();
  d.phoneRow = [](const DeskRow& r) { return std::pair<QString, QString>(r.getTitle(), r.findFixDescription()); };
  d.onOpen = [](DeskList& page, const DeskRow& r, int) { whileOpen(&page, deskPage(page).openRecord(r)); };
  return d;
}

// ---- 收银记录 (the picker) ----

QueryList<ObjectItemEntity> deskTypeDeclaration() {
  QueryList<ObjectItemEntity> d;
  d.title = QStringLiteral("收银记录");
  d.phoneRow = [](const ObjectItemEntity& r) { return std::pair<QString, QString>(r.item.value_or(QString()), QString()); };
  d.icon = ListItemIcon::circle;
  return d;
}

// The 42 action types, "全部" and "应收实收差异" first; nothing is asked of the server.
class DeskTypePresenter : public QueryListPresenter<ObjectItemEntity> {
 public:
  using QueryListPresenter::QueryListPresenter;

  // Stands in for a request: it wraps the local rows in an envelope with code 200 and passes it to
  // loadData() as if a server had answered. The filters and the page number are ignored.
  QCoro::Task<ListLoad> load(std::optional<Json>, int) override {
    BaseEntity<ObjectItemEntity> e;
    e.code = 200;
    e.items = DateSearchDialog::cashTypeRows(false);
    // Taken before loadData(): the pointer turns null if the presenter is destroyed while the rows
    // are being shown, and shownBy() gets that guard instead of a bare this.
    QPointer<ListPagePresenterBase> alive(this);
    loadData(e);
    co_return shownBy(alive);
  }
};

// ---- 交班记录查询 ----

QueryList<TillRow> tillDeclaration() {
  QueryList<TillRow> d;
  d.title = QStringLiteral("交班记录查询");
  d.url = endpoints::kCashierQuerycashierlist.url();
  d.order = CriterionUtils::order(QStringLiteral("cdate"), false);
  d.period = QueryPeriod{};
  d.filters = Json{{"cdate", ""}, {"kind", 0}};
  // Hand-overs (0) and withdrawals (1) by their own number; advances and the boss's
  // withdrawals are stored one further on (2 is the hand-in, never searched).
  d.where = [](const std::optional<QString>& period, const Json& f) -> std::optional<QString> {
    const qint64 kind = deskInt(f, "kind", 0);
    // A picker code of 0 or 1 is searched as it is, while 2 becomes action 3 and 3 becomes action
    // 4.
    return CriterionUtils::and_(
        {deskDay(period, f), CriterionUtils::eq(QStringLiteral("action"), kind == 0 || kind == 1 ? kind : kind + 1)});
  };
  d.fields = [](const Json&) { return Json{{"nvm", 1}, {"total", 0}}; };
  // The columns of kind 0, matching the starting filter; onRequestData() swaps them once rows of
  // another kind have arrived.
  d.columns = CashierExchangeRecordPage::formatColumnEntity(0);
  d.onOpen = [](QueryListPage<TillRow>&, const TillRow&, int) {};
  return d;
}

}  // namespace

// ---- 收银记录查询 ----

namespace {
// The subtitle: whose records, which action, which payment ("我-所有记录-不指定").
QString deskConditionsText(const SearchMap& searchMap) {
  return QStringList{deskDescription(searchMap, "operator"), deskDescription(searchMap, "cashier_type"),
                     deskDescription(searchMap, "pay_type")}
      .join(QStringLiteral("-"));
}
}  // namespace

// The boss is known by the store's owner id, others by their employee id, and 0 stands for neither
// being loaded. Static, because deskDeclaration() calls it before the page's base is constructed.
qint64 CashierMainPage::signedInOperator() {
  if (GlobalInfo::role == RoleEnum::BOSS) return GlobalInfo::store ? GlobalInfo::store->ownerId.value_or(0) : 0;
  return GlobalInfo::employee ? GlobalInfo::employee->id.value_or(0) : 0;
}

// Seeds searchMap with the same conditions as the declaration's filters. A later search sends all
// four values, so a condition the user has not touched must already hold what the first list used.
CashierMainPage::CashierMainPage(QWidget* parent) : QueryListPage(deskDeclaration(), parent) {
  const auto today = DateSearchDialog::resultOf(DateSearchDialog::kToday, 0, QStringLiteral("cdate"), true);
  searchMap.insert(QStringLiteral("operator"), deskSearchRow(0, "收银员", "我", signedInOperator()));
  searchMap.insert(QStringLiteral("cashier_type"), deskSearchRow(1, "收银记录", "所有记录", qint64(-2)));
  searchMap.insert(QStringLiteral("pay_type"), deskSearchRow(2, "支付方式", "不指定", qint64(0)));
  searchMap.insert(QStringLiteral("cdate"),
                   deskSearchRow(3, "按日期查", "今天", today ? std::get<QString>(today->second) : QString()));
  conditions_ = std::make_unique<SearchConditions>(this, &searchMap, [this] { loadRecords(); });
  // The first list is the signed-in operator's, and the subtitle says so from the start.
  subTitle_ = deskConditionsText(searchMap);
}

// Shows the period of the rows on screen, not the one just picked: timeLabel_ changes when the
// answer has come.
std::optional<QString> CashierMainPage::getSearchHint() { return QStringLiteral("时间：") + timeLabel_; }

void CashierMainPage::onSearch() { data_search::askPeriod(this, searchMap, [this] { loadRecords(); }); }

void CashierMainPage::onTapAdd() {
  conditions_->onOwnConditions(
      QStringLiteral("更多条件"), {QStringLiteral("operator"), QStringLiteral("cashier_type"), QStringLiteral("pay_type")},
      [this](const QString& key, SearchConditions::Write write) {
        // Adapts a dialog's row to the text and qint64 that deskValue() can read back. A row
        // without an id writes nothing and so leaves the condition as it was. `write` is copied,
        // since the dialog answers after this callback has returned.
        auto rowWrite = [write](const ObjectItemEntity& chosen) {
          if (chosen.id) write(chosen.item.value_or(QString()), qint64(*chosen.id));
        };
        if (key == QLatin1String("operator"))
          DateSearchDialog::showCashierDialog(this, rowWrite);
        else if (key == QLatin1String("cashier_type"))
          DateSearchDialog::showCashType(this, rowWrite);
        else
          DialogSelectUtils::showCashierPaymentSelectDialog(this, rowWrite);
      });
}

// Subtitle and period label are fixed at the moment of asking and applied with the answer, so they
// describe the rows that came even if searchMap has changed in between.
void CashierMainPage::loadRecords() {
  const Json filters{{"cdate", deskPeriodOf(searchMap).toStdString()},
                     {"operator", deskValue(searchMap, "operator", 0)},
                     {"cashier_type", deskValue(searchMap, "cashier_type", -2)},
                     {"pay_type", deskValue(searchMap, "pay_type", 0)}};
  const QString sub = deskConditionsText(searchMap);
  const QString label = deskDescription(searchMap, "cdate");
  // The list's answer is handed over only while the page is open.
  searchFilters(filters, [this, sub, label] {
    subTitle_ = sub;
    timeLabel_ = label.isEmpty() ? QStringLiteral("今天") : label;
    updateMyBar();
  });
}

// The record is taken by value because the list can reload during the wait below, and a reference
// into its rows would then dangle. Recharges and renewals open from the record itself, a
// consumption needs its bill fetched first, and other actions open nothing.
QCoro::Task<> CashierMainPage::openRecord(SecureLogEntity record) {
  if (!record.action) co_return;
  // A pushed page's result reaches only a page still open.
  auto reload = [this](const QVariant&) {
    // Repeats the filters the presenter holds rather than reading searchMap, and passes no
    // callback, as the subtitle and the period label still fit.
    searchFilters(queryPresenter() ? queryPresenter()->filters() : Json::object());
  };
  const CustomerActionType a = *record.action;
  if (a == CustomerActionType::RECHARGE || a == CustomerActionType::RENEW) {
    pushRouteResult(this, CustomerRechargeEditRoute{.action = PageMode::kViewing, .renew = a == CustomerActionType::RENEW ? 1 : 0, .record = record},
                    reload);
    co_return;
  }
  if (a != CustomerActionType::CONSUME) co_return;
  auto* p = queryPresenter();
  if (!p) co_return;
  PageRequestOptions o;
  // With errors switched off, a failed request or an answer without a bill ends quietly at the
  // check below and the list stays as it is.
  o.showError = false;
  auto loading = p->pageRequest<ConsumeEntity>(endpoints::kConsumeQuery.url(),
                                               Json{{"id", record.consumeId.value_or(0)}}, o);
  const NetResult<BaseEntity<ConsumeEntity>> r = co_await loading;
  if (!r.ok() || !r.value().object) co_return;
  const ConsumeEntity& bill = *r.value().object;
  // Tested before the card type, so a bill with this mark opens the temporary page even if its
  // pointGrade is ONCE_CARD.
  if (bill.temperory == 1)
    pushRouteResult(this, TempConsumeEditRoute{.action = PageMode::kViewing, .record = bill}, reload);
  else if (bill.pointGrade == CardType::ONCE_CARD)
    pushRouteResult(this, ConsumeOnceCardEditRoute{.action = PageMode::kViewing, .bill = bill}, reload);
  else
    pushRouteResult(this, ConsumeEditRoute{.action = PageMode::kViewing, .bill = bill}, reload);
}

// ---- 收银记录 (the picker) ----

CashierTypePage::CashierTypePage(CashierTypeRoute route, QWidget* parent)
    : QueryListPage(deskTypeDeclaration(), parent), item_(std::move(route.item)) {}

// The declaration has no URL, so the page needs this presenter, whose load() fills the rows
// locally.
BasePresenter* CashierTypePage::createPresenter() { return new DeskTypePresenter(deskTypeDeclaration()); }

// Answers with a copy of the item the route brought, changing just the description and the index,
// so the caller gets its other fields back as they were.
void CashierTypePage::onTapEdit(const ObjectItemEntity& row, int) {
  if (!row.id) return;
  ObjectItemEntity picked = item_;
  picked.description = row.item;
  picked.index = *row.id;
  NavigatorUtils::goBackWithParams(this, QVariant::fromValue(picked));
}

// ---- 交班记录查询 ----

QList<ListColumn<CashierLogEntity>> CashierExchangeRecordPage::formatColumnEntity(qint64 kind) {
  return data_search_cells::tillLog(kind);
}

// Starts from today's hand-overs, in line with the declaration's kind 0. The key "cacshierType" is
// spelled this way wherever this page reads or writes it; another spelling would silently yield
// the fallback 0.
CashierExchangeRecordPage::CashierExchangeRecordPage(QWidget* parent) : QueryListPage(tillDeclaration(), parent) {
  const auto today = DateSearchDialog::resultOf(DateSearchDialog::kToday, 0, QStringLiteral("cdate"), true);
  searchMap.insert(QStringLiteral("cdate"),
                   deskSearchRow(0, "按日期查", "今天", today ? std::get<QString>(today->second) : QString()));
  searchMap.insert(QStringLiteral("cacshierType"), deskSearchRow(1, "记录类型", "交班记录", qint64(0)));
}

QString CashierExchangeRecordPage::getSubTitle() { return deskDescription(searchMap, "cacshierType"); }

std::optional<QString> CashierExchangeRecordPage::getSearchHint() { return QStringLiteral("时间：") + timeLabel_; }

// Follows shownKind_, the kind of the rows on screen, and not the type just picked. tableCells()
// uses the same field, so headers and cells stay matched while a search is under way.
std::optional<QList<ColumnEntity>> CashierExchangeRecordPage::findColumnEntity() {
  return list_columns::entities(formatColumnEntity(shownKind_));
}

QHash<QString, QString> CashierExchangeRecordPage::tableCells(const BaseItemEntity& row) const {
  return list_columns::cellsOf(formatColumnEntity(shownKind_), row);
}

void CashierExchangeRecordPage::onSearch() { data_search::askPeriod(this, searchMap, [this] { onRequestData(); }); }

void CashierExchangeRecordPage::onTapAdd() {
  DateSearchDialog::showCashierTypeDialog(this, [this](const QString& text, qint64 code) {
    searchMap.set(QStringLiteral("cacshierType"), text, code);
    onRequestData();
  });
}

// Picking code 2 sends kind 2, which the declaration turns into action 3, and the answer brings
// the columns of kind 2.
void CashierExchangeRecordPage::onRequestData() {
  const qint64 kind = deskValue(searchMap, "cacshierType", 0);
  const QString label = deskDescription(searchMap, "cdate");
  searchFilters(Json{{"cdate", deskPeriodOf(searchMap).toStdString()}, {"kind", kind}}, [this, kind, label] {
    // Set first, because tableCells() and findColumnEntity() read it whenever the table is drawn
    // with the new columns.
    shownKind_ = kind;
    timeLabel_ = label.isEmpty() ? QStringLiteral("今天") : label;
    updateColumns(list_columns::entities(formatColumnEntity(kind)));
    updateMyBar();
  });
}

}  // namespace tallora
