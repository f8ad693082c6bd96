// The WeChat shop's endpoints: picture uploads on the account server, and what the shop's
// setting pages post to the store server.

#include "standin_fixture.h"
#include "server_test_text.h"

using namespace tallora;
using namespace tallora::standin;
using namespace tallora::standin::test;

namespace {

using tallora::serverTest::codeOrZero;

// Adds a multipart upload and a GET that keeps raw bytes to the fixture's requests. Both block
// until the reply is finished and hand back copies, so no test holds a QNetworkReply.
class StandinWechatShopTest : public StandinFixture {
 protected:
  // The body of a finished reply as JSON, and its status.
  HttpAnswer finished(QNetworkReply* reply) {
    // EXPECT and not ASSERT, since gtest's fatal checks need a function that returns void. If no
    // headers came within 15 seconds, the status attribute is unset and reads as 0.
    EXPECT_TRUE(tallora::test::waitFor([&] { return reply->isFinished(); }, 15000));
    HttpAnswer a;
    a.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    a.body = parseJsonLenient(reply->readAll().toStdString());
    reply->deleteLater();
    return a;
  }
  // A form with one file part `file` under `fileName`, as the client's uploads send it.
  HttpAnswer postFile(const QString& url, const Fields& fields, const QString& fileName, const QByteArray& bytes) {
    auto* multi = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart file;
    // fileName goes into the quoted header value as it is, so it must hold no double quote. Path
    // parts such as ../ are sent unchanged, which the upload test relies on.
    file.setHeader(QNetworkRequest::ContentDispositionHeader,
                   QStringLiteral("form-data; name=\"file\"; filename=\"%1\"").arg(fileName));
    file.setBody(bytes);
    multi->append(file);
    for (const auto& f : fields) {
      QHttpPart part;
      part.setHeader(QNetworkRequest::ContentDispositionHeader, QStringLiteral("form-data; name=\"%1\"").arg(f.first));
      part.setBody(f.second.toUtf8());
      multi->append(part);
    }
    QNetworkReply* reply = _nam.post(QNetworkRequest{QUrl(url)}, multi);
    // QNetworkAccessManager does not take ownership of the multipart, which must outlive the
    // sending. As a child of the reply it is freed with it, by the deleteLater in finished.
    multi->setParent(reply);
    return finished(reply);
  }
  // A plain GET: the status and the body's bytes.
  QPair<int, QByteArray> getBytes(const QString& url) {
    QNetworkReply* reply = _nam.get(QNetworkRequest{QUrl(url)});
    EXPECT_TRUE(tallora::test::waitFor([&] { return reply->isFinished(); }, 15000));
    const QPair<int, QByteArray> out{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                                     reply->readAll()};
    reply->deleteLater();
    return out;
  }
};

}  // namespace

TEST_F(StandinWechatShopTest, AnUploadIsKeptUnderTheServersNameAndServedAtItsAddress) {
  const QString boss = signIn(demo::kBossLogin);
  // The eight bytes are the PNG signature; what follows is no picture data. The upload is still
  // expected to succeed, so the image need not be decodable.
  const QByteArray png = QByteArray("\x89PNG\r\n\x1a\n", 8) + "rest-of-picture";
  const Fields session{{QStringLiteral("token"), boss}, {QStringLiteral("storeid"), QString::number(demo::kStoreId)}};
  const HttpAnswer sent =
      postFile(_server->accountBaseUrl() + QStringLiteral("api/attachment/upload.do"), session, QStringLiteral("../../etc/x.png"), png);
  ASSERT_EQ(codeOrZero(sent.body), 200) << dumpJson(sent.body);
  // The address lies on the store server, although the upload went to the account server. Of the
  // name sent, ../../etc/x.png, only the ending may come back, so no path from the client reaches
  // the address.
  const QString address = toQString(sent.body.value("result", std::string()));
  EXPECT_TRUE(address.startsWith(_server->storeBaseUrl() + QStringLiteral("attachment/picture_"))) << address.toStdString();
  EXPECT_TRUE(address.endsWith(QStringLiteral(".png")));
  EXPECT_FALSE(address.contains(QStringLiteral("etc")));
  const auto served = getBytes(address);
  EXPECT_EQ(served.first, 200);
  EXPECT_EQ(served.second, png);
  EXPECT_EQ(getBytes(_server->storeBaseUrl() + QStringLiteral("attachment/picture_999.png")).first, 404);

  // Each row breaks one condition. The first has the right file name but no PNG signature, so the
  // content decides. The second starts correctly but is 8 + 5,242,880 bytes long, 8 above 5 MiB.
  // The third is the picture accepted above, sent without token and storeid.
  const struct {
    QByteArray bytes;
    bool withSession;
    int code;
  } refusals[] = {
      {"plain text named .png", true, 4000},
      {QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(5 * 1024 * 1024, 'x'), true, 4000},
      {png, false, 9000},
  };
  for (const auto& r : refusals) {
    const HttpAnswer a = postFile(_server->accountBaseUrl() + QStringLiteral("api/attachment/upload.do"),
                                  r.withSession ? session : Fields{}, QStringLiteral("a.png"), r.bytes);
    EXPECT_EQ(codeOrZero(a.body), r.code) << dumpJson(a.body);
  }
}

