/*
 * Checks which sentences and clips AudioPlayerUtils produces for bills, recharges, input prompts
 * and work order calls. The fixture writes voice settings, has the singleton reload them, and the
 * tests then read what the recording speech and player objects collected. Bills, recharges and
 * prompts are awaited directly; calls run detached on a fake clock, because their repeats are
 * spaced by time. Settings have to be written before initReportType runs, and the recorders are
 * cleared between steps that compare whole lists.
 */
#include <gtest/gtest.h>

#include "core/audio/audio_player_utils.h"
#include "core/enums/zelki_option.h"
#include "core/global/global_info.h"
#include "core/utils/clock.h"
#include "core/utils/prefs/voice_prefs.h"
#include "core/utils/when_called.h"
#include "support/fake_time.h"
#include "support/log_capture.h"
#include "support/recording_voice.h"
#include "support/scoped_prefs.h"
#include "support/store_session.h"
#include "support/test_util.h"
#include "support/wait.h"

using namespace tallora;

namespace {

const QString kClosing = QStringLiteral("请您带好随身物品，欢迎您的下次光临。");

// Members as the server sends them; "vdate":1740758400000 is 2025-03-01 00:00 in Shanghai.
CustomerEntity member(const char* json) { return CustomerEntity::fromJson(Json::parse(json)); }

// One singleton serves all tests while each test gets a new fixture, so settings and voice have to
// be reset around every test.
class AnnouncementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GlobalInfo::clearData();
    voice(0, 0);
  }
  // The settings are cleared before initReportType, so that it reloads without the values of the
  // test that just ended.
  void TearDown() override {
    prefs.clear();
    GlobalInfo::clearData();
    AudioPlayerUtils::getInstance().release();
    AudioPlayerUtils::getInstance().initReportType();
  }
  // Type 0 is expected to speak, 1 to play clips from 男声 and 2 from 女声. On bills and recharges
  // closing 0 adds nothing; 1 and 3 add kClosing to spoken sentences, and 3 plays a closing clip
  // after recorded ones.
  void voice(qint64 type, qint64 closing) {
    SpUtil::set(Prefs::voiceType, type);
    SpUtil::set(Prefs::voiceClosingType, closing);
    AudioPlayerUtils::getInstance().initReportType();
  }
  // The clip sequence of the phrases in the female voice, after the chime.
  static QString sequence(const QStringList& phrases) {
    // One string stands for the whole playlist: the phrases 消费 and 1 give
    // "sequence:audio/tinkle.wav|audio/女声/消费.wav|audio/女声/1.wav".
    QStringList clips{QStringLiteral("audio/tinkle.wav")};
    for (const QString& p : phrases) clips << QStringLiteral("audio/女声/") + p + QStringLiteral(".wav");
    return QStringLiteral("sequence:") + clips.join(QLatin1Char('|'));
  }
  // Splits by QChar, so "1百元" gives 1, 百 and 元; the texts used here need no surrogate pairs.
  static QStringList each(const QString& text) {
    QStringList l;
    for (const QChar c : text) l << QString(c);
    return l;
  }

  test::ScopedMemoryPrefs prefs;
  test::RecordingTextToSpeech tts;
  test::RecordingAudioPlayer audio;
};

}  // namespace

