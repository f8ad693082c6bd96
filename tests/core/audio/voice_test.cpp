/*
 * Checks how an announcement becomes sound: either a sequence of recorded clips or a text to
 * speak, with a closing phrase where the settings ask for one. Recording fakes note what the
 * speech channel and the player were given, so the tests compare lists of calls. AudioPlayerUtils
 * is a singleton that takes up the voice settings in initReportType(), so a changed preference
 * needs that call before the next report. Work left to the event loop shows only after
 * drainEvents(). The last tests turn to the real sound files and their paths.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "core/audio/audio_player_utils.h"
#include "core/global/global_info.h"
#include "core/tts/tts_utils.h"
#include "core/utils/chinese_number.h"
#include "core/utils/clock.h"
#include "core/utils/prefs/voice_prefs.h"
#include "core/utils/sp_util_helper.h"
#include "core/utils/tts_string_utils.h"
#include "platform/assets/asset_files.h"
#include "platform/audio/audio_player.h"
#include "support/fake_time.h"
#include "support/log_capture.h"
#include "support/recording_voice.h"
#include "support/scoped_prefs.h"
#include "support/test_util.h"
#include "support/wait.h"

using namespace tallora;

namespace {

// Gives each test empty preferences and fresh recorders, and puts the shared singleton and the
// global role back to their defaults on both sides of the test.
class VoiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GlobalInfo::role.reset();
    AudioPlayerUtils::getInstance().initReportType();
  }
  void TearDown() override {
    GlobalInfo::role.reset();
    // The preferences are cleared before initReportType() runs again; in the other order the
    // singleton would keep this test's voice settings for the next one.
    prefs.clear();
    AudioPlayerUtils::getInstance().release();
    AudioPlayerUtils::getInstance().initReportType();
  }
  static void run(QCoro::Task<> t) { QCoro::waitFor(t); }
  // Saving the two types is not enough: the closing initReportType() makes the singleton take them
  // up, along with settings saved just before, such as the closing file or the voice switch.
  void voice(qint64 type, qint64 closing) {
    SpUtil::set(Prefs::voiceType, type);
    SpUtil::set(Prefs::voiceClosingType, closing);
    AudioPlayerUtils::getInstance().initReportType();
  }
  static QString closing() { return QStringLiteral("请您带好随身物品，欢迎您的下次光临。"); }

  test::ScopedMemoryPrefs prefs;
  test::RecordingTextToSpeech tts;
  test::RecordingAudioPlayer audio;
};

}  // namespace

TEST(ChineseNumber, AmountsReadAsDigitsAndUnits) {
  // A digit is followed by its unit, and a run of zeros inside the number shrinks to one 0: 1005
  // reads 1千05. Trailing zeros vanish, so 100 is 1百. The table also fixes the limits: the whole
  // part of a negative amount reads as 0, so -3.5 gives 0点5, and 100000000 is held at 99999999.99.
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
  // With nothing saved, init() sends the defaults, in a fixed order of pitch, speed, volume,
  // voice.
  EXPECT_EQ(tts.calls, (QStringList{"pitch:50", "speed:50", "volume:100", "voice:0"}));
  tts.calls.clear();
  SpUtil::set(Prefs::voiceSpeed, 60);
  SpUtil::set(Prefs::voiceVolume, 29);
  SpUtil::set(Prefs::voicePitch, 50);
  SpUtil::set(Prefs::voicePerson, 2);
  TTSUtils::instance().init();
  EXPECT_EQ(tts.calls, (QStringList{"pitch:50", "speed:60", "volume:29", "voice:2"}));
  tts.calls.clear();
  // An empty text must not reach the speech channel at all, not even as an empty call.
  run(TTSUtils::instance().speak(QString()));
  EXPECT_TRUE(tts.calls.isEmpty());
}

TEST_F(VoiceTest, SymbolsAreSpokenByTheirNamesOnlyWhenAsked) {
  TtsStringUtils::load(QStringLiteral("，=逗号\na=b=c\n。=句号\n。=圈\nnoequals\n"));
  run(TTSUtils::instance().speak(QStringLiteral("，"), true));
  run(TTSUtils::instance().speak(QStringLiteral("，"), false));
  run(TTSUtils::instance().speak(QStringLiteral("a。b"), true));
  EXPECT_EQ(tts.spoken, (QStringList{"逗号", "，", "a圈b"}));  // two "=" skip the line; a later line wins

  // The program's own table, as init loads it.
  qputenv("TALLORA_ASSETS_DIR", TALLORA_SOURCE_ASSETS);
  // The assets folder has to be set while init() reads the table. The checks below work on the
  // table in memory, so the variable can go straight afterwards.
  TTSUtils::instance().init();
  qunsetenv("TALLORA_ASSETS_DIR");
  EXPECT_EQ(TtsStringUtils::formatText(QStringLiteral("，")), QStringLiteral("逗号"));
  // With no table the text passes through unchanged. The table is shared state, so clearing it
  // also keeps the names out of later tests.
  TtsStringUtils::symbols.clear();
  EXPECT_EQ(TtsStringUtils::formatText(QStringLiteral("，")), QStringLiteral("，"));
}

TEST_F(VoiceTest, CountedRemindersPlayTheChimeAndOneClipPerCharacter) {
  // 12 is read as 1十2, and each of the three characters is a clip of its own between the opening
  // and closing words. The whole list goes to the player as one sequence, hence one entry in
  // played.
  run(AudioPlayerUtils::getInstance().reportReservationRemind(12));
  ASSERT_EQ(audio.played.size(), 1);
  EXPECT_EQ(audio.played[0],
            "sequence:audio/tinkle.wav|audio/女声/您有.wav|audio/女声/1.wav|audio/女声/十.wav|audio/女声/2.wav|"
            "audio/女声/条预约提醒.wav");
  EXPECT_DOUBLE_EQ(audio.volumes[0], 0.5);  // the clip volume never saved plays at half

  // Voice type 1 takes the clips from the other voice's folder, and the saved volume of 80 is a
  // percentage: the player gets 0.8.
  SpUtil::set(Prefs::voiceType, 1);
  SpUtil::set(Prefs::voiceRealVolume, 80);
  AudioPlayerUtils::getInstance().initReportType();
  run(AudioPlayerUtils::getInstance().reportReservationDeal(3));
  EXPECT_EQ(audio.played[1], "sequence:audio/tinkle.wav|audio/男声/您有.wav|audio/男声/3.wav|audio/男声/条微信预约还未处理.wav");
  EXPECT_DOUBLE_EQ(audio.volumes[1], 0.8);
  // The reminders have no closing phrase.
  audio.finish();
  // A closing phrase would be queued, so the events must run before its absence means anything.
  test::drainEvents();
  EXPECT_EQ(audio.played.size(), 2);
  EXPECT_TRUE(tts.spoken.isEmpty());
}

TEST_F(VoiceTest, OnlyTheLatestClipSequenceGetsTheClosingPhraseExactlyOnce) {
  AudioPlayerUtils& a = AudioPlayerUtils::getInstance();
  auto bill = a.reportConsume(100);
  // This report's task yields a value, so run(), which takes a task without one, cannot wait for
  // it.
  EXPECT_EQ(QCoro::waitFor(bill), std::nullopt);
  EXPECT_EQ(audio.played, QStringList{"sequence:audio/tinkle.wav|audio/女声/尊敬的客户您好.wav|audio/女声/您本次消费.wav|"
                                      "audio/女声/1.wav|audio/女声/百.wav|audio/女声/元.wav"});
  audio.finish(4);  // not the last clip
  test::drainEvents();
  EXPECT_TRUE(tts.spoken.isEmpty());
  audio.finish();
  EXPECT_TRUE(tts.spoken.isEmpty()) << "the closing phrase is an event of its own";
  test::drainEvents();
  EXPECT_EQ(tts.spoken, QStringList{closing()});
  // A second end signal for the same sequence finds no wait left, so the phrase stays at one.
  audio.finish();
  test::drainEvents();
  EXPECT_EQ(tts.spoken.size(), 1);

  // A later sequence replaces the wait for the end of an earlier one.
  run(a.playFiles({QStringLiteral("您有")}, 1.0));
  const quint64 first = AudioPlayer::currentPlayback();
  // The false asks for no closing phrase. The end signalled next belongs to this sequence, and the
  // earlier one, which did want the phrase, must not answer to it: the count stays at 1.
  run(a.playFiles({QStringLiteral("您有")}, 1.0, false));
  audio.finish();
  test::drainEvents();
  EXPECT_EQ(tts.spoken.size(), 1);
  EXPECT_NE(AudioPlayer::currentPlayback(), first);
  run(a.playFiles({QStringLiteral("您有")}, 1.0));
  a.release();  // shutdown: the wait ends
  audio.finish();
  test::drainEvents();
  EXPECT_EQ(tts.spoken.size(), 1);
}

// Closing type 0 is silent, 1 speaks the phrase, 2 and 3 play one of two recorded clips, and 4
// plays the user's own file. The voice type does not choose the clip: with voice type 1 the
// reminders use 男声, yet closing type 3 still plays from 女声.
TEST_F(VoiceTest, ClosingPhraseByClosingType) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("closing.wav"));
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // Four bytes are no playable sound, but the recorder only notes the path, so the file just has
  // to exist.
  f.write("RIFF");
  f.close();
  struct Case {
    qint64 voiceType, closingType;
    QString closingFile, played, spoken;
  };
  const Case cases[] = {
      {2, 0, {}, {}, {}},
      {2, 1, {}, {}, closing()},
      {2, 2, {}, "asset:audio/男声/欢迎您的下次光临.wav", {}},
      {1, 3, {}, "asset:audio/女声/欢迎您的下次光临.wav", {}},
      {0, 2, {}, "asset:audio/男声/欢迎您的下次光临.wav", {}},
      {2, 4, {}, {}, {}},
      {2, 4, file, "file:" + file, {}},
      // Only an existing file of this computer: no URL, no resource, no missing file.
      {2, 4, "file://" + file, {}, {}},
      {2, 4, QStringLiteral(":/audio/tinkle.wav"), {}, {}},
      {2, 4, QStringLiteral("audio/tinkle.wav"), {}, {}},
      {2, 4, dir.filePath(QStringLiteral("gone.wav")), {}, {}},
  };
  for (const Case& c : cases) {
    // Set before voice(), whose initReportType() then runs with the closing file of this case
    // already saved.
    SpUtil::set(Prefs::voiceClosingFile, c.closingFile);
    voice(c.voiceType, c.closingType);
    audio.played.clear();
    audio.volumes.clear();
    tts.spoken.clear();
    run(AudioPlayerUtils::getInstance().playEnd());
    test::drainEvents();
    EXPECT_EQ(audio.played, c.played.isEmpty() ? QStringList() : QStringList{c.played})
        << c.closingType << " " << c.closingFile.toStdString();
    EXPECT_EQ(tts.spoken, c.spoken.isEmpty() ? QStringList() : QStringList{c.spoken}) << c.closingType;
    // Silent and spoken cases leave no volume to look at; a played closing uses the same default
    // of one half as the clips.
    if (!audio.volumes.isEmpty()) {
      EXPECT_DOUBLE_EQ(audio.volumes.last(), 0.5);
    }
  }
  SpUtil::set(Prefs::voiceOpen, false);
  voice(2, 2);
  audio.played.clear();
  run(AudioPlayerUtils::getInstance().playEnd());
  EXPECT_TRUE(audio.played.isEmpty());
}

// One missing clip turns the whole announcement into speech, so a phrase is never half played. The
// chime is then played alone as an asset, and the closing phrase is joined to the text when the
// closing type is 1.
TEST_F(VoiceTest, APhraseWithoutItsClipIsSpokenAndTheLogNamesTheClip) {
  voice(2, 1);
  audio.missing << QStringLiteral("audio/女声/元.wav");
  test::LogCapture log;
  auto bill = AudioPlayerUtils::getInstance().reportConsume(100);
  QCoro::waitFor(bill);
  EXPECT_EQ(audio.played, QStringList{"asset:audio/tinkle.wav"});
  EXPECT_EQ(tts.spoken, QStringList{"尊敬的客户您好，您本次消费100元，" + closing()});
  EXPECT_TRUE(log.contains(QStringLiteral("女声/元.wav")));

  tts.spoken.clear();
  audio.played.clear();
  // Adds to the list of missing clips. 10 needs 1 and 十, so the reminder falls back too; its text
  // is made of the clip names joined by commas, while the bill above spoke its amount as plain
  // 100.
  audio.missing << QStringLiteral("audio/女声/十.wav");
  run(AudioPlayerUtils::getInstance().reportReservationRemind(10));
  EXPECT_EQ(audio.played, QStringList{"asset:audio/tinkle.wav"});
  EXPECT_EQ(tts.spoken, QStringList{"您有，1，十，条预约提醒，" + closing()});

  tts.spoken.clear();
  audio.played.clear();
  audio.missing << QStringLiteral("audio/女声/请输入密码.wav");
  // A prompt for input has neither chime nor closing phrase, even with closing type 1 set.
  run(AudioPlayerUtils::getInstance().reportInputPassword());
  test::drainEvents();
  EXPECT_TRUE(audio.played.isEmpty());
  EXPECT_EQ(tts.spoken, QStringList{"请输入密码"});
}

// Voice type 0 speaks although the clips are there. With the default closing type the phrase is
// part of the same text, so no second call follows.
TEST_F(VoiceTest, WithSpeechTheCountedReminderIsOneTextWithTheClosing) {
  SpUtil::set(Prefs::voiceType, 0);
  AudioPlayerUtils::getInstance().initReportType();
  run(AudioPlayerUtils::getInstance().reportReservationDeal(3));
  EXPECT_EQ(audio.played, QStringList{"asset:audio/tinkle.wav"});
  EXPECT_EQ(tts.spoken, QStringList{"您有，3，条微信预约还未处理，请您带好随身物品，欢迎您的下次光临。"});
  // Closing type 2 is a recorded clip, so the spoken text now ends without the phrase.
  SpUtil::set(Prefs::voiceClosingType, 2);
  AudioPlayerUtils::getInstance().initReportType();
  run(AudioPlayerUtils::getInstance().reportReservationRemind(1));
  EXPECT_EQ(tts.spoken.last(), "您有，1，条预约提醒");
}

TEST_F(VoiceTest, AnnouncementsFollowTheVoiceSwitchExceptForAnEmployee) {
  // The clock stands on the day of the reservation, whose announcement gives just the time, 10:30.
  test::ScopedFixedClock clock(QDateTime(QDate(2024, 5, 1), QTime(9, 0)));
  clock.install();
  const qint64 at1030 = QDateTime(QDate(2024, 5, 1), QTime(10, 30)).toMSecsSinceEpoch();
  AudioPlayerUtils& a = AudioPlayerUtils::getInstance();
  // Of these six, five are spoken because they carry free text; only the counted reminder at the
  // end is made of clips. The empty first argument of the work order leaves plain 房间 in its text.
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
  // Five texts less the cancellation make four. The counted reminder obeys the switch for an
  // employee as well, so no clips are played.
  EXPECT_EQ(tts.spoken.size(), 4);  // not the cancellation
  EXPECT_TRUE(audio.played.isEmpty());
  // The plain sounds play whatever the switch says.
  run(a.playPath(QStringLiteral("audio/notification.wav")));
  EXPECT_EQ(audio.played, QStringList{"asset:audio/notification.wav"});
}

// The clips the announcements ask for, in both voices, as the player reads them.
TEST(AudioAssets, EveryRecordedPhraseHasItsClipInBothVoices) {
  qputenv("TALLORA_ASSETS_DIR", TALLORA_SOURCE_ASSETS);
  const QStringList phrases = {
      "尊敬的客户您好", "您本次消费", "您本次成功充值", "核销后剩余", "会员卡内余额", "会员有效期到",
      "会员积分", "共计欠款", "赠送金额", "您有", "条微信预约还未处理", "条预约提醒", "欢迎您的下次光临",
      "请输入会员卡号", "请输入会员卡号或者电话号码", "请输入会员密码", "请输入密码", "请输入原密码",
      "请输入新密码", "请确认新密码", "请输入老板帐号密码",
      "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "十", "百", "千", "万", "点", "元", "分", "年", "月", "日"};
  ASSERT_EQ(phrases.size(), 41);
  // The real player, not the recorder, decides here whether an asset exists.
  const std::unique_ptr<AudioPlayer> player = AudioPlayer::makeSystem();
  for (const char* dir : {"男声", "女声"}) {
    for (const QString& p : phrases) {
      const QString path = QStringLiteral("audio/%1/%2.wav").arg(QString::fromUtf8(dir), p);
      ASSERT_TRUE(player->hasAsset(path)) << path.toStdString();
      QFile f(AssetFiles::file(path));
      ASSERT_TRUE(f.open(QIODevice::ReadOnly));
      // 44 bytes are the usual WAV header. The fixed offsets below hold only if the fmt chunk
      // directly follows WAVE, which is why both are compared together.
      const QByteArray h = f.read(44);
      EXPECT_TRUE(h.startsWith("RIFF") && h.mid(8, 8) == "WAVEfmt ") << path.toStdString();
      // WAV numbers are little-endian: 22050 is 0x5622, stored as 22 56 00 00. The channel count
      // is at byte 22 and the four-byte sample rate at 24, read as two halves.
      const auto u16 = [&](int at) { return quint8(h[at]) | quint8(h[at + 1]) << 8; };
      EXPECT_EQ(u16(22), 1) << "mono " << path.toStdString();
      EXPECT_EQ(u16(24) | u16(26) << 16, 22050) << path.toStdString();
    }
  }
  EXPECT_TRUE(player->hasAsset(QStringLiteral("audio/empty.mp3")));
  EXPECT_TRUE(player->hasAsset(QStringLiteral("audio/tinkle.wav")));
  // Lines end in LF: a CR would become part of every spoken name.
  const std::optional<QString> symbols = AssetFiles::readText(QStringLiteral("resource/symbols.txt"));
  ASSERT_TRUE(symbols);
  EXPECT_FALSE(symbols->contains(QLatin1Char('\r')));
  qunsetenv("TALLORA_ASSETS_DIR");
}

// A path is resolved below the assets folder, subfolders included. An absolute path, or one that
// climbs out with .., gives an empty result, even when it starts inside audio/ as the third case
// does.
TEST(AudioAssets, SoundPathsStayInsideTheSoundFolder) {
  qputenv("TALLORA_ASSETS_DIR", "/opt/tallora/assets");
  EXPECT_EQ(AssetFiles::file(QStringLiteral("audio/wx/叮咚.mp3")), QStringLiteral("/opt/tallora/assets/audio/wx/叮咚.mp3"));
  EXPECT_TRUE(AssetFiles::file(QStringLiteral("../etc/passwd")).isEmpty());
  EXPECT_TRUE(AssetFiles::file(QStringLiteral("audio/../../x.wav")).isEmpty());
  EXPECT_TRUE(AssetFiles::file(QStringLiteral("/etc/passwd")).isEmpty());
  qunsetenv("TALLORA_ASSETS_DIR");
}
