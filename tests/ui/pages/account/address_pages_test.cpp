/*
 * Checks the address service's functions on fixed texts, then drives the address pages in a shell
 * window against a fake HTTP server. Environment variables point the area lists and the geocoder
 * at two paths of that server, so they are set before the window is built. In the page tests a
 * walk through the picker sends the id of each chosen row with the next level's request, and the
 * address page puts the names together. The finished address comes back through the callback given
 * in `open`, which also raises the flag that the tests wait for.
 */
#include <gtest/gtest.h>

#include <QUrlQuery>

#include "support/fake_http_server.h"
#include "support/test_util.h"
#include "support/wait.h"
#include "ui/pages/account/address_pages.h"
#include "ui/pages/account/address_service.h"
#include "ui/shell/shell_fixture.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/toast_dialog.h"

using namespace tallora;
using namespace tallora::test;

namespace {

// Sets an environment variable for the life of the object and then puts the former state back. It
// keeps the name as a bare pointer, so the name must outlive it, as a string literal does.
class ScopedEnv {
 public:
  // The old state is read in the initialisers, before the body overwrites the variable.
  ScopedEnv(const char* name, const QString& value) : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
    qputenv(name, value.toUtf8());
  }
  ~ScopedEnv() {
    // A variable that was not set is removed again, because one set to an empty text is not the
    // same as none.
    if (had_)
      qputenv(name_, old_);
    else
      qunsetenv(name_);
  }

 private:
  const char* name_;
  bool had_;
  QByteArray old_;
};

QString decoded(const QUrl& url, const char* key) {
  return QUrlQuery(url).queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded);
}

}  // namespace

TEST(AddressService, QueriesAreEncodedAndTheKeyNeverShows) {
  // The address holds &, + and #, each of which would split or change a query if it were put in
  // unencoded.
  const QUrl geo = address_service::geocoderRequestUrl(QStringLiteral("https://geo.example/ws/v1/"),
                                                       u("广东省深圳市A&B路1+2号#3"), QStringLiteral("ABCDE-12345"));
  EXPECT_EQ(decoded(geo, "address"), u("广东省深圳市A&B路1+2号#3"));
  EXPECT_EQ(decoded(geo, "key"), "ABCDE-12345");
  // Exactly two items: an unescaped & in the address would have made a third.
  EXPECT_EQ(QUrlQuery(geo).queryItems().size(), 2);
  // A bare + is read as a space by many servers, so "1+2" has to go out as "1%2B2".
  EXPECT_FALSE(geo.toString(QUrl::FullyEncoded).contains(QLatin1Char('+')));
  const QString shown = address_service::redacted(geo);
  EXPECT_FALSE(shown.contains(QStringLiteral("ABCDE-12345")));
  // The mask is six stars for a key of eleven characters, so it does not give away the length
  // either.
  EXPECT_TRUE(shown.contains(QStringLiteral("key=******")));

  const QUrl area = address_service::areaRequestUrl(QStringLiteral("https://a.example/zelra/"), 2, 4403);
  EXPECT_EQ(area.path(), "/zelra/api/cloud/queryaddressareas.do");
  EXPECT_EQ(decoded(area, "type"), "2");
  EXPECT_EQ(decoded(area, "id"), "4403");
}

TEST(AddressService, AnswersAreReadDefensively) {
  QStringList names;
  for (const ObjectItemEntity& r : address_service::areaRows(json(R"({"object":{"乙":2,"甲":1,"坏":"x","丙":3}})")))
    names << r.item.value_or(QString());
  EXPECT_EQ(names, (QStringList{u("乙"), u("甲"), u("丙")}));  // the answer's order, bad ids skipped
  // An object of the wrong type, a missing one and an answer that is an array each give no rows,
  // without an error.
  for (const char* bad : {R"({"object":[]})", R"({"code":200})", "[1,2]"})
    EXPECT_TRUE(address_service::areaRows(json(bad)).isEmpty()) << bad;

  const auto at = address_service::location(json(R"({"result":{"location":{"lat":22.5,"lng":114.1}}})"));
  ASSERT_TRUE(at);
  EXPECT_DOUBLE_EQ(at->lat, 22.5);
  EXPECT_DOUBLE_EQ(at->lng, 114.1);
  // No location, an empty one, a latitude given as text and an answer without a result all count
  // as not found, never as coordinates of 0.
  for (const char* none : {R"({"result":{}})", R"({"result":{"location":{}}})", R"({"result":{"location":{"lat":"1"}}})",
                           R"({"status":311})"})
    EXPECT_FALSE(address_service::location(json(none))) << none;
}

