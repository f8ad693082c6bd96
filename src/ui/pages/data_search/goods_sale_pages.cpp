/*
 * Lists goods sales for a period and lets one sale be opened, corrected, re-dated or printed. The
 * list's filters live in the query presenter: the period dialog and the condition rows each merge
 * their part into them, and saleWhere turns them into criteria. Opening a sale hands it to the
 * bill page, which edits a SupplySaleForm holding both the untouched sale and the working figures.
 * Typed amounts, picked goods and payments go through the form, which recalculates the totals, and
 * redraw then shows them. Saving sends the form as JSON; after the server accepts it, the cached
 * stock is adjusted and the corrected sale is handed back.
 */
#include "ui/pages/data_search/goods_sale_pages.h"

#include <QPointer>

#include "core/endpoints/checkout_endpoints.h"
#include "core/endpoints/customer_endpoints.h"
#include "core/endpoints/statistics_endpoints.h"
#include "core/enums/others.h"
#include "core/global/global_info.h"
#include "core/utils/clock.h"
#include "core/utils/criteria_utils.h"
#include "core/utils/number_ex.h"
#include "core/utils/printer/ble_printer.h"
#include "core/utils/sp_util_helper.h"
#include "core/global/store_option_util.h"
#include "core/utils/when_called.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/export_footer.h"
#include "ui/framework/page_wait.h"
#include "ui/framework/utils.h"
#include "ui/pages/base/bound_rows.h"
#include "ui/pages/base/keyed_rows.h"
#include "ui/pages/checkout/consume_checkout.h"
#include "ui/pages/data_search/data_search_parts.h"
#include "ui/pages/data_search/remark_search_page.h"
#include "ui/pages/work_order/work_order_routes.h"
#include "ui/widgets/focus_text.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/semantics.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/text_field_item.h"
#include "ui/widgets/toast.h"

