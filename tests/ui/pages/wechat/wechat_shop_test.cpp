// The WeChat reservation shop's hub and its setting pages: who reaches them, the settings
// edited in place, what each save posts, what a refusal leaves, and the picture uploads.

#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "core/entity/zelra/wx_boss_entity.h"
#include "core/global/boss_option_util.h"
#include "core/global/global_info.h"
#include "support/fake_time.h"
#include "support/scoped_prefs.h"
#include "support/ui/grid_texts.h"
#include "support/ui/page_kit.h"
#include "ui/framework/picked_picture.h"
#include "ui/pages/wechat/wechat_appoint_main_page.h"
#include "ui/pages/wechat/wechat_grade_term_pages.h"
#include "ui/pages/wechat/wechat_option_pages.h"
#include "ui/pages/wechat/wechat_profile_pages.h"
#include "ui/pages/wechat/wechat_routes.h"
#include "ui/pages/wechat/wechat_subscribe_pages.h"
#include "ui/widgets/check_box_button.h"
#include "ui/widgets/elastic_dialog.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/icon_tile.h"
#include "ui/widgets/input_dialog.h"
#include "ui/widgets/list_select_dialog.h"
#include "ui/widgets/base_dialog.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/text_field_item.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// The three save endpoints accept by default, so a test registers its own answer just where it
// needs a refusal or a different reply. As in any session-wide state, wxBoss is replaced before
// each test.
class WechatShopTest : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    GlobalInfo::wxBoss = WxBossEntity();
    server.on(u("api/op/setoption.do"), Reply::json(okAnswer()));
    server.on(u("api/store/setoption.do"), Reply::json(okAnswer()));
    server.on(u("api/store/update.do"), Reply::json(okAnswer()));
  }
  // Draining the events after the click lets the work queued by the save run before the test looks
  // at toasts, requests or the page.
  static void press(MyButton* b) {
    b->click();
    drainEvents();
  }
  // The JSON of the form field `name` of the last request to `path`.
  Json sentJson(const char* path, const char* name) {
    const auto sent = server.requestsTo(u(path));
    // QList::last() must not be called on an empty list, so a path without requests gives a
    // default Json, and the caller's comparison fails instead.
    if (sent.isEmpty()) return Json();
    return Json::parse(sent.last().field(u(name)).toStdString());
  }
  ScopedMemoryPrefs prefs;
};

// Writes a real 4 by 4 PNG, since the profile page looks at the content of a picked file and
// refuses one that is not a picture. The file lives as long as the QTemporaryDir, so the caller
// must keep dir until the save is done.
QString pictureFile(const QTemporaryDir& dir, const QString& name) {
  QImage image(4, 4, QImage::Format_RGB32);
  image.fill(Qt::blue);
  const QString path = dir.filePath(name);
  image.save(path, "PNG");
  return path;
}

}  // namespace

TEST_F(WechatShopTest, TheHubShowsItsGroupsAndItsPagesOpenOnlyWhereTheHubWould) {
  auto* hub = open(WechatAppointmentRoute{});
  QStringList groups;
  int tiles = 0;
  for (const auto& g : hub->menus()) {
    groups << g.first;
    tiles += int(g.second.size());
  }
  EXPECT_EQ(groups, (QStringList{"可预约信息", "商户信息", "营销活动", "预约评论", "其他设置"}));
  EXPECT_EQ(tiles, 17);
  // The menu data and the widgets built from it are counted separately, so a tile that is listed
  // but never drawn is noticed.
  EXPECT_EQ(hub->tiles().size(), 17);
  EXPECT_EQ(hub->tiles().first()->accessibleName(), u("可预约时间"));

  // Widths by tile: a half for the profile, a third for the carousel.
  const struct {
    qint64 id;
    double width;
  } widths[] = {{3, 800.0}, {12, 533.3}};
  for (const auto& c : widths) {
    ObjectItemEntity t(c.id, QString());
    hub->onTapEdit(t);
    drainEvents();
    DialogPageBox* box = nullptr;
    // The dialog appears some time after the tap, so the navigator's entries are searched again on
    // each try. box stays null until an elastic dialog with a DialogPageBox inside is found.
    ASSERT_TRUE(waitFor([&] {
      for (QWidget* e : w->nav->entries())
        if (auto* r = qobject_cast<ElasticDialogRoute*>(e))
          if (auto* b = qobject_cast<DialogPageBox*>(r->content())) box = b;
      return box != nullptr;
    }));
    // Both widths fit a full width of 1600: 1600 / 2 = 800 and 1600 / 3 = 533.33. The tolerance of
    // 0.1 absorbs the rounded third.
    EXPECT_NEAR(box->boxSize().width(), c.width, 0.1) << c.id;
    // The dialog has to go before the next round, or the search could find this box again and
    // measure the wrong tile.
    NavigatorUtils::goBack(box->page());
    drainEvents();
  }

  // Without the chain's official account, or as a cashier, a sub-route opens nothing.
  for (const RoleEnum role : {RoleEnum::BOSS, RoleEnum::CASHIER}) {
    // Each role lacks one thing: the boss has the role but no official account, the cashier has
    // the account but not the role. Either lack alone must be enough for the refusal.
    signIn(role);
    if (role == RoleEnum::BOSS) GlobalInfo::wxBoss.reset();
    else GlobalInfo::wxBoss = WxBossEntity();
    pushRoute(w->rootPage, WechatStoreSettingRoute{});
    EXPECT_EQ(toast(), u("无此权限"));
    drainEvents();
    // A refused page might exist as a widget without being on show, so it counts only if it is
    // mounted and not disposed. Every top-level widget is searched, as the page could sit in a
    // window of its own.
    bool shown = false;
    for (QWidget* top : QApplication::topLevelWidgets())
      for (auto* p : top->findChildren<WeChatStoreSettingEditPage*>()) shown = shown || (p->mounted() && !p->disposed());
    EXPECT_FALSE(shown);
  }
}