// The fake server speaks plain HTTP too, so the page tests depend on the exception for this
// machine.
TEST(AddressService, PlainHttpIsRefusedExceptToThisMachine) {
  FakeHttpServer server;
  server.on(QStringLiteral("geo/"), Reply::json(R"({"result":{}})"));
  auto refused = address_service::get(QUrl(QStringLiteral("http://geo.example/geo/?key=SECRET")));
  EXPECT_FALSE(QCoro::waitFor(refused));
  auto local = address_service::get(QUrl(server.baseUrl(QStringLiteral("/geo/"))));
  EXPECT_TRUE(QCoro::waitFor(local));
}

namespace {

// Wraps one level's names and ids in the server's answer. `object` is raw JSON, and "{}" makes a
// level without rows.
QByteArray areas(const char* object) { return QByteArray(R"({"code":200,"result":"","object":)") + object + "}"; }

class AddressPagesTest : public ::testing::Test {
 protected:
  // Waits for a widget of type P in the window and gives the last one that `which` accepts;
  // without `which` any will do. It is null when none appears in time.
  template <class P>
  P* top(std::function<bool(P*)> which = {}) {
    P* found = nullptr;
    waitFor([&] {
      for (P* p : win.window()->findChildren<P*>())
        if (!which || which(p)) found = p;
      return found != nullptr;
    });
    return found;
  }
  SelectAddressPccPage* level(qint64 type) {
    // Pages of other levels may be in the window as well, so the level is recognised by its title.
    auto* p = top<SelectAddressPccPage>([type](SelectAddressPccPage* p) { return p->getTitle() == address_pages::levelTitle(type); });
    // The rows arrive after the page does, and the caller picks the last of them, so the wait goes
    // on until there are some.
    if (p) waitFor([p] { return p->presenterAs<SelectAddressPccPresenter>() && p->presenterAs<SelectAddressPccPresenter>()->items.size() > 0; });
    return p;
  }
  void open(bool geocode, AddressInfo start = {}) {
    // `result` is stored before `closed` is set, so a test that has waited for `closed` can read
    // the address.
    pushRouteResult(win.rootPage, SelectAddressRoute{.requestGeocode = geocode, .address = start},
                    [this](const QVariant& r) { result = r.value<AddressInfo>(), closed = true; });
    page = top<SelectAddressPage>();
  }

  // The order of these members matters: the server must exist before its address goes into the
  // variables, and those before the window. They are destroyed in reverse, the window first.
  FakeHttpServer server;
  ScopedEnv areaUrl{"TALLORA_ADDRESS_AREA_URL", server.baseUrl(QStringLiteral("/area/"))};
  ScopedEnv geoUrl{"TALLORA_GEOCODER_URL", server.baseUrl(QStringLiteral("/geo/"))};
  ScopedEnv geoKey{"TALLORA_GEOCODER_KEY", QStringLiteral("KEY00-KEY00-KEY00-KEY00-KEY00-KEY00")};
  ShellWindow win{QSize(1600, 900)};
  SelectAddressPage* page = nullptr;
  AddressInfo result;
  bool closed = false;
};

}  // namespace

