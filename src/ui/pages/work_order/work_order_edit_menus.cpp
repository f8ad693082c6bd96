// The work order page's menus (the order's and a row's) and the hand-over to checkout.

#include "ui/pages/work_order/work_order_edit_page.h"

#include "core/audio/audio_player_utils.h"
#include "core/endpoints/work_order_endpoints.h"
#include "core/enums/others.h"
#include "core/eventbus/events.h"
#include "core/global/global_info.h"
#include "core/global/store_option_util.h"
#include "core/utils/clock.h"
#include "core/utils/when_called.h"
#include "ui/framework/page_wait.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/utils.h"
#include "ui/pages/checkout/checkout_routes.h"
#include "ui/pages/work_order/work_order_rules.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/toast.h"

namespace tallora {

using namespace work_order;

// ---- the menus ----

void WorkOrderEditPage::onTapMenu() {
  // The menu appears only outside editing and while something is unsettled. In editing mode, or
  // once all is settled, the tap goes straight to deletion.
  const bool unsettled = !work_order::allSettled(item);
  if (pageMode != kEditing && unsettled) {
    // A missing prepayment is stored as zero on the order itself, because the merge test below
    // dereferences it.
    if (!item.wxhPayMoney) item.wxhPayMoney = Money();
    QList<ObjectItemEntity> list;
    // An order of the once-card kind can be neither edited nor merged from here, which leaves
    // deletion as its only entry.
    if (!onceCardOrder_) list.append(ObjectItemEntity(0, QStringLiteral("编辑")));
    list.append(ObjectItemEntity(1, QStringLiteral("删除")));
    // Merging is offered only to an order with no reservation behind it and nothing prepaid.
    if (!onceCardOrder_ && item.rid.value_or(0) == 0 && *item.wxhPayMoney == Money())
      list.append(ObjectItemEntity(2, QStringLiteral("合并工单")));
    DialogSelectUtils::showListSelectWithItemDialog(this, QStringLiteral("操作菜单"), list,
                                                    [this](const ObjectItemEntity& e) {
                                                      if (e.id == 0) {
                                                        setPageMode(kEditing);
                                                      } else if (e.id == 1) {
                                                        onTapDeleteWithCallback(item.id.value_or(0));
                                                      } else if (e.id == 2) {
                                                        whileOpen(this, combine());
                                                      }
                                                    });
    return;
  }
  onTapDeleteWithCallback(item.id.value_or(0));
}

// The tapped entry carries its row as payload and the row's place as id, with -1 standing for no
// place. An entry without a row payload is ignored.
void WorkOrderEditPage::onTapItemMenu(const ObjectItemEntity& entry) {
  const auto shown = payloadAs<WorkOrderDetailEntity>(entry.entity);
  if (!shown) return;
  const int mergedIndex = int(entry.id.value_or(-1));
  // An order still being added has no row menu; a tap opens the row for change.
  if (pageMode == kAdd) {
    update(*shown, mergedIndex);
    return;
  }
  // Everything rowMenu() needs to choose the entries is gathered here, as it stands at the moment
  // of the tap.
  MenuContext c;
  c.onceCardOrder = onceCardOrder_;
  c.goodsRow = selectedKind_ == 1;
  c.rowCount = rows().size();
  c.rid = item.rid.value_or(0);
  c.goodsEnabled = goodsEnabled_;
  c.pauseRight = GlobalInfo::hasAuth(AllAuth::c_pause_workorder);
  c.nowMs = Clock::currentMs();
  // The callback runs after the dialog, when a reload may have replaced the rows, so it holds a
  // copy and not a pointer into the list.
  const WorkOrderDetailEntity row = *shown;
  DialogSelectUtils::showListSelectWithItemDialog(
      this, QStringLiteral("操作菜单"), rowMenu(row, c), [this, row, mergedIndex](const ObjectItemEntity& e) {
        switch (e.id.value_or(-1)) {
          case kSettleRow: settleAccountItem(row, 0); break;
          case kSettleRowMember: settleAccountItem(row, 1); break;
          case kClock:
            // One entry serves both directions: payload 1 clocks the employee on, anything else
            // clocks them off.
            whileOpen(this, askClock(row, payloadAs<qint64>(e.entity).value_or(0) == 1));
            break;
          case kCall: runDetached(AudioPlayerUtils::getInstance().ask(row, true), "call"); break;
          case kAddTime: addClock(row); break;
          case kAddService: selectService(); break;
          case kAddGoods: selectGoods(); break;
          case kEdit: update(row, mergedIndex); break;
          case kBatchAdd: whileOpen(this, batchAdd()); break;
          case kChangeAdd: updateAdd(row); break;
          case kMerge: whileOpen(this, combine()); break;
          case kDelete: deleteFromMenu(row, mergedIndex); break;
          case kPause: pauseOrder(row); break;
          case kContinue: whileOpen(this, continueOrder(row)); break;
          default: break;
        }
      });
}

// The row is taken by value because the coroutine outlives the call that started it; a reference
// could dangle once the question is awaited.
QCoro::Task<> WorkOrderEditPage::askClock(WorkOrderDetailEntity row, bool on) {
  const QString name = row.employee ? row.employee->name.value_or(QString()) : QString();
  auto asking = pageAsk(this, QStringLiteral("请确认"),
                        (on ? QStringLiteral("是否要让%1上钟吗？") : QStringLiteral("是否要让%1下钟吗？")).arg(name));
  if (!co_await asking) co_return;
  auto sending = on ? orderAssign(row) : orderOff(row);
  co_await sending;
}

// Shared by clocking on and off, so one running request blocks both. It yields true only when the
// server accepted and the reload has ended, which is why the callers' voice calls come after the
// refreshed page.
QCoro::Task<bool> WorkOrderEditPage::sendClock(QString url, Json form) {
  if (clocking_) co_return false;  // sent once: a second confirmation while it runs does nothing
  clocking_ = true;
  auto sending = pageRequest<Json>(std::move(url), std::move(form));
  const auto r = co_await sending;
  // This must come before the flag is cleared: the flag is a member of the page, which may be gone
  // by now.
  if (!r && r.error().code == ExceptionHandle::kCancel) co_return false;  // the page closed
  // Cleared on failure too, so the user can try again, and before the reload, so that a slow
  // reload does not hold up the next clocking.
  clocking_ = false;
  if (!r) co_return false;
  auto loading = reload(false);
  co_await loading;
  co_return true;
}

QCoro::Task<> WorkOrderEditPage::orderAssign(WorkOrderDetailEntity row) {
  Json form = Json::object();
  // A missing id is sent as null, not as 0, here and in the two fields below.
  form["detailid"] = row.id ? Json(*row.id) : Json(nullptr);
  form["id"] = item.id ? Json(*item.id) : Json(nullptr);
  form["employeeid"] = row.employee && row.employee->id ? Json(*row.employee->id) : Json(nullptr);
  form["append"] = 1;
  auto sending = sendClock(endpoints::kOrderAssign.url(), std::move(form));
  if (!co_await sending) co_return;
  // The call is the shop's, not the page's: it is made whatever became of the page.
  runDetached(AudioPlayerUtils::getInstance().ask(row), "clock-on call");
}

QCoro::Task<> WorkOrderEditPage::orderOff(WorkOrderDetailEntity row) {
  Json form = Json::object();
  form["detailid"] = row.id ? Json(*row.id) : Json(nullptr);
  form["id"] = item.id ? Json(*item.id) : Json(nullptr);
  form["miniprogram"] = GlobalInfo::isBv();
  auto sending = sendClock(endpoints::kOrderOff.url(), std::move(form));
  if (!co_await sending) co_return;
  // The clock-off call depends on a store option being 1, whereas the clock-on call is made
  // without asking any option.
  if (StoreOptionUtils::getOptionByKey(ZELKIOption::ORDER_CALL_ASSIGN_OFF).toLongLong() == 1)
    runDetached(AudioPlayerUtils::getInstance().offAskWithDetail(row.employee ? row.employee->sn.value_or(QString())
                                                                              : QString()),
                "clock-off call");
}

// Adds time to a row: the add page starts from a copy of it, and what comes back is appended as a
// row of its own, leaving the original untouched.
void WorkOrderEditPage::addClock(const WorkOrderDetailEntity& row) {
  const WorkOrderDetailEntity copy = copyOf(row);
  pushRouteResult(
      this, WorkOrderAddServiceRoute{.isAdd = true, .row = copy},
      [this, copy, row](const QVariant& r) {
        // Closing the add page without a row gives another type of result, and nothing changes.
        if (r.metaType() != QMetaType::fromType<WorkOrderDetailEntity>()) return;
        WorkOrderDetailEntity add = r.value<WorkOrderDetailEntity>();
        // The start time came along with the copy and does not hold for the added row.
        add.cdate.reset();
        const auto sid = [](const WorkOrderDetailEntity& d) { return d.service ? d.service->id : std::nullopt; };
        // fdate is kept only while the service is the same: from service 12 back to 12 it stays,
        // from 12 to 15 it goes. Two rows without a service count as the same.
        if (sid(add) != sid(copy)) add.fdate.reset();
        // Added time stays with the employee of the original row, whoever the add page returned.
        add.employee = row.employee;
        rows().append(add);
        // Outside viewing the new row is only drawn; in viewing mode it is saved at once.
        if (pageMode != kViewing)
          rebuild();
        else
          whileOpen(this, saveOrUpdate());
      });
}

QCoro::Task<> WorkOrderEditPage::batchAdd() {
  InputDialogAwaitOptions o;
  o.title = QStringLiteral("批量加钟");
  o.hintText = QStringLiteral("请输入服务次数");
  o.keyboardType = KeyboardType::decimal;
  o.min = 1;
  o.max = 4;
  auto asking = pageInput(this, o);
  const std::optional<QString> text = co_await asking;
  if (!text) co_return;
  bool ok = false;
  double times = text->trimmed().toDouble(&ok);
  // Text that is no number becomes 0 and so ends in the same message as a count that is too small.
  if (!ok) times = 0;
  if (times < 0.5) {
    Toast::show(QStringLiteral("次数不能小于0.5次"));
    co_return;
  }
  // The additions are worked out from the rows as they are after the dialog, not as they were when
  // it opened.
  rows().append(batchAddRows(rows(), times));
  if (pageMode == kViewing) {
    auto saving = saveOrUpdate();
    co_await saving;
  } else {
    rebuild();
  }
}

// Opens the added time that belongs to a row, not the row itself. The edit page may return a
// changed row, a deletion or nothing.
void WorkOrderEditPage::updateAdd(const WorkOrderDetailEntity& row) {
  const auto sid = [](const WorkOrderDetailEntity& d) { return d.service ? d.service->id : std::nullopt; };
  int at = -1;
  for (int i = 0; i < rows().size(); ++i) {
    const WorkOrderDetailEntity& d = rows().at(i);
    // An added row points to its original through detailId and must share its service: for row 40
    // with service 12, the match has detailId 40 and service 12. If several fit, the first is
    // taken.
    if (d.assignType == AssignType::ADD && d.detailId == row.id && sid(d) == sid(row)) {
      at = i;
      break;
    }
  }
  if (at < 0) return;
  // Copied because the list can change while the edit page is open; its old place serves only as a
  // fallback.
  const WorkOrderDetailEntity added = rows().at(at);
  pushRouteResult(
      this, WorkOrderAddServiceRoute{.action = PageMode::kEditing, .changeAdd = true, .row = copyOf(added)},
      [this, added, at](const QVariant& r) {
        // The added-time row itself (by id once saved, else by its place); the others stay.
        int now = findRow(rows(), added, -1);
        // The old place is trusted only for a row never saved, which has no id to search by. A
        // saved row that is no longer found must not cause its neighbour to be removed.
        if (now < 0 && added.id.value_or(0) == 0 && at < rows().size()) now = at;
        if (r.metaType() == QMetaType::fromType<WorkOrderDetailEntity>()) {
          WorkOrderDetailEntity back = r.value<WorkOrderDetailEntity>();
          if (now >= 0) rows().removeAt(now);
          back.assignType = AssignType::ADD;
          back.detailId = added.detailId;
          // The changed row goes in as a new one: id 0, moved to the end, but with the old
          // detailId so that it still belongs to the same original.
          back.id = 0;
          rows().append(back);
        } else if (r.metaType() == QMetaType::fromType<OperationType>() &&
                   r.value<OperationType>() == OperationType::DELETE) {
          if (now >= 0) rows().removeAt(now);
        } else {
          // Closed without a result: no redraw and no save.
          return;
        }
        if (pageMode != kViewing)
          rebuild();
        else
          whileOpen(this, saveOrUpdate());
      });
}

void WorkOrderEditPage::deleteFromMenu(const WorkOrderDetailEntity& row, int mergedIndex) {
  const int kind = row.goodId > 0 ? 1 : 0;
  // The last row of a kind must stay. With one service and three goods, the service is refused
  // while any one of the goods may go.
  if (getServiceOrGoodsDetails(kind).size() == 1) {
    Toast::show(QStringLiteral("这是唯一的%1，不能被被删除").arg(kind == 1 ? QStringLiteral("商品") : QStringLiteral("服务")));
    return;
  }
  // The row is looked up afresh, since the place noted when the menu opened may have shifted.
  removeRowAt(findRow(rows(), row, mergedIndex));
}

QCoro::Task<> WorkOrderEditPage::combine() {
  const QList<WorkOrderEntity> candidates = mergeCandidates(GlobalInfo::orders, item);
  if (candidates.isEmpty()) {
    Toast::show(QStringLiteral("您没有可以合并的工单"));
    co_return;
  }
  QList<ObjectItemEntity> entries;
  for (const WorkOrderEntity& o : candidates) {
    ObjectItemEntity e(o.id, o.getTitle());
    // The bool is the checkbox state; every order starts unticked.
    e.entity = false;
    entries.append(e);
  }
  DialogSelectUtils::showOrderListSelectWithCheckBoxDialog(
      this, QStringLiteral("添加工单"), entries, [this](const QList<ObjectItemEntity>& checked) {
        if (checked.isEmpty()) {
          Toast::show(QStringLiteral("您还没选择工单"));
          return;
        }
        QList<qint64> ids;
        // The ids are kept twice: as JSON for the request, and as plain numbers for the clean-up
        // of the shared list afterwards.
        Json idList = Json::array();
        for (const ObjectItemEntity& e : checked) {
          ids.append(e.id.value_or(0));
          idList.push_back(e.id.value_or(0));
        }
        Json form = Json::object();
        // This order is the one that stays; the ticked ones go into it, sent as JSON text such as
        // [5,8].
        form["aid"] = item.id ? Json(*item.id) : Json(nullptr);
        form["mergeids"] = dumpJson(idList);
        // The coroutine lambda captures nothing and gets its data as parameters. Captures would
        // live in the lambda object, which is destroyed when this callback returns, while
        // parameters are kept in the coroutine's own frame.
        auto run = [](WorkOrderEditPage* page, Json form, QList<qint64> ids) -> QCoro::Task<> {
          auto merging = page->pageRequest<Json>(endpoints::kOrderMergeorder.url(), std::move(form));
          const auto r = co_await merging;
          if (!r) co_return;  // shown, or the page closed
          Toast::show(QStringLiteral("工单合并成功"));
          // Done only after the server agreed, so a failed merge leaves the shared list whole.
          // Orders without an id are never removed.
          GlobalInfo::orders.removeIf([&ids](const WorkOrderEntity& o) { return o.id && ids.contains(*o.id); });
          auto loading = page->reload(false);
          co_await loading;
        };
        whileOpen(this, run(this, std::move(form), std::move(ids)));
      });
}

void WorkOrderEditPage::pauseOrder(const WorkOrderDetailEntity& row) {
  QList<ObjectItemEntity> choices;
  const QList<qint64> minutes{5, 10, 15};
  for (int i = 0; i < minutes.size(); ++i) {
    ObjectItemEntity e(i, QString::number(minutes[i]) + QStringLiteral("分钟"));
    // The minutes travel as payload, since the entry's id is just its position: 10分钟 has id 1 and
    // payload 10.
    e.entity = minutes[i];
    choices.append(e);
  }
  const qint64 rowId = row.id.value_or(0);
  DialogSelectUtils::showListSelectWithItemDialog(
      this, QStringLiteral("暂停时长选择"), choices, [this, rowId](const ObjectItemEntity& e) {
        // The right as it stands when the choice is made.
        if (!GlobalInfo::hasAuth(AllAuth::c_pause_workorder)) {
          Toast::show(QStringLiteral("无此权限"));
          return;
        }
        // Parameters in place of captures, for the same reason as in combine().
        auto run = [](WorkOrderEditPage* page, qint64 rowId, qint64 minutes) -> QCoro::Task<> {
          auto* p = page->presenterAs<WorkOrderEditPresenter>();
          if (!p) co_return;
          auto pausing = p->pauseOrContinueService(rowId, true, minutes);
          if (!co_await pausing) co_return;  // shown, or the page closed
          auto loading = page->reload(false);
          co_await loading;
        };
        whileOpen(this, run(this, rowId, payloadAs<qint64>(e.entity).value_or(0)));
      });
}

QCoro::Task<> WorkOrderEditPage::continueOrder(WorkOrderDetailEntity row) {
  auto asking = pageAsk(this, QStringLiteral("温馨提示"), QStringLiteral("确定要继续服务吗？"));
  if (!co_await asking) co_return;
  // The right is checked after the question, as it stands when the user confirms; it may have
  // changed while the dialog was open.
  if (!GlobalInfo::hasAuth(AllAuth::c_pause_workorder)) {
    Toast::show(QStringLiteral("无此权限"));
    co_return;
  }
  auto* p = presenterAs<WorkOrderEditPresenter>();
  if (!p) co_return;
  // The same presenter call as for pausing, with false to resume and no minutes to give.
  auto resuming = p->pauseOrContinueService(row.id.value_or(0), false, 0);
  if (!co_await resuming) co_return;
  auto loading = reload(false);
  co_await loading;
}

// ---- handing over to checkout ----

void WorkOrderEditPage::settleAccount(int kind) {
  if (allSettled_) return;  // nothing left to settle, or a settle just went through
  ConsumeEntity bill = wholeOrderBill(item, reservationData_);
  bill.type = kind == 10 ? QStringLiteral("0") : QStringLiteral("1");
  // The order matters: kind 10 first clears the bill's customer, then a customer the page was
  // opened with is put in for either kind.
  if (kind == 10) bill.customerId = 0;
  bool noPassword = false;
  if (params_.customerId >= 1) {
    bill.customerId = params_.customerId;
    noPassword = StoreOptionUtils::getOptionByKey(ZELKIOption::ENABLE_INPUTPASSWORD_BYTAB).toBool();
  }
  const qint64 orderId = item.id.value_or(0);
  const qint64 rid = item.rid.value_or(0);
  // Only kind 11 sends a once-card order to its own page; with kind 10 it takes the general one
  // below.
  if (onceCardOrder_ && kind == 11) {
    pushRoute(this, ConsumeOnceCardEditRoute{
                        .orderId = orderId, .reservationId = rid, .pay = item.statusColor == 1, .bill = bill});
    return;
  }
  const auto& list = rows();
  // The time comes from the first row, failing that from the order, and is 0 if neither has one.
  const qint64 time = !list.isEmpty() && list.first().cdate ? *list.first().cdate : item.cdate.value_or(0);
  pushRoute(this, ConsumeEditRoute{.orderId = orderId,
                                   .orderTime = time,
                                   .reservationId = rid,
                                   .noPassword = noPassword,
                                   .type = kind == 10 ? 0 : 1,
                                   .bill = bill});
}

void WorkOrderEditPage::settleAccountItem(const WorkOrderDetailEntity& row, int type) {
  const int kind = row.goodId > 0 ? 1 : 0;
  // A single row can be settled only while another of its kind is on the order; the last one has
  // to go through settleAccount().
  if (getServiceOrGoodsDetails(kind).size() == 1) {
    Toast::show(QStringLiteral("这是唯一的%1，不能被单条结账").arg(kind == 1 ? QStringLiteral("商品") : QStringLiteral("服务")));
    return;
  }
  if (row.settled()) {
    Toast::show(QStringLiteral("本条工单已经结账过了，不允许重复结账"));
    return;
  }
  // The row's id goes along with the order's, and the bill is built from this row instead of the
  // whole order.
  pushRoute(this, ConsumeEditRoute{.orderId = item.id.value_or(0),
                                   .orderItemId = row.id.value_or(0),
                                   .type = type,
                                   .bill = rowBill(item, row)});
}

}  // namespace tallora