TEST_F(AnnouncementTest, BillSentences) {
  struct Case {
    const char* what;
    double amount;
    std::optional<CustomerEntity> customer;
    std::optional<QString> once;
    bool points;
    QString spoken;
  };
  // Spoken amounts and balances are plain numbers, while a member's points and debt are spelled
  // with units. In the validity case the balance is 100 + 20 = 120, the debt 8 + 2 = 10 reads 1十元,
  // and 1234 points read 1千2百3十4分.
  const Case cases[] = {
      {"walk-in", 100, std::nullopt, std::nullopt, false, "尊敬的客户您好，您本次消费100元"},
      {"member balance", 58.5, member(R"({"money":141.5})"), std::nullopt, false,
       "尊敬的客户您好，您本次消费58.5元，会员卡内余额141.5元"},
      {"points exchange: the points spent, rounded up; a points card has no balance", 0,
       member(R"({"money":12.2,"grade":{"cardType":"POINTS"}})"), std::nullopt, true, "尊敬的客户您好，您本次消费13积分"},
      {"validity, points, debt", 20, member(R"({"money":100,"bonus":20,"vdate":1740758400000,"points":1234,
          "owConsume":8,"owCharge":2})"), std::nullopt, false,
       "尊敬的客户您好，您本次消费20元，会员卡内余额120元，会员有效期到2025年03月01日，会员积分1千2百3十4分，共计欠款1十元"},
      {"validity 0 and points 0 are not said; negative points read 0分", 5,
       member(R"({"money":1,"vdate":0,"points":-3})"), std::nullopt, false,
       "尊敬的客户您好，您本次消费5元，会员卡内余额1元，会员积分0分"},
      {"once-card bill", 0, member(R"({"grade":{"cardType":"ONCE_CARD"}})"), QStringLiteral("足疗1次"), false,
       "尊敬的客户您好，您本次消费足疗1次，核销后剩余无"},
  };
  for (const Case& c : cases) {
    // The recorders keep adding up, so each case starts empty and the equality below also catches
    // a second sentence.
    tts.spoken.clear();
    audio.played.clear();
    auto bill = AudioPlayerUtils::getInstance().reportConsume(c.amount, c.customer, c.once, c.points);
    EXPECT_EQ(QCoro::waitFor(bill), std::nullopt) << c.what;
    EXPECT_EQ(audio.played, QStringList{"asset:audio/tinkle.wav"}) << c.what;
    EXPECT_EQ(tts.spoken, QStringList{c.spoken}) << c.what;
  }
}

TEST_F(AnnouncementTest, BillClipsSpellEveryNumberAndDate) {
  voice(2, 1);
  auto bill = AudioPlayerUtils::getInstance().reportConsume(
      100, member(R"({"money":100,"bonus":20,"vdate":1740758400000,"points":1234,"owConsume":10})"));
  QCoro::waitFor(bill);
  // In clips the amounts are spelled with units too: 100 is 1百元 here but 100元 when spoken, and 100
  // + 20 gives 1百2十元. The date goes character by character, leading zeros included.
  const QStringList phrases = QStringList{"尊敬的客户您好", "您本次消费"} + each("1百元") + QStringList{"会员卡内余额"} +
                              each("1百2十元") + QStringList{"会员有效期到"} + each("2025年03月01日") +
                              QStringList{"会员积分"} + each("1千2百3十4分") + QStringList{"共计欠款"} + each("1十元");
  EXPECT_EQ(audio.played, QStringList{sequence(phrases)});
  EXPECT_DOUBLE_EQ(audio.volumes.value(0), 0.5);

  // A once-card bill and a points exchange are spoken whatever the voice, with the closing.
  audio.played.clear();
  auto once = AudioPlayerUtils::getInstance().reportConsume(0, std::nullopt, QStringLiteral("足疗1次"));
  QCoro::waitFor(once);
  EXPECT_EQ(audio.played, QStringList{"asset:audio/tinkle.wav"});
  // The spoken list was not cleared, so the single entry also shows that the clip bill above said
  // nothing through speech. Without a member no remainder follows the service.
  EXPECT_EQ(tts.spoken, QStringList{"尊敬的客户您好，您本次消费足疗1次，" + kClosing});
}

// The returned sentence lacks the greeting that announced ones begin with. voiceOpen is set before
// voice(), whose reload has to see it.
TEST_F(AnnouncementTest, WithAnnouncementsOffTheBillSentenceIsReturnedAndNothingPlays) {
  SpUtil::set(Prefs::voiceOpen, false);
  voice(2, 1);
  auto bill = AudioPlayerUtils::getInstance().reportConsume(100);
  EXPECT_EQ(QCoro::waitFor(bill), QStringLiteral("您本次消费100元"));
  auto charge = AudioPlayerUtils::getInstance().reportCharge(100, 0, member(R"({"money":100})"));
  QCoro::waitFor(charge);
  EXPECT_TRUE(audio.played.isEmpty());
  EXPECT_TRUE(tts.spoken.isEmpty());
}

