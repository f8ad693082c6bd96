#include "ui/pages/payroll/payroll_main_page.h"

#include <utility>
#include <QPointer>
#include <algorithm>
#include <iterator>

#include "core/global/global_info.h"
#include "core/utils/date_time_ex_utils.h"
#include "ui/framework/base_list_item.h"
#include "ui/framework/date_search_dialog.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/page_wait.h"
#include "ui/pages/payroll/payroll_cells.h"
#include "ui/pages/payroll/payroll_rows.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/toast.h"

namespace tallora {

namespace {

enum RowAct : qint64 { kPay = 0, kDetail = 1, kRecords = 2 };

qint64 currentStoreId() { return GlobalInfo::store ? GlobalInfo::store->id.value_or(0) : 0; }

}  // namespace

// ---- the presenter ----

PayRollPresenter::PayRollPresenter(qint64 m, QList<AuditEmployeeEntity> rows)
    : month(m == 0 ? DateTimeExUtils::toMonth(0) : m), given(std::move(rows)) {}

std::optional<Json> PayRollPresenter::getBaseRequestParams() {
  return Json{{"month", month}, {"liliang", 0}, {"xls", false}};
}

void PayRollPresenter::requestData(int page) {
  if (!branchList()) return BaseListPagePresenter::requestData(page);
  // A branch list shows the rows it was given, as given.
  if (!isFirstPage(page)) return;
  items.reset(given);
  if (ListIMvpView<AuditEmployeeEntity>* v = rowsView()) v->setItems(items, true);
}

void PayRollPresenter::loadData(const std::optional<BaseEntity<AuditEmployeeEntity>>& envelope) {
  pagination = envelope ? envelope->page : std::nullopt;
  const bool first = !pagination || isFirstPage(pagination->page.value_or(1));
  QList<AuditEmployeeEntity> answer = envelope && envelope->items ? *envelope->items : QList<AuditEmployeeEntity>();
  notePage(first, answer.size());
  if (first) {
    waiting_.clear();
    ++firstAnswers_;
  }
  waiting_.append(Answer{std::move(answer), first});
  if (!grouping_) whileOpen(viewAs<BasePage>(), groupAnswers());
}

QCoro::Task<> PayRollPresenter::groupAnswers() {
  grouping_ = true;
  BasePage* page = viewAs<BasePage>();
  while (!waiting_.isEmpty()) {
    Answer a = waiting_.takeFirst();
    const quint64 run = firstAnswers_;
    const qint64 store = currentStoreId();
    const bool oneSlice = a.rows.size() <= kRowsPerSlice;
    // A further page may bring another store's row of an employee already shown: it joins the
    // rows shown, which are regrouped in place. In one slice they are taken out of the list
    // first, so that regrouping them copies none; over several the list shows them meanwhile.
    QList<AuditEmployeeEntity> shown;
    if (!a.first) {
      shown = items.list();
      if (oneSlice) items.clear();
    }
    bool replaced = false;
    for (qsizetype from = 0; from == 0 || from < a.rows.size(); from += kRowsPerSlice) {
      if (from > 0) {
        auto yielding = pageYield(page);
        if (!co_await yielding) co_return;  // the page closed: nothing more of it runs
        if (run != firstAnswers_) {
          replaced = true;
          break;
        }
      }
      const auto begin = a.rows.begin() + from;
      const auto end = a.rows.begin() + std::min(from + kRowsPerSlice, a.rows.size());
      QList<AuditEmployeeEntity> slice(std::make_move_iterator(begin), std::make_move_iterator(end));
      if (a.first && from == 0) shown = payroll::groupRows(std::move(slice), month, store);
      else payroll::addPage(shown, std::move(slice), month, store);
    }
    if (replaced) continue;
    // Payments made while the rows were grouped reached the rows shown then, not these.
    for (const PayRollInfoEvent& e : std::as_const(paidMeanwhile_)) payroll::applyPayment(shown, e, branchList());
    paidMeanwhile_.clear();
    items.reset(std::move(shown));
    if (ListIMvpView<AuditEmployeeEntity>* v = rowsView()) v->setItems(items, a.first);
  }
  grouping_ = false;
}

void PayRollPresenter::followPayment(const PayRollInfoEvent& e) {
  QList<AuditEmployeeEntity> rows = items.list();
  for (int i : payroll::applyPayment(rows, e, branchList())) items.replace(i, rows[i]);
  if (grouping_) paidMeanwhile_.append(e);
}

// ---- the page ----

PayRollMainPage::PayRollMainPage(PayrollMainRoute route, QWidget* parent)
    : BaseMainPageState(parent), month_(route.month), given_(std::move(route.rows)) {
  setObjectName(QStringLiteral("PayRollMainPage"));
}

BasePresenter* PayRollMainPage::createPresenter() { return new PayRollPresenter(month_, given_); }

bool PayRollMainPage::isHeaderInBarBottom() { return payPresenter() && !payPresenter()->branchList(); }

QWidget* PayRollMainPage::createBuildItem(int index) {
  const AuditEmployeeEntity* r = rowAt(index);
  if (!r) return nullptr;
  BaseListItem::Options o;
  o.item = r;
  o.onTapMenu = [this, index] {
    if (const AuditEmployeeEntity* row = rowAt(index)) onTapMenu(AuditEmployeeEntity(*row), index);
  };
  return new BaseListItem(std::move(o));
}

void PayRollMainPage::onSearch() {
  DateSearchDialog::showMonthSearchDialog(
      this,
      [this](const QString& picked, const DateSearchDialog::DateValue& value) {
        const auto* values = std::get_if<QList<qint64>>(&value);
        if (values) searchMonth(picked, *values);
      },
      2, true, true);
}

void PayRollMainPage::searchMonth(const QString& picked, const QList<qint64>& values) {
  PayRollPresenter* p = payPresenter();
  if (!p || values.size() != 1) return;
  const qint64 old = std::exchange(p->month, values[0]);
  searchThen(p->searchOrRestore([p, old] { p->month = old; }), [this, picked] {
    label_ = picked;
    updateSearchHint();
  });
}

void PayRollMainPage::onTapMenu(const AuditEmployeeEntity& item, int index) {
  PayRollPresenter* p = payPresenter();
  if (!p) return;
  if (!p->branchList() && index == 0 && payroll::isTotal(item)) {
    pushRoute(this, PayrollDetailRoute{.total = true, .month = p->month, .row = item});
    return;
  }
  const AuditEmployeeEntity row = item;
  DialogSelectUtils::showListSelectWithItemDialog(
      this, QStringLiteral("操作菜单"),
      {ObjectItemEntity(kPay, QStringLiteral("发放工资")), ObjectItemEntity(kDetail, QStringLiteral("查看详情")),
       ObjectItemEntity(kRecords, QStringLiteral("工资发放记录"))},
      [this, row, index](const ObjectItemEntity& act) {
        if (!act.id) return;
        if (*act.id == kPay) payRow(row);
        else if (*act.id == kDetail) openDetail(row, index);
        else if (*act.id == kRecords) openRecords(row, index);
      });
}

void PayRollMainPage::payRow(const AuditEmployeeEntity& row) {
  PayRollPresenter* p = payPresenter();
  if (!p) return;
  const Money owed = row.findSupplySalary();
  if (owed <= Money()) {
    Toast::show(QStringLiteral("没有待发工资"));
    return;
  }
  PayRollRecordEditData d;
  d.employeeId = row.employeeId.value_or(0);
  d.month = p->month;
  d.supplySalary = owed;
  d.paidSalary = row.paidSalary.value_or(Money());
  d.employeeInfo = payroll::rowInfo(row);
  d.branchRows = row.storeRows;
  // The payment reaches this list through PayRollInfoEvent.
  pushRoute(this, PayrollRecordEditRoute{.data = d});
}

void PayRollMainPage::openDetail(const AuditEmployeeEntity& row, int index) {
  PayRollPresenter* p = payPresenter();
  if (!p) return;
  if (row.storeRows.size() > 1) {
    pushRoute(this, PayrollMainRoute{.month = p->month, .rows = row.storeRows});
    return;
  }
  pushRoute(this, PayrollDetailRoute{.month = p->month, .index = index, .row = row});
}

void PayRollMainPage::openRecords(const AuditEmployeeEntity& row, int index) {
  PayRollPresenter* p = payPresenter();
  if (!p) return;
  const int type = row.storeRows.isEmpty() ? 1 : 0;
  pushRoute(this, PayrollRecordRoute{.month = p->month, .index = index, .type = type, .data = {row, row.storeRows}});
}

void PayRollMainPage::initEventBus() {
  listen<PayRollInfoEvent>([this](const PayRollInfoEvent& e) { onPayment(e); });
}

void PayRollMainPage::onPayment(const PayRollInfoEvent& e) {
  if (PayRollPresenter* p = payPresenter()) p->followPayment(e);
}

}  // namespace tallora
