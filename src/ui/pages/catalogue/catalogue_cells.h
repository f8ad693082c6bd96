#pragma once

// The columns of the catalogue's grids: each cell's text from its record, in the order the
// grid shows them.

#include <QList>

#include "core/entity/object_item.h"
#include "core/entity/zelto/customer_entity.h"
#include "core/entity/zelto/customer_grade_entity.h"
#include "core/entity/zelto/grade_good_price_entity.h"
#include "core/entity/zelto/payment_entity.h"
#include "core/entity/zelto/price_edit_all_entity.h"
#include "core/entity/zelto/room_entity.h"
#include "core/entity/zelto/service_count_entity.h"
#include "core/entity/zelto/service_item_entity.h"
#include "core/entity/zelto/service_price_entity.h"
#include "core/entity/zelto/supply_entity.h"
#include "core/entity/zelto/supply_good_entity.h"
#include "ui/framework/list_columns.h"

namespace tallora::catalogue_cells {

// 支付方式管理 and 支付方式拷贝: a payment type, its discount and remark.
QList<ListColumn<PaymentEntity>> payments();
// 默认顺序设置: a payment type's place and name.
QList<ListColumn<PaymentEntity>> paymentOrder();
// 指定服务项目价格: a service and the payment type's price of it.
QList<ListColumn<ServicePriceEntity>> paymentPrices();
// 商品管理: a goods item, its sale commission and remark.
QList<ListColumn<SupplyGoodEntity>> goods();
// 价格列表: a card type's price and points of a goods item.
QList<ListColumn<GradeGoodPricePriceGradeQueries>> goodsPrices();
// 服务项目价格: a card type's prices and points of a service, the half ones `withHalf`.
QList<ListColumn<PriceEditAllEntity>> servicePrices(bool withHalf);
// A card type's services: the service, its price for commissions and its uses or points.
QList<ListColumn<ServiceCountEntity>> cardServices();
// 会员卡类型管理: a card type and its rules.
QList<ListColumn<CustomerGradeEntity>> cardTypes();
// 房间管理: a room and its remark.
QList<ListColumn<RoomEntity>> rooms();
// 积分兑换's 会员管理: a member, the balance alone as the finance text, the points and both
// debts in their own columns.
QList<ListColumn<CustomerEntity>> pointsExchangeMembers();
// 服务项目管理, 本店服务 and a partner store's services: a service, whether this store gives it
// (`withInStore`), its hours, whether it counts as a round, main or sub-item (`withKind`) and
// its remark.
QList<ListColumn<ServiceItemEntity>> services(bool withInStore, bool withKind);
// 调整顺序和隐藏: a card type's name and whether it is shown.
QList<ListColumn<ObjectItemEntity>> cardTypeOrder();
// 设置不支持的支付方式: a payment type the card type does not take.
QList<ListColumn<ObjectItemEntity>> refusedPayments();

// 本店商品管理: a goods item's stock in the store, its average purchase price and commission.
QList<ListColumn<SupplyExpenseEntity>> storeGoods();

}  // namespace tallora::catalogue_cells
