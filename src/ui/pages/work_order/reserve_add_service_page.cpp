/*
 * Edits a work order row's assign type, token, room and bed, and closes with the result. The
 * choices are held in members beside the working copy, each picker updates its member and the text
 * shown for it, and refresh writes those texts to the rows. Only saving merges the choices into a
 * copy of the row. Service and employee are filled in while the page is set up and have no row of
 * their own, so the user does not see or change them here.
 */
#include "ui/pages/work_order/reserve_add_service_page.h"


#include "core/enums/others.h"
#include "core/global/global_info.h"
#include "core/global/store_option_util.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/pages/work_order/work_order_rules.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/toast.h"

namespace tallora {

ReserveAddServicePage1::ReserveAddServicePage1(ReserveAddServiceRoute route, QWidget* parent)
    // Ctrl+S is not this page's: only the button saves.
    : LinePage(parent, false), action_(route.action), copy_(work_order::copyOf(route.row)) {
  setObjectName(QStringLiteral("ReserveAddServicePage1"));
}

ReserveAddServicePage1::~ReserveAddServicePage1() = default;

void ReserveAddServicePage1::initState() {
  LinePage::initState();
  const QString none = QStringLiteral("不选择");
  // The page starts from APPOINT whatever the row held; the value can then be changed with the
  // picker.
  assignType_ = AssignType::APPOINT;
  tokenText_ = QStringLiteral("请选择");
  if (copy_.room) {
    place_.room = *copy_.room;
    // The item text is preferred and the name is the fallback; with neither, the row is blank
    // rather than "不选择".
    roomText_ = place_.room->item.value_or(place_.room->name.value_or(QString()));
  } else {
    roomText_ = none;
  }
  if (copy_.bed) {
    place_.bed = *copy_.bed;
    bedText_ = place_.bed->item.value_or(place_.bed->name.value_or(QString()));
  } else {
    bedText_ = none;
  }
  // The row always carries the store's first service and its first queue employee, whatever
  // it came with.
  const QList<ServiceItemEntity> services = GlobalInfo::findStoreServiceBySort();
  if (services.isEmpty())
    copy_.service = std::nullopt;
  else
    copy_.service = services.first();
  // The employee depends on the service just chosen, so the service has to be settled first.
  // Without any service the search runs with id 0.
  const QList<EmployeeItemEntity> employees =
      GlobalInfo::findQueueEmployeeWithServiceId(true, services.isEmpty() ? 0 : services.first().id.value_or(0));
  if (employees.isEmpty())
    copy_.employee = std::nullopt;
  else
    copy_.employee = employees.first();
  copy_.assignType = AssignType::APPOINT;

  const bool rooms = StoreOptionUtils::getOptionByKey(ZELKIOption::ENABLE_ROOM).toBool();
  // Beds depend on rooms: with rooms switched off the bed row is hidden even if beds are switched
  // on.
  const bool beds = rooms && StoreOptionUtils::getOptionByKey(ZELKIOption::ENABLE_BED).toBool();
  beginForm();
  assignRow_ = addClick(QStringLiteral("排钟方式"), [this] { onTapSelectAssignType(); });
  tokenRow_ = addClick(QStringLiteral("手牌"), [this] { onTapSelectToken(); });
  roomRow_ = addClick(QStringLiteral("房间号"), [this] { onTapSelectRoom(); });
  // A hidden row is still created, so refresh can write to all four rows without testing each.
  roomRow_->setVisible(rooms);
  bedRow_ = addClick(QStringLiteral("床位"), [this] { onTapSelectBed(); });
  bedRow_->setVisible(beds);
  // Stays empty when adding, so endForm receives no delete action; any other mode gets one.
  std::function<void()> onDeleteTap;
  if (action_ != PageMode::kAdd) onDeleteTap = [this] { onDelete(); };
  endForm(action_ == PageMode::kAdd ? QStringLiteral("添加服务") : QStringLiteral("编辑服务"), std::move(onDeleteTap),
          {.saveLabel = QStringLiteral("保存")});
  // Has to come after all rows exist; the texts chosen above reach the screen only here.
  refresh();
}

void ReserveAddServicePage1::refresh() {
  // The first row created stands for all four: before it exists there is nothing to write to.
  if (!assignRow_) return;
  assignRow_->setContent(assignType_ ? enumTitle(*assignType_) : QStringLiteral("点击选择"));
  tokenRow_->setContent(tokenText_);
  roomRow_->setContent(roomText_);
  bedRow_->setContent(bedText_);
}

void ReserveAddServicePage1::onTapSelectAssignType() {
  pickAssignType(
      [this](AssignType t) {
        assignType_ = t;
        refresh();
      },
      true);
}

void ReserveAddServicePage1::onTapSelectToken() {
  DialogSelectUtils::showTokenSelectDialog(this, [this](std::optional<WorkTokenEntity> t) {
    // Id and text change together. Closing the choice without a token means id 0 and the
    // placeholder text, so an earlier pick is dropped.
    tokenId_ = t ? t->id.value_or(0) : 0;
    tokenText_ = t ? t->item.value_or(QString()) : QStringLiteral("请选择");
    refresh();
  });
}

void ReserveAddServicePage1::onTapSelectRoom() {
  // The picker works on place_ directly, and choosing a room can drop the bed. The callback
  // reports this, and the bed text has to be reset with it, or the row would go on showing a bed
  // that save no longer writes.
  pickRoom(place_, true, [this](bool bedDropped) {
    roomText_ = place_.room ? place_.room->name.value_or(QString()) : QStringLiteral("不选择");
    if (bedDropped) bedText_ = QStringLiteral("不选择");
    refresh();
  });
}

void ReserveAddServicePage1::onTapSelectBed() {
  pickBed(place_, [this] {
    bedText_ = place_.bed ? place_.bed->name.value_or(QString()) : QStringLiteral("不选择");
    refresh();
  });
}

// The assign type is the only required choice; token, room and bed may all be left unset.
void ReserveAddServicePage1::save() {
  if (!assignType_) {
    Toast::show(QStringLiteral("请选择排钟方式"));
    return;
  }
  // The choices go into a second copy, so workingCopy() still returns the row as initState
  // prepared it.
  WorkOrderDetailEntity out = copy_;
  out.assignType = assignType_;
  // Hidden rows (rooms or beds switched off) keep what the row came with.
  if (place_.room)
    out.room = *place_.room;
  else
    out.room = std::nullopt;
  if (place_.bed)
    out.bed = *place_.bed;
  else
    out.bed = std::nullopt;
  // 0 is written when no token was picked on this page.
  out.tokenId = tokenId_;
  NavigatorUtils::goBackWithParams(this, QVariant::fromValue(out));
}

void ReserveAddServicePage1::onDelete() {
  // The same result channel carries a row on save and an OperationType on delete, so the receiver
  // has to test the type of the QVariant.
  NavigatorUtils::goBackWithParams(this, QVariant::fromValue(OperationType::DELETE));
}

}  // namespace tallora
