#include "ui/pages/childs/home_childs_router.h"

#include "ui/pages/childs/search/quick_search_main_page.h"

namespace tallora {

void HomeChildsRouter::initRouter(Router& router) {
  // In table order; a page not built yet opens the shared placeholder. Each comment names
  // the page the route opens.
  const RouteHandler p = Router::pending();
  router.define(QStringLiteral("/InputTextAction"), p);  // InputTextActionPage
  router.define(QStringLiteral("/QuickSearchMain"), [](const RouteContext&) -> QWidget* { return new QuickSearchMainPage(); });
  router.define(QStringLiteral("/MultipleSelect"), p);  // MultipleSelectPage
  router.define(QStringLiteral("/AddressSelect"), p);  // AddressSelectPage
  router.define(QStringLiteral("/ServiceMain"), p);  // ServiceMainPage
  router.define(QStringLiteral("/yuYueShouPai"), p);  // AppointTokenPage
  router.define(QStringLiteral("/updateBvQueue"), p);  // BvQueueStateUpdatePage
  router.define(QStringLiteral("/TimeSettingPage"), p);  // TimeSettingPage
  router.define(QStringLiteral("/WorkQueueSettingPage"), p);  // WorkQueueSettingPage
  router.define(QStringLiteral("/EmpQueueSettingPage"), p);  // EmpQueueSettingPage
  router.define(QStringLiteral("/QueueExchangeSettingPage"), p);  // QueueExchangeSettingPage
  router.define(QStringLiteral("/updateBvQueueDetail"), p);  // BvQueueUpdateDetailPage
  router.define(QStringLiteral("/ServiceEdit"), p);  // ServiceEditPage
  router.define(QStringLiteral("/BvUpdateService"), p);  // BvTokenChangeServicePage
  router.define(QStringLiteral("/EmployeeMain"), p);  // EmployeeMainPage
  router.define(QStringLiteral("/EmployeeEdit"), p);  // EmployeeEditPage
  router.define(QStringLiteral("EmployeeSort"), p);  // EmployeeSortPage
  router.define(QStringLiteral("/EmployeeBindService"), p);  // EmployeeBindServicePage
  router.define(QStringLiteral("EmployeeCrossAdd"), p);  // EmployeeCrossAddPage
  router.define(QStringLiteral("/PriceMainEdit"), p);  // ServicePriceMainEditPage
  router.define(QStringLiteral("/CustomerGradePriceEdit"), p);  // CustomerGradePriceEditPage
  router.define(QStringLiteral("/PriceEdit"), p);  // ServicePriceEditPage
  router.define(QStringLiteral("/WorkWorkEdit"), p);  // WorkOrderEditPage
  router.define(QStringLiteral("/BvWorkWorkEdit"), p);  // BvWorkOrderEditPage
  router.define(QStringLiteral("/ReserveAddService"), p);  // ReserveAddServicePage1
  router.define(QStringLiteral("/WorkOrderAddService"), p);  // WorkOrderAddServicePage
  router.define(QStringLiteral("/WorkOrderAddBvService"), p);  // WorkOrderBvAddServicePage
  router.define(QStringLiteral("/WorkOrderAddBvMutiService"), p);  // WorkOrderBvMutiAddServicePage
  router.define(QStringLiteral("/WorkOrderAddGoods"), p);  // WorkOrderAddGoodsPage
  router.define(QStringLiteral("/RemoteMain"), p);  // RemoteMainPage
  router.define(QStringLiteral("/WorkOrderMain"), p);  // WorkOrderMainPage
  router.define(QStringLiteral("/CustomerEdit"), p);  // CustomerEditPage
  router.define(QStringLiteral("/CustomerCreateAndCharge"), p);  // CustomerCreateAndChargePage
  router.define(QStringLiteral("/CustomerMain"), p);  // CustomerMainPage
  router.define(QStringLiteral("/CustomerSeniorSearch"), p);  // CustomerSeniorSearchPage
  router.define(QStringLiteral("/CustomerMassSmsLog"), p);  // CustomerMassSmsLogPage
  router.define(QStringLiteral("/CustomerMassSms"), p);  // CustomerMassSmsPage
  router.define(QStringLiteral("/WxKfUserMain"), p);  // WxKfMainPage
  router.define(QStringLiteral("/WxKfMessageMain"), p);  // WxKfMessagePage
  router.define(QStringLiteral("/WxMarketingList"), p);  // WxKfMarketingListPage
  router.define(QStringLiteral("/WxMaketingEdit"), p);  // WxKfMarketingEditPage
  router.define(QStringLiteral("/CasesMain"), p);  // CasesMainPage
  router.define(QStringLiteral("/CasesEdit"), p);  // CasesEditPage
  router.define(QStringLiteral("/CasesLog"), p);  // CasesLogPage
  router.define(QStringLiteral("/ReservationMain"), p);  // ReservationMainPage
  router.define(QStringLiteral("/updateBvBgColor"), p);  // BgColorPage
  router.define(QStringLiteral("/ReservationRecord"), p);  // ReservationRecordMainPage
  router.define(QStringLiteral("/ReservationRefuseMain"), p);  // ReservationRefuseMainPage
  router.define(QStringLiteral("/ReservationAddService"), p);  // ReservationAddServicePage
  router.define(QStringLiteral("/ReservationDealState"), p);  // ReservationDealStatePage
  router.define(QStringLiteral("/ReservationEdit"), p);  // ReservationEditPage
  router.define(QStringLiteral("/ReservationPayInfo"), p);  // ReservationPayInfoPage
  router.define(QStringLiteral("/CustomerInfo"), p);  // CustomerInfoPage
  router.define(QStringLiteral("/SmsTemplateMain"), p);  // SmsTemplatePage
  router.define(QStringLiteral("/TemplateMain"), p);  // TemplateMainPage
  router.define(QStringLiteral("/TemplateEdit"), p);  // TemplateEditPage
  router.define(QStringLiteral("/TempConsumeEdit"), p);  // TempConsumeEditPage
  router.define(QStringLiteral("/TempConsumeAdd"), p);  // TempConsumeAddPage
  router.define(QStringLiteral("/ConsumeEdit"), p);  // ConsumeEditPage
  router.define(QStringLiteral("/ConsumeAddService"), p);  // ConsumeAddServicePage
  router.define(QStringLiteral("/ConsumeAddGoods"), p);  // ConsumeAddGoodsPage
  router.define(QStringLiteral("/ConsumeOnceCardEdit"), p);  // ConsumeOnceCardEditPage
  router.define(QStringLiteral("/ChargeActivityAdd"), p);  // CustomerChargeAddPage
  router.define(QStringLiteral("/LoanMain"), p);  // LoanMainPage
  router.define(QStringLiteral("/LoanEdit"), p);  // LoanEditPage
  router.define(QStringLiteral("/PayrollMain"), p);  // PayRollMainPage
  router.define(QStringLiteral("/PayrollDetail"), p);  // PayRollLookPage
  router.define(QStringLiteral("/PayrollRecord"), p);  // PayRollRecordPage
  router.define(QStringLiteral("/PayrollRecordEdit"), p);  // PayRollRecordEditPage
  router.define(QStringLiteral("/GroupCardAdd"), p);  // GroupCardAddPage
  router.define(QStringLiteral("/DutyMain"), p);  // DutyMainPage
  router.define(QStringLiteral("RoomStatusMain"), p);  // RoomStatusMainPage
  router.define(QStringLiteral("/BalanceList"), p);  // BalanceMainPage
  router.define(QStringLiteral("/BalanceEdit"), p);  // BalanceEditPage
  router.define(QStringLiteral("/BalanceItemAdd"), p);  // BalanceItemAddPage
  router.define(QStringLiteral("/IAmBoss"), p);  // BossMainPage
  router.define(QStringLiteral("/customerToday"), p);  // CustomerTodayPage
  router.define(QStringLiteral("/sendSmsToCustomer"), p);  // SendSmsToCustomerPage
  router.define(QStringLiteral("/selectAddress"), p);  // SelectAddressPage
  router.define(QStringLiteral("/selectAddressPcc"), p);  // SelectAddressPccPage
  router.define(QStringLiteral("/signatureMain"), p);  // SignatureEditPage
}

}  // namespace tallora
