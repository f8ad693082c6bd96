// Whatever a server sends, decoding a record never crashes: at most a list failure escapes,
// as JsonTypeError, and through the lenient conversion not even that.

#include <gtest/gtest.h>

#include "core/entity/address_info.h"
#include "core/entity/date_entity.h"
#include "core/entity/generic_items.h"
#include "core/entity/home_item_entity.h"
#include "core/entity/object_item.h"
#include "core/entity/pagination.h"
#include "core/entity/record_test_util.h"
#include "core/entity/update_info.h"
#include "core/entity/use_instructions_entity.h"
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
#include "core/entity/zelto/store_admin_records.h"
#include "core/entity/zelto/wxh_shop_records.h"

using namespace tallora;

namespace {

// An empty fixture: the typed suite below repeats the test for each record in the list, so a new
// record is covered by adding its type there. It needs a default constructor, toJson() and a
// static fromJson().
template <class R>
class HostileInput : public ::testing::Test {};

using Records = ::testing::Types<
    BaseItemEntity, ObjectItemEntity, Pagination, HomeItem, IdNameValueEntity, FinalListItemEntity,
    DatePairEntity, AddressInfo, UpdateInfo, SysNoticeEntity, AnnouncementEntity, FeedbackEntity,
    ContractMeEntity, SignatureInfoEntity, UseInstructionsEntity, UseInstructionsFunctions,
    WxBossEntity, WxMenuEntity, WxMenuMenu, WxMenuMenuButton, WxReplyEntity, WxBroadcastEntity,
    WxKfUserEntity, WxKfMessageEntity, UmengMessageEntity, StoreEntity, StoreActionLogEntity, OperationLog,
    SMSExamineLogEntity, WxhCouponEntity, WxhActivityEntity, WxhOrderPayEntity, WxhStoreCommentEntity,
    WxhUserAgreementEntity, MpWheelEntity>;
TYPED_TEST_SUITE(HostileInput, Records);

}  // namespace

TYPED_TEST(HostileInput, EveryFieldGivenEveryKindOfValue) {
  using R = TypeParam;
  // The field names come from an empty record's own output, so a field added to toJson() is tested
  // without touching this file.
  const Json keys = R{}.toJson();
  for (const Json& v : test::hostileValues()) {
    Json obj = Json::object();
    // One value goes into every field at once, so a record is tried with each kind of value in
    // turn. A strict field may therefore end the decoding before later fields are reached.
    for (auto it = keys.begin(); it != keys.end(); ++it) obj[it.key()] = v;
    try {
      const R r = R::fromJson(obj);
      const Json out = r.toJson();  // what was kept can be written again
      EXPECT_EQ(test::keysOf(out), test::keysOf(keys)) << dumpJson(v);
    } catch (const JsonTypeError&) {
      // a list field (or the strict address) refused the value: the record is aborted
    }
    // The lenient conversion must turn the failure allowed above into no value.
    EXPECT_NO_THROW(convert<R>(obj, "field")) << dumpJson(v);
    // A value that is not an object must never yield a record; for an object either outcome is
    // accepted.
    EXPECT_FALSE(convert<R>(v, "field") && !v.is_object()) << dumpJson(v);
    // Puts the filled object next to the bare value, so that decoding a list from text meets both
    // a record with odd fields and an element that may be no record at all.
    Json list = Json::array({obj, v});
    EXPECT_NO_THROW(decodeListText<R>(toQString(dumpJson(list))));
  }
}

// Each level is an object holding an array, so 255 levels plus the innermost empty object nest 511
// deep. Decoding and writing both have to follow that depth.
TEST(HostileInputNesting, SelfNestedButtonsAsDeepAsTheParserAllows) {
  std::string text;
  const int levels = 255;  // two JSON levels each, just under the parser's limit
  for (int i = 0; i < levels; ++i) text += R"({"name":"b","sub_button":[)";
  text += "{}";
  for (int i = 0; i < levels; ++i) text += "]}";
  const Json j = parseJsonLenient(text);
  ASSERT_FALSE(j.is_discarded());
  const auto b = WxMenuMenuButton::fromJson(j);
  int depth = 0;
  // Walks down the first child of each button. The innermost one came from {} and has no children,
  // so the walk ends there after 255 steps.
  for (const WxMenuMenuButton* p = &b; p->sub_button && !p->sub_button->isEmpty();
       p = &p->sub_button->front())
    ++depth;
  EXPECT_EQ(depth, levels);
  // Buttons are compared through their JSON: writing, reading and writing again must change
  // nothing.
  EXPECT_EQ(WxMenuMenuButton::fromJson(b.toJson()).toJson(), b.toJson());
}

// The registry finds a record's decoder by its type name. A record missing from it cannot be
// decoded by name, and AddressInfo is kept out on purpose of this check.
TEST(Registry, KnowsTheseRecordsByNameButNotTheAddress) {
  const auto& reg = JsonConvertClassCollection::instance();
  for (const char* name :
       {"BaseItemEntity", "HomeItem", "DatePairEntity", "FinalListItemEntity", "IdNameValueEntity",
        "ObjectItemEntity", "Pagination", "ContractMeEntity", "FeedbackEntity",
        "SignatureInfoEntity", "SysNoticeEntity", "UpdateInfo", "AnnouncementEntity",
        "UseInstructionsEntity", "UseInstructionsCharacteristic", "UseInstructionsRole",
        "UseInstructionsCustomer", "UseInstructionsContact", "UseInstructionsFunctions",
        "UseInstructionsFunctionsItem", "UmengMessageEntity", "UmengMessageExtra",
        "UmengMessageBody", "WxBossEntity", "WxBroadcastEntity", "WxKfMessageEntity",
        "WxKfUserEntity", "WxMenuEntity", "WxMenuMenu", "WxMenuMenuButton", "WxReplyEntity"})
    EXPECT_TRUE(reg.containsKey(QString::fromLatin1(name))) << name;
  EXPECT_FALSE(reg.containsKey(QStringLiteral("AddressInfo")));
  auto ctor = reg[QStringLiteral("WxReplyEntity")];
  ASSERT_TRUE(ctor);
  // The decoder hands back an untyped pointer, and the static cast checks nothing, so the type
  // here must match the name looked up above.
  const auto reply = std::static_pointer_cast<WxReplyEntity>(ctor(Json::parse(R"({"keyWord":"k"})")));
  EXPECT_EQ(reply->getItem(), QStringLiteral("关键词：k"));
}
