/*
 * Reads and saves key/value options for two kinds of owner, a store and its chain. Both share the
 * same handlers, and a Scope argument picks the owner id and, for the chain, the check on the
 * form's cloudid. A save parses each record and checks the member against the page that offers its
 * key, and only then does one transaction write them, so a refused key leaves nothing half saved.
 * The link from key to page is a table built once, on first use. Values are kept as text, or unset
 * when none was sent.
 */
#include "lib/api/option_api.h"

#include "core/endpoints/store_endpoints.h"
#include "core/enums/zelki_option.h"
#include "lib/api/call.h"
#include "lib/api/rights.h"

namespace tallora::standin {

namespace {

// Compared with the parsed list before its records are read: 1000 records pass, 1001 are refused
// as a whole.
constexpr int kMaxOptionsPerSave = 1000;

using Scope = OptionStore::Scope;

// An option record as a save sends it: {"key": text, "value": text, "cloudId": …}.
Result<StoredOption> optionFrom(const Json& j) {
  // The record's own cloudId is not read here. The owner comes from the call, so a record cannot
  // steer a save to another chain.
  if (!j.is_object()) return badRequest(QStringLiteral("设置项须是对象"));
  StoredOption o;
  o.key = jsonText(j, "key");
  // QString counts UTF-16 units, so a key of 256 units passes and one of 257 is refused with the
  // same message as an empty key.
  if (o.key.isEmpty() || o.key.size() > 256) return badRequest(QStringLiteral("设置项缺少有效的 key"));
  // An absent or null value leaves o.value unset, which differs from empty text. A string is taken
  // as it is; anything else is kept as its JSON text, so the number 5 becomes "5" and true becomes
  // "true".
  if (const auto it = j.find("value"); it != j.end() && !it->is_null())
    o.value = it->is_string() ? toQString(it->get<std::string>()) : toQString(dumpJson(*it));
  return o;
}

// The value goes out as text even if it was sent as a number, and as null when unset. Store
// options pass no cloudId and answer null there, so both scopes answer with the same three keys.
Json optionJson(const StoredOption& o, std::optional<qint64> cloudId) {
  Json j = Json::object();
  j["key"] = toStd(o.key);
  j["value"] = o.value ? Json(toStd(*o.value)) : Json();
  j["cloudId"] = cloudId ? Json(*cloudId) : Json();
  return j;
}

// The page that offers each option: a save needs that page's rights. The boss menu's own
// pages set the deduction mode, the points and the member search mode; a prefix row covers a
// family of keys. A key no page offers needs the settings hub's.
struct OptionPage {
  // Part of the match: the same key text in the other scope does not hit this row.
  Scope scope;
  QString key;
  // True when key is only the beginning of the option keys it covers; false asks for the whole
  // key.
  bool prefix;
  Functions page;
};

// Builds the table that optionPageOf searches, and so decides which rights a save needs. An option
// that moves to another page needs its row moved here as well.
QList<OptionPage> optionPageRows() {
  using O = ZELKIOption;
  QList<OptionPage> rows;
  // Store rows name enum values, so their key text comes from zelkiOptionKey and they match only
  // whole keys.
  const auto store = [&rows](Functions page, std::initializer_list<ZELKIOption> options) {
    for (const ZELKIOption o : options) rows.append({Scope::Store, zelkiOptionKey(o), false, page});
  };
  // Chain rows give the key text itself. The prefix flag holds for all keys of one call, so exact
  // keys and beginnings need separate calls.
  const auto chain = [&rows](Functions page, std::initializer_list<const char*> keys, bool prefix = false) {
    for (const char* key : keys) rows.append({Scope::Operator, QString::fromLatin1(key), prefix, page});
  };
  store(Functions::SettingCustomerOperationMain,
        {O::VIP_CID_AUTO_GENERATOR, O::VIP_SHOW_QRCODE_AFTER_CREATE, O::VIP_CONSUME_MAKE_UP_WITH_NONMEMBER_PRICE,
         O::ENABLE_INPUTPASSWORD_BYTAB, O::VIP_CONSUME_SHOW_POINTS, O::VIP_ENABLE_DEBT_RECHARGE,
         O::VIP_ENABLE_DEBT_CONSUME, O::DEBT_COMMAND_ENABLE, O::DEBT_COMMAND_VALUE});
  store(Functions::SettingCustomerValidMain,
        {O::VIP_EXPIRED_METHOD_CONSUME, O::VIP_EXPIRED_METHOD_CHARGE, O::VIP_EXTENSION_OF_VALIDITY_METHOD,
         O::VIP_CHANGE_CARD_CATEGORY_KEEP_EXPIRY_DATE, O::TIME_CARD_EXPIRED_CONSUME, O::TIME_CARD_EXPIRED_CHARGE,
         O::TIME_CARD_VALIDITY_POLICY, O::EQUITY_CARD_EXPIRED_CONSUME, O::EQUITY_CARD_EXPIRED_CHARGE,
         O::EQUITY_CARD_VALIDITY_POLICY, O::ONCE_CARD_EXPIRED_CONSUME, O::ONCE_CARD_EXPIRED_CHARGE,
         O::ONCE_CARD_VALIDITY_POLICY});
  store(Functions::SettingCustomerNotifyMain,
        {O::SMS_NOTIFY_CHENNAL, O::SMS_NOTIFY_CONSUME, O::SMS_NOTIFY_RECHARGE, O::SMS_NOTIFY_TRANSFER,
         O::SMS_NOTIFY_CONSUME_MODIFY, O::SMS_NOTIFY_SHOW_NON_MEMBER_PRICE, O::SMS_NOTIFY_SHOW_SERVICE_NAME,
         O::SMS_NOTIFY_RECHARGE_MODIFY, O::SMS_CONSUME_ADD_TIME, O::SMS_IGNORE_BINDED_WECHAT,
         O::WECHAT_NOTIFY_CONSUME, O::WECHAT_NOTIFY_RECHARGE, O::WECHAT_NOTIFY_CONSUME_MODIFY_DELETE,
         O::WECHAT_NOTIFY_RECHARGE_MODIFY_DELETE});
  chain(Functions::SettingCustomerNotifyMain, {"customer_birthday_notice", "customer_expire_notice", "sms_birthday_date",
                                               "wx_customer_valid_date", "wx_message_show_customer_name"});
  store(Functions::SettingCustomerTipMain,
        {O::ENABLE_WECHAT_RESERVATION, O::RESERVATION_ENABLE_CLIENT_FORCE, O::RESERVATION_FORCE_ENABLE,
         O::RESERVATION_SMS_NOTIFY_BOSS, O::RESERVATION_SMS_NOTIFY_CHANGE, O::RESERVATION_KEEP_VALID,
         O::RESERVATION_AUTO_CONFIRM, O::RESERVATION_AUTO_CONFIRM_TIMM_INTERVAL, O::RESERVATION_SMS_NOFITY_UNBIND_WECHAT,
         O::RESERVATION_NOTIFY_BEFORE_EXPIRED, O::RESERVATION_NOTIFY_BEFORE_EXPIRED_STYLE, O::RESERVATION_REMIND_FORNT,
         O::RESERVATION_REMIND_AFTER});
  store(Functions::SettingWorkOrderMain,
        {O::EMPLOYEE_ASSIGN_WITH_QRCODE, O::EMPLOYEE_QUEUE_SHOW_FINISH_TIME, O::ENABLE_EMPLOYEE_IN_QUEUE,
         O::ENABLE_EMPLOYEE_QUICK_ADD_SERVICE, O::ENABLE_EMPLOYEE_VOLUNTARILY, O::ENABLE_EMPLOYEE_WITHOUT_WORKING,
         O::ENABLE_PROMOTE_SERVICE, O::ORDER_ASSIGN_ALL_AFTER_CREATE, O::ORDER_ASSIGN_STAFF_FIRST, O::ORDER_CALL_ASSIGN_UP,
         O::ORDER_CALL_CREATE, O::ORDER_KEEP_AFTER_OFF_DELETE, O::ORDER_CALL_ASSIGN_OFF, O::EMPLOYEE_CALL_CREATE_ORDER,
         O::NOTIFY_BEFORE_EXPIRED, O::ORDER_AUTO_ASSIGN_OFF, O::ORDER_AUTO_ASSIGN_UP, O::ORDER_CALL_ASSIGN_TYPE,
         O::ORDER_CALL_BED, O::ORDER_CALL_REPEAT_COUNT, O::ORDER_CALL_ROOM, O::ORDER_CALL_SERVICE});
  chain(Functions::SettingWorkOrderMain, {"create_order_with_token"});
  store(Functions::SettingPrinterMain,
        {O::PRINT_METHOD_CONSUME, O::PRINT_METHOD_RECHARGE, O::PRINT_METHOD_SHEET, O::PRINT_EMPLOYEE_NUMBER,
         O::PRINT_EMPLOYEE_NAME, O::PRINT_EXTRA_ADDRESS, O::PRINT_EXTRA_CONTACT, O::PRINT_EXTRA_PHONE,
         O::PRINT_EXTRA_INSTRUCTION, O::PRINT_LINE_SPACING_MODEL, O::PRINT_LINE_SIZE_MODEL});
  store(Functions::SettingBaseMain,
        {O::NOTIFY_REMIND_SMS, O::ENABLE_SERVICE_FALG, O::ENABLE_GOOD_IN_ORDER, O::MENU_FUNCTION_CONSUME_PERSON_SELECT});
  chain(Functions::SettingBaseMain, {"pay_roll_to_store"});
  chain(Functions::SettingWxMain, {"mp_alias_store"});
  // The catalogue and staff pages' own switches and orders.
  store(Functions::TurnQueueMain,
        {O::QUEUE_ENABLE, O::QUEUE_EVERYDAY_RESET_ENABLE, O::QUEUE_EVERYDAY_RESET_METHOD, O::QUEUE_EVERYDAY_RESET_TIME,
         O::QUEUE_TURN_APPOINT, O::QUEUE_TURN_ONCE_METHOD, O::QUEUE_TURN_WITH_OFF, O::QUEUE_SORT_BY_COUNT,
         O::QUEUE_TURN_WITH_CRATE_ORDER, O::QUEUE_WITH_ATTENDANCE, O::QUEUE_TURN_TYPE, O::DISPATCH_EMPLOYEE_WORK_QUEUE});
  store(Functions::CustomerMainList, {O::SORT_GRADE, O::ACCOUNT_SERVICE_PAYMENT_UNAVAILABLE});
  store(Functions::PaymentTypeMain, {O::SORT_PAYMENT});
  store(Functions::EmployeeMain, {O::SORT_EMPLOYEE});
  store(Functions::GoodsMain, {O::GOODS_DEDUCT_REAL_PAY});
  store(Functions::RoomMain, {O::ENABLE_ROOM, O::ENABLE_BED});
  store(Functions::TokenMain, {O::ENABLE_TOKEN});
  store(Functions::CardDeductEdit,
        {O::DEDUCT_ENABLE, O::DEDUCT_CARD_ENABLE, O::DEDUCT_CREATE_MODE, O::DEDUCT_CREATE_VALUE, O::DEDUCT_CHARGE_MODE,
         O::DEDUCT_CHARGE_VALUE});
  store(Functions::WechatAppointment,
        {O::RESERVATION_EFFECTIVE_WITH_CONFIRMED, O::RESERVATION_REST_TIME, O::RESERVATION_WXPAY_WITH_NONMEMBER_PRICE,
         O::ACCOUNT_WXH_REMARK_SETTING});
  chain(Functions::WechatAppointment,
        {"account_wxh_reply_setting", "account_wxh_wx_share_coupon_setting", "account_wxh_wx_customer_grade_change"});
  chain(Functions::deductMode, {"customer_pay_method", "customer_pay_ratio"});
  chain(Functions::searchMode, {"search_customer_mode", "search_fuzzy_last_four"});
  // These texts are beginnings: an operator key "vip_points_x" needs pointsManage, while
  // "vip_points" without the last underscore matches none of them and falls back to StoreSetting.
  chain(Functions::pointsManage, {"vip_points_", "vip_storedcard_", "vip_scorecard_"}, true);
  return rows;
}

// The first matching row wins, so an exact row with a page of its own would have to stand before a
// prefix row that also covers its key.
Functions optionPageOf(Scope scope, const QString& key) {
  // Built on the first call and only read afterwards; C++ runs the initializer once even if two
  // threads arrive together.
  static const QList<OptionPage> rows = optionPageRows();
  for (const OptionPage& r : rows)
    if (r.scope == scope && (r.prefix ? key.startsWith(r.key) : key == r.key)) return r.page;
  return Functions::StoreSetting;
}

// Operator options belong to the chain: a form naming another chain is refused.
bool otherChain(const Call& c) {
  // A form without cloidid passes, and the handlers then use the caller's own chain.
  return c.form().has(QStringLiteral("cloudid")) && c.form().integer(QStringLiteral("cloudid")) != c.cloudId;
}

Json getOptions(Call& c, Scope scope) {
  const bool op = scope == Scope::Operator;
  if (op && otherChain(c)) return envelope(code::kForbidden, QStringLiteral("无权读取其他连锁的设置"));
  Json items = Json::array();
  // The owner id must follow the scope in the same way as in setOptions, or a save would not show
  // up in the next read.
  for (const auto& o : c.ctx.options.list(scope, op ? c.cloudId : c.storeId))
    items.push_back(optionJson(o, op ? std::optional<qint64>(c.cloudId) : std::nullopt));
  return itemsAnswer(std::move(items));
}

// One option (an object) or many (an array) in the form's "option" field.
Json setOptions(Call& c, Scope scope, bool many) {
  const bool op = scope == Scope::Operator;
  if (op && otherChain(c)) return envelope(code::kForbidden, QStringLiteral("无权修改其他连锁的设置"));
  const auto parsed = needJson(c.form(), QStringLiteral("option"), QStringLiteral("设置项"));
  if (!parsed) return parsed.failure();
  // The route fixes the shape: an array sent to the single-option route is refused, and so is an
  // object sent to the route for many.
  if (many ? !parsed->is_array() : !parsed->is_object()) return badRequest(QStringLiteral("设置项格式错误"));
  // A single option is wrapped into a list of one, so both routes share the limit, the checks and
  // the write below.
  const Json list = many ? *parsed : Json::array({*parsed});
  if (list.size() > kMaxOptionsPerSave) return badRequest(QStringLiteral("设置项过多"));

  // Collected first and written later: the loop can still refuse at its last record, when nothing
  // may have been stored yet.
  QList<StoredOption> options;
  for (const auto& item : list) {
    const auto o = optionFrom(item);
    if (!o) return o.failure();
    // Checked for each key, not once for the save: one key whose page the member may not use
    // refuses the whole list.
    if (const auto refused = pageRefusal(c.ctx, c.member, optionPageOf(scope, o->key))) return *refused;
    options.append(*o);
  }
  const qint64 owner = op ? c.cloudId : c.storeId;
  // One transaction for the list, so a failing write does not leave part of the settings changed.
  c.ctx.db.transaction([&] {
    for (const auto& o : options) c.ctx.options.set(scope, owner, o);
  });
  return changed(c, okEnvelope(QStringLiteral("保存成功")), op ? change::kOperatorOptions : change::kStoreOptions,
                 op);
}

}  // namespace

void registerOptionApi(StoreRoutes& routes) {
  // Reading is open to any member, while a save passes two checks. For "search_customer_mode" the
  // route asks for StoreSetting first, then the handler asks for searchMode.
  routes.add(
      endpoints::kStoreGetoptions, [](Call& c) { return getOptions(c, Scope::Store); }, kAnyMember);
  // Every key needs the page that offers it too (checked in the handler).
  routes.add(endpoints::kStoreSetoption, [](Call& c) { return setOptions(c, Scope::Store, false); },
             {.page = Functions::StoreSetting});
  routes.add(endpoints::kStoreSetoptions, [](Call& c) { return setOptions(c, Scope::Store, true); },
             {.page = Functions::StoreSetting});
  routes.add(
      endpoints::kOpGetoptions, [](Call& c) { return getOptions(c, Scope::Operator); }, kAnyMember);
  routes.add(endpoints::kOpSetoption, [](Call& c) { return setOptions(c, Scope::Operator, false); },
             {.page = Functions::StoreSetting});
  routes.add(endpoints::kOpSetoptions, [](Call& c) { return setOptions(c, Scope::Operator, true); },
             {.page = Functions::StoreSetting});
}

}  // namespace tallora::standin
