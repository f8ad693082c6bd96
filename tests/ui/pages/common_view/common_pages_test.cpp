#include <gtest/gtest.h>

#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QProgressBar>

#include "core/entity/use_instructions_entity.h"
#include "core/enums/others.h"
#include "core/global/global_info.h"
#include "support/fake_folders.h"
#include "support/fake_web_view.h"
#include "support/recording_voice.h"
#include "support/test_util.h"
#include "ui/pages/common_view/address_select_page.h"
#include "ui/pages/common_view/content_page.h"
#include "ui/pages/common_view/image_page.h"
#include "ui/pages/common_view/web_view_windows_page.h"
#include "ui/pages/shell_routes.h"
#include "ui/shell/my_app.h"
#include "ui/shell/routers/routes.h"
#include "ui/widgets/base_dialog.h"
#include "ui/widgets/base_scaffold.h"
#include "ui/widgets/confirm_dialog.h"
#include "ui/widgets/list_select_dialog.h"
#include "ui/widgets/load_image.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/my_search_bar.h"
#include "ui/widgets/semantics.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/test_window.h"

using namespace tallora;
using namespace tallora::test;

namespace {

class CommonPagesTest : public ::testing::Test {
 protected:
  void SetUp() override { Routes::initRoutes(); }
  // Shows a page the caller has made and waits until it is mounted. The callback stores what the
  // page closes with.
  template <class P>
  P* push(P* p) {
    w.nav->pushPage(p, [this](const QVariant& r) { result = r; });
    EXPECT_TRUE(waitFor([p] { return p->mounted(); }));
    return p;
  }
  // Opens by route text and waits until a page of type P is on top. If another type appears, the
  // wait fails with the route in the message and null is returned, so callers assert before using
  // the pointer.
  template <class P>
  P* open(const QString& route, QVariant args = {}) {
    PushOptions o;
    o.arguments = std::move(args);
    NavigatorUtils::pushResult(w.rootPage, route, [this](const QVariant& r) { result = r; }, o.arguments);
    P* p = nullptr;
    EXPECT_TRUE(waitFor([&] { return (p = topPage<P>(w)) != nullptr; })) << route.toStdString();
    return p;
  }
  QString barTitle(QWidget* page) const { return page->findChild<MyAppBar*>()->titleText()->text(); }