namespace tallora {

namespace {

using GoodsSales = QueryListPage<SupplyEntity>;

// Major payment ids the code treats specially: cash is never scaled by a payment ratio, and a
// member card sale prints its balances.
constexpr qint64 kSaleCash = -1;
constexpr qint64 kSaleMemberCard = -2;
// Stands in the supplyType filter for a sale paid with points; saleWhere tests pointPaymentValue
// for it instead of comparing a payment id.
constexpr qint64 kSalePoints = -998;

// Builds one condition row: `start` is the text shown before a choice is made, and `value` is the
// filter value that belongs to that text.
ObjectItemEntity saleSearchRow(qint64 kind, const char* label, const char* start, std::any value) {
  ObjectItemEntity r(kind, QString::fromUtf8(label), QString::fromUtf8(start));
  r.entity = std::move(value);
  return r;
}

// Gives start and end of today in ms, or an empty list when the dialog helper does not answer with
// exactly two bounds. The caller then reads 0 for both, which saleWhere takes as no period.
QList<qint64> saleTodayBounds() {
  const auto today = DateSearchDialog::resultOf(DateSearchDialog::kToday, 1, QStringLiteral("cdate"), true);
  if (!today) return {};
  const auto* b = std::get_if<QList<qint64>>(&today->second);
  return b && b->size() == 2 ? *b : QList<qint64>();
}

// The period travels among the filters as "start" and "end": the criteria and the export
// both read it, and a failed search puts it back with the rest.
QString saleWhere(const Json& f) {
  // Conditions are gathered one by one and joined with "and" at the end, so a filter left at its
  // neutral value simply adds no term.
  QStringList terms;
  const qint64 start = filterInt(f, "start"), end = filterInt(f, "end");
  if (start > 0 || end > 0)
    terms << CriterionUtils::between(QDateTime::fromMSecsSinceEpoch(start), QDateTime::fromMSecsSinceEpoch(end));
  // 0 lists every kind. -998 asks only for pointPaymentValue > 0, while -1, for example, asks for
  // majorPaymentId -1 together with pointPaymentValue = 0.
  const qint64 pay = filterInt(f, "supplyType");
  if (pay == kSalePoints) {
    terms << QStringLiteral("({alias}.pointPaymentValue > 0)");
  } else if (pay != 0) {
    // A payment kind never lists what was paid with points.
    terms << CriterionUtils::eq(QStringLiteral("majorPaymentId"), pay) << QStringLiteral("({alias}.pointPaymentValue = 0)");
  }
  terms << remarkCriterion(f, QStringLiteral("({alias}.remark <> '')"));
  return CriterionUtils::and_(terms);
}

// Takes the sale by value, because the coroutine goes on after the menu callback that started it
// has returned.
QCoro::Task<> saveSaleTime(GoodsSales* page, SupplyEntity sale, int index, qint64 ms) {
  auto* p = page->queryPresenter();
  if (!p) co_return;
  auto saving = p->pageRequest<Json>(endpoints::kExpenseUpdateselltime.url(),
                                     Json{{"id", sale.id.value_or(0)}, {"time", ms}});
  const NetResult<BaseEntity<Json>> r = co_await saving;
  if (!r.ok()) co_return;  // shown already, or the page closed
  // The list may have been searched again or paged while the request ran, so the row is replaced
  // only if the same sale still stands at this index. The change is made on a copy of the row now
  // shown, not on the older `sale`.
  if (const SupplyEntity* shown = page->rowAt(index); shown && shown->id == sale.id) {
    SupplyEntity changed = *shown;
    changed.cdate = ms;
    page->provider.items->replace(index, changed);
  }
  Toast::show(QStringLiteral("销售时间修改成功"));
}

// Opens the date dialog on the sale's own time, or on the current time if it has none. Sale and
// index are captured by value, since the answer comes after this function has returned.
void changeSaleTime(GoodsSales& page, const SupplyEntity& sale, int index) {
  const QDateTime from = QDateTime::fromMSecsSinceEpoch(sale.cdate.value_or(Clock::currentMs()));
  Utils::showDateInputDialog(
      &page, 3, from,
      [page = &page, sale, index](const QDateTime& t) {
        whileOpen(page, saveSaleTime(page, sale, index, t.toMSecsSinceEpoch()));
      },
      {.limitMonthToCurrentAndPrevious = true, .title = QStringLiteral("销售时间")});
}

void openSaleBill(GoodsSales& page, const SupplyEntity& sale) {
  // Whatever the bill page did (a correction, a delete), the list is asked again from page 1.
  pushRouteResult(&page, EditSupplyConsumeRoute{.action = PageMode::kViewing, .sale = sale}, [page = &page](const QVariant&) {
    // Asked at the time of the answer, as the presenter may be gone by then. The result itself is
    // not used: the reload brings the new figures.
    if (page->queryPresenter()) page->queryPresenter()->requestData(1);
  });
}

// Holds its own copy of the sale for the whole print, so a reload of the list meanwhile does not
// change the ticket.
QCoro::Task<> printSale(SupplyEntity sale) {
  auto [kind, map] = SupplyConsumeRecordPage::printData(sale);
  auto printing = BlePrinter::instance().printReceive(kind, map);
  co_await printing;
}

// Declares the whole list: request, starting filters, criteria and row menu. The starting filters
// must carry the same neutral values as the condition rows that the page constructor inserts, or
// the rows would show something other than what was searched.
QueryList<SupplyEntity> goodsSales() {
  QueryList<SupplyEntity> d;
  d.title = QStringLiteral("商品销售记录");
  d.url = endpoints::kExpenseQueryselllist.url();
  d.order = CriterionUtils::order(QStringLiteral("cdate"), false);
  // Read once, when the page is built; a page left open past the end of the day keeps the day it
  // started with.
  const QList<qint64> today = saleTodayBounds();
  d.filters = Json{{"supplyType", 0}, {"remark", 0}, {"gradeId", 0},
                   {"start", today.value(0)}, {"end", today.value(1)}};
  // The first argument is ignored: this list is narrowed by its filters alone.
  d.where = [](const std::optional<QString>&, const Json& f) -> std::optional<QString> { return saleWhere(f); };
  // The card type is a form field, not a condition.
  d.fields = [](const Json& f) {
    // The card type is sent only when one is chosen; 0 means all cards and leaves the form empty.
    Json form = Json::object();
    if (const qint64 grade = filterInt(f, "gradeId"); grade > 0) form["gradeId"] = grade;
    return form;
  };
  // No columns: the phone rows on every window.
  d.menuTitle = QStringLiteral("操作菜单");
  d.menu = {
      {QStringLiteral("查看账单"), {}, [](GoodsSales& p, const SupplyEntity& s, int) { openSaleBill(p, s); }},
      {QStringLiteral("修改销售时间"), {}, changeSaleTime},
      {QStringLiteral("打印票据"), {},
       [](GoodsSales& p, const SupplyEntity& s, int) { whileOpen(&p, printSale(s)); }},
  };
  return d;
}

}  // namespace

// ---- 商品销售记录 ----

SupplyConsumeRecordPage::SupplyConsumeRecordPage(QWidget* parent) : QueryListPage(goodsSales(), parent) {
  setObjectName(QStringLiteral("SupplyConsumeRecordPage"));
  // These keys are the filter names that saleWhere and the form fields read, and getSubTitle looks
  // the rows up by them without checking that they exist. Renaming one means changing it in all
  // these places.
  searchMap.insert(QStringLiteral("supplyType"), saleSearchRow(5, "记录分类", "所有消费记录", qint64(0)));
  searchMap.insert(QStringLiteral("remark"), saleSearchRow(1, "按备注查", "不关心是否有备注", qint64(0)));
  searchMap.insert(QStringLiteral("gradeId"), saleSearchRow(9, "按会员卡查", "所有卡", qint64(0)));
  // Gets the address of searchMap, so choices made there are seen by confirmFilters without being
  // copied over.
  conditions_ = std::make_unique<SearchConditions>(this, &searchMap, [this] { confirmFilters(); });
}

// Builds the subtitle from the texts of the condition rows, for example the payment text alone, or
// payment text, "-" and card text once a card type is part of the search.
QString SupplyConsumeRecordPage::getSubTitle() {
  // `key` must be one of those inserted by the constructor, as the found entry is used directly.
  // An empty description falls back to `none`.
  auto shown = [this](const char* key, const char* none) {
    const QString d = searchMap.find(QString::fromLatin1(key))->description.value_or(QString());
    return d.isEmpty() ? QString::fromUtf8(none) : d;
  };
  const QString pay = shown("supplyType", "所有消费记录");
  // Whether a card type counts is read from the filters of the presenter, not from the row, so the
  // subtitle follows the list rather than a choice not yet searched.
  const Json searched = queryPresenter() ? queryPresenter()->filters() : Json::object();
  if (filterInt(searched, "gradeId") == 0) return pay;
  return pay + QStringLiteral("-") + shown("gradeId", "所有卡");
}

// Changes only the period: the current filters are copied and "start" and "end" overwritten, so
// payment, remark and card conditions stay in force.
void SupplyConsumeRecordPage::onSearch() {
  DateSearchOptions o;
  o.callbackType = 1;
  o.withSday = true;
  DateSearchDialog::showSearchDialog(
      this,
      [this](const QString& label, const DateSearchDialog::DateValue& value) {
        if (!queryPresenter()) return;
        const auto* b = std::get_if<QList<qint64>>(&value);
        // Only a pair of bounds in ms is usable here; any other kind of answer leaves the list as
        // it is.
        if (!b || b->size() != 2) return;
        Json f = queryPresenter()->filters();
        f["start"] = b->at(0);
        f["end"] = b->at(1);
        // The list's answer is handed over only while the page is open.
        searchFilters(f, [this, label] {
          periodLabel_ = label;
          updateMyBar();
        });
      },
      o);
}

void SupplyConsumeRecordPage::onTapAdd() {
  // Names the rows to offer, in this order; they must be keys the constructor has put into
  // searchMap.
  conditions_->onDataSearch(0, 0, QStringLiteral("更多条件"),
                            {QStringLiteral("supplyType"), QStringLiteral("remark"), QStringLiteral("gradeId")});
}

// Searches with the conditions now held in searchMap.
void SupplyConsumeRecordPage::confirmFilters() {
  auto* p = queryPresenter();
  if (!p) return;
  Json f = filtersOfMap(searchMap);
  // The map has no rows for the period, so it is carried over from the current filters. Without
  // these two lines each change of a condition would drop the period and list sales of all dates.
  f["start"] = p->filters().value("start", Json(0));
  f["end"] = p->filters().value("end", Json(0));
  searchFilters(f, [this] { updateMyBar(); });
}

QWidget* SupplyConsumeRecordPage::buildFooter() {
  return new ExportFooter([this] { exportSales(); });
}

void SupplyConsumeRecordPage::exportSales() {
  auto* p = queryPresenter();
  if (!p) return;
  // Starts from the presenter's own fields, so the export follows the conditions of the list
  // instead of building them a second time.
  Json fields = p->findMap(std::nullopt, 1);
  fields["xls"] = true;
  // The period is already part of the criteria; the export also gets it as plain values, 0 where
  // none is set.
  fields["start"] = p->filters().value("start", Json(0));
  fields["end"] = p->filters().value("end", Json(0));
  // With no criteria in force the key is left out altogether rather than sent empty.
  if (!p->criteria || p->criteria->isEmpty()) fields.erase("criteria");
  const QString shop = GlobalInfo::findStoreNameById(SpUtilHelper::storeId());
  Export::dateExport(endpoints::kExcelQueryselllog.url(), safeFileName(shop) + QStringLiteral("商品销售记录"),
                     fields, p);
}

// Turns a sale into the ticket kind and the values printed on it. Missing amounts become zero, and
// a sale without name or card number gets the texts for a non-member, so the ticket has no blank
// there.
std::pair<QString, Json> SupplyConsumeRecordPage::printData(const SupplyEntity& sale) {
  Json lines = Json::array();
  for (const SupplyDetailEntity& l : sale.supplyExpenses) lines.push_back(l.toJson());
  const Money major = sale.majorPaymentValue.value_or(Money());
  const qint64 points = sale.pointPaymentValue.value_or(0);
  Json map = {
      {"date", toStd(intEx::toTime(sale.cdate.value_or(0), QStringLiteral("yyyy年MM月dd日 HH:mm:ss")))},
      {"supplyDetail", lines},
      {"shouldPay", sale.shouldPay.value_or(Money()).toJson()},
      {"realPay", major.toJson()},
      {"majorPayment", major.toJson()},
      {"majorPaymentName", toStd(sale.findMajorPaymentName())},
      {"points", points},
      {"secondaryPayment", sale.secondaryPaymentId.value_or(0)},
      {"secondaryPaymentValue", sale.secondaryPaymentValue.value_or(Money()).toJson()},
      {"secondaryPaymentName", toStd(sale.findSecondaryPaymentName())},
      {"name", toStd(sale.cname.value_or(QString()).isEmpty() ? QStringLiteral("非会员") : *sale.cname)},
      {"cardNumber", toStd(sale.serial.value_or(QString()).isEmpty() ? QStringLiteral("无") : *sale.serial)},
      {"cardType", toStd(sale.gradeName.value_or(QString()))},
  };
  // Only a member card sale has balances to print. The balance before is worked back from the one
  // after: 80 paid by card with 120 left gives 200 before. The secondary payment is not added.
  // With points on such a sale the kind is "points", otherwise "customerConsume".
  if (sale.majorPaymentId.value_or(0) != kSaleMemberCard) return {QStringLiteral("consume"), map};
  const Money after = sale.moneyAfterConsume.value_or(Money());
  map["preConsumeRemainSum"] = (major + after).toJson();
  map["remainSum"] = after.toJson();
  return {points > 0 ? QStringLiteral("points") : QStringLiteral("customerConsume"), map};
}

// ---- the bill's figures ----

SupplySaleForm::SupplySaleForm(SupplyEntity s) : sale(std::move(s)) {
  // The lines are rebuilt from JSON into a list of their own. sale.supplyExpenses must keep the
  // old counts, since moveStock later puts exactly those back.
  for (const SupplyDetailEntity& l : sale.supplyExpenses) lines.append(SupplyDetailEntity::fromJson(l.toJson()));
  shouldPay = sale.shouldPay.value_or(Money());
  points = sale.pointPaymentValue.value_or(0);
  remark = sale.remark.value_or(QString());
  secondaryName = GlobalInfo::findPaymentName(sale.secondaryPaymentId.value_or(0)).value_or(QString());
  major = sale.majorPaymentValue.value_or(Money());
  secondary = sale.secondaryPaymentValue.value_or(Money());
  majorId = sale.majorPaymentId.value_or(0);
  secondaryId = sale.secondaryPaymentId.value_or(0);
  // total is always major plus secondary from here on; each method that changes either amount sets
  // it again.
  total = major + secondary;
  cdate = sale.cdate.value_or(0);
  // Kept as a whole because recompute needs the ratio of the payment, not just its name.
  majorType = GlobalInfo::findPaymentById(majorId);
  if (!member())
    majorName = GlobalInfo::findPaymentName(majorId).value_or(QString());
  else
    majorName = points > 0 ? QStringLiteral("积分支付") : QStringLiteral("会员卡支付");
}

// Prices come from the sale, not from the line, so every calculation here uses the same source. A
// good the sale gives no price for counts as zero.
Money SupplySaleForm::priceOf(qint64 goodId) const { return sale.getPrice(goodId).value_or(Money()); }

// Works the amounts out anew after the lines changed, which discards amounts typed by hand and
// sets the second payment to zero. Two at 30 and one at 40 make 100 due; a non-member paying by a
// kind with ratio 90 gets major and total 90, while cash or a member stays at 100.
void SupplySaleForm::recompute() {
  Money s;
  for (const SupplyDetailEntity& l : lines) s += priceOf(l.goodId) * l.goodCount;
  shouldPay = s;
  total = major = s;
  secondary = Money();
  if (!member() && majorId != kSaleCash) total = major = s.percent(majorType.ratio.value_or(100));
}

// For a member with a second payment the remainder goes there: of 100 due, major 70 leaves
// secondary 30 and total 100, and major 120 leaves 0 and total 120. Without a second payment the
// member's secondary is 0. For a non-member it stays as it was.
void SupplySaleForm::setMajor(Money m) {
  major = m;
  if (member()) secondary = (secondaryId == 0 || major > shouldPay) ? Money() : shouldPay - major;
  total = major + secondary;
}

// Leaves major alone, so the total may end above or below the amount due; payText shows both
// figures.
void SupplySaleForm::setSecondary(Money m) {
  secondary = m;
  total = major + secondary;
}

// Name, id and type are stored before the early return for cash, as the texts, the request and a
// later recompute read them for cash too.
void SupplySaleForm::chooseMajor(const PaymentEntity& p) {
  majorName = p.name.value_or(QString());
  majorId = p.id.value_or(0);
  majorType = p;
  if (majorId == kSaleCash) return;  // cash keeps the amounts
  // Scaled from the amount due, not from the current major, so trying several kinds in turn does
  // not stack their ratios: 200 due at ratio 95 is 190 whatever was chosen before.
  major = shouldPay.percent(p.ratio.value_or(100));
  total = major + secondary;
}

// No choice, or one with id 0, removes the second payment together with its amount, so the total
// falls back to major.
void SupplySaleForm::chooseSecondary(const std::optional<PaymentEntity>& p) {
  if (!p || p->id.value_or(0) == 0) {
    secondaryName.clear();
    secondaryId = 0;
    secondary = Money();
    total = major;
    return;
  }
  // Only the kind changes here; the amount stays until setMajor or setSecondary sets it.
  secondaryName = p->name.value_or(QString());
  secondaryId = p->id.value_or(0);
}

// A line without an employee earns nothing. For the others a copy gets its price in full, two at
// 30 as 60, and is handed over with the due and paid totals of the whole bill; the line itself is
// not changed.
Money SupplySaleForm::commissionOf(const SupplyDetailEntity& line, bool byRealPay) const {
  if (line.employeeId <= 0) return Money();
  SupplyDetailEntity priced = line;
  priced.shouldPay = priceOf(line.goodId) * line.goodCount;
  return ConsumeCheckout::goodsCommission(priced, shouldPay, total, byRealPay);
}

// Writes the corrected bill in the form the server is sent. Customer, grade and debt come from the
// original sale, while payments, date, remark and lines come from the form. Each line carries the
// bill's major payment and id 0, whether it was there before or not.
Json SupplySaleForm::expense(bool byRealPay, qint64 storeId) const {
  Json goods = Json::array();
  for (const SupplyDetailEntity& l : lines)
    goods.push_back(Json{{"employeeId", l.employeeId},
                         {"goodCount", l.goodCount},
                         {"goodId", l.goodId},
                         {"paymentId", majorId},
                         {"commission", commissionOf(l, byRealPay).toJson()},
                         {"ename", toStd(l.ename.value_or(QString()))},
                         {"gname", toStd(l.gname.value_or(QString()))},
                         {"id", 0},
                         {"storeId", storeId}});
  return Json{{"cname", toStd(sale.cname.value_or(QString()))},
              {"debt", sale.debt.toJson()},
              {"gradeId", sale.gradeId.value_or(0)},
              {"gradeName", toStd(sale.gradeName.value_or(QString()))},
              {"id", sale.id.value_or(0)},
              {"customerId", sale.customerId.value_or(0)},
              {"majorPaymentId", majorId},
              {"secondaryPaymentId", secondaryId},
              {"majorPaymentName", toStd(majorName)},
              {"secondaryPaymentName", toStd(secondaryName)},
              {"majorPaymentValue", major.toJson()},
              {"secondaryPaymentValue", secondary.toJson()},
              {"pointPaymentValue", points},
              {"shouldPay", shouldPay.toJson()},
              {"cdate", cdate},
              {"remark", toStd(remark)},
              {"supplyExpenses", goods}};
}

// Puts the old lines back into stock, then takes the new ones out: with 10 in stock, 3 sold before
// and 5 now, the count goes to 13 and then 8. A removed line is only put back. Call it once for
// each accepted correction, as every call moves both lists again.
void SupplySaleForm::moveStock(QList<SupplyExpenseEntity>& stock) const {
  auto add = [&stock](qint64 goodId, qint64 n) {
    for (SupplyExpenseEntity& row : stock)
      if (row.goodId.value_or(0) == goodId) {
        // An unknown count starts from 0, and a good that has no stock row is passed over without
        // adding one.
        row.goodCount = row.goodCount.value_or(0) + n;
        return;
      }
  };
  for (const SupplyDetailEntity& l : sale.supplyExpenses) add(l.goodId, l.goodCount);
  for (const SupplyDetailEntity& l : lines) add(l.goodId, -l.goodCount);
}

// Starts from a copy of the sale, so what the form does not edit, such as the customer and the
// card number, is kept for the page that receives the result.
SupplyEntity SupplySaleForm::corrected() const {
  SupplyEntity s = sale;
  s.cdate = cdate;
  s.majorPaymentId = majorId;
  s.secondaryPaymentId = secondaryId;
  s.secondaryPaymentName = secondaryName;
  s.majorPaymentValue = major;
  s.secondaryPaymentValue = secondary;
  s.shouldPay = shouldPay;
  s.remark = remark;
  s.supplyExpenses = lines;
  return s;
}

// `c` is null until the member has been loaded, and stays so if that fails. The name and card type
// still come from the sale then, and the balance, debts and points read 0.
QString SupplySaleForm::memberText(const CustomerEntity* c) const {
  if (!member()) return QStringLiteral("非会员消费");
  const Money balance = c ? c->money.value_or(Money()) : Money();
  const Money owConsume = c ? c->owConsume.value_or(Money()) : Money();
  const Money owCharge = c ? c->owCharge.value_or(Money()) : Money();
  const qint64 pts = c ? c->points.value_or(0) : 0;
  return sale.cname.value_or(QString()) + QStringLiteral("，") + sale.gradeName.value_or(QString()) +
         QStringLiteral("，余额") + doubleEx::toMoney(balance) + QStringLiteral("，消费欠款") +
         doubleEx::toMoney(owConsume) + QStringLiteral("，充值欠款") + doubleEx::toMoney(owCharge) +
         QStringLiteral("，积分") + QString::number(pts);
}

QString SupplySaleForm::lineTitle(const SupplyDetailEntity& line) const {
  return line.gname.value_or(QString()) + QStringLiteral("，") + QString::number(line.goodCount) + QStringLiteral("件");
}

// Not a pure text function: it takes the line by non-const reference and fills in the seller text,
// which expense then sends as "ename".
QString SupplySaleForm::lineDescription(SupplyDetailEntity& line) const {
  // A line without a seller says so, and is saved so.
  if (line.ename.value_or(QString()).isEmpty()) line.ename = QStringLiteral("不指定");
  const QString seller = QStringLiteral("，销售员：") + *line.ename;
  if (points <= 0) {
    const Money price = priceOf(line.goodId);
    return QStringLiteral("单价：") + doubleEx::toStrWithSuffix(price) + QStringLiteral("元，总价：") +
           doubleEx::toStrWithSuffix(price * line.goodCount) + QStringLiteral("元") + seller;
  }
  // A bill paid with points is priced in points per piece: 50 points and 2 pieces show 50 and 100.
  const qint64 pts = sale.getPoints(line.goodId).value_or(0);
  return QStringLiteral("单价（积分）：") + QString::number(pts) + QStringLiteral("分，总价（积分）：") +
         QString::number(pts * line.goodCount) + QStringLiteral("分") + seller;
}

QString SupplySaleForm::payText() const {
  // QString::arg replaces every %1, so one value fills both the due and the received figure.
  if (points > 0)
    return QStringLiteral("商品总应收：%1分，总实收%1分").arg(points);
  const QString head = QStringLiteral("商品总应收：") + doubleEx::toMoney(shouldPay) + QStringLiteral("，总实收") +
                       doubleEx::toMoney(total);
  if (!member()) return head + QStringLiteral("，") + majorName + doubleEx::toMoney(major);
  QString text = head + QStringLiteral("，会员卡支付") + doubleEx::toMoney(major);
  // The second payment is named whenever one is chosen, even at amount 0.
  if (secondaryId != 0) text += QStringLiteral("，补差价") + secondaryName + doubleEx::toMoney(secondary);
  return text;
}

// ---- the bill page ----

SupplyConsumeEditPage::SupplyConsumeEditPage(EditSupplyConsumeRoute route, QWidget* parent)
    : BaseUpdateChangeState<SupplyEntity>(parent), form(route.sale), action_(route.action), record_(std::move(route.sale)) {
  // The initialisers copy route.sale into form and then move it into record_. Members are
  // initialised in the order the class declares them, so form has to stay declared before record_,
  // or it would copy a moved-from sale.
  setObjectName(QStringLiteral("SupplyConsumeEditPage"));
}

SupplyConsumeEditPage::~SupplyConsumeEditPage() = default;

BasePresenter* SupplyConsumeEditPage::createPresenter() { return new BasePagePresenter(); }

BaseUpdateChangeDateState::AuthMap SupplyConsumeEditPage::getAllAuth() const {
  // Correcting a sale is correcting a bill.
  return {{0, AllAuth::udcr}, {1, AllAuth::gsr_d}};
}

QString SupplyConsumeEditPage::pageTitle() const {
  switch (pageMode) {
    case kAdd: return QStringLiteral("添加商品销售详情");
    case kEditing: return QStringLiteral("编辑商品销售");
    default: return QStringLiteral("商品销售详情");
  }
}

// Both fields are found by the key they were created with in initState, so they can be used only
// after initControllerMap has run there.
TextEditController* SupplyConsumeEditPage::majorField() const { return controller(QStringLiteral("majorPayment")); }
TextEditController* SupplyConsumeEditPage::secondField() const { return controller(QStringLiteral("secondPayment")); }

void SupplyConsumeEditPage::initState() {
  BaseUpdateChangeState<SupplyEntity>::initState();
  auto* major = new TextEditController(
      QStringLiteral("majorPayment"), form.majorName,
      {.keyboardType = KeyboardType::decimal, .text = doubleEx::toStrWithSuffix(form.major)}, this);
  const QString second = form.secondary.isZero() ? QStringLiteral("0.0") : doubleEx::toStrWithSuffix(form.secondary);
  auto* secondary = new TextEditController(QStringLiteral("secondPayment"), QStringLiteral("补差价") + form.secondaryName,
                                           {.keyboardType = KeyboardType::decimal, .text = second}, this);
  // Has to come before the handlers below can run, as they reach the fields through majorField and
  // secondField.
  initControllerMap({major, secondary});
  if (TextEditingController* typed = major->textController())
    connect(typed, &TextEditingController::changed, this, [this] {
      // setText raises the same signal as typing. filling_ marks text written by the page, so that
      // it is not read back as an amount the user entered.
      if (filling_ || pageMode == kViewing) return;
      // Text that is not an amount, such as an emptied field, counts as zero.
      form.setMajor(Money::fromText(majorField()->getText()).value_or(Money()));
      // The typed major decides the secondary, so that field is rewritten under the flag. Without
      // it the rounded text would go back through setSecondary.
      filling_ = true;
      secondField()->setText(doubleEx::toFixed2(form.secondary));
      filling_ = false;
      redraw();
    });
  if (TextEditingController* typed = secondary->textController())
    connect(typed, &TextEditingController::changed, this, [this] {
      if (filling_ || pageMode == kViewing) return;
      form.setSecondary(Money::fromText(secondField()->getText()).value_or(Money()));
      redraw();
    });
  bar_ = makeAppBar(pageTitle());
  // redraw does nothing until rows_ is set, so the first call has to follow this line.
  rows_ = KeyedRows::inScaffold(this, bar_);
  redraw();
  if (form.member()) whileOpen(this, askMember());
}

// Loads the member for the member row. On failure the function ends quietly and the row goes on
// showing what the sale knows.
QCoro::Task<> SupplyConsumeEditPage::askMember() {
  auto asking = pageRequest<CustomerEntity>(endpoints::kCustomerQuery.url(),
                                            Json{{"id", form.sale.customerId.value_or(0)}});
  const NetResult<BaseEntity<CustomerEntity>> r = co_await asking;
  if (!r.ok() || !r.value().object) co_return;
  customer = *r.value().object;
  redraw();
}

// Shows the amounts after the lines changed. The second field is set to 0 without asking the form,
// so this fits only right after recompute, which sets that amount to zero.
void SupplyConsumeEditPage::showAmounts() {
  filling_ = true;
  majorField()->setText(doubleEx::toStrWithSuffix(form.major));
  secondField()->setText(QStringLiteral("0"));
  filling_ = false;
}

// Brings title, fields and rows in line with the form and the page mode; call it after every
// change to either. It only displays, apart from the seller text lineDescription may fill in.
void SupplyConsumeEditPage::redraw() {
  if (!rows_) return;
  if (bar_ && bar_->titleText()) {
    bar_->titleText()->setText(pageTitle());
    if (bar_->titleGroup()) bar_->titleGroup()->refresh();
  }
  // Also off while a save is running, so the bill cannot change between sending it and the answer
  // that the stock is adjusted by.
  const bool editable = pageMode != kViewing && !saving_;
  // Amounts need a right of their own besides an editable page, and a bill paid with points has no
  // money amount to change.
  const bool mayChangePay = editable && !form.paidWithPoints() && GlobalInfo::hasAuth(AllAuth::c_change_realpay);
  majorField()->setTitle(form.majorName);
  majorField()->setEnabled(mayChangePay);
  secondField()->setTitle(QStringLiteral("补差价") + form.secondaryName);
  secondField()->setEnabled(mayChangePay && form.secondaryId != 0);
  KeyedRows& rows = *rows_;
  // Part of the key of each line row. ClickMultipleItem is given `editable` when it is built, so a
  // change of state asks for the row under a new key.
  const QString state = editable ? QStringLiteral("@on") : QStringLiteral("@off");
  const auto tapRow = [&](const QString& key, const QString& title, const QString& value, bool enabled,
                          std::function<void(SupplyConsumeEditPage&)> open) {
    rows.tapRow(key, title, value, enabled, [this, open] { open(*this); });
  };
  // Goods cannot be added to a bill paid with points; addGoods checks the same again.
  if (editable && !form.paidWithPoints()) {
    auto* add = rows.row<MyButton>(QStringLiteral("addGoods"), [this] {
      auto* b = new MyButton(QStringLiteral("添加商品"));
      b->setAccessibleName(QStringLiteral("添加商品"));
      b->setOnPressed([this] { addGoods(); });
      return b;
    });
    add->setEnabled(true);
  }
  rows.row<QWidget>(QStringLiteral("member"), [this] {
    // The member of a sale is not changed here: the row only shows them.
    member_ = MemberLine::build(
        this, QStringLiteral("会员信息"), {}, [this]() -> const std::optional<CustomerEntity>& { return customer; },
        3.0);
    member_.row->setEnabled(false);
    return member_.line;
  });
  member_.show(form.memberText(customer ? &*customer : nullptr), customer);
  for (int i = 0; i < form.lines.size(); ++i) {
    // Taken by reference, because lineDescription may write the seller text into the line itself.
    SupplyDetailEntity& line = form.lines[i];
    const QString title = form.lineTitle(line);
    const QString description = form.lineDescription(line);
    auto* row = rows.row<ClickMultipleItem>(QStringLiteral("line%1").arg(i) + state, [&] {
      return new ClickMultipleItem(
          title, description,
          [this, i] { changeGood(i); },
          editable);
    });
    row->setSubTitle(description);
  }
  // A member's major payment is fixed to the card or points, so only a non-member's can be chosen.
  tapRow(QStringLiteral("payType"), QStringLiteral("支付方式"), form.majorName, editable && !form.member(),
         [](SupplyConsumeEditPage& p) { p.choosePayment(); });
  rows.row<TextFieldItem>(QStringLiteral("majorPayment"), [this] { return new TextFieldItem(majorField()); });
  // Tests the original sale, not the form: after the second payment is set to none, the row stays
  // and another one can still be picked.
  if (!form.paidWithPoints() && form.sale.secondaryPaymentId.value_or(0) != 0 && form.member()) {
    tapRow(QStringLiteral("secondType"), QStringLiteral("补差价"),
           form.secondaryName.isEmpty() ? QStringLiteral("无") : form.secondaryName, editable,
           [](SupplyConsumeEditPage& p) { p.chooseSecondary(); });
    rows.row<TextFieldItem>(QStringLiteral("secondPayment"), [this] { return new TextFieldItem(secondField()); });
  }
  rows.row<TextItem>(QStringLiteral("payInfo"), [] { return new TextItem(QStringLiteral("支付信息"), QString(), 0); })
      ->contentLabel()
      ->setText(form.payText());
  // Rows made through this helper write the chosen value into the form and then call redraw.
  BoundRows bound(this, rows, [this] { redraw(); });
  bound.date(QStringLiteral("date"), QStringLiteral("日期"),
             {[this] { return QDateTime::fromMSecsSinceEpoch(form.cdate); },
              [this](const QDateTime& t) { form.cdate = t.toMSecsSinceEpoch(); }},
             3, {.limitMonthToCurrentAndPrevious = pageMode == kEditing},
             {.enabled = editable, .shown = [this](const QDateTime&) {
                return intEx::toTime(form.cdate, QStringLiteral("yyyy年MM月dd日 HH:mm"));
              }});
  tapRow(QStringLiteral("remark"), QStringLiteral("备注"), form.remark, editable,
         [](SupplyConsumeEditPage& p) { p.editRemark(); });
  const QString op = form.sale.operator_ ? form.sale.operator_->item.value_or(QString()) : QString();
  rows.row<TextItem>(QStringLiteral("operator"), [op] { return new TextItem(QStringLiteral("操作员"), op); })
      ->contentLabel()
      ->setText(op);
  rows.row<TextItem>(QStringLiteral("console"), [this] {
        return new TextItem(QStringLiteral("操作终端"), form.sale.console.value_or(QString()));
      });
  rows.place();
}

namespace {
// Dresses a sale line as a work order line, the type the goods page takes for editing. The seller
// goes into both `item` and `name`, and is left out when the line has none; takeLine converts the
// answer back.
WorkOrderDetailEntity saleWorkLine(const SupplyDetailEntity& line) {
  WorkOrderDetailEntity w;
  w.goodId = line.goodId;
  w.gname = line.gname;
  w.serviceCount = double(line.goodCount);
  if (line.employeeId > 0) {
    EmployeeItemEntity e;
    e.id = line.employeeId;
    e.item = line.ename;
    e.name = line.ename;
    w.saler = e;
  }
  return w;
}
}  // namespace

void SupplyConsumeEditPage::addGoods() {
  if (pageMode == kViewing || saving_ || form.paidWithPoints()) return;
  // -1 tells takeLine that the answer is a new line.
  pushRouteResult(this, WorkOrderAddGoodsRoute{.gradeId = form.sale.gradeId.value_or(0)},
                  [this](const QVariant& r) { takeLine(-1, r); });
}

void SupplyConsumeEditPage::changeGood(int index) {
  // The index was captured when the row was built, so it is checked against the lines as they are
  // now.
  if (pageMode == kViewing || saving_ || index < 0 || index >= form.lines.size()) return;
  pushRouteResult(this,
                  WorkOrderAddGoodsRoute{.action = PageMode::kEditing,
                                         .gradeId = form.sale.gradeId.value_or(0),
                                         .row = saleWorkLine(form.lines.at(index))},
                  [this, index](const QVariant& r) { takeLine(index, r); });
}

// Applies the answer of the goods page. An OperationType removes the line, a WorkOrderDetailEntity
// adds or replaces one, and anything else, such as going back without a choice, leaves the bill
// and its typed amounts untouched.
void SupplyConsumeEditPage::takeLine(int index, const QVariant& result) {
  // -1 passes this test on purpose; an index past the end means the line has gone.
  if (index >= form.lines.size()) return;
  if (result.metaType() == QMetaType::fromType<OperationType>()) {
    // Removing makes no sense for a line that was never added.
    if (index < 0) return;
    if (form.lines.size() <= 1) {
      Toast::show(QStringLiteral("不允许删除最后一条记录"));
      return;
    }
    form.lines.removeAt(index);
  } else if (result.metaType() == QMetaType::fromType<WorkOrderDetailEntity>()) {
    const auto w = result.value<WorkOrderDetailEntity>();
    // An edited line starts from the existing one, so what the goods page does not return is kept.
    SupplyDetailEntity line = index >= 0 ? form.lines.at(index) : SupplyDetailEntity{};
    // The work order counts in double, the sale in whole pieces; a fraction would be cut off, 2.5
    // to 2.
    line.goodCount = qint64(w.serviceCount);
    line.gname = w.gname;
    line.goodId = w.goodId;
    // An empty seller name here becomes the "not specified" text on the next redraw.
    line.ename = w.saler ? w.saler->item.value_or(w.saler->name.value_or(QString())) : QString();
    line.employeeId = w.saler ? w.saler->id.value_or(0) : 0;
    line.price = form.priceOf(w.goodId);
    line.commission = w.commission;
    if (index >= 0)
      form.lines[index] = line;
    else
      form.lines.append(line);
  } else {
    return;
  }
  // The order matters: the amounts are worked out first, then written to the fields, and redraw
  // then shows them in the texts.
  form.recompute();
  showAmounts();
  redraw();
}

void SupplyConsumeEditPage::choosePayment() {
  if (pageMode == kViewing || saving_ || form.member()) return;
  DialogSelectUtils::showPaymentSelectDialog(this, [this](std::optional<PaymentEntity> p) {
    // No payment chosen means the old one stays.
    if (!p) return;
    form.chooseMajor(*p);
    // Written under the flag, so the scaled amount is shown without going through setMajor as if
    // it had been typed.
    filling_ = true;
    majorField()->setText(doubleEx::toStrWithSuffix(form.major));
    filling_ = false;
    redraw();
  });
}

void SupplyConsumeEditPage::chooseSecondary() {
  if (pageMode == kViewing || saving_) return;
  DialogSelectUtils::showPaymentSelectDialog(
      this,
      [this](std::optional<PaymentEntity> p) {
        form.chooseSecondary(p);
        // Only removing the second payment changes the field, as choosing another kind keeps the
        // amount.
        if (form.secondaryId == 0) {
          filling_ = true;
          secondField()->setText(QStringLiteral("0.0"));
          filling_ = false;
        }
        redraw();
      },
      {.hasEmpty = true});
}

void SupplyConsumeEditPage::editRemark() {
  if (pageMode == kViewing || saving_) return;
  NavigatorUtils::goInputTextPage(this, QStringLiteral("备注"), QStringLiteral("请填写备注…"), form.remark,
                                  [this](const QVariant& r) {
                                    // Only a text result counts; an empty text is one too and
                                    // clears the remark.
                                    if (!r.canConvert<QString>()) return;
                                    form.remark = r.toString();
                                    redraw();
                                  });
}

void SupplyConsumeEditPage::onSaveOrUpdate() { whileOpen(this, save()); }

QCoro::Task<> SupplyConsumeEditPage::save() {
  // One correction at a time: the stock follows each one the server takes.
  if (saving_ || pageMode == kViewing) co_return;
  if (pageMode == kEditing) co_return co_await update();
  if (form.member() && customer && customer->money.value_or(Money()) < form.major) {
    auto tip = pageTip(this, QStringLiteral("当前会员余额不足！"));
    co_await tip;
    co_return;
  }
  // The wording depends on whether the bill adds up: 90 received against 100 due, as after a
  // payment with ratio 90, gets the question that points out the difference.
  const QString question = form.total == form.shouldPay ? QStringLiteral("确定要修改商品销售记录吗？")
                                                        : QStringLiteral("商品应收与总实收不等！是否继续修改？");
  auto asking = pageAsk(this, QStringLiteral("Tallora通用版"), question);
  if (!co_await asking) co_return;
  auto updating = update();
  co_await updating;
}

QCoro::Task<> SupplyConsumeEditPage::update() {
  // Tested again although save has done so, because the question in between suspends and another
  // save may have begun by then.
  if (saving_) co_return;
  // The shop's setting that decides whether commissions are based on what was really paid.
  const bool byReal = StoreOptionUtils::getOptionByKey(ZELKIOption::GOODS_DEDUCT_REAL_PAY).toBool();
  Json fields = Json::object();
  fields["id"] = form.sale.id.value_or(0);
  fields["cash"] = 1;
  // The bill travels as JSON text inside one field, not as a nested object.
  fields["expense"] = dumpJson(form.expense(byReal, SpUtilHelper::storeId()));
  // Set before redraw, which turns the rows off by it while the request is under way.
  saving_ = true;
  redraw();
  auto sending = pageRequest<Json>(endpoints::kExpenseUpdatesell.url(), std::move(fields));
  const NetResult<BaseEntity<Json>> done = co_await sending;
  // Leaves before any member is touched, as the page they belong to is going away.
  if (!done.ok() && done.error().code == ExceptionHandle::kCancel) co_return;  // the page closed
  saving_ = false;
  if (!done.ok()) {
    // The rows are enabled again and the form keeps all entries, so the user can correct them and
    // save once more.
    redraw();
    co_return;
  }
  // Only now: the stock and the sale follow the correction.
  form.moveStock(GlobalInfo::allGoodsStatus);
  // One corrected sale serves as the page's record, its current item and the result for the
  // caller, so all three agree.
  const SupplyEntity corrected = form.corrected();
  record_ = corrected;
  item = corrected;
  auto tip = pageTip(this, QStringLiteral("更新成功"));
  if (co_await tip) NavigatorUtils::goBackWithParams(this, QVariant::fromValue(corrected));
}

}  // namespace tallora
