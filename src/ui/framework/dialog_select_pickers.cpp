// The pickers of DialogSelectUtils over the session's lists and the enumerations, the store
// switch and the hidden commands.

#include <QPointer>
#include <algorithm>

#include "core/global/account_view_model.h"
#include "core/global/ex_global_finder.h"
#include "core/global/global_info.h"
#include "core/utils/prefs/session_prefs.h"
#include "core/utils/string_ex.h"
#include "core/utils/when_called.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/hidden_commands.h"
#include "ui/framework/utils.h"
#include "ui/widgets/layout_pieces.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/toast.h"

namespace tallora {
namespace {

// std::any is read back by its exact stored type, so the payload put here has to have the type its
// dialog is opened with: a qint64 for showListSelectDialog<qint64>, never a plain int. A row built
// without a payload carries an empty any.
ObjectItemEntity row(std::optional<qint64> id, const QString& text, std::any payload = {}) {
  ObjectItemEntity r(id, text);
  r.entity = std::move(payload);
  return r;
}

// Only a missing or zero-length string fails; a name made of spaces still counts as text, as
// nothing is trimmed here.
bool hasText(const std::optional<QString>& s) { return s && !s->isEmpty(); }

// The enum value itself is the payload and enumIndex is the row's id, which lets callers filter
// the finished rows by id, as showAssignTypeSelectDialog does.
template <class E>
QList<ObjectItemEntity> enumRows(const QList<E>& values) {
  QList<ObjectItemEntity> rows;
  for (E v : values) rows.append(row(enumIndex(v), enumTitle(v), v));
  return rows;
}

// Exclusion goes by id, so a service without one can never be excluded; needId decides whether
// such a service is listed at all. With excludeIds {3}, service 3 is dropped, service 4 stays, and
// one without an id stays only while needId is false.
QList<ObjectItemEntity> serviceRows(const QList<ServiceItemEntity>& services, const QList<qint64>& excludeIds,
                                    bool needId) {
  QList<ObjectItemEntity> rows;
  for (const ServiceItemEntity& s : services) {
    if (needId && !s.id) continue;
    if (s.id && excludeIds.contains(*s.id)) continue;
    if (!hasText(s.item)) continue;
    rows.append(row(s.id, *s.item, s));
  }
  return rows;
}

// The payload is the bare store id rather than the Store, because openStoreList opens its dialog
// for qint64. A store without an id keeps an empty row id but gets payload 0.
ObjectItemEntity storeRow(const Store& s) { return row(s.id, s.shopName.value_or(QString()), s.id.value_or(0)); }

// Both store pickers end here. The context is held in a QPointer because the choice arrives later,
// when the widget may already be destroyed; the pointer then reads null instead of dangling.
void openStoreList(QWidget* context, const QList<ObjectItemEntity>& rows, std::function<void()> callback,
                   QList<QWidget*> moreItems = {}) {
  QPointer<QWidget> ctx(context);
  ListSelectOptions o;
  o.moreItems = std::move(moreItems);
  DialogSelectUtils::showListSelectDialog<qint64>(
      context, QStringLiteral("切换店铺"), rows,
      [ctx, callback](std::optional<qint64> id) {
        // Without an id no switch starts and the callback is not run from here.
        if (!id) return;
        // This lambda is a coroutine, so it captures nothing and takes everything as by-value
        // parameters. Parameters are copied into the coroutine frame, while captures would live in
        // the temporary lambda object, which is gone once this statement ends, long before the
        // switch finishes.
        auto switching = [](QPointer<QWidget> c, qint64 storeId, std::function<void()> cb) -> QCoro::Task<> {
          auto done = DialogSelectUtils::changeShop(c, storeId, std::move(cb));
          co_await done;
        }(ctx, *id, callback);
        // The selection callback returns void and cannot await, so the task is handed over to run
        // on its own under a label.
        runDetached(std::move(switching), "store switch");
      },
      std::move(o));
}

}  // namespace

// ---- grades ----

std::optional<QList<ObjectItemEntity>> DialogSelectUtils::findGradeSelectDialog(bool ignoreOnceCard,
                                                                                bool hasSelectAll) {
  // No grades at all gives nullopt, which showGradeSelectDialog takes as a reason not to open. If
  // there are grades but the filters below drop them all, the result is a list instead: empty, or
  // holding just the 全部 row when hasSelectAll is set.
  const QList<CustomerGradeEntity> grades = GlobalInfo::findGradeBySort(hasSelectAll);
  if (grades.isEmpty()) return std::nullopt;
  QList<ObjectItemEntity> rows;
  if (hasSelectAll) rows.append(row(0, QStringLiteral("全部")));
  for (const CustomerGradeEntity& g : grades) {
    if (!hasText(g.name) || g.readonly == 1) continue;
    // Despite its name the flag drops three card types, not just the once card: time cards and
    // equity cards go too.
    if (ignoreOnceCard && (g.cardType == CardType::ONCE_CARD || g.cardType == CardType::TIME_CARD ||
                           g.cardType == CardType::EQUITY_CARD))
      continue;
    rows.append(row(g.id, *g.name, g));
  }
  return rows;
}

void DialogSelectUtils::showGradeSelectDialog(QWidget* context,
                                              std::function<void(std::optional<CustomerGradeEntity>)> onSelect,
                                              bool hasSelectAll, bool ignoreOnceCard) {
  // The two flags swap places between these methods: here hasSelectAll comes first, in
  // findGradeSelectDialog ignoreOnceCard does. Both are bool, so the compiler would accept a
  // mixed-up call without a word.
  const auto rows = findGradeSelectDialog(ignoreOnceCard, hasSelectAll);
  if (!rows) return;
  showListSelectDialog<CustomerGradeEntity>(context, QStringLiteral("会员卡类型"), *rows, std::move(onSelect));
}

void DialogSelectUtils::showChargeActivityCardTypeSelectDialog(
    QWidget* context, bool onceCard, std::function<void(std::optional<CustomerGradeEntity>)> onSelect) {
  const QList<CustomerGradeEntity> grades = GlobalInfo::findGradeBySort(true);
  if (grades.isEmpty()) return;
  QList<ObjectItemEntity> rows{row(0, QStringLiteral("全部"))};
  for (const CustomerGradeEntity& g : grades) {
    if (g.readonly == 1) continue;
    const bool once = g.cardType == CardType::ONCE_CARD;
    // For a once-card activity only ONCE_CARD grades stay. Otherwise once cards go, and so does
    // any grade whose rechargeable is below 1, a missing value counting as 0. A time card with
    // rechargeable 1 is thus listed when onceCard is false and skipped when it is true.
    if (onceCard ? !once : (once || g.rechargeable.value_or(0) < 1)) continue;
    rows.append(row(g.id, g.name.value_or(QString()), g));
  }
  showListSelectDialog<CustomerGradeEntity>(context, QStringLiteral("会员卡类型"), rows, std::move(onSelect));
}

// ---- payments ----

QList<ObjectItemEntity> DialogSelectUtils::findPaymentSelectDialog(const QList<qint64>& excludeIds, bool hasEmpty,
                                                                   PaymentSelectOptions o) {
  // The row order is fixed: 无 first, then 欠费结账 if it leads, the store's payments, 欠费结账 if it
  // trails, and the points exchange at the end. The exclusions and hasEmpty are read from the
  // parameters, not from the fields of the same name in o.
  QList<ObjectItemEntity> rows;
  if (hasEmpty) rows.append(row(0, QStringLiteral("无")));
  // Shared by the two possible positions; the conditions around the loop exclude each other, so
  // the row is added at most once. owConsumeLast has no effect unless hasOwConsume is set.
  const auto owConsume = [&rows] {
    rows.append(row(kOwConsumePaymentId, QStringLiteral("欠费结账"), toOwConsumePayment()));
  };
  if (o.hasOwConsume && !o.owConsumeLast) owConsume();
  for (const PaymentEntity& p : GlobalInfo::findPaymentBySort(o.hasCustomerPay, false, o.hasMultiConsume)) {
    // Exclusion touches only the payments from this loop; the fixed rows around it appear whatever
    // excludeIds holds.
    if (p.id && excludeIds.contains(*p.id)) continue;
    if (!hasText(p.name)) continue;
    rows.append(row(p.id, *p.name, p));
  }
  // The points exchange row after this one uses kOwConsumePaymentId as well, so with both options
  // on, the id alone does not tell the two rows apart.
  if (o.hasOwConsume && o.owConsumeLast) owConsume();
  if (o.hasPointsEx)
    rows.append(row(kOwConsumePaymentId, QStringLiteral("商品积分兑换"),
                    PaymentEntity::fromJson(Json{{"id", kOwConsumePaymentId}})));
  return rows;
}

void DialogSelectUtils::showPaymentSelectDialog(QWidget* context,
                                                std::function<void(std::optional<PaymentEntity>)> onSelect,
                                                PaymentSelectOptions options) {
  // The exclusions and hasEmpty are unpacked here because findPaymentSelectDialog takes those two
  // from its own arguments; setting them in options alone would not reach it.
  const auto rows = findPaymentSelectDialog(options.excludeIds, options.hasEmpty, options);
  showListSelectDialog<PaymentEntity>(context, QStringLiteral("支付方式"), rows, std::move(onSelect));
}

namespace {
// The store's payment types with a name, in cache order, the payload being the id.
void appendCachedPayments(QList<ObjectItemEntity>& rows) {
  for (const PaymentEntity& p : GlobalInfo::payments)
    if (hasText(p.name)) rows.append(row(p.id, *p.name, p.id.value_or(0)));
}
}  // namespace

void DialogSelectUtils::showConsumePaymentSelectDialog(QWidget* context,
                                                       std::function<void(const ObjectItemEntity&)> onSelect,
                                                       const QString& kind) {
  // The fixed rows come before the store's own payments and repeat their id as the payload, cast
  // to qint64 so that the stored type matches that of the cached rows. The kind is spliced into
  // three of the labels: with 消费, row -2 reads 会员消费记录.
  QList<ObjectItemEntity> rows{
      row(0, QStringLiteral("所有消费记录"), qint64(0)),
      row(-2, QStringLiteral("会员") + kind + QStringLiteral("记录"), qint64(-2)),
      row(-1, QStringLiteral("现金") + kind + QStringLiteral("记录"), qint64(-1)),
      row(-998, QStringLiteral("积分") + kind + QStringLiteral("记录"), qint64(-998)),
  };
  appendCachedPayments(rows);
  ListSelectWithItemOptions o;
  o.search = true;
  showListSelectWithItemDialog(context, QStringLiteral("支付方式"), rows, std::move(onSelect), std::move(o));
}

void DialogSelectUtils::showCashierPaymentSelectDialog(QWidget* context,
                                                       std::function<void(const ObjectItemEntity&)> onSelect) {
  // Rows -2 and -1 are the member and cash choices as in showConsumePaymentSelectDialog, but 0
  // here reads 不指定 and there is no points row.
  QList<ObjectItemEntity> rows{
      row(0, QStringLiteral("不指定"), qint64(0)),
      row(-2, QStringLiteral("会员卡支付"), qint64(-2)),
      row(-1, QStringLiteral("现金支付"), qint64(-1)),
  };
  appendCachedPayments(rows);
  ListSelectWithItemOptions o;
  o.search = true;
  showListSelectWithItemDialog(context, QStringLiteral("支付方式"), rows, std::move(onSelect), std::move(o));
}

// ---- enumerations ----

void DialogSelectUtils::showGenderSelectDialog(QWidget* context, std::function<void(std::optional<Gender>)> onSelect) {
  // The values are listed by hand to fix the order, with SECRET on top. The template argument has
  // to be spelled out, since it cannot be deduced from a braced list.
  showListSelectDialog<Gender>(context, QStringLiteral("性别"),
                               enumRows<Gender>({Gender::SECRET, Gender::MALE, Gender::FEMALE}),
                               std::move(onSelect));
}

void DialogSelectUtils::showCustomerVdateSelectDialog(QWidget* context, bool extend,
                                                      std::function<void(std::optional<GradeVdateType>)> onSelect,
                                                      bool nochange, bool withAll) {
  QList<ObjectItemEntity> rows;
  // This row has no payload, because no GradeVdateType stands for leaving the date unchanged.
  if (nochange) rows.append(row(-1, QStringLiteral("维持不变")));
  for (GradeVdateType t : enumValues<GradeVdateType>()) {
    // The value all never takes the general path: it is either added with id 0 and its own label
    // or left out. The continue therefore applies in both cases, and extend does not alter its
    // text.
    if (t == GradeVdateType::all) {
      if (withAll) rows.append(row(0, QStringLiteral("永久有效"), t));
      continue;
    }
    const bool custom = t == GradeVdateType::custom_month || t == GradeVdateType::custom_day ||
                        t == GradeVdateType::custom_date;
    // The extend prefix wins over the custom one: custom_month becomes 延期 plus its title when
    // extending and 自定义 plus its title otherwise, never both.
    const QString text = extend ? QStringLiteral("延期") + enumTitle(t)
                         : custom ? QStringLiteral("自定义") + enumTitle(t)
                                  : enumTitle(t);
    rows.append(row(enumIndex(t), text, t));
  }
  showListSelectDialog<GradeVdateType>(context, QStringLiteral("会员卡有效期"), rows, std::move(onSelect));
}

void DialogSelectUtils::showVipCardTypeSelectDialog(QWidget* context,
                                                    std::function<void(std::optional<CardType>)> onSelect) {
  // Built by hand instead of through enumRows because each row also needs its description.
  QList<ObjectItemEntity> rows;
  for (CardType t : enumValues<CardType>()) {
    ObjectItemEntity r = row(enumIndex(t), enumTitle(t), t);
    r.description = cardTypeDescription(t);
    rows.append(std::move(r));
  }
  showListSelectDialog<CardType>(context, QStringLiteral("会员卡类型"), rows, std::move(onSelect));
}

void DialogSelectUtils::showChargeActivityTypeSelectDialog(QWidget* context,
                                                           std::function<void(std::optional<bool>)> onSelect) {
  // A payload of false is a real choice here, the stored-value activity, while true is the
  // counted-card one. The receiver must therefore test whether the optional holds a value before
  // looking at the bool.
  showListSelectDialog<bool>(context, QStringLiteral("活动类型"),
                             {row(std::nullopt, QStringLiteral("储值卡充值活动"), false),
                              row(std::nullopt, QStringLiteral("计次卡充值活动"), true)},
                             std::move(onSelect));
}

void DialogSelectUtils::showChargeActivityTermSelectDialog(QWidget* context,
                                                           std::function<void(const ObjectItemEntity&)> onSelect) {
  // For rows 1 to 4 the payload is the extension in months: 6, 12, 24 and 36. Rows 0, 5 and 6 all
  // carry 0, so only the id separates no extension from a custom number of months or days; that is
  // why onSelect gets the whole row.
  const QList<ObjectItemEntity> rows{
      row(0, QStringLiteral("不延期"), qint64(0)),        row(1, QStringLiteral("延期半年"), qint64(6)),
      row(2, QStringLiteral("延期一年"), qint64(12)),     row(3, QStringLiteral("延期两年"), qint64(24)),
      row(4, QStringLiteral("延期三年"), qint64(36)),     row(5, QStringLiteral("延期自定义月数"), qint64(0)),
      row(6, QStringLiteral("延期自定义天数"), qint64(0)),
  };
  showListSelectWithItemDialog(context, QStringLiteral("有效期变更"), rows, std::move(onSelect));
}

void DialogSelectUtils::showAddminusTypeSelectDialog(QWidget* context,
                                                     std::function<void(std::optional<AddminusMoreType>)> onSelect) {
  showListSelectDialog<AddminusMoreType>(context, QStringLiteral("类型"), enumRows(enumValues<AddminusMoreType>()),
                                         std::move(onSelect));
}

void DialogSelectUtils::showAssignTypeSelectDialog(QWidget* context,
                                                   std::function<void(std::optional<AssignType>)> onSelect,
                                                   bool isEmp, bool needAdd) {
  // ADD may already be among the current types, so needAdd appends it only if absent, which avoids
  // a double row. The removal for isEmp comes afterwards and so wins: with both flags set, ADD is
  // not offered.
  QList<AssignType> types = assignTypeFindNowAll();
  if (needAdd && !types.contains(AssignType::ADD)) types.append(AssignType::ADD);
  QList<ObjectItemEntity> rows = enumRows(types);
  if (isEmp)
    rows.removeIf([](const ObjectItemEntity& r) { return r.id == enumIndex(AssignType::ADD); });
  showListSelectDialog<AssignType>(context, QStringLiteral("排钟方式"), rows, std::move(onSelect));
}

// ---- employees ----

std::optional<QList<ObjectItemEntity>> DialogSelectUtils::showServiceEmployeeSelectDialog(
    bool canEmpty, const QString& title, QWidget* context,
    std::function<void(std::optional<EmployeeItemEntity>)> onSelect, EmployeeSelectOptions o) {
  // The result is nullopt only when the session has no employees. Otherwise the rows are returned
  // in either mode, and backItems decides whether a dialog is opened as well; with it set,
  // context, title and onSelect go unused.
  if (GlobalInfo::employees.isEmpty()) return std::nullopt;
  QList<ObjectItemEntity> rows;
  if (canEmpty) rows.append(row(0, o.enableStr.isEmpty() ? QStringLiteral("不选择") : o.enableStr));
  const std::optional<qint64> ownerId = GlobalInfo::store ? GlobalInfo::store->ownerId : std::nullopt;
  // The boss row is made up from the store's ownerId and added ahead of the loop, so none of the
  // filters below, withoutMe included, can remove it. Without a current store its id is empty.
  if (o.withBoss) {
    EmployeeItemEntity boss;
    boss.id = ownerId;
    boss.name = QStringLiteral("老板");
    boss.item = QStringLiteral("老板");
    boss.checked = false;
    rows.append(row(ownerId, QStringLiteral("老板"), boss));
  }
  std::optional<qint64> me;
  if (GlobalInfo::employee) me = GlobalInfo::employee->id;
  for (const EmployeeItemEntity& e : GlobalInfo::findEmployeeBySort()) {
    if (o.subscribable && e.subscribable != true) continue;
    // This needs the id of the signed-in employee; when the session has none, nobody is left out.
    if (o.withoutMe && me && e.id == me) continue;
    // The boss's own row stands for her: her staff record does not list her twice.
    if (o.withBoss && ownerId && e.id == ownerId) continue;
    if (o.gender && e.gender != o.gender) continue;
    if (o.serviceIds && !o.serviceIds->isEmpty()) {
      // Only an employee bound to a list of services is held to it.
      if (const auto bound = StringEx::json2ListInt(e.bindServices)) {
        // Every requested service must be in the bound list. Bound to 1 and 2, an employee passes
        // a request for 1 but fails one for 1 and 3. If json2ListInt yields no list, the employee
        // passes.
        const bool lacksOne = std::any_of(o.serviceIds->begin(), o.serviceIds->end(),
                                          [&bound](qint64 id) { return !bound->contains(id); });
        if (lacksOne) continue;
      }
    }
    if (!hasText(e.item)) continue;
    // An employee without a role fails as soon as selectRoles is set, and a set but empty
    // selectRoles lets nobody through, unlike an empty serviceIds, which filters nothing.
    if (o.selectRoles && !(e.role && o.selectRoles->contains(*e.role))) continue;
    rows.append(row(e.id, *e.item, e));
  }
  if (o.backItems) return rows;
  showListSelectDialog<EmployeeItemEntity>(context, title, rows, std::move(onSelect));
  return rows;
}

// ---- counts ----

void DialogSelectUtils::showServiceCountSelectDialog(QWidget* context,
                                                     std::function<void(std::optional<double>)> onSelect, int count) {
  // Each step adds a half and then a whole count: a count of 2 gives 0.5次, 1次, 1.5次 and 2次. The
  // whole ones are cast to double so that every payload has the type the dialog is opened with.
  QList<ObjectItemEntity> rows;
  for (int i = 1; i <= count; ++i) {
    rows.append(row(std::nullopt, QString::number(i - 0.5) + QStringLiteral("次"), i - 0.5));
    rows.append(row(std::nullopt, QString::number(i) + QStringLiteral("次"), double(i)));
  }
  ListSelectOptions o;
  o.search = false;
  // Counting from zero, index 1 is the 1次 row, since 0.5次 comes first.
  o.focusIndex = 1;
  showListSelectDialog<double>(context, QStringLiteral("服务次数"), rows, std::move(onSelect), std::move(o));
}

void DialogSelectUtils::showCountSelectDialog(QWidget* context, const QString& title, int count, const QString& unit,
                                              std::function<void(std::optional<qint64>)> onSelect) {
  QList<ObjectItemEntity> rows;
  // The rows have no id, so the number picked travels only in the payload; the unit is just part
  // of the label. A count below 1 produces no rows.
  for (int i = 1; i <= count; ++i) rows.append(row(std::nullopt, QString::number(i) + unit, qint64(i)));
  showListSelectDialog<qint64>(context, title, rows, std::move(onSelect));
}

void DialogSelectUtils::showGoodsCountSelectDialog(QWidget* context,
                                                   std::function<void(std::optional<qint64>)> onSelect) {
  showCountSelectDialog(context, QStringLiteral("商品数量"), 5, QStringLiteral("件"), std::move(onSelect));
}

// ---- goods and services ----

void DialogSelectUtils::showGoodsSelectDialog(QWidget* context, std::function<void(const ObjectItemEntity&)> onSelect) {
  if (GlobalInfo::goods.isEmpty()) return;
  QList<ObjectItemEntity> rows;
  for (const SupplyGoodEntity& g : GlobalInfo::goods) {
    if (!hasText(g.item)) continue;
    QString text = *g.item;
    // The stock count is looked up per good and the first matching entry wins: a good named 毛巾
    // with 12 in stock reads 毛巾(12). A matching entry without a count shows (0), and a good with
    // no entry keeps its bare name.
    for (const SupplyExpenseEntity& stock : GlobalInfo::allGoodsStatus) {
      // The first test keeps a stock entry without a goodId from matching a good that has no id
      // either.
      if (stock.goodId && stock.goodId == g.id) {
        text += QLatin1Char('(') + QString::number(stock.goodCount.value_or(0)) + QLatin1Char(')');
        break;
      }
    }
    rows.append(row(g.id, text, g));
  }
  ListSelectWithItemOptions o;
  o.search = true;
  showListSelectWithItemDialog(context, QStringLiteral("商品"), rows, std::move(onSelect), std::move(o));
}

void DialogSelectUtils::showServiceSelectDialog(QWidget* context,
                                                std::function<void(std::optional<ServiceItemEntity>)> onSelect,
                                                const QList<qint64>& excludeIds) {
  // Only an empty cache suppresses the dialog. If excludeIds removes every service, it is still
  // opened, with no rows.
  if (GlobalInfo::services.isEmpty()) return;
  showListSelectDialog<ServiceItemEntity>(context, QStringLiteral("服务项目"),
                                          serviceRows(GlobalInfo::services, excludeIds, false), std::move(onSelect));
}

void DialogSelectUtils::showStoreServiceSelectDialog(QWidget* context,
                                                     std::function<void(std::optional<ServiceItemEntity>)> onSelect,
                                                     const QList<qint64>& excludeIds) {
  if (GlobalInfo::store_services.isEmpty()) return;
  showListSelectDialog<ServiceItemEntity>(context, QStringLiteral("服务项目"),
                                          serviceRows(GlobalInfo::store_services, excludeIds, false),
                                          std::move(onSelect));
}

// Unlike the two pickers above, this one passes needId as true: what is already present is known
// by id, so a service without one could not be recognised as a repeat.
void DialogSelectUtils::showServiceAddDialog(QWidget* context, const QList<qint64>& presentIds,
                                             std::function<void(std::optional<ServiceItemEntity>)> onSelect) {
  if (GlobalInfo::services.isEmpty()) return;
  showListSelectDialog<ServiceItemEntity>(context, QStringLiteral("添加服务列表"),
                                          serviceRows(GlobalInfo::services, presentIds, true), std::move(onSelect));
}

// ---- the store switch ----

void DialogSelectUtils::updateShop(QWidget* context, std::function<void()> callback) {
  // A manager is limited to the stores bound to the employee record and takes the other path;
  // every other role chooses from all the session's stores except the current one.
  if (GlobalInfo::role == RoleEnum::MANAGER) {
    updateShopManager(context, std::move(callback), true);
    return;
  }
  std::optional<qint64> current;
  if (GlobalInfo::store) current = GlobalInfo::store->id;
  QList<ObjectItemEntity> rows;
  for (const Store& s : GlobalInfo::stores)
    if (s.id != current) rows.append(storeRow(s));
  QList<QWidget*> more;
  // Only the boss gets the extra entry for opening a new store. Its handler runs on a later click,
  // hence the guarded pointer in the capture.
  if (GlobalInfo::role == RoleEnum::BOSS) {
    QPointer<QWidget> ctx(context);
    more.append(new BoxShadowState(QStringLiteral("开店"), QVariant(), [ctx] {
      NavigatorUtils::push(ctx, QStringLiteral("/branchManageEdit?action=0"));
    }));
  }
  openStoreList(context, rows, std::move(callback), std::move(more));
}

void DialogSelectUtils::updateShopManager(QWidget* context, std::function<void()> callback, bool notWithCurrent) {
  QList<qint64> ids = GlobalInfo::employee ? GlobalInfo::employee->findBindStoreIds() : QList<qint64>{};
  // These two roles fall back to the current store when nothing is bound to them, so they do not
  // get the toast below. With notWithCurrent set, that single store is then filtered out and the
  // method ends without a dialog.
  if (ids.isEmpty() && (GlobalInfo::role == RoleEnum::ACCOUNTING || GlobalInfo::role == RoleEnum::GOODMANAGER))
    ids.append(GlobalInfo::store ? GlobalInfo::store->id.value_or(0) : 0);
  if (ids.isEmpty()) {
    Toast::show(QStringLiteral("该店长只可在本店操作"));
    return;
  }
  std::optional<qint64> current;
  if (GlobalInfo::store) current = GlobalInfo::store->id;
  QList<ObjectItemEntity> rows;
  // Walking the bound ids on the outside keeps their order, and an id with no store in the
  // session's list adds no row. With ids 5, 2, 9 and stores 2 and 5, the rows are 5 and then 2.
  for (qint64 id : ids) {
    // Without a current store the optional is empty and equals no id, so nothing is skipped.
    if (notWithCurrent && current == id) continue;
    for (const Store& s : GlobalInfo::stores) {
      if (s.id == id) {
        rows.append(storeRow(s));
        break;
      }
    }
  }
  if (rows.isEmpty()) return;
  openStoreList(context, rows, std::move(callback));
}

QCoro::Task<bool> DialogSelectUtils::changeShop(QWidget* context, qint64 storeId, std::function<void()> callback,
                                                bool delet) {
  Q_UNUSED(context);
  // The session's switch shows and closes the loading box itself (through the page
  // framework's hooks), reports a failed load and speaks its success.
  auto switching = SessionSwitch::changeShop(storeId, std::move(callback), delet);
  const bool ok = co_await switching;
  co_return ok;
}

// ---- the rest ----

QCoro::Task<int> DialogSelectUtils::showPrintDialog() { co_return 1; }

void DialogSelectUtils::changeTestEnv(bool enable) { SessionSwitch::changeTestEnv(enable); }

void DialogSelectUtils::onSearch(QWidget* context) {
  QPointer<QWidget> ctx(context);
  InputDialogOptions o;
  o.hintText = QStringLiteral("请输入指令");
  Utils::showInputDialog(
      context,
      [ctx](const QString& text) {
        if (text.isEmpty()) return;
        // As in openStoreList, the coroutine lambda takes its values as parameters so that they
        // live in its frame. The text in particular arrives by reference from the dialog and has
        // to be copied to last across the await.
        auto running = [](QPointer<QWidget> c, QString t) -> QCoro::Task<> {
          auto ran = DialogSelectUtils::runCommand(c, t);
          co_await ran;
        }(ctx, text);
        runDetached(std::move(running), "hidden command");
      },
      QStringLiteral("指令"), std::move(o));
}

QCoro::Task<bool> DialogSelectUtils::runCommand(QWidget* context, QString text) {
  // False means only that the text matched no command. After a match the result is true, whatever
  // the user answers to the question.
  const std::optional<HiddenCommand> command = HiddenCommands::match(text);
  if (!command) co_return false;
  // The raw pointer is wrapped before the coroutine can suspend at the question below, because the
  // widget may be destroyed while the answer is awaited.
  QPointer<QWidget> ctx(context);
  QString question;
  bool thenLogoff = true;
  // Each setting is changed here, before the question is asked, so declining does not undo it; the
  // answer only decides about logging off. A new command needs its own case to set the question,
  // and must clear thenLogoff if no new login is wanted.
  switch (*command) {
    case HiddenCommand::bvOn:
      SpUtil::set(Prefs::bv, true);
      question = QStringLiteral("已切换为Brevik模式，是否退出重登？");
      break;
    case HiddenCommand::bvOff:
      SpUtil::set(Prefs::bv, false);
      question = QStringLiteral("已关闭Brevik模式，是否退出重登？");
      break;
    case HiddenCommand::testOn:
      changeTestEnv(true);
      question = QStringLiteral("已切换为测试环境，是否退出重登？");
      break;
    case HiddenCommand::testOff:
      changeTestEnv(false);
      question = QStringLiteral("已关闭测试环境，是否退出重登？");
      break;
    case HiddenCommand::helpEditOn:
      SpUtil::set(Prefs::editUseInstructions, true);
      question = QStringLiteral("已开启使用说明编写模式？");
      thenLogoff = false;
      break;
    case HiddenCommand::helpEditOff:
      SpUtil::set(Prefs::editUseInstructions, false);
      question = QStringLiteral("已关闭使用说明编写模式？");
      thenLogoff = false;
      break;
  }
  auto asking = Utils::showConfirmDialogAwait(ctx, QStringLiteral("温馨提示"), question);
  const bool yes = co_await asking;
  // For the two help-editing commands thenLogoff is false, so their question only informs and
  // either answer leaves the session running.
  if (yes && thenLogoff) GlobalInfo::logoff();
  co_return true;
}

}  // namespace tallora
