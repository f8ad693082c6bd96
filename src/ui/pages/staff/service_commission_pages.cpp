/*
 * Lists the store's services with their commission under one scheme, and edits the values of one
 * service at a time. The list page puts the chosen service's id and name into the shared rules
 * object, then opens the matching page, which reads both in its constructor and stores its values
 * into that same object under the id. On return the list publishes the rules to the static slot on
 * ServiceItemEntity again, because the table cells read from there, and refreshes. Saving the list
 * checks which services still lack an entry, except for ladders, and then goes back.
 */
#include "ui/pages/staff/service_commission_pages.h"

#include <QPointer>
#include <QSet>

#include "core/global/global_info.h"
#include "core/utils/number_ex.h"
#include "core/utils/when_called.h"
#include "ui/framework/base_list_item.h"
#include "ui/framework/page_wait.h"
#include "ui/framework/utils.h"
#include "ui/pages/catalogue/service_main_pages.h"
#include "ui/framework/date_search_dialog.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/toast.h"

namespace tallora {

namespace {

// The way of paying of one service: its 轮钟 pair's, a percentage unless it says otherwise.
PairWay pairWayOf(const DeductRules& rules, const QString& serviceId) {
  // The page constructor below calls this on the route's rules before its base exists, so null has
  // to be accepted here.
  if (!rules) return PairWay::amounts;
  const RatioPair* p = rules->perServiceRatioPair(AssignType::QUEUE).find(serviceId);
  // No stored pair gives amounts, a pair with `ratio` unset gives percentages, otherwise `ratio`
  // decides. One assign type is enough to ask, because store() writes the same way into each pair.
  return p && p->ratio.value_or(true) ? PairWay::percentages : PairWay::amounts;
}

QString pairUnit(PairWay way) { return way == PairWay::percentages ? QStringLiteral("%") : QStringLiteral("元"); }

}  // namespace

// ---- the service list of a scheme ----

ServicePage::ServicePage(ServiceDetailRoute route, QWidget* parent)
    : BaseMainPageState(parent),
      action_(route.action),
      type_(static_cast<ServiceScheme>(route.type)),
      rules_(route.rules ? std::move(route.rules) : std::make_shared<DeductEntity>()) {
  setObjectName(QStringLiteral("ServicePage"));
}

BasePresenter* ServicePage::createPresenter() {
  // The cells read the rules from the slot: it holds this list's.
  ServiceItemEntity::setCurrentDeduct(*rules_);
  return new ServicePresenter(int(type_));
}

// The cells are empty when the scheme number is one that staff_cells::serviceCommissions does not
// know; the page then reports no column set.
std::optional<QList<ColumnEntity>> ServicePage::findColumnEntity() {
  if (cells_.isEmpty()) return std::nullopt;
  return list_columns::entities(cells_);
}

QWidget* ServicePage::buildFooter() {
  if (action_ == PageMode::kViewing) return nullptr;
  auto* b = new MyButton(QStringLiteral("保存"));
  b->setMinWidth(MyButton::kFullWidth);
  b->setMinHeight(48);
  b->setOnPressed([this] { save(); });
  return b;
}

// The shortcut bypasses the footer button, which is not built in viewing mode, so the mode is
// tested here as well.
void ServicePage::keyCtrlS2SaveData() {
  if (action_ != PageMode::kViewing) save();
}

// `type_` is cast from the route's plain number and may match no enumerator; such a list shows
// empty descriptions.
QString ServicePage::getDescription(qint64 serviceId) const {
  switch (type_) {
    case ServiceScheme::fixedAmounts: return DeductEntity::getObjectEntityDescription(*rules_, serviceId);
    case ServiceScheme::ladders:
      return DeductEntity::showLadderDeductPerServiceObjectEntityDescription(rules_.get(), serviceId);
    case ServiceScheme::ratios: return DeductEntity::getRatioDeductServiceObjectEntityDescription(*rules_, serviceId);
    case ServiceScheme::amountsOrPercentages: return DeductEntity::getObjectEntityRationDescription(*rules_, serviceId);
    default: return QString();
  }
}

// Outside the ladder scheme, or without groups, this is the store's list unchanged. With services
// 1 to 4 and lead 1 holding members 1 and 2, the pooled set is {1, 2}, leaving {3, 4}; adding the
// lead back gives rows 1, 3 and 4.
QList<ServiceItemEntity> ServicePage::getItems() const {
  const QList<ServiceItemEntity>& cache = GlobalInfo::store_services;
  if (type_ != ServiceScheme::ladders || !rules_->perServiceLadderDeductServiceGroup2) return cache;
  const auto& groups = rules_->perServiceLadderDeductServiceGroup2->entries;
  QSet<qint64> pooled;
  for (const auto& [lead, members] : groups)
    for (const ServiceAndCount& m : members) pooled.insert(m.serviceId.value_or(0));
  QSet<qint64> shown;
  for (const ServiceItemEntity& s : cache) shown.insert(s.id.value_or(0));
  shown.subtract(pooled);
  // Leads go in after the subtraction, since a lead may be among its own members and would
  // otherwise lose its row.
  for (const auto& [lead, members] : groups) shown.insert(lead.toLongLong());
  QList<ServiceItemEntity> rows;
  // Walking the cache keeps the store's order, and a lead that is not in the store gets no row.
  // The loop variable is a copy, so the joined name set below stays out of the shared cache.
  for (ServiceItemEntity s : cache) {
    const qint64 id = s.id.value_or(0);
    if (!shown.contains(id)) continue;
    if (const QList<ServiceAndCount>* members = rules_->perServiceLadderDeductServiceGroup2->find(QString::number(id));
        members && !members->isEmpty()) {
      QString names;
      bool leadInside = false;
      for (const ServiceAndCount& m : *members) {
        names += QStringLiteral("，") + GlobalInfo::findServiceNameById(m.serviceId.value_or(0));
        leadInside = leadInside || m.serviceId.value_or(0) == id;
      }
      // Each name was added with a separator before it, so the first character is dropped. Members
      // A and B give "A，B"; if the lead A is not listed and only B is, A's name is put in front,
      // with the same result.
      names.remove(0, 1);
      s.item = leadInside ? names : GlobalInfo::findServiceNameById(id) + QStringLiteral("，") + names;
    }
    rows.append(s);
  }
  return rows;
}

// The list's own row is matched by id to a row of getItems(), which carries the joined names of a
// pooled ladder. No match means no card.
QWidget* ServicePage::createBuildItem(int index) {
  const ServiceItemEntity* row = rowAt(index);
  if (!row) return nullptr;
  // A service counted into another's ladder has no row of its own here.
  for (const ServiceItemEntity& s : getItems()) {
    if (s.id != row->id) continue;
    BaseListItem::Options o;
    o.title = s.item.value_or(QString());
    o.description = getDescription(s.id.value_or(0));
    // The lambda keeps its own copy of the row, so a pooled ladder opened from here passes its
    // joined names on as `editServiceName`.
    o.onTapMenu = [this, s] { pushNext(s); };
    return new BaseListItem(std::move(o));
  }
  return nullptr;
}

void ServicePage::onTapEdit(const ServiceItemEntity& item, int index) {
  Q_UNUSED(index);
  pushNext(item);
}

void ServicePage::pushNext(const ServiceItemEntity& service) {
  // Unknown schemes leave before the rules are touched; this is also why the switch at the end
  // needs no default.
  if (type_ != ServiceScheme::fixedAmounts && type_ != ServiceScheme::ladders && type_ != ServiceScheme::ratios &&
      type_ != ServiceScheme::amountsOrPercentages)
    return;
  // Must be set before the route is pushed: the service pages read these two fields once, when
  // they are constructed.
  rules_->editServiceName = service.item.value_or(QString());
  rules_->editServiceId = QString::number(service.id.value_or(0));
  const auto open = [this](auto route) {
    route.action = action_;
    route.rules = rules_;
    pushRoute(this, route, {}, [this] {
      if (!mounted()) return;
      // Whatever the page wrote is in the rules (a ladder's steps also when left by back): the
      // cells show them from the slot.
      ServiceItemEntity::setCurrentDeduct(*rules_);
      whileOpen(this, onBaseRefresh());
    });
  };
  switch (type_) {
    case ServiceScheme::fixedAmounts: open(FixedDeDuctPerServiceRoute{}); break;
    case ServiceScheme::ladders: open(LadderDeductPerserviceRoute{.per = QStringLiteral("1")}); break;
    case ServiceScheme::ratios: open(RatioDeductPerServiceRoute{}); break;
    case ServiceScheme::amountsOrPercentages: open(RatioPairDectForPriceRoute{}); break;
  }
}

// The amounts-or-percentages list goes back without a result. The rules are a shared object, so a
// caller that passed them in already sees the edits.
void ServicePage::close() {
  if (type_ == ServiceScheme::amountsOrPercentages) NavigatorUtils::goBack(this);
  else NavigatorUtils::goBackWithParams(this, QVariant::fromValue(rules_));
}

void ServicePage::save() {
  if (action_ == PageMode::kViewing) return;
  // Ladders are handed back as they are, with no check for services that have none.
  if (type_ == ServiceScheme::ladders) {
    NavigatorUtils::goBackWithParams(this, QVariant::fromValue(rules_));
    return;
  }
  // Only the presence of a service's id counts: a service stored with 0 is set. One map per scheme
  // is looked at, as the service pages store the values of a service together.
  QStringList keys;
  switch (type_) {
    case ServiceScheme::fixedAmounts:
      for (const auto& e : rules_->perServiceFixedDeduct.entries) keys << e.first;
      break;
    case ServiceScheme::ratios:
      for (const auto& e : rules_->perServiceRatioDeduct.entries) keys << e.first;
      break;
    case ServiceScheme::amountsOrPercentages:
      for (const auto& e : rules_->perServiceRatioPairDeductEx.entries) keys << e.first;
      break;
    default: return;
  }
  if (keys.isEmpty()) {
    Toast::show(QStringLiteral("请先设置提成"));
    return;
  }
  QString names;
  // The maps are keyed by the id as text, hence the conversion. Each name brings its separator, so
  // even a missing service without a name leaves `names` non-empty and leads to the question.
  for (const ServiceItemEntity& s : GlobalInfo::store_services)
    if (!keys.contains(QString::number(s.id.value_or(0)))) names += s.item.value_or(QString()) + QStringLiteral("，");
  if (names.isEmpty()) {
    close();
    return;
  }
  const QString lead =
      type_ == ServiceScheme::fixedAmounts ? QStringLiteral("对服务项目") : QStringLiteral("您还没有对服务项目");
  // With services A, B and C and only B set, the fixed scheme asks "对服务项目A，C，设置提成，…". Going back
  // is left to the dialog's callback, so save() itself returns with the page still open.
  Utils::showConfirmDialog(
      this, QStringLiteral("提醒"),
      lead + names + QStringLiteral("设置提成，如果不设置系统将默认服务提成为0，确定提交服务项目设置吗？"),
      [this] { close(); });
}

// ---- one service: fixed amounts or ratios ----

PerServiceDeductPage::PerServiceDeductPage(PageMode action, DeductRules rules, bool ratio, QWidget* parent)
    : DeductFieldsPage(action, rules,
                       assignFields(ratio ? "perServiceRatioDeduct" : "perServiceFixedDeduct", "提成", !ratio),
                       ratio ? QStringLiteral("%") : QStringLiteral("元"),
                       ratio ? QStringLiteral("请补全提成信息") : QString(), parent),
      ratio_(ratio) {
  setObjectName(ratio ? QStringLiteral("RatioDeductPerServicePage") : QStringLiteral("FixedDeductPerServicePage"));
  // `this->` is needed because the constructor's parameter `rules` hides the accessor of the same
  // name.
  serviceId_ = this->rules()->editServiceId.value_or(QString());
  serviceName_ = this->rules()->editServiceName.value_or(QString());
}

QString PerServiceDeductPage::pageTitle() const { return clockTitle(); }

void PerServiceDeductPage::leadingRows(KeyedRows& rows) {
  headerRow(rows, QStringLiteral("service"), QStringLiteral("服务项目"), serviceName_);
}

// A service without an entry opens with a zero or default value, so the field alone does not tell
// unset from a stored zero; the list's save() does make that difference.
QString PerServiceDeductPage::openingText(const DeductField& f) const {
  const AssignType t = assignOf(fields_, f);
  if (ratio_) {
    const double* v = rules()->perServiceRatio(t).find(serviceId_);
    return doubleEx::toStr(v ? *v : 0.0);
  }
  const Money* v = rules()->perServiceFixed(t).find(serviceId_);
  return doubleEx::toStr(std::optional<Money>(v ? *v : Money()));
}

// The texts are matched to assign types by position, so the fields must stand in the order of
// enumValues<AssignType>() and may not outnumber it.
void PerServiceDeductPage::store(const QStringList& texts) {
  const QList<AssignType> types = enumValues<AssignType>();
  for (int i = 0; i < texts.size(); ++i) {
    // Text that is no number is stored as 0 for a ratio and as a default Money for an amount;
    // "12.5" becomes 12.5.
    if (ratio_) rules()->perServiceRatio(types[i]).insert(serviceId_, texts[i].toDouble());
    else rules()->perServiceFixed(types[i]).insert(serviceId_, Money::fromText(texts[i]).value_or(Money()));
  }
}

// ---- one service: amounts or percentages ----

RatioPairDeductEditPage::RatioPairDeductEditPage(RatioPairDectForPriceRoute route, QWidget* parent)
    : DeductFieldsPage(route.action, route.rules, assignFields("perServiceRatioPairDeduct", "提成", false),
                       pairUnit(pairWayOf(route.rules,
                                          route.rules ? route.rules->editServiceId.value_or(QString()) : QString())),
                       QStringLiteral("请补全提成信息"), parent) {
  setObjectName(QStringLiteral("RatioPairDeductEditPage"));
  serviceId_ = this->rules()->editServiceId.value_or(QString());
  serviceName_ = this->rules()->editServiceName.value_or(QString());
  // The unit given to the base came from the same function, so way and unit agree on opening.
  // Later changes should go through setWay(), which keeps them together.
  way = pairWayOf(this->rules(), serviceId_);
}

QString RatioPairDeductEditPage::pageTitle() const { return clockTitle(); }

// Switching does not convert: a typed 5 goes from 5% to 5元, and nothing reaches the rules until
// store() runs.
void RatioPairDeductEditPage::setWay(PairWay w) {
  way = w;
  setUnit(pairUnit(way));  // the numbers stay as they are
}

void RatioPairDeductEditPage::leadingRows(KeyedRows& rows) {
  headerRow(rows, QStringLiteral("service"), QStringLiteral("服务项目"), serviceName_);
  tapRow(rows, QStringLiteral("way"), QStringLiteral("提成方式"),
         way == PairWay::percentages ? QStringLiteral("按收入百分比提成") : QStringLiteral("按固定金额提成"), [this] {
           DateSearchDialog::showRatioOrRealMoneyExDialog(this, [this](const QString&, qint64 code) {
             // Code 1 selects percentages; every other code selects amounts.
             setWay(code == 1 ? PairWay::percentages : PairWay::amounts);
           });
         });
}

QString RatioPairDeductEditPage::openingText(const DeductField& f) const {
  const RatioPair* p = rules()->perServiceRatioPair(assignOf(fields_, f)).find(serviceId_);
  // A stored pair without a value reads as 0.
  return doubleEx::toStr(p ? p->value.value_or(0.0) : 0.0);
}

// The chosen way is written into each pair along with its value, which keeps the pairs of a
// service uniform and lets pairWayOf() read just one of them. Text that is no number becomes 0.
void RatioPairDeductEditPage::store(const QStringList& texts) {
  const QList<AssignType> types = enumValues<AssignType>();
  for (int i = 0; i < texts.size(); ++i) {
    RatioPair p;
    p.ratio = way == PairWay::percentages;
    p.value = texts[i].toDouble();
    rules()->perServiceRatioPair(types[i]).insert(serviceId_, p);
  }
}

}  // namespace tallora
