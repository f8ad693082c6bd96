/*
 * Turns a record type known only by its name at run time into code that builds and writes that
 * type. For each listed type, entry() wraps its decoding and its toJson in functions that no
 * longer mention the type, and instance() files them in the shared collection under T::kTypeName.
 * A caller takes a constructor by name, gives it a JsonView and holds the result as a
 * shared_ptr<void>; the encoder found under the same name turns that pointer back into JSON. The
 * record headers are all needed here because each entry instantiates code for the complete type.
 */
#include "core/entity/record_codec.h"

#include "core/entity/base_item_entity.h"
#include "core/entity/date_entity.h"
#include "core/entity/generic_items.h"
#include "core/entity/home_item_entity.h"
#include "core/entity/object_item.h"
#include "core/entity/pagination.h"
#include "core/entity/update_info.h"
#include "core/entity/use_instructions_entity.h"
#include "core/entity/zelra/account_entity.h"
#include "core/entity/zelra/contract_me_entity.h"
#include "core/entity/zelra/feedback_entity.h"
#include "core/entity/zelra/signature_info_entity.h"
#include "core/entity/zelra/sys_notice_entity.h"
#include "core/entity/zelra/umeng_message_entity.h"
#include "core/entity/zelra/wx_boss_entity.h"
#include "core/entity/zelra/wx_broadcast_entity.h"
#include "core/entity/zelra/wx_kf_entity.h"
#include "core/entity/zelra/wx_menu_entity.h"
#include "core/entity/zelra/wx_reply_entity.h"
#include "core/entity/zelto/announcement_entity.h"
#include "core/entity/zelto/application_entity.h"
#include "core/entity/zelto/attendance_entity.h"
#include "core/entity/zelto/audit_employee_entity.h"
#include "core/entity/zelto/audit_recommend_card_employee_entity.h"
#include "core/entity/zelto/balance_entity.h"
#include "core/entity/zelto/cases_entity.h"
#include "core/entity/zelto/cashier_log_entity.h"
#include "core/entity/zelto/charge_activity_entity.h"
#include "core/entity/zelto/commission_entity.h"
#include "core/entity/zelto/consume_detail_entity.h"
#include "core/entity/zelto/consume_entity.h"
#include "core/entity/zelto/customer_entity.h"
#include "core/entity/zelto/customer_grade_entity.h"
#include "core/entity/zelto/employee_item_entity.h"
#include "core/entity/zelto/employee_pay_roll_entity.h"
#include "core/entity/zelto/finance.h"
#include "core/entity/zelto/grade_good_price_entity.h"
#include "core/entity/zelto/leave_entity.h"
#include "core/entity/zelto/loan_entity.h"
#include "core/entity/zelto/login_response_entity.h"
#include "core/entity/zelto/once_card_add_service_entity.h"
#include "core/entity/zelto/once_card_info_entity.h"
#include "core/entity/zelto/once_card_log_entity.h"
#include "core/entity/zelto/payment_entity.h"
#include "core/entity/zelto/reservation_entity.h"
#include "core/entity/zelto/reservation_log_entity.h"
#include "core/entity/zelto/room_entity.h"
#include "core/entity/zelto/secure_log_entity.h"
#include "core/entity/zelto/service_count_entity.h"
#include "core/entity/zelto/service_item_entity.h"
#include "core/entity/zelto/service_price_entity.h"
#include "core/entity/zelto/service_record_entity.h"
#include "core/entity/zelto/shift_entity.h"
#include "core/entity/zelto/store.h"
#include "core/entity/zelto/store_admin_records.h"
#include "core/entity/zelto/store_offer_activity_entity.h"
#include "core/entity/zelto/store_option.h"
#include "core/entity/zelto/supply_entity.h"
#include "core/entity/zelto/supply_good_entity.h"
#include "core/entity/zelto/title_entity.h"
#include "core/entity/zelto/work_entity.h"
#include "core/entity/zelto/work_order_detail_entity.h"
#include "core/entity/zelto/work_order_entity.h"
#include "core/entity/zelto/work_queue_log_entity.h"
#include "core/entity/zelto/wxh_shop_records.h"
#include "core/net/notify_info_entity.h"

