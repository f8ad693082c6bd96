/*
 * Shows member logs as a declared list and a detail page. clogDeclaration turns the route's scope,
 * type and criteria into the query, the menu and the reaction to a tap, and clogTotals reworks an
 * answer before it is shown, putting the totals in the first row. The list page keeps the chosen
 * day and action in searchMap, which onRequestDate turns into filters. Menu entries resend
 * notices, print receipts or open the detail page, which receives the whole record and leads on to
 * the bill, recharge or sale behind it.
 */
#include "ui/pages/data_search/customer_log_pages.h"

#include "core/endpoints/checkout_endpoints.h"
#include "core/endpoints/statistics_endpoints.h"
#include "core/entity/zelto/consume_entity.h"
#include "core/entity/zelto/display_mask.h"
#include "core/entity/zelto/supply_entity.h"
#include "core/global/global_info.h"
#include "core/utils/clock.h"
#include "core/utils/criteria_utils.h"
#include "core/utils/number_ex.h"
#include "core/utils/printer/ble_printer.h"
#include "core/utils/when_called.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/framework/page_wait.h"
#include "ui/framework/utils.h"
#include "ui/pages/base/keyed_rows.h"
#include "ui/pages/checkout/checkout_routes.h"
#include "ui/pages/customer/customer_info_rules.h"
#include "ui/pages/data_search/data_search_cells.h"
#include "ui/pages/data_search/data_search_parts.h"
#include "ui/pages/data_search/print_all.h"
#include "ui/pages/data_search/record_reprints.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/pages/data_search/period_search.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/toast.h"

