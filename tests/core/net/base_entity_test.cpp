/*
 * Checks how the text of a server answer becomes a typed envelope and how the envelope's change
 * bits leave it. The cases hand JSON text to BaseEntity<T>::parse, with T running from a record to
 * plain text, Json and a list of records, and read the fields back. Text that cannot be an
 * envelope gives code 1001 with a fixed message, not an exception. The change handler is shared
 * state, so ChangeSpy installs it and removes it around a test.
 */
#include "core/net/base_entity.h"

#include <gtest/gtest.h>

#include "core/entity/date_entity.h"
#include "core/entity/object_item.h"
#include "core/entity/zelra/sys_notice_entity.h"
#include "core/entity/zelra/wx_boss_entity.h"

using namespace tallora;

namespace {

// The handler captures this, so the spy has to stay where it was built while it is installed.
// Clearing the handler in the destructor keeps a later handover from writing into a dead object.
struct ChangeSpy {
  std::vector<std::pair<qint64, std::optional<NotifyInfoMap>>> calls;
  ChangeSpy() {
    EnvelopeHooks::setChangeHandler(
        [this](qint64 cn, const std::optional<NotifyInfoMap>& m) { calls.emplace_back(cn, m); });
  }
  ~ChangeSpy() { EnvelopeHooks::setChangeHandler(nullptr); }
};

}  // namespace

TEST(BaseEntity, MissingResultOrMalformedTextGives1001) {
  // An explicit null for update or logId fails the whole answer, although answers that leave these
  // keys out parse well.
  for (const char* text : {R"({"code":200})", R"({"code":200,"result":null})", "{", "[1]",
                           R"({"code":"200","result":"x"})", R"({"code":200,"result":"x","items":3})",
                           R"({"code":200,"result":"x","update":null})",
                           R"({"code":200,"result":"x","logId":null})", ""}) {
    auto e = BaseEntity<ObjectItemEntity>::parse(text);
    EXPECT_EQ(e.code, 1001) << text;
    EXPECT_EQ(e.result, QStringLiteral("数据解析错误！")) << text;
  }
}

TEST(BaseEntity, DecodingHandsNothingOnTheRequestHelperHandsTheBitsOver) {
  ChangeSpy spy;
  auto e = BaseEntity<ObjectItemEntity>::parse(
      R"({"code":200,"result":"ok","cn":12,"notifyInfo":{"4":"a","8":null,"x":"y"}})");
  EXPECT_TRUE(spy.calls.empty());
  handOverChanges(e);
  ASSERT_EQ(spy.calls.size(), 1u);
  EXPECT_EQ(spy.calls[0].first, 12);
  ASSERT_TRUE(spy.calls[0].second);
  const NotifyInfoMap& m = *spy.calls[0].second;
  // Three keys came in. "x" is no number and is dropped, while 8 stays with its null turned into
  // the text "null".
  EXPECT_EQ(m.size(), 2);
  EXPECT_EQ(m.value(4), QStringLiteral("a"));
  EXPECT_EQ(m.value(8), QStringLiteral("null"));
  EXPECT_TRUE(e.isSuccess());
  EXPECT_FALSE(e.object);
  EXPECT_FALSE(e.items);

  // Without cn and notifyInfo the handler still runs, with 0 and no map, so a handler must cope
  // with an absent map.
  handOverChanges(BaseEntity<ObjectItemEntity>::parse(R"({"code":200,"result":""})"));
  ASSERT_EQ(spy.calls.size(), 2u);
  EXPECT_EQ(spy.calls[1].first, 0);
  EXPECT_FALSE(spy.calls[1].second);
}

