/*
 * Follows the off-clock announcement from the server's answer to the spoken text. The answer holds
 * only ids of orders and their lines, so the employee number to speak comes from
 * GlobalInfo::orders, which must be filled first. Nothing is asked until the store option is on,
 * and the fake time then drives the repeats.
 */
#include <gtest/gtest.h>

#include "core/audio/audio_player_utils.h"
#include "core/enums/zelki_option.h"
#include "core/global/global_info.h"
#include "core/net/auth_interceptor.h"
#include "core/net/dio_utils.h"
#include "core/utils/clock.h"
#include "support/fake_http_server.h"
#include "support/fake_time.h"
#include "support/recording_voice.h"
#include "support/scoped_prefs.h"
#include "support/store_session.h"
#include "support/wait.h"

using namespace tallora;
using test::Reply;

TEST(OffClock, FinishCallsForTheLinesTheServerNames) {
  test::ScopedMemoryPrefs prefs;
  test::RecordingTextToSpeech tts;
  test::RecordingAudioPlayer audio;
  test::FakeHttpServer server;
  test::ScopedFakeTime time(QDateTime(QDate(2024, 5, 1), QTime(15, 0)));
  time.install();
  test::pointStoreServerAt(server.baseUrl());
  GlobalInfo::clearData();
  GlobalInfo::orders = {WorkOrderEntity::fromJson(Json::parse(R"({"id":1,"orderDetail":[
      {"id":10,"employee":{"id":7,"sn":"08"}},{"id":11,"employee":{"id":8,"sn":"12"}},{"id":12}]})"))};
  // Only two of the four items lead to a call, in the order of the answer: detail 11 gives 12,
  // detail 10 gives 08. Detail 10 under order 2 matches no order held here, and the last item
  // names no line.
  server.on(QStringLiteral("api/order/queryautoworkactions.do"), Reply::json(R"({"code":200,"result":"ok","items":[
      {"detailId":11,"orderId":1},{"detailId":10,"orderId":1},{"detailId":10,"orderId":2},{"orderId":1}]})"));

  // Switched off: nothing is asked.
  AudioPlayerUtils::getInstance().offClockAsk();
  test::drainEvents();
  EXPECT_EQ(server.count(), 0);

  test::setStoreOption(ZELKIOption::ORDER_CALL_ASSIGN_OFF, QStringLiteral("1"));
  test::setStoreOption(ZELKIOption::ORDER_CALL_REPEAT_COUNT, QStringLiteral("2"));
  AudioPlayerUtils::getInstance().offClockAsk();
  ASSERT_TRUE(test::waitFor([&] { return tts.spoken.size() == 1; }));
  EXPECT_EQ(server.last().fieldNames(), QStringList{"storeid"});  // no fields of its own
  // The first call came without moving the time; these four steps must bring exactly three more.
  time.advance(4000);
  time.advance(4000);
  time.advance(4000);
  time.advance(4000);
  EXPECT_EQ(tts.spoken, (QStringList{"12号已下钟", "12号已下钟", "08号已下钟", "08号已下钟"}));
  EXPECT_EQ(audio.played, QStringList(4, QStringLiteral("asset:audio/tinkle.wav")));
  GlobalInfo::clearData();
}
