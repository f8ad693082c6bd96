#include "ui/pages/childs/home_childs_router.h"

#include "core/entity/address_info.h"
#include "core/entity/page_arguments.h"
#include "core/entity/zelra/wx_broadcast_entity.h"
#include "core/entity/zelra/wx_kf_entity.h"
#include "core/entity/zelto/balance_entity.h"
#include "core/entity/zelto/cases_entity.h"
#include "core/entity/zelto/consume_entity.h"
#include "core/entity/zelto/customer_entity.h"
#include "core/entity/zelto/customer_transfer_arguments.h"
#include "core/entity/zelto/employee_item_entity.h"
#include "core/entity/zelto/loan_entity.h"
#include "core/entity/zelto/reservation_entity.h"
#include "core/entity/zelto/room_entity.h"
#include "core/entity/zelto/service_item_entity.h"
#include "core/entity/zelto/supply_entity.h"
#include "core/entity/zelto/work_order_detail_entity.h"
#include "core/entity/zelto/work_order_entity.h"
#include "core/eventbus/events.h"
#include "core/global/global_info.h"
#include "ui/pages/default/developer_pages.h"
#include "ui/shell/routers/route_table.h"

namespace tallora {
namespace {

QString s(const char* text) { return QString::fromUtf8(text); }

std::optional<qint64> decimal(const RouteContext& c, const QString& key, const QString& text) {
  bool ok = false;
  const qint64 v = text.trimmed().toLongLong(&ok, 10);
  if (!ok) throw RouteError(QStringLiteral("%1: \"%2\" is not a whole number").arg(c.path, key));
  return v;
}

// The hand token of "tokenId" (the first cached one with that id) and the room of "roomId"
// (absent: 0; empty: none).
void workOrderTokenAndRoom(const RouteContext& c, RouteValues& v) {
  const QString tokenKey = s("tokenId");
  if (c.params.contains(tokenKey)) {
    const QString text = c.text(tokenKey);
    if (!text.trimmed().isEmpty()) {
      const qint64 id = *decimal(c, tokenKey, text);
      auto order = v.args<WorkOrderEntity>();
      for (const WorkTokenEntity& token : GlobalInfo::tokens) {
        if (token.id && *token.id == id) {
          order.token = token;
          v.arguments = QVariant::fromValue(order);
          break;
        }
      }
    }
  }
  const QString roomKey = s("roomId");
  if (!c.params.contains(roomKey))
    v.set(roomKey, QVariant::fromValue<qint64>(0));
  else if (c.text(roomKey).isEmpty())
    v.set(roomKey, QVariant());
  else
    v.set(roomKey, QVariant::fromValue(*decimal(c, roomKey, c.text(roomKey))));
}

// A list of rows gives the list and a new row; a row gives itself and an empty list.
void workOrderServiceRows(const RouteContext&, RouteValues& v) {
  if (const auto list = v.argsIfAny<QList<WorkOrderDetailEntity>>()) {
    v.set(s("list"), QVariant::fromValue(*list));
    v.arguments = QVariant::fromValue(WorkOrderDetailEntity{});
  } else {
    v.set(s("list"), QVariant::fromValue(QList<WorkOrderDetailEntity>{}));
    v.arguments = QVariant::fromValue(v.args<WorkOrderDetailEntity>());
  }
}

// With "search" true the arguments are search parameters ("searchText", "criteria"), else
// the bill, which a pick of selectType 2 never gets.
void customerMainArguments(const RouteContext& c, RouteValues& v) {
  const QVariant passed = v.arguments;
  auto expect = [&](QMetaType type) {
    if (passed.isValid() && passed.metaType() != type)
      throw RouteError(QStringLiteral("%1: arguments object of type %2, expected %3")
                           .arg(c.path, QString::fromUtf8(passed.metaType().name()), QString::fromUtf8(type.name())));
  };
  v.arguments = QVariant();
  if (v.flag(s("search"))) {
    expect(QMetaType::fromType<CustomerSearchParams>());
    const auto params = passed.isValid() ? passed.value<CustomerSearchParams>() : CustomerSearchParams{};
    v.set(s("searchText"), params.searchText.value_or(QString()));
    v.set(s("criteria"), params.criteria ? QVariant(*params.criteria) : QVariant());
    return;
  }
  v.set(s("searchText"), QString());
  v.set(s("criteria"), QVariant());
  if (v.integer(s("selectType")) == 2) return;
  expect(QMetaType::fromType<ConsumeEntity>());
  v.arguments = passed.isValid() ? passed : QVariant::fromValue(ConsumeEntity{});
}

// A member gives a new case for them ("customer"); a case gives itself; anything else a
// new case.
void casesEditArguments(const RouteContext&, RouteValues& v) {
  if (const auto customer = v.argsIfAny<CustomerEntity>()) {
    v.set(s("customer"), QVariant::fromValue(*customer));
    v.arguments = QVariant::fromValue(CasesEntity{});
    return;
  }
  v.set(s("customer"), QVariant());
  v.arguments = QVariant::fromValue(v.args<CasesEntity>());
}

// A member's bill is always checked out as type 1.
void consumeEditType(const RouteContext&, RouteValues& v) {
  if (v.args<ConsumeEntity>().customerId > 0) v.set(s("type"), QVariant::fromValue<qint64>(1));
}

RouteArgs orAny(RouteArgs a, QList<QByteArray> more) {
  a.types += more;
  return a;
}

}  // namespace

void HomeChildsRouter::initRouter(Router& router) {
  // In table order; each row names the page it builds (page_factories.h).
  RouteTable t(router);
  // Routes 1 to 27.
  t.add("/InputTextAction", "InputTextActionPage", {}, requiredObject<InputTextPageArgumentsData>());
  t.add("/QuickSearchMain", "QuickSearchMainPage");
  t.add("/MultipleSelect", "MultipleSelectPage", {}, requiredObject<MultipleSelectPageArgumentsData>());
  t.add("/AddressSelect", "AddressSelectPage");
  t.add("/ServiceMain", "ServiceMainPage");
  t.add("/yuYueShouPai", "AppointTokenPage");
  t.add("/updateBvQueue", "BvQueueStateUpdatePage");
  t.add("/TimeSettingPage", "TimeSettingPage");
  t.add("/WorkQueueSettingPage", "WorkQueueSettingPage");
  t.add("/EmpQueueSettingPage", "EmpQueueSettingPage");
  t.add("/QueueExchangeSettingPage", "QueueExchangeSettingPage");
  t.add("/updateBvQueueDetail", "BvQueueUpdateDetailPage", {}, listArgs<EmployeeItemEntity>());
  t.add("/ServiceEdit", "ServiceEditPage", {requiredInt("action")}, objectArgs<ServiceItemEntity>());
  t.add("/BvUpdateService", "BvTokenChangeServicePage", {}, objectArgs<AppointProEntity>());
  t.add("/EmployeeMain", "EmployeeMainPage", {boolKey("select"), intKey("targetstoreid")});
  t.add("/EmployeeEdit", "EmployeeEditPage", {requiredInt("action")}, objectArgs<EmployeeItemEntity>());
  t.add("EmployeeSort", "EmployeeSortPage");
  t.add("/EmployeeBindService", "EmployeeBindServicePage", {}, objectArgs<EmployeeItemEntity>());
  t.add("EmployeeCrossAdd", "EmployeeCrossAddPage");
  t.add("/PriceMainEdit", "ServicePriceMainEditPage", {requiredInt("action"), boolKey("alongHalf")},
        namedList("PriceEditAllEntity", RouteArgs::Rule::required));
  t.add("/CustomerGradePriceEdit", "CustomerGradePriceEditPage", {requiredInt("action"), intKey("type")},
        namedList("PriceEditAllEntity", RouteArgs::Rule::required));
  t.add("/PriceEdit", "ServicePriceEditPage", {requiredInt("action"), boolKey("alongHalf")},
        namedObject("PriceEditAllEntity", RouteArgs::Rule::required));
  // Values: "customerId", "action", "isBvBatch", "fromReserve", "roomId" (none for an empty
  // value); the order's token is set from "tokenId".
  t.add("/WorkWorkEdit", "WorkOrderEditPage",
        {intKey("customerId"), intKey("action"), boolKey("isBvBatch"), boolKey("fromReserve")},
        objectArgs<WorkOrderEntity>(), workOrderTokenAndRoom);
  t.add("/BvWorkWorkEdit", "BvWorkOrderEditPage", {intKey("action")}, objectArgs<WorkTokenEntity>());
  t.add("/ReserveAddService", "ReserveAddServicePage1", {intKey("action")}, objectArgs<WorkOrderDetailEntity>());
  // The arguments become the row; "list" holds the list of rows.
  t.add("/WorkOrderAddService", "WorkOrderAddServicePage",
        {intKey("action"), intKey("roomId"), intKey("employeeId"), boolKey("fromReserve"), jsonBool("isAdd"),
         jsonBool("changeAdd"), jsonBool("batchChange"), jsonBool("addService"), jsonBool("create"),
         jsonBool("mutiChoose"), strictJsonBool("onceCardReservation"), jsonBool("roomAdd")},
        orAny(objectArgs<WorkOrderDetailEntity>(), {routeTypeName<QList<WorkOrderDetailEntity>>()}),
        workOrderServiceRows);
  t.add("/WorkOrderAddBvService", "WorkOrderBvAddServicePage");
  // Routes 28 to 54.
  t.add("/WorkOrderAddBvMutiService", "WorkOrderBvMutiAddServicePage", {intKey("action")},
        listOrNone<AppointProEntity>());
  t.add("/WorkOrderAddGoods", "WorkOrderAddGoodsPage", {intKey("action"), intKey("gradeId")},
        objectArgs<WorkOrderDetailEntity>());
  t.add("/RemoteMain", "RemoteMainPage");
  t.add("/WorkOrderMain", "WorkOrderMainPage", {intKey("customerId")});
  t.add("/CustomerEdit", "CustomerEditPage", {intKey("action"), boolKey("oldNew")}, objectArgs<CustomerEntity>());
  t.add("/CustomerCreateAndCharge", "CustomerCreateAndChargePage");
  // Values: the fourteen keys, then "searchText" and "criteria" (none without search); the
  // arguments are the bill, or none.
  t.add("/CustomerMain", "CustomerMainPage",
        {intKey("selectType"), boolKey("notOnceCard"), boolKey("consume"), boolKey("charge"), boolKey("boss"),
         boolKey("search"), boolKey("needCheckPasswd"), boolKey("removeOnceCard"), boolKey("onlyOnceCard"),
         boolKey("goodsSelling"), boolKey("emptyBack"), intKey("orderId"), intKey("orderItemId"),
         intKey("withoutId")},
        anyArgs(), customerMainArguments);
  t.add("/CustomerSeniorSearch", "CustomerSeniorSearchPage", {boolKey("search")});
  t.add("/CustomerMassSmsLog", "CustomerMassSmsLogPage");
  // The page gets the entry only when its id is set and not 0.
  t.add("/CustomerMassSms", "CustomerMassSmsPage", {}, namedObject("SMSExamineLogEntity"));
  t.add("/WxKfUserMain", "WxKfMainPage");
  t.add("/WxKfMessageMain", "WxKfMessagePage", {textKey("openId")}, objectArgs<WxKfUserEntity>());
  t.add("/WxMarketingList", "WxKfMarketingListPage");
  t.add("/WxMaketingEdit", "WxKfMarketingEditPage", {intKey("action")}, objectArgs<WxBroadcastEntity>());
  t.add("/CasesMain", "CasesMainPage", {}, objectArgs<CustomerEntity>());
  // The arguments become the case; "customer" the member, or none.
  t.add("/CasesEdit", "CasesEditPage", {intKey("action")}, anyArgs(), casesEditArguments);
  t.add("/CasesLog", "CasesLogPage", {intOrNone("caseId")});
  t.add("/ReservationMain", "ReservationMainPage", {}, objectArgs<ReservationEvent>());
  t.add("/updateBvBgColor", "BgColorPage");
  t.add("/ReservationRecord", "ReservationRecordMainPage", {intKey("rid")});
  t.add("/ReservationRefuseMain", "ReservationRefuseMainPage", {intKey("action")});
  t.add("/ReservationAddService", "ReservationAddServicePage", {intKey("action"), intKey("count", 1)},
        objectArgs<ReservationDataEntity>());
  t.add("/ReservationDealState", "ReservationDealStatePage", {}, objectArgs<ReservationEntity>());
  t.add("/ReservationEdit", "ReservationEditPage", {intKey("action")}, objectArgs<ReservationEntity>());
  t.add("/ReservationPayInfo", "ReservationPayInfoPage", {}, objectArgs<ReservationEntity>());
  // The arguments: the member, or a transfer whose password the linked PC took.
  RouteArgs customerInfoArgs = objectArgs<CustomerEntity>();
  customerInfoArgs.types << routeTypeName<CustomerTransferArguments>();
  t.add("/CustomerInfo", "CustomerInfoPage", {intKey("action"), intKey("type"), boolKey("onlyBackMoney")},
        customerInfoArgs);
  t.add("/SmsTemplateMain", "SmsTemplatePage");
  // Routes 55 to 81.
  if (developerPagesBuilt()) {
    t.add("/TemplateMain", "TemplateMainPage");
    t.add("/TemplateEdit", "TemplateEditPage", {intKey("action")}, objectArgs<ServiceItemEntity>());
  }
  t.add("/TempConsumeEdit", "TempConsumeEditPage", {intKey("action")}, objectArgs<ConsumeEntity>());
  t.add("/TempConsumeAdd", "TempConsumeAddPage");
  t.add("/ConsumeEdit", "ConsumeEditPage",
        {intKey("action"), intKey("model"), intKey("orderId"), intKey("orderItemId"), intKey("orderTime"),
         intKey("reservationId"), boolKey("boss"), boolKey("fromCustomerManager"), boolKey("hideDelete"),
         boolKey("noPassword"), intKey("type")},
        objectArgs<ConsumeEntity>(), consumeEditType);
  // Without arguments the page gets a new detail line and an empty list of ids.
  t.add("/ConsumeAddService", "ConsumeAddServicePage",
        {intKey("action"), boolKey("deletable", true), intKey("editType"), boolKey("onceCard")},
        namedObject("AddServiceBindData"));
  t.add("/ConsumeAddGoods", "ConsumeAddGoodsPage", {intKey("action")}, objectArgs<SupplyDetailEntity>());
  t.add("/ConsumeOnceCardEdit", "ConsumeOnceCardEditPage",
        {intKey("action"), intKey("orderId"), intKey("reservationId"), intKey("model"), intKey("orderItemId"),
         boolKey("boss"), boolKey("fromCustomerManager"), boolKey("pay")},
        objectArgs<ConsumeEntity>());
  t.add("/ChargeActivityAdd", "CustomerChargeAddPage", {intKey("customerId"), intKey("tag")});
  t.add("/LoanMain", "LoanMainPage");
  t.add("/LoanEdit", "LoanEditPage", {intKey("action")}, objectArgs<LoanEntity>());
  t.add("/PayrollMain", "PayRollMainPage", {intKey("month")}, namedList("AuditEmployeeEntity"));
  t.add("/PayrollDetail", "PayRollLookPage", {boolKey("total"), intKey("month"), intKey("index")},
        namedObject("AuditEmployeeEntity"));
  t.add("/PayrollRecord", "PayRollRecordPage", {intKey("month"), intKey("index"), intKey("type")},
        namedObject("PayRollItemData"));
  t.add("/PayrollRecordEdit", "PayRollRecordEditPage", {intKey("action")}, namedObject("PayRollRecordEditData"));
  t.add("/GroupCardAdd", "GroupCardAddPage");
  t.add("/DutyMain", "DutyMainPage");
  t.add("RoomStatusMain", "RoomStatusMainPage");
  t.add("/BalanceList", "BalanceMainPage", {boolKey("checkItem")});
  t.add("/BalanceEdit", "BalanceEditPage", {intKey("action")}, objectArgs<BalanceItemEntity>());
  t.add("/BalanceItemAdd", "BalanceItemAddPage", {intKey("action")}, objectArgs<BalanceItemEntity>());
  t.add("/IAmBoss", "BossMainPage");
  t.add("/customerToday", "CustomerTodayPage");
  t.add("/sendSmsToCustomer", "SendSmsToCustomerPage", {}, requiredList<CustomerEntity>());
  t.add("/selectAddress", "SelectAddressPage", {boolKey("requestGeocode")}, objectArgs<AddressInfo>());
  t.add("/selectAddressPcc", "SelectAddressPccPage", {intKey("id"), intKey("type")}, objectArgs<AddressInfo>());
  t.add("/signatureMain", "SignatureEditPage");
}

}  // namespace tallora
