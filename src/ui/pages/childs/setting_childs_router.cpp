#include "ui/pages/childs/setting_childs_router.h"

#include "core/entity/object_item.h"
#include "core/entity/page_arguments.h"
#include "core/entity/use_instructions_entity.h"
#include "core/entity/zelra/account_entity.h"
#include "core/entity/zelra/feedback_entity.h"
#include "core/entity/zelra/sys_notice_entity.h"
#include "core/entity/zelra/wx_menu_entity.h"
#include "core/entity/zelra/wx_reply_entity.h"
#include "core/entity/zelto/announcement_entity.h"
#include "core/entity/zelto/charge_activity_entity.h"
#include "core/entity/zelto/customer_entity.h"
#include "core/entity/zelto/customer_grade_entity.h"
#include "core/entity/zelto/employee_item_entity.h"
#include "core/entity/zelto/grade_good_price_entity.h"
#include "core/entity/zelto/leave_entity.h"
#include "core/entity/zelto/loan_entity.h"
#include "core/entity/zelto/payment_entity.h"
#include "core/entity/zelto/room_entity.h"
#include "core/entity/zelto/service_count_entity.h"
#include "core/entity/zelto/service_price_entity.h"
#include "core/entity/zelto/shift_entity.h"
#include "core/entity/zelto/store_offer_activity_entity.h"
#include "core/entity/zelto/supply_entity.h"
#include "core/entity/zelto/supply_good_entity.h"
#include "core/entity/zelto/title_entity.h"
#include "core/entity/zelto/work_entity.h"
#include "ui/pages/offer/offer_activity_data.h"
#include "ui/shell/routers/route_table.h"

