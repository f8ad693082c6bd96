// Notices, updates, feedback, contacts, the SMS signature and the help document.

#include <gtest/gtest.h>

#include "core/entity/record_test_util.h"
#include "core/entity/update_info.h"
#include "core/entity/use_instructions_entity.h"
#include "core/entity/zelra/contract_me_entity.h"
#include "core/entity/zelra/feedback_entity.h"
#include "core/entity/zelra/signature_info_entity.h"
#include "core/entity/zelra/sys_notice_entity.h"
#include "core/entity/zelto/announcement_entity.h"
#include "support/log_capture.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// 2024-05-06 08:09:10 in Shanghai.
constexpr qint64 kMay6 = 1714954150000;

// Holds the three display results by value, so they outlive the record they were read from.
struct Texts {
  QString item;
  QString description;
  QHash<QString, QString> cells;
};

// Decodes one record of type R and collects its texts. R must derive from BaseItemEntity, or the
// reference below will not bind.
template <class R>
Texts textsOf(const char* text) {
  const R r = R::fromJson(json(text));
  const BaseItemEntity& base = r;  // through the base, as lists and grids call them
  return {base.getItem(), base.getDescription(), base.getTableColumns()};
}

}  // namespace

// Each row pins the complete key list and the subset that is not null. Feedback shows the contrast
// best: eight of its nine keys carry plain defaults and only type is null, whereas a system notice
// writes null for everything.
TEST(Notices, EmptyObjectGivesDefaultsAndKeysInDeclarationOrder) {
  struct Case {
    Json out;
    Keys keys;
    Keys nonNull;
  } cases[] = {
      {UpdateInfo::fromJson(json("{}")).toJson(),
       {"id", "vc", "version", "url", "note", "ut", "md5", "forced", "deployed", "item", "description"},
       {"vc", "forced", "deployed"}},
      {SysNoticeEntity::fromJson(json("{}")).toJson(),
       {"title", "content", "cdate", "expireTime", "id", "vs", "item", "description"}, {}},
      {AnnouncementEntity::fromJson(json("{}")).toJson(),
       {"id", "storeId", "title", "content", "cdate", "mdate", "item", "description"}, {}},
      {FeedbackEntity::fromJson(json("{}")).toJson(),
       {"id", "vs", "name", "reply", "content", "cdate", "rdate", "unread", "type"},
       {"id", "vs", "name", "reply", "content", "cdate", "rdate", "unread"}},
      {ContractMeEntity::fromJson(json("{}")).toJson(),
       {"name", "tel", "id", "vs", "type", "content"}, {}},
      {SignatureInfoEntity::fromJson(json("{}")).toJson(),
       {"signature", "businessLicense", "legalPersonIdCardFront", "legalPersonIdCardBack", "cdate",
        "status", "failReason", "id"},
       {"status"}},
      {UseInstructionsEntity::fromJson(json("{}")).toJson(),
       {"characteristic", "role", "customer", "contact", "functions"}, {}},
  };
  // Keys are compared as vectors, so a moved field fails just like a missing one.
  for (const auto& c : cases) {
    EXPECT_EQ(keysOf(c.out), c.keys) << c.out;
    EXPECT_EQ(nonNullKeys(c.out), c.nonNull) << c.out;
  }
  // These are the values behind the non-null feedback keys. Comparing with QString() accepts an
  // empty string as well as a null one, since Qt treats the two as equal.
  const auto f = FeedbackEntity::fromJson(json("{}"));
  EXPECT_EQ(f.id, 0);
  EXPECT_EQ(f.name, QString());
  EXPECT_EQ(f.cdate, 0);
}

TEST(Notices, UpdateInfoDefaultsAndUnknownKind) {
  // The capture has to exist before the decode whose message it counts.
  test::LogCapture log;
  // An unknown kind empties ut and logs one message, but the rest of the record survives: vc still
  // becomes 31 from its text form.
  const auto u = UpdateInfo::fromJson(json(R"({"vc":"31","ut":"NO_SUCH_KIND","version":"3.1"})"));
  EXPECT_EQ(u.vc, 31);
  EXPECT_FALSE(u.forced);
  EXPECT_FALSE(u.deployed);
  EXPECT_FALSE(u.ut);
  EXPECT_EQ(log.count("asT<UpdateType> ut"), 1);
  EXPECT_EQ(UpdateInfo::fromJson(json(R"({"ut":"DESKTOP_WINDOWS_CLIENT","forced":"true"})")).toJson()["ut"],
            "DESKTOP_WINDOWS_CLIENT");
  EXPECT_TRUE(UpdateInfo::fromJson(json(R"({"forced":"true"})")).forced);
}