namespace tallora {

namespace {

// One type's row before it is filed. It has no template parameter, so rows made for unrelated
// records have one common type and can stand in a single braced list.
struct RegistryLine {
  // Points at a string with static storage (T::kTypeName), so copying the pointer is enough; add()
  // makes its own QString from it.
  const char* name;
  JsonConvertClassCollection::Constructor make;
  // A plain function pointer, which is why the lambda given for it in entry() can't capture
  // anything: the type it works on is fixed by the template argument alone.
  JsonConvertClassCollection::Encoder encode;
};

// Makes the row of record T, which has to offer kTypeName and toJson(). A record that inherits
// these from a base without declaring its own would be filed under the base's name and replace the
// base's functions. Making a row decodes nothing and doesn't touch T's codec, which is built when
// codec() is first called.
template <class T>
RegistryLine entry() {
  // The shared_ptr<void> still destroys a T, since the deleter is fixed when make_shared creates
  // the record. The encoder's cast from void is unchecked: it must get the address of a T made
  // under this same name, not that of another record or of a base part. For example, the
  // "Pagination" constructor given {"page":2,"total":35} yields a record whose encoder writes page
  // 2, total 35 and null for the other four keys.
  return {T::kTypeName,
          [](JsonView j) { return std::static_pointer_cast<void>(std::make_shared<T>(json_detail::recordFrom<T>(j))); },
          [](const void* r) { return static_cast<const T*>(r)->toJson(); }};
}

}  // namespace

// One literal list, in a fixed order, built on first use and never changed afterwards. A
// record that envelopes or stored texts name by type gets its line here.
JsonConvertClassCollection& JsonConvertClassCollection::instance() {
  // The language runs this initialiser once even if several threads arrive together; the others
  // wait until the collection is complete. If it throws, nothing is kept and the next call starts
  // again.
  static JsonConvertClassCollection c = [] {
    // Filled through the private add(), which this lambda may call because it lies inside a member
    // function. Callers outside the class can only read.
    JsonConvertClassCollection r;
    // The elements of a braced list are const, so each row is taken by reference and its
    // constructor is copied, not moved, into add().
    for (const RegistryLine& e : {
             // The order here is the order names() reports. The key is the struct's unqualified
             // name exactly as spelled in its declaration, so renaming a record also changes the
             // name it is looked up by, and texts that carry the old name no longer find it. Two
             // records with the same unqualified name would share one key, and the later line
             // would win. For a type without a line, containsKey() is false, operator[] gives an
             // empty constructor and encoder() gives null.
             entry<BaseItemEntity>(),
             entry<HomeItem>(),
             entry<DatePairEntity>(),
             entry<FinalListItemEntity>(),
             entry<IdNameValueEntity>(),
             entry<ObjectItemEntity>(),
             entry<Pagination>(),
             entry<AccountEntity>(),
             entry<AccountServer>(),
             entry<LoginResponseEntity>(),
             entry<Store>(),
             entry<Finance>(),
             entry<StoreOption>(),
             entry<SMSExamineLogEntity>(),
             entry<OperationLog>(),
             entry<StoreActionLogEntity>(),
             entry<StoreEntity>(),
             entry<ContractMeEntity>(),
             entry<FeedbackEntity>(),
             entry<SignatureInfoEntity>(),
             entry<SysNoticeEntity>(),
             entry<UpdateInfo>(),
             entry<AnnouncementEntity>(),
             entry<UseInstructionsEntity>(),
             entry<UseInstructionsCharacteristic>(),
             entry<UseInstructionsRole>(),
             entry<UseInstructionsCustomer>(),
             entry<UseInstructionsContact>(),
             entry<UseInstructionsFunctions>(),
             entry<UseInstructionsFunctionsItem>(),
             entry<UmengMessageEntity>(),
             entry<UmengMessageExtra>(),
             entry<UmengMessageBody>(),
             entry<WxBossEntity>(),
             entry<WxBroadcastEntity>(),
             entry<WxKfMessageEntity>(),
             entry<WxKfUserEntity>(),
             entry<WxMenuEntity>(),
             entry<WxMenuMenu>(),
             entry<WxMenuMenuButton>(),
             entry<WxReplyEntity>(),
             entry<MpWheelEntity>(),
             entry<WxhActivityEntity>(),
             entry<WxhCouponEntity>(),
             entry<WxhOrderPayEntity>(),
             entry<WxhStoreCommentEntity>(),
             entry<WxhUserAgreementEntity>(),
             entry<NotifyInfoEntity>(),
             entry<BalanceEntity>(),
             entry<BalanceItemEntity>(),
             entry<BalanceSummaryEntity>(),
             entry<BalanceSummaryBalanceItem>(),
             entry<CasesEntity>(),
             entry<CasesLogEntity>(),
             entry<CashierLogEntity>(),
             entry<ChargeActivityEntity>(),
             entry<ConsumeDetailEntity>(),
             entry<ConsumeEntity>(),
             entry<ConsumeRechargeGroupStoreEntity>(),
             entry<CustomerEntity>(),
             entry<CustomerGradeEntity>(),
             entry<CustomerPriceEntity>(),
             entry<GradeGoodPriceEntity>(),
             entry<GradeGoodPricePriceGradeQueries>(),
             entry<HalfPriceInfoEntity>(),
             entry<HalfPriceInfoPrices>(),
             entry<OnceCardInfoEntity>(),
             entry<OnceCardLogEntity>(),
             entry<PaymentEntity>(),
             entry<SecureLogEntity>(),
             entry<ServiceSettlePriceEntity>(),
             entry<StoreOfferActivityEntity>(),
             entry<StoreOfferRuleItemEntity>(),
             entry<SupplyDetailEntity>(),
             entry<SupplyEntity>(),
             entry<SupplyExpenseEntity>(),
             entry<SupplyGoodEntity>(),
             entry<SupplyGoodPriceEntity>(),
             entry<SupplyVendorEntity>(),
             entry<AddMinusItemEntity>(),
             entry<ApplicationEntity>(),
             entry<AppointProEntity>(),
             entry<AttendanceEntity>(),
             entry<AttendanceLogEntity>(),
             entry<AttendanceOptionEntity>(),
             entry<AttendanceSignEntity>(),
             entry<AttendanceStateEntity>(),
             entry<AuditEmployeeEntity>(),
             entry<AuditRecommendCardEmployeeEntity>(),
             entry<CircleDayEntity>(),
             entry<CircleEntity>(),
             entry<CirlcleOrderEntity>(),
             entry<CirlcleOrderCircleDatePairs>(),
             entry<CommissionEntity>(),
             entry<ServiceCheckEntity>(),
             entry<EmployeeItemEntity>(),
             entry<EmployeePayRollEntity>(),
             entry<LadderEntity>(),
             entry<LeaveEntity>(),
             entry<LoanEntity>(),
             entry<RatioPair>(),
             entry<ReservationDataEntity>(),
             entry<ReservationEntity>(),
             entry<ReservationLogEntity>(),
             entry<ReservationRecordEntity>(),
             entry<ReservationRefuse>(),
             entry<RoomEntity>(),
             entry<ScheduleEntity>(),
             entry<SellCommisionEntity>(),
             entry<ServiceAndCount>(),
             entry<ServiceItemEntity>(),
             entry<ServiceRecordEntity>(),
             entry<ServiceRecordAssigns>(),
             entry<ShiftEntity>(),
             entry<TitleEntity>(),
             entry<WorkAddtimeEntity>(),
             entry<WorkBedEntity>(),
             entry<WorkEntity>(),
             entry<WorkOrderDetailEntity>(),
             entry<WorkOrderEntity>(),
             entry<WorkOrderLogEntity>(),
             entry<WorkQueueLogEntity>(),
             entry<WorkTokenEntity>(),
             entry<ServiceCountEntity>(),
             entry<ServicePriceEntity>(),
             entry<OnceCardAddServiceEntity>(),
         })
      r.add(e.name, e.make, e.encode);
    return r;
  }();
  // The same object on every call, so the reference may be kept; it lasts until static objects are
  // destroyed at exit.
  return c;
}

}  // namespace tallora
