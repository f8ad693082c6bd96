// The store's WeChat QR code page against a scripted account server: what it asks, which
// addresses it shows, and the share of a phone-size window with its failures.

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QUrl>
#include <optional>

#include "support/fake_folders.h"
#include "support/recording_voice.h"
#include "ui/pages/setting/wx_qr_code_page.h"
#include "ui/pages/store_page_fixture.h"
#include "ui/widgets/load_image.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// The picture is encoded in memory, with the buffer writing straight into the returned array.
// Different colours give different bytes, which lets the share test tell one download from the
// next.
QByteArray pngOf(QColor colour) {
  QImage picture(8, 8, QImage::Format_RGB32);
  picture.fill(colour);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, "PNG");
  return png;
}

QByteArray addressAnswer(const QString& url) {
  return answerText(Json{{"code", 200}, {"result", url.toStdString()}});
}

class WxQrCodeTest : public PageTest {
 protected:
  // Opens the page with the address the server gives and waits until it took the answer.
  WxQrCodePage* openWith(const QString& url) {
    server.on(QStringLiteral("wx/querywxqr.do"), Reply::json(addressAnswer(url)));
    // Earlier rounds of a loop have already asked, so the count is taken before opening and must
    // grow. The missing progress dialog alone would not do, as it may also be absent before the
    // request leaves.
    const qsizetype before = server.requestsTo(QStringLiteral("wx/querywxqr.do")).size();
    auto* page = open<WxQrCodePage>(QStringLiteral("WechatQrCode"));
    EXPECT_TRUE(waitFor([&] {
      return server.requestsTo(QStringLiteral("wx/querywxqr.do")).size() > before && !page->progressDialog();
    }));
    drainEvents();
    return page;
  }
  void close(WxQrCodePage* page) {
    // The page may be deleted while it closes, so the wait holds a QPointer, which turns null
    // instead of dangling.
    QPointer<BaseHotKeyPage> held(page);
    NavigatorUtils::goBack(page);
    ASSERT_TRUE(closes(held));
  }
  QString shareAndToast(WxQrCodePage* page) {
    // The share is started without being awaited, so its tip can be read while it runs. An empty
    // result means that no tip appeared.
    runDetached(page->share(), "share");
    return toast();
  }
  ScopedTempFolders folders;
  RecordingUrlLauncher launcher;
};

}  // namespace

TEST_F(WxQrCodeTest, TheAddressOfTheBossAccountIsAskedAndOnlyAWebAddressIsShown) {
  struct Case {
    const char* what;
    QString url;
    bool shown;
  };
  const QString web = server.baseUrl(QStringLiteral("/qr/store.png"));
  server.on(QStringLiteral("qr/store.png"), Reply::bytes(pngOf(Qt::white), "image/png"));
  const Case cases[] = {
      {"a web address", web, true},
      {"a local file", QStringLiteral("file:///etc/passwd"), false},
      {"an asset name", QStringLiteral("logo"), false},
      {"none", QString(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* page = openWith(c.url);
    // The page keeps the address exactly as the server gave it, even one it will not show. The
    // rule about web addresses decides only whether a picture widget exists.
    EXPECT_EQ(page->url(), c.url);
    EXPECT_EQ(page->picture() != nullptr, c.shown);
    if (c.shown) {
      EXPECT_EQ(page->picture()->imageUrl(), web);
      // The picture is fetched again on each poll, since the widget could be replaced or removed
      // while waiting.
      EXPECT_TRUE(waitFor([page] { return page->picture() && !page->picture()->showsPlaceholder(); }));
    }
    // A desktop-size window offers no share.
    EXPECT_EQ(page->shareButton(), nullptr);
    close(page);
  }
  // One request stands for the four rounds, as the address in the answer has no part in the
  // question. value(0) gives an empty record if nothing was sent, so the checks fail without a
  // crash.
  const RecordedRequest sent = server.requestsTo(QStringLiteral("wx/querywxqr.do")).value(0);
  EXPECT_TRUE(sent.path.startsWith(QStringLiteral("/zelra/"))) << sent.path.toStdString();
  EXPECT_EQ(sent.field(QStringLiteral("bossid")), QString::number(GlobalInfo::store->cloudId.value_or(-1)));
}

TEST_F(WxQrCodeTest, ThePhoneSizeShareWritesOneFileAndSaysWhyNothingCame) {
  // The window is narrowed before any page opens, because the share button is expected as soon as
  // the page is up.
  w->window->resize(400, 720);
  drainEvents();
  const QString picture = server.baseUrl(QStringLiteral("/qr/store.png"));
  struct Case {
    const char* what;
    QString url;
    std::optional<Reply> reply;
    QString said;
  };
  // A case with nullopt leaves the server's picture reply as it was, since its address does not
  // point at that picture.
  const Case cases[] = {
      {"no address", QString(), std::nullopt, QStringLiteral("微信二维码为空！")},
      {"an empty download", picture, Reply::bytes(QByteArray(), "image/png"), QStringLiteral("获取微信二维码失败！")},
      {"not a picture", picture, Reply::bytes("<html></html>", "text/html"), QStringLiteral("获取微信二维码失败！")},
      {"not a web address", QStringLiteral("file:///etc/hosts"), std::nullopt, QStringLiteral("获取微信二维码失败！")},
      // No answer at all: the share says nothing.
      {"no answer", picture, Reply::close(), QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The reply is scripted before the page opens, because showing the page already loads the
    // picture from the same address.
    if (c.reply) server.on(QStringLiteral("qr/store.png"), *c.reply);
    auto* page = openWith(c.url);
    ASSERT_TRUE(page->shareButton());
    EXPECT_EQ(shareAndToast(page), c.said);
    // These checks need the failing cases to run before the successful shares below, which leave a
    // file behind and an entry in the launcher.
    EXPECT_FALSE(QFile::exists(WxQrCodePage::shareFilePath()));
    EXPECT_TRUE(launcher.opened.isEmpty());
    close(page);
  }

  // Two shares write the same file; the second picture replaces the first.
  auto* page = openWith(picture);
  // The same page shares twice while the server's picture changes from white to black. Reusing the
  // first download would leave the white bytes and fail the second comparison.
  for (QColor colour : {QColor(Qt::white), QColor(Qt::black)}) {
    const QByteArray png = pngOf(colour);
    server.on(QStringLiteral("qr/store.png"), Reply::bytes(png, "image/png"));
    const qsizetype opened = launcher.opened.size();
    runDetached(page->share(), "share");
    // The launcher being called marks the file as ready, so it is read only afterwards. The count
    // goes from 0 to 1, then from 1 to 2.
    ASSERT_TRUE(waitFor([&] { return launcher.opened.size() > opened; }));
    EXPECT_EQ(launcher.opened.last(), QUrl::fromLocalFile(WxQrCodePage::shareFilePath()).toString());
    EXPECT_TRUE(WxQrCodePage::shareFilePath().startsWith(folders.cache()));
    QFile f(WxQrCodePage::shareFilePath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The whole content is compared, so bytes left over from the earlier picture would fail as
    // well.
    EXPECT_EQ(f.readAll(), png);
  }
}