TEST(Notices, DisplayTexts) {
  using H = QHash<QString, QString>;
  const QString may6 = QStringLiteral("2024-05-06 08:09:10");
  // The stamp is joined into the JSON as digits because a string literal cannot pick up the
  // constant. Each joined text is a temporary that lives until the table is initialised, long
  // enough for textsOf to read it.
  const QString cd = QString::number(kMay6);
  // got is filled while the table is built, so an exception from a decode ends the test before any
  // row is compared. The rows show different fallbacks for a missing date: a system notice prints
  // 1970, while an announcement with cdate 0 shows its stored description.
  struct Case {
    const char* name;
    Texts got;
    Texts want;
  } cases[] = {
      {"update", textsOf<UpdateInfo>(R"({"version":"3.1.0","note":"修复"})"),
       {"版本号：3.1.0", "点击查看更新内容", H{}}},
      {"update without texts", textsOf<UpdateInfo>("{}"),
       {"版本号：", "点击查看更新内容", H{}}},
      {"sys notice", textsOf<SysNoticeEntity>(("{\"title\":\"升级通知\",\"cdate\":" + cd.toStdString() + "}").c_str()),
       {"升级通知", "发布时间：2024年05月06日", H{}}},
      {"sys notice without date", textsOf<SysNoticeEntity>("{}"), {"", "发布时间：1970年01月01日", H{}}},
      {"announcement", textsOf<AnnouncementEntity>(("{\"title\":\"放假\",\"content\":\"五一\",\"cdate\":" + cd.toStdString() + ",\"item\":\"i\"}").c_str()),
       {"i", "创建于" + may6, H{}}},
      {"announcement cdate 0", textsOf<AnnouncementEntity>(R"({"cdate":0,"description":"旧公告"})"),
       {"", "旧公告", H{}}},
      {"feedback", textsOf<FeedbackEntity>(("{\"name\":\"小李\",\"content\":\"打印慢\",\"cdate\":" + cd.toStdString() + "}").c_str()),
       {"内容：打印慢，人员：小李", may6, H{}}},
      {"feedback summary", textsOf<FeedbackEntity>(("{\"type\":\"summary\",\"name\":\"x\",\"content\":\"汇总\",\"cdate\":" + cd.toStdString() + "}").c_str()),
       {"内容：汇总", may6, H{}}},
      {"contact", textsOf<ContractMeEntity>(R"({"name":"客服","tel":"4000","content":"工作日"})"),
       {"", "工作日", H{}}},
      {"contact without content", textsOf<ContractMeEntity>(R"({"tel":"4000"})"), {"", "4000", H{}}},
      {"contact without either", textsOf<ContractMeEntity>("{}"), {"", "", H{}}},
  };
  // The feedback rows differ by type: a summary leaves out the person even though a name is
  // present. A contact shows content first, then tel, then nothing.
  for (const auto& c : cases) {
    EXPECT_EQ(c.got.item, c.want.item) << c.name;
    EXPECT_EQ(c.got.description, c.want.description) << c.name;
    EXPECT_EQ(c.got.cells, c.want.cells) << c.name;
  }
}

TEST(Notices, FeedbackIdAndWrongTypedValues) {
  // Bad values fall back to the defaults instead of failing the record: "abc" gives 0 and "yes"
  // gives false, while "12" and 1 convert to 12 and true.
  const auto f = FeedbackEntity::fromJson(json(R"({"id":"12","cdate":"abc","unread":1,"reply":"yes"})"));
  EXPECT_EQ(f.id, 12);
  EXPECT_EQ(f.cdate, 0);
  EXPECT_TRUE(f.unread);
  EXPECT_FALSE(f.reply);
  EXPECT_EQ(FeedbackEntity::fromJson(json(R"({"id":null})")).id, 0);
}

// A part that cannot be decoded is left empty without touching its neighbours. Inside a part the
// rule is stricter, since one bad list element costs the whole part.
TEST(UseInstructions, PartsDecodeIndependently) {
  const auto doc = UseInstructionsEntity::fromJson(json(R"({
      "characteristic":{"title":"特点","text":"快"},
      "role":{"title":"角色"},
      "customer":"not a part",
      "functions":{"title":"功能"}})"));
  ASSERT_TRUE(doc.characteristic);
  EXPECT_EQ(doc.characteristic->text, QStringLiteral("快"));
  ASSERT_TRUE(doc.role);
  // customer was sent as text and contact was not sent; both end up empty, so the record alone
  // does not tell the two cases apart.
  EXPECT_FALSE(doc.customer);
  EXPECT_FALSE(doc.contact);
  ASSERT_TRUE(doc.functions);
  // A functions part without a list is still valid; only its item stays empty.
  EXPECT_FALSE(doc.functions->item);

  test::LogCapture log;
  const auto bad = UseInstructionsEntity::fromJson(json(R"({
      "role":{"title":"角色"},
      "functions":{"title":"功能","item":[{"title":"收银","id":"1"},"x"]}})"));
  // The valid first entry is lost together with the bad "x", because functions is dropped as a
  // whole. role, from the same document, is kept.
  EXPECT_FALSE(bad.functions);
  ASSERT_TRUE(bad.role);
  EXPECT_EQ(bad.role->title, QStringLiteral("角色"));
  EXPECT_EQ(log.count("asT<UseInstructionsFunctions> functions"), 1);
  // A single object is not taken as a list of one, so this also loses the part.
  EXPECT_FALSE(UseInstructionsEntity::fromJson(json(R"({"functions":{"item":{"id":"1"}}})")).functions);
}

TEST(UseInstructions, TextFormIsTheJsonText) {
  // The text spells out the nulls and follows the written key order. Both are needed for the
  // character by character comparison below to hold.
  const char* text =
      R"({"characteristic":null,"role":null,"customer":null,"contact":{"title":"联系","text":"电话"},)"
      R"("functions":{"title":"功能","item":[{"title":"收银","id":"7","text":"结账"}]}})";
  const auto doc = UseInstructionsEntity::fromJson(json(text));
  EXPECT_EQ(doc.toString(), QString::fromUtf8(text));
  // The id stays the text "7" and is not turned into a number, so the quotes come back.
  EXPECT_EQ(doc.functions->item->at(0).toString(),
            QStringLiteral(R"({"title":"收银","id":"7","text":"结账"})"));
}
