// The WeChat store's own page without its widgets: its refusals, what a save posts and what
// the session's store keeps of it.

#include <gtest/gtest.h>

#include "ui/pages/wechat/wechat_store_form.h"

using namespace tallora;
using namespace tallora::wechat_store;

namespace {

// This form passes check as it stands, so each test changes just the fields it is about and a
// refusal can be traced to that change.
StoreSettingForm storeFormTyped() {
  StoreSettingForm f;
  f.storeId = 7;
  f.name = QStringLiteral("静心足道");
  f.tel = QStringLiteral("0571-8888");
  f.price = QStringLiteral("128.5");
  return f;
}

}  // namespace

TEST(WechatStoreForm, ANameAndTheFirstNumberAreNeeded) {
  const struct {
    QString name, tel;
    const char* refused;  // none: saved
  } cases[] = {{QStringLiteral("静心足道"), QStringLiteral("0571-8888"), nullptr},
               {QString(), QStringLiteral("0571-8888"), "店面不可为空！"},
               {QString(), QString(), "店面不可为空！"},  // the name is said first
               {QStringLiteral("静心足道"), QString(), "联系方式1不可为空！"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.refused ? c.refused : "saved");
    StoreSettingForm f = storeFormTyped();
    f.name = c.name;
    f.tel = c.tel;
    // An accepted form gives no text at all; value_or turns that into an empty string, so the
    // saved row compares empty with empty.
    EXPECT_EQ(check(f).value_or(QString()), QString::fromUtf8(c.refused ? c.refused : ""));
  }
}

TEST(WechatStoreForm, TheFormNamesThePicturesAndThePlaceOnlyWhereKnown) {
  StoreSettingForm f = storeFormTyped();
  // Five places with one picture: the four empty ones are still posted, so a picture keeps its
  // position.
  const QStringList images{QStringLiteral("a.jpg"), QString(), QString(), QString(), QString()};
  Json j = form(f, QStringLiteral("icon.png"), images);
  EXPECT_EQ(j["storeid"], 7);
  // The pictures travel as one string holding JSON text, not as a nested array.
  EXPECT_EQ(j["images"], R"(["a.jpg","","","",""])");
  EXPECT_EQ(j["icon"], "icon.png");
  EXPECT_EQ(j["price"], "128.5");
  EXPECT_EQ(j["tel2"], "");  // a cleared number is posted too
  EXPECT_FALSE(j.contains("location"));
  EXPECT_FALSE(j.contains("latitude"));

  f.price = QStringLiteral("abc");  // unreadable: 0
  f.address.province = QStringLiteral("浙江省");
  f.address.city = QStringLiteral("杭州市");
  f.address.address = QStringLiteral("文三路1号");
  f.address.lat = 30.25;
  f.address.lng = 120.1;
  // With the address filled in, the place fields that were absent from the first form now appear.
  // Province and city are joined without a separator into the location, while the street goes
  // alone in the address.
  j = form(f, QString(), images);
  EXPECT_EQ(j["price"], "0.0");
  EXPECT_EQ(j["location"], "浙江省杭州市");
  EXPECT_EQ(j["address"], "文三路1号");
  EXPECT_EQ(j["latitude"], 30.25);
  EXPECT_EQ(j["longitude"], 120.1);

  Store s;
  // An old second number is put in first, so the empty string checked below shows that a cleared
  // field overwrites the stored one.
  s.tel2 = QStringLiteral("old");
  keepIn(s, f, QStringLiteral("icon.png"), images);
  EXPECT_EQ(s.shopName, QStringLiteral("静心足道"));
  EXPECT_EQ(s.tel2, QString());
  EXPECT_EQ(s.location, QStringLiteral("浙江省杭州市"));
  EXPECT_EQ(s.mpAddress, QStringLiteral("文三路1号"));
  EXPECT_EQ(s.images, images);
  // The unreadable "abc" is kept as zero money, in step with the "0.0" that was posted.
  EXPECT_EQ(s.price, Money());
  EXPECT_EQ(s.latitude, 30.25);
}