TEST_F(StandinWechatShopTest, TheShopProfileAndPayWaysAreKeptOnTheCallersStore) {
  const QString boss = signIn(demo::kBossLogin);
  const Json saved = store(QStringLiteral("api/store/update.do"), boss,
                           {{"shopname", "新店名"},
                            {"address", "漕溪北路99号"},
                            {"location", "上海市徐汇区"},
                            {"tel", "021-1"},
                            {"tel2", ""},
                            {"price", "88.5"},
                            {"latitude", "31.2"},
                            {"longitude", "121.4"},
                            {"icon", "empty"},
                            {"images", R"(["http://a/1.png","","","",""])"},
                            {"wxhPayTypes", "0,2"}});
  ASSERT_EQ(codeOrZero(saved), 200) << dumpJson(saved);
  const Json s = saved["object"];
  EXPECT_EQ(s["shopName"], "新店名");
  EXPECT_EQ(s["mpAddress"], "漕溪北路99号");
  EXPECT_EQ(s["tel2"], "");
  EXPECT_EQ(s["price"], 88.5);
  // images was sent as a text holding a JSON array and comes back as an array. Its four empty
  // places are kept, so a picture's position survives.
  EXPECT_EQ(s["images"].size(), 5u);
  EXPECT_EQ(s["wxhPayTypes"], "0,2");
  EXPECT_EQ(s["cloudId"], demo::kCloudId);

  // Each row sends one field alone, so the code points to that field. The save above took the pay
  // ways 0 and 2, so 3 is what fails in 0,3, and it took five images where this sends six. The
  // element 1 in images is no text, and a name of blanks counts as no name.
  const struct {
    Fields fields;
    int code;
  } refusals[] = {
      {{{"wxhPayTypes", "0,3"}}, 4000},
      {{{"images", R"(["a","b","c","d","e","f"])"}}, 4000},
      {{{"images", "[1]"}}, 4000},
      {{{"shopname", " "}}, 4000},
      {{{"price", "-1"}}, 4000},
      {{{"latitude", "north"}}, 4000},
  };
  for (const auto& r : refusals) {
    const Json j = store(QStringLiteral("api/store/update.do"), boss, r.fields);
    EXPECT_EQ(codeOrZero(j), r.code) << dumpJson(j);
  }
  // An employee may not change the store.
  EXPECT_EQ(codeOrZero(store(QStringLiteral("api/store/update.do"), signIn(demo::kEmployeeLogin), {{"wxhPayTypes", "0"}})),
            4003);
}

TEST_F(StandinWechatShopTest, BookableTechniciansHiddenServicesAndCardRulesChangeOnlyWhatTheyName) {
  const QString boss = signIn(demo::kBossLogin);
  // The rows run in this order on the same data. 9004 answers an unknown id, 4000 a value that is
  // malformed or not allowed, 4001 a field left out: unsubscribe must be sent even when it is [].
  // The refused {} comes after the accepted [5,6] and must leave 5 and 6 hidden for the check
  // below.
  const struct {
    const char* endpoint;
    Fields fields;
    int code;
  } calls[] = {
      {"api/employee/updatesubscribes.do", {{"subscribes", "[999]"}, {"unsubscribe", "[]"}}, 9004},
      {"api/employee/updatesubscribes.do", {{"subscribes", "[\"a\"]"}, {"unsubscribe", "[]"}}, 4000},
      {"api/employee/updatesubscribes.do", {{"subscribes", "[]"}}, 4001},
      {"api/employee/updatesubscribes.do", {{"subscribes", "[]"}, {"unsubscribe", "[]"}}, 200},
      {"api/service/hideInWhat.do", {{"ids", "[5,6]"}}, 200},
      {"api/service/hideInWhat.do", {{"ids", "{}"}}, 4000},
      // 金卡 asks 1000: a second card type may not take the same minimum.
      {"api/grade/updateallforwxh.do",
       {{"data", R"([{"allowDemotion":true,"benefit":"","id":2,"minChargeMoney":1000.0,"remark":""}])"}}, 4000},
      {"api/grade/updateallforwxh.do",
       {{"data", R"([{"allowDemotion":true,"benefit":"九折","id":2,"minChargeMoney":500.0,"remark":""}])"}}, 200},
      {"api/grade/updateallforwxh.do",
       {{"data", R"([{"allowDemotion":false,"benefit":"","id":4,"minChargeMoney":-1.0,"remark":""}])"}}, 200},
      {"api/grade/updateallforwxh.do", {{"data", R"([{"id":999,"minChargeMoney":1.0}])"}}, 9004},
  };
  for (const auto& c : calls) {
    const Json j = store(QString::fromLatin1(c.endpoint), boss, c.fields);
    EXPECT_EQ(codeOrZero(j), c.code) << c.endpoint << " " << dumpJson(j);
  }
  const Json services = store(QStringLiteral("api/service/querylist.do"), boss);
  // Goes over the whole list, so a service hidden by mistake shows as well. One without the field
  // hideInWechat counts as not hidden.
  for (const Json& s : services["items"]) {
    const qint64 id = s.value("id", 0);
    EXPECT_EQ(s.value("hideInWechat", false), id == 5 || id == 6) << id;
  }
}

TEST_F(StandinWechatShopTest, CouponsAreTheChainsAndASaveKeepsAFixedKindAndItsQuantity) {
  const QString boss = signIn(demo::kBossLogin);
  const Json listed = store(QStringLiteral("api/wxhcoupon/querylist.do"), boss, {{"page", "-1"}});
  EXPECT_EQ(names(listed), (QStringList{QStringLiteral("满100减10"), QStringLiteral("充值赠券"), QStringLiteral("评价有礼")}));
  // A valid coupon from which most rows below are made by small changes. It is limited by days, 7,
  // and leaves start and end empty. useStartTime 1320 above useEndTime 120 is accepted, so an end
  // below the start is no error.
  const Fields plain{{"name", "满50减5"}, {"allStore", "false"}, {"satisfy", "50"}, {"money", "5"}, {"remark", ""},
                     {"wxpayonly", "true"}, {"total", "10"}, {"days", "7"}, {"start", ""}, {"end", ""},
                     {"type", "Common"}, {"chargeMoney", ""}, {"useStartTime", "1320"}, {"useEndTime", "120"},
                     {"recharge", "2"}, {"fullStar", "true"}};
  const Json made = store(QStringLiteral("api/wxhcoupon/create.do"), boss, plain);
  ASSERT_EQ(codeOrZero(made), 200) << dumpJson(made);
  const Json c = made["object"];
  EXPECT_EQ(c["storeId"], demo::kStoreId);  // not every store: the session's
  EXPECT_EQ(c["satisfy"], 50.0);
  EXPECT_EQ(c["online"], false);
  EXPECT_EQ(c["fullStar"], false);  // only a review coupon has it
  EXPECT_EQ(c["useStartTime"], 1320);
  // An empty date is left out of the saved coupon, not kept as an empty text.
  EXPECT_FALSE(c.contains("start"));

  // f is a copy, so plain stays as it is for the next row. Only a field already in the list is
  // changed; any other name alters nothing, which is why id and the invitee fields are added with
  // + instead.
  const auto with = [&](Fields f, const char* name, const char* value) {
    for (auto& p : f)
      if (p.first == QLatin1String(name)) p.second = QString::fromUtf8(value);
    return f;
  };
  // The discount may reach the minimum but not pass it: with satisfy 50, money 50 passes and 80 is
  // refused. For the invitee pair, 20 over 10 is refused and 0 over 0 passes. A total of 0 is
  // refused for a new Common coupon but accepted for the review coupon 9952. The first online.do
  // row puts 9950 offline, which the list read afterwards must show.
  const struct {
    const char* endpoint;
    Fields fields;
    int code;
  } calls[] = {
      {"api/wxhcoupon/create.do", with(plain, "type", "Comment"), 4000},
      {"api/wxhcoupon/create.do", with(plain, "satisfy", "0"), 4000},
      {"api/wxhcoupon/create.do", with(plain, "money", "80"), 4000},  // 满50减80
      {"api/wxhcoupon/create.do", with(plain, "money", "50"), 200},
      {"api/wxhcoupon/update.do", with(plain, "name", "满100减10") +
                                      Fields{{"id", "9950"}, {"inviteeMoney", "20"}, {"inviteeSatisfy", "10"}}, 4000},
      {"api/wxhcoupon/create.do", with(plain, "total", "0"), 4000},
      {"api/wxhcoupon/create.do", with(plain, "useEndTime", "1440"), 4000},
      {"api/wxhcoupon/create.do", with(plain, "days", ""), 4000},  // and no dates
      // The review coupon keeps its kind, and its quantity 0 stays.
      {"api/wxhcoupon/update.do", with(with(with(plain, "type", "Common"), "total", "0"), "name", "评价有礼") +
                                      Fields{{"id", "9952"}, {"inviteeMoney", "0"}, {"inviteeSatisfy", "0"}}, 200},
      {"api/wxhcoupon/online.do", {{"id", "9950"}, {"online", "false"}}, 200},
      {"api/wxhcoupon/online.do", {{"id", "999"}, {"online", "true"}}, 9004},
  };
  for (const auto& k : calls) {
    const Json j = store(QString::fromLatin1(k.endpoint), boss, k.fields);
    EXPECT_EQ(codeOrZero(j), k.code) << k.endpoint << " " << dumpJson(j);
  }
  // Rows are looked up by id, since the create calls have added coupons. QMap's operator[] puts an
  // empty Json in for an id that was not listed, so a missing coupon fails its comparison.
  QMap<qint64, Json> rows;
  const Json after = store(QStringLiteral("api/wxhcoupon/querylist.do"), boss, {{"page", "-1"}});
  for (const Json& r : after["items"]) rows.insert(r.value("id", qint64(0)), r);
  // The update of 9952 was answered with 200 although it sent type Common: the kind sent is passed
  // over and the stored one stays.
  EXPECT_EQ(rows[9952]["type"], "Comment");
  EXPECT_EQ(rows[9952]["total"], 0);
  EXPECT_EQ(rows[9950]["online"], false);
  // The cashier is no user of the shop's settings.
  EXPECT_EQ(codeOrZero(store(QStringLiteral("api/wxhcoupon/create.do"), signIn(demo::kCashierLogin), plain)), 4003);
}

TEST_F(StandinWechatShopTest, ActivitiesSaveByTheirTwoShapesAndACopyReplacesThemWithTheStoresOwn) {
  const QString boss = signIn(demo::kBossLogin);
  const Json made = store(QStringLiteral("api/wxhactivity/create.do"), boss,
                          {{"mpactivity", R"({"name":"充值200送50.5","addValue":50.5,"chargeValue":200,"bossId":1,)"
                                          R"("remark":"","allGrade":true,"term":0,"termType":"NONE"})"},
                           {"gradeids", "[]"}});
  ASSERT_EQ(codeOrZero(made), 200) << dumpJson(made);
  EXPECT_EQ(made["object"]["addValue"], 50.5);
  EXPECT_EQ(made["object"]["allGrade"], true);
  const QString id = QString::number(made["object"].value("id", qint64(0)));
  // An edit sends flat fields where the creation sent one JSON text, partly under other names:
  // addvalue for addValue, and field for what the reply calls termType. gradeids stays a text in
  // the reply, so [3] is compared as a string.
  const Json edited = store(QStringLiteral("api/wxhactivity/update.do"), boss,
                            {{"name", "充值200送60"}, {"addvalue", "60"}, {"chargevalue", "200"}, {"remark", ""},
                             {"allGrade", "false"}, {"gradeids", "[3]"}, {"field", "MONTH"}, {"term", "18"}, {"id", id}});
  ASSERT_EQ(codeOrZero(edited), 200) << dumpJson(edited);
  EXPECT_EQ(edited["object"]["termType"], "MONTH");
  EXPECT_EQ(edited["object"]["term"], 18);
  EXPECT_EQ(edited["object"]["gradeIds"], "[3]");
  // The rows aim at the activity just edited, so none can fail for a wrong id. A grade that does
  // not exist gives 4000 here, as a bad value, and not 9004.
  const struct {
    Fields fields;
    int code;
  } refusals[] = {
      {{{"name", "x"}, {"addvalue", "-1"}, {"chargevalue", "200"}, {"field", "NONE"}, {"term", "0"}, {"id", id}}, 4000},
      {{{"name", "x"}, {"addvalue", "1"}, {"chargevalue", "200"}, {"field", "YEAR"}, {"term", "0"}, {"id", id}}, 4000},
      {{{"name", "x"}, {"addvalue", "1"}, {"chargevalue", "200"}, {"gradeids", "[999]"}, {"id", id}}, 4000},
  };
  for (const auto& r : refusals)
    EXPECT_EQ(codeOrZero(store(QStringLiteral("api/wxhactivity/update.do"), boss, r.fields)), r.code);

  // storeid names the store copied from. The caller's list afterwards holds that store's two
  // activities alone: the one made and edited above is gone, so a copy replaces and does not add.
  const Json copied = store(QStringLiteral("api/wxhactivity/copybystore.do"), boss, {{"storeid", "3"}});
  ASSERT_EQ(codeOrZero(copied), 200) << dumpJson(copied);
  EXPECT_EQ(names(store(QStringLiteral("api/wxhactivity/querylist.do"), boss)),
            (QStringList{QStringLiteral("二店充值300送30"), QStringLiteral("二店充值800送120")}));
  // A store of no chain of the caller's is refused before anything is copied.
  EXPECT_EQ(codeOrZero(store(QStringLiteral("api/wxhactivity/copybystore.do"), boss, {{"storeid", "999"}})), 4003);
}

TEST_F(StandinWechatShopTest, CommentsFollowTheCriteriaAndTheirStateAndAnotherStoresRemarksAreReadByKey) {
  const QString boss = signIn(demo::kBossLogin);
  const Json all = store(QStringLiteral("api/store/querywxhreplylist.do"), boss, {{"page", "1"}});
  ASSERT_EQ(codeOrZero(all), 200) << dumpJson(all);
  EXPECT_EQ(all["items"].size(), 3u);
  // Of the three comments, those with a prize of 80 or less are left. QList compares in order, so
  // 9971 must come before 9972.
  const Json low = store(QStringLiteral("api/store/querywxhreplylist.do"), boss, {{"page", "1"}, {"criteria", "({alias}.prize <= 80)"}});
  QList<qint64> ids;
  for (const Json& r : low["items"]) ids << r.value("id", qint64(0));
  EXPECT_EQ(ids, (QList<qint64>{9971, 9972}));
  EXPECT_EQ(codeOrZero(store(QStringLiteral("api/store/changereplystate.do"), boss, {{"id", "9970"}, {"hide", "true"}})), 200);
  EXPECT_EQ(codeOrZero(store(QStringLiteral("api/store/changereplystate.do"), boss, {{"id", "9970"}, {"hide", "maybe"}})), 4000);
  EXPECT_EQ(codeOrZero(store(QStringLiteral("api/store/changereplystate.do"), boss, {{"id", "1"}, {"hide", "true"}})), 9004);

  const Json other = store(QStringLiteral("api/store/getoption.do"), boss,
                           {{"storeid", "3"}, {"key", "account_wxh_remark_setting"}});
  ASSERT_EQ(codeOrZero(other), 200) << dumpJson(other);
  EXPECT_EQ(other["object"]["value"], R"(["请安排女技师","需要安静"])");
  // The same key without naming store 3 gives 9004: another store's setting is not handed out as
  // the caller's own.
  EXPECT_EQ(codeOrZero(store(QStringLiteral("api/store/getoption.do"), boss, {{"key", "account_wxh_remark_setting"}})), 9004);
}

TEST_F(StandinWechatShopTest, TheRechargeAgreementIsTheChainsAndOnlyItsOwnIsChangedOrDeleted) {
  const QString boss = signIn(demo::kBossLogin);
  const Fields session{{"token", boss}, {"storeid", QString::number(demo::kStoreId)}};
  const Json listed = account(QStringLiteral("api/wx/queryuseragreementlist.do"), session);
  ASSERT_EQ(codeOrZero(listed), 200) << dumpJson(listed);
  ASSERT_EQ(listed["items"].size(), 1u);
  EXPECT_EQ(listed["items"][0]["title"], "会员充值协议");
  const Json saved = account(QStringLiteral("api/wx/addorupdateagreement.do"),
                             session + Fields{{"id", "9990"}, {"title", "新协议"}, {"content", "不可提现"},
                                              {"always", "true"}, {"type", "Recharge"}});
  ASSERT_EQ(codeOrZero(saved), 200) << dumpJson(saved);
  EXPECT_EQ(saved["object"]["always"], true);
  // Order matters: the last row deletes agreement 9990, and the list read after the loop depends
  // on it. An empty title counts as a missing field, 4001, while an unknown type is a bad value,
  // 4000.
  const struct {
    const char* endpoint;
    Fields fields;
    int code;
  } calls[] = {
      {"api/wx/addorupdateagreement.do", {{"id", "0"}, {"title", ""}, {"content", "x"}, {"always", "false"}, {"type", "Recharge"}}, 4001},
      {"api/wx/addorupdateagreement.do", {{"id", "0"}, {"title", "t"}, {"content", "x"}, {"always", "false"}, {"type", "Other"}}, 4000},
      {"api/wx/addorupdateagreement.do", {{"id", "12345"}, {"title", "t"}, {"content", "x"}, {"always", "false"}, {"type", "Recharge"}}, 9004},
      {"api/wx/deleteuseragreement.do", {{"id", "9990"}}, 200},
  };
  for (const auto& k : calls)
    EXPECT_EQ(codeOrZero(account(QString::fromLatin1(k.endpoint), session + k.fields)), k.code) << k.endpoint;
  // With its one agreement deleted the list answers 9004, not 200 with no items.
  EXPECT_EQ(codeOrZero(account(QStringLiteral("api/wx/queryuseragreementlist.do"), session)), 9004);
  // Without a store the caller works in, nothing is read.
  EXPECT_EQ(codeOrZero(account(QStringLiteral("api/wx/queryuseragreementlist.do"), {{"token", boss}})), 4003);
}

TEST_F(StandinWechatShopTest, TheCarouselIsReadByItsChainAndSavedWhole) {
  const QString boss = signIn(demo::kBossLogin);
  const QString chain = QString::number(demo::kCloudId);
  const Json read = store(QStringLiteral("api/mph/queryWheel.do"), boss, {{"bossid", chain}});
  ASSERT_EQ(codeOrZero(read), 200) << dumpJson(read);
  EXPECT_EQ(read["object"].size(), 2u);
  // Only the second of five places is filled. The read after the save must return the same array,
  // so the two entries kept before are replaced as a whole and the blanks hold their places.
  const char* five = R"(["","http://a/2.png","","",""])";
  EXPECT_EQ(codeOrZero(store(QStringLiteral("api/mp/createWheel.do"), boss, {{"urls", five}})), 200);
  EXPECT_EQ(store(QStringLiteral("api/mph/queryWheel.do"), boss, {{"bossid", chain}})["object"], Json::parse(five));
  // Six places are refused though all are empty: the limit counts places, not pictures.
  EXPECT_EQ(codeOrZero(store(QStringLiteral("api/mp/createWheel.do"), boss, {{"urls", R"(["","","","","",""])"}})), 4000);
  EXPECT_EQ(codeOrZero(store(QStringLiteral("api/mph/queryWheel.do"), boss, {{"bossid", "999"}})), 4003);
}

TEST_F(StandinWechatShopTest, TheShareCardIsSavedAloneAndKeepsTheAccountsSwitches) {
  const QString boss = signIn(demo::kBossLogin);
  const Fields session{{"token", boss}, {"storeid", QString::number(demo::kStoreId)}};
  // The form holds the share card's three fields and the chain but none of the account's switches,
  // so member in the reply must come from what was stored before.
  const Json saved = account(QStringLiteral("api/wx/setoption.do"),
                             session + Fields{{"wxImg", ""}, {"wxTitle", "欢迎光临"}, {"wxDesc", "预约有礼"},
                                              {"cloudid", QString::number(demo::kCloudId)}});
  ASSERT_EQ(codeOrZero(saved), 200) << dumpJson(saved);
  EXPECT_EQ(saved["object"]["wxTitle"], "欢迎光临");
  EXPECT_EQ(saved["object"]["wxImg"], "");
  EXPECT_EQ(saved["object"]["member"], true);  // untouched
  EXPECT_EQ(codeOrZero(account(QStringLiteral("api/wx/setoption.do"), session + Fields{{"wxImg", "file:///etc/x.png"}})), 4000);
}
