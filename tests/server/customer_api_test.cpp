// The member endpoints of the stand-in beyond the generic ones, and the kinds of member the
// demo store seeds for the member list.

#include "core/utils/yl_calendar_to_lunar_utils.h"
#include "standin_fixture.h"

namespace tallora::standin::test {

// A request with an id and no password clears the stored one. The employee tries first, while
// there is still a password to clear, and then the boss does it.
TEST_F(StandinFixture, ClearingAPasswordNeedsItsRightAndSendsNoDigestBack) {
  const QString boss = signIn(QStringLiteral("13800138000"));
  const QString employee = signIn(QStringLiteral("13800138003"));
  const QString one = QStringLiteral("1");
  Json refused = store(QStringLiteral("api/customer/password.do"), employee, {{QStringLiteral("id"), one}});
  EXPECT_NE(refused.value("code", 0), 200) << dumpJson(refused);

  const Json cleared = store(QStringLiteral("api/customer/password.do"), boss, {{QStringLiteral("id"), one}});
  ASSERT_EQ(cleared.value("code", 0), 200) << dumpJson(cleared);
  EXPECT_EQ(cleared.value("result", std::string()), "密码清除成功");
  // The key itself must be absent from the answer; a null would not do here.
  EXPECT_FALSE(cleared["object"].contains("passwd"));
  const Json after = store(QStringLiteral("api/customer/query.do"), boss, {{QStringLiteral("id"), one}});
  // The query may leave the field out or send null: the default turns the first into the second,
  // so both count as cleared.
  EXPECT_TRUE(after["object"].value("passwd", Json()).is_null()) << dumpJson(after);
  EXPECT_EQ(after["object"].value("serial", std::string()), "8001");  // nothing else changed

  // Two different refusals: no id at all is 4001, an id that no member has is 9004.
  const Json missing = store(QStringLiteral("api/customer/wxpassword.do"), boss, {});
  EXPECT_EQ(missing.value("code", 0), 4001);
  const Json none = store(QStringLiteral("api/customer/wxpassword.do"), boss, {{QStringLiteral("id"), QStringLiteral("999")}});
  EXPECT_EQ(none.value("code", 0), 9004);
}

// Collects one flag per kind of member over the whole list, so it does not matter which member
// shows a kind or where it stands.
TEST_F(StandinFixture, TheDemoMembersCoverTheListsCases) {
  const QString boss = signIn(QStringLiteral("13800138000"));
  const Json all = store(QStringLiteral("api/customer/querylist.do"), boss, {{QStringLiteral("page"), QStringLiteral("-1")}});
  ASSERT_EQ(all.value("code", 0), 200);
  bool noCard = false, lost = false, points = false, time = false, bothDebts = false;
  for (const Json& m : all["items"]) {
    EXPECT_TRUE(m.value("ldate", Json()).is_number()) << dumpJson(m);
    // The default "x" keeps a member whose serial is absent from counting as one without a card;
    // only an empty text counts.
    noCard |= m.value("serial", std::string("x")).empty();
    lost |= m.value("vs", std::string()) == "LOSS";
    const Json& grade = m["grade"];
    points |= grade.value("cardType", std::string()) == "POINTS";
    // Both conditions have to hold for the same grade: a time card that may also be bought again.
    time |= grade.value("cardType", std::string()) == "TIME_CARD" && grade.value("onceCardRepeatBuy", false);
    // Both debts must be on one member; two members with one debt each would not do.
    bothDebts |= m.value("owConsume", 0.0) > 0 && m.value("owCharge", 0.0) > 0;
  }
  EXPECT_TRUE(noCard && lost && points && time && bothDebts);
}

// The card operations change the member only as asked, check what they must, and never send
// a digest back.
TEST_F(StandinFixture, TodaysBirthdayListFindsTheMemberWhoseLunarBirthdayIsToday) {
  const QString boss = signIn(demo::kBossLogin);
  // The expected birthday is worked out from the day of the run, so the seeded member's birthday
  // has to follow the current date as well.
  const auto lunar = Yl2LunarCalendar::toLunar(QDate::currentDate());
  ASSERT_TRUE(lunar);
  // Searches by month, day and calendar flag and answers the names found. Month 3, day 9 and flag
  // 1 ask for ({alias}.month = 3), ({alias}.day = 9) and ({alias}.lunar = 1), joined by and.
  const auto born = [&](int month, int day, int isLunar) {
    return names(store(QStringLiteral("api/customer/querylist.do"), boss,
                       {{"page", "-1"},
                        {"criteria", QStringLiteral("(({alias}.month = %1) and ({alias}.day = %2) and ({alias}.lunar = %3))")
                                         .arg(month)
                                         .arg(day)
                                         .arg(isLunar)}}));
  };
  EXPECT_TRUE(born(lunar->month, lunar->day, 1).contains(QStringLiteral("蒋月")));
  // Her month and day are of the lunar calendar: the solar reading of them is not hers.
  EXPECT_FALSE(born(lunar->month, lunar->day, 0).contains(QStringLiteral("蒋月")));
}

// The steps build on each other, mostly on member 3: the transfer leaves the balance that the
// refund later pays out, and the cleared points are those set just before. Moving or removing a
// step changes the numbers the later ones expect.
TEST_F(StandinFixture, CardOperationsChangeTheMemberAsAsked) {
  const QString boss = signIn(QStringLiteral("13800138000"));
  auto q = [](const char* t) { return QString::fromUtf8(t); };
  // Reads the member anew on each call, so the checks see what was stored and not what an
  // operation answered.
  auto member = [&](qint64 id) {
    return store(q("api/customer/query.do"), boss, {{q("id"), QString::number(id)}})["object"];
  };
  // Passwords travel as MD5 digests, and the stored value is compared with this same text.
  const QString digest = md5Hex(q("654321"));

  // A new password: none before; then the old one must be named by its digest.
  Json set = store(q("api/customer/password.do"), boss, {{q("id"), q("3")}, {q("password"), digest}});
  ASSERT_EQ(set.value("code", 0), 200) << dumpJson(set);
  EXPECT_FALSE(set["object"].contains("passwd"));
  EXPECT_EQ(member(3).value("passwd", std::string()), toStd(digest));
  // The member now has a password, so a wrong old digest has to be refused and the stored one has
  // to stay.
  Json wrong = store(q("api/customer/password.do"), boss,
                     {{q("id"), q("3")}, {q("password"), md5Hex(q("1"))}, {q("oldpassword"), md5Hex(q("000000"))}});
  EXPECT_EQ(wrong.value("result", std::string()), "原密码输入错误");
  EXPECT_EQ(member(3).value("passwd", std::string()), toStd(digest));

  // Loss and unloss; the state must be the other one.
  EXPECT_EQ(store(q("api/customer/losscard.do"), boss, {{q("id"), q("3")}}).value("code", 0), 200);
  EXPECT_EQ(member(3).value("vs", std::string()), "LOSS");
  // The card is already reported lost, so a second report is refused rather than quietly accepted.
  EXPECT_NE(store(q("api/customer/losscard.do"), boss, {{q("id"), q("3")}}).value("code", 0), 200);
  EXPECT_EQ(store(q("api/customer/unlosscard.do"), boss, {{q("id"), q("3")}}).value("code", 0), 200);
  EXPECT_EQ(member(3).value("vs", std::string()), "VALID");

  // A card number another member holds is refused.
  EXPECT_NE(store(q("api/customer/opencard.do"), boss, {{q("id"), q("3")}, {q("serial"), q("8001")}, {q("fee"), q("0")}})
                .value("code", 0),
            200);
  // The same request with a free number succeeds, which shows that the number was the reason for
  // the refusal.
  EXPECT_EQ(store(q("api/customer/opencard.do"), boss, {{q("id"), q("3")}, {q("serial"), q("8103")}, {q("fee"), q("0")}})
                .value("code", 0),
            200);
  EXPECT_EQ(member(3).value("serial", std::string()), "8103");

  // A transfer from a member with a password needs its digest; money moves to the cent.
  const Fields transfer{{q("outid"), q("1")}, {q("inid"), q("3")}, {q("money"), q("100.5")}, {q("bonus"), q("")}};
  Fields bad = transfer;
  bad.append({q("password"), md5Hex(q("000000"))});
  EXPECT_NE(store(q("api/customer/transfer.do"), boss, bad).value("code", 0), 200);
  // The refused transfer must not have taken anything from the sender.
  EXPECT_DOUBLE_EQ(member(1).value("money", 0.0), 1000.0);
  Fields good = transfer;
  good.append({q("password"), md5Hex(demo::kPassword)});
  const Json moved = store(q("api/customer/transfer.do"), boss, good);
  ASSERT_EQ(moved.value("code", 0), 200) << dumpJson(moved);
  EXPECT_FALSE(moved["object"].contains("passwd"));
  EXPECT_FALSE(moved["object"]["transOutPrintData"].empty());
  EXPECT_FALSE(moved["object"]["transInPrintData"].empty());
  EXPECT_GT(moved["object"].value("transOutLogId", 0), 0);
  // 1000 less 100.5 leaves 899.5, and the receiver's 800 grows to 900.5. Checking both sides shows
  // that no money is lost or made on the way.
  EXPECT_DOUBLE_EQ(member(1).value("money", 0.0), 899.5);
  EXPECT_DOUBLE_EQ(member(3).value("money", 0.0), 900.5);

  // Validity by days from the current end (none: from now), points by total, points cleared.
  const Json later = store(q("api/customer/update.do"), boss, {{q("id"), q("3")}, {q("field"), q("DAY")}, {q("term"), q("30")}});
  ASSERT_EQ(later.value("code", 0), 200) << dumpJson(later);
  // One day less than the 30 asked for leaves room for rounding and for the time the request
  // takes. The LL matters: 29 days are 2,505,600,000 ms, more than a 32-bit int holds.
  EXPECT_GT(later["object"].value("vdate", qint64(0)), QDateTime::currentMSecsSinceEpoch() + 29LL * 86400000);
  EXPECT_FALSE(later["object"].contains("passwd"));
  // The points sent are the new total, not an amount to add.
  EXPECT_EQ(store(q("api/customer/update.do"), boss, {{q("id"), q("3")}, {q("points"), q("55")}, {q("logRemark"), q("")}})
                .value("code", 0),
            200);
  EXPECT_EQ(member(3).value("points", 0), 55);
  EXPECT_EQ(store(q("api/customer/resetpoints.do"), boss, {{q("id"), q("3")}, {q("remark"), q("")}}).value("code", 0), 200);
  // The default of -1 keeps a missing field from passing as zero points.
  EXPECT_EQ(member(3).value("points", -1), 0);

  // A refund zeroes the money and answers a log id; a member with debts is refused.
  const Json refund = store(q("api/customer/delete.do"), boss,
                            {{q("id"), q("3")}, {q("money"), q("900.5")}, {q("onlyBackMoney"), q("true")}});
  ASSERT_EQ(refund.value("code", 0), 200) << dumpJson(refund);
  EXPECT_TRUE(refund["object"].is_number_integer());
  EXPECT_DOUBLE_EQ(member(3).value("money", -1.0), 0.0);
  EXPECT_EQ(member(3).value("name", std::string()), "吴婷");  // still a member
  // Member 10 is the one with debts, so even a refund that keeps the member is refused.
  EXPECT_NE(store(q("api/customer/delete.do"), boss, {{q("id"), q("10")}, {q("onlyBackMoney"), q("true")}}).value("code", 0),
            200);
}

// The account server names a picture of the member's binding code that the stand-in draws.
TEST_F(StandinFixture, TheMemberQrCodeIsAPictureOfTheStandin) {
  // The picture is asked of the account server, which takes a token of its own and not the one
  // from the store's sign-in.
  const QString token = accountToken(QStringLiteral("13800138000"));
  const Json answer = account(QStringLiteral("api/wx/createwxbindcustomerqrcode.do"),
                              {{QStringLiteral("token"), token}, {QStringLiteral("customerId"), QStringLiteral("3")}});
  ASSERT_EQ(answer.value("code", 0), 200) << dumpJson(answer);
  const QString url = toQString(answer["object"].get<std::string>());
  EXPECT_TRUE(url.startsWith(_server->storeBaseUrl())) << url.toStdString();
  QNetworkReply* reply = _nam.get(QNetworkRequest{QUrl(url)});
  // The request runs asynchronously, so the reply may only be read once it has finished; the wait
  // gives up after 15 seconds.
  ASSERT_TRUE(tallora::test::waitFor([&] { return reply->isFinished(); }, 15000));
  const QByteArray png = reply->readAll();
  // The eight bytes that begin any PNG file. They hold no zero byte, so the plain literal is
  // compared in full.
  EXPECT_TRUE(png.startsWith("\x89PNG\r\n\x1a\n"));
  EXPECT_GT(png.size(), 100);
  // The caller owns a reply, and deleteLater leaves its removal to the event loop.
  reply->deleteLater();
  // Once decoded, %2F is a slash, and the name would lead out of the picture path to the database
  // file. The server has to answer 404.
  QNetworkReply* other = _nam.get(QNetworkRequest{QUrl(_server->storeBaseUrl() + QStringLiteral("qrcode/..%2Fstandin.sqlite"))});
  ASSERT_TRUE(tallora::test::waitFor([&] { return other->isFinished(); }, 15000));
  EXPECT_EQ(other->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 404);
  other->deleteLater();
}

// A new member: the validity from today, no balance of his own, a free card number, no
// digest back; a new card from a member with the same number retires the old one.
TEST_F(StandinFixture, CreatingAMemberSetsItsValidityAndMayRetireTheOldCard) {
  const QString boss = signIn(QStringLiteral("13800138000"));
  auto q = [](const char* t) { return QString::fromUtf8(t); };
  // The member travels as JSON text in a single form field, placed before the extra fields. The
  // list is taken by value, so the prepend does not touch the caller's.
  auto create = [&](const Json& customer, QList<QPair<QString, QString>> more) {
    more.prepend({q("customer"), QString::fromStdString(customer.dump())});
    return store(q("api/customer/create.do"), boss, more);
  };
  // Sends a balance and a password digest on purpose: the money must come back as 0 and the digest
  // not at all.
  const Json fresh = create(Json{{"name", "新会员"}, {"tel", "13900139001"}, {"serial", "9100"}, {"money", 500},
                                 {"passwd", "e14fcd72fc01736928c70c08a0328de5"}, {"grade", {{"id", 1}}}},
                            {{q("field"), q("DAY")}, {q("term"), q("10")}});
  ASSERT_EQ(fresh.value("code", 0), 200) << dumpJson(fresh);
  const Json& made = fresh["object"];
  EXPECT_FALSE(made.contains("passwd"));
  EXPECT_EQ(made.value("money", -1.0), 0.0);
  // Ten days were asked for and nine are checked, which leaves room for how the validity is
  // rounded within a day.
  EXPECT_GT(made.value("vdate", qint64(0)), QDateTime::currentMSecsSinceEpoch() + qint64(9) * 86400000);

  // The number 9100 went to the member just made, so a second member cannot take it.
  const Json taken = create(Json{{"name", "重复"}, {"tel", "1"}, {"serial", "9100"}}, {});
  EXPECT_EQ(taken.value("code", 0), 4000);

  const qint64 oldId = made.value("id", qint64(0));
  // The same number is accepted this time because oldId names the member who holds it, whose card
  // is being replaced.
  const Json again =
      create(Json{{"name", "新会员"}, {"tel", "13900139001"}, {"serial", "9100"}, {"grade", {{"id", 1}}}},
             {{q("oldId"), QString::number(oldId)}, {q("transPoint"), q("false")}});
  ASSERT_EQ(again.value("code", 0), 200) << dumpJson(again);
  // The old member can no longer be queried by its id, so the number is left with one holder.
  const Json gone = store(q("api/customer/query.do"), boss, {{q("id"), QString::number(oldId)}});
  EXPECT_NE(gone.value("code", 0), 200) << dumpJson(gone);
}

// Cards for an organisation are numbered from the first number on, skipping numbers with a
// 4 when asked; points are cleared for a search or, with the boss password, for everyone.
TEST_F(StandinFixture, OrganisationCardsAndClearingPoints) {
  const QString boss = signIn(QStringLiteral("13800138000"));
  auto q = [](const char* t) { return QString::fromUtf8(t); };
  // The first number is sent as text, which keeps its leading zero. Five cards that avoid a 4 are
  // 0938, 0939, 0950, 0951 and 0952.
  const Json made = store(q("api/customer/createarray.do"), boss,
                          {{q("organization"), q("七店科技")}, {q("serial"), q("0938")}, {q("count"), q("5")},
                           {q("avoid"), q("true")}, {q("gradeid"), q("2")}, {q("money"), q("100.0")},
                           {q("bonus"), q("0")}, {q("paymentid"), q("1")}});
  ASSERT_EQ(made.value("code", 0), 200) << dumpJson(made);
  EXPECT_EQ(made["object"].value("first", std::string()), "0938");
  EXPECT_EQ(made["object"].value("last", std::string()), "0952");  // after 0939 comes 0950: 0940–0949 hold a 4
  // 0950 was given out in the run above, so even a single card starting there is refused.
  const Json again = store(q("api/customer/createarray.do"), boss,
                           {{q("organization"), q("七店科技")}, {q("serial"), q("0950")}, {q("count"), q("1")},
                            {q("gradeid"), q("2")}, {q("paymentid"), q("1")}});
  EXPECT_EQ(again.value("code", 0), 4000);

  const Json searched = store(q("api/customer/resetpoints.do"), boss,
                              {{q("criteria"), q("({alias}.organization = '七店科技')")}, {q("remark"), q("年终")}});
  ASSERT_EQ(searched.value("code", 0), 200) << dumpJson(searched);
  // The count equals the five cards just made, so the search reached this organisation's members
  // and no others.
  EXPECT_EQ(searched["object"].value("count", 0), 5);
  // Without criteria the request is meant for everyone and needs the boss's password digest; a
  // wrong one is refused.
  const Json wrong = store(q("api/customer/resetpoints.do"), boss, {{q("password"), md5Hex(q("000000"))}});
  EXPECT_NE(wrong.value("code", 0), 200);
  const Json all = store(q("api/customer/resetpoints.do"), boss, {{q("password"), md5Hex(q("123456"))}});
  ASSERT_EQ(all.value("code", 0), 200) << dumpJson(all);
  const Json list = store(q("api/customer/querylist.do"), boss, {{q("page"), q("-1")}});
  // Looks at the full list, since the clearing must also reach members outside the organisation. A
  // missing points field reads as -1 and fails.
  for (const Json& m : list["items"]) EXPECT_EQ(m.value("points", -1), 0) << dumpJson(m);
}

}  // namespace tallora::standin::test