TEST_F(WechatShopTest, TheCommentModeIsSavedOnConfirmAndStaysOpenOnARefusal) {
  // The stored value \"2\" stands for 仅允许评论, as the marks below show; choosing 仅允许评分 is later
  // posted as \"1\".
  GlobalInfo::bossOptions = {storeOption("account_wxh_reply_setting", "2")};
  auto* hub = open(WechatAppointmentRoute{});
  hub->_onTapCommentManage();
  // The lambda gives null if the dialog does not come up in time, and the assertion after it ends
  // the test before the pointer is used.
  auto* dialog = [&] {
    ListSelectDialog* d = nullptr;
    waitFor([&] { return (d = topContent<ListSelectDialog>(*w)) != nullptr; });
    return d;
  }();
  ASSERT_NE(dialog, nullptr);
  // Reads the marks from the row widgets rather than from the option, so it shows what is selected
  // in the dialog even before anything is saved.
  const auto marks = [&] {
    QStringList out;
    for (int i = 0; i < dialog->visibleCount(); ++i)
      if (dialog->rowWidget(i)->shownDescription() == u("已选中")) out << dialog->rowWidget(i)->shownText();
    return out;
  };
  EXPECT_EQ(marks(), QStringList{u("仅允许评论")});
  chooseFromMenu(u("仅允许评分"));
  EXPECT_EQ(marks(), QStringList{u("仅允许评分")});
  // Closed without confirming: nothing is saved.
  closeDialogOf(dialog);
  drainEvents();
  EXPECT_TRUE(server.requestsTo(u("api/op/setoption.do")).isEmpty());

  // Refused: no success, the dialog stays, the cache keeps the old mode.
  server.on(u("api/op/setoption.do"), Reply::json(failAnswer(500, u("保存失败"))));
  hub->_onTapCommentManage();
  chooseFromMenu(u("仅允许评分"));
  // The pointer is fetched again because the dialog it held was closed above and a new one has
  // been opened since.
  dialog = topContent<ListSelectDialog>(*w);
  dialog->frame()->confirmButton()->click();
  EXPECT_EQ(toast(), u("保存失败"));
  EXPECT_NE(topContent<ListSelectDialog>(*w), nullptr);
  EXPECT_EQ(GlobalInfo::bossOptions.value(0).value, u("2"));

  // The second confirm goes to the same open dialog without choosing again. That \"1\" is posted
  // shows that the refusal did not throw away the selection.
  server.on(u("api/op/setoption.do"), Reply::json(okAnswer()));
  topContent<ListSelectDialog>(*w)->frame()->confirmButton()->click();
  EXPECT_EQ(toast(), u("保存成功!"));
  const Json sent = sentJson("api/op/setoption.do", "option");
  EXPECT_EQ(sent["key"], "account_wxh_reply_setting");
  EXPECT_EQ(sent["value"], "1");
  EXPECT_EQ(topContent<ListSelectDialog>(*w), nullptr);
}

