/*
 * Declares the member and takings reports and adds the behaviour a declaration cannot express.
 * Most pages pass a QueryList (title, address, columns, period) to QueryListPage and do nothing
 * more. The member summary instead has a presenter that makes its own request, turns the single
 * object received into rows and hands them to loadData. The service summary's presenter puts a
 * total into each envelope on its way to the base. The log page keeps the chosen store in its
 * filters, which feed both the request and the subtitle.
 */
#include "ui/pages/statistics/member_stat_pages.h"

#include "core/entity/zelto/record_context.h"
#include "core/global/global_info.h"
#include "core/utils/when_called.h"
#include "ui/framework/base_list_item.h"
#include "ui/framework/page_wait.h"

namespace tallora {

namespace {

// The order of the pairs is the order of the columns. Titles and keys go through fromUtf8 because
// the titles are Chinese literals held as plain char strings.
QList<ColumnEntity> columnsOf(std::initializer_list<std::pair<const char*, const char*>> named) {
  QList<ColumnEntity> out;
  for (const auto& [title, key] : named) out.append(ColumnEntity(QString::fromUtf8(title), QString::fromUtf8(key)));
  return out;
}

// A text row the keyboard reaches and the screen reader reads (a row without a tap is not
// focusable); opening it does nothing.
QWidget* statRow(const BaseItemEntity* row, std::function<void()> onTap, std::optional<QString> title = std::nullopt,
                 std::optional<QString> description = std::nullopt) {
  BaseListItem::Options o;
  o.item = row;
  // Without a title the option keeps its default, as for the member summary, which passes only the
  // row and the tap.
  if (title) o.title = *title;
  o.description = std::move(description);
  o.tag = QString();
  o.onTapMenu = std::move(onTap);
  return new BaseListItem(std::move(o));
}

QueryList<BvAuditCustomerEntity> memberTakingsReport() {
  QueryList<BvAuditCustomerEntity> d;
  d.title = QStringLiteral("会员充值消费统计");
  d.url = endpoints::kExcelCustomerstat.url();
  d.columns = stat_cells::memberTakings();
  d.period = QueryPeriod{.form = QueryPeriod::Form::months};
  d.rowTag = false;
  return d;
}

// The rows are text rows on every window; every row of the period comes at once.
QueryList<ConsumeRechargeGroupStoreEntity> branchMembersReport() {
  QueryList<ConsumeRechargeGroupStoreEntity> d;
  d.title = QStringLiteral("分店会员数据综合统计");
  d.url = endpoints::kQueryQuerycustomerdatabystore.url();
  d.period = QueryPeriod{.form = QueryPeriod::Form::bounds};
  d.wholeList = true;
  d.rowTag = false;
  return d;
}

// shopName wins as soon as it is set, even to an empty text, since value_or tests presence and not
// content; item is the fallback, then a null string.
QString storeNameOf(const Store& s) { return s.shopName.value_or(s.item.value_or(QString())); }

QString currentStoreName() { return GlobalInfo::store ? storeNameOf(*GlobalInfo::store) : QString(); }

// Empty both when the session has no store and when its store has no id, so a caller has to choose
// what stands for the two.
std::optional<qint64> currentStoreId() { return GlobalInfo::store ? GlobalInfo::store->id : std::nullopt; }

// The summaries' periods are their "cdate" condition: a day, a month or a range, today's
// business day at start; "数据导出" under the rows exports the period of the rows shown.
QueryPeriod summaryPeriod() { return QueryPeriod{.form = QueryPeriod::Form::months}; }

QueryList<BvAuditServiceEntity> serviceTakingsReport() {
  using S = BvAuditServiceEntity;
  QueryList<S> d;
  d.title = QStringLiteral("服务综合统计");
  d.url = endpoints::kExcelServicestat.url();
  d.columns = stat_cells::serviceTakings();
  d.period = summaryPeriod();
  d.exportUrl = endpoints::kExcelServicestat.url();
  d.exportFooter = true;
  d.phoneRow = [](const S& r) { return std::pair<QString, QString>(r.getItem(), r.getDescription()); };
  d.rowTag = false;
  return d;
}

QueryList<BvAuditSupplyEntity> goodsTakingsReport() {
  QueryList<BvAuditSupplyEntity> d;
  d.title = QStringLiteral("商品综合统计");
  d.url = endpoints::kExcelGoodstat.url();
  d.columns = stat_cells::goodsTakings();
  d.period = summaryPeriod();
  d.exportUrl = endpoints::kExcelGoodstat.url();
  d.exportFooter = true;
  d.rowTag = false;
  return d;
}

// Id and name travel together so that the subtitle names the store the rows were asked for. The
// name is held as a std::string and getSubTitle turns it back.
Json storeFilters(qint64 id, const QString& name) { return Json{{"storeType", id}, {"store", toStd(name)}}; }

// One operated store (the session's at start) or every store; the list and its export both
// send the choice of the rows shown.
QueryList<SecureLogEntity> memberLogReport() {
  using L = SecureLogEntity;
  QueryList<L> d;
  d.title = QStringLiteral("会员充值消费明细");
  d.url = endpoints::kExcelCustomerlog.url();
  d.period = summaryPeriod();
  d.filters = storeFilters(currentStoreId().value_or(0), currentStoreName());
  // Only the id reaches the request: {"storeType": 7, "store": "A"} is sent as {"storeType": 7}.
  // The default is a qint64 because value() returns the type of its default, and a plain 0 would
  // cut a large id down to int.
  d.fields = [](const Json& f) { return Json{{"storeType", f.value("storeType", qint64(0))}}; };
  d.exportUrl = endpoints::kExcelCustomerlog.url();
  d.exportFooter = true;
  d.phoneRow = [](const L& r) { return std::pair<QString, QString>(r.getCRDetailItem(), r.getCRDetailDs()); };
  d.rowTag = false;
  return d;
}

}  // namespace

// ---- 会员统计

QCoro::Task<ListLoad> CustomerCountPagePresenter::load(std::optional<Json> params, int page) {
  Q_UNUSED(params);
  // Taken before the request goes out, so that loadAudit can tell after its wait whether this load
  // has been overtaken.
  const quint64 generation = beginRequest(1);
  auto loading = loadAudit(page, generation);
  co_return co_await loading;
}

QCoro::Task<ListLoad> CustomerCountPagePresenter::loadAudit(int page, quint64 generation) {
  PageRequestOptions o;
  o.isShow = isShow;
  // Errors are left to the code below, which has to tell an empty store apart before a message is
  // shown.
  o.showError = false;
  auto loading = pageRequest<AuditCustomerEntity>(getBaseRequestUrl(), Json{{"page", 1}}, o);
  const NetResult<BaseEntity<AuditCustomerEntity>> r = co_await loading;
  // Comes before isStale because it reads only the local result and nothing of the presenter.
  if (!r.ok() && r.error().code == ExceptionHandle::kCancel) co_return ListLoad::dropped;
  if (isStale(generation)) co_return ListLoad::dropped;
  AuditCustomerEntity summary;
  // Three ways on: an object fills the summary, an error other than 200 ends the load, and
  // anything else, such as a success without an object, goes on with a default summary.
  if (r.ok() && r.value().object) {
    summary = *r.value().object;
  } else if (!r.ok() && r.error().code != 200) {
    // An empty store on the first page is an empty list, not a failure to show.
    if (r.error().code != 9004 || !isFirstPage(page)) DioUtils::_onError(r.error(), {}, isShowErrorMsg);
    // The load counts as failed even when no message was shown: 9004 on page 1 comes here
    // silently, on page 2 only after _onError.
    co_return failed(r.error().code, page, isFirstPage(page));
  }
  // loadData takes a list envelope while the server sent one object, so a successful envelope is
  // built by hand around the summary's rows.
  BaseEntity<AuditGradeEntity> rows;
  rows.code = 200;
  rows.result = QString();
  rows.items = summary.rows();
  // Set up before loadData, which hands control to the view; should the presenter be destroyed
  // meanwhile, the pointer turns null instead of dangling.
  QPointer<ListPagePresenterBase> alive(this);
  loadData(rows);
  co_return shownBy(alive);
}

QWidget* CustomerCountPage::createBuildItem(int index) { return statRow(rowAt(index), [this, index] { openRow(index); }); }

// ---- 会员充值消费统计

BvAuditCustomerPage::BvAuditCustomerPage(QWidget* parent) : QueryListPage(memberTakingsReport(), parent) {}

// ---- the summaries with an export

void BvAuditServicePagePresenter::loadData(const std::optional<BaseEntity<BvAuditServiceEntity>>& envelope) {
  // Nothing to total here, so the missing envelope goes on to the base as it came.
  if (!envelope) {
    QueryListPresenter::loadData(envelope);
    return;
  }
  BaseEntity<BvAuditServiceEntity> built = takeHanded(envelope);
  // Missing items become an empty list first, so withTotal is given a list in either case.
  built.items = BvAuditServiceEntity::withTotal(std::move(built.items).value_or(QList<BvAuditServiceEntity>()));
  // The qualified name matters: a plain loadData(built) would call this override again without
  // end.
  QueryListPresenter::loadData(built);
}

BvAuditServicePage::BvAuditServicePage(QWidget* parent) : QueryListPage(serviceTakingsReport(), parent) {}

BvAuditSupplyPage::BvAuditSupplyPage(QWidget* parent) : QueryListPage(goodsTakingsReport(), parent) {}

// ---- 会员充值消费明细

CustomerLogPage::CustomerLogPage(QWidget* parent) : QueryListPage(memberLogReport(), parent) {}

QString CustomerLogPage::getSubTitle() {
  const QueryListPresenter<SecureLogEntity>* p = queryPresenter();
  // The key is tested first because reading an absent one as a string would fail; until a filter
  // names a store, the session's store is shown.
  if (!p || !p->filters().contains("store")) return currentStoreName();
  return toQString(p->filters()["store"].get<std::string>());
}

std::optional<QList<ColumnEntity>> CustomerLogPage::findColumnEntity() {
  // The second of each pair is the key its cell is looked up by in tableCells. The fee keys do not
  // follow the column order: principal is fee1, bonus fee4 and the remaining balance fee3.
  return columnsOf({{"操作分店", "oShopName"},
                    {"操作时间", "oDate"},
                    {"客户姓名", "name"},
                    {"会员卡号", "serial"},
                    {"卡类型", "grade"},
                    {"注册分店", "shopName"},
                    {"注册日期", "rDate"},
                    {"账户类型", "cardType"},
                    {"操作", "action"},
                    {"原卡值", "fee0"},
                    {"操作金额（本金）", "fee1"},
                    {"操作金额（赠金）", "fee4"},
                    {"充值消费余额", "fee3"},
                    {"操作员", "operator"},
                    {"支付方式", "paymentName"},
                    {"备注", "mark"}});
}

QHash<QString, QString> CustomerLogPage::tableCells(const BaseItemEntity& row) const {
  // Read off the record as it came: marking every decoded row as a detail row would copy
  // each with its member and operator.
  const auto* log = dynamic_cast<const SecureLogEntity*>(&row);
  // The pointer form of the cast gives null for a row of another type, which then has no cells,
  // where a reference cast would throw.
  return log ? log->crDetailCells() : QHash<QString, QString>();
}

void CustomerLogPage::onTapAdd() {
  QList<ObjectItemEntity> choices;
  for (const Store& s : GlobalInfo::stores) {
    ObjectItemEntity row(s.id, storeNameOf(s));
    // The id is stored as qint64, the type the callback below asks entityAs for; the 0 of "全部" is
    // wrapped for the same reason.
    row.entity = s.id.value_or(0);
    choices.append(std::move(row));
  }
  ObjectItemEntity all(0, QStringLiteral("全部"));
  all.entity = qint64(0);
  choices.append(std::move(all));
  DialogSelectUtils::showListSelectWithItemDialog(this, QStringLiteral("操作店铺"), choices,
                                                  [this](const ObjectItemEntity& chosen) {
                                                    const qint64* id = chosen.entityAs<qint64>();
                                                    // Replaces id and name in one step. Choosing "全部"
                                                    // gives {"storeType": 0, "store": "全部"}: the request
                                                    // carries the 0 and the subtitle shows the name.
                                                    searchFilters(storeFilters(id ? *id : 0, chosen.item.value_or(QString())));
                                                  });
}

// ---- 分店会员数据综合统计

ConsumeRechargeGroupStorePage::ConsumeRechargeGroupStorePage(QWidget* parent)
    : QueryListPage(branchMembersReport(), parent) {}

}  // namespace tallora