TEST(BaseEntity, ObjectsItemsAndPaging) {
  auto e = BaseEntity<ObjectItemEntity>::parse(
      R"({"code":200,"result":"","items":[{"id":1,"item":"a"},{"id":2}],"page":{"page":1,"hasNext":true},"logId":5})");
  ASSERT_TRUE(e.items);
  ASSERT_EQ(e.items->size(), 2);
  EXPECT_EQ(e.items->at(1).id, 2);
  EXPECT_EQ(e.page->hasNext, true);
  EXPECT_EQ(e.logId, 5);

  EXPECT_TRUE(BaseEntity<ObjectItemEntity>::parse(R"({"code":200,"result":"","items":[]})").isEmptyAnswer());
  EXPECT_EQ(BaseEntity<ObjectItemEntity>::parse(R"({"code":200,"result":"","items":[3]})").code, 1001);

  auto t = BaseEntity<QString>::parse(R"({"code":200,"result":"","object":12})");
  EXPECT_EQ(t.object, QStringLiteral("12"));
  auto m = BaseEntity<Json>::parse(R"({"code":200,"result":"","object":{"b":1,"a":2}})");
  // The keys come back as b, a: this Json keeps the order of the text and does not sort.
  EXPECT_EQ(dumpJson(*m.object), R"({"b":1,"a":2})");
  auto u = BaseEntity<Json>::parse(R"({"code":500,"result":"x","update":{"version":"2.0"}})");
  EXPECT_EQ(u.code, 500);
  EXPECT_EQ(u.update->version, QStringLiteral("2.0"));
  EXPECT_FALSE(u.update->forced);
  EXPECT_EQ(u.update->vc, 0);
}

TEST(BaseEntity, TypedObjectsListObjectsAndItemsOfRecords) {
  auto boss = BaseEntity<WxBossEntity>::parse(
      R"({"code":200,"result":"","object":{"cloudId":"9","appId":"wx1","member":1}})");
  ASSERT_TRUE(boss.object);
  // Kinds are converted leniently: the text "9" becomes the number 9, and 1 becomes true.
  EXPECT_EQ(boss.object->cloudId, 9);
  EXPECT_TRUE(boss.object->vs);
  EXPECT_EQ(boss.object->member, true);
  // An object of the wrong kind is no object, not a failed answer.
  auto notBoss = BaseEntity<WxBossEntity>::parse(R"({"code":200,"result":"","object":"x"})");
  EXPECT_TRUE(notBoss.isSuccess());
  EXPECT_FALSE(notBoss.object);

  // Suggested reservation slots come as a list object.
  auto slots = BaseEntity<QList<DatePairEntity>>::parse(
      R"({"code":200,"result":"","object":[{"start":1,"end":"2"},{"name":"b"}]})");
  ASSERT_TRUE(slots.object);
  ASSERT_EQ(slots.object->size(), 2);
  EXPECT_EQ(slots.object->at(0).end, 2);
  // One bad element in a list object fails the answer, unlike a wrong kind for a single record.
  EXPECT_EQ(BaseEntity<QList<DatePairEntity>>::parse(
                R"({"code":200,"result":"","object":[{"start":1},7]})").code, 1001);

  auto notices = BaseEntity<SysNoticeEntity>::parse(
      R"({"code":200,"result":"","items":[{"id":1,"title":"a"},{"id":"2","cdate":"x"}]})");
  ASSERT_TRUE(notices.items);
  ASSERT_EQ(notices.items->size(), 2);
  EXPECT_EQ(notices.items->at(1).id, 2);
  // A date that cannot be read leaves its field empty and keeps the record.
  EXPECT_FALSE(notices.items->at(1).cdate);
  EXPECT_EQ(notices.items->at(0).getItem(), QStringLiteral("a"));
}

TEST(ErrorTable, CodesAndMessages) {
  EXPECT_EQ(ExceptionHandle::error(1004).message, QStringLiteral("连接超时！"));
  EXPECT_EQ(ExceptionHandle::error(1007).message, QStringLiteral("取消请求"));
  EXPECT_EQ(ExceptionHandle::error(9002).message, QStringLiteral("数据为空！"));
  EXPECT_EQ(ExceptionHandle::error(4242), (NetError{9999, QStringLiteral("未知异常")}));
}