TEST_F(WechatShopTest, TheFirstCouponBoxFollowsOnlyASaveTheServerAccepted) {
  GlobalInfo::bossOptions = {storeOption("account_wxh_wx_share_coupon_setting", "true")};
  auto* hub = open(WechatAppointmentRoute{});
  // Every call opens the coupon settings anew and then waits for the box inside, so an earlier
  // dialog should be closed before calling it again.
  const auto box = [&] {
    hub->_changeCouponSetting();
    CheckBoxButton* b = nullptr;
    waitFor([&] {
      auto* d = topContent<ListSelectDialog>(*w);
      b = d ? d->findChild<CheckBoxButton*>(u("firstCouponBox")) : nullptr;
      return b != nullptr;
    });
    return b;
  };
  CheckBoxButton* b = box();
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(b->value());
  // Toggling saves at once, without a confirm button. On a refusal the box must read true as
  // before, or it would show a setting the server does not have.
  server.on(u("api/op/setoption.do"), Reply::json(failAnswer(500, u("保存失败"))));
  b->toggle();
  EXPECT_EQ(toast(), u("保存失败"));
  EXPECT_TRUE(b->value());
  server.on(u("api/op/setoption.do"), Reply::json(okAnswer()));
  b->toggle();
  // The box turns over after the server's answer, not with the click, hence the wait before the
  // posted value is read.
  ASSERT_TRUE(waitFor([&] { return !b->value(); }));
  EXPECT_EQ(sentJson("api/op/setoption.do", "option")["value"], "false");
  closeDialogOf(b);
  drainEvents();
  // Opening the settings again builds the check on the saved option: the new box must start
  // unticked, which the old widget's state alone would not prove.
  EXPECT_FALSE(box()->value());
}

TEST_F(WechatShopTest, TheBookingSpanGoesWithTheNextDaysMarker) {
  auto* hub = open(WechatAppointmentRoute{});
  auto* p = hub->presenterAs<WeChatAppointMainPresenter>();
  // The two cases mark the border of the next-day rule. From 22:00 to 02:00 the end is earlier
  // than the start, so it is sent as 凌晨02:00; from 09:00 to 09:00 they are equal and no marker is
  // added.
  const struct {
    QTime start, end;
    const char* sentEnd;
  } cases[] = {{QTime(22, 0), QTime(2, 0), "凌晨02:00"}, {QTime(9, 0), QTime(9, 0), "09:00"}};
  for (const auto& c : cases) {
    // setYuyueTime returns a future that is polled here, so that the request and the cached store
    // are read after the save has finished.
    auto saving = p->setYuyueTime(c.start, c.end);
    ASSERT_TRUE(waitFor([&] { return saving.isReady(); }));
    EXPECT_EQ(toast(), u("保存成功!"));
    EXPECT_EQ(server.requestsTo(u("api/store/update.do")).last().field(u("yuyueEnd")), u(c.sentEnd));
    EXPECT_EQ(GlobalInfo::store->yuyueEnd.value_or(QString()), u(c.sentEnd));
  }
}

TEST_F(WechatShopTest, PayTypesAreRebuiltInTheirFixedOrder) {
  // With nothing unticked, a stored \"2,0\" goes out as \"0,2\": the string follows the order of
  // the boxes, not the order it was stored in. Unticking boxes 0 and 1, the two that were on,
  // leaves an empty string.
  const struct {
    QList<int> untick;  // box indexes: 到店支付, 微信支付, 会员余额支付
    const char* sent;
  } cases[] = {{{}, "0,2"}, {{0, 1}, ""}};
  for (const auto& c : cases) {
    // Set again in every round, since the save of the round before has rewritten the cached value.
    GlobalInfo::store->wxhPayTypes = u("2,0");
    auto* page = open(WechatPayTypeEditRoute{});
    ASSERT_EQ(page->boxes().size(), 4);
    EXPECT_TRUE(page->boxes()[0]->value());
    EXPECT_TRUE(page->boxes()[1]->value());
    EXPECT_FALSE(page->boxes()[2]->value());
    for (int i : c.untick) page->boxes()[i]->toggle();
    drainEvents();
    // A successful save closes the page, so the raw pointer may dangle afterwards. QPointer turns
    // null when the object is destroyed and can still be tested.
    QPointer<BaseHotKeyPage> held(page);
    press(page->saveButton());
    EXPECT_EQ(toast(), u("保存成功"));
    EXPECT_EQ(server.requestsTo(u("api/store/update.do")).last().field(u("wxhPayTypes")), u(c.sent));
    // The fallback \"?\" tells a cached empty string from a missing value: after unticking, the
    // field must be present and empty.
    EXPECT_EQ(GlobalInfo::store->wxhPayTypes.value_or(u("?")), u(c.sent));
    EXPECT_TRUE(closes(held));
  }
}

