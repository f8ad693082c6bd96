/*
 * Declares four searches over bills and their lines as data and puts thin pages on top. Builder
 * functions fill a QueryList with the endpoint, criteria, form fields, row texts and menu, and the
 * page constructors hand it to the list base, which runs it. The full-bill page adds state of its
 * own: confirming the conditions turns searchMap into filters, and a payment label shared with the
 * row lambda is rewritten when the answer arrives. Requests and printing run as coroutines, which
 * the menus start through whileOpen.
 */
#include "ui/pages/data_search/consume_record_pages.h"

#include <QPointer>

#include "core/endpoints/checkout_endpoints.h"
#include "core/endpoints/statistics_endpoints.h"
#include "core/entity/zelto/display_mask.h"
#include "core/global/global_info.h"
#include "core/utils/clock.h"
#include "core/utils/criteria_utils.h"
#include "core/utils/printer/ble_printer.h"
#include "core/utils/when_called.h"
#include "ui/framework/export_footer.h"
#include "ui/framework/page_wait.h"
#include "ui/framework/utils.h"
#include "ui/pages/checkout/checkout_routes.h"
#include "ui/pages/data_search/data_search_cells.h"
#include "ui/pages/data_search/data_search_parts.h"
#include "ui/pages/data_search/print_all.h"
#include "ui/pages/data_search/record_reprints.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/toast.h"

