/*
 * Exports a list through a page's presenter and checks the file that lands in the downloads
 * folder, then tests the file writer and the workbook check on their own. A good export saves the
 * answer's bytes under a name made from the time and the title, then asks whether to open it; a
 * failed one shows a toast and leaves no file. Folders, clock and link launcher are replaced for
 * the life of the fixture, so names are predictable and opening a file is only recorded. Saving is
 * asynchronous, so tests wait for a dialog, a callback or a finished task before looking at the
 * disk.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/utils/workbook.h"
#include "support/fake_folders.h"
#include "support/fake_http_server.h"
#include "support/fake_time.h"
#include "support/recording_voice.h"
#include "support/store_session.h"
#include "support/test_util.h"
#include "support/ui/page_kit.h"
#include "ui/framework/base_page.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/framework/data_export.h"
#include "ui/widgets/base_dialog.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/test_window.h"

using namespace tallora;
using tallora::test::FakeHttpServer;
using tallora::test::Reply;
using tallora::test::TestWindow;
using tallora::test::waitFor;

namespace {

class ExportPage : public BasePage {
 public:
  BasePagePresenter* p() const { return presenterAs<BasePagePresenter>(); }

 protected:
  BasePresenter* createPresenter() override { return new BasePagePresenter(); }
};

// A workbook's first bytes, then binary content larger than any text answer.
QByteArray workbook(int size) {
  // The filler runs through 0 to 250 in a large book, so it holds zero bytes and bytes above 127;
  // treating the data as text or stopping at a zero would show up in the comparison.
  QByteArray b = QByteArray::fromHex("D0CF11E0A1B11AE1");
  while (b.size() < size) b.append(char(b.size() % 251));
  return b;
}

// Time first, each part padded to two digits as in 09时05分07秒, then the title and the extension.
const QString kName = QStringLiteral("2024年03月15日 09时05分07秒消费记录.xls");

class ExportTest : public test::PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    clock.install();
    page = new ExportPage();
    w->nav->pushPage(page);
    ASSERT_TRUE(waitFor([this] { return page->mounted(); }));
  }
  // Hidden files are listed too, so a leftover partial file with a hidden name would be noticed.
  QStringList downloads() const { return QDir(folders.downloads()).entryList(QDir::Files | QDir::Hidden); }
  // These members exist before SetUp() builds the page and go only after TearDown(), so the page
  // never runs without the replacements.
  test::ScopedTempFolders folders;
  test::RecordingUrlLauncher urls;
  test::ScopedFixedClock clock{test::localTime(2024, 3, 15, 9, 5, 7)};
  ExportPage* page = nullptr;
};

TEST_F(ExportTest, TheWorkbookIsSavedByteForByteAndOpensOnlyWhenAsked) {
  const QByteArray book = workbook(300 * 1024);
  server.on("api/consume/querylist.do", Reply::bytes(book, "application/vnd.ms-excel"));
  // The clock stands still, so both passes write the same name: the second replaces the first file
  // and the folder still holds one.
  for (const bool open : {false, true}) {
    SCOPED_TRACE(open);
    Json fields{{"page", 1}, {"xls", true}};
    Export::dateExport(QStringLiteral("api/consume/querylist.do"), QStringLiteral("消费记录"), fields, page->p());
    // The export changes the caller's own object: page 1 becomes -1, and that is also what the
    // server receives.
    EXPECT_EQ(fields["page"], -1);
    ConfirmDialog* ask = nullptr;
    ASSERT_TRUE(waitFor([&] { return (ask = test::topContent<ConfirmDialog>(*w)) != nullptr; }));
    EXPECT_EQ(server.last().field("page"), "-1");
    EXPECT_EQ(server.last().field("xls"), "true");
    EXPECT_EQ(ask->contentText()->text(), QStringLiteral("2024年03月15日 09时05分07秒消费记录导出成功，是否打开？"));
    EXPECT_EQ(downloads(), QStringList{kName});
    QFile f(QDir(folders.downloads()).filePath(kName));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Compared inside EXPECT_TRUE so that a mismatch does not print two 300 KB buffers.
    EXPECT_TRUE(f.readAll() == book);
    (open ? ask->frame()->confirmButton() : ask->frame()->cancelButton())->click();
    test::drainEvents();
    EXPECT_EQ(urls.opened.size(), open ? 1 : 0);
  }
  // The saved path is handed to the launcher as a file URL.
  EXPECT_EQ(urls.opened.value(0), QUrl::fromLocalFile(QDir(folders.downloads()).filePath(kName)).toString());
}

TEST_F(ExportTest, NoFileIsWrittenWithoutAWorkbookOrWithABadTitle) {
  struct Case {
    const char* name;
    QString title;
    Reply reply;
    QString toast;
  };
  // The cases cover an answer with no file in it, a refusal whose text is shown as it came, titles
  // that cannot be file names, a dropped connection, and a web page sent with a success status
  // where a workbook was due.
  const Case cases[] = {
      {"envelope without bytes", QStringLiteral("消费记录"), Reply::json(R"({"code":200,"result":"ok"})"),
       QStringLiteral("没有可保存的文件内容")},
      {"refused", QStringLiteral("消费记录"), Reply::json(R"({"code":4003,"result":"无权导出"})"),
       QStringLiteral("无权导出")},
      {"slash in title", QStringLiteral("../消费/记录"), Reply::bytes(workbook(64)),
       QStringLiteral("文件名不能含有 \\ / : * ? \" < > | 或控制字符")},
      {"control character", QStringLiteral("消费\n记录"), Reply::bytes(workbook(64)),
       QStringLiteral("文件名不能含有 \\ / : * ? \" < > | 或控制字符")},
      {"the connection closed after the server read the request", QStringLiteral("消费记录"), Reply::close(),
       QStringLiteral("网络异常，请检查你的网络！")},
      {"bytes that are not a workbook", QStringLiteral("消费记录"), Reply::bytes("<html>维护中</html>", "text/html"),
       QStringLiteral("导出失败，服务器未返回表格文件")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server.clearRequests();
    server.on("api/x/querylist.do", c.reply);
    Json fields = Json::object();
    Export::dateExport(QStringLiteral("api/x/querylist.do"), c.title, fields, page->p());
    ASSERT_TRUE(waitFor([&] { return test::topContent<ToastDialog>(*w) != nullptr; }));
    EXPECT_EQ(test::takeToast(*w), c.toast);
    EXPECT_EQ(test::topContent<ConfirmDialog>(*w), nullptr);
    EXPECT_TRUE(downloads().isEmpty());
    // Looks in the parent folder as well, where a title starting with "../" could have put a file.
    EXPECT_EQ(QDir(folders.root()).entryList(QDir::Files).size(), 0);
    EXPECT_EQ(server.requestsTo("api/x/querylist.do").size(), 1);  // never sent again
  }
}

// Runs an awaited save to its end.
SavedFile saved(QCoro::Task<SavedFile> task) {
  // Shared with the coroutine below, which may still finish after a wait that timed out.
  auto out = std::make_shared<std::optional<SavedFile>>();
  [](QCoro::Task<SavedFile> t, std::shared_ptr<std::optional<SavedFile>> o) -> QCoro::Task<> {
    *o = co_await t;
  }(std::move(task), out);
  EXPECT_TRUE(waitFor([&] { return out->has_value(); }));
  // After a timeout this returns an empty result and does not read a value that was never set; the
  // failed wait has already been reported.
  return out->value_or(SavedFile{});
}

TEST(OutputUtil, ReplacesAFileAndKeepsItWholeWhenTheWriteFails) {
  test::ScopedTempFolders folders;
  const QString folder = folders.downloads();
  const SavedFile first = saved(OutputUtil::save(folder, QStringLiteral("报表"), "first", QStringLiteral(".xls")));
  ASSERT_TRUE(first.ok()) << first.error.toStdString();
  EXPECT_EQ(first.path, QDir::toNativeSeparators(QDir(folder).filePath(QStringLiteral("报表.xls"))));
  // Saving under a name that exists is not an error; the new content takes its place.
  EXPECT_TRUE(saved(OutputUtil::save(folder, QStringLiteral("报表"), "second", QStringLiteral(".xls"))).ok());
  QFile f(first.path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), "second");
  f.close();

  // A folder where the file should be: the write fails and says so.
  ASSERT_TRUE(QDir(folder).mkpath(QStringLiteral("占用.xls")));
  const SavedFile failed = saved(OutputUtil::save(folder, QStringLiteral("占用"), "x", QStringLiteral(".xls")));
  EXPECT_TRUE(failed.error.startsWith(QStringLiteral("文件保存失败："))) << failed.error.toStdString();
  // An empty folder is refused; it must not be taken as the current directory.
  EXPECT_FALSE(saved(OutputUtil::save(QString(), QStringLiteral("a"), "x", QStringLiteral(".xls"))).ok());
}

TEST(Workbook, OnlyAWorkbookWithinTheBoundIsSavedAsOne) {
  const auto sized = [](qint64 size) {
    QByteArray b(size, '\0');
    // Replaces eight bytes with eight, so the length stays exactly as asked, which the cases at
    // the bound depend on.
    b.replace(0, 8, QByteArray::fromHex("D0CF11E0A1B11AE1"));
    return b;
  };
  // The bound is inclusive: kMaxBytes passes and one byte more is refused as too large. Four of
  // the eight leading bytes are not enough, and a zip is refused although newer spreadsheet
  // formats are zips.
  struct Case {
    const char* name;
    QByteArray bytes;
    QString refusal;
  } cases[] = {
      {"a workbook", workbook(1024), QString()},
      {"at the bound", sized(workbook_check::kMaxBytes), QString()},
      {"above the bound", sized(workbook_check::kMaxBytes + 1), QStringLiteral("导出失败，表格文件过大")},
      {"a zip", QByteArray("PK\x03\x04rest", 8), QStringLiteral("导出失败，服务器未返回表格文件")},
      {"a compound file cut short", QByteArray::fromHex("D0CF11E0"), QStringLiteral("导出失败，服务器未返回表格文件")},
      {"nothing", QByteArray(), QStringLiteral("导出失败，服务器未返回表格文件")},
  };
  for (const Case& c : cases) EXPECT_EQ(workbook_check::refusal(c.bytes), c.refusal) << c.name;
}

TEST(OutputUtil, FileNamesThatWouldLeaveTheFolderAreRefused) {
  // A single dot and two dots are refused as whole names, while "...a" and "a.b" below pass, so
  // dots inside a name are no obstacle. A tab stands for control characters, and the empty name is
  // refused too.
  for (const char* bad : {".", "..", "a/b", "a\\b", "a:b", "a*b", "a?b", "a\"b", "a<b", "a>b", "a|b", "a\tb", ""})
    EXPECT_FALSE(OutputUtil::refusalOf(QString::fromUtf8(bad)).isEmpty()) << bad;
  for (const char* good : {"2024年03月15日 09时05分07秒消费记录.xls", "a.b", "...a"})
    EXPECT_TRUE(OutputUtil::refusalOf(QString::fromUtf8(good)).isEmpty()) << good;
}

TEST(OutputUtil, TheTemporaryFileIsWhereFindFileByNameSaysAndTheCallbacksGetThePath) {
  test::ScopedTempFolders folders;
  QString path, error;
  OutputUtil::saveTempFile(QStringLiteral("媒体"), "bytes", [&](const QString& p) { path = p; },
                           [&](const QString& e) { error = e; }, QStringLiteral(".jpg"));
  // Waits for either callback, so a failed save ends the wait at once and is reported by the next
  // check.
  ASSERT_TRUE(waitFor([&] { return !path.isEmpty() || !error.isEmpty(); }));
  EXPECT_TRUE(error.isEmpty());
  auto found = std::make_shared<QString>();
  [](std::shared_ptr<QString> out) -> QCoro::Task<> {
    auto finding = OutputUtil::findFileByName(QStringLiteral("媒体"), QStringLiteral(".jpg"));
    *out = co_await finding;
  }(found);
  // Read straight after the call with no event loop turn, so the search has to finish without
  // suspending.
  EXPECT_EQ(*found, path);
  EXPECT_TRUE(QFile::exists(path));

  folders.noDownloads = true;
  OutputUtil::saveFile(std::nullopt, "x", [&](const QString& p) { path = p; }, [&](const QString& e) { error = e; });
  // Waits on the error alone, because path still holds the value from the first save.
  ASSERT_TRUE(waitFor([&] { return !error.isEmpty(); }));
}

}  // namespace
