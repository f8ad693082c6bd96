// The SMS signature application ("/signatureMain"): its state, the checks of a save, the
// photo uploads and the read-only application, on the page-test kit.

#include <QImage>
#include <QTemporaryDir>

#include "core/global/global_info.h"
#include "core/utils/when_called.h"
#include "support/fake_time.h"
#include "support/ui/page_kit.h"
#include "ui/pages/sms/signature_edit_page.h"
#include "ui/widgets/text_edit_controller.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// Both placeholders stand without quotes: %1 becomes a number and %2 whatever JSON value is given,
// null by default. A reason in words must bring its own quotes.
const char* kApplied = R"({"id":4,"signature":"演示店","businessLicense":"http://img/a.jpg",
    "legalPersonIdCardFront":"http://img/b.jpg","legalPersonIdCardBack":"http://img/c.jpg","status":%1,
    "failReason":%2})";

// The status fills %1 first and the reason %2 after it. The temporary behind c_str() lives until
// the end of the full expression, long enough for the parse.
QByteArray applied(int status, const char* reason = "null") {
  return okAnswer(json(QString::fromUtf8(kApplied).arg(status).arg(QString::fromUtf8(reason)).toStdString().c_str()));
}

// Opens the page in a settled state: its status request has been made, the loading dialog is gone
// and the rows match the answer. The answer has to be registered on the server before openPage, as
// the page asks for it on opening.
class SignatureEditPageTest : public PageTest {
 protected:
  SignatureEditPage* openPage() {
    // An earlier page's read is not this one's.
    const auto before = server.requestsTo("api/auth/getSmsSignStatus.do").size();
    auto* page = open<SignatureEditPage>("/signatureMain");
    // Both conditions are needed. The dialog is also absent before the request starts, and the
    // request is recorded before its answer has been handled.
    EXPECT_TRUE(waitFor([&] {
      return server.requestsTo("api/auth/getSmsSignStatus.do").size() > before && !page->isShowDialog();
    }));
    drainEvents();
    return page;
  }
};

}  // namespace

// Static helpers, tested without a window. Without an id the state is 未设置 whatever the status is;
// with one the status decides, and an unknown value such as 7 falls back to 未设置.
TEST(SignatureTexts, TheStateAndTheUploadName) {
  SignatureInfoEntity info;
  EXPECT_EQ(SignatureEditPage::signatureState(info), "未设置");
  info.id = 3;
  const std::pair<qint64, const char*> states[] = {{0, "待审核"}, {1, "审核通过"}, {2, "审核未通过"}, {7, "未设置"}};
  for (const auto& [status, text] : states) {
    info.status = status;
    EXPECT_EQ(SignatureEditPage::signatureState(info), text) << status;
  }
  // The ending comes from the file name, not from the path: the dot in the folder a.b is ignored,
  // so card gets no ending. The file's own name, 执照, does not go into the upload name.
  EXPECT_EQ(SignatureEditPage::uploadName(1234, 0, 1700000000, "/tmp/a.b/执照.jpg"), "signature_1234_0_1700000000.jpg");
  EXPECT_EQ(SignatureEditPage::uploadName(0, 2, 5, "/tmp/a.b/card"), "signature_0_2_5");
}

TEST_F(SignatureEditPageTest, WithoutAnApplicationEverythingIsEditableAndTheSaveChecksInOrder) {
  // An answer without an object stands for a store that has not applied yet, which is why the rows
  // below include neither a state nor a fail reason.
  server.on("api/auth/getSmsSignStatus.do", Reply::json(okAnswer()));
  auto* page = openPage();
  EXPECT_EQ(server.requestsTo("api/auth/getSmsSignStatus.do").last().field("cloudId"), "1");
  EXPECT_TRUE(page->isEdit());
  EXPECT_EQ(page->rowKeys(), (QStringList{"notice", "signature", "photo0", "photo1", "photo2", "save"}));
  struct Case {
    QString signature;
    const char* toast;
  };
  // Lengths 2 and 101 are refused, while 3 and 100 pass and stop at the next check, the licence
  // photo. Both limits thus belong to the allowed range.
  const Case cases[] = {{"", "请输入签名"}, {"演示", "签名长度为3~100个字符"}, {QString(101, QChar(u'店')), "签名长度为3~100个字符"},
                        {"演示店", "请上传营业执照"}, {QString(100, QChar(u'店')), "请上传营业执照"}};
  for (const Case& c : cases) {
    page->signatureField()->setText(c.signature);
    page->keyCtrlS2SaveData();
    EXPECT_EQ(toast(), c.toast) << c.signature.size();
  }
  EXPECT_TRUE(server.requestsTo("api/auth/applySmsSign.do").isEmpty());
}