// Every call has a different sentence, so each count of 1 stands for its own call, and repeated
// logging would show as 2.
TEST_F(AnnouncementTest, EachAnnouncementWritesItsSentenceToTheLogOnce) {
  test::LogCapture log;
  auto spoken = AudioPlayerUtils::getInstance().reportConsume(100);
  QCoro::waitFor(spoken);
  EXPECT_EQ(log.count(QStringLiteral("尊敬的客户您好，您本次消费100元")), 1);
  voice(2, 0);  // played as recorded clips: the sentence is logged all the same
  auto played = AudioPlayerUtils::getInstance().reportConsume(58.5, member(R"({"money":141.5})"));
  QCoro::waitFor(played);
  EXPECT_EQ(log.count(QStringLiteral("尊敬的客户您好，您本次消费58.5元，会员卡内余额141.5元")), 1);
  // The gift of 20 comes from the argument; the balance is the member's own money, already 120,
  // and not 140.
  auto charge = AudioPlayerUtils::getInstance().reportCharge(100, 20, member(R"({"money":120})"));
  QCoro::waitFor(charge);
  EXPECT_EQ(log.count(QStringLiteral("您本次成功充值100元,赠送金额20元,会员卡内余额120元")), 1);
  auto prompt = AudioPlayerUtils::getInstance().reportInputPassword();
  QCoro::waitFor(prompt);
  EXPECT_EQ(log.count(QStringLiteral("请输入密码")), 1);
}

TEST_F(AnnouncementTest, RechargeSentences) {
  struct Case {
    const char* what;
    double money, bonus;
    CustomerEntity customer;
    std::optional<QString> once;
    QString spoken;
  };
  // Punctuation is part of the comparison, so a changed comma fails a case. The first balance is
  // 500 + 20 = 520, and a debt of 5.5 reads 5点5元.
  const Case cases[] = {
      {"ASCII commas before the gift and the balance", 200, 20, member(R"({"money":500,"bonus":20})"), std::nullopt,
       "尊敬的客户您好，您本次成功充值200元,赠送金额20元,会员卡内余额520元"},
      {"a time card renews: no balance", 300, 0, member(R"({"money":300,"grade":{"cardType":"TIME_CARD"}})"),
       std::nullopt, "尊敬的客户您好，您本次续费消费300元"},
      {"a points card gets its balance", 50, 0, member(R"({"money":80,"grade":{"cardType":"POINTS"}})"), std::nullopt,
       "尊敬的客户您好，您本次成功充值50元,会员卡内余额80元"},
      {"granted services: full-width commas", 100, 0,
       member(R"({"money":100,"points":5,"vdate":1740758400000,"grade":{"cardType":"ONCE_CARD"}})"),
       QStringLiteral("足疗3次"),
       "尊敬的客户您好，您本次成功充值100元，赠送服务足疗3次，会员卡内剩余无，会员有效期到2025年03月01日，会员积分5分"},
      {"debt", 10, 0, member(R"({"money":10,"owCharge":5.5})"), std::nullopt,
       "尊敬的客户您好，您本次成功充值10元,会员卡内余额10元,共计欠款5点5元"},
  };
  for (const Case& c : cases) {
    tts.spoken.clear();
    auto charge = AudioPlayerUtils::getInstance().reportCharge(c.money, c.bonus, c.customer, c.once);
    QCoro::waitFor(charge);
    EXPECT_EQ(tts.spoken, QStringList{c.spoken}) << c.what;
  }
}

TEST_F(AnnouncementTest, RechargeClipsAndTheClosingPhrase) {
  voice(2, 3);
  auto charge = AudioPlayerUtils::getInstance().reportCharge(200, 0, member(R"({"money":200})"));
  QCoro::waitFor(charge);
  EXPECT_EQ(audio.played, QStringList{sequence(QStringList{"尊敬的客户您好", "您本次成功充值"} + each("2百元") +
                                               QStringList{"会员卡内余额"} + each("2百元"))});
  // The closing clip starts only once the player reports the end of the sequence, and the drain
  // lets that follow-up run. With no second entry value(1) yields an empty string, so the check
  // fails instead of indexing past the list.
  audio.finish();
  test::drainEvents();
  EXPECT_EQ(audio.played.value(1), "asset:audio/女声/欢迎您的下次光临.wav");

  // A renewal's clips say "您本次成功充值" without the amount.
  audio.played.clear();
  auto renewal = AudioPlayerUtils::getInstance().reportCharge(300, 0, member(R"({"grade":{"cardType":"EQUITY_CARD"}})"));
  QCoro::waitFor(renewal);
  EXPECT_EQ(audio.played, QStringList{sequence({"尊敬的客户您好", "您本次成功充值"})});

  // Granted services are spoken, with the closing text.
  audio.played.clear();
  auto granted = AudioPlayerUtils::getInstance().reportCharge(100, 0, member(R"({"money":100})"), QStringLiteral("足疗3次"));
  QCoro::waitFor(granted);
  EXPECT_EQ(audio.played, QStringList{"asset:audio/tinkle.wav"});
  // Spoken, closing 3 gives the full kClosing. The balance follows an ASCII comma here, unlike the
  // other joins.
  EXPECT_EQ(tts.spoken, QStringList{"尊敬的客户您好，您本次成功充值100元，赠送服务足疗3次,会员卡内余额100元，" + kClosing});
}

