#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QFile>

#include "platform/audio/audio_player.h"
#include "platform/ble/ble_central.h"
#include "platform/connectivity/connectivity.h"
#include "platform/modules/program_module.h"
#include "platform/printer/spooler.h"
#include "platform/secure/keychain_module.h"
#include "platform/secure/password_protector.h"
#include "platform/shell_integration/shell_integration.h"
#include "platform/tts/speech_module.h"
#include "platform/tts/text_to_speech.h"
#include "platform/update/update_host.h"
#include "platform/urls/url_launcher.h"
#include "support/log_capture.h"

using namespace tallora;

// Nothing of this computer is reached until the client's start-up installs it: a test that
// forgets a fake gets silence, no device and no network.
TEST(InertSeams, UntilTheStartUpInstallsTheRealOnesNothingOfTheComputerIsReached) {
  bool spoken = false;
  TextToSpeech::instance().speak(QStringLiteral("你好"), [&] { spoken = true; });
  EXPECT_TRUE(spoken) << "the caller goes on at once";
  std::optional<bool> started;
  AudioPlayer::instance().playAsset(QStringLiteral("audio/tinkle.wav"), 1.0, [&](bool s) { started = s; });
  EXPECT_EQ(started, false);

  std::optional<SpoolerList> printers;
  Spooler::instance().listPrinters([&](SpoolerList l) { printers = l; });
  ASSERT_TRUE(printers);
  EXPECT_TRUE(printers->printers.isEmpty());
  std::optional<RawJobResult> job;
  Spooler::instance().writeRaw(QStringLiteral("POS58"), QByteArray("x"), [&](RawJobResult r) { job = r; });
  ASSERT_TRUE(job);
  EXPECT_EQ(job->written, -1);
  EXPECT_FALSE(BleCentral::instance().isSupported());
  EXPECT_TRUE(Connectivity::instance().hasConnection());
  EXPECT_FALSE(UrlLauncher::instance().openUrl(QStringLiteral("https://example.com/")));

  UpdateHost& updates = UpdateHost::instance();
  EXPECT_TRUE(updates.downloadsFolder().isEmpty());
  std::optional<bool> fetched;
  updates.download(QUrl(QStringLiteral("https://example.com/p.zip")), QStringLiteral("p.zip"), {},
                   [&](bool ok, const QString&) { fetched = ok; });
  EXPECT_EQ(fetched, false) << "fails at once, without a request";
  EXPECT_FALSE(updates.startUpdateScript(QStringLiteral("u"), QStringLiteral("p"), QStringLiteral("x.exe")));

  std::optional<ShellResult> shell;
  EXPECT_FALSE(ShellIntegration::instance().supported());
  ShellIntegration::instance().setAutostart(true, [&](ShellResult r) { shell = r; });
  EXPECT_EQ(shell, ShellResult::unsupported);
}

TEST(InertSeams, TheCredentialStoreKeepsSecretsInMemoryForThisProcess) {
  PasswordProtector& p = PasswordProtector::instance();
  std::optional<QByteArray> ref;
  p.protect("123456", [&](std::optional<QByteArray> r) { ref = r; });
  ASSERT_TRUE(ref);
  EXPECT_FALSE(ref->contains("123456"));
  std::optional<QByteArray> back;
  p.unprotect(*ref, [&](std::optional<QByteArray> r) { back = r; });
  EXPECT_EQ(back, QByteArray("123456"));
  std::optional<QByteArray> unknown = QByteArray("x");
  p.unprotect("keychain:login_password", [&](std::optional<QByteArray> r) { unknown = r; });
  EXPECT_FALSE(unknown);
}

// QtKeychain comes with its module, loaded with the first password saved or read.
TEST(SystemCredentialStore, ItsModuleIsBesideTheProgram) {
  EXPECT_TRUE(ProgramModule::load<KeychainModule>(QStringLiteral("libtallora_keychain.so")));
}

// Without the module there is no store: nothing is kept (no clear-text fallback) and each
// caller still hears back, later, as from the store.
TEST(SystemCredentialStore, WithoutItsModuleKeepsNothingAndEachCallerHearsBack) {
  QTemporaryDir empty;
  ASSERT_TRUE(empty.isValid());
  const QString modules = ProgramModule::folder();
  ProgramModule::setFolder(empty.path());
  test::LogCapture log;
  std::unique_ptr<PasswordProtector> store = PasswordProtector::makeSystem();
  std::optional<std::optional<QByteArray>> kept;
  std::optional<std::optional<QByteArray>> read;
  store->protect("123456", [&](std::optional<QByteArray> r) { kept = r; });
  store->unprotect("keychain:login_password", [&](std::optional<QByteArray> r) { read = r; });
  EXPECT_FALSE(kept) << "completes later, as the store's jobs do";
  QElapsedTimer waited;
  waited.start();
  while ((!kept || !read) && waited.elapsed() < 5000) QCoreApplication::processEvents();
  ProgramModule::setFolder(modules);
  ASSERT_TRUE(kept && read);
  EXPECT_FALSE(*kept);
  EXPECT_FALSE(*read);
  EXPECT_EQ(log.count(QStringLiteral("the keychain module is missing")), 2) << log.lines().join('\n').toStdString();
}

