#include <gtest/gtest.h>

#include "core/audio/audio_player_utils.h"
#include "core/global/global_info.h"
#include "core/tts/tts_utils.h"
#include "core/utils/chinese_number.h"
#include "core/utils/clock.h"
#include "core/utils/sp_util.h"
#include "core/utils/sp_util_helper.h"
#include "platform/audio/audio_player.h"
#include "support/fake_time.h"
#include "support/recording_voice.h"
#include "support/scoped_prefs.h"

using namespace tallora;

namespace {

class VoiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GlobalInfo::role.reset();
    AudioPlayerUtils::getInstance().initReportType();
  }
  void TearDown() override {
    GlobalInfo::role.reset();
    prefs.clear();
    AudioPlayerUtils::getInstance().initReportType();
  }
  static void run(QCoro::Task<> t) { QCoro::waitFor(t); }

  test::ScopedMemoryPrefs prefs;
  test::RecordingTextToSpeech tts;
  test::RecordingAudioPlayer audio;
};

}  // namespace

TEST(ChineseNumber, AmountsReadAsDigitsAndUnits) {
  const struct {
    double amount;
    const char* text;
  } cases[] = {
      {105, "1百05元"},       {12.5, "1十2点5元"},  {1234567, "1百2十3万4千5百6十7元"},
      {0, "0元"},             {1005, "1千05元"},    {100, "1百元"},
      {120000, "1十2万元"},   {0.05, "0点05元"},    {10, "1十元"},
      {-3.5, "0点5元"},       {100000000, "9千9百9十9万9千9百9十9点99元"},
  };
  for (const auto& c : cases) EXPECT_EQ(convertToChineseNumber(c.amount), QString::fromUtf8(c.text)) << c.amount;
}

TEST_F(VoiceTest, SpeechChannelGetsTheVoiceSettingsInOrder) {
  TTSUtils::instance().init();
  EXPECT_EQ(tts.calls, (QStringList{"pitch:50", "speed:50", "volume:100", "voice:0"}));
  tts.calls.clear();
  SpUtil::set(Prefs::voiceSpeed, 60);
  SpUtil::set(Prefs::voiceVolume, 29);
  SpUtil::set(Prefs::voicePitch, 50);
  SpUtil::set(Prefs::voicePerson, 2);
  TTSUtils::instance().init();
  EXPECT_EQ(tts.calls, (QStringList{"pitch:50", "speed:60", "volume:29", "voice:2"}));
  tts.calls.clear();
  run(TTSUtils::instance().speak(QString()));
  EXPECT_TRUE(tts.calls.isEmpty());
}

TEST_F(VoiceTest, CountedRemindersPlayTheChimeAndOneClipPerCharacter) {
  run(AudioPlayerUtils::getInstance().reportReservationRemind(12));
  ASSERT_EQ(audio.played.size(), 1);
  EXPECT_EQ(audio.played[0],
            "sequence:audio/tinkle.wav|audio/女声/您有.wav|audio/女声/1.wav|audio/女声/十.wav|audio/女声/2.wav|"
            "audio/女声/条预约提醒.wav");
  EXPECT_DOUBLE_EQ(audio.volumes[0], 0.5);  // the clip volume never saved plays at half

  SpUtil::set(Prefs::voiceType, 1);
  SpUtil::set(Prefs::voiceRealVolume, 80);
  AudioPlayerUtils::getInstance().initReportType();
  run(AudioPlayerUtils::getInstance().reportReservationDeal(3));
  EXPECT_EQ(audio.played[1], "sequence:audio/tinkle.wav|audio/男声/您有.wav|audio/男声/3.wav|audio/男声/条微信预约还未处理.wav");
  EXPECT_DOUBLE_EQ(audio.volumes[1], 0.8);
}

TEST_F(VoiceTest, WithSpeechTheCountedReminderIsOneTextWithTheClosing) {
  SpUtil::set(Prefs::voiceType, 0);
  AudioPlayerUtils::getInstance().initReportType();
  run(AudioPlayerUtils::getInstance().reportReservationDeal(3));
  EXPECT_EQ(audio.played, QStringList{"asset:audio/tinkle.wav"});
  EXPECT_EQ(tts.spoken, QStringList{"您有，3，条微信预约还未处理，请您带好随身物品，欢迎您的下次光临。"});
  SpUtil::set(Prefs::voiceClosingType, 2);
  AudioPlayerUtils::getInstance().initReportType();
  run(AudioPlayerUtils::getInstance().reportReservationRemind(1));
  EXPECT_EQ(tts.spoken.last(), "您有，1，条预约提醒");
}

TEST_F(VoiceTest, AnnouncementsFollowTheVoiceSwitchExceptForAnEmployee) {
  test::ScopedFixedClock clock(QDateTime(QDate(2024, 5, 1), QTime(9, 0)));
  clock.install();
  const qint64 at1030 = QDateTime(QDate(2024, 5, 1), QTime(10, 30)).toMSecsSinceEpoch();
  AudioPlayerUtils& a = AudioPlayerUtils::getInstance();
  auto all = [&] {
    run(a.reportReservationAsk(at1030, QStringLiteral("足疗、推拿"), 2));
    run(a.reportWorkOrderAsk(QString(), QStringLiteral("足疗"), QStringLiteral("点钟")));
    run(a.reportWorkOrderRemind(QStringLiteral("08"), 5, QStringLiteral("点钟足疗")));
    run(a.reportWorkOrderFinish(QStringLiteral("08"), QStringLiteral("点钟足疗")));
    run(a.reportReservationCancel());
    run(a.reportReservationRemind(1));
  };
  all();
  EXPECT_EQ(tts.spoken, (QStringList{"您有一个新预约，10:30，到店2人，服务项目：足疗、推拿",
                                     "您有一个新工单，请到房间开始点钟足疗", "08号的点钟足疗还剩5分钟",
                                     "08号的点钟足疗已完成", "您有一条微信预约被用户取消"}));
  EXPECT_EQ(audio.played.size(), 1);

  SpUtil::set(Prefs::voiceOpen, false);
  a.initReportType();
  tts.spoken.clear();
  audio.played.clear();
  all();
  EXPECT_TRUE(tts.spoken.isEmpty());
  GlobalInfo::role = RoleEnum::EMPLOYEE;
  all();
  EXPECT_EQ(tts.spoken.size(), 4);  // not the cancellation
  EXPECT_TRUE(audio.played.isEmpty());
  // The plain sounds play whatever the switch says.
  run(a.playPath(QStringLiteral("audio/notification.wav")));
  EXPECT_EQ(audio.played, QStringList{"asset:audio/notification.wav"});
}

TEST(AudioAssets, SoundPathsStayInsideTheSoundFolder) {
  qputenv("TALLORA_ASSETS_DIR", "/opt/tallora/assets");
  EXPECT_EQ(AudioPlayer::assetFile(QStringLiteral("audio/wx/叮咚.mp3")), QStringLiteral("/opt/tallora/assets/audio/wx/叮咚.mp3"));
  EXPECT_TRUE(AudioPlayer::assetFile(QStringLiteral("../etc/passwd")).isEmpty());
  EXPECT_TRUE(AudioPlayer::assetFile(QStringLiteral("audio/../../x.wav")).isEmpty());
  EXPECT_TRUE(AudioPlayer::assetFile(QStringLiteral("/etc/passwd")).isEmpty());
  qunsetenv("TALLORA_ASSETS_DIR");
}
