#include <gtest/gtest.h>

#include "core/socket/communication_item.h"
#include "core/socket/data_util.h"
#include "core/socket/frame_assembler.h"

namespace tallora {
namespace {

QByteArray bytes(std::initializer_list<int> values) {
  QByteArray out;
  for (int v : values) out.append(static_cast<char>(v));
  return out;
}

QByteArray frame(quint32 command, const QByteArray& payload) {
  return CommunicationItem(command, payload).getFlattedBuffer();
}

TEST(CommunicationItem, FrameCarriesLengthCommandAndPayload) {
  EXPECT_EQ(CommunicationItem(21).getFlattedBuffer(), bytes({0, 0, 0, 4, 0, 0, 0, 0x15}));
  EXPECT_EQ(CommunicationItem(36, "abc").getFlattedBuffer(),
            bytes({0, 0, 0, 7, 0, 0, 0, 36, 'a', 'b', 'c'}));
  EXPECT_EQ(CommunicationItem(36, "abc").length, 3);
}

TEST(CommunicationItem, TextPayloadCountsUtf8Bytes) {
  EXPECT_EQ(CommunicationItem::textPayload(QStringLiteral("1234")), bytes({0, 0, 0, 4, '1', '2', '3', '4'}));
  const QByteArray zhang = CommunicationItem::textPayload(QStringLiteral("张三"));
  EXPECT_EQ(zhang.left(4), bytes({0, 0, 0, 6}));
  EXPECT_EQ(CommunicationItem(39, zhang).parseStr(), QStringLiteral("张三"));
}

TEST(CommunicationItem, ParseStrNeedsTheWholeCountedText) {
  struct Case {
    QByteArray payload;
    QString text;
  } cases[] = {
      {bytes({0, 0, 0, 5, 0x31, 0x32}), QString()},
      {bytes({0, 0, 0, 2, 0x31, 0x32}), QStringLiteral("12")},
      {bytes({0, 0, 0, 1, 0x31, 0x32}), QStringLiteral("1")},
      {bytes({0, 0, 0}), QString()},
      {QByteArray(), QString()},
  };
  for (const auto& c : cases) EXPECT_EQ(CommunicationItem(39, c.payload).parseStr(), c.text) << c.payload.toHex().constData();
  EXPECT_THROW(CommunicationItem(39, bytes({0, 0, 0, 1, 0xFE})).parseStr(), PayloadError);
}

TEST(CommunicationItem, ErrorPayloadGivesCodeAndMessageByKind) {
  const auto info = CommunicationItem(31, bytes({0xFF, 3, 0, 0x2A})).getErrorInfo();
  ASSERT_TRUE(info);
  EXPECT_EQ(dumpJson(*info), R"({"error":true,"code":42,"message":"业务错误: 42"})");
  struct Case {
    QByteArray payload;
    std::string message;
  } cases[] = {
      {bytes({0xFF, 1, 1, 0}), "网络错误: 256"},
      {bytes({0xFF, 2, 0, 7}), "协议错误: 7"},
      {bytes({0xFF, 7, 0, 1}), "联动请求失败，请确保Tallora电脑客户端已打开并允许远程联动！"},
  };
  for (const auto& c : cases) EXPECT_EQ(CommunicationItem(31, c.payload).getErrorInfo()->at("message"), c.message);
  EXPECT_FALSE(CommunicationItem(31, bytes({0xFE, 3, 0, 1})).getErrorInfo());
  EXPECT_FALSE(CommunicationItem(31).isError());
}

TEST(CommunicationItem, ParseDataReadsTheJsonAfterTheIdentityHeader) {
  const QByteArray header = bytes({0, 0, 0, 1, 0, 0, 0, 2});
  Json map = {{"type", "charge"}, {"id", 12}};
  const CommunicationItem item(34, CommunicationItem::jsonPayload(header, map));
  EXPECT_EQ(item.data.left(8), header);
  EXPECT_EQ(DataUtil::getIntValue(item.data, 8), item.data.size() - 12);
  EXPECT_EQ(item.parseData(), map);
  EXPECT_EQ(CommunicationItem(34, header).parseData(), Json::object());

  QByteArray notObject = header;
  DataUtil::addByteArrValue(notObject, "[1]");
  QByteArray overrun = header + bytes({0, 0, 0, 9, '{', '}'});
  QByteArray badJson = header;
  DataUtil::addByteArrValue(badJson, "{\"a\":");
  for (const auto& payload : {notObject, overrun, badJson})
    EXPECT_THROW(CommunicationItem(34, payload).parseData(), PayloadError) << payload.toHex().constData();
}

// Feeds `chunks` one after another and collects "command:payload-hex" of what comes out.
QStringList assemble(FrameAssembler& a, const QList<QByteArray>& chunks) {
  QStringList out;
  for (const auto& c : chunks)
    for (const auto& f : a.feed(c)) out << QString::number(f.command) + ':' + QString::fromLatin1(f.data.toHex());
  return out;
}

TEST(FrameAssembler, LosesNoByteWhateverTheChunksAre) {
  const QByteArray a = frame(30, {});
  const QByteArray b = frame(39, CommunicationItem::textPayload(QStringLiteral("1234")));
  const QString aOut = "30:", bOut = "39:" + QString::fromLatin1(CommunicationItem::textPayload("1234").toHex());
  struct Case {
    const char* name;
    QList<QByteArray> chunks;
    QStringList frames;
  } cases[] = {
      {"two frames in one chunk", {QByteArray(a + b)}, {aOut, bOut}},
      {"one frame over three chunks", {b.left(3), b.mid(3, 6), b.mid(9)}, {bOut}},
      {"last 5 bytes of one plus a whole frame", {b.left(b.size() - 5), b.right(5) + a}, {bOut, aOut}},
      {"whole frame plus the first 10 bytes of another", {a + b.left(10), b.mid(10)}, {aOut, bOut}},
      {"length field split after whole frames", {a + b.left(2), b.mid(2)}, {aOut, bOut}},
      {"byte by byte", {}, {aOut, bOut}},
  };
  const QByteArray both = a + b;
  for (int i = 0; i < both.size(); ++i) cases[5].chunks << both.mid(i, 1);
  for (const auto& c : cases) {
    FrameAssembler fa;
    EXPECT_EQ(assemble(fa, c.chunks), c.frames) << c.name;
    EXPECT_FALSE(fa.broken());
  }
}

TEST(FrameAssembler, SkipsAnOversizedFrameByCountingWithoutBuffering) {
  const quint32 big = FrameAssembler::kMaxFrameLength + 1;
  QByteArray head(4, '\0');
  DataUtil::putIntValue(head, 0, big);
  const QByteArray body(big, 'x');
  const QByteArray next = frame(21, {});
  FrameAssembler fa;
  EXPECT_EQ(assemble(fa, {head + body.left(100), body.mid(100, 500000), body.mid(500100) + next}),
            QStringList{"21:"});
  // Exactly at the limit is a frame.
  QByteArray atLimit(4, '\0');
  DataUtil::putIntValue(atLimit, 0, FrameAssembler::kMaxFrameLength);
  QByteArray payload(FrameAssembler::kMaxFrameLength, '\0');
  DataUtil::putIntValue(payload, 0, 50);
  EXPECT_EQ(fa.feed(QByteArray(atLimit + payload)).size(), 1);
}

TEST(FrameAssembler, LengthBelowFourBreaksTheStreamUntilReset) {
  FrameAssembler fa;
  EXPECT_TRUE(fa.feed(QByteArray(bytes({0, 0, 0, 3, 0, 0, 0}) + frame(21, {}))).isEmpty());
  EXPECT_TRUE(fa.broken());
  EXPECT_TRUE(fa.feed(frame(21, {})).isEmpty());
  fa.reset();
  EXPECT_EQ(fa.feed(frame(21, {})).size(), 1);
}

}  // namespace
}  // namespace tallora