TEST_F(WechatShopTest, TheBookingRulePostsOnlyWhatChanged) {
  GlobalInfo::storeOptions = {storeOption("reservation_rest_time", "300")};
  auto* page = open(WechatReservationMainRoute{});
  EXPECT_EQ(page->restTime()->getText(), u("300"));
  press(page->saveButton());
  EXPECT_EQ(toast(), u("保存成功"));
  // An unchanged rule still reports success, but posts nothing.
  EXPECT_TRUE(server.requestsTo(u("api/store/setoption.do")).isEmpty());

  page = open(WechatReservationMainRoute{});
  // An emptied field counts as a change from 300 and is sent as \"0\", not as an empty string.
  page->restTime()->setText(QString());
  press(page->saveButton());
  EXPECT_EQ(toast(), u("保存成功"));
  const auto sent = server.requestsTo(u("api/store/setoption.do"));
  ASSERT_EQ(sent.size(), 1);
  const Json o = Json::parse(sent.first().field(u("option")).toStdString());
  EXPECT_EQ(o["key"], "reservation_rest_time");
  EXPECT_EQ(o["value"], "0");
}

TEST_F(WechatShopTest, TheShopProfileChecksUploadsInTurnAndPostsFivePictures) {
  // The uploaded names contain the current time in whole seconds. With the clock fixed, the test
  // can work out the same number from nowMs() / 1000.
  ScopedFixedClock clock(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
  clock.install();
  const QString seconds = QString::number(clock.nowMs() / 1000);
  GlobalInfo::store->tel = u("021-5555");
  GlobalInfo::store->icon = u("http://img/icon.png");
  GlobalInfo::store->images = QList<QString>{u("http://img/1.jpg"), u("http://img/2.jpg")};
  // Every upload gets the same address in reply, so new.png in a posted field marks a picture that
  // was uploaded in this test.
  server.on(u("api/attachment/upload.do"), Reply::json(R"({"code":200,"result":"http://img/new.png"})"));
  QTemporaryDir dir;
  const QString picture = pictureFile(dir, u("shop.png"));

  auto* page = open(WechatStoreSettingRoute{});
  EXPECT_EQ(page->iconRow()->content(), u("已设置，点击查看与修改"));
  EXPECT_EQ(page->slotRows()[2]->content(), u("未设置，点击设置"));
  // The name is checked before anything is sent: the server has seen no request at all, neither an
  // upload nor an update.
  page->controller(u("name"))->setText(QString());
  press(page->saveButton());
  EXPECT_EQ(toast(), u("店面不可为空！"));
  EXPECT_EQ(server.count(), 0);

  // A text file picked as the icon is not sent; the stored icon is posted.
  QFile text(dir.filePath(u("a.txt")));
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write("hello");
  text.close();
  // The markup in the name checks that the text is posted and cached exactly as typed, with no
  // escaping or stripping.
  page->controller(u("name"))->setText(u("<b>新店</b>"));
  // Index -1 means the icon, and 0 upwards are the picture slots. The calls only prepare changes;
  // the file is judged and uploaded when the save runs.
  page->applyPicture(-1, QVariant(text.fileName()));
  page->applyPicture(0, QVariant::fromValue(OperationType::DELETE));
  page->applyPicture(3, QVariant(picture));
  press(page->saveButton());
  EXPECT_EQ(toast(), u("请选择图片文件"));
  // The unusable icon file gives a message but does not stop the save, so the update is awaited
  // instead of being expected at once.
  ASSERT_TRUE(waitFor([&] { return !server.requestsTo(u("api/store/update.do")).isEmpty(); }));
  const auto uploads = server.requestsTo(u("api/attachment/upload.do"));
  ASSERT_EQ(uploads.size(), 1);
  EXPECT_EQ(uploads.first().field(u("name")), QString(u("store_2_wechatimage_") + seconds + u(".png")));
  const RecordedRequest sent = server.requestsTo(u("api/store/update.do")).last();
  EXPECT_EQ(sent.field(u("icon")), u("http://img/icon.png"));
  EXPECT_EQ(sent.field(u("shopname")), u("<b>新店</b>"));
  // Slot by slot: 0 was deleted, 1 keeps its stored address, 2 was never set, 3 has the uploaded
  // address and 4 is empty. All five positions are posted, so a deletion does not move the later
  // pictures forward.
  EXPECT_EQ(Json::parse(sent.field(u("images")).toStdString()),
            json(R"(["", "http://img/2.jpg", "", "http://img/new.png", ""])"));
  // Fields that were left alone are posted too, a missing second phone as an empty string and a
  // missing price as 0.0.
  EXPECT_EQ(sent.field(u("tel2")), u(""));
  EXPECT_EQ(sent.field(u("price")), u("0.0"));
  EXPECT_EQ(toast(), u("更新成功"));
  EXPECT_EQ(GlobalInfo::store->shopName.value_or(QString()), u("<b>新店</b>"));

  // A new icon goes under the shop's name for it, with the format it reads as.
  auto* again = open(WechatStoreSettingRoute{});
  // This time the icon is a real picture, so it is uploaded under the wechatshop name instead of
  // wechatimage, and the returned address replaces the stored icon.
  again->applyPicture(-1, QVariant(picture));
  press(again->saveButton());
  EXPECT_EQ(toast(), u("更新成功"));
  EXPECT_EQ(server.requestsTo(u("api/attachment/upload.do")).last().field(u("name")),
            QString(u("store_2_wechatshop_") + seconds + u(".png")));
  EXPECT_EQ(server.requestsTo(u("api/store/update.do")).last().field(u("icon")), u("http://img/new.png"));
}

// The word \"empty\" is a stored value that means no picture. The rows must show it as not set,
// while a save that leaves it alone posts the same word back. The shop and the technician profile
// are both held to this.
TEST_F(WechatShopTest, TheMarkerEmptyReadsAsNoPictureAndGoesBackAsItCame) {
  GlobalInfo::store->tel = u("021-5555");
  GlobalInfo::store->icon = u("empty");
  GlobalInfo::store->images = QList<QString>{u("empty")};
  auto* shop = open(WechatStoreSettingRoute{});
  EXPECT_EQ(shop->iconRow()->content(), u("未设置，点击设置"));
  EXPECT_EQ(shop->slotRows()[0]->content(), u("未设置，点击设置"));
  press(shop->saveButton());
  EXPECT_EQ(toast(), u("更新成功"));
  EXPECT_EQ(server.requestsTo(u("api/store/update.do")).last().field(u("icon")), u("empty"));

  EmployeeItemEntity e;
  e.id = 4;
  e.name = u("小李");
  e.icon = u("empty");
  GlobalInfo::employees = {e};
  server.on(u("api/employee/update.do"), Reply::json(okAnswer()));
  auto* technician = open(WechatEmployeeSettingRoute{});
  EXPECT_EQ(technician->iconRow()->content(), u("未设置，点击设置"));
  press(technician->saveButton());
  EXPECT_EQ(toast(), u("更新成功"));
  EXPECT_EQ(server.requestsTo(u("api/employee/update.do")).last().field(u("icon")), u("empty"));
}

TEST_F(WechatShopTest, TheTechnicianProfilePostsItsServicesTagsAndPhoto) {
  // No employees are in the session here, so the page has nobody to save and refuses.
  auto* none = open(WechatEmployeeSettingRoute{});
  press(none->saveButton());
  EXPECT_EQ(toast(), u("请选择员工"));
  NavigatorUtils::goBack(none);
  drainEvents();

  EmployeeItemEntity e;
  e.id = 4;
  e.item = u("3号，小李");
  e.name = u("小李");
  e.tag = QString();
  e.bindServices = u("[3]");
  GlobalInfo::employees = {e};
  server.on(u("api/employee/update.do"), Reply::json(okAnswer()));
  // The recorder stands in for the two sub-pages: it notes how they were opened, and the test
  // supplies their results through answer().
  PageRecorder recorder({u("WeChatEmployeeSettingServiceSubscribePage"), u("WeChatEmployeeSettingTagsPage")});
  auto* page = open(WechatEmployeeSettingRoute{});
  EXPECT_EQ(page->employeeRow()->content(), u("3号，小李"));
  EXPECT_EQ(page->tagsRow()->content(), u("点击设置"));
  page->_settingSubscribeService();
  drainEvents();
  ASSERT_EQ(recorder.opened.size(), 1);
  // The stored text \"[3]\" reaches the service page as a list of ids, not as a string. The answer
  // of 3 and 5 is turned back into \"[3,5]\" for the post and the cache.
  EXPECT_EQ(recorder.opened.last().values.arguments.value<QList<qint64>>(), (QList<qint64>{3}));
  recorder.answer(QVariant::fromValue(QList<qint64>{3, 5}));
  page->_settingTags();
  drainEvents();
  recorder.answer(QVariant::fromValue(QStringList()));
  page->iconValue = QString();
  QPointer<BaseHotKeyPage> held(page);
  press(page->saveButton());
  EXPECT_EQ(toast(), u("更新成功"));
  const RecordedRequest sent = server.requestsTo(u("api/employee/update.do")).last();
  EXPECT_EQ(sent.field(u("bindServiceIds")), u("[3,5]"));
  // A cleared tag list is posted as a single space, while the cached employee gets a truly empty
  // string, as checked further down.
  EXPECT_EQ(sent.field(u("tags")), u(" "));
  // The blank iconValue set above goes out as the word \"empty\", the marker for no picture.
  EXPECT_EQ(sent.field(u("icon")), u("empty"));
  EXPECT_EQ(sent.field(u("id")), u("4"));
  EXPECT_TRUE(closes(held));
  EXPECT_EQ(GlobalInfo::employees.first().tag.value_or(u("?")), u(""));
  EXPECT_EQ(GlobalInfo::employees.first().bindServices.value_or(QString()), u("[3,5]"));
}

TEST_F(WechatShopTest, TagsAreCheckedByTheInputDialogAndHandedBackInOrder) {
  QVariant result;
  // The middle tag is blank and gets no row, so the page starts with two rows, 手法好 and 准时. The
  // callback catches the list that the page hands back when it closes.
  auto* page = push(new WeChatEmployeeSettingTagsPage(WechatEmployeeTagsRoute{.tags = {u("手法好"), QString(), u("准时")}}),
                    [&](const QVariant& r) { result = r; });
  ASSERT_TRUE(waitFor([&] { return page->rowAt(1) != nullptr; }));
  EXPECT_EQ(page->rowAt(2), nullptr);
  page->onTapAdd();
  // Typing stops at 8; a longer text that got in otherwise is refused, the dialog stays.
  InputDialog* d = nullptr;
  ASSERT_TRUE(waitFor([&] { return (d = topContent<InputDialog>(*w)) != nullptr; }));
  d->controller()->setText(u("九个字九个字九个字"));
  d->confirm();
  EXPECT_EQ(toast(), u("最多可输入8个字符！"));
  // The refused dialog is still open and takes the shorter text, so the tag is added without
  // tapping add again.
  ASSERT_TRUE(input(u("耐心")));
  ASSERT_TRUE(waitFor([&] { return page->rowAt(2) != nullptr; }));
  // Removing the first row leaves 准时 followed by the new 耐心, which is the order the result must
  // have.
  page->onTapEdit(*page->rowAt(0), 0);
  chooseFromMenu(u("删除"));
  page->save();
  ASSERT_TRUE(waitFor([&] { return result.isValid(); }));
  EXPECT_EQ(result.value<QStringList>(), (QStringList{u("准时"), u("耐心")}));
}

TEST_F(WechatShopTest, BookableListsTickCopiesAndPostTheirChanges) {
  EmployeeItemEntity a, b;
  a.id = 4;
  a.name = u("小李");
  a.subscribable = true;
  b.id = 7;
  b.name = u("小王");
  GlobalInfo::employees = {a, b};
  server.on(u("api/employee/updatesubscribes.do"), Reply::json(okAnswer()));
  auto* techs = open(WechatEmployeeSubscribeRoute{});
  ASSERT_TRUE(waitFor([&] { return techs->rowAt(1) != nullptr; }));
  EXPECT_EQ(techs->getMenuTitle(), u("添加"));
  // Saving without a change still posts, with both lists as \"[]\".
  techs->onTapAdd();
  EXPECT_EQ(toast(), u("保存成功！"));
  EXPECT_EQ(server.requestsTo(u("api/employee/updatesubscribes.do")).last().field(u("subscribes")), u("[]"));
  EXPECT_EQ(server.requestsTo(u("api/employee/updatesubscribes.do")).last().field(u("unsubscribe")), u("[]"));

  techs = open(WechatEmployeeSubscribeRoute{});
  ASSERT_TRUE(waitFor([&] { return techs->rowAt(1) != nullptr; }));
  // One tick is taken away and one added, so the two posted lists must differ: 7 becomes bookable
  // and 4 stops being so.
  techs->setTicked(0, false);
  techs->setTicked(1, true);
  server.on(u("api/employee/updatesubscribes.do"), Reply::json(failAnswer(500, u("保存失败"))));
  techs->onTapAdd();
  EXPECT_EQ(toast(), u("保存失败"));
  // The ticks belong to the page's own copies. After a refusal the session's employee is still
  // bookable, and the second save can post the same changes without ticking again.
  EXPECT_TRUE(GlobalInfo::employees[0].subscribable.value_or(false));
  server.on(u("api/employee/updatesubscribes.do"), Reply::json(okAnswer()));
  techs->onTapAdd();
  EXPECT_EQ(toast(), u("保存成功！"));
  EXPECT_EQ(server.requestsTo(u("api/employee/updatesubscribes.do")).last().field(u("subscribes")), u("[7]"));
  EXPECT_EQ(server.requestsTo(u("api/employee/updatesubscribes.do")).last().field(u("unsubscribe")), u("[4]"));
  EXPECT_FALSE(GlobalInfo::employees[0].subscribable.value_or(true));
  EXPECT_TRUE(GlobalInfo::employees[1].subscribable.value_or(false));

  // Services: all unticked posts every id; the cached store marks stay.
  ServiceItemEntity s1, s2;
  s1.id = 1;
  s1.item = u("足疗");
  // On the cached service, checked is a mark of its own that has nothing to do with booking. The
  // page works out its tick from hideInWechat: the first service is not hidden and starts ticked,
  // the second is hidden and starts unticked.
  s1.checked = true;
  s2.id = 6;
  s2.item = u("拔罐");
  s2.hideInWechat = true;
  GlobalInfo::services = {s1, s2};
  server.on(u("api/service/hideInWhat.do"), Reply::json(okAnswer()));
  auto* services = open(WechatServiceSubscribeMainRoute{});
  ASSERT_TRUE(waitFor([&] { return services->rowAt(1) != nullptr; }));
  EXPECT_TRUE(services->rowAt(0)->checked);
  EXPECT_FALSE(services->rowAt(1)->checked);
  EXPECT_EQ(services->getMenuTitle(), u("保存"));
  services->setTicked(0, false);
  services->onTapAdd();
  EXPECT_EQ(toast(), u("保存成功"));
  // The request carries the ids of the unticked services, the hidden ones: 1 was just unticked and
  // 6 was hidden already.
  EXPECT_EQ(server.requestsTo(u("api/service/hideInWhat.do")).last().field(u("ids")), u("[1,6]"));
  EXPECT_TRUE(GlobalInfo::services[0].hideInWechat.value_or(false));
  // Had the page ticked the cached services instead of copies, unticking the row would have
  // cleared this mark as well.
  EXPECT_TRUE(GlobalInfo::services[0].checked);
}

TEST_F(WechatShopTest, ACardChangeRuleRefusesAnotherCardTypesAmountAndPostsOneRecord) {
  CustomerGradeEntity gold, silver;
  gold.id = 3;
  gold.name = u("金卡");
  gold.minChargeMoney = Money::fromFen(100000);
  silver.id = 2;
  silver.name = u("普通会员卡");
  // Minus 100 fen, that is -1.00, is how a card type is kept out of the automatic change, so the
  // page opens as excluded and hides the amount.
  silver.minChargeMoney = Money::fromFen(-100);
  silver.benefit = u("<i>9折</i>");
  GlobalInfo::grades = {silver, gold};
  server.on(u("api/grade/updateallforwxh.do"), Reply::json(okAnswer()));

  QVariant result;
  auto* page = push(new WechatGradeCardTermEditPage(WechatGradeCardTermEditRoute{.action = PageMode::kEditing, .grade = silver}), [&](const QVariant& r) { result = r; });
  EXPECT_TRUE(page->excluded);
  EXPECT_FALSE(page->amountRow()->isVisibleTo(page));
  page->setExcluded(false);
  // Including the card type again must not show the -1.00 marker as an amount; the field starts
  // from 0.
  EXPECT_EQ(page->controller(u("minChargeMoney"))->getText(), u("0"));
  // 1000.00 is 100000 fen, exactly the gold card's minimum. Two card types with one threshold
  // would leave the change undecided, so the save is refused before any request.
  page->controller(u("minChargeMoney"))->setText(u("1000.00"));
  press(page->saveButton());
  EXPECT_EQ(toast(), u("该最低充值金额与金卡相等，无法修改！"));
  EXPECT_EQ(server.requestsTo(u("api/grade/updateallforwxh.do")).size(), 0);

  page->setExcluded(true);
  press(page->saveButton());
  EXPECT_EQ(toast(), u("修改成功"));
  // Compared as text, so the order of the keys and the form -1.0 count too. The array holds just
  // the edited card type, and the gold card is not sent along.
  EXPECT_EQ(server.requestsTo(u("api/grade/updateallforwxh.do")).last().field(u("data")),
            u(R"([{"allowDemotion":false,"benefit":"<i>9折</i>","id":2,"minChargeMoney":-1.0,"remark":""}])"));
  ASSERT_TRUE(waitFor([&] { return result.isValid(); }));
  EXPECT_EQ(GlobalInfo::grades[0].minChargeMoney, Money::fromFen(-100));
}

TEST_F(WechatShopTest, TheCardChangeRulesListEveryCardTypeAndSwitchTheChangeOnlyOnceSaved) {
  CustomerGradeEntity walkIn, silver, gold;
  walkIn.id = 1;
  walkIn.name = u("散客");
  silver.id = 2;
  silver.name = u("普通会员卡");
  silver.minChargeMoney = Money::fromFen(-100);
  gold.id = 3;
  gold.name = u("金卡");
  // 100050 fen is 1000.50, which the list shows as 1000.5元 without the trailing zero. The walk-in
  // card has no minimum set and reads 0元, and the silver card's -100 reads as taking no part.
  gold.minChargeMoney = Money::fromFen(100050);
  gold.allowDemotion = true;
  gold.benefit = u("可以享受8折优惠");
  GlobalInfo::grades = {walkIn, silver, gold};
  // The gold card is arranged first; the card types hidden elsewhere follow here.
  GlobalInfo::storeOptions = {storeOption("order_grade_arr", "[3]")};
  PageRecorder pages({"WechatGradeCardTermEditPage"});
  auto* list = open(WechatGradeCardTermMainRoute{});
  ASSERT_TRUE(list);
  ASSERT_TRUE(waitFor([&] { return list->provider.size() == 3; }));
  EXPECT_EQ(list->getTitle(), u("会员卡变更方案设置"));
  bool explained = false;
  for (QLabel* l : list->findChildren<QLabel*>())
    explained = explained || l->text().startsWith(u("关于微信页会员自主充值后会员卡类型自动变更规则说明："));
  EXPECT_TRUE(explained);
  const auto column = [&](const char* title) { return gridTextsUnder(list, u(title)); };
  EXPECT_EQ(gridTitles(list), (QStringList{u("会员卡类型"), u("最低充值金额"), u("是否支持降级"), u("升级好处")}));
  // Only id 3 is in the stored arrangement, so gold comes first and the other two follow in the
  // order of GlobalInfo::grades.
  EXPECT_EQ(column("会员卡类型"), (QStringList{u("金卡"), u("散客"), u("普通会员卡")}));
  EXPECT_EQ(column("最低充值金额"), (QStringList{u("1000.5元"), u("0元"), u("不参与自动变更规则")}));
  EXPECT_EQ(column("是否支持降级"), (QStringList{u("允许"), u("禁止"), u("禁止")}));
  EXPECT_EQ(column("升级好处"), (QStringList{u("可以享受8折优惠"), QString(), QString()}));

  // A row opens its rule to view; the saved rule redraws the row.
  list->onTapEdit(*list->rowAt(2), 2);
  ASSERT_TRUE(waitFor([&] { return pages.opened.size() == 1; }));
  EXPECT_EQ(pages.opened[0].values.integer(u("action")), 2);
  EXPECT_EQ(pages.opened[0].values.args<CustomerGradeEntity>().id, 2);
  // Only the test's own copy is changed here. The new amount reaches the list through the answer,
  // and 50000 fen then appears as 500元.
  silver.minChargeMoney = Money::fromFen(50000);
  pages.answer(QVariant::fromValue(silver));
  ASSERT_TRUE(waitFor([&] { return column("最低充值金额").value(2) == u("500元"); }));

  // The switch, off at first: a refused save changes neither the row nor the session.
  GlobalInfo::bossOptions.clear();
  // Gives an empty string unless the menu has exactly one row, so a missing or longer menu fails
  // the comparison instead of reading the wrong row.
  const auto switchRow = [&] {
    ListSelectDialog* d = nullptr;
    waitFor([&] { return (d = topContent<ListSelectDialog>(*w)) != nullptr; });
    return d && d->visibleCount() == 1 ? d->rowWidget(0)->shownDescription() : QString();
  };
  list->onTapAdd();
  EXPECT_EQ(menuRows(), QStringList{u("启用微信会员充值后会员卡类型自动变更")});
  EXPECT_EQ(switchRow(), u("未启用"));
  // This refusal serves a single request. The accepted saves in the loop below rely on the
  // fixture's default answer coming back without being registered again.
  server.onNext(u("api/op/setoption.do"), Reply::json(failAnswer(500, u("保存失败"))));
  chooseFromMenu(u("启用微信会员充值后会员卡类型自动变更"));
  EXPECT_EQ(toast(), u("保存失败"));
  EXPECT_EQ(switchRow(), u("未启用"));
  EXPECT_FALSE(BossOptionUtils::getOptionBoolByKey(u("account_wxh_wx_customer_grade_change")));

  // Accepted: on, then off again, the menu staying open.
  for (const bool on : {true, false}) {
    chooseFromMenu(u("启用微信会员充值后会员卡类型自动变更"));
    EXPECT_EQ(toast(), on ? u("自动变更已启用") : u("自动变更已禁用"));
    EXPECT_EQ(switchRow(), on ? u("已启用") : u("未启用"));
    const Json sent = sentJson("api/op/setoption.do", "option");
    EXPECT_EQ(sent["key"], "account_wxh_wx_customer_grade_change");
    EXPECT_EQ(sent["value"], on ? "true" : "false");
    EXPECT_EQ(BossOptionUtils::getOptionBoolByKey(u("account_wxh_wx_customer_grade_change")), on);
  }
  // The switch is an option of its own, so turning it on or off must not post the card types'
  // rules.
  EXPECT_TRUE(server.requestsTo(u("api/grade/updateallforwxh.do")).isEmpty());
}
