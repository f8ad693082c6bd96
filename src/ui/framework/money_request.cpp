#include "ui/framework/money_request.h"

#include <QHash>
#include <QPointer>
#include <QSet>

#include "core/endpoints/statistics_endpoints.h"
#include "core/entity/zelto/secure_log_entity.h"
#include "core/global/ui_hooks.h"
#include "core/net/dio_utils.h"
#include "core/utils/criteria_utils.h"
#include "core/utils/sp_util_helper.h"
#include "ui/framework/base_page.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/widgets/toast.h"

namespace tallora {

namespace {

constexpr int kNoRecords = 9004;

struct Pending {
  MoneyLedger ledger;
  QSet<qint64> before;  // ids the ledger showed before the sending
  quint64 sender = 0;   // the MoneyRequest that sent it
};

// The sendings whose outcome is unknown, by ledger: also a page opened afterwards asks first.
QHash<QString, Pending>& pendings() {
  static QHash<QString, Pending> p;
  return p;
}

QString keyOf(const MoneyLedger& ledger) {
  return QString::number(SpUtilHelper::storeId()) + QLatin1Char('\n') + ledger.url + QLatin1Char('\n') +
         ledger.criteria + QLatin1Char('\n') + QString::fromStdString(dumpJson(ledger.fields));
}

quint64 nextId() {
  static quint64 n = 0;
  return ++n;
}

Json ledgerForm(const MoneyLedger& ledger) {
  Json form = ledger.fields.is_object() ? ledger.fields : Json::object();
  form["page"] = 1;
  form["order"] = R"({"direction":1,"field":"cdate"})";
  if (!ledger.criteria.isEmpty()) form["criteria"] = ledger.criteria.toStdString();
  return form;
}

qint64 idOf(const Json& record) {
  if (!record.is_object()) return 0;
  const auto it = record.find("id");
  return it != record.end() && it->is_number_integer() ? it->get<qint64>() : 0;
}

// A record the page cannot read is not taken for its own.
bool isOurs(const MoneyLedger& ledger, const Json& record) {
  if (!ledger.isOurs) return false;
  try {
    return ledger.isOurs(record);
  } catch (const std::exception&) {
    return false;
  }
}

MoneyRequest::Last lastOf(MoneyRequest::Last::State state, Json record = Json(), bool mine = false) {
  MoneyRequest::Last l;
  l.state = state;
  l.record = std::move(record);
  l.mine = mine;
  return l;
}

QString unknownOf(const QString& act) { return act + QStringLiteral("结果未知，请核对后再试"); }

// Pages the ledger reads at most to find the records since a sending: the check reads page
// after page back to the records noted before it, as others may have booked meanwhile; past
// the bound the outcome stays unknown rather than be taken for "not booked".
constexpr int kMaxLedgerPages = 50;

// The ledger newest first, page after page until a page shows a record of `until` (all newer
// records are then read), or the list ends; only the first page when `until` is none. None
// when it could not be read (shown when `showError`), the page closed meanwhile, or the
// records since did not end within kMaxLedgerPages.
QCoro::Task<std::optional<QList<Json>>> readLedger(QPointer<BasePagePresenter> presenter, MoneyLedger ledger,
                                                   bool showError, const QSet<qint64>* until = nullptr) {
  QList<Json> rows;
  for (int page = 1; page <= kMaxLedgerPages; ++page) {
    PageRequestOptions o;
    o.showError = false;
    Json form = ledgerForm(ledger);
    form["page"] = page;
    auto reading = presenter->pageRequest<Json>(ledger.url, std::move(form), std::move(o));
    const NetResult<BaseEntity<Json>> r = co_await reading;
    if (!presenter) co_return std::nullopt;
    if (!r.ok()) {
      // No records (further) is an answer too.
      if (r.error().code == kNoRecords || r.error().code == 200) co_return rows;
      if (showError) DioUtils::_onError(r.error(), {}, true);
      co_return std::nullopt;
    }
    const QList<Json> items = r.value().items.value_or(QList<Json>());
    rows += items;
    if (!until || items.isEmpty()) co_return rows;
    for (const Json& row : items)
      if (until->contains(idOf(row))) co_return rows;
    const std::optional<Pagination>& paging = r.value().page;
    if (!paging || !paging->hasNext.value_or(false)) co_return rows;
  }
  co_return std::nullopt;
}

}  // namespace

MoneyLedger MoneyLedger::memberLog(qint64 customerId, QList<CustomerActionType> actions) {
  MoneyLedger l;
  l.url = endpoints::kQueryQuerylist.url();
  l.criteria = CriterionUtils::eq(QStringLiteral("customerId"), customerId);
  l.isOurs = [actions = std::move(actions)](const Json& record) {
    const SecureLogEntity entry = SecureLogEntity::fromJson(record);
    return entry.action && actions.contains(*entry.action);
  };
  return l;
}

MoneyRequest::MoneyRequest(QString act) : act_(std::move(act)), id_(nextId()) {}

bool MoneyRequest::pending(const MoneyLedger& ledger) { return pendings().contains(keyOf(ledger)); }

void MoneyRequest::forgetPending() { pendings().clear(); }

QString MoneyRequest::unknownText() const { return unknownOf(act_); }

QCoro::Task<MoneyRequest::Last> MoneyRequest::checkLast(BasePagePresenter& presenter, MoneyLedger ledger) {
  const QString key = keyOf(ledger);
  const auto found = pendings().constFind(key);
  if (found == pendings().constEnd()) co_return Last{};
  const Pending pending = *found;
  const QString act = act_;
  const quint64 me = id_;
  QPointer<BasePagePresenter> alive(&presenter);
  auto reading = readLedger(alive, pending.ledger, false, &pending.before);
  const std::optional<QList<Json>> rows = co_await reading;
  if (!alive) co_return lastOf(Last::unknown);
  if (!rows) {
    hooks::toastShow(QStringLiteral("上次") + act + QStringLiteral("结果仍未知，请稍后再试"));
    co_return lastOf(Last::unknown);
  }
  pendings().remove(key);
  for (const Json& row : *rows) {
    const qint64 id = idOf(row);
    if (id <= 0 || pending.before.contains(id) || !isOurs(pending.ledger, row)) continue;
    // Said before the page shows it as done: the cashier pressed save, not a question.
    auto saying = Toast::showTipDialog(QStringLiteral("上次") + act + QStringLiteral("已成功，不再重复") + act, {},
                                       alive ? static_cast<QWidget*>(alive->page()) : nullptr);
    co_await saying;
    co_return lastOf(Last::booked, row, pending.sender == me);
  }
  co_return Last{};
}

QCoro::Task<MoneyRequest::Sent> MoneyRequest::send(BasePagePresenter& presenter, QString url, Json form,
                                                   MoneyLedger ledger) {
  const QString act = act_;
  const quint64 me = id_;
  if (pending(ledger)) {
    hooks::toastShow(QStringLiteral("上次") + act + QStringLiteral("结果未知，请先核对"));
    co_return Sent{};
  }
  QPointer<BasePagePresenter> alive(&presenter);
  auto reading = readLedger(alive, ledger, true);
  const std::optional<QList<Json>> before = co_await reading;
  if (!alive || !before) co_return Sent{};
  // Pending from before it goes: a page closed while it runs hears nothing of its end, and
  // the next save on the ledger still asks first.
  const QString key = keyOf(ledger);
  QSet<qint64> ids;
  for (const Json& row : *before) ids.insert(idOf(row));
  pendings().insert(key, Pending{std::move(ledger), std::move(ids), me});
  PageRequestOptions o;
  o.showError = false;
  auto sending = alive->pageRequest<Json>(std::move(url), std::move(form), std::move(o));
  const NetResult<BaseEntity<Json>> r = co_await sending;
  if (r.ok()) {
    pendings().remove(key);
    co_return Sent{true, false, r.value()};
  }
  if (r.error().code == ExceptionHandle::kCancel) co_return Sent{};
  if (r.error().outcomeUnknown) {
    hooks::toastShow(unknownOf(act));
    co_return Sent{false, true, {}};
  }
  pendings().remove(key);
  DioUtils::_onError(r.error(), {}, true);
  co_return Sent{};
}

}  // namespace tallora