namespace tallora {

namespace {

using Bills = QueryListPage<ConsumeEntity>;

QString newestFirst() { return CriterionUtils::order(QStringLiteral("cdate"), false); }

// Full and quick bills are read from the same endpoint, so these two criteria keep them apart.
// Dropping one from its declaration would mix both kinds in that list.
const QString kFullBills = QStringLiteral("({alias}.temperory = 0)");
const QString kQuickBills = QStringLiteral("({alias}.temperory = 1)");


// The pointer leads into GlobalInfo::grades, so use it at once and do not keep it across a wait or
// a reload of that list. Null means no cached grade has the bill's id.
const CustomerGradeEntity* gradeOfBill(const ConsumeEntity& bill) {
  for (const auto& g : GlobalInfo::grades)
    if (g.id == bill.gradeId) return &g;
  return nullptr;
}
// A member's own card (or a grade not cached): its notices may be sent again.
bool ordinaryCard(const ConsumeEntity& bill) {
  const CustomerGradeEntity* g = gradeOfBill(bill);
  return !g || g->readonly.value_or(0) == 0;
}


// The value goes into a std::any, which is read back by its exact type. Pass qint64(0) rather than
// a bare 0, which would be stored as an int.
ObjectItemEntity searchRow(qint64 kind, const char* label, const char* start, std::any value) {
  ObjectItemEntity r(kind, QString::fromUtf8(label), QString::fromUtf8(start));
  r.entity = std::move(value);
  return r;
}

std::pair<QString, QString> billRow(const ConsumeEntity& bill, const QString& payLabel) {
  if (isTotalsRow(bill))
    return {bill.getFirstLineTitle(payLabel.isEmpty() ? std::nullopt : std::optional(payLabel)), QString()};
  return {bill.getConsumeDetailTitle(), bill.getConsumeDetailSubTitle()};
}

// ---- what a bill's row menu does ----

QCoro::Task<> saveTime(Bills* page, ConsumeEntity bill, int index, qint64 ms) {
  // The bill is taken by value because this coroutine is still running after the dialog callback
  // that started it has returned.
  auto* p = page->queryPresenter();
  if (!p) co_return;
  auto saving = p->pageRequest<Json>(endpoints::kConsumeUpdatetime.url(),
                                     Json{{"id", bill.id.value_or(0)}, {"time", ms}});
  const NetResult<BaseEntity<Json>> r = co_await saving;
  if (!r.ok()) co_return;  // shown already, or the page closed
  // The row as it is now, with its new time (the list may have changed meanwhile).
  if (const ConsumeEntity* shown = page->rowAt(index); shown && shown->id == bill.id) {
    // The index may hold another bill by now, hence the id comparison above. If row 3 has become a
    // different bill, that row is left alone and the success notice still appears, since the
    // request itself succeeded.
    ConsumeEntity changed = *shown;
    changed.cdate = ms;
    page->provider.items->replace(index, changed);
  }
  Toast::show(QStringLiteral("消费时间修改成功"));
}

void changeTime(Bills& page, const ConsumeEntity& bill, int index) {
  const QDateTime from = QDateTime::fromMSecsSinceEpoch(bill.cdate.value_or(Clock::currentMs()));
  Utils::showDateInputDialog(
      &page, 3, from,
      [page = &page, bill, index](const QDateTime& t) {
        whileOpen(page, saveTime(page, bill, index, t.toMSecsSinceEpoch()));
      },
      {.limitMonthToCurrentAndPrevious = true, .title = QStringLiteral("消费时间")});
}

void resend(Bills& page, const ConsumeEntity& bill, bool wx) {
  if (auto* p = page.queryPresenter()) whileOpen(&page, p->fixSendSmsOrWx(&page, bill.id.value_or(0), wx));
}

RowAction<ConsumeEntity> resendAction(const char* label, bool wx, std::function<bool(const ConsumeEntity&)> offered) {
  return {QString::fromUtf8(label), std::move(offered),
          [wx](Bills& page, const ConsumeEntity& bill, int) { resend(page, bill, wx); }};
}

// The bill is ignored: the permission holds for the whole list. It is read at the time of the
// call, not when the menu is declared.
bool mayChangeBills(const ConsumeEntity&) { return GlobalInfo::hasAuth(AllAuth::udcr); }

// ---- the declarations ----

QueryList<ConsumeEntity> fullBills(qint64 customerId, const QString& fixed, std::shared_ptr<QString> payLabel) {
  // Two inputs act separately here: an id above 0 sets the title, the whole loading and the way of
  // counting, while a non-empty `fixed` replaces the period in the criteria.
  const bool member = customerId > 0;
  QueryList<ConsumeEntity> d;
  d.title = member ? QStringLiteral("会员消费记录") : QStringLiteral("消费记录");
  d.url = endpoints::kConsumeQuerylist.url();
  d.order = newestFirst();
  d.period = QueryPeriod{};
  d.wholeList = member;
  // 0 stands for no choice in all three filters, and the page's searchMap starts with the same
  // zeros; keep both in step.
  d.filters = Json{{"payType", 0}, {"remark", 0}, {"gradeId", 0}};
  // A member's bills (the opener's criteria) are searched whatever the period.
  d.where = [fixed](const std::optional<QString>& period, const Json& f) -> std::optional<QString> {
    QStringList terms;
    if (fixed.isEmpty()) terms << period.value_or(QString());
    terms << fixed;
    // The payment choice is split between this criterion and the form below. 0 adds nothing; -998
    // asks for bills with a points payment; another value, say 3, asks here for bills without one
    // and sends paymentid 3 in the form.
    const qint64 pay = filterInt(f, "payType");
    if (pay == -998)
      terms << QStringLiteral("({alias}.pointPaymentValue > 0)");
    else if (pay != 0)
      terms << QStringLiteral("({alias}.pointPaymentValue = 0)");
    terms << remarkCriterion(f, QStringLiteral("({alias}.remark <> '')")) << kFullBills;
    return CriterionUtils::and_(terms);
  };
  if (!fixed.isEmpty()) d.startCriteria = fixed;
  d.fields = [](const Json& f) {
    // Starting from an object keeps the form a JSON object even when no filter is set; a default
    // Json would be null.
    Json form = Json::object();
    // -998 is left out because the criterion has already dealt with it, so it is not sent as a
    // payment id.
    if (const qint64 pay = filterInt(f, "payType"); pay != 0 && pay != -998) form["paymentid"] = pay;
    if (const qint64 grade = filterInt(f, "gradeId"); grade != 0) form["gradeId"] = grade;
    return form;
  };
  d.arrived = [member](BaseEntity<ConsumeEntity>& answer) {
    if (!answer.items) return;
    // The count in the totals row must not include that row. A member's whole list of 13 rows
    // gives 12; otherwise the answer's page total is taken, or 0 if it has no page.
    QList<ConsumeEntity>& bills = *answer.items;
    if (!bills.isEmpty() && isTotalsRow(bills.first()))
      bills.first().entryCount =
          member ? qint64(bills.size() - 1) : (answer.page ? answer.page->total.value_or(0) : qint64(0));
  };
  d.columns = data_search_cells::bills();
  // payLabel is dereferenced when a row's text is made, not here, so a label written later by
  // confirmFilters shows up without a new declaration. The pointer must not be null.
  d.phoneRow = [payLabel](const ConsumeEntity& bill) { return billRow(bill, *payLabel); };
  d.editRoute = [](const ConsumeEntity& bill) {
    return bill.pointGrade == CardType::ONCE_CARD ? routeText(ConsumeOnceCardEditRoute{.model = 1})
                                                  : routeText(ConsumeEditRoute{.model = 1});
  };
  d.menuTitle = QStringLiteral("操作菜单");
  d.menu = {
      {QStringLiteral("查看消费记录"), {}, [](Bills& p, const ConsumeEntity& b, int i) { p.onTapEditWithAction(b, i, PageMode::kViewing); }},
      {QStringLiteral("修改/删除消费记录"), mayChangeBills,
       [](Bills& p, const ConsumeEntity& b, int i) { p.onTapEditWithAction(b, i, PageMode::kEditing); }},
      {QStringLiteral("修改消费时间"), mayChangeBills, changeTime},
      resendAction("补发消费记录短信", false, ordinaryCard),
      resendAction("补发消费记录微信消息", true, ordinaryCard),
      {QStringLiteral("打印票据"), {},
       [](Bills& p, const ConsumeEntity& b, int) { whileOpen(&p, ConsumeRecordPageState::beginPrint(b)); }},
  };
  d.onOpen = openOrMenu<ConsumeEntity>;
  return d;
}

QueryList<ConsumeEntity> quickBills() {
  QueryList<ConsumeEntity> d;
  d.title = QStringLiteral("快速结账记录");
  d.url = endpoints::kConsumeQuerylist.url();
  d.order = newestFirst();
  d.period = QueryPeriod{};
  d.filters = Json{{"remark", 0}};
  d.where = [](const std::optional<QString>& period, const Json& f) -> std::optional<QString> {
    return CriterionUtils::and_(
        {period.value_or(QString()), remarkCriterion(f, QStringLiteral("(length({alias}.remark) > 0)")), kQuickBills});
  };
  d.arrived = [](BaseEntity<ConsumeEntity>& answer) {
    if (answer.items && !answer.items->isEmpty() && isTotalsRow(answer.items->first()))
      answer.items->first().entryCount = answer.page ? answer.page->total.value_or(0) : qint64(0);
  };
  d.columns = data_search_cells::quickBills();
  d.phoneRow = [](const ConsumeEntity& bill) { return billRow(bill, QString()); };
  d.editRoute = [](const ConsumeEntity&) { return routeText(TempConsumeEditRoute{}); };
  d.menuTitle = QStringLiteral("操作菜单");
  // A member's quick checkout (not a walk-in's) on an ordinary card.
  auto memberNotices = [](const ConsumeEntity& b) { return b.gradeId != 0 && ordinaryCard(b); };
  d.menu = {
      {QStringLiteral("查看详情"), {}, [](Bills& p, const ConsumeEntity& b, int i) { p.onTapEditWithAction(b, i, PageMode::kViewing); }},
      {QStringLiteral("修改为完整账单"), mayChangeBills,
       [](Bills& p, const ConsumeEntity& b, int) {
         // The bill itself goes along with the route. type is 1 for an ordinary card and 0 for one
         // whose grade is read-only.
         pushRoute(&p, ConsumeEditRoute{.action = PageMode::kEditing, .hideDelete = true, .type = ordinaryCard(b) ? 1 : 0, .bill = b});
       }},
      resendAction("补发消费记录短信", false, memberNotices),
      resendAction("补发消费记录微信消息", true, memberNotices),
      {QStringLiteral("打印票据"), {},
       [](Bills& p, const ConsumeEntity& b, int) { whileOpen(&p, ConsumeRecordPageState::beginPrint(b, true)); }},
  };
  d.onOpen = openOrMenu<ConsumeEntity>;
  return d;
}

QueryList<ConsumeDetailEntity> consumeDetails() {
  using L = ConsumeDetailEntity;
  QueryList<L> d;
  d.title = QStringLiteral("消费详单");
  d.url = endpoints::kExcelQueryconsumedetaillog.url();
  d.order = newestFirst();
  d.period = QueryPeriod{.form = QueryPeriod::Form::bounds};
  d.columns = data_search_cells::billLines();
  d.phoneRow = [](const L& line) {
    return std::pair<QString, QString>(line.consumeDetailItem(), line.consumeDetailItemDescription());
  };
  return d;
}

QueryList<ConsumeEntity> employeeBills(const QString& start, const QString& end, const QString& employeeId) {
  QueryList<ConsumeEntity> d;
  d.title = QStringLiteral("员工消费明细记录");
  d.url = endpoints::kConsumeQuerylistbyemployee.url();
  d.order = newestFirst();
  // The texts are captured by value and the filters ignored, so each search of this page repeats
  // the same employee and span.
  d.fields = [start, end, employeeId](const Json&) {
    return Json{{"start", start.toStdString()}, {"end", end.toStdString()}, {"employeeid", employeeId.toStdString()}};
  };
  // No columns: the phone rows on every window.
  d.phoneRow = [](const ConsumeEntity& bill) {
    return std::pair<QString, QString>(bill.getConsumeDetailTitle(), bill.getConsumeDetailSubTitle());
  };
  return d;
}

}  // namespace

// ---- 消费记录 ----

ConsumeRecordPage::ConsumeRecordPage(ConsumeRecordRoute route, QWidget* parent)
    : ConsumeRecordPage(route.customerId, route.criteria, std::make_shared<QString>(), parent) {}

// One shared label serves both the row lambda and confirmFilters. The public constructor makes it
// because the base class is built before payLabel_ and needs it first; fullBills gets its copy
// before the member moves the parameter away.
ConsumeRecordPage::ConsumeRecordPage(qint64 customerId, const QString& criteria, std::shared_ptr<QString> payLabel,
                                     QWidget* parent)
    : QueryListPage(fullBills(customerId, criteria, payLabel), parent),
      customerId_(customerId),
      payLabel_(std::move(payLabel)) {
  // The kinds are the pickers of the search conditions.
  searchMap.insert(QStringLiteral("payType"), searchRow(5, "记录分类", "所有消费记录", qint64(0)));
  searchMap.insert(QStringLiteral("remark"), searchRow(1, "按备注查", "不关心是否有备注", qint64(0)));
  searchMap.insert(QStringLiteral("gradeId"), searchRow(9, "按会员卡查", "所有卡", qint64(0)));
  // conditions_ is given the address of searchMap. The map is declared before it and so is
  // destroyed after it; keep that order.
  conditions_ = std::make_unique<SearchConditions>(this, &searchMap, [this] { confirmFilters(); });
}

// Both rows are dereferenced unchecked, which relies on the constructor having inserted the keys.
// A grade filter of 0 leaves the payment text alone; otherwise the two texts are joined with a
// hyphen.
QString ConsumeRecordPage::getSubTitle() {
  const ObjectItemEntity* pay = searchMap.find(QStringLiteral("payType"));
  const ObjectItemEntity* grade = searchMap.find(QStringLiteral("gradeId"));
  const QString payText = pay->description.value_or(QString()).isEmpty() ? QStringLiteral("所有消费记录")
                                                                          : *pay->description;
  if (filterInt(filtersOfMap(searchMap), "gradeId") == 0) return payText;
  const QString gradeText =
      grade->description.value_or(QString()).isEmpty() ? QStringLiteral("所有卡") : *grade->description;
  return payText + QStringLiteral("-") + gradeText;
}

std::optional<QString> ConsumeRecordPage::getSearchHint() {
  if (memberMode()) return QStringLiteral("打印全部");
  return QueryListPage::getSearchHint();
}

void ConsumeRecordPage::onSearch() {
  if (memberMode())
    whileOpen(this, printAll());
  else
    choosePeriod();
}

void ConsumeRecordPage::onTapAdd() {
  // A member's list offers the remark filter alone; payType and gradeId then stay at the 0 the
  // constructor gave them.
  const QStringList keys = memberMode() ? QStringList{QStringLiteral("remark")}
                                        : QStringList{QStringLiteral("payType"), QStringLiteral("gradeId"),
                                                      QStringLiteral("remark")};
  conditions_->onDataSearch(0, 0, QStringLiteral("更多条件"), keys);
}

void ConsumeRecordPage::confirmFilters() {
  // Label and kind are copied now and applied when the answer arrives. If the choices change in
  // between, or the search fails, the totals row still names the payment kind of the bills on
  // show.
  const QString label = searchMap.find(QStringLiteral("payType"))->description.value_or(QString());
  const bool anyPayment = filterInt(filtersOfMap(searchMap), "payType") == 0;
  // The list's answer is handed over only while the page is open.
  searchFilters(filtersOfMap(searchMap), [this, label, anyPayment] {
    *payLabel_ = anyPayment ? QString() : label;
    updateSubTitle();
  });
}

QWidget* ConsumeRecordPage::buildFooter() {
  return new ExportFooter([this] { exportBills(); });
}

void ConsumeRecordPage::exportBills() {
  exportList(*this, endpoints::kExcelQueryconsumelog.url(), QStringLiteral("消费记录"), true);
}

QCoro::Task<> ConsumeRecordPage::printAll() {
  QList<ConsumeEntity> bills;
  // The bills are copied before the first wait, so a list that changes during the run does not
  // affect it. The totals row is no bill and is left out.
  if (provider.items)
    for (qsizetype i = 0; i < provider.items->size(); ++i)
      if (const ConsumeEntity* b = rowAt(int(i)); b && !isTotalsRow(*b)) bills.append(*b);
  auto printing = printRecordsOneByOne<ConsumeRecordPage, ConsumeEntity>(
      this, &ConsumeRecordPage::printing_, bills, [](ConsumeEntity bill) -> QCoro::Task<> {
        PrintReceiveOptions options;
        options.direct = true;
        options.printAll = true;
        // printData also fills options.onceCardDesc through the pointer, so it has to run before
        // the options are handed to printReceive.
        auto [kind, map] = ConsumeRecordPageState::printData(bill, &options.onceCardDesc);
        auto receipt = BlePrinter::instance().printReceive(kind, map, options);
        co_await receipt;
      });
  co_await printing;
}

// ---- 快速结账记录 ----

QuickConsumePage::QuickConsumePage(QWidget* parent) : RemarkSearchPage(quickBills(), parent) {}

// ---- 消费详单, 员工消费明细记录 ----

ConsumeDetailPage::ConsumeDetailPage(QWidget* parent) : QueryListPage(consumeDetails(), parent) {}

EmployeeConsumeRecordPage::EmployeeConsumeRecordPage(EmployeeConsumeRecordRoute route, QWidget* parent)
    : QueryListPage(employeeBills(route.start, route.end, route.employeeid), parent) {}

}  // namespace tallora
