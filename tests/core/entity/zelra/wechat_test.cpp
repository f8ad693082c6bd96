// The official-account records: settings, menu, replies, broadcasts, inbox and pushes.

#include <gtest/gtest.h>

#include "core/entity/record_test_util.h"
#include "core/entity/zelra/umeng_message_entity.h"
#include "core/entity/zelra/wx_boss_entity.h"
#include "core/entity/zelra/wx_broadcast_entity.h"
#include "core/entity/zelra/wx_kf_entity.h"
#include "core/entity/zelra/wx_menu_entity.h"
#include "core/entity/zelra/wx_reply_entity.h"

using namespace tallora;
using namespace tallora::test;

namespace {
// Kept as text, not as a number, because it is spliced into JSON strings.
constexpr const char* kMay6 = "1714954150000";  // 2024-05-06 08:09:10 in Shanghai

// Takes a std::string so that joined texts can be passed directly; the argument lives through the
// decode, which keeps c_str() valid.
template <class R>
R from(const std::string& text) {
  return R::fromJson(json(text.c_str()));
}
}  // namespace

TEST(WeChat, EmptyObjectGivesDefaultsAndKeysInDeclarationOrder) {
  const auto boss = WxBossEntity::fromJson(json("{}"));
  // An account is on unless told otherwise: a missing vs gives true, not empty. Together with
  // cloudId it makes up the two non-null keys out of 26.
  EXPECT_TRUE(boss.vs);
  EXPECT_EQ(boss.cloudId, 0);
  const Json out = boss.toJson();
  EXPECT_EQ(keysOf(out),
            (Keys{"id", "vs", "cloudId", "wxid", "appId", "secret", "aes", "mchId", "menu",
                  "extraInfos", "chargeTemplate", "consumeTemplate", "reservationConfirmTemplate",
                  "reservationCancelTemplate", "customerValidTemplate", "moneyChangeTemplate",
                  "keshiConsumeTemplate", "qr", "welcome", "member", "showService", "wxTitle",
                  "wxDesc", "wxImg", "wxNewTemplate", "wx"}));
  EXPECT_EQ(nonNullKeys(out), (Keys{"vs", "cloudId"}));

  // These records have no defaults, so an empty object must write every listed key as null. The
  // names also pin the outside spelling, such as p_type and sub_button.
  struct Case {
    Json out;
    Keys keys;
  } cases[] = {
      {WxReplyEntity::fromJson(json("{}")).toJson(),
       {"description", "id", "vs", "cloudId", "content", "keyWord"}},
      {WxBroadcastEntity::fromJson(json("{}")).toJson(),
       {"cloudId", "month", "msgId", "content", "cdate", "data", "id", "vs", "item", "description"}},
      {WxKfUserEntity::fromJson(json("{}")).toJson(),
       {"bossId", "wx", "openId", "content", "cdate", "read", "name", "id", "vs", "item", "description"}},
      {WxKfMessageEntity::fromJson(json("{}")).toJson(),
       {"bossId", "wx", "openId", "content", "mediaId", "type", "read", "sent", "cdate", "id", "vs",
        "item", "description"}},
      {WxMenuEntity::fromJson(json("{}")).toJson(), {"menu"}},
      {WxMenuMenu::fromJson(json("{}")).toJson(), {"button"}},
      {WxMenuMenuButton::fromJson(json("{}")).toJson(),
       {"appid", "name", "p_type", "pagepath", "type", "url", "sub_button"}},
      {UmengMessageEntity::fromJson(json("{}")).toJson(),
       {"display_type", "extra", "body", "msg_id", "agoo_msg_id"}},
      {UmengMessageBody::fromJson(json("{}")).toJson(),
       {"title", "text", "after_open", "ticker", "custom"}},
      {UmengMessageExtra::fromJson(json("{}")).toJson(), {"type"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(keysOf(c.out), c.keys) << c.out;
    EXPECT_EQ(nonNullKeys(c.out), Keys{}) << c.out;
  }
}

TEST(WeChat, BossSettingsConvertLeniently) {
  // Each value has an unexpected type. 0 overrides the true default of vs, "88" and "1" convert,
  // "yes" becomes false, the number 5 becomes text, and wxNewTemplate ends up holding nothing.
  const auto boss = WxBossEntity::fromJson(
      json(R"({"vs":0,"cloudId":"88","member":"1","showService":"yes","wxNewTemplate":"x","welcome":5})"));
  EXPECT_FALSE(boss.vs);
  EXPECT_EQ(boss.cloudId, 88);
  EXPECT_EQ(boss.member, true);
  EXPECT_EQ(boss.showService, false);
  EXPECT_FALSE(boss.wxNewTemplate);
  EXPECT_EQ(boss.welcome, QStringLiteral("5"));
  // Compared with the written form, not with the input, which lacks most keys and has values of
  // other types.
  EXPECT_EQ(WxBossEntity::fromJson(boss.toJson()).toJson(), boss.toJson());
}

TEST(WeChat, DisplayTexts) {
  using H = QHash<QString, QString>;
  const QString may6 = QStringLiteral("2024-05-06 08:09:10");
  const QString epoch0 = QStringLiteral("1970-01-01 08:00:00");
  struct Case {
    const char* name;
    // A reference to the base, so the calls go through the common interface. The records it points
    // to are the named locals below, which live until the loop is done.
    const BaseItemEntity& r;
    QString item;
    QString description;
    H cells;
  };
  // An empty keyword and a missing one both mark the universal reply; a keyword moves the reply to
  // its own title.
  const auto universal = from<WxReplyEntity>(R"({"keyWord":"","content":"您好"})");
  const auto noKeyword = from<WxReplyEntity>("{}");
  const auto keyword = from<WxReplyEntity>(R"({"keyWord":"价格","content":"见菜单"})");
  // With nothing sent, the follower is shown as anonymous and unread, at time 0, which is 08:00 in
  // Shanghai.
  const auto anonymous = from<WxKfUserEntity>("{}");
  // The first piece is made a std::string because two plain C strings cannot be added.
  const auto follower = from<WxKfUserEntity>(
      std::string(R"({"name":"王五","content":"在吗","read":true,"cdate":)") + kMay6 + "}");
  const auto message = from<WxKfMessageEntity>(std::string(R"({"content":"hi","cdate":)") + kMay6 + "}");
  const auto broadcast = from<WxBroadcastEntity>(std::string(R"({"content":"新品","cdate":)") + kMay6 + "}");
  const Case cases[] = {
      {"universal reply", universal, "万能回复", "微信回复内容：您好",
       H{}},
      {"reply without anything", noKeyword, "万能回复", "微信回复内容：",
       H{}},
      {"keyword reply", keyword, "关键词：价格", "微信回复内容：见菜单",
       H{}},
      {"anonymous follower", anonymous, "匿名用户：", "未读，" + epoch0, H{}},
      {"follower", follower, "王五：在吗", "已读，" + may6, H{}},
      {"message", message, "", may6, H{}},
      {"broadcast", broadcast, "", may6, H{}},
  };
  // The cell tables are empty for all seven records, while message and broadcast also have an
  // empty title and show only their time.
  for (const auto& c : cases) {
    EXPECT_EQ(c.r.getItem(), c.item) << c.name;
    EXPECT_EQ(c.r.getDescription(), c.description) << c.name;
    EXPECT_EQ(c.r.getTableColumns(), c.cells) << c.name;
  }
}

TEST(WeChat, MessageKindsAndPreview) {
  // A message counts as image or voice only when the type matches and mediaId is not empty. Voice
  // without an id, or with an empty one, falls back to its content, and text with an id stays
  // text. For real media the placeholder replaces the content, so "听" is not shown once m1 is
  // present.
  struct Case {
    const char* json;
    bool image;
    bool voice;
    const char* preview;
  } cases[] = {
      {R"({"type":"voice","content":"听"})", false, false, "听"},
      {R"({"type":"voice","mediaId":"","content":"听"})", false, false, "听"},
      {R"({"type":"voice","mediaId":"m1","content":"听"})", false, true, "[语音]，点击查看"},
      {R"({"type":"image","mediaId":"m2","content":"看"})", true, false, "[图片]，点击查看"},
      {R"({"type":"text","mediaId":"m3","content":"字"})", false, false, "字"},
      {R"({"type":"image","mediaId":"m4"})", true, false, "[图片]，点击查看"},
      {R"({})", false, false, ""},
  };
  // The JSON text doubles as the label, so a failing row can be recognised from the output.
  for (const auto& c : cases) {
    const auto m = WxKfMessageEntity::fromJson(json(c.json));
    EXPECT_EQ(m.isImage(), c.image) << c.json;
    EXPECT_EQ(m.isVoice(), c.voice) << c.json;
    EXPECT_EQ(m.getTypeDesc(), QString::fromUtf8(c.preview)) << c.json;
  }
}

TEST(WeChat, MenuDocumentRoundTripsAndFindsPresetPages) {
  // Key order and explicit nulls match what toJson writes, which lets the dump be compared as
  // plain text. The first button is a direct link, and the second holds two preset pages in its
  // sub-buttons.
  const char* text =
      R"({"menu":{"button":[{"appid":null,"name":"官网","p_type":null,"pagepath":null,"type":"view","url":"https://example.com","sub_button":null},)"
      R"({"appid":null,"name":"会员","p_type":null,"pagepath":null,"type":null,"url":null,"sub_button":[)"
      R"({"appid":null,"name":"充值","p_type":"CHARGE","pagepath":null,"type":"view","url":"u","sub_button":null},)"
      R"({"appid":"wx1","name":"预约","p_type":"RESERVATION","pagepath":"p/a","type":"miniprogram","url":null,"sub_button":null}]}]}})";
  const auto doc = WxMenuEntity::fromJson(json(text));
  EXPECT_EQ(dumpJson(doc.toJson()), text);
  ASSERT_TRUE(doc.menu);
  // Both preset pages sit one level down, under the second button, so the search has to enter
  // sub_button and not just the top row.
  EXPECT_TRUE(doc.menu->hasButtonByPType(QStringLiteral("RESERVATION")));
  EXPECT_TRUE(doc.menu->hasButtonByPType(QStringLiteral("CHARGE")));
  // The match is exact, including case.
  EXPECT_FALSE(doc.menu->hasButtonByPType(QStringLiteral("reservation")));
  EXPECT_FALSE(doc.menu->hasButtonByPType(QStringLiteral("COUPON")));
  // A menu without a button list answers false, so callers need no check of their own first.
  EXPECT_FALSE(WxMenuMenu{}.hasButtonByPType(QStringLiteral("CHARGE")));

  // A sub-button list that is not a list spoils the menu, not the document.
  const auto bad = WxMenuEntity::fromJson(json(R"({"menu":{"button":[{"name":"a","sub_button":"x"}]}})"));
  // The valid name "a" is lost too: the failure goes up through the button and its list until menu
  // is left empty.
  EXPECT_FALSE(bad.menu);
}

TEST(WeChat, PushMessageNestsItsParts) {
  const auto m = UmengMessageEntity::fromJson(json(
      R"({"display_type":"notification","extra":{"type":"kf"},"body":{"title":"新消息","text":"t"},"msg_id":"m"})"));
  // Both parts must be present before they are dereferenced below, so a failure here stops the
  // test.
  ASSERT_TRUE(m.extra && m.body);
  EXPECT_EQ(m.extra->type, QStringLiteral("kf"));
  EXPECT_EQ(m.body->title, QStringLiteral("新消息"));
  // A list where an object belongs leaves body empty and does not throw.
  EXPECT_FALSE(UmengMessageEntity::fromJson(json(R"({"body":[1]})")).body);
}