  TestWindow w;
  // Empty until a close callback has run. The optional keeps that state apart from a page that
  // closed with an invalid QVariant. A test that opens a second page resets it first.
  std::optional<QVariant> result;
};

// Builds a help document with a single function. The id is the route name without its slash:
// CustomerMain is found for /CustomerMain, while EmployeeMain is not.
UseInstructionsEntity helpWith(std::optional<QString> title, QString id, QString text) {
  UseInstructionsFunctionsItem item;
  item.title = std::move(title);
  item.id = std::move(id);
  item.text = std::move(text);
  UseInstructionsEntity e;
  e.functions = UseInstructionsFunctions{};
  e.functions->item = QList<UseInstructionsFunctionsItem>{item};
  return e;
}

TEST_F(CommonPagesTest, HelpOpensTheFunctionsItemOrSaysThereIsNone) {
  MyApp::installShellHooks();
  struct Case {
    const char* name;
    std::optional<UseInstructionsEntity> document;
    QString title;  // of the content page; empty: the toast
  };
  // A missing title still opens the help, under a general heading. An empty text, an id of another
  // function or no document at all leads to the toast, and these rows leave the title empty to say
  // so.
  const Case cases[] = {
      {"item without title", helpWith(std::nullopt, "CustomerMain", "查找会员"), QStringLiteral("帮助")},
      {"item with title", helpWith(QStringLiteral("会员管理"), "CustomerMain", "查找会员"), QStringLiteral("会员管理")},
      {"empty text", helpWith(QStringLiteral("会员管理"), "CustomerMain", ""), QString()},
      {"other function", helpWith(QStringLiteral("员工"), "EmployeeMain", "x"), QString()},
      {"no document", std::nullopt, QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GlobalInfo::useInstructions = c.document;
    // A bare widget around a scaffold is enough here, because the route name in the scaffold's
    // options decides which help is looked up.
    auto* page = new QWidget();
    auto* lay = new QVBoxLayout(page);
    BaseScaffold::Options o;
    o.routeName = QStringLiteral("/CustomerMain");
    auto* scaffold = new BaseScaffold(new QWidget(), o);
    lay->addWidget(scaffold);
    w.nav->pushPage(page);
    ASSERT_TRUE(waitFor([&] { return scaffold->helpButton() != nullptr; }));
    EXPECT_EQ(scaffold->helpButton()->accessibleName(), QStringLiteral("帮助"));
    scaffold->helpButton()->click();
    if (c.title.isEmpty()) {
      EXPECT_EQ(takeToast(w), QStringLiteral("此界面暂无帮助信息"));
    } else {
      ContentPage* content = nullptr;
      ASSERT_TRUE(waitFor([&] { return (content = topPage<ContentPage>(w)) != nullptr; }));
      EXPECT_EQ(barTitle(content), c.title);
      EXPECT_EQ(content->text()->text(), QStringLiteral("查找会员"));
      // The help page lies on top of the page under test and is closed first; the close below then
      // removes the page itself in both branches, so the next case starts from the same stack.
      w.nav->close(w.nav->top());
    }
    w.nav->close(page);
    drainEvents();
  }
  // The document is static and the fixture has no TearDown, so it is taken back here to keep it
  // from the tests that follow.
  GlobalInfo::useInstructions.reset();
}

TEST_F(CommonPagesTest, ContentPageShowsItsTextAsPlainText) {
  InputTextPageArgumentsData a;
  a.title = QStringLiteral("规则");
  // The tags are there on purpose: Qt's automatic text format would take this for rich text and
  // show bold words, while plain text shows the tags themselves.
  a.content = QStringLiteral("<b>不加粗</b>");
  auto* p = open<ContentPage>(QStringLiteral("/contentPage"), QVariant::fromValue(a));
  ASSERT_TRUE(p);
  EXPECT_EQ(barTitle(p), QStringLiteral("规则"));
  EXPECT_EQ(p->text()->textFormat(), Qt::PlainText);
  EXPECT_EQ(p->text()->text(), QStringLiteral("<b>不加粗</b>"));
}

TEST_F(CommonPagesTest, ImagePageInViewModeSavesTheDrawnPictureAndOffersToOpenIt) {
  // Both must exist before the page is used: the folders send the saved picture to a temporary
  // place, and the launcher records the link instead of opening a program.
  ScopedTempFolders folders;
  RecordingUrlLauncher urls;
  auto* p = open<ImagePage>(QStringLiteral("ImageShow"));
  ASSERT_TRUE(p);
  EXPECT_EQ(barTitle(p), QStringLiteral("查看图片"));
  EXPECT_FALSE(p->editing());
  EXPECT_TRUE(p->picture()->picture().isNull());
  // The bar may have no action button or a hidden one; either is right in view mode, and the first
  // half guards against the null pointer.
  EXPECT_FALSE(p->findChild<MyAppBar*>()->actionButton() && p->findChild<MyAppBar*>()->actionButton()->isVisible());
  EXPECT_EQ(p->button()->text(), QStringLiteral("下载图片"));
  p->button()->click();
  ConfirmDialog* ask = nullptr;
  ASSERT_TRUE(waitFor([&] { return (ask = topContent<ConfirmDialog>(w)) != nullptr; }));
  EXPECT_EQ(ask->contentText()->text(), QStringLiteral("保存成功，是否打开文件？"));
  const QString saved = QDir(folders.documents()).filePath(QStringLiteral("Tallora通用版/照片/1.png"));
  // No picture was loaded, yet a file is written, because the drawn area is what gets saved.
  // QImage is null if the file is missing or cannot be decoded, so this checks both.
  EXPECT_FALSE(QImage(saved).isNull());
  ask->frame()->confirmButton()->click();
  drainEvents();
  ASSERT_EQ(urls.opened.size(), 1);
  // The launcher receives a URL, which is turned back into a local path before it is compared with
  // the saved file.
  EXPECT_EQ(QUrl(urls.opened[0]).toLocalFile(), saved);
}

TEST_F(CommonPagesTest, ImagePageInEditModeReturnsThePictureKeptOrDelete) {
  ObjectItemEntity e(std::nullopt, QStringLiteral("门头照"), QStringLiteral("门店"));
  e.entity = QStringLiteral("assets/images/shop/txzh.png");
  auto* p = open<ImagePage>(routeText(ImageShowRoute{.action = 1}), QVariant::fromValue(e));
  ASSERT_TRUE(p);
  EXPECT_TRUE(p->editing());
  EXPECT_EQ(barTitle(p), QStringLiteral("门头照"));
  EXPECT_FALSE(p->picture()->picture().isNull());
  EXPECT_EQ(p->button()->text(), QStringLiteral("保存"));
  MyButton* menu = p->findChild<MyAppBar*>()->actionButton();
  ASSERT_TRUE(menu);
  EXPECT_EQ(menu->text(), QStringLiteral("菜单"));

  // "修改", then the picker cancelled: the picture stays.
  menu->click();
  ASSERT_TRUE(waitFor([&] { return topContent<ListSelectDialog>(w) != nullptr; }));
  // Entry 0 of the menu changes the picture, entry 1, used further down, deletes it.
  topContent<ListSelectDialog>(w)->activate(0);
  QFileDialog* picker = nullptr;
  // The file picker is a top-level window of its own and not a dialog inside the test window, so
  // it is searched for among the application's windows. The pointer is cleared after a failed
  // round, as it may hold a picker that is not visible.
  ASSERT_TRUE(waitFor([&] {
    for (QWidget* top : QApplication::topLevelWidgets())
      if ((picker = qobject_cast<QFileDialog*>(top)) && picker->isVisible()) return true;
    picker = nullptr;
    return false;
  }));
  picker->reject();
  drainEvents();
  // Saving closes the page with the unchanged asset path as a string.
  p->button()->click();
  ASSERT_TRUE(result);
  EXPECT_EQ(result->toString(), QStringLiteral("assets/images/shop/txzh.png"));

  // The first page has closed with its result, so deleting needs a fresh page and an empty field
  // to wait on.
  result.reset();
  auto* q = open<ImagePage>(routeText(ImageShowRoute{.action = 1}), QVariant::fromValue(e));
  q->findChild<MyAppBar*>()->actionButton()->click();
  ASSERT_TRUE(waitFor([&] { return topContent<ListSelectDialog>(w) != nullptr; }));
  topContent<ListSelectDialog>(w)->activate(1);
  ASSERT_TRUE(waitFor([&] { return result.has_value(); }));
  EXPECT_EQ(result->value<OperationType>(), OperationType::DELETE);
}

TEST_F(CommonPagesTest, ImagePageOpensNoFileThePickerDidNotGive) {
  ObjectItemEntity e;
  e.entity = QStringLiteral("/etc/hostname");
  // The path comes with the entity and was not chosen in the picker, so no picture may be loaded
  // from it.
  auto* p = push(new ImagePage({.picture = e}));
  EXPECT_TRUE(p->picture()->picture().isNull());
}

TEST_F(CommonPagesTest, AddressPageHasNoAddressToConfirm) {
  auto* p = open<AddressSelectPage>(QStringLiteral("/AddressSelect"));
  ASSERT_TRUE(p);
  EXPECT_EQ(p->rowCount(), 0);
  EXPECT_EQ(p->searchBar()->field()->placeholderText(), QStringLiteral("搜索地址"));
  // With no rows there is nothing to choose, and confirming gives the message.
  p->confirmButton()->click();
  EXPECT_EQ(takeToast(w), QStringLiteral("未选择地址！"));
}

class WebPageTest : public CommonPagesTest {
 protected:
  // As the web-page helper opens them: a whole page of the main window.
  template <class R>
  WebViewWindowsPage* openWeb(const R& route) {
    PushOptions o;
    o.whole = true;
    pushRoute(w.rootPage, route, o);
    WebViewWindowsPage* p = nullptr;
    EXPECT_TRUE(waitFor([&] { return (p = topPage<WebViewWindowsPage>(w)) != nullptr; }))
        << routeText(route).toStdString();
    return p;
  }
  static WebViewWindowsRoute web(const char* title, const char* url) {
    return {.title = QString::fromUtf8(title), .url = QString::fromUtf8(url)};
  }
  // The member last points to the newest view and is null while none was made. How a view starts
  // is set on this object before the page is opened.
  ScopedFakeWebViews views;
};

TEST_F(WebPageTest, EveryWebRouteShowsTheDocumentUnderItsTitle) {
  const QString title = QStringLiteral("隐私政策");
  const QString url = QStringLiteral("http://127.0.0.1:1/zelra/admin/login.do");
  for (int route = 0; route < 4; ++route) {
    SCOPED_TRACE(route);
    WebViewWindowsPage* p = nullptr;
    // The routes are different types, so a switch picks the call to the template; all four must
    // end in the same page class.
    switch (route) {
      case 0: p = openWeb(WebViewWindowsRoute{.title = title, .url = url}); break;
      case 1: p = openWeb(WebViewWindows2Route{.title = title, .url = url}); break;
      case 2: p = openWeb(WebViewWindows3Route{.title = title, .url = url}); break;
      default: p = openWeb(WebViewRoute{.title = title, .url = url}); break;
    }
    ASSERT_TRUE(p);
    EXPECT_EQ(p->shownTitle(), QStringLiteral("隐私政策"));
    ASSERT_TRUE(views.last);
    // The whole sequence is compared: background and popup rule have to be set before the address
    // is loaded, so that they hold from the first document on.
    EXPECT_EQ(views.last->calls, (QStringList{"initialize", "background", "popups",
                                              "load http://127.0.0.1:1/zelra/admin/login.do"}));
    EXPECT_EQ(views.last->background, QColor(0, 0, 0, 0));
    EXPECT_EQ(views.last->popupsAllowed, false);
    EXPECT_TRUE(p->showsView());
    // The test plays the engine's part by emitting its signals. Loading shows and hides the
    // progress bar, and the title reported by the document replaces the one from the route.
    Q_EMIT views.last->loadingChanged(true);
    EXPECT_TRUE(p->progress()->isVisible());
    Q_EMIT views.last->titleChanged(QStringLiteral("隐私政策 - Tallora"));
    Q_EMIT views.last->loadingChanged(false);
    EXPECT_EQ(p->shownTitle(), QStringLiteral("隐私政策 - Tallora"));
    EXPECT_FALSE(p->progress()->isVisible());
    w.nav->close(w.nav->top());
    drainEvents();
  }
}

TEST_F(WebPageTest, OnlyWebAddressesOpenAndAViewThatNeverStartsKeepsTheLoadingText) {
  auto* file = openWeb(web("a", "file:///etc/passwd"));
  EXPECT_EQ(file->stateText()->text(), QStringLiteral("无法打开此地址"));
  // Checked before another page opens: a refused address must not even create a view.
  EXPECT_FALSE(views.last);
  auto* none = openWeb(web("b", ""));
  EXPECT_EQ(none->stateText()->text(), QStringLiteral("无法打开此地址"));
  // Applies to views made from here on. The view below is created but never reports that it is
  // ready, so the page stays on its loading text.
  views.initializes = false;
  auto* stuck = openWeb(web("", "https://example.cn/"));
  EXPECT_EQ(stuck->stateText()->text(), QStringLiteral("加载中，请稍后"));
  EXPECT_FALSE(stuck->showsView());
  EXPECT_EQ(stuck->shownTitle(), QString());
}

TEST_F(WebPageTest, AViewThatCannotStartSaysWhyInPlaceOfTheLoadingText) {
  // Has to be set before opening, since the page learns of the failure while its view starts.
  views.failure = QStringLiteral("网页组件缺失，无法打开网页");
  auto* p = openWeb(web("a", "https://example.cn/"));
  ASSERT_TRUE(p);
  EXPECT_EQ(p->stateText()->text(), QStringLiteral("网页组件缺失，无法打开网页"));
  EXPECT_FALSE(p->showsView());
}

TEST_F(WebPageTest, FullScreenFollowsTheDocumentAndEndsWithThePage) {
  auto* p = openWeb(web("a", "https://example.cn/"));
  Q_EMIT views.last->fullScreenChanged(true);
  EXPECT_TRUE(w.window->isFullScreen());
  Q_EMIT views.last->fullScreenChanged(false);
  EXPECT_FALSE(w.window->isFullScreen());
  // Switched on a second time so that the page is closed while in full screen; the window must
  // return to normal without a signal from the document.
  Q_EMIT views.last->fullScreenChanged(true);
  EXPECT_TRUE(w.window->isFullScreen());
  ASSERT_TRUE(p);
  w.nav->close(w.nav->top());
  drainEvents();
  EXPECT_FALSE(w.window->isFullScreen());
}

TEST_F(WebPageTest, APermissionIsAskedAndEscapeDeniesIt) {
  openWeb(web("a", "https://example.cn/"));
  QPointer<FakeWebView> view = views.last;
  // The number also counts the answers so far: after press n there must be n + 1, so each request
  // gets exactly one answer before the next is made.
  for (const int press : {0, 1, 2}) {  // Esc, "拒绝", "允许"
    SCOPED_TRACE(press);
    view->requestPermission(QStringLiteral("camera"));
    ConfirmDialog* ask = nullptr;
    ASSERT_TRUE(waitFor([&] { return (ask = topContent<ConfirmDialog>(w)) != nullptr; }));
    EXPECT_EQ(ask->contentText()->text(), QStringLiteral("Tallora正在请求您的权限： 'camera'"));
    if (press == 0) {
      // The key goes to the widget with the focus, so the dialog takes it first.
      ask->setFocus();
      pressKey(Qt::Key_Escape);
    } else {
      (press == 1 ? ask->frame()->cancelButton() : ask->frame()->confirmButton())->click();
    }
    ASSERT_TRUE(waitFor([&] { return view->answers.size() == press + 1; }));
  }
  // Closing with Esc has to give an answer as well, and it is the same as refusing; a request is
  // not left open.
  EXPECT_EQ(view->answers, (QList<WebView::Permission>{WebView::Permission::deny, WebView::Permission::deny,
                                                        WebView::Permission::allow}));
}

}  // namespace
