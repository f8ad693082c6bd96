/*
 * Checks requests and uploads made through a page's presenter or through the page itself: the
 * outcome the caller gets, the progress box, the messages the user sees and the fields the server
 * receives. The fixture pushes a mounted page and a fake server answers, often with a delay so
 * that the state during a request can be seen. Tasks are started through collect(), which stores
 * their result, and the test polls that store while the event loop runs. Messages can arrive after
 * the outcome, so a test drains the events before it claims that none were shown.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include "support/fake_http_server.h"
#include "support/ui/page_kit.h"
#include "ui/framework/requesting_page.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/framework/picked_picture.h"
#include "ui/widgets/elastic_dialog.h"
#include "ui/widgets/focus_text.h"
#include "ui/widgets/test_window.h"
#include "ui/widgets/toast_dialog.h"

using namespace tallora;
using tallora::test::FakeHttpServer;
using tallora::test::Reply;
using tallora::test::TestWindow;
using tallora::test::waitFor;

namespace {

// Keeps a task's value once it completes.
template <class T>
std::shared_ptr<std::optional<T>> collect(QCoro::Task<T> task) {
  // Shared by the caller and the coroutine, so the result has a place to land even if the caller
  // has let go of it.
  auto out = std::make_shared<std::optional<T>>();
  // The lambda captures nothing and takes all it needs as parameters. Parameters are copied into
  // the coroutine's frame, while captures would live in the lambda object, which is gone once
  // collect() returns.
  auto run = [](QCoro::Task<T> t, std::shared_ptr<std::optional<T>> o) -> QCoro::Task<void> {
    T v = co_await t;
    *o = std::move(v);
  };
  // Runs at once up to the first real wait; the rest follows as the event loop turns.
  run(std::move(task), out);
  return out;
}

// A successful answer; the tests read the id 7 back to see that the object came through.
const QByteArray kObject = R"({"code":200,"result":"ok","object":{"id":7}})";

class PresenterPage : public BasePage {
 public:
  BasePagePresenter* p() const { return presenterAs<BasePagePresenter>(); }

 protected:
  BasePresenter* createPresenter() override { return new BasePagePresenter(); }
};

// Makes its requests through its own pageRequest() and uploadImg(), where PresenterPage goes
// through p().
class InfoPage : public RequestingPage {
 protected:
  BasePresenter* createPresenter() override { return new BasePagePresenter(); }
};

// A window with a page, both servers pointed at one scripted fake.
class PresenterTest : public tallora::test::PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    page = new PresenterPage();
    w->nav->pushPage(page);
    // A failed assertion in SetUp keeps the test body from running, so the tests can rely on a
    // mounted page.
    ASSERT_TRUE(waitFor([this] { return page->mounted(); }));
  }

  // The texts of the toast dialogs now open, in the order of the navigator's entries. Other
  // entries, such as pages, are skipped.
  QStringList messages() const {
    QStringList out;
    for (QWidget* e : w->nav->entries())
      if (auto* r = qobject_cast<ElasticDialogRoute*>(e))
        if (auto* d = qobject_cast<ToastDialog*>(r->content())) out << d->messageText()->text();
    return out;
  }
  PresenterPage* page = nullptr;
};

}  // namespace

TEST_F(PresenterTest, WithoutProgressAFailureStillClosesThePagesBox) {
  server.on("api/a/b.do", Reply::json(R"({"code":500,"result":"x"})"));
  page->showProgress();
  // With isShow off the request opens no box of its own, yet its end closes the one the page
  // opened above.
  auto out = collect(page->p()->pageRequest<Json>("api/a/b.do", Json::object(), {.isShow = false, .showError = false}));
  ASSERT_TRUE(waitFor([&] { return out->has_value(); }));
  EXPECT_EQ((*out)->error().code, 500);
  EXPECT_FALSE(page->isShowDialog());
  tallora::test::drainEvents();
  EXPECT_TRUE(messages().isEmpty());
}

TEST_F(PresenterTest, APageClosedMidRequestClosesItsProgressHearsNothingAndCancelsItUnlessItMustFinish) {
  const QByteArray refused = R"({"code":500,"result":"名称重复"})";
  struct Case {
    const char* name;
    bool infoPage;       // a detail page's own request instead of its presenter's
    bool finishOnClose;
    QByteArray answer;
    QStringList shown;  // what the user sees after the page closed
  } cases[] = {
      {"presenter", false, false, kObject, {}},
      {"detail page", true, false, kObject, {}},
      // Cancelled with the page: its failure never comes.
      {"presenter, failed save", false, false, refused, {}},
      {"detail page, failed save", true, false, refused, {}},
      // Run to their end: the failure is the user's to know.
      {"presenter, must finish", false, true, refused, {"名称重复"}},
      {"detail page, must finish", true, true, refused, {"名称重复"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts the count anew, so the wait for one request below cannot be met by an earlier case.
    server.clearRequests();
    // The delay leaves time to close the page after the request has reached the server and before
    // the answer leaves it.
    server.on("api/a/b.do", Reply::json(c.answer).delayed(150));
    BasePage* victim = nullptr;
    InfoPage* info = nullptr;
    if (c.infoPage) {
      info = new InfoPage();
      victim = info;
    } else {
      victim = new PresenterPage();
    }
    w->nav->pushPage(victim);
    ASSERT_TRUE(waitFor([&] { return victim->mounted(); }));
    PageRequestOptions o;
    o.finishOnClose = c.finishOnClose;
    std::shared_ptr<std::optional<NetResult<BaseEntity<Json>>>> awaited =
        info ? collect(info->pageRequest<Json>("api/a/b.do", Json::object(), o))
             : collect(static_cast<PresenterPage*>(victim)->p()->pageRequest<Json>("api/a/b.do", Json::object(), o));
    // The page must not close before the request is out, or the case would test a request that was
    // never sent.
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_TRUE(victim->isShowDialog());
    w->nav->close(victim);
    EXPECT_EQ(w->dialogCount(), 0);
    // Carries out pending deleteLater() calls now, so the answer meets a page that is really gone.
    // The victim and info pointers must not be used from here on.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(waitFor([&] { return awaited->has_value(); }));
    ASSERT_FALSE((*awaited)->ok());
    // The waiting caller hears a cancel in all the cases, also when the request runs to its end.
    // In that case the real failure reaches the user as a message instead.
    EXPECT_EQ((*awaited)->error().code, ExceptionHandle::kCancel);
    // Whatever would have come back has come by now.
    QTest::qWait(300);
    tallora::test::drainEvents();
    EXPECT_EQ(messages(), c.shown);
    // Closes the messages of this case, so that the next one starts with none open.
    for (QWidget* e : w->nav->entries())
      if (auto* d = qobject_cast<ElasticDialogRoute*>(e)) d->closeWith();
    tallora::test::drainEvents();
  }
}

TEST_F(PresenterTest, APageRequestGivesItsOutcomeWithTheProgressClosed) {
  // The outcome and the message are checked separately. A refusal shows its text without the
  // "查询失败:" part, or nothing with showError off. An answer with code 200 but an empty items list
  // counts as a failure too, with 200 as its error code.
  struct Case {
    const char* name;
    QByteArray answer;
    PageRequestOptions options;
    std::optional<int> failure;  // none: a success
    QStringList shown;
  } cases[] = {
      {"success", kObject, {}, std::nullopt, {}},
      {"refused", R"({"code":500,"result":"查询失败:会员不存在"})", {}, 500, {"会员不存在"}},
      {"refused quietly", R"({"code":500,"result":"x"})", {.showError = false}, 500, {}},
      {"empty list", R"({"code":200,"result":"没有记录","items":[]})", {}, 200, {"没有记录"}},
      {"without progress", kObject, {.isShow = false}, std::nullopt, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without a delay the answer could be in before the check that the box is open.
    server.on("api/a/b.do", Reply::json(c.answer).delayed(30));
    // Unset until the coroutine writes it, so a request that did not get that far fails the
    // comparison with false.
    std::optional<bool> boxWhenDone;
    auto run = [](PresenterPage* pg, PageRequestOptions o, std::optional<bool>& box)
        -> QCoro::Task<NetResult<BaseEntity<Json>>> {
      auto loading = pg->p()->pageRequest<Json>("api/a/b.do", Json{{"x", "1"}}, std::move(o));
      NetResult<BaseEntity<Json>> r = co_await loading;
      // Read in the first step after the wait, which shows that the box is closed before the
      // caller goes on and not some time later.
      box = pg->isShowDialog();
      co_return r;
    };
    auto out = collect(run(page, c.options, boxWhenDone));
    // The coroutine has already run up to its first wait, so the box is open here without any turn
    // of the event loop.
    EXPECT_EQ(page->isShowDialog(), c.options.isShow);
    ASSERT_TRUE(waitFor([&] { return out->has_value(); }));
    EXPECT_EQ(boxWhenDone, false);
    const NetResult<BaseEntity<Json>>& r = **out;
    EXPECT_EQ(r.ok(), !c.failure);
    if (c.failure) EXPECT_EQ(r.error().code, *c.failure);
    else EXPECT_EQ(r.value().object->value("id", 0), 7);
    EXPECT_EQ(server.last().field("x"), "1");
    // The message may open after the outcome is known, so the count is polled before the texts are
    // compared.
    ASSERT_TRUE(waitFor([&] { return messages().size() == c.shown.size(); }));
    EXPECT_EQ(messages(), c.shown);
    for (QWidget* e : w->nav->entries())
      if (auto* d = qobject_cast<ElasticDialogRoute*>(e)) d->closeWith();
    tallora::test::drainEvents();
  }

  // Cancelled: the progress closes too, and nothing is shown.
  server.on("api/a/b.do", Reply::never());
  auto out = collect(page->p()->pageRequest<Json>("api/a/b.do"));
  ASSERT_TRUE(server.waitForRequests(1));
  EXPECT_TRUE(page->isShowDialog());
  // Cancels through the presenter's token while the page stays open, unlike the test above, where
  // closing the page does it.
  page->p()->cancelToken()->cancel();
  ASSERT_TRUE(waitFor([&] { return out->has_value(); }));
  EXPECT_EQ((*out)->error().code, ExceptionHandle::kCancel);
  EXPECT_FALSE(page->isShowDialog());
  tallora::test::drainEvents();
  EXPECT_TRUE(messages().isEmpty());
}

TEST_F(PresenterTest, UploadImgPostsTheFileNameOnlyToTheAccountServer) {
  server.on("api/attachment/upload.do", Reply::json(R"({"code":200,"result":"img/2024/a.png"})"));
  QTemporaryDir dir;
  const QString path = dir.filePath("photo.png");
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("\x89PNG\r\n\x1a\n-bytes");
  // Closing flushes the bytes to disk before the upload reads the file.
  f.close();
  auto t = collect(page->p()->uploadImg(path));
  ASSERT_TRUE(waitFor([&] { return t->has_value(); }));
  EXPECT_EQ(**t, "img/2024/a.png");
  const auto& req = server.last();
  // The upload goes out under /zelra/, while the import further down uses /store/.
  EXPECT_EQ(req.path, "/zelra/api/attachment/upload.do");
  // The session's own fields (the interceptor's `storeid`) follow the form's two.
  ASSERT_GE(req.fields.size(), 2);
  EXPECT_EQ(req.fields[1].name, "name");
  EXPECT_EQ(req.fields[0].name, "file");
  // The file was given by its full path in the temporary directory; the form carries the last part
  // alone.
  EXPECT_EQ(req.fields[0].fileName, std::optional<QString>("photo.png"));
  EXPECT_EQ(req.fields[0].value, QByteArray("\x89PNG\r\n\x1a\n-bytes"));
  EXPECT_EQ(req.field("name"), "photo.png");
  EXPECT_FALSE(page->isShowDialog());
}

TEST_F(PresenterTest, UploadNamesAndAnUnreadableFile) {
  EXPECT_EQ(upload_detail::uploadFileName("/home/u/pics/photo.png"), "photo.png");
  // Backslashes separate directories here on any platform, so a Windows path is cut to its last
  // part as well.
  EXPECT_EQ(upload_detail::uploadFileName("C:\\Users\\wang\\photo.png"), "photo.png");
  EXPECT_EQ(upload_detail::uploadFileName("photo.png"), "photo.png");
  auto t = collect(page->p()->uploadImg("/no/such/dir/photo.png"));
  ASSERT_TRUE(waitFor([&] { return t->has_value(); }));
  // A file that cannot be opened gives an empty answer and a message. No request goes out, and no
  // progress box is left behind.
  EXPECT_EQ(**t, "");
  EXPECT_EQ(messages(), QStringList{"图片上传失败！"});
  EXPECT_EQ(server.count(), 0);
  EXPECT_FALSE(page->isShowDialog());
}

TEST_F(PresenterTest, ImportAnswersTheResultAndHandsOnTheEnvelope) {
  server.on("api/customer/import.do", Reply::json(R"({"code":200,"result":"导入3条"})"));
  QTemporaryDir dir;
  QFile f(dir.filePath("members.xls"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("data");
  f.close();
  QString seen;
  // The task answers the result text, while the callback receives the whole envelope; both are
  // read to see that they agree.
  auto t = collect(page->p()->importDate(f.fileName(), "api/customer/import.do",
                                         [&](const BaseEntity<Json>& e) { seen = e.result; }));
  ASSERT_TRUE(waitFor([&] { return t->has_value(); }));
  EXPECT_EQ(**t, "导入3条");
  EXPECT_EQ(seen, "导入3条");
  EXPECT_EQ(server.last().path, "/store/api/customer/import.do");
  EXPECT_EQ(server.last().field("name"), "members.xls");
}

TEST_F(PresenterTest, InfoPageRequestsAndUploadLeaveTheCallersBox) {
  auto* info = new InfoPage();
  w->nav->pushPage(info);
  ASSERT_TRUE(waitFor([&] { return info->mounted(); }));
  server.on("api/a/b.do", Reply::json(kObject));
  auto t1 = collect(info->pageRequest<Json>("api/a/b.do"));
  ASSERT_TRUE(waitFor([&] { return t1->has_value(); }));
  ASSERT_TRUE((*t1)->ok());
  EXPECT_EQ((*t1)->value().object->value("id", 0), 7);
  EXPECT_FALSE(info->isShowDialog());

  server.on("api/a/c.do", Reply::json(R"({"code":500,"result":"不行"})"));
  auto t2 = collect(info->pageRequest<Json>("api/a/c.do", Json::object(), {.showError = false}));
  ASSERT_TRUE(waitFor([&] { return t2->has_value(); }));
  EXPECT_EQ((*t2)->error().code, 500);
  tallora::test::drainEvents();
  EXPECT_TRUE(messages().isEmpty());

  server.on("api/attachment/upload.do", Reply::json(R"({"code":200,"result":"ref"})"));
  QTemporaryDir dir;
  QFile f(dir.filePath("a.jpg"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("jpg");
  f.close();
  // The page opens this box itself before the upload starts, so closing it is left to the page.
  info->showProgress();
  auto t3 = collect(info->uploadImg(f.fileName()));
  ASSERT_TRUE(waitFor([&] { return t3->has_value(); }));
  EXPECT_EQ(**t3, "ref");
  EXPECT_TRUE(info->isShowDialog());  // the caller's box stays
}

TEST_F(PresenterTest, TheRequestHelpersLongMessagesOpenTheTipDialogCutTo500Characters) {
  // A megabyte of message: the dialog shows its first 500 characters.
  const QString longText = QString(500, QChar(u'长')) + QString(1024 * 1024, QChar(u'尾'));
  // The message is placed between the quotes of the JSON as it is, which works because neither of
  // its two characters needs escaping.
  server.on("api/a/b.do", Reply::json(QByteArray(R"({"code":500,"result":")") + longText.toUtf8() + R"("})"));
  auto t = page->p()->pageRequest<Json>("api/a/b.do");
  ASSERT_TRUE(waitFor([&] { return !messages().isEmpty(); }));
  // The first 500 characters and the cut ones differ, so a cut one place too early or too late
  // would show. With the ellipsis the text is 501 characters long.
  EXPECT_EQ(messages(), QStringList{QString(500, QChar(u'长')) + QStringLiteral("…")});
}

namespace {

// A picture file of `format` written under `name` in `dir`, padded with trailing bytes to
// `size` when given (readers stop at the picture's end).
QString pictureFile(const QTemporaryDir& dir, const QString& name, const char* format, qint64 size = 0) {
  // The format argument decides the content and the name does not, so the two can be made to
  // disagree. A given size must not be below the length of the saved picture, since padding can
  // only add bytes.
  const QString path = dir.filePath(name);
  QImage image(4, 4, QImage::Format_RGB32);
  image.fill(Qt::red);
  EXPECT_TRUE(image.save(path, format));
  if (size > 0) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::Append));
    f.write(QByteArray(size - f.size(), '\0'));
  }
  return path;
}

}  // namespace

TEST_F(PresenterTest, APickedPictureIsCheckedAndNamedByWhatItsContentReadsAs) {
  server.on("api/attachment/upload.do", Reply::json(R"({"code":200,"result":"http://img/a"})"));
  QTemporaryDir dir;
  QFile text(dir.filePath("a.png"));
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write("not a picture");
  text.close();
  // The size limit is tested on both sides: kMaxPictureBytes passes, one byte more is refused. A
  // missing file, an empty path and a directory share one refusal, and a text file called a.png
  // gets another.
  const struct {
    QString path;
    const char* refusal;  // none: sent under the name
    const char* name;
  } cases[] = {
      {dir.filePath("gone.png"), "图片文件不存在", nullptr},
      {QString(), "图片文件不存在", nullptr},
      {dir.path(), "图片文件不存在", nullptr},
      {text.fileName(), "请选择图片文件", nullptr},
      {pictureFile(dir, "big.png", "PNG", kMaxPictureBytes + 1), "图片大小不能超过5兆", nullptr},
      {pictureFile(dir, "full.png", "PNG", kMaxPictureBytes), nullptr, "store_2_x.png"},
      // The suffix is not what counts: a JPEG named .png goes as .jpeg.
      {pictureFile(dir, "photo.png", "JPEG"), nullptr, "store_2_x.jpeg"},
      {pictureFile(dir, "noext", "BMP"), nullptr, "store_2_x.bmp"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    // The server's count runs on through the cases, so a refusal is checked against the number
    // from before it.
    const int before = server.count();
    auto t = collect(uploadPicture(*page->p(), c.path, "store_2_x"));
    ASSERT_TRUE(waitFor([&] { return t->has_value(); }));
    tallora::test::drainEvents();
    if (c.refusal) {
      // A refusal answers an empty string, so a caller can tell it from an upload by the text
      // alone.
      EXPECT_EQ(**t, "");
      EXPECT_EQ(tallora::test::takeToast(*w), QString::fromUtf8(c.refusal));
      EXPECT_EQ(server.count(), before);
    } else {
      EXPECT_EQ(**t, "http://img/a");
      // The given name gets a suffix taken from the content, so "store_2_x" goes out as
      // "store_2_x.png" for a PNG. The name field and the file part carry the same text.
      EXPECT_EQ(server.last().field("name"), QString::fromUtf8(c.name));
      EXPECT_EQ(server.last().fields[0].fileName, std::optional<QString>(QString::fromUtf8(c.name)));
    }
  }
  // The page's own upload makes the same check.
  auto* info = new InfoPage();
  w->nav->pushPage(info);
  ASSERT_TRUE(waitFor([&] { return info->mounted(); }));
  const int before = server.count();
  // The text file from above is refused here as well, with the same message and without a request.
  auto t = collect(uploadPicture(*info, text.fileName(), "store_2_y"));
  ASSERT_TRUE(waitFor([&] { return t->has_value(); }));
  EXPECT_EQ(**t, "");
  EXPECT_EQ(tallora::test::takeToast(*w), "请选择图片文件");
  EXPECT_EQ(server.count(), before);
}
