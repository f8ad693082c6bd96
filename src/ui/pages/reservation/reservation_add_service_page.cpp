/*
 * Edits one reserved service on a private copy of the passed entry and hands the outcome back
 * through the navigator. initState settles single or multiple mode and builds the rows. The
 * dialogs' callbacks then write to item_, gender_ or ticked_ and call refresh, which rewrites the
 * row texts from that state. The count is the exception: it lives in its text controller and
 * reaches item_ only in save, which checks the input and closes the page with one entry or, in
 * multiple mode, a list.
 */
#include "ui/pages/reservation/reservation_add_service_page.h"

#include <QVBoxLayout>

#include "core/enums/enum_traits.h"
#include "core/enums/others.h"
#include "core/global/global_info.h"
#include "core/utils/number_ex.h"
#include "core/utils/prefs/desk_prefs.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/pages/reservation/reservation_rules.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/text_field_item.h"
#include "ui/widgets/toast.h"

namespace tallora {

namespace {

// Shown for an unset gender or employee, and also stored as ename when the employee picker returns
// no one.
const QString kNone = QStringLiteral("不指定");

// The copy through the JSON form, with the client-only fields taken over.
ReservationDataEntity workingCopy(const ReservationDataEntity& passed) {
  ReservationDataEntity c = ReservationDataEntity::fromJson(passed.toJson());
  c.onceCardCounts = passed.onceCardCounts;
  c.onceCardCustomer = passed.onceCardCustomer;
  // Only absence is filled in: a missing count becomes 1 and a missing guest index becomes guest
  // 1. A stored count of 0 stays 0, and save refuses it unless the user changes it.
  if (!c.count) c.count = 1.0;
  if (!c.customerIndex) c.customerIndex = 1;
  return c;
}

}  // namespace

ReservationAddServicePage::ReservationAddServicePage(ReservationAddServiceRoute route, QWidget* parent)
    : LinePage(parent), action_(route.action), guests_(route.count), item_(workingCopy(route.entry)) {}

ReservationAddServicePage::~ReservationAddServicePage() = default;

void ReservationAddServicePage::initState() {
  LinePage::initState();
  // Several services can be taken only while adding; an edit stays single because it must return
  // exactly one entry.
  multi_ = action_ == PageMode::kAdd && SpUtil::get(Prefs::addItemMethod) == 1;
  // Adding starts on the first listed service, replacing whatever the passed entry held, so a
  // single entry can be saved without opening the picker. With no services both fields are
  // cleared, and save then refuses the missing id.
  if (action_ == PageMode::kAdd) {
    const QList<ServiceItemEntity> services = GlobalInfo::findStoreServiceBySort();
    if (services.isEmpty()) {
      item_.sname.reset();
      item_.serviceId.reset();
    } else {
      item_.sname = services.first().name;
      item_.serviceId = services.first().id;
    }
  }
  count_ = serviceCountField(doubleEx::toStr(item_.count));

  QVBoxLayout* fl = beginForm(-1);
  addClick(QStringLiteral("顾客"), [this] { onTapCustomer(); });
  addClick(QStringLiteral("服务项目"), [this] { onTapService(); });
  countField_ = line_page::countField(count_, 0.5, QStringLiteral("次数下拉列表"), [this] { onTapCount(); });
  fl->addWidget(countField_);
  addClick(QStringLiteral("员工性别"), [this] { onTapGender(); });
  addClick(QStringLiteral("服务人员"), [this] { onTapEmployee(); });

  // The callback stays empty while adding, as there is no entry to remove yet. The opener tells a
  // deletion from an edit by the type of the returned value.
  std::function<void()> onDelete;
  if (action_ != PageMode::kAdd)
    onDelete = [this] { NavigatorUtils::goBackWithParams(this, QVariant::fromValue(OperationType::DELETE)); };
  endForm(action_ == PageMode::kAdd ? QStringLiteral("添加服务") : QStringLiteral("编辑服务"), std::move(onDelete), {.scrolls = false});
  // refresh finds the rows by their label, so it has to run after the addClick calls above, and
  // the labels in both places must match exactly.
  refresh();
}

void ReservationAddServicePage::refresh() {
  row(QStringLiteral("顾客"))->setContent(QString::number(item_.customerIndex.value_or(1)));
  QString service;
  // Joins the names of the ticked lines, or asks for a choice when none is ticked. item_.sname
  // plays no part in multiple mode.
  if (multi_) {
    const QStringList labels = line_picks::tickedTexts(ticked_);
    service = labels.isEmpty() ? QStringLiteral("请选择") : labels.join(QStringLiteral("，"));
  } else {
    service = item_.sname.value_or(QString());
    if (service.isEmpty()) service = QStringLiteral("点击选择");
  }
  row(QStringLiteral("服务项目"))->setContent(service);
  row(QStringLiteral("员工性别"))->setContent(gender_ ? enumTitle(*gender_) : kNone);
  const QString ename = item_.ename.value_or(QString());
  row(QStringLiteral("服务人员"))->setContent(ename.isEmpty() ? kNone : ename);
}

void ReservationAddServicePage::onTapCustomer() {
  DialogSelectUtils::showCountSelectDialog(this, QStringLiteral("顾客"), int(guests_), QString(),
                                           [this](std::optional<qint64> n) {
                                             // Closing the dialog without a number keeps the guest
                                             // chosen before.
                                             if (!n) return;
                                             item_.customerIndex = *n;
                                             refresh();
                                           });
}

void ReservationAddServicePage::onTapService() {
  const QList<ObjectItemEntity> choices = reservation::serviceChoices(item_);
  if (GlobalInfo::store_services.isEmpty()) return;
  if (multi_) {
    // The first opening copies the choices and replaces each payload with an unticked false. Later
    // openings reuse ticked_, so earlier ticks survive. In this list entity therefore holds a
    // bool, not the ServiceItemEntity that the single picker below reads from it.
    if (ticked_.isEmpty()) {
      ticked_ = choices;
      for (ObjectItemEntity& e : ticked_) e.entity = false;
    }
    DialogSelectUtils::showOrderListSelectWithCheckBoxDialog(this, QStringLiteral("选择服务"), ticked_,
                                                             [this](const QList<ObjectItemEntity>& on) {
                                                               ticked_ = on;
                                                               refresh();
                                                             });
    return;
  }
  DialogSelectUtils::showListSelectWithItemDialog(this, QStringLiteral("服务项目"), choices,
                                                  [this](const ObjectItemEntity& picked) {
                                                    // A row without a service payload gives an empty
                                                    // name and id 0, which save treats as no service
                                                    // chosen.
                                                    const auto s = payloadAs<ServiceItemEntity>(picked.entity);
                                                    item_.sname = s ? s->name.value_or(QString()) : QString();
                                                    item_.serviceId = s ? s->id.value_or(0) : 0;
                                                    refresh();
                                                  });
}

void ReservationAddServicePage::onTapCount() { pickServiceCount(countField_); }

void ReservationAddServicePage::onTapGender() {
  const QList<ObjectItemEntity> rows{ObjectItemEntity(0, kNone), ObjectItemEntity(1, QStringLiteral("男")),
                                     ObjectItemEntity(2, QStringLiteral("女"))};
  DialogSelectUtils::showListSelectWithItemDialog(this, QStringLiteral("员工性别"), rows,
                                                  [this](const ObjectItemEntity& picked) {
                                                    // The gender only narrows the employee picker and is
                                                    // not part of the returned entry. Row 0 and a row
                                                    // without an id both clear it.
                                                    const qint64 id = picked.id.value_or(0);
                                                    if (id == 1)
                                                      gender_ = Gender::MALE;
                                                    else if (id == 2)
                                                      gender_ = Gender::FEMALE;
                                                    else
                                                      gender_.reset();
                                                    refresh();
                                                  });
}

// Gives the ids that narrow the employee picker and, in multiple mode, select the entries in save.
// In single mode without a service the result is a list holding 0, not an empty list.
QList<qint64> ReservationAddServicePage::chosenServiceIds() const {
  QList<qint64> ids;
  if (multi_) {
    ids = line_picks::tickedIds(ticked_);
  } else {
    ids << item_.serviceId.value_or(0);
  }
  return ids;
}

void ReservationAddServicePage::onTapEmployee() {
  EmployeeSelectOptions o;
  o.enableStr = kNone;
  o.gender = gender_;
  o.serviceIds = chosenServiceIds();
  o.subscribable = true;
  DialogSelectUtils::showServiceEmployeeSelectDialog(true, QStringLiteral("服务人员"), this,
                                                     [this](std::optional<EmployeeItemEntity> e) {
                                                       // Without an employee, ename becomes the 不指定 text
                                                       // and the id 0. An employee lacking a name is stored
                                                       // with an empty ename, which refresh shows as 不指定
                                                       // too.
                                                       item_.ename = e ? e->name.value_or(QString()) : kNone;
                                                       item_.employeeId = e ? e->id.value_or(0) : 0;
                                                       refresh();
                                                     },
                                                     o);
}

void ReservationAddServicePage::save() {
  // A text that is no number reads as 0 and is refused like a zero count.
  item_.count = count_->doubleValue();
  // The negated comparison refuses zero and negative counts, and would refuse NaN as well, which a
  // plain <= 0 test would let through.
  if (!(*item_.count > 0)) {
    Toast::show(QStringLiteral("请选择服务次数"));
    return;
  }
  if (multi_) {
    const QList<qint64> ids = chosenServiceIds();
    QList<ReservationDataEntity> rows;
    // Walking the store's services instead of the ticked ids puts the entries in the store's order
    // and drops a ticked id the store does not list. The entries share the count, employee and
    // guest: two ticked services with a count of 1.5 give two entries of 1.5 each.
    for (const ServiceItemEntity& s : GlobalInfo::store_services) {
      if (!ids.contains(s.id.value_or(0))) continue;
      ReservationDataEntity r;
      r.serviceId = s.id;
      r.sname = s.item.value_or(QString());
      r.count = item_.count;
      r.employeeId = item_.employeeId;
      r.ename = item_.ename;
      r.customerIndex = item_.customerIndex;
      rows.append(r);
    }
    // Reached when nothing is ticked, and also when no ticked id matched a store service.
    if (rows.isEmpty()) {
      Toast::show(QStringLiteral("请选择服务"));
      return;
    }
    NavigatorUtils::goBackWithParams(this, QVariant::fromValue(rows));
    return;
  }
  // A missing id and 0 both mean that no service is chosen.
  if (item_.serviceId.value_or(0) == 0) {
    Toast::show(QStringLiteral("请选择服务项目"));
    return;
  }
  NavigatorUtils::goBackWithParams(this, QVariant::fromValue(item_));
}

}  // namespace tallora