// QtTextToSpeech comes with its module, loaded with the first text spoken.
TEST(SystemSpeech, ItsModuleIsBesideTheProgram) {
  EXPECT_TRUE(ProgramModule::load<SpeechModule>(QStringLiteral("libtallora_speech.so")));
}

// Without the module the channel is silent: the voice settings are kept, each text's caller
// goes on at once and the reason is said.
TEST(SystemSpeech, WithoutItsModuleIsSilentAndEachCallerGoesOn) {
  QTemporaryDir empty;
  ASSERT_TRUE(empty.isValid());
  const QString modules = ProgramModule::folder();
  ProgramModule::setFolder(empty.path());
  test::LogCapture log;
  std::unique_ptr<TextToSpeech> speech = TextToSpeech::makeSystem();
  speech->setTtsPitch(60);
  speech->setTtsVoiceId(1);
  int done = 0;
  speech->speak(QStringLiteral("你好"), [&] { ++done; });
  speech->speak(QStringLiteral("再见"), [&] { ++done; });
  speech->stop();
  ProgramModule::setFolder(modules);
  EXPECT_EQ(done, 2);
  EXPECT_EQ(log.count(QStringLiteral("the speech module is missing")), 2) << log.lines().join('\n').toStdString();
}

// Without GStreamer's plugins a media player made by QtMultimedia crashes the client; the
// system player asks the registry first and stays silent.
TEST(SystemSound, WithoutTheMediaBackendsElementsStaysSilentAndSaysWhatIsMissing) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // Before GStreamer starts in this process: no plugin folder, a registry of its own.
  qputenv("GST_PLUGIN_SYSTEM_PATH_1_0", "/nonexistent");
  qputenv("GST_PLUGIN_PATH_1_0", "/nonexistent");
  qputenv("GST_REGISTRY_1_0", dir.filePath(QStringLiteral("registry.bin")).toLocal8Bit());
  qunsetenv("QT_MEDIA_BACKEND");
  QFile clip(dir.filePath(QStringLiteral("clip.wav")));
  ASSERT_TRUE(clip.open(QIODevice::WriteOnly));
  clip.write("RIFF");
  clip.close();

  test::LogCapture log;
  std::unique_ptr<AudioPlayer> player = AudioPlayer::makeSystem();
  QList<bool> started;
  player->playFile(clip.fileName(), 1.0, [&](bool s) { started << s; });
  player->playFile(clip.fileName(), 1.0, [&](bool s) { started << s; });
  player->stop();

  EXPECT_EQ(started, (QList<bool>{false, false}));
  EXPECT_TRUE(AudioPlayer::missingMediaElements().contains(QStringLiteral("autoaudiosink")));
  EXPECT_EQ(log.count(QStringLiteral("no sound: the media backend lacks")), 1) << log.lines().join('\n').toStdString();
}

// A computer without a sound device: the ffmpeg backend's player crashes as soon as it
// plays, so the system player asks for an output device first.
TEST(SystemSound, WithoutAnOutputDeviceStaysSilentAndSaysSoOnce) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  qputenv("PULSE_SERVER", "unix:/nonexistent");  // no sound server, so no output device
  qputenv("QT_MEDIA_BACKEND", "ffmpeg");
  QFile clip(dir.filePath(QStringLiteral("clip.wav")));
  ASSERT_TRUE(clip.open(QIODevice::WriteOnly));
  clip.write("RIFF");
  clip.close();

  test::LogCapture log;
  std::unique_ptr<AudioPlayer> player = AudioPlayer::makeSystem();
  QList<bool> started;
  player->playFile(clip.fileName(), 1.0, [&](bool s) { started << s; });
  player->playFile(clip.fileName(), 1.0, [&](bool s) { started << s; });
  player->stop();
  qunsetenv("QT_MEDIA_BACKEND");
  qunsetenv("PULSE_SERVER");

  EXPECT_EQ(started, (QList<bool>{false, false}));
  EXPECT_EQ(log.count(QStringLiteral("no sound: no audio output device")), 1) << log.lines().join('\n').toStdString();
}