// Each prompt runs twice, as a male clip and as speech. Closing 1 is set both times, yet the
// phrase is expected alone: prompts carry no closing text.
TEST_F(AnnouncementTest, VoicePromptsPlayTheirClipOrAreSpoken) {
  using Prompt = QCoro::Task<> (AudioPlayerUtils::*)();
  const std::pair<Prompt, const char*> prompts[] = {
      {&AudioPlayerUtils::reportInputCardNumber, "请输入会员卡号"},
      {&AudioPlayerUtils::reportInputCardNumberOrPhone, "请输入会员卡号或者电话号码"},
      {&AudioPlayerUtils::reportInputCustomerPassword, "请输入会员密码"},
      {&AudioPlayerUtils::reportInputPassword, "请输入密码"},
      {&AudioPlayerUtils::reportInputOldPassword, "请输入原密码"},
      {&AudioPlayerUtils::reportInputNewPassword, "请输入新密码"},
      {&AudioPlayerUtils::reportConfirmNewPassword, "请确认新密码"},
      {&AudioPlayerUtils::reportInputBossPassword, "请输入老板帐号密码"},
  };
  AudioPlayerUtils& a = AudioPlayerUtils::getInstance();
  for (const auto& [prompt, phrase] : prompts) {
    voice(1, 1);  // the clip volume was never saved: half
    audio.played.clear();
    audio.volumes.clear();
    QCoro::waitFor((a.*prompt)());
    EXPECT_EQ(audio.played, QStringList{QStringLiteral("asset:audio/男声/") + phrase + QStringLiteral(".wav")});
    EXPECT_EQ(audio.volumes, QList<double>{0.5});
    voice(0, 1);
    tts.spoken.clear();
    QCoro::waitFor((a.*prompt)());
    test::drainEvents();
    EXPECT_EQ(tts.spoken, QStringList{QString::fromUtf8(phrase)});
  }
  SpUtil::set(Prefs::voiceOpen, false);
  voice(1, 1);
  audio.played.clear();
  tts.spoken.clear();
  QCoro::waitFor(a.reportInputPassword());
  test::drainEvents();
  EXPECT_TRUE(audio.played.isEmpty());
  EXPECT_TRUE(tts.spoken.isEmpty());
}

namespace {

WorkOrderDetailEntity line(const char* json) { return WorkOrderDetailEntity::fromJson(Json::parse(json)); }

// The defaults make one call that names room, bed and service without the assignment type; a case
// states only what differs.
struct CallOptions {
  bool up = true;
  int room = 1, bed = 1, service = 1, assignType = 0, repeat = 1;
  bool rooms = true, beds = true;
};

// Writes all eight options each time, so no case inherits one from the case before. Store options
// are texts: switches as true or false, choices and counts in decimal.
void setCallOptions(const CallOptions& o) {
  const auto n = [](int v) { return QString::number(v); };
  test::setStoreOption(ZELKIOption::ORDER_CALL_ASSIGN_UP, o.up ? QStringLiteral("true") : QStringLiteral("false"));
  test::setStoreOption(ZELKIOption::ORDER_CALL_ROOM, n(o.room));
  test::setStoreOption(ZELKIOption::ORDER_CALL_BED, n(o.bed));
  test::setStoreOption(ZELKIOption::ORDER_CALL_SERVICE, n(o.service));
  test::setStoreOption(ZELKIOption::ORDER_CALL_ASSIGN_TYPE, n(o.assignType));
  test::setStoreOption(ZELKIOption::ORDER_CALL_REPEAT_COUNT, n(o.repeat));
  test::setStoreOption(ZELKIOption::ENABLE_ROOM, o.rooms ? QStringLiteral("true") : QStringLiteral("false"));
  test::setStoreOption(ZELKIOption::ENABLE_BED, o.beds ? QStringLiteral("true") : QStringLiteral("false"));
}

}  // namespace

