#include "ui/pages/work_order/reserve_add_service_page.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include "core/enums/others.h"
#include "core/global/global_info.h"
#include "core/global/store_option_util.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/pages/base/line_page_parts.h"
#include "ui/pages/work_order/work_order_rules.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/toast.h"

namespace tallora {

ReserveAddServicePage1::ReserveAddServicePage1(ReserveAddServiceRoute route, QWidget* parent)
    : BasePage(parent), action_(route.action), copy_(work_order::copyOf(route.row)) {
  setObjectName(QStringLiteral("ReserveAddServicePage1"));
}

ReserveAddServicePage1::~ReserveAddServicePage1() = default;

ClickItem* ReserveAddServicePage1::row(const QString& title) const {
  if (title == QStringLiteral("排钟方式")) return assignRow_;
  if (title == QStringLiteral("手牌")) return tokenRow_;
  if (title == QStringLiteral("房间号")) return roomRow_;
  if (title == QStringLiteral("床位")) return bedRow_;
  return nullptr;
}

void ReserveAddServicePage1::initState() {
  BasePage::initState();
  const QString none = QStringLiteral("不选择");
  assignType_ = AssignType::APPOINT;
  tokenText_ = QStringLiteral("请选择");
  if (copy_.room) {
    room_ = *copy_.room;
    roomText_ = room_->item.value_or(room_->name.value_or(QString()));
  } else {
    roomText_ = none;
  }
  if (copy_.bed) {
    bed_ = *copy_.bed;
    bedText_ = bed_->item.value_or(bed_->name.value_or(QString()));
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
  const QList<EmployeeItemEntity> employees =
      GlobalInfo::findQueueEmployeeWithServiceId(true, services.isEmpty() ? 0 : services.first().id.value_or(0));
  if (employees.isEmpty())
    copy_.employee = std::nullopt;
  else
    copy_.employee = employees.first();
  copy_.assignType = AssignType::APPOINT;

  const bool rooms = StoreOptionUtils::getOptionByKey(ZELKIOption::ENABLE_ROOM).toBool();
  const bool beds = rooms && StoreOptionUtils::getOptionByKey(ZELKIOption::ENABLE_BED).toBool();
  auto* form = new QWidget();
  auto* fl = new QVBoxLayout(form);
  fl->setContentsMargins(0, 8, 0, 8);
  fl->setSpacing(2);
  auto click = [fl](const QString& title, std::function<void()> tap) {
    auto* r = new ClickItem(title, QString(), std::move(tap));
    fl->addWidget(r);
    return r;
  };
  assignRow_ = click(QStringLiteral("排钟方式"), [this] { onTapSelectAssignType(); });
  tokenRow_ = click(QStringLiteral("手牌"), [this] { onTapSelectToken(); });
  roomRow_ = click(QStringLiteral("房间号"), [this] { onTapSelectRoom(); });
  roomRow_->setVisible(rooms);
  bedRow_ = click(QStringLiteral("床位"), [this] { onTapSelectBed(); });
  bedRow_->setVisible(beds);
  // Ctrl+S is not this page's: only the button saves.
  line_page::addSave(fl, [this] { save(); }, QStringLiteral("保存"));

  auto* scroll = new QScrollArea();
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(form);
  std::function<void()> onDeleteTap;
  if (action_ != PageMode::kAdd) onDeleteTap = [this] { onDelete(); };
  line_page::frame(this, scroll, action_ == PageMode::kAdd ? QStringLiteral("添加服务") : QStringLiteral("编辑服务"),
                   std::move(onDeleteTap));
  refresh();
}

void ReserveAddServicePage1::refresh() {
  if (!assignRow_) return;
  assignRow_->setContent(assignType_ ? enumTitle(*assignType_) : QStringLiteral("点击选择"));
  tokenRow_->setContent(tokenText_);
  roomRow_->setContent(roomText_);
  bedRow_->setContent(bedText_);
}

void ReserveAddServicePage1::onTapSelectAssignType() {
  DialogSelectUtils::showAssignTypeSelectDialog(
      this,
      [this](std::optional<AssignType> t) {
        if (!t) return;
        assignType_ = t;
        refresh();
      },
      true, true);
}

void ReserveAddServicePage1::onTapSelectToken() {
  DialogSelectUtils::showTokenSelectDialog(this, [this](std::optional<WorkTokenEntity> t) {
    tokenId_ = t ? t->id.value_or(0) : 0;
    tokenText_ = t ? t->item.value_or(QString()) : QStringLiteral("请选择");
    refresh();
  });
}

void ReserveAddServicePage1::onTapSelectRoom() {
  DialogSelectUtils::showRoomSelectDialog(
      this,
      [this](std::optional<RoomEntity> room) {
        const qint64 before = room_ ? room_->id.value_or(0) : 0;
        room_ = room;
        roomText_ = room ? room->name.value_or(QString()) : QStringLiteral("不选择");
        // A bed belongs to its room: one of the room left behind would be saved with the new one.
        if ((room ? room->id.value_or(0) : 0) != before) {
          bed_.reset();
          bedText_ = QStringLiteral("不选择");
        }
        refresh();
      },
      true);
}

void ReserveAddServicePage1::onTapSelectBed() {
  DialogSelectUtils::showBedSelectDialog(
      this,
      [this](std::optional<WorkBedEntity> bed) {
        bed_ = bed;
        bedText_ = bed ? bed->name.value_or(QString()) : QStringLiteral("不选择");
        refresh();
      },
      room_);
}

void ReserveAddServicePage1::save() {
  if (!assignType_) {
    Toast::show(QStringLiteral("请选择排钟方式"));
    return;
  }
  WorkOrderDetailEntity out = copy_;
  out.assignType = assignType_;
  // Hidden rows (rooms or beds switched off) keep what the row came with.
  if (room_)
    out.room = *room_;
  else
    out.room = std::nullopt;
  if (bed_)
    out.bed = *bed_;
  else
    out.bed = std::nullopt;
  out.tokenId = tokenId_;
  NavigatorUtils::goBackWithParams(this, QVariant::fromValue(out));
}

void ReserveAddServicePage1::onDelete() {
  NavigatorUtils::goBackWithParams(this, QVariant::fromValue(OperationType::DELETE));
}

}  // namespace tallora