namespace tallora {
namespace {

constexpr auto kRequired = RouteArgs::Rule::required;

// The option pages take only the search's key, "searchKey" (none: every option).
void searchKey(const RouteContext&, RouteValues& v) {
  const auto key = v.args<SettingSearchData>().searchKey;
  v.set(QStringLiteral("searchKey"), key ? QVariant(*key) : QVariant());
  v.arguments = QVariant();
}

// The five items one by one: "rule" (a map), "conditionLabel", "pointsLabel", "title"
// (texts or none) and "kind" (an integer or none).
void pointsSettingItems(const RouteContext& c, RouteValues& v) {
  const QVariantList items = v.args<QVariantList>();
  if (items.size() != 5)
    throw RouteError(QStringLiteral("%1: five items expected, %2 given").arg(c.path).arg(items.size()));
  auto optionalText = [&](const QVariant& item) -> QVariant {
    if (!item.isValid() || item.isNull()) return {};
    if (item.metaType() != QMetaType::fromType<QString>())
      throw RouteError(QStringLiteral("%1: a text item expected").arg(c.path));
    return item;
  };
  if (items.at(0).metaType() != QMetaType::fromType<QVariantMap>())
    throw RouteError(QStringLiteral("%1: the first item must be a map").arg(c.path));
  v.set(QStringLiteral("rule"), items.at(0));
  v.set(QStringLiteral("conditionLabel"), optionalText(items.at(1)));
  v.set(QStringLiteral("pointsLabel"), optionalText(items.at(2)));
  v.set(QStringLiteral("title"), optionalText(items.at(3)));
  const QVariant kind = items.at(4);
  if (!kind.isValid() || kind.isNull()) {
    v.set(QStringLiteral("kind"), QVariant());
  } else {
    bool ok = false;
    const qint64 k = kind.toLongLong(&ok);
    if (!ok || kind.metaType() == QMetaType::fromType<QString>())
      throw RouteError(QStringLiteral("%1: the kind must be an integer").arg(c.path));
    v.set(QStringLiteral("kind"), QVariant::fromValue(k));
  }
  v.arguments = QVariant();
}

const QList<RouteKey> kViewMode = {fixedValue("action", 2)};

}  // namespace

void SettingChildsRouter::initRouter(Router& router) {
  // In table order; each row names the page it builds (page_factories.h).
  RouteTable t(router);
  // Store list, store management and notices.
  t.add("/ThemeMain", "ThemePage");
  t.add("StoreMain", "StoreMainPage", {boolKey("select"), boolKey("all", true)});
  t.add("/StoreManager", "StoreManagerMainPage");
  t.add("/AnnouncementList", "AnnouncementMainPage");
  t.add("/AnnouncementEdit", "AnnouncementEditPage", {intKey("action")}, objectArgs<AnnouncementEntity>());
  t.add("/AddMinusItemList", "AddMinusItemPage");
  t.add("/AddMinusItemEdit", "AddMinusItemsEditPage", {intKey("action")}, objectArgs<AddMinusItemEntity>());
  t.add("/SysNoticeList", "SysNoticeMainPage");
  t.add("/SysNoticeContent", "SysNoticeChildPage", {},
        {RouteArgs::Rule::noneWhenAbsent, {routeTypeName<SysNoticeEntity>()}, {}});
  // Member card types.
  t.add("/CustomerMainList", "CustomerCardMainPage");
  t.add("/CustomerTypeEdit", "CustomerGradeEditPage", {intKey("action")}, objectArgs<CustomerGradeEntity>());
  // The page takes the record's title, its type (1 when unset), its list and the mode.
  t.add("/CustomerServiceEdit", "CustomerServiceMainPage", {intKey("action")}, namedObject("PriceEditEntity", kRequired));
  t.add("/CustomerAddServiceList", "CustomerServiceCountPage", {intKey("action")}, requiredList<ServiceCountEntity>());
  t.add("/CustomerAddServiceEdit", "CustomerServiceCountEditPage", {intKey("action")},
        namedObject("GradeOnceCardWithArguments"));
  t.add("/CustomerCardAllList", "CustomerSortPage");
  t.add("CustomerGradePaytypeList", "CustomerGradePayTypePage", {}, objectArgs<CustomerGradeEntity>());
  t.add("CustomerTimeCardServiceList", "CustomerTimeCardServicePage", {intKey("action")}, requiredList<QString>());
  // Recharge activities and time-slot offers.
  t.add("/RechargeActivityMain", "RechargeActivityMainPage", {boolKey("sort"), boolKey("select")});
  t.add("/RechargeActivityEdit", "RechargeActivityEditPage", {intKey("action")}, objectArgs<ChargeActivityEntity>());
  t.add("/RechargeActivityServiceList", "RechargeActivityServiceMainPage", {intKey("action")},
        namedObject("ChargeActivityServiceArguments"));
  t.add("/RechargeActivityServiceEdit", "RechargeActivityServiceEditPage", {},
        namedObject("ChargeActivityServiceArguments"));
  t.add("/RechargeActivityCopy", "RechargeActivityCopyPage");
  t.add("/CardDeductEdit", "CardDeductEditPage");
  t.add("/OfferActivityMain", "OfferActivityMainPage");
  t.add("/OfferActivityEdit", "OfferActivityEditPage", {intKey("action"), textKey("ids")},
        objectArgs<StoreOfferActivityEntity>());
  t.add("/OfferActivityRulesMain", "OfferActivityRulesMainPage", {intKey("action")},
        objectArgs<OfferActivityRulesArguments>());
  t.add("/OfferActivityRulesEdit", "OfferActivityRulesEditPage", {}, objectArgs<StoreOfferRuleItemEntity>());
  t.add("/OfferActivityRulesMultipleEdit", "OfferActivityRulesMultipleEditPage");
  t.add("/OfferActivityEnableMain", "OfferActivityEnableMainPage");
  // Partner stores.
  t.add("/AliasStoreMain", "AliasStoreMainPage");
  t.add("/AliasStoreServiceMain", "AliasStoreServicePricePage", {intKey("aliasId")}, textArgs());
  // The page takes the record's title and list besides the two ids.
  t.add("/AliasStorePriceEdit", "AliasPriceEditPage", {intKey("serviceId"), intKey("bossId")},
        namedObject("PriceEditEntity"));
  // Services and payment types.
  t.add("/StoreServiceMain", "StoreServiceMainPage");
  t.add("/PaymentTypeMain", "PayTypeMainPage");
  t.add("PaymentTypeEdit", "PaymentEditPage", {intKey("action")}, objectArgs<PaymentEntity>());
  t.add("PaymentPriceMain", "PaymentPriceMainPage", {intKey("action")}, listArgs<ServicePriceEntity>());
  t.add("PaymentPriceEdit", "PaymentPriceEditPage", {}, namedObject("PaymentServicePriceArguments"));
  t.add("PaymentSort", "PaymentSortPage");
  t.add("PaymentCopy", "PaymentCopyPage");
  // Join applications and the turn queue.
  t.add("ApplicationMain", "EmployeeApplicationMainPage");
  t.add("TurnQueueMain", "TurnQueueEditPage");
  t.add("TurnRefEmployeeMain", "TurnRefEmployeeSortPage");
  t.add("TurnRefEmployeeSelect", "TurnRefEmployeeAddMainPage", {}, listArgs<qint64>());
  // Hand tokens, rooms and goods.
  t.add("TokenMain", "TokenMainPage");
  t.add("TokenMultipleAdd", "TokenMultipleEditPage");
  t.add("RoomMain", "RoomMainPage");
  t.add("RoomEdit", "RoomEditPage", {intKey("action")}, objectArgs<RoomEntity>());
  t.add("BedEdit", "BedEditPage", {intKey("action")}, objectArgs<WorkBedEntity>());
  t.add("RoomQr", "RoomQrPage", {}, requiredObject<RoomEntity>());
  t.add("GoodsMain", "GoodsMainPage");
  t.add("GoodsEdit", "GoodsEditPage", {intKey("action")}, objectArgs<SupplyGoodEntity>());
  t.add("GoodsPriceMain", "GoodsPricePage", {}, namedObject("GoodsPriceArguments"));
  t.add("GoodsGradePriceEdit", "GoodsGradePriceEditPage", {intKey("action"), intKey("type")},
        namedObject("GoodsPriceArguments"));
  t.add("GoodsPriceEdit", "GoodsPriceEditPage", {}, objectArgs<GradeGoodPricePriceGradeQueries>());
  t.add("StoreGoodsMain", "StoreGoodsMainPage");
  t.add("StoreGoodsPurchase", "StoreGoodsPurchasePage", {}, objectArgs<SupplyExpenseEntity>());
  // Data recovery.
  t.add("DataRecoveryMain", "DataRecoveryMainPage");
  t.add("DataRecoveryList", "DataRecoveryListPage", {intKey("id")});
  // The WeChat reservation shop.
  t.add("WechatAppointment", "WechatAppointMainPage");
  t.add("WechatEmployeeSubscribe", "WeChatEmployeeSubscribePage");
  t.add("WechatEmployeeSetting", "WeChatEmployeeSettingEditPage");
  t.add("WehchatEmployeeServiceSubscribe", "WeChatEmployeeSettingServiceSubscribePage", {}, listArgs<qint64>());
  t.add("WehchatEmployeeTags", "WeChatEmployeeSettingTagsPage", {}, listArgs<QString>());
  t.add("ImageShow", "ImagePage", {intKey("action")}, objectArgs<ObjectItemEntity>());
  t.add("WechatStoreSetting", "WeChatStoreSettingEditPage");
  t.add("WechatMpWheel", "WechatMpWheelMainPage");
  t.add("WechatShareSetting", "WeChatShareEditPage");
  t.add("WechatChargeActivityMain", "WechatChargeActivityMainPage");
  t.add("WechatChargeActivityEdit", "WechatChargeActivityEditPage", {intKey("action")}, namedObject("WxhActivityEntity"));
  t.add("WechatCouponMain", "WechatCouponMainPage");
  t.add("WechatCouponEdit", "WechatCouponEditPage", {intKey("action")}, namedObject("WxhCouponEntity"));
  t.add("WechatPayTypeEdit", "WeChatPayTypeEditPage");
  t.add("WechatReservationRemarkMain", "WechatReservationRemarkPage");
  t.add("WechatCommentMain", "WechatCommentPage");
  t.add("WechatReservationMain", "WeChatReservationEditPage");
  t.add("WechatGradeCardTermMain", "WechatGradeCardTermMainPage");
  t.add("WechatGradeCardTermEdit", "WechatGradeCardTermEditPage", {intKey("action")}, objectArgs<CustomerGradeEntity>());
  t.add("WechatUserAgreementMain", "WeChatChargeAgreementEditPage");
  t.add("WechatServiceSubscribeMain", "WeChatServiceSubscribePage");
  t.add("WechatQrCode", "WxQrCodePage");
  // Store option pages and the WeChat official account; "searchKey" is the search's key.
  const RouteArgs search = objectArgs<SettingSearchData>();
  t.add("SettingCustomerTipMain", "SettingCustomerTipEditPage", {}, search, searchKey);
  t.add("SettingCustomerValidMain", "SettingCustomerValidEditPage", {}, search, searchKey);
  t.add("SettingCustomerOperationMain", "SettingCustomerOperationEditPage", {}, search, searchKey);
  t.add("SettingCustomerNotifyMain", "SettingCustomerNotifyEditPage", {}, search, searchKey);
  t.add("SettingWorkOrderMain", "SettingWorkOrderEditPage", {}, search, searchKey);
  t.add("SettingPrinterMain", "SettingPrintEditPage", {}, search, searchKey);
  t.add("SettingVoiceMain", "SettingVoiceEditPage", {}, search, searchKey);
  t.add("SettingOtherMain", "SettingOtherEditPage");
  t.add("SettingKeyCodeMain", "SettingKeyCodeEditPage", {}, search, searchKey);
  t.add("SettingBaseMain", "SettingBasicEditPage", {}, search, searchKey);
  t.add("RemoteSettingMain", "SettingRemoteEditPage", {}, search, searchKey);
  t.add("SettingDisplayMain", "SettingDisplayMainPage", {}, search, searchKey);
  t.add("SettingDisplayEdit", "SettingDisplayEditPage", {intKey("type")});
  t.add("SettingWxMain", "SettingWxEditPage", {}, search, searchKey);
  t.add("SettingWxAutoReply", "WxAutoReplyMainPage");
  t.add("SettingWxAutoReplyEdit", "WxAutoReplyEditPage", {intKey("action")}, objectArgs<WxReplyEntity>());
  t.add("SettingWxMenuMain", "WxMenuEditPage");
  t.add("SettingCustomWxMenu", "WxCustomMenuEditPage", {intKey("action")}, objectArgs<WxMenuMenuButton>());
  // The store-settings hub, staff titles and commission schemes. The per-service schemes
  // take the record, the service id and name stored in it, and the mode.
  t.add("/StoreSetting", "StoreSettingPage");
  t.add("/PositionSetting", "EmployeeTitleMainPage");
  t.add("/AddPosition", "AddPositionEditPage", {intKey("action")}, objectArgs<TitleEntity>());
  t.add("/AddPerladder", "AddLadderPage", {intKey("action"), requiredText("per"), boolKey("isPointsLadder")},
        mapArgs());
  t.add("/AllServiceLadderDeductEditPage", "AllServiceLadderDeductEditPage", {intKey("action")},
        objectArgs<DeductEntity>());
  t.add("/RatioPairDectForPrice", "RatioPairDeductEditPage", {intKey("action")}, objectArgs<DeductEntity>());
  t.add("/FixedDeDuctPerService", "FixedDeductPerServicePage", {intKey("action")}, objectArgs<DeductEntity>());
  t.add("/RatioDeductPerService", "RatioDeductPerServicePage", {intKey("action")}, objectArgs<DeductEntity>());
  t.add("/LadderDeductPerservice", "LadderDeductPerServiceEditPage", {requiredText("per"), intKey("action")},
        objectArgs<DeductEntity>());
  t.add("/AddDeductPerHour", "FixPerHourDeductEditPage", {intKey("action")}, objectArgs<DeductEntity>());
  t.add("/AddRatioDeductPrice", "RatioDeductServiceEditPage", {intKey("action")}, objectArgs<DeductEntity>());
  t.add("/serviceDetail", "ServicePage", {intKey("action"), intKey("type")}, requiredObject<DeductEntity>());
  // Attendance.
  t.add("/AttendanceManage", "Attendance");
  t.add("/leaveManage", "EmployeeAttendancePage");
  t.add("/balanceManage", "BalanceManagePage");
  t.add("/leaveManageEdit", "EmployeeAttendanceEditPage", {intKey("action")}, objectArgs<LeaveEntity>());
  t.add("/addWorkTime", "AddWorkPage");
  t.add("/addWorkTimeEdit", "AddworkEditPage", {intKey("action")}, objectArgs<WorkAddtimeEntity>());
  t.add("/addPointsSetting", "AddPointsSettingPage", {intKey("action")}, requiredObject<QVariantList>(),
        pointsSettingItems);
  t.add("/leaveEdit", "LeaveEditPage", {intKey("action")}, mapArgs());
  t.add("/attendanceSetting", "AttendanceSettingPage", kViewMode);
  t.add("/shiftManage", "CircleDayMainPage");
  t.add("/attendanceRecord", "AttendanceRecordPage");
  t.add("/addTimeSettingEdit", "AddTimeEditPage", {intKey("action")}, objectArgs<ShiftEntity>());
  t.add("/workQueueEdit", "WorkQueueEditPage", {intKey("action")}, objectArgs<CircleEntity>());
  t.add("/empQueueEdit", "EmployeeQueueEditPage", {intKey("action")}, objectArgs<EmployeeItemEntity>());
  // Branch stores, accounts and permissions.
  t.add("/branchManage", "BranchShopManage", {intKey("cloudId")});
  t.add("/branchManageEdit", "BranchShopEditPage", {intKey("action"), boolKey("firstCreate")},
        namedObject("StoreEntity"));
  t.add("/accountantManage", "AccountantManage");
  t.add("/shopLeaderManage", "ShopleaderManage");
  t.add("/accountantManageEdit", "AccountantManageEditPage", {intKey("action")}, objectArgs<EmployeeItemEntity>());
  t.add("/shopLeaderManageEdit", "ShopLeaderEditPage", {intKey("action")}, objectArgs<EmployeeItemEntity>());
  t.add("/authManage", "AuthManageMainPage", kViewMode);
  t.add("/pointsManage", "PointsManagePage", kViewMode);
  t.add("/searchMode", "SearchModeSettingPage", kViewMode);
  t.add("/deductMode", "DeductModeSettingPage", kViewMode);
  // Business money, export and import, help, the account and the goods-sale counter.
  t.add("/businessSearch", "BusinessSearchPage");
  t.add("/businessSearchExtract", "BusinessSearchEditPage", {}, objectArgs<EmployeeItemEntity>());
  t.add("/exportTlqData", "ExportTlqPage", kViewMode);
  t.add("/imporData", "ImportDataPage", kViewMode);
  t.add("/softwareUpdateLog", "SoftWareUpdateLog");
  t.add("/tlqInfo", "TlqInfoPage", kViewMode);
  t.add("/contactUs", "ContactUsPage", kViewMode);
  t.add("/feedBackSummary", "FeedBackPage");
  t.add("/goodsSelling", "GoodsSellingPage", kViewMode);
  t.add("/pointsExchange", "GoodPointsExchangePage", {boolKey("goodsSelling")});
  t.add("/pointsExchange2", "GoodsPointsExchangePage1", kViewMode, objectArgs<CustomerEntity>());
  t.add("/goodDetail", "GoodDetailEditPage", {boolKey("pointsEx"), intKey("action"), intKey("selectGradeId")},
        objectArgs<SupplyExpenseEntity>());
  t.add("/feedBackContinue", "FeedBackPage1", {}, objectArgs<FeedbackEntity>());
  t.add("/myInfo", "MyInfoEditPage", kViewMode);
  t.add("/accountLog", "AccountLogPage");
  t.add("/changeLoginCode", "ChangeLoginCodePage", kViewMode);
  t.add("/forgetPassword", "ForgetPasswordPage", kViewMode, textArgs());  // the phone number typed so far
  t.add("/workDetailOrder", "WorkOrderPage");
  t.add("BlePrinterSetting", "BlePrinterSettingPage");
  t.add("BleInputSetting", "BleInputSettingPage");
  t.add("/setAuthEmergency", "SetSecurePhonePage", kViewMode, objectArgs<AccountEntity>());
  // Its callers pass the signed-in account, which the page does not take.
  t.add("/changLoginAuth", "ChangeAuthPhoneCodePage", kViewMode, droppedArgs());
  t.add("/useInstruction", "UseInstructionsMainPage");
  t.add("/useInstructionEdit", "UseInstructionsEditPage", {intKey("action")}, objectArgs<UseInstructionsFunctionsItem>());
  t.add("/handCardStatus", "TokenStatusMainPage");
  t.add("/shopFinanceRecord", "StoreFinancePage");
}

}  // namespace tallora