TEST_F(AddressPagesTest, TheWalkFillsEveryLevelAndAGeocoderWithoutLocationKeepsTheCoordinates) {
  const QString path = QStringLiteral("area/api/cloud/queryaddressareas.do");
  // Queued answers are used up one per request, so their order is that of the levels: province,
  // city, district, town.
  server.onNext(path, Reply::json(areas(R"({"北京市":11,"广东省":44})")));
  server.onNext(path, Reply::json(areas(R"({"深圳市":4403})")));
  server.onNext(path, Reply::json(areas(R"({"南山区":440305})")));
  server.onNext(path, Reply::json(areas(R"({"粤海街道":440305001})")));
  server.on(QStringLiteral("geo/"), Reply::json(R"({"status":347,"result":{}})"));
  open(true);
  ASSERT_TRUE(page);
  EXPECT_EQ(page->areaRow()->subTitle(), "点击选择");
  // With nothing chosen yet, confirming opens a dialog instead of closing the page.
  page->onConfirm();
  ASSERT_TRUE(waitFor([&] { return win.topDialog() != nullptr; }));
  page->detail()->setText(u("科技园1号"));
  page->onConfirm();  // still no area
  page->onTapArea();
  for (qint64 type = 0; type <= 3; ++type) {
    SelectAddressPccPage* p = level(type);
    ASSERT_TRUE(p) << type;
    const auto& rows = p->presenterAs<SelectAddressPccPresenter>()->items;
    // At the first level the last row is 广东省 with id 44, not the first row, so the next request
    // shows whether the picked id is the one sent.
    const ObjectItemEntity last = rows.at(rows.size() - 1);
    p->onTapEdit(last, rows.size() - 1);
  }
  ASSERT_TRUE(waitFor([&] { return page->areaText() == u("广东省深圳市南山区粤海街道"); }));
  const QList<RecordedRequest> walk = server.requestsTo(path);
  // One request per level and no more: choosing the town ends the walk.
  ASSERT_EQ(walk.size(), 4);
  EXPECT_EQ(walk[0].method, "GET");
  EXPECT_EQ(walk[1].queryItem(QStringLiteral("type")), "1");
  EXPECT_EQ(walk[1].queryItem(QStringLiteral("id")), "44");
  EXPECT_EQ(walk[3].queryItem(QStringLiteral("id")), "440305");

  page->onConfirm();
  // The four area requests and the geocoder's make five, so the earlier refused confirmations sent
  // nothing.
  ASSERT_TRUE(server.waitForRequests(5));
  const RecordedRequest geo = server.requestsTo(QStringLiteral("geo/")).value(0);
  EXPECT_EQ(geo.queryItem(QStringLiteral("address")), u("广东省深圳市南山区粤海街道科技园1号"));
  EXPECT_EQ(geo.queryItem(QStringLiteral("key")), "KEY00-KEY00-KEY00-KEY00-KEY00-KEY00");
  ToastDialog* tip = nullptr;
  // The tip is found by its text, since the dialog of the first confirmation may still be in the
  // window.
  ASSERT_TRUE(waitFor([&] {
    for (ToastDialog* t : win.window()->findChildren<ToastDialog*>())
      if (t->messageText()->text() == u("地址解析失败")) tip = t;
    return tip != nullptr;
  }));
  closeDialogOf(tip);
  ASSERT_TRUE(waitFor([&] { return closed; }));
  EXPECT_EQ(result.town, u("粤海街道"));
  EXPECT_EQ(result.country, u("南山区"));
  EXPECT_EQ(result.address, u("科技园1号"));
  // Without a location the coordinates stay unset rather than 0, and the address is still handed
  // back.
  EXPECT_FALSE(result.lat);
  EXPECT_FALSE(result.lng);
}

TEST_F(AddressPagesTest, AFoundLocationSetsTheCoordinates) {
  server.on(QStringLiteral("geo/"), Reply::json(R"({"status":0,"result":{"location":{"lat":22.54,"lng":113.94}}})"));
  AddressInfo start;
  // District and town are left empty, and the text shown and sent simply joins the parts that are
  // there.
  start.province = u("广东省");
  start.city = u("深圳市");
  start.address = u("科技园1号");
  open(true, start);
  ASSERT_TRUE(page);
  EXPECT_EQ(page->areaRow()->subTitle(), u("广东省深圳市"));
  page->onConfirm();
  ASSERT_TRUE(waitFor([&] { return closed; }));
  EXPECT_EQ(server.requestsTo(QStringLiteral("geo/")).value(0).queryItem(QStringLiteral("address")),
            u("广东省深圳市科技园1号"));
  EXPECT_EQ(result.lat, 22.54);
  EXPECT_EQ(result.lng, 113.94);
}

TEST_F(AddressPagesTest, AnEmptyLevelClosesThePickerAndTheAreaAlreadyEnteredStays) {
  server.on(QStringLiteral("area/api/cloud/queryaddressareas.do"), Reply::json(areas("{}")));
  AddressInfo start;
  // Only the combined text is given here, with no separate province or city, and the page shows it
  // as the area.
  start.basic = u("上海市浦东新区");
  start.address = u("世纪大道8号");
  open(false, start);
  ASSERT_TRUE(page);
  EXPECT_EQ(page->areaText(), u("上海市浦东新区"));
  page->onTapArea();
  ASSERT_TRUE(server.waitForRequests(1));
  drainEvents();
  // The picker may be gone already or may close a little later; either way none must be left.
  EXPECT_TRUE(win.window()->findChildren<SelectAddressPccPage*>().isEmpty() ||
              waitFor([&] { return win.window()->findChildren<SelectAddressPccPage*>().isEmpty(); }));
  EXPECT_EQ(page->areaText(), u("上海市浦东新区"));
  page->onConfirm();  // no geocoding asked: closes at once
  ASSERT_TRUE(waitFor([&] { return closed; }));
  EXPECT_EQ(result.address, u("世纪大道8号"));
  EXPECT_EQ(result.basic, u("上海市浦东新区"));
}