TEST_F(AnnouncementTest, StartCallsNameTheEmployeePlaceAndTask) {
  test::ScopedFakeTime time(QDateTime(QDate(2024, 5, 1), QTime(15, 0)));
  time.install();
  const char* full = R"({"employee":{"sn":"8","name":"小王"},"room":{"id":1,"item":"A01"},"bed":{"id":2,"item":"3"},
      "service":{"name":"足疗"},"assignType":"APPOINT"})";
  struct Case {
    const char* what;
    const char* line;
    CallOptions options;
    QString call;  // empty: nothing said
  };
  // Room and bed are joined without a separator, A01 and 3 to A013. A bed stands alone only when
  // rooms are not used; with rooms in use a missing room leaves no place at all. An employee
  // number wins over the name even when it is empty. With service 0 the task is the general 上钟,
  // and assignType 1 puts 点钟 before it.
  const Case cases[] = {
      {"room and bed", full, {}, "请8号到A013开始足疗"},
      {"no bed", R"({"employee":{"sn":"8"},"room":{"id":1,"item":"A01"},"bed":{"id":0},"service":{"name":"足疗"}})", {},
       "请8号到A01开始足疗"},
      {"no bed, room option off", R"({"employee":{"sn":"8"},"room":{"id":1,"item":"A01"},"service":{"name":"足疗"}})",
       {.room = 0}, "请8号开始足疗"},
      {"a bed but no room: no place", R"({"employee":{"sn":"8"},"bed":{"id":2,"item":"3"},"service":{"name":"足疗"}})",
       {}, "请8号开始足疗"},
      {"no number: by name", R"({"employee":{"name":"小王"},"service":{"name":"足疗"}})", {}, "请小王开始足疗"},
      {"no employee", R"({"service":{"name":"足疗"}})", {}, "请开始足疗"},
      {"an empty number names no one", R"({"employee":{"sn":"","name":"小王"}})", {.service = 0}, "请开始上钟"},
      {"assignment type before the task", R"({"employee":{"sn":"12"},"room":{"id":3,"item":"VIP"},
          "service":{"name":"修脚"},"assignType":"APPOINT"})",
       {.bed = 0, .service = 0, .assignType = 1, .beds = false}, "请12号到VIP开始点钟上钟"},
      {"rooms not used", full, {.rooms = false}, "请8号到3开始足疗"},
      {"calls off", full, {.up = false}, {}},
      {"repeat 0", full, {.repeat = 0}, {}},
  };
  for (const Case& c : cases) {
    setCallOptions(c.options);
    tts.spoken.clear();
    audio.played.clear();
    // The call waits on the fake clock, which moves only through advance, so awaiting it here
    // would never end.
    runDetached(AudioPlayerUtils::getInstance().ask(line(c.line)), "call");
    // 4000 ms is the pause that follows each call, the last included, so the task ends before the
    // next case and a wrong second call would be recorded.
    time.advance(4000);
    EXPECT_EQ(tts.spoken, c.call.isEmpty() ? QStringList() : QStringList{c.call}) << c.what;
    EXPECT_EQ(audio.played, c.call.isEmpty() ? QStringList() : QStringList{"asset:audio/tinkle.wav"}) << c.what;
  }
}

// The call switch and announcements are both off, and the argument true still makes both calls
// heard: at 0 ms and 4000 ms, with the task ending at 8000 ms.
TEST_F(AnnouncementTest, StartCallsRepeatFourSecondsApartAndForcedOnesIgnoreTheSwitches) {
  test::ScopedFakeTime time(QDateTime(QDate(2024, 5, 1), QTime(15, 0)));
  time.install();
  SpUtil::set(Prefs::voiceOpen, false);
  AudioPlayerUtils::getInstance().initReportType();
  setCallOptions({.up = false, .repeat = 2});
  const WorkOrderDetailEntity l = line(R"({"employee":{"sn":"8"},"service":{"name":"足疗"}})");
  bool done = false;
  // The values are passed as parameters, which a coroutine copies into its frame; captures would
  // belong to the temporary lambda and be gone when the coroutine resumes.
  auto calling = [](WorkOrderDetailEntity l, bool* done) -> QCoro::Task<> {
    auto asking = AudioPlayerUtils::getInstance().ask(l, true);
    co_await asking;
    *done = true;
  }(l, &done);
  runDetached(std::move(calling), "forced call");
  EXPECT_EQ(tts.spoken, QStringList{"请8号开始足疗"});
  time.advance(3999);
  EXPECT_EQ(tts.spoken.size(), 1);
  time.advance(1);
  EXPECT_EQ(tts.spoken.size(), 2);
  // The pause runs after the last call too, so the task is still open here.
  EXPECT_FALSE(done);
  time.advance(4000);
  EXPECT_TRUE(done);
  EXPECT_EQ(audio.played, QStringList(2, QStringLiteral("asset:audio/tinkle.wav")));
}