namespace tallora {

namespace {

using LogRow = SecureLogEntity;
using LogList = QueryListPage<LogRow>;
using LogAct = CustomerActionType;

QString clogKindWord(int type) {
  switch (type) {
    case 1: return QStringLiteral("充值");
    case 2: return QStringLiteral("消费");
    case 3: return QStringLiteral("续费");
    default: return {};
  }
}

// Type 1 gives 会员充值记录; type 0 or an unknown type has no kind word and gives the plain 会员日志.
QString clogTitle(int type) {
  const QString kind = clogKindWord(type);
  return kind.isEmpty() ? QStringLiteral("会员日志") : QStringLiteral("会员") + kind + QStringLiteral("记录");
}

bool clogIs(const LogRow& r, LogAct a) { return r.action && *r.action == a; }

bool clogMessageable(const LogRow& r) { return CustomerLogPage1::messageable(r); }

std::optional<CustomerEntity> clogMember(const LogRow& r) {
  return r.customer ? std::optional(*r.customer) : std::nullopt;
}

QString clogStores() {
  QList<qint64> ids;
  for (const Store& s : GlobalInfo::stores) ids.append(s.id.value_or(0));
  return CriterionUtils::eqOrs(ids);
}

// The record travels with the route, so the detail page can draw itself without a request.
void clogOpenDetail(LogList& page, const LogRow& r) {
  pushRoute(&page, CustomerLogDetailRoute{.record = r});
}

// The cast holds because CustomerLogPage1 is the page built from clogDeclaration. Giving the
// declaration to another page type would make it undefined behaviour.
CustomerLogPage1& clogPage(LogList& p) { return static_cast<CustomerLogPage1&>(p); }

// The totals row of one member's list: the server's (id 0) with its text, else one summed
// here over the recharges or the consumptions; other answers lose a row of id 0.
void clogTotals(BaseEntity<LogRow>& answer, bool all, int type) {
  if (!answer.items) answer.items = QList<LogRow>();
  QList<LogRow>& rows = *answer.items;
  // An answer without paging data counts as the first page; later pages must not get a totals row
  // of their own.
  const bool firstPage = !answer.page || answer.page->page.value_or(1) == 1;
  const auto zero = std::find_if(rows.begin(), rows.end(), [](const LogRow& r) { return r.id.value_or(-1) == 0; });
  if (!(firstPage && all && type != 0)) {
    if (zero != rows.end()) rows.erase(zero);
    return;
  }
  if (zero != rows.end()) {
    // The totals row is copied before the erase below, which invalidates the iterator.
    LogRow totals = *zero;
    // Taken while the totals row is still in the list, hence the minus one: 6 rows received mean 5
    // recharges.
    const qsizetype count = rows.size() - 1;
    // Type 2 is worded as consumption; the other types that get here share the recharge wording,
    // where fee4 is the gift.
    if (type == 2)
      totals.consume = QStringLiteral("总应收") + doubleEx::toMoney(totals.fee1) + QStringLiteral("，总实收") +
                       doubleEx::toMoney(totals.fee2);
    else
      totals.consume = QStringLiteral("共") + QString::number(count) + QStringLiteral("笔充值，总充值") +
                       doubleEx::toMoney(totals.fee1) + QStringLiteral("，总实充") + doubleEx::toMoney(totals.fee2) +
                       QStringLiteral("，总赠送") + doubleEx::toMoney(totals.fee4);
    // After the erase the size is the number of real records. The totals row then goes to the
    // front wherever the server had put it, because onOpen recognises it by index 0.
    rows.erase(zero);
    totals.entryCount = qint64(rows.size());
    rows.prepend(std::move(totals));
    return;
  }
  Money due, paid, gift;
  // The two flags exclude each other, so the last counted row decides the wording of the totals.
  bool consumption = false, recharge = false;
  LogRow totals;
  totals.id = 0;
  for (const LogRow& r : rows) {
    if (clogIs(r, LogAct::CONSUME)) {
      due += r.fee1.value_or(Money());
      paid += r.fee2.value_or(Money());
      consumption = true;
      recharge = false;
    } else if (clogIs(r, LogAct::RECHARGE) || clogIs(r, LogAct::RENEW)) {
      due += r.fee1.value_or(Money());
      paid += r.fee2.value_or(Money());
      gift += r.fee4.value_or(Money());
      recharge = true;
      consumption = false;
    }
    totals.action = r.action;
    totals.shopName = r.shopName;
  }
  if (!consumption && !recharge) return;
  // Two consumptions, one of 100 due and 90 paid and one of 50 due and 50 paid, give 150 and 140.
  // An unset fee adds a default Money.
  if (consumption)
    totals.consume = QStringLiteral("总应收") + doubleEx::toMoney(due) + QStringLiteral("，总实收") + doubleEx::toMoney(paid);
  else
    totals.consume = QStringLiteral("总充值") + doubleEx::toMoney(due) + QStringLiteral("，总实充") +
                     doubleEx::toMoney(paid) + QStringLiteral("，总赠送") + doubleEx::toMoney(gift);
  totals.fee1 = due;
  totals.fee2 = paid;
  totals.fee4 = gift;
  totals.entryCount = qint64(rows.size());
  rows.prepend(std::move(totals));
}

// The criteria of a search: the period and "({alias}.customerId > 0)", or the opener's
// criteria alone (it names the member, whatever period is chosen); without the opener's,
// the action and the session's stores follow.
std::optional<QString> clogCriteria(bool all, const QString& fixed, const std::optional<QString>& period,
                                    const Json& f) {
  // A day criterion chosen on the page goes before the list's period. The filter starts as an
  // empty string, so the first search falls back to the period.
  const Json chosen = f.value("cdate", Json(""));
  const QString day = chosen.is_string() && !chosen.get<std::string>().empty()
                          ? QString::fromStdString(chosen.get<std::string>())
                          : period.value_or(QString());
  // With the opener's criteria neither the action nor the stores are added. The day is joined to
  // them unless `all` is set or the day is empty.
  if (!fixed.isEmpty()) return all || day.isEmpty() ? fixed : CriterionUtils::and_({day, fixed});
  QString criteria = all ? QString() : CriterionUtils::and_({day, QStringLiteral("({alias}.customerId > 0)")});
  // A missing or non-integer action reads as -2, the value for all actions, and adds no criterion.
  const qint64 action = f.value("action", Json(-2)).is_number_integer() ? f.value("action", Json(-2)).get<qint64>() : -2;
  if (action != -2) criteria = CriterionUtils::and_({criteria, CriterionUtils::eq(QStringLiteral("action"), action)});
  return CriterionUtils::and_({criteria, clogStores()});
}

QueryList<LogRow> clogDeclaration(bool all, int type, qint64 customerId, const QString& fixed) {
  QueryList<LogRow> d;
  d.title = clogTitle(type);
  d.url = endpoints::kQueryQuerylist.url();
  d.order = CriterionUtils::order(QStringLiteral("cdate"), false);
  d.period = QueryPeriod{};
  d.filters = Json{{"cdate", ""}, {"action", -2}};
  d.where = [all, fixed](const std::optional<QString>& period, const Json& f) {
    return clogCriteria(all, fixed, period, f);
  };
  d.fields = [all, customerId](const Json&) {
    Json form = Json::object();
    if (customerId > 0) form["customerid"] = customerId;
    if (all) {
      form["total"] = 1;
      form["nvm"] = 1;
    }
    return form;
  };
  d.arrived = [all, type](BaseEntity<LogRow>& answer) { clogTotals(answer, all, type); };
  d.columns = data_search_cells::memberLog(type == 1);
  // The totals row (id 0) is titled by its text.
  d.phoneRow = [](const LogRow& r) {
    return std::pair<QString, QString>(r.id == 0 ? QStringLiteral("总计：") + r.consume.value_or(QString()) : r.getTitle(),
                                       r.findFixDescription());
  };
  d.menuTitle = QStringLiteral("操作菜单");
  // This entry has no predicate, so it is offered for every row, which onOpen counts on.
  auto detail = [](const QString& label) {
    return RowAction<LogRow>{label, {}, [](LogList& p, const LogRow& r, int) { clogOpenDetail(p, r); }};
  };
  if (type >= 1 && type <= 3) {
    const QString kind = clogKindWord(type);
    // Sales are excluded, and so are cards whose grade is read-only; such rows keep the view and
    // print entries.
    auto notices = [](const LogRow& r) { return !clogIs(r, LogAct::SELL) && clogMessageable(r); };
    auto resend = [type](bool wx) {
      return [type, wx](LogList& page, const LogRow& r, int) {
        auto* p = page.queryPresenter();
        if (!p) return;
        // Checked before the request, since a member with no WeChat bound could not receive the
        // message.
        if (wx && (!r.customer || !r.customer->wx.value_or(false))) {
          Toast::show(QStringLiteral("会员未绑定微信，无法补发微信消息"));
          return;
        }
        // A consumption notice is addressed by the bill's id, a recharge or renewal notice by the
        // log row's own id along with the member.
        if (type == 2)
          whileOpen(&page, p->fixSendSmsOrWx(&page, r.consumeId.value_or(0), wx));
        else
          whileOpen(&page, p->fixChargeSendSmsOrWx(&page, clogMember(r), r.id.value_or(0), wx));
      };
    };
    d.menu = {detail(QStringLiteral("查看") + kind + QStringLiteral("记录")),
              {QStringLiteral("补发") + kind + QStringLiteral("短信"), notices, resend(false)},
              {QStringLiteral("补发") + kind + QStringLiteral("微信消息"), notices, resend(true)},
              {QStringLiteral("打印票据"), {}, [](LogList& p, const LogRow& r, int) {
                 whileOpen(&p, clogPage(p).printRecord(r));
               }}};
  } else {
    // In the general log the resend and print entries depend on the row: points gifts offer their
    // text message, refunds their message and voucher. A row of another action is left with the
    // detail entry alone.
    auto points = [](const LogRow& r) { return clogIs(r, LogAct::POINTS) && clogMessageable(r); };
    auto refund = [](const LogRow& r) { return clogIs(r, LogAct::BACKMONEY) && clogMessageable(r); };
    d.menu = {detail(QStringLiteral("查看明细")),
              {QStringLiteral("补发赠送积分短信"), points,
               [](LogList& page, const LogRow& r, int) {
                 if (auto* p = page.queryPresenter())
                   whileOpen(&page, p->fixGivePointsSendSmsOrWx(&page, clogMember(r), r.id.value_or(0), 0, true));
               }},
              {QStringLiteral("补发退费短信"), refund,
               [](LogList& page, const LogRow& r, int) {
                 if (auto* p = page.queryPresenter())
                   whileOpen(&page, p->fixBackMoneySendSmsOrWx(&page, clogMember(r), r.id.value_or(0), true));
               }},
              {QStringLiteral("打印票据"), refund, [](LogList& p, const LogRow& r, int) {
                 whileOpen(&p, clogPage(p).printRefund(r));
               }}};
  }
  d.onOpen = [all, type](LogList& page, const LogRow& r, int index) {
    if (all && type != 0 && index == 0) return;  // the totals row
    if (GlobalInfo::role == RoleEnum::ACCOUNTING) return clogOpenDetail(page, r);
    // A single action can only be the detail entry, so the menu is skipped. With types 1 to 3 the
    // print entry has no predicate either, so at least two remain and the menu opens.
    if (page.actionsOf(r).size() == 1) return clogOpenDetail(page, r);
    page.showMenu(r, index);
  };
  return d;
}

// onRequestDate reads the value by its exact type, so the day must be stored as a QString and the
// action as a qint64.
ObjectItemEntity clogSearchRow(qint64 id, const QString& label, const QString& start, std::any value) {
  ObjectItemEntity r(id, label, start);
  r.entity = std::move(value);
  return r;
}

QString clogText(const ObjectItemEntity* r, const QString& otherwise) {
  const QString t = r ? r->description.value_or(QString()) : QString();
  return t.isEmpty() ? otherwise : t;
}

}  // namespace

// ---- 会员日志 ----

bool CustomerLogPage1::messageable(const SecureLogEntity& r) {
  // Without a grade, or with one that is not in GlobalInfo::grades, the loop finds nothing and
  // notices are allowed. A cached grade refuses them when its readonly is set and not 0.
  std::optional<qint64> grade;
  if (r.customer && r.customer->grade) grade = r.customer->grade->id;
  for (const auto& g : GlobalInfo::grades)
    if (grade && g.id == grade) return g.readonly.value_or(0) == 0;
  return true;
}

CustomerLogPage1::CustomerLogPage1(CustomerLogRoute route, QWidget* parent)
    : QueryListPage(clogDeclaration(route.all, route.type, route.customerid, route.criteria), parent),
      all_(route.all),
      type_(route.type) {
  // The day is stored as criterion text. std::get throws if the result holds something other than
  // a QString; with no result the text is empty and clogCriteria uses the period.
  const auto today = DateSearchDialog::resultOf(DateSearchDialog::kToday, 0, QStringLiteral("cdate"), true);
  const QString day = today ? std::get<QString>(today->second) : QString();
  searchMap.insert(QStringLiteral("cdate"), clogSearchRow(0, QStringLiteral("按日期查"), QStringLiteral("今天"), day));
  searchMap.insert(QStringLiteral("log_type"),
                   clogSearchRow(10, QStringLiteral("会员日志"), QStringLiteral("全部"), qint64(-2)));
}

QString CustomerLogPage1::getSubTitle() {
  if (all_) return {};
  return clogText(searchMap.find(QStringLiteral("log_type")), QStringLiteral("全部"));
}

std::optional<QString> CustomerLogPage1::getSearchHint() {
  if (all_) return QString();
  return QStringLiteral("时间：") + timeLabel_;
}

// The same test as in onTapAdd, so that the text names what the tap does; change both together.
QString CustomerLogPage1::getMenuTitle() { return type_ >= 1 && type_ <= 3 ? QStringLiteral("打印全部") : QString(); }

void CustomerLogPage1::onSearch() { data_search::askPeriod(this, searchMap, [this] { onRequestDate(); }); }

void CustomerLogPage1::onTapAdd() {
  if (type_ >= 1 && type_ <= 3) {
    whileOpen(this, printAll());
    return;
  }
  DateSearchDialog::showCashType(
      this,
      [this](const ObjectItemEntity& row) {
        if (!row.id) return;
        searchMap.set(QStringLiteral("log_type"), row.item.value_or(QString()), qint64(*row.id));
        onRequestDate();
      },
      true);
}

void CustomerLogPage1::onRequestDate() {
  const ObjectItemEntity* day = searchMap.find(QStringLiteral("cdate"));
  const ObjectItemEntity* kind = searchMap.find(QStringLiteral("log_type"));
  // The pointer form of any_cast gives null for another type instead of throwing; the day then
  // becomes empty and the action -2, the filters' start values.
  const auto* text = std::any_cast<QString>(&day->entity);
  const auto* action = std::any_cast<qint64>(&kind->entity);
  const QString label = clogText(day, QStringLiteral("今天"));
  // The list's answer is handed over only while the page is open.
  searchFilters(Json{{"cdate", text ? text->toStdString() : std::string()}, {"action", action ? *action : -2}},
                [this, label] {
                  // Set once the answer is in, so the hint names the period of the rows shown and
                  // not one whose search failed.
                  timeLabel_ = label;
                  updateMyBar();
                });
}

QCoro::Task<> CustomerLogPage1::printAll() {
  QList<SecureLogEntity> records;
  // Rows with id 0 or no id are skipped, which drops the totals row. The rest are copied, so the
  // run does not depend on the list staying as it is.
  if (provider.items)
    for (qsizetype i = 0; i < provider.items->size(); ++i)
      if (const SecureLogEntity* r = rowAt(int(i)); r && r->id.value_or(0) != 0) records.append(*r);
  // Each record is printed only while the page is open (printRecordsOneByOne stops with it).
  auto printing = printRecordsOneByOne<CustomerLogPage1, SecureLogEntity>(
      this, &CustomerLogPage1::printing_, records,
      [this](const SecureLogEntity& r) -> QCoro::Task<> { return printRecord(r, true); });
  // The lambda above is no coroutine itself: it passes the record on to printRecord, whose
  // by-value parameter keeps it for the whole print.
  co_await printing;
}

QCoro::Task<> CustomerLogPage1::printRecord(SecureLogEntity record, bool inRun) {
  if (type_ != 2) {
    auto printing = CustomerRechargePageState::beginPrint(record, inRun);
    co_await printing;
    co_return;
  }
  auto* p = queryPresenter();
  if (!p) co_return;
  PageRequestOptions o;
  // Within a run both flags are off, and a record whose bill cannot be loaded is passed over by
  // the return below.
  o.isShow = !inRun;
  o.showError = !inRun;
  auto loading = p->pageRequest<ConsumeEntity>(endpoints::kConsumeQuery.url(),
                                               Json{{"id", record.consumeId.value_or(0)}}, o);
  const NetResult<BaseEntity<ConsumeEntity>> answer = co_await loading;
  if (!answer.ok() || !answer.value().object) co_return;
  const ConsumeEntity& bill = *answer.value().object;
  // A bill without its balance after the consumption has no receipt to reprint.
  if (!bill.moneyAfterConsume) co_return;
  PrintReceiveOptions options;
  options.direct = true;
  options.printAll = inRun;
  auto [kind, map] = ConsumeRecordPageState::printData(bill, &options.onceCardDesc);
  // Sets the receipt's date to the time of the log record; this has to follow printData, which
  // makes the map.
  map["date"] = intEx::toTime(record.cdate.value_or(0), QStringLiteral("yyyy年MM月dd日 HH:mm:ss")).toStdString();
  // A description A with a fee8 of 5 becomes A，剩余：5, and without fee8 the remainder reads 无. An
  // empty description gets no addition.
  if (!options.onceCardDesc.isEmpty())
    options.onceCardDesc += QStringLiteral("，剩余：") +
                            (record.fee8 && !record.fee8->isEmpty() ? *record.fee8 : QStringLiteral("无"));
  auto printing = BlePrinter::instance().printReceive(kind, map, options);
  co_await printing;
}

QCoro::Task<> CustomerLogPage1::printRefund(SecureLogEntity record) {
  // Checked before the question is asked, since the voucher is built from the member.
  if (!record.customer) {
    Toast::show(QStringLiteral("会员不存在，无法打印"));
    co_return;
  }
  auto asking = pageAsk(this, QStringLiteral("温馨提示"), QStringLiteral("是否打印退费凭证？"));
  if (!co_await asking) co_return;
  // The sign is turned: a fee4 of -200 goes onto the voucher as 200.
  const Money amount = Money() - record.fee4.value_or(Money());
  const qint64 now = Clock::currentMs();
  auto printing = BlePrinter::instance().printNormalReceive(
      customer_info::refundVoucher(*record.customer, amount, record.findPaymentName(), record.remark.value_or(QString()),
                    record.cdate.value_or(now), now),
      true);
  co_await printing;
}

// ---- 会员日志详情 ----

CustomerLogLookPage::CustomerLogLookPage(CustomerLogDetailRoute route, QWidget* parent)
    : FormHostPage(parent), record_(std::move(route.record)) {}

CustomerLogLookPage::~CustomerLogLookPage() = default;

BasePresenter* CustomerLogLookPage::createPresenter() { return new BasePagePresenter(); }

QString CustomerLogLookPage::feeLabel(std::optional<CustomerActionType> action, int fee) {
  if (!action) return {};
  // Each table has eight entries, indexed by the fee number 0 to 7. An empty text makes redraw
  // leave that row out; fee 4 of a recharge gives 赠送金额. A new table needs all eight entries too,
  // because the lookup checks the number against 0 to 7 and not against the table's length.
  static const char* const kChange[] = {"换卡前余额", "换卡费用", "", "换卡后余额", "", "", "", ""};
  static const char* const kRecharge[] = {"充值前余额", "充值金额", "实际费用", "充值后余额",
                                          "赠送金额",   "充值欠款", "",        "充值获取积分"};
  static const char* const kConsume[] = {"消费前余额", "应收金额", "实收金额", "消费后的余额",
                                         "补差价",     "消费欠款", "消耗积分", "消费获取积分"};
  static const char* const kSell[] = {"消费前余额", "应收金额", "实收金额", "消费后的余额", "", "", "消耗积分", "消费获取积分"};
  static const char* const kOrder[] = {"预约前余额", "", "预约支付金额", "预约后余额", "", "", "", ""};
  static const char* const kRepay[] = {"", "应还款金额", "实际还款金额", "", "", "", "", ""};
  if (fee < 0 || fee > 7) return {};
  const char* const* table = nullptr;
  switch (*action) {
    case CustomerActionType::CHANGE: table = kChange; break;
    case CustomerActionType::RECHARGE: table = kRecharge; break;
    case CustomerActionType::CONSUME: table = kConsume; break;
    case CustomerActionType::SELL: table = kSell; break;
    case CustomerActionType::ORDER_PAY: table = kOrder; break;
    case CustomerActionType::REPAYCHARGE: table = kRepay; break;
    default: return {};
  }
  return QString::fromUtf8(table[fee]);
}

QString CustomerLogLookPage::getActionName() const {
  if (!record_.action) return {};
  // These are the actions openRecord handles; a new case belongs in both, or the button would lead
  // nowhere.
  switch (*record_.action) {
    case CustomerActionType::CONSUME:
    case CustomerActionType::EDITCONSUME:
    case CustomerActionType::RECHARGE:
    case CustomerActionType::RENEW:
    case CustomerActionType::SELL:
    case CustomerActionType::EDITSUPPLY:
      return QStringLiteral("查看记录");
    default:
      return {};
  }
}

void CustomerLogLookPage::onTapMenu() { whileOpen(this, openRecord()); }

QCoro::Task<> CustomerLogLookPage::openRecord() {
  auto* p = presenterAs<BasePagePresenter>();
  if (!p || !record_.action) co_return;
  const CustomerActionType a = *record_.action;
  PushOptions o;
  // A recharge or renewal is shown from the log record itself, so it needs no request.
  if (a == CustomerActionType::RECHARGE || a == CustomerActionType::RENEW) {
    pushRoute(this, CustomerRechargeEditRoute{.action = PageMode::kViewing, .renew = a == CustomerActionType::RENEW ? 1 : 0, .record = record_});
    co_return;
  }
  if (a == CustomerActionType::CONSUME || a == CustomerActionType::EDITCONSUME) {
    // An id of 0 or less means no bill is linked; the tap then ends without a request.
    const qint64 id = record_.consumeId.value_or(0);
    if (id <= 0) co_return;
    auto loading = p->pageRequest<ConsumeEntity>(endpoints::kConsumeQuery.url(), Json{{"id", id}});
    const NetResult<BaseEntity<ConsumeEntity>> r = co_await loading;
    if (!r.ok() || !r.value().object) co_return;
    const ConsumeEntity& bill = *r.value().object;
    if (bill.pointGrade == CardType::ONCE_CARD)
      pushRoute(this, ConsumeOnceCardEditRoute{.action = PageMode::kViewing, .bill = bill}, o);
    else
      pushRoute(this, ConsumeEditRoute{.action = PageMode::kViewing, .bill = bill}, o);
    co_return;
  }
  if (a == CustomerActionType::SELL || a == CustomerActionType::EDITSUPPLY) {
    const qint64 id = record_.sellId.value_or(0);
    if (id <= 0) co_return;
    auto loading = p->pageRequest<SupplyEntity>(endpoints::kExpenseQuerysell.url(), Json{{"id", id}});
    const NetResult<BaseEntity<SupplyEntity>> r = co_await loading;
    if (!r.ok() || !r.value().object) co_return;
    pushRoute(this, EditSupplyConsumeRoute{.action = PageMode::kViewing, .sale = *r.value().object});
  }
}

void CustomerLogLookPage::initState() {
  FormHostPage::initState();
  bar_ = makeAppBar(QStringLiteral("会员日志详情"));
  rows_ = KeyedRows::inScaffold(this, bar_);
  redraw();
}

void CustomerLogLookPage::redraw() {
  if (!rows_) return;
  KeyedRows& rows = *rows_;
  const SecureLogEntity& r = record_;
  const CustomerEntity* member = r.customer ? &*r.customer : nullptr;
  const CustomerGradeEntity* grade = member && member->grade ? &*member->grade : nullptr;
  auto line = [&rows](const QString& key, const QString& title, const QString& value,
                      std::function<void()> onTap = {}) {
    rows.row<ClickItem>(key, [&] { return new ClickItem(title, QString(), onTap); })->setContent(value);
  };
  line(QStringLiteral("name"), QStringLiteral("会员姓名"), member ? member->name : QString());
  line(QStringLiteral("serial"), QStringLiteral("会员卡号"),
       member && !member->serial.isEmpty() ? DisplayMask::cardNumber(member->serial) : QStringLiteral("无"));
  // Name and card type are joined from a list, so a missing one leaves no stray comma.
  QStringList card;
  if (grade && grade->name && !grade->name->isEmpty()) card << *grade->name;
  if (grade && grade->cardType) card << enumTitle(*grade->cardType);
  line(QStringLiteral("grade"), QStringLiteral("卡类型"), card.join(QStringLiteral("，")));
  line(QStringLiteral("action"), QStringLiteral("日志类型"), r.action ? enumTitle(*r.action) : QString());
  // fee0 to fee5 are money. fee6 and fee7 are whole numbers and are read separately below, as this
  // array ends at index 5.
  const std::optional<Money> money[] = {r.fee0, r.fee1, r.fee2, r.fee3, r.fee4, r.fee5};
  for (int fee = 0; fee < 8; ++fee) {
    // The label decides on the row: an order payment shows fees 0, 2 and 3, an action without a
    // table none.
    const QString label = feeLabel(r.action, fee);
    if (label.isEmpty()) continue;
    const QString value = fee < 6 ? doubleEx::toMoney(money[fee].value_or(Money()))
                                  : QString::number(fee == 6 ? r.fee6.value_or(0) : r.fee7.value_or(0));
    line(QStringLiteral("fee%1").arg(fee), label, value);
  }
  const QString content = r.findDescContent(true);
  line(QStringLiteral("content"), QStringLiteral("操作描述"), content, [this, content] {
    if (content.isEmpty()) return;
    // The inner lambda is a coroutine, so it captures nothing and takes page and text as
    // parameters. Captures would live in the temporary closure, which is gone before the tip
    // closes; parameters are kept in the coroutine's frame.
    whileOpen(this, [](BasePage* page, QString text) -> QCoro::Task<> {
      auto tip = pageTip(page, std::move(text));
      co_await tip;
    }(this, content));
  });
  line(QStringLiteral("operator"), QStringLiteral("操作人"),
       r.operator_ ? r.operator_->name.value_or(QString()) : QString());
  line(QStringLiteral("remark"), QStringLiteral("备注"), r.remark.value_or(QString()));
  line(QStringLiteral("time"), QStringLiteral("操作时间"),
       r.cdate ? intEx::toTime(*r.cdate, QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString());
  line(QStringLiteral("shop"), QStringLiteral("操作店铺"), r.shopName.value_or(QString()));
  line(QStringLiteral("operatorName"), QStringLiteral("操作员"), r.operatorName.value_or(QString()));
  line(QStringLiteral("console"), QStringLiteral("操作终端"),
       r.console && !r.console->isEmpty() ? *r.console : QStringLiteral("未知"));
  rows.place();
}

}  // namespace tallora