TEST_F(SignatureEditPageTest, APhotoIsCheckedAndUploadedThenTheApplicationIsPosted) {
  // Fixed before the page opens, because the upload name carries the time in whole seconds and is
  // compared exactly below.
  ScopedFixedClock clock(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
  clock.install();
  const QString seconds = QString::number(clock.nowMs() / 1000);
  // A refused application comes back with its three photos filled in, so replacing one is enough
  // to pass the checks of the save.
  server.on("api/auth/getSmsSignStatus.do", Reply::json(applied(2)));
  server.on("api/attachment/upload.do", Reply::json(R"({"code":200,"result":"http://img/new.jpg"})"));
  server.on("api/auth/applySmsSign.do", Reply::json(applied(0)));
  QTemporaryDir dir;
  QImage image(4, 4, QImage::Format_RGB32);
  image.fill(Qt::blue);
  const QString picture = dir.filePath("执照.jpg");
  ASSERT_TRUE(image.save(picture, "JPEG"));
  // Named like a picture but holding text: the refusal has to come from the content, as the ending
  // would pass.
  QFile text(dir.filePath("a.jpg"));
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write("not a picture");
  text.close();

  auto* page = openPage();
  EXPECT_TRUE(page->isEdit());  // refused: apply again
  EXPECT_TRUE(page->rowKeys().contains("state"));
  EXPECT_TRUE(page->rowKeys().contains("failReason"));
  EXPECT_EQ(page->signatureField()->getText(), "演示店");

  // The upload is started without being awaited; the toast here, and the wait on the photo's
  // address further down, show when it is done. Index 1 is the front of the identity card.
  runDetached(page->uploadImage(1, text.fileName()), "test");
  EXPECT_EQ(toast(), "请选择图片文件");
  EXPECT_TRUE(server.requestsTo("api/attachment/upload.do").isEmpty());
  runDetached(page->uploadImage(1, picture), "test");
  ASSERT_TRUE(waitFor([&] { return page->info().legalPersonIdCardFront == "http://img/new.jpg"; }));
  EXPECT_EQ(server.requestsTo("api/attachment/upload.do").last().field("name"), "signature_0_1_" + seconds + ".jpg");

  page->keyCtrlS2SaveData();
  EXPECT_EQ(toast(), "保存成功");
  const RecordedRequest sent = server.requestsTo("api/auth/applySmsSign.do").last();
  EXPECT_EQ(sent.path, "/zelra/api/auth/applySmsSign.do");
  EXPECT_EQ(sent.field("signature"), "演示店");
  EXPECT_EQ(sent.field("businessLicense"), "http://img/a.jpg");
  EXPECT_EQ(sent.field("legalPersonIdCardFront"), "http://img/new.jpg");
  // The session takes over the record in the answer to the application: the status goes from 2 as
  // loaded to 0, waiting, without another status request.
  ASSERT_TRUE(GlobalInfo::signatureInfo.has_value());
  EXPECT_EQ(GlobalInfo::signatureInfo->status, 0);
}

// Statuses 0 and 1 lock the page: no save row, a disabled field, and a save by shortcut that posts
// nothing. Status 2 at the end shows the contrast, as the fail reason appears for it alone.
TEST_F(SignatureEditPageTest, AWaitingOrApprovedApplicationIsShownOnly) {
  for (int status : {0, 1}) {
    server.on("api/auth/getSmsSignStatus.do", Reply::json(applied(status)));
    auto* page = openPage();
    EXPECT_FALSE(page->isEdit()) << status;
    EXPECT_FALSE(page->rowKeys().contains("save")) << status;
    EXPECT_FALSE(page->rowKeys().contains("failReason")) << status;
    EXPECT_FALSE(page->signatureField()->enabled());
    // The shortcut works without the save row, so the lock has to hold in the handler as well.
    page->keyCtrlS2SaveData();
    drainEvents();
    EXPECT_TRUE(server.requestsTo("api/auth/applySmsSign.do").isEmpty());
    // Closes the page before the next status is served, so that the next pass opens a new one and
    // reads again.
    NavigatorUtils::goBack(page);
    drainEvents();
  }
  server.on("api/auth/getSmsSignStatus.do", Reply::json(applied(2)));
  auto* refused = openPage();
  EXPECT_TRUE(refused->rowKeys().contains("failReason"));
}
