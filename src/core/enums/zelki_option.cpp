/*
 * Holds the store options as one constant table and answers lookups on it by enumerator.
 * zelkiOptionInfo turns a ZELKIOption into its row, and the functions after it each take one field
 * from that row, so an edit to a row reaches them all. The values are built-in defaults; nothing
 * here reads or writes what a store has saved. Defaults are kept as text whatever the option's
 * type, so a caller needs both the default and the type to get a usable value. The table is
 * constant, so calls need no order.
 */
#include "core/enums/zelki_option.h"

namespace tallora {

namespace {

// clang-format off
constexpr ZELKIOptionInfo kZelkiOptions[] = {
    {"VIP_CONSUME_SHOW_POINTS", "vip_consume_show_points", "true", Class::bool_, "会员结账获得积分显示开关", 0},
    {"VIP_CHARGE_CHANGE_GRADE_IN_WECHAT", "account_wxh_wx_customer_grade_change", "false", Class::bool_, "公众号充值后卡类型是否变动", 0},
    {"VIP_CHANGE_CARD_CATEGORY_KEEP_EXPIRY_DATE", "customer_change_card_category_keep_expiry_date", "false", Class::bool_, "会员更换会员卡类型后保持原有有效期", 0},
    {"VIP_GET_COUPON_AFTER_FIREND_BIND", "account_wxh_wx_share_coupon_setting", "false", Class::bool_, "公众号邀请好友进来好友是否直接获取到邀请好友优惠券", 0},
    {"ENABLE_ROOM", "workorder_room_enabled", "false", Class::bool_, "是否启用房间", 0},
    {"ENABLE_BED", "workorder_bed_enable", "false", Class::bool_, "是否启用床位", 0},
    {"ENABLE_TOKEN", "workorder_token_enabled", "false", Class::bool_, "是否启用手牌", 0},
    {"ENABLE_WECHAT_RESERVATION", "reserv_enable_wx", "true", Class::bool_, "允许进行微信预约", 0},
    {"ENABLE_EMPLOYEE_VOLUNTARILY", "workorder_employee_grant", "false", Class::bool_, "是否允许员工自主上钟", 0},
    {"ENABLE_SERVICE_FALG", "enable_service_flag", "false", Class::bool_, "启用服务类型标注功能，如主项、副项", 0},
    {"ENABLE_GOOD_IN_ORDER", "workorder_checkout_with_goods", "false", Class::bool_, "开单、结账时一同添加商品", 0},
    {"MENU_FUNCTION_CONSUME_PERSON_SELECT", "menu_function_consume_person_select", "false", Class::bool_, "结账界面添加服务可选择消费人", 0},
    {"ENABLE_EMPLOYEE_IN_QUEUE", "only_select_queue_employee", "false", Class::bool_, "选择员工时仅显示参与排钟的员工", 0},
    {"ENABLE_EMPLOYEE_WITHOUT_WORKING", "add_service_valitor_employee", "false", Class::bool_, "开单时不显示正在上钟的员工", 0},
    {"ENABLE_PROMOTE_SERVICE", "consume_sales", "false", Class::bool_, "是否允许消费时指定销售或者推荐人员", 0},
    {"QUEUE_ENABLE", "workqueue.turn.on", "true", Class::bool_, "是否启用排钟", 0},
    {"QUEUE_EVERYDAY_RESET_ENABLE", "workqueue.turn.auto", "true", Class::bool_, "每日自动重排轮钟", 0},
    {"QUEUE_EVERYDAY_RESET_METHOD", "workqueue.turn.method", "0", Class::int_, "每日重排轮钟方式", 0},
    {"QUEUE_EVERYDAY_RESET_TIME", "workqueue.turn.time", "480", Class::int_, "每日自动重排轮钟开始时间", 0},
    {"QUEUE_TURN_APPOINT", "workqueue_appoint_method", "true", Class::bool_, "是否点钟动排", 0},
    {"QUEUE_TURN_ONCE_METHOD", "workqueue_valid_assign_method", "0", Class::int_, "同一单内只算一轮", 0},
    {"QUEUE_TURN_WITH_OFF", "workqueue_turn_by_off", "false", Class::bool_, "下钟动排", 0},
    {"QUEUE_SORT_BY_COUNT", "workqueue.turn.by.count", "true", Class::bool_, "轮钟圈数优先", 0},
    {"QUEUE_TURN_WITH_CRATE_ORDER", "workqueue.turn.before.create.order", "false", Class::bool_, "开单排钟", 0},
    {"QUEUE_WITH_ATTENDANCE", "attendance_queue_turn", "false", Class::bool_, "考勤排钟", 0},
    {"QUEUE_TURN_TYPE", "workqueue.turn.type", "", Class::String, "排钟类型", 0},
    {"SMS_NOTIFY_CHENNAL", "sendbycloud_sms", "1", Class::int_, "发送提醒短信渠道", 0},
    {"SMS_NOTIFY_CONSUME", "sms_after_consume", "1", Class::int_, "发送消费短信配置", 3},
    {"SMS_NOTIFY_CONSUME_MODIFY", "sms_consume_modify", "1", Class::int_, "修改删除消费的时候是否需要发送短信", 0},
    {"SMS_NOTIFY_RECHARGE", "sms_after_recharge", "1", Class::int_, "充值短信", 0},
    {"SMS_NOTIFY_RECHARGE_MODIFY", "sms_after_recharge_modify", "1", Class::int_, "充值记录修改或者删除后短信提醒配置", 0},
    {"SMS_NOTIFY_TRANSFER", "sms_after_transfer", "1", Class::int_, "转帐短信", 0},
    {"SMS_NOTIFY_EXTRA_STORE_INFO", "sms_extra_ads", "false", Class::bool_, "短信内容是否附加店面备注信息", 0},
    {"SMS_SIGNATURE_POS", "sms_signature_pos", "false", Class::bool_, "短信发送签名前置、后置设置", 0},
    {"SMS_IGNORE_BINDED_WECHAT", "sms_ignore_binded_wechat", "false", Class::bool_, "当会员绑定微信后，不再发送短信提醒，仅发送微信提醒", 0},
    {"WECHAT_NOTIFY_CONSUME", "wechat_after_consume", "0", Class::int_, "消费后微信通知消息的发送策略", 3},
    {"WECHAT_NOTIFY_CONSUME_MODIFY_DELETE", "wechat_after_consume_modify_delete", "0", Class::int_, "修改或者删除消费记录后微信通知消息的发送策略", 3},
    {"WECHAT_NOTIFY_RECHARGE", "wechat_after_recharge", "0", Class::int_, "充值后的微信通知消息发送策略", 3},
    {"WECHAT_NOTIFY_RECHARGE_MODIFY_DELETE", "wechat_after_recharge_modify_delete", "0", Class::int_, "修改或者删除充值记录后的微信通知消息发送策略", 3},
    {"RESERVATION_FORCE_ENABLE", "reservation_force_add", "0", Class::int_, "允许微信会员在预约存在冲突时可以继续预约", 0},
    {"RESERVATION_AUTO_CONFIRM", "customer_reservation_auto_confirm", "false", Class::bool_, "自动确认微信预约", 0},
    {"RESERVATION_SMS_NOTIFY_BOSS", "reservation_sms_notify", "0", Class::int_, "通知店主有新的多少小时内的预约 0:不通知", 0},
    {"RESERVATION_SMS_NOTIFY_CHANGE", "reservation_sms_notify_customer", "0", Class::int_, "预约变更时是否短信通知客户", 0},
    {"RESERVATION_SMS_NOFITY_UNBIND_WECHAT", "reservation_sms_by_create", "false", Class::bool_, "给非微信绑定的用户发送短信通知", 0},
    {"RESERVATION_REFUSE_REASION", "reservation_refuse_reason", "", Class::String, "预约拒绝原因", 0},
    {"RESERVATION_KEEP_VALID", "reservation_keep_valid", "0", Class::int_, "预约到期后保留多长时间", 0},
    {"RESERVATION_REMIND_FORNT", "reservation_remind_time", "30", Class::int_, "预约达到提醒时间(提前)", 0},
    {"RESERVATION_REMIND_AFTER", "reservation_expired_time", "30", Class::int_, "预约达到提醒时间(保留)", 0},
    {"RESERVATION_EFFECTIVE_WITH_CONFIRMED", "reservation_time_with_confirm", "false", Class::bool_, "已确认预约才会加入员工繁忙时间段", 0},
    {"RESERVATION_ENABLE_CLIENT_FORCE", "client_force_reservation", "true", Class::bool_, "允许客户端强制预约", 0},
    {"RESERVATION_AUTO_CONFIRM_TIMM_INTERVAL", "reservation_auto_confirm_time", "", Class::String, "下单自动确认时间设置", 0},
    {"RESERVATION_NOTIFY_BEFORE_EXPIRED", "reservation_expire_tip_time", "0", Class::int_, "微信预约到期提前微信通知用户的时间设置，单位分钟", 0},
    {"RESERVATION_NOTIFY_BEFORE_EXPIRED_STYLE", "reservation_notify_before_expired_style", "0", Class::int_, "微信预约到期是否提前通知用户", 0},
    {"RESERVATION_WXPAY_WITH_NONMEMBER_PRICE", "account_wxh_wx_pay_setting", "false", Class::bool_, "公众号预约中微信支付是否为非会员价格", 0},
    {"PRINT_METHOD_CONSUME", "print_setting_consumeprint", "2", Class::int_, "打印消费票据", 0},
    {"PRINT_METHOD_RECHARGE", "print_setting_chargeprint", "2", Class::int_, "打印充值票据", 0},
    {"PRINT_METHOD_SHEET", "print_setting_sheetprint", "2", Class::int_, "打印底单", 3},
    {"PRINT_EMPLOYEE_NUMBER", "print_setting_is_print_employeeNumber", "0", Class::int_, "打印服务人员工号", 0},
    {"PRINT_EMPLOYEE_NAME", "print_setting_is_print_employeeName", "0", Class::int_, "打印服务人员姓名", 0},
    {"PRINT_EXTRA_ADDRESS", "print_setting_address", "", Class::String, "地址", 0},
    {"PRINT_EXTRA_CONTACT", "print_setting_contact", "", Class::String, "联系人：", 0},
    {"PRINT_EXTRA_PHONE", "print_setting_contactphone", "", Class::String, "联系电话：", 0},
    {"PRINT_EXTRA_INSTRUCTION", "print_setting_instruction", "", Class::String, "小票说明：", 0},
    {"PRINT_LINE_SPACING_MODEL", "print_line_spacing_model", "0", Class::int_, "打印间距设置", 0},
    {"PRINT_LINE_SIZE_MODEL", "print_line_size_model", "0", Class::int_, "打印字体大小设置", 0},
    {"DEBT_COMMAND_ENABLE", "enable_debt_command", "false", Class::bool_, "是否启用欠款提醒时输入口令", 0},
    {"DEBT_COMMAND_VALUE", "debt_command_value", "", Class::String, "欠款提醒口令的值", 0},
    {"DEDUCT_ENABLE", "recommend_deduct_enable", "false", Class::bool_, "员工充值提成", 0},
    {"DEDUCT_CARD_ENABLE", "card_deduct_enable", "true", Class::bool_, "员工办卡提成", 0},
    {"DEDUCT_CREATE_MODE", "card_deduct_mode", "0", Class::int_, "推荐用户办卡提成方式", 0},
    {"DEDUCT_CREATE_VALUE", "card_deduct_value", "0", Class::float_, "推荐用户办卡提成额度", 0},
    {"DEDUCT_CHARGE_MODE", "charge_deduct_mode", "0", Class::int_, "推荐用户充值提成方式", 0},
    {"DEDUCT_CHARGE_VALUE", "charge_deduct_value", "0", Class::float_, "推荐用户充值提成额度", 0},
    {"VIP_EXPIRED_METHOD_CONSUME", "customer_expired_consume", "1", Class::int_, "过期会员消费", 6},
    {"VIP_EXPIRED_METHOD_CHARGE", "customer_expired_charge", "1", Class::int_, "过期会员充值", 0},
    {"VIP_ENABLE_DEBT_CONSUME", "customer_pay_debt", "false", Class::bool_, "允许会员欠费结账", 0},
    {"VIP_ENABLE_DEBT_RECHARGE", "enable_owe_charge", "false", Class::bool_, "允许欠款充值", 0},
    {"VIP_EXTENSION_OF_VALIDITY_METHOD", "customer_validity_policy", "0", Class::int_, "会员卡充值时有效期选择策略", 0},
    {"VIP_CID_AUTO_GENERATOR", "auto_caclulate_cardno", "false", Class::bool_, "新建会员时按顺序自动产生卡号", 0},
    {"VIP_CID_LASTEST_CREATE", "last_new_cardno", "", Class::String, "最近创建的新会员卡号", 0},
    {"VIP_SHOW_QRCODE_AFTER_CREATE", "vip_create_show_qrcode", "false", Class::bool_, "创建会员后直接显示微信二维码", 0},
    {"VIP_CONSUME_MAKE_UP_WITH_NONMEMBER_PRICE", "vip_checkout_diff_normal_value", "false", Class::bool_, "会员消费补差价按照非会员消费进行支付", 0},
    {"EMPLOYEE_ASSIGN_WITH_QRCODE", "employee_qrcode_assign", "false", Class::bool_, "技师使用二维码打卡上下钟", 0},
    {"EMPLOYEE_CALL_CREATE_ORDER", "employee_call_create_order", "0", Class::int_, "员工端叫钟提醒", 0},
    {"NOTIFY_REMIND_SMS", "left_sms_remind", "15", Class::int_, "云短信剩余条数提醒", 0},
    {"ORDER_AUTO_ASSIGN_UP", "workerorder_setting_auto_upclock", "0", Class::int_, "自动上钟", 0},
    {"ORDER_AUTO_ASSIGN_OFF", "workerorder_setting_auto_downclock", "0", Class::int_, "自动下钟", 0},
    {"ORDER_CALL_CREATE", "create_order_and_call", "false", Class::bool_, "开单叫钟设置", 0},
    {"ORDER_CALL_ASSIGN_UP", "workerorder_setting_shout_on_start", "false", Class::bool_, "上钟叫钟", 0},
    {"ORDER_CALL_ASSIGN_OFF", "workerorder_setting_shout_on_end", "0", Class::int_, "下钟叫钟", 0},
    {"ORDER_CALL_SERVICE", "workerorder_setting_shout_service", "1", Class::int_, "叫钟是否加入服务信息", 0},
    {"ORDER_CALL_ASSIGN_TYPE", "workerorder_setting_shout_clocktype", "1", Class::int_, "叫钟是否加入排钟类型", 0},
    {"ORDER_CALL_ROOM", "workerorder_setting_shout_room", "1", Class::int_, "叫钟是否加入房间信息", 0},
    {"ORDER_CALL_BED", "workerorder_setting_shout_bed", "1", Class::int_, "叫钟是否加入床位信息", 0},
    {"ORDER_CALL_REPEAT_COUNT", "workerorder_setting_shout_times", "1", Class::int_, "叫钟次数", 0},
    {"SORT_EMPLOYEE", "order_employee_arr", "[]", Class::String, "", 0},
    {"SORT_GRADE", "order_grade_arr", "[]", Class::String, "", 0},
    {"SORT_PAYMENT", "order_payment_arr", "[]", Class::String, "", 0},
    {"ORDER_ASSIGN_ALL_AFTER_CREATE", "driectWorking", "false", Class::bool_, "开单后直接上钟，不再询问", 0},
    {"DISPATCH_EMPLOYEE_WORK_QUEUE", "dispatch_employee_work_queue", "false", Class::bool_, "跨店员工其他店开单排钟后本店是否轮排一次", 0},
    {"GOODS_DEDUCT_REAL_PAY", "goods_deduct_real_pay", "false", Class::bool_, "商品销售提成按百分比计算实收", 0},
    {"ACCOUNT_WXH_REMARK_SETTING", "account_wxh_remark_setting", "", Class::String, "微信公众号备注设置", 0},
    {"ACCOUNT_WXH_REPLY_SETTING", "account_wxh_reply_setting", "0", Class::int_, "微信公众号评论设置", 0},
    {"RESERVATION_REST_TIME", "reservation_rest_time", "300", Class::int_, "预约技师中间休息时间，默认300秒", 0},
    {"EMPLOYEE_QUEUE_SHOW_FINISH_TIME", "employee_queue_show_finish_time", "false", Class::bool_, "员工排钟列表显示结束时间", 0},
    {"ENABLE_INPUTPASSWORD_BYTAB", "enable_inputpassword_bytab", "false", Class::bool_, "是否启用tab键输入密码", 0},
    {"ACCOUNT_SERVICE_PAYMENT_UNAVAILABLE", "account_service_payment_unavailable", "", Class::String, "本店服务对应的哪些支付方式充值时不可用", 0},
    {"SMS_CONSUME_ADD_TIME", "sms_consume_add_time", "false", Class::bool_, "短信中附带消费或充值时间", 0},
    {"TIME_CARD_EXPIRED_CONSUME", "time_card_expired_consume", "0", Class::int_, "过期时效卡消费", 2},
    {"TIME_CARD_EXPIRED_CHARGE", "time_card_expired_charge", "0", Class::int_, "过期时效卡充值", 0},
    {"TIME_CARD_VALIDITY_POLICY", "time_card_validity_policy", "0", Class::int_, "时效卡充值时有效期选择策略", 0},
    {"EQUITY_CARD_EXPIRED_CONSUME", "equity_card_expired_consume", "1", Class::int_, "过期权益卡消费", 2},
    {"EQUITY_CARD_EXPIRED_CHARGE", "equity_card_expired_charge", "0", Class::int_, "过期权益卡充值", 0},
    {"EQUITY_CARD_VALIDITY_POLICY", "equity_card_validity_policy", "0", Class::int_, "权益卡充值时有效期选择策略", 0},
    {"ONCE_CARD_EXPIRED_CONSUME", "once_card_expired_consume", "1", Class::int_, "过期次卡消费", 2},
    {"ONCE_CARD_EXPIRED_CHARGE", "once_card_expired_charge", "0", Class::int_, "过期次卡充值", 0},
    {"ONCE_CARD_VALIDITY_POLICY", "once_card_validity_policy", "0", Class::int_, "次卡充值时有效期选择策略", 0},
    {"NOTIFY_BEFORE_EXPIRED", "notify_before_expired", "0", Class::int_, "到时提前提醒设置-单位分钟", 0},
    {"ENABLE_EMPLOYEE_QUICK_ADD_SERVICE", "enable_employee_quick_add_service", "false", Class::bool_, "允许员工快速加钟", 0},
    {"SMS_NOTIFY_SHOW_NON_MEMBER_PRICE", "sms_notify_show_non_member_price", "false", Class::bool_, "通知短信中显示非会员价格", 0},
    {"SMS_NOTIFY_SHOW_SERVICE_NAME", "sms_notify_show_service_name", "false", Class::bool_, "会员卡消费短信显示服务名称", 0},
    {"ORDER_KEEP_AFTER_OFF_DELETE", "order_keep_after_off_delete", "false", Class::bool_, "工单结账后保留到下钟再删除", 0},
    {"ORDER_ASSIGN_STAFF_FIRST", "order_assign_staff_first", "false", Class::bool_, "开单/结账先选员工", 0},
};
// clang-format on
static_assert(rowsFollowEnum<ZELKIOption>(kZelkiOptions));

}  // namespace

// Takes the row by the enumerator's position, with no search by name or key. ENABLE_ROOM, for
// example, is the fifth row and is read at index 4. A new option therefore has to go in at the
// same place in the enum and in the table. If a row were put in ahead of ENABLE_ROOM in the table
// alone, index 4 would hold VIP_GET_COUPON_AFTER_FIREND_BIND, and a caller asking about rooms
// would get the key, default, type and description of the coupon option.
const ZELKIOptionInfo& zelkiOptionInfo(ZELKIOption option) {
  // The index goes straight into the array without a range check, so the option must be a declared
  // enumerator; a number that comes from elsewhere has to be checked before it is cast to
  // ZELKIOption. The row has static storage, so the returned reference, and the text pointers
  // inside the row, stay valid for the whole run and may be kept without a copy.
  return kZelkiOptions[enumIndex(option)];
}

// The key can't be worked out from the enumerator's name, so code that needs it should ask here
// and not build it. ENABLE_ROOM has the key "workorder_room_enabled", QUEUE_ENABLE has
// "workqueue.turn.on" with dots, and ORDER_ASSIGN_ALL_AFTER_CREATE has "driectWorking", in mixed
// case and with that spelling. Correcting the spelling of a key makes it a different key, so a
// value filed under the former one would no longer be found by it.
QString zelkiOptionKey(ZELKIOption option) { return QString::fromUtf8(zelkiOptionInfo(option).key); }

// Gives the value that stands for the option in this table, independent of any store. Two of these
// defaults have a counterpart in PhoneTileAccess: QUEUE_EVERYDAY_RESET_ENABLE is "true" here and
// queueEverydayResetEnabled starts as true, while ENABLE_TOKEN is "false" here and tokenEnabled
// starts as false. With those values the tile check refuses both A18 and A28. The two places are
// not linked in code, so a changed default here has to be carried over there by hand.
QString zelkiOptionDefault(ZELKIOption option) {
  // The text is handed over as written, with no conversion: QUEUE_EVERYDAY_RESET_TIME gives the
  // string "480" and not a number, ENABLE_ROOM the string "false", and SORT_EMPLOYEE the two
  // characters "[]". A plain test for an empty string would thus treat "false" and "0" as set, so
  // parse the text before testing it.
  return QString::fromUtf8(zelkiOptionInfo(option).defaultValue);
}

// Tells how the default text is to be read, which the text alone can't show: DEDUCT_CREATE_MODE
// and DEDUCT_CREATE_VALUE both default to "0", yet the first is an int_ and the second a float_.
// Options that look like a pair may differ as well: ORDER_CALL_ASSIGN_UP is a bool_ with "false",
// ORDER_CALL_ASSIGN_OFF an int_ with "0". When a row's type changes, its default has to change
// with it, since "false" does not parse as a number.
Class zelkiOptionType(ZELKIOption option) { return zelkiOptionInfo(option).type; }

// For some options the description is the one place in the row that states a unit or the meaning
// of a value. RESERVATION_NOTIFY_BEFORE_EXPIRED is said to be in minutes, and
// RESERVATION_SMS_NOTIFY_BOSS counts hours, with 0 for no notice, which is also its default. The
// text of RESERVATION_REST_TIME even repeats its default of 300 seconds, so a new default there
// needs a new description too.
QString zelkiOptionDescription(ZELKIOption option) {
  // The descriptions are Chinese text in UTF-8, which a Latin-1 conversion would garble. Some,
  // such as that of PRINT_EXTRA_CONTACT, already end in a full-width colon while that of
  // PRINT_EXTRA_ADDRESS does not, so a caller that appends its own colon would double it on some
  // labels.
  return QString::fromUtf8(zelkiOptionInfo(option).description);
}

}  // namespace tallora
