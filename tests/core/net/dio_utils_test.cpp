/*
 * Exercises the HTTP client from the building of a form to the judging of the answer, mostly over
 * real requests to small servers on the loopback address. A fixture test sets a canned reply for a
 * path, sends through DioUtils, then compares the callbacks, the recorded dialogs and the request
 * the server saw. Other tests call the form encoder, the answer decoder or the log masking
 * directly. Address, timeouts, answer limit, hooks and preferences are shared by the process, so
 * SetUp points the client at this test's server anew and TearDown restores the timeouts. Changed
 * settings are followed by refreshDio, which gives the client its new settings.
 */
#include "core/net/dio_utils.h"

#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include "core/entity/zelto/customer_entity.h"
#include "core/entity/zelto/store.h"
#include "core/net/answer_limit.h"
#include "core/net/auth_interceptor.h"
#include "core/utils/sp_util_helper.h"
#include "support/fake_http_server.h"
#include "support/log_capture.h"
#include "support/recording_hooks.h"
#include "support/scoped_prefs.h"
#include "support/wait.h"

using namespace tallora;
using test::Reply;

namespace {

// What one onError call delivered. The tests keep it in an optional, so that a callback that never
// ran differs from one that ran with code 0.
struct ErrorSeen {
  int code = 0;
  QString message;
  // Taken from all recorded UI calls, not from toasts alone. The default of -1 cannot be mistaken
  // for a real count of 0.
  int toastsBefore = -1;  // dialogs already shown when onError ran
};

class DioTest : public ::testing::Test {
 protected:
  void SetUp() override { pointAt(server.baseUrl()); }
  // The timeouts outlive the fixture. Without this, a test that follows one with 300 ms timeouts
  // could fail on a slow machine.
  void TearDown() override { setDioTimeouts(Timeouts{}); }

  // ASSERT_TRUE returns from this helper only, which is why it must return void. A test that calls
  // it with a refused address goes on, with the failure recorded and the client not refreshed.
  void pointAt(const QString& base) {
    DioConfig c;
    c.baseUrl = base;
    // The configuration is built anew each time, so the interceptor has to be given with every
    // address. It is what adds the token and the store id to the requests.
    c.interceptors = InterceptorList{std::make_shared<AuthInterceptor>()};
    ASSERT_TRUE(configDio(c));
    dio().refreshDio();
  }
  // Call this after pointAt, as the transfer tests do: configDio sets the overall deadline among
  // the timeouts too, so settings made before it would not all survive.
  void shortTimeouts() {
    setDioTimeouts(Timeouts{300, 300, 300});
    dio().refreshDio();
  }
  static DioUtils& dio() { return DioUtils::instance(); }

  // The callback keeps a reference to seen, so the optional has to outlive the request. The UI
  // calls are counted at the moment the callback runs, which lets a test prove that onError came
  // before the dialog.
  ErrorCallback recordError(std::optional<ErrorSeen>& seen) {
    return [this, &seen](int code, const QString& message) {
      seen = ErrorSeen{code, message, static_cast<int>(ui.calls.size())};
    };
  }

  // requestNetwork<Store> on "api/a/b.do" with the given call; waits for it.
  std::optional<NetError> post(NetworkCall<Store> call) {
    // waitFor runs an event loop until the coroutine has finished, so the callbacks have run when
    // post returns. An empty result is no proof of success: a failure the server reported goes to
    // onError and also gives nothing here.
    return QCoro::waitFor(dio().requestNetwork<Store>(QStringLiteral("api/a/b.do"), std::move(call)));
  }

  // Members are destroyed in reverse order: the server goes first, while the recorder and the
  // preferences still stand.
  test::ScopedMemoryPrefs prefs;
  test::RecordingUiHooks ui;
  test::FakeHttpServer server;
};

// The least that counts as a success. Without result the answer would be a parse error (1001),
// without code an unknown failure (9999).
const QByteArray kOk = R"({"code":200,"result":"ok"})";

// A record that notes the thread its decoder ran on.
struct ThreadProbe {
  TALLORA_RECORD(ThreadProbe)
  std::optional<QString> text;
};

// Gives a reference, so the decoder can write the pointer and a test can clear it. A test reads it
// only after waitFor has returned, when the decoding is over.
QThread*& probeDecodedOn() {
  static QThread* t = nullptr;
  return t;
}

}  // namespace

TALLORA_RECORD_CODEC(ThreadProbe,
  c.custom("text", [](ThreadProbe& p, const Json& v) {
      // The decoder of a field runs on the thread that decodes the envelope, so the current thread
      // noted here tells whether a worker was used.
      probeDecodedOn() = QThread::currentThread();
      p.text = toQString(v.get<std::string>());
    }, [](const ThreadProbe& p) { return toJsonValue(p.text); });
)

// --- what every request carries ---

TEST_F(DioTest, InterceptorAddsTokenAndStoreIdAfterTheCallersFields) {
  // The fields are compared in order: the caller's first, then token, then storeid. A store id
  // that was never written counts as 2, while a stored 0 goes out in the header alone. A caller's
  // own storeid or nan_storeid keeps the interceptor from adding the field and the query, but the
  // header still carries the preference: with 9 in the params and 5 stored, the form says 9 and
  // the header "5".
  struct Case {
    const char* name;
    QString token;
    std::optional<qint64> storeId;  // preference; none: never written
    Json params;
    QList<QPair<QString, QString>> fields;
    QString query;
    QByteArray storeHeader;
  } cases[] = {
      {"defaults", "tk", std::nullopt, Json{{"x", "1"}},
       {{"x", "1"}, {"token", "tk"}, {"storeid", "2"}}, "storeid=2", "2"},
      {"store 0", "tk", 0, Json{{"x", "1"}}, {{"x", "1"}, {"token", "tk"}}, "", "0"},
      {"nan_storeid", "tk", 5, Json{{"nan_storeid", 1}},
       {{"nan_storeid", "1"}, {"token", "tk"}}, "", "5"},
      {"own storeid", "tk", 5, Json{{"storeid", 9}}, {{"storeid", "9"}, {"token", "tk"}}, "", "5"},
      {"no token", "", 7, Json{{"x", "1"}}, {{"x", "1"}, {"storeid", "7"}}, "storeid=7", "7"},
  };
  server.on("api/a/b.do", Reply::json(kOk));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Preferences last through the loop. Uncleared, the token of the case before would still be
    // sent in "no token", and "defaults" relies on a store id that was never written.
    prefs.clear();
    if (!c.token.isEmpty()) SpUtilHelper::setToken(c.token);
    if (c.storeId) SpUtilHelper::setStoreId(*c.storeId);
    server.clearRequests();
    post({.params = c.params});
    ASSERT_EQ(server.count(), 1);
    const auto& r = server.last();
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.path, "/api/a/b.do");
    EXPECT_EQ(r.textFields(), c.fields);
    EXPECT_EQ(r.query, c.query);
    EXPECT_EQ(r.header("User-Agent"), "Mozilla/5.0");
    EXPECT_EQ(r.header("storeid"), c.storeHeader);
    // The boundary is chosen by the client, so only the part before it can be compared.
    EXPECT_TRUE(r.header("Content-Type").startsWith("multipart/form-data; boundary="));
  }
}

TEST(FormDataTest, ParamsBecomeTextFieldsListsRepeatAndMapsNest) {
  // Parsing from text makes 2.0 a floating-point number, which has to arrive as "2.0" and not "2".
  // A null becomes an empty field and is not left out, ids gives two fields of the same name, and
  // order gives one field for each key, as in order[direction].
  const Json params = Json::parse(
      R"({"a":null,"ids":[1,2],"order":{"direction":1,"field":"cdate"},"money":2.0,"on":true,"t":"文字"})");
  const FormData f = FormData::fromParams(params);
  // The form is encoded and read back. The content type has to come from the same form, since it
  // names the boundary that separates the parts.
  const auto fields = test::parseMultipart(f.encode(), f.contentType());
  QList<QPair<QString, QString>> got;
  for (const auto& x : fields) got.push_back({x.name, QString::fromUtf8(x.value)});
  const QList<QPair<QString, QString>> want = {
      {"a", ""},         {"ids", "1"},     {"ids", "2"},    {"order[direction]", "1"},
      {"order[field]", "cdate"}, {"money", "2.0"}, {"on", "true"}, {"t", "文字"},
  };
  EXPECT_EQ(got, want);
}

TEST(FormDataTest, FilePartsTravelAsFiles) {
  FormData f;
  f.add(QStringLiteral("kind"), QStringLiteral("logo"));
  // The six bytes end in CR LF, the same pair that multipart puts before a boundary, so the
  // comparison below shows that the content's own line end is kept.
  f.addFile(QStringLiteral("file"), FormFile{QStringLiteral("a.png"), "image/png", QByteArray("\x89PNG\r\n", 6)});
  const auto fields = test::parseMultipart(f.encode(), f.contentType());
  ASSERT_EQ(fields.size(), 2);
  EXPECT_EQ(fields[1].fileName, QStringLiteral("a.png"));
  EXPECT_EQ(fields[1].contentType, "image/png");
  EXPECT_EQ(fields[1].value, QByteArray("\x89PNG\r\n", 6));
}

// --- judging the answer ---

TEST_F(DioTest, ServerFailureReachesOnErrorBeforeTheDialogWithoutThePrefix) {
  server.on("api/a/b.do", Reply::json(R"({"code":500,"result":"查询失败:会员不存在"})"));
  std::optional<ErrorSeen> seen;
  // No error is returned although the request failed: it was already reported through onError and
  // the dialog.
  EXPECT_FALSE(post({.onError = recordError(seen)}));
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->code, 500);
  EXPECT_EQ(seen->message, QStringLiteral("会员不存在"));
  // Counted inside onError: 0 here, together with one toast afterwards, proves the order.
  EXPECT_EQ(seen->toastsBefore, 0);
  EXPECT_EQ(ui.toasts, QStringList{QStringLiteral("会员不存在")});
}

TEST_F(DioTest, HowAFailureMessageIsShown) {
  // The limit is inclusive: 500 characters still fit a toast and 501 open the tip dialog, where
  // the ellipsis comes on top of the 500 kept. An empty text is replaced by one that names the
  // code. The prefix is cut wherever it stands, so both occurrences vanish and "ABC" is left.
  struct Case {
    const char* name;
    QString result;
    QStringList toasts;
    QStringList tips;
  } cases[] = {
      {"empty", "", {QStringLiteral("数据解析异常：500")}, {}},
      {"500 chars", QString(500, QChar('a')), {QString(500, QChar('a'))}, {}},
      // Longer ones open the tip dialog, cut to 500 characters (a megabyte laid out in a
      // dialog cost 150 MB).
      {"501 chars", QString(501, QChar('a')), {}, {QString(500, QChar('a')) + QStringLiteral("…")}},
      {"1 MB", QString(500, QChar('a')) + QString(1024 * 1024, QChar('b')), {},
       {QString(500, QChar('a')) + QStringLiteral("…")}},
      {"prefix anywhere", QStringLiteral("A查询失败:B查询失败:C"), {QStringLiteral("ABC")}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The recorder serves all cases, so what the case before showed has to go first. Otherwise its
    // toast would be compared again here.
    ui.toasts.clear();
    ui.tipDialogs.clear();
    Json env{{"code", 500}, {"result", c.result.toStdString()}};
    server.on("api/a/b.do", Reply::json(QByteArray::fromStdString(env.dump())));
    std::optional<ErrorSeen> seen;
    // Made for each case, so the lines searched below belong to this request alone.
    test::LogCapture log;
    post({.onError = recordError(seen)});
    ASSERT_TRUE(seen);
    EXPECT_EQ(ui.toasts, c.toasts);
    EXPECT_EQ(ui.tipDialogs, c.tips);
    if (!c.tips.isEmpty()) {
      // The page's own callback gets the same text; the log keeps the message's start.
      EXPECT_EQ(seen->message, c.tips.first());
      // The length logged is that of the whole message, before the cut: 501 in one case and 500 +
      // 1048576 = 1049076 in the other. Of the text itself at least the first 1000 characters must
      // follow, twice what the dialog shows.
      EXPECT_TRUE(log.lines().join('\n').contains(QStringLiteral("server message of %1 characters: ").arg(c.result.size()) +
                                                  c.result.left(1000)));
    }
  }
}

TEST_F(DioTest, AbsentCodeIsUnknownFailure) {
  // A missing code is not malformed: the envelope parses and is then judged as an unknown failure.
  // Only a code of the wrong kind, such as "200" in quotes, or a missing result gives 1001.
  server.on("api/a/b.do", Reply::json(R"({"result":"x"})"));
  std::optional<ErrorSeen> seen;
  post({.onError = recordError(seen)});
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->code, 9999);
  EXPECT_EQ(seen->message, QStringLiteral("未知异常"));
}

TEST_F(DioTest, EmptyItemsFailWithTheServersTextOrDataEmpty) {
  server.on("api/a/b.do", Reply::json(R"({"code":200,"result":"ok","items":[]})"));
  std::optional<ErrorSeen> seen;
  bool succeeded = false;
  // The code stays 200 although this is a failure, so an onError handler cannot take 200 for a
  // success. requestNetwork reports the server's own text here, while asyncRequestNetwork below
  // replaces it with a fixed one.
  post({.onSuccessList = [&](auto&) { succeeded = true; }, .onError = recordError(seen)});
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->code, 200);
  EXPECT_EQ(seen->message, QStringLiteral("ok"));

  // Without the reset, waitFor below would see the first call's error and return at once.
  seen.reset();
  dio().asyncRequestNetwork<Store>(
      QStringLiteral("api/a/b.do"), [&](const BaseEntity<Store>&) { succeeded = true; },
      {.onError = recordError(seen)});
  ASSERT_TRUE(test::waitFor([&] { return seen.has_value(); }));
  EXPECT_EQ(seen->code, 200);
  EXPECT_EQ(seen->message, QStringLiteral("数据为空"));
  EXPECT_FALSE(succeeded);
}

TEST_F(DioTest, OnlyTheFirstGivenSuccessCallbackRuns) {
  server.on("api/a/b.do", Reply::json(R"({"code":200,"result":"ok","items":[{"id":5,"shopName":"一店"}]})"));
  QStringList ran;
  // All three are given and onSuccessData wins. The second post leaves it out, and then
  // onSuccessList goes before onSuccess. The order in which the answer's parts are present plays
  // no role: this one holds a list and no object.
  post({.onSuccess = [&](auto&) { ran << "object"; },
        .onSuccessList = [&](const std::optional<QList<Store>>& items) {
          ran << "list";
          ASSERT_TRUE(items);
          EXPECT_EQ(items->at(0).shopName, QStringLiteral("一店"));
        },
        .onSuccessData = [&](auto&) { ran << "data"; }});
  post({.onSuccess = [&](auto&) { ran << "object"; },
        .onSuccessList = [&](auto&) { ran << "list"; }});
  EXPECT_EQ(ran, (QStringList{"data", "list"}));
  EXPECT_TRUE(ui.calls.isEmpty());
}

TEST_F(DioTest, AThrowingSuccessCallbackTakesTheFailureRoad) {
  server.on("api/a/b.do", Reply::json(kOk));
  std::optional<ErrorSeen> seen;
  // An exception from the page's callback is caught and judged like a failure: code 9999 with the
  // general message. The text "boom" does not reach the user.
  post({.onSuccessData = [](auto&) { throw std::runtime_error("boom"); }, .onError = recordError(seen)});
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->code, 9999);
  EXPECT_EQ(ui.toasts, QStringList{QStringLiteral("未知异常")});
}

TEST_F(DioTest, AnswerThatIsNoEnvelopeIsParseError) {
  for (const QByteArray& body : {QByteArray("<html>"), QByteArray(R"({"code":200})"), QByteArray()}) {
    // The bodies come with HTTP status 502, yet the code is 1001: what decides is whether the body
    // is an envelope. An empty body is none either.
    server.on("api/a/b.do", Reply::json(body, 502));
    std::optional<ErrorSeen> seen;
    post({.onError = recordError(seen)});
    ASSERT_TRUE(seen) << body.constData();
    EXPECT_EQ(seen->code, 1001);
    EXPECT_EQ(seen->message, QStringLiteral("数据解析错误！"));
  }
}

TEST_F(DioTest, AnyHttpStatusWithAnEnvelopeIsAnAnswer) {
  // The reverse case: the HTTP status is 500 but the envelope says 200, so it is a success. The
  // envelope's code goes before the status.
  server.on("api/a/b.do", Reply::json(kOk, 500));
  bool ok = false;
  post({.onSuccessData = [&](auto&) { ok = true; }});
  EXPECT_TRUE(ok);
}

TEST_F(DioTest, LongAnswersAreDecodedOnAWorkerWithTheSameResult) {
  std::optional<bool> onWorker;
  // The observer is shared by the process and holds a reference to onWorker, a local of this test.
  // It has to be removed before the test ends.
  net_detail::setDecodeObserver([&](bool w) { onWorker = w; });
  // The two sizes on either side of the switch: a body of exactly kWorkerThreshold bytes is
  // decoded in place, one byte more goes to a worker.
  for (qsizetype size : {net_detail::kWorkerThreshold, net_detail::kWorkerThreshold + 1}) {
    const QByteArray head = R"({"code":200,"result":")";
    const QByteArray tail = R"("})";
    // The filler takes what head and tail leave over, so that the body has exactly the wanted
    // number of bytes. One byte off would test the wrong side of the threshold.
    QByteArray body = head + QByteArray(size - head.size() - tail.size(), 'r') + tail;
    ASSERT_EQ(body.size(), size);
    server.on("api/a/b.do", Reply::json(body));
    onWorker.reset();
    QString result;
    post({.onSuccessData = [&](const BaseEntity<Store>& e) { result = e.result; }});
    ASSERT_TRUE(onWorker);
    EXPECT_EQ(*onWorker, size > net_detail::kWorkerThreshold);
    EXPECT_EQ(result.size(), size - head.size() - tail.size());
  }
  // An empty function takes the observer away. Left in place, it would write to a variable that is
  // gone.
  net_detail::setDecodeObserver({});
}

// The request helper decodes the item list while it parses the answer, element by element;
// whatever the answer, the outcome is the one the envelope's own decode gives.
TEST_F(DioTest, ItemsDecodedWhileTheAnswerIsParsedGiveWhatTheEnvelopeGives) {
  // Every row ends in a comma, so one more element has to follow. That is where the 401 of the
  // long list comes from: 400 rows here and one in the case.
  QByteArray many;  // long enough to be decoded on a worker
  for (int i = 1; i <= 400; ++i) many += QByteArrayLiteral(R"({"id":)") + QByteArray::number(i) + R"(,"shopName":"店"},)";
  // Lists inside one another: depth 2 gives [[]].
  const auto nested = [](int depth) -> QByteArray { return QByteArray(depth, '[') + QByteArray(depth, ']'); };
  struct Case {
    const char* name;
    QByteArray body;
    qint64 code;
    qsizetype items;  // -1: no list
  };
  // At most 512 levels are accepted, and the envelope's own braces are one of them. nested(511)
  // under object makes 512 and passes, nested(512) makes 513 and fails. Within items the list is a
  // level too, so nested(511) already makes 513. Where a key is repeated the last value counts,
  // even if an earlier one was bad; and an items key inside object does not become the envelope's
  // list.
  const Case cases[] = {
      {"a list", R"({"code":200,"result":"ok","items":[{"id":1},{"id":2}],"page":{"page":1}})", 200, 2},
      {"a long list", R"({"code":200,"result":"ok","items":[)" + many + R"({"id":401}]})", 200, 401},
      {"the list before the head", R"({"items":[{"id":1}],"result":"ok","code":200})", 200, 1},
      {"an empty list", R"({"code":200,"result":"ok","items":[]})", 200, 0},
      {"no list", R"({"code":200,"result":"ok"})", 200, -1},
      {"a list inside the object is the object's", R"({"code":200,"result":"","object":{"items":[3]}})", 200, -1},
      {"a bad element in the middle", R"({"code":200,"result":"ok","items":[{"id":1},3,{"id":2}]})", 1001, -1},
      {"a bad element in a long list", R"({"code":200,"result":"ok","items":[)" + many + R"(3,{"id":401}]})", 1001, -1},
      {"a null element", R"({"code":200,"result":"ok","items":[{"id":1},null]})", 1001, -1},
      {"an element that fails", R"({"code":200,"result":"ok","items":[{"id":1},{"images":"x"},{"id":2}]})", 1001, -1},
      {"an element that fails in a long list", R"({"code":200,"result":"ok","items":[)" + many + R"({"images":"x"},{"id":401}]})", 1001, -1},
      {"an element repeating a key", R"({"code":200,"result":"ok","items":[{"id":1,"images":"x","id":2,"images":[]}]})", 200, 1},
      {"a list that is no list", R"({"code":200,"result":"ok","items":{"id":1}})", 1001, -1},
      {"a repeated key: the last list holds", R"({"code":200,"result":"ok","items":[3],"items":[{"id":7}]})", 200, 1},
      {"a repeated key: the last is no list", R"({"code":200,"result":"ok","items":[{"id":7}],"items":5})", 1001, -1},
      {"a bad head after a good list", R"({"items":[{"id":1}],"code":"200","result":"ok"})", 1001, -1},
      {"text cut after the list", R"({"code":200,"result":"ok","items":[{"id":1}],"page":{)", 1001, -1},
      {"text cut inside the list", R"({"code":200,"result":"ok","items":[{"id":1},{"id")", 1001, -1},
      {"nesting at the limit", R"({"code":200,"result":"","object":)" + nested(511) + "}", 200, -1},
      {"nesting past the limit", R"({"code":200,"result":"","object":)" + nested(512) + "}", 1001, -1},
      {"nesting past the limit in the list", R"({"code":200,"result":"","items":[)" + nested(511) + "]}", 1001, -1},
      {"not an object", R"([{"code":200,"result":"ok","items":[]}])", 1001, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The reference: the same text decoded by the envelope itself. Results are compared with it
    // and with the expected values, so an error that both ways shared would still show.
    const BaseEntity<Store> whole = BaseEntity<Store>::parse(c.body.toStdString());
    // The sink receives the envelope while decoding runs, possibly on a worker. Shared ownership
    // keeps it alive for both sides.
    auto sink = std::make_shared<net_detail::EnvelopeSink<Store>>();
    auto decoding = net_detail::decodeAnswer(c.body, sink);
    // The decoder's answer is false in just the cases that end in 1001, and even then the sink
    // holds an envelope with that code and its message.
    EXPECT_EQ(QCoro::waitFor(decoding), c.code != 1001);
    const BaseEntity<Store>& streamed = sink->envelope;
    EXPECT_EQ(streamed.code, c.code);
    EXPECT_EQ(streamed.code, whole.code);
    EXPECT_EQ(streamed.result, whole.result);
    EXPECT_EQ(streamed.object.has_value(), whole.object.has_value());
    EXPECT_EQ(streamed.page.has_value(), whole.page.has_value());
    ASSERT_EQ(streamed.items.has_value(), whole.items.has_value());
    EXPECT_EQ(streamed.items ? streamed.items->size() : -1, c.items);
    // Both sides have no list here, as asserted above. Going on would read an empty optional.
    if (!streamed.items) continue;
    ASSERT_EQ(streamed.items->size(), whole.items->size());
    for (qsizetype i = 0; i < streamed.items->size(); ++i) EXPECT_EQ(streamed.items->at(i).id, whole.items->at(i).id);
  }
}

// Members of one answer whose grades are equal share one grade, which a change to one
// member's grade leaves the others' alone; grades that differ in a value or its kind do not.
TEST(AnswerDecodeTest, EqualNestedRecordsOfAListShareOneValueUntilOneIsChanged) {
  // Indexes 0, 1 and 5 hold the same grade, though index 5 differs in the rest of the member.
  // Index 2 writes 88.0 for 88, index 3 leaves out the rate, and index 4 has equal members in
  // another order, which is enough not to share. Index 6 has no grade.
  const std::string body = R"({"code":200,"result":"ok","items":[)"
                           R"({"id":1,"grade":{"id":3,"name":"金卡","discountRate":88}},)"
                           R"({"id":2,"grade":{"id":3,"name":"金卡","discountRate":88}},)"
                           R"({"id":3,"grade":{"id":3,"name":"金卡","discountRate":88.0}},)"
                           R"({"id":4,"grade":{"id":3,"name":"金卡"}},)"
                           R"({"id":5,"grade":{"name":"金卡","id":3,"discountRate":88}},)"
                           R"({"id":6,"grade":{"id":3,"name":"金卡","discountRate":88},"shopName":"总店"},)"
                           R"({"id":7,"shopName":"总店"}]})";
  net_detail::EnvelopeSink<CustomerEntity> sink;
  // decodeAnswerText gives a true value on failure, the opposite of decodeAnswer, whose result is
  // true on success.
  ASSERT_FALSE(net_detail::decodeAnswerText(body, sink));
  ASSERT_TRUE(sink.envelope.items);
  // Moved out and not copied, so that items is the list's only owner when a member is changed
  // below.
  QList<CustomerEntity> items = std::move(*sink.envelope.items);
  const BaseEntity<CustomerEntity> whole = BaseEntity<CustomerEntity>::parse(body);
  ASSERT_EQ(items.size(), whole.items->size());
  for (qsizetype i = 0; i < items.size(); ++i) EXPECT_EQ(items[i].toJson(), whole.items->at(i).toJson()) << i;

  // Reads by way of a const list. Access that could change a grade may first give the member a
  // copy of its own, and the addresses compared below would then differ because of the test
  // itself.
  const auto gradeOf = [&](int i) { return std::as_const(items)[i].grade.get(); };
  EXPECT_EQ(gradeOf(0), gradeOf(1));
  EXPECT_EQ(gradeOf(0), gradeOf(5));
  for (int other : {2, 3, 4}) EXPECT_NE(gradeOf(0), gradeOf(other)) << other;

  // The write separates member 1 from the shared grade first. Members 0 and 5 keep the old name
  // and, as the last check shows, still share one grade.
  items[1].grade->name = QStringLiteral("银卡");
  EXPECT_EQ(gradeOf(1)->name, QStringLiteral("银卡"));
  EXPECT_EQ(gradeOf(0)->name, QStringLiteral("金卡"));
  EXPECT_EQ(gradeOf(5)->name, QStringLiteral("金卡"));
  EXPECT_EQ(gradeOf(0), gradeOf(5));
}

// Equal short texts of one answer's rows are made once and shared, whichever field and row
// they come in; a text never takes another's characters, even where their hashes meet
// (texts that differ only in bytes the hash does not read), past the longest shared length,
// or once the table has more texts than room.
TEST(AnswerDecodeTest, EqualShortTextsOfAListShareOneTextAndEveryRowKeepsItsOwn) {
  // 40 bytes that differ in the tenth only: the same hash.
  const std::string alike1 = "abcdefghi1jklmnopqrstuvwxyz0123456789ABC";
  const std::string alike2 = "abcdefghi2jklmnopqrstuvwxyz0123456789ABC";
  const std::string longest(54, 'x'), pastLongest(55, 'x');
  // Same length as pastLongest and equal in the first 54 bytes. A comparison that stopped at the
  // longest shared length would take one for the other.
  const std::string pastLongest2 = std::string(54, 'x') + "y";
  struct Row {
    std::string name, shopName, remark;
  };
  // Eight rows, each aimed at one way in which sharing could mix texts up. The second spells its
  // remark with a JSON escape for the first character, so it must decode to the remark of the
  // first row although the bytes differ.
  std::vector<Row> rows = {
      {"总店", "总店", "喜欢力度大一点"},           // one text in two fields of a row
      {"会员", "总店", "\\u559c欢力度大一点"},     // an escaped form of a text before
      {alike1, alike2, alike1},                 // hashes that meet
      {alike2, alike1, alike2},
      {longest, pastLongest, pastLongest2},     // at and past the longest shared
      {pastLongest, longest, pastLongest},
      {"", "总店", "a"},                         // empty and one-byte texts
      {"a", "", "总店"},
  };
  // More distinct texts than the table holds, then texts of the first rows again.
  for (int i = 0; i < 12000; ++i) rows.push_back({"会员" + std::to_string(i), "店" + std::to_string(i % 7), "x" + std::to_string(i)});
  rows.push_back({"总店", alike1, "会员0"});
  std::string body = R"({"code":200,"result":"ok","items":[)";
  for (size_t i = 0; i < rows.size(); ++i)
    body += (i ? ",{\"id\":" : "{\"id\":") + std::to_string(i) + R"(,"name":")" + rows[i].name + R"(","shopName":")" +
            rows[i].shopName + R"(","remark":")" + rows[i].remark + "\"}";
  body += "]}";
  net_detail::EnvelopeSink<CustomerEntity> sink;
  ASSERT_FALSE(net_detail::decodeAnswerText(body, sink));
  ASSERT_TRUE(sink.envelope.items);
  const QList<CustomerEntity>& items = *sink.envelope.items;
  const BaseEntity<CustomerEntity> whole = BaseEntity<CustomerEntity>::parse(body);
  ASSERT_EQ(items.size(), static_cast<qsizetype>(rows.size()));
  // All 12009 records are compared, because a wrongly shared text could turn up in any row.
  for (qsizetype i = 0; i < items.size(); ++i) EXPECT_EQ(items[i].toJson(), whole.items->at(i).toJson()) << i;
  EXPECT_EQ(items[2].name, QString::fromStdString(alike1));
  EXPECT_EQ(items[2].shopName, QString::fromStdString(alike2));
  EXPECT_EQ(*items[4].shopName, QString::fromStdString(pastLongest));
  EXPECT_EQ(*items[4].remark, QString::fromStdString(pastLongest2));

  // From its second coming on, a text is made once and shared, across fields and rows.
  EXPECT_EQ(items[0].shopName->constData(), items[1].shopName->constData());
  EXPECT_EQ(items[0].shopName->constData(), items[6].shopName->constData());
  // Equal addresses mean one shared text. Rows 17 and 24 come from i = 9 and i = 16 of the loop,
  // after the eight fixed rows, and both give 店2, since 9 % 7 = 16 % 7 = 2.
  EXPECT_EQ(items[17].shopName->constData(), items[24].shopName->constData());
}

// A list's records are made in room guessed from its first element: the guess reserves
// room for the elements that follow, a short first element reserves no great room, and a
// list longer than the guess still gives every record, the records of the tree.
TEST(AnswerDecodeTest, AListIsMadeInRoomGuessedFromItsFirstElement) {
  // The arguments of itemsGuess and the range its result must fall in: size of the first element,
  // size of the text left, and size of one record in memory.
  struct Case {
    size_t first, left, recordSize, atLeast, atMost;
  };
  // First case: 101 bytes an element with its comma, so 101000 / 101 = 1000 records, and half
  // again is 1500. Second case: judged by "{}" alone there would be over 300000 records of 1000
  // bytes each; the bound of four times the text allows 4 * 1000000 / 1000 = 4000.
  const Case cases[] = {
      {100, 101 * 1000, 200, 1000, 1501},  // elements alike: all of them, and half again at most
      {2, 1000000, 1000, 0, 4001},         // "{}" first: room for four times the text
      {1000, 1000, 64, 1, 2},              // a list of one
  };
  for (const Case& c : cases) {
    const size_t guess = net_detail::itemsGuess(c.first, c.left, c.recordSize);
    EXPECT_GE(guess, c.atLeast) << c.first << " " << c.left;
    EXPECT_LE(guess, c.atMost) << c.first << " " << c.left;
  }

  // Two misleading first elements. "{}" is far shorter than the rows after it and makes the guess
  // too high; the other is about three times as long as they are, so the guess can fall short and
  // the list has to grow.
  for (const char* first : {"{}", R"({"id":0,"name":"会员0","remark":"喜欢力度大一点，周末常来，喜欢力度大一点"})"}) {
    SCOPED_TRACE(first);
    std::string body = std::string(R"({"code":200,"result":"ok","items":[)") + first;
    for (int i = 1; i < 3000; ++i) body += R"(,{"id":)" + std::to_string(i) + R"(,"name":"会员)" + std::to_string(i) + R"("})";
    body += "]}";
    net_detail::EnvelopeSink<CustomerEntity> sink;
    ASSERT_FALSE(net_detail::decodeAnswerText(body, sink));
    const BaseEntity<CustomerEntity> whole = BaseEntity<CustomerEntity>::parse(body);
    ASSERT_TRUE(sink.envelope.items);
    ASSERT_EQ(sink.envelope.items->size(), 3000);
    // Room beyond the list's own growth is for four times the text at most.
    EXPECT_LE(static_cast<size_t>(sink.envelope.items->capacity()), 2 * 3000 + 4 * body.size() / sizeof(CustomerEntity) + 1);
    // Every 97th record is a sample. The last index it reaches is 2910, so the final record is
    // checked on its own below.
    for (qsizetype i = 0; i < 3000; i += 97)
      EXPECT_EQ(sink.envelope.items->at(i).toJson(), whole.items->at(i).toJson()) << i;
    EXPECT_EQ(sink.envelope.items->back().toJson(), whole.items->back().toJson());
  }
}

// A long answer's text is handed back to the system as its list is read: the records are
// still those of the tree, and a text that someone else holds too is left as it was.
TEST(AnswerDecodeTest, ALongAnswerGivesTheTreesRecordsAndLeavesATextHeldElsewhereWhole) {
  QByteArray body = R"({"code":200,"result":"ok","items":[)";
  for (int i = 0; i < 40000; ++i)
    body += R"({"id":)" + QByteArray::number(i) + R"(,"name":"会员)" + QByteArray::number(i) +
            R"(","tel":"138)" + QByteArray::number(10000000 + i) + R"(","remark":"喜欢力度大一点，周末常来"},)";
  // The rows before end in commas, so a last element has to close the list, which makes 40001 in
  // all. The page after it shows that what follows the list is still read once the list's text has
  // been given back.
  body += R"({"id":-1}],"page":{"page":1}})";
  // Guards the test itself: shorter text might not be handed back piece by piece, and the checks
  // below would then prove nothing.
  ASSERT_GT(body.size(), 3 << 20);
  const BaseEntity<CustomerEntity> whole = BaseEntity<CustomerEntity>::parse(body.toStdString());
  const std::string original = body.toStdString();
  for (bool heldElsewhere : {false, true}) {
    SCOPED_TRACE(heldElsewhere);
    // A copy of the characters of its own for each round, since decoding may use up the text it is
    // given.
    QByteArray sent(original.data(), static_cast<qsizetype>(original.size()));
    // Copying a QByteArray shares its characters and does not duplicate them. In the second round
    // the decoder's text therefore has another holder, and handing its memory back would destroy
    // what other shows.
    const QByteArray other = heldElsewhere ? sent : QByteArray();
    auto sink = std::make_shared<net_detail::EnvelopeSink<CustomerEntity>>();
    // The move matters: it leaves the decoder as the only holder in the first round. Passed as a
    // copy, the text would still be held by sent, and both rounds would test the same thing.
    auto decoding = net_detail::decodeAnswer(std::move(sent), sink);
    ASSERT_TRUE(QCoro::waitFor(decoding));
    ASSERT_TRUE(sink->envelope.items);
    ASSERT_EQ(sink->envelope.items->size(), whole.items->size());
    for (qsizetype i = 0; i < whole.items->size(); i += 997)
      EXPECT_EQ(sink->envelope.items->at(i).toJson(), whole.items->at(i).toJson()) << i;
    EXPECT_EQ(sink->envelope.items->back().toJson(), whole.items->back().toJson());
    if (heldElsewhere) {
      // Compared inside EXPECT_TRUE, because EXPECT_EQ would print both texts, each over 3 MB, on
      // failure.
      EXPECT_TRUE(other.toStdString() == original);
    }
  }
}

TEST_F(DioTest, ALongAnswerIsDecodedOnAWorkerAndItsChangeBitsReachTheUiThreadFirst) {
  // Hides the fixture's member of the same name in this test: ui is the thread here, not the
  // recorder.
  QThread* const ui = QThread::currentThread();
  QStringList order;
  QThread* handedOverOn = nullptr;
  // The handler writes to locals by reference, so it is removed at the end of the test. Noting the
  // bits and the callback in one list gives their order.
  EnvelopeHooks::setChangeHandler([&](qint64 cn, const std::optional<NotifyInfoMap>&) {
    handedOverOn = QThread::currentThread();
    order << QStringLiteral("bits %1").arg(cn);
  });
  struct Case {
    const char* name;
    qsizetype textSize;
    bool onWorker;
  } cases[] = {{"short", 100, false}, {"long", net_detail::kWorkerThreshold * 2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    order.clear();
    probeDecodedOn() = nullptr;
    const Json env{{"code", 200}, {"result", "ok"}, {"cn", 4},
                   {"object", {{"text", std::string(static_cast<size_t>(c.textSize), 'r')}}}};
    server.on("api/a/b.do", Reply::json(QByteArray::fromStdString(env.dump())));
    NetworkCall<ThreadProbe> call;
    call.onSuccess = [&](const std::optional<ThreadProbe>& p) {
      // -1 marks an object or text that did not arrive, which an empty text (0) would not show.
      order << QStringLiteral("callback %1").arg(p && p->text ? p->text->size() : -1);
    };
    QCoro::waitFor(dio().requestNetwork<ThreadProbe>(QStringLiteral("api/a/b.do"), std::move(call)));
    ASSERT_TRUE(probeDecodedOn());
    // For the long text the decoder's thread must differ from this one, for the short text it must
    // be the same. The handover is on this thread in both cases.
    EXPECT_EQ(probeDecodedOn() != ui, c.onWorker);
    EXPECT_EQ(handedOverOn, ui);
    EXPECT_EQ(order, (QStringList{"bits 4", QStringLiteral("callback %1").arg(c.textSize)}));
  }
  // An answer that is no envelope hands nothing over.
  order.clear();
  // code and cn are there but result is missing, so the answer is malformed and its cn must not
  // reach the handler.
  server.on("api/a/b.do", Reply::json(R"({"code":200,"cn":4})"));
  post({});
  EXPECT_TRUE(order.isEmpty());
  EnvelopeHooks::setChangeHandler(nullptr);
}

TEST_F(DioTest, FetchGivesTheSuccessOrTheShownFailure) {
  struct Case {
    const char* name;
    QByteArray answer;
    bool showError;
    std::optional<NetError> failure;  // none: a success
    QStringList toasts;
  } cases[] = {
      {"success", R"({"code":200,"result":"ok","object":{"id":3}})", true, std::nullopt, {}},
      {"refused", R"({"code":500,"result":"查询失败:没有权限"})", true, NetError{500, "没有权限"}, {"没有权限"}},
      {"refused quietly", R"({"code":9004,"result":"无数据"})", false, NetError{9004, "无数据"}, {}},
      {"empty list", R"({"code":200,"result":"空","items":[]})", true, NetError{200, "空"}, {"空"}},
      {"no code", R"({"result":"x"})", true, NetError{9999, "未知异常"}, {"未知异常"}},
      {"no envelope", "<html>", true, NetError{1001, "数据解析错误！"}, {"数据解析错误！"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui.toasts.clear();
    server.on("api/a/b.do", Reply::json(c.answer));
    // fetch returns the envelope or the error, with no callbacks. The error carries the text as it
    // is shown, with the prefix already cut. With showError false the same kind of error comes
    // back and no toast appears. An empty list is an error here too, with code 200.
    auto r = QCoro::waitFor(dio().fetch<Store>(QStringLiteral("api/a/b.do"), {}, c.showError));
    EXPECT_EQ(r.ok(), !c.failure);
    if (c.failure) EXPECT_EQ(r.error(), *c.failure);
    else EXPECT_EQ(r.value().object->id, 3);
    EXPECT_EQ(ui.toasts, c.toasts);
  }
}

// --- transfer failures ---

TEST_F(DioTest, TransferFailuresMapToTheirCodes) {
  shortTimeouts();
  struct Case {
    const char* name;
    int code;
    QString message;
  };
  {
    SCOPED_TRACE("connect timeout");
    // Here the connection itself does not come about, so the connect timeout ends the request
    // before anything is sent.
    test::StalledPort stalled;
    pointAt(stalled.baseUrl());
    shortTimeouts();
    std::optional<ErrorSeen> seen;
    post({.onError = recordError(seen)});
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->code, 1004);
    EXPECT_EQ(seen->message, QStringLiteral("连接超时！"));
    // value(0) gives an empty text if there was no toast, so a missing dialog fails the check and
    // does not read past the end of the list.
    EXPECT_EQ(ui.toasts.value(0), QStringLiteral("连接超时！"));
  }
  {
    SCOPED_TRACE("refused");
    // The inner server takes a free port and gives it up at the end of its block. Nothing listens
    // there afterwards, so connecting is refused at once.
    quint16 closed;
    {
      test::FakeHttpServer gone;
      closed = gone.port();
    }
    pointAt(QStringLiteral("http://127.0.0.1:%1/").arg(closed));
    std::optional<ErrorSeen> seen;
    post({.onError = recordError(seen)});
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->code, 1002);
    EXPECT_EQ(seen->message, QStringLiteral("网络异常，请检查你的网络！"));
  }
  {
    SCOPED_TRACE("receive timeout");
    pointAt(server.baseUrl());
    shortTimeouts();
    server.on("api/a/b.do", Reply::never());
    std::optional<ErrorSeen> seen;
    post({.onError = recordError(seen)});
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->code, 1006);
    EXPECT_EQ(seen->message, QStringLiteral("响应超时！"));
  }
  {
    SCOPED_TRACE("an answer trickled a byte at a time ends at the overall deadline");
    pointAt(server.baseUrl());
    // The fourth value is the overall deadline. Bytes keep arriving, so the 300 ms for receiving
    // are not exceeded and only the 1000 ms end the request. The caller gets the same code as for
    // a receive timeout.
    setDioTimeouts(Timeouts{300, 300, 300, 1000});
    dio().refreshDio();
    server.on("api/a/b.do", Reply::trickle(50));
    std::optional<ErrorSeen> seen;
    post({.onError = recordError(seen)});
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->code, 1006);
    EXPECT_EQ(seen->message, QStringLiteral("响应超时！"));
  }
  {
    SCOPED_TRACE("send timeout");
    test::DeafPort deaf;
    pointAt(deaf.baseUrl());
    shortTimeouts();
    std::optional<ErrorSeen> seen;
    // 32 MB are more than the socket buffers take. A small body would vanish into them, sending
    // would count as finished, and the send timeout could not occur.
    post({.params = Json{{"big", std::string(32 * 1024 * 1024, 'x')}}, .onError = recordError(seen)});
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->code, 1005);
    EXPECT_EQ(seen->message, QStringLiteral("请求超时！"));
  }
  {
    SCOPED_TRACE("connection dropped");
    pointAt(server.baseUrl());
    // A dropped connection has the same code as a refused one. Only outcomeUnknown, checked in the
    // next test, tells them apart.
    server.on("api/a/b.do", Reply::close());
    std::optional<ErrorSeen> seen;
    post({.onError = recordError(seen)});
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->code, 1002);
  }
}

// Whether the server may have carried a failed request out: only once the request went out
// and no answer said so. A page that moves money asks the server before it sends again.
TEST_F(DioTest, AFailureAfterTheRequestWentOutLeavesItsOutcomeUnknown) {
  struct Case {
    const char* name;
    // Run in the loop right before the request, so each case sets its reply only when its turn
    // comes. The functions capture the ports and the fixture by reference.
    std::function<QString()> setUp;  // the base URL to post to
    int code;
    bool unknown;
  };
  test::StalledPort stalled;
  test::DeafPort deaf;
  quint16 closed;
  {
    test::FakeHttpServer gone;
    closed = gone.port();
  }
  const Case cases[] = {
      {"never connected", [&] { return stalled.baseUrl(); }, 1004, false},
      {"refused", [&] { return QStringLiteral("http://127.0.0.1:%1/").arg(closed); }, 1002, false},
      {"no answer",
       [&] {
         server.on("api/a/b.do", Reply::never());
         return server.baseUrl();
       },
       1006, true},
      {"the connection dropped after the request was read",
       [&] {
         server.on("api/a/b.do", Reply::close());
         return server.baseUrl();
       },
       1002, true},
      {"the body stalled on its way", [&] { return deaf.baseUrl(); }, 1005, true},
      {"the server's refusal",
       [&] {
         server.on("api/a/b.do", Reply::json(R"({"code":5000,"result":"服务器内部错误"})", 500));
         return server.baseUrl();
       },
       5000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pointAt(c.setUp());
    shortTimeouts();
    // The case's name chooses the body: only "the body stalled on its way" contains the word, so
    // renaming a case can change what it sends.
    const bool big = QString::fromLatin1(c.name).contains(QStringLiteral("stalled"));
    RequestArgs args{.params = big ? Json{{"big", std::string(32 * 1024 * 1024, 'x')}} : Json{{"x", 1}}};
    auto r = QCoro::waitFor(dio().fetch<Store>(QStringLiteral("api/a/b.do"), std::move(args), false));
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().code, c.code);
    // The code alone does not settle this: 1002 is false when the connection was refused and true
    // when it dropped after the request was read. A body sent only in part counts as unknown too,
    // while a refusal by the server is an outcome, whatever its HTTP status.
    EXPECT_EQ(r.error().outcomeUnknown, c.unknown);
  }
}

// Answers one request with a head without length and then `body`, closing after it.
class UnmeasuredAnswerPort {
 public:
  explicit UnmeasuredAnswerPort(QByteArray body) : body_(std::move(body)) {
    server_.listen(QHostAddress::LocalHost);
    QObject::connect(&server_, &QTcpServer::newConnection, [this] {
      QTcpSocket* s = server_.nextPendingConnection();
      // The socket is the context object, so the handler goes when the socket does.
      QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
        if (!s->readAll().contains("\r\n\r\n") || answered_) return;
        answered_ = true;
        // With no Content-Length, the end of the connection marks the end of the body. The client
        // cannot refuse by the head and has to count as the bytes come in.
        s->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n\r\n");
        s->write(body_);
        // Closes only after the data written above has been sent, so the body is not cut short.
        s->disconnectFromHost();
      });
    });
  }
  QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1/").arg(server_.serverPort()); }

 private:
  QTcpServer server_;
  QByteArray body_;
  bool answered_ = false;
};

TEST_F(DioTest, AnAnswerAboveTheLimitIsRefusedWithAMessage) {
  setMaxAnswerBytes(1024 * 1024);
  // Builds a valid envelope of exactly the given size. The 2 stands for the closing quote and
  // brace.
  const auto envelopeOf = [](qsizetype bytes) -> QByteArray {
    QByteArray e = R"({"code":200,"result":")";
    return e + QByteArray(bytes - e.size() - 2, 'x') + "\"}";
  };
  const QString refused = QStringLiteral("服务器返回的数据超过 1 MB，已停止接收。请缩小查询范围后重试。");
  // A declared length above the limit, and one that only shows as it arrives.
  server.on("api/a/b.do", Reply::json(envelopeOf(2 * 1024 * 1024)));
  UnmeasuredAnswerPort unmeasured(envelopeOf(3 * 1024 * 1024));
  // Both ways of finding out must end alike, with the same code, message and dialog.
  for (const QString& base : {server.baseUrl(), unmeasured.baseUrl()}) {
    SCOPED_TRACE(base.toStdString());
    pointAt(base);
    ui.toasts.clear();
    std::optional<ErrorSeen> seen;
    post({.onError = recordError(seen)});
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->code, 1003);
    EXPECT_EQ(seen->message, refused);
    EXPECT_EQ(ui.toasts, QStringList{refused});
  }
  // Up to the limit is an answer as any other.
  pointAt(server.baseUrl());
  // Exactly 1 MB passes, so the limit is the largest size allowed, not the first one refused.
  server.on("api/a/b.do", Reply::json(envelopeOf(1024 * 1024)));
  bool succeeded = false;
  post({.onSuccessData = [&](const BaseEntity<Store>& e) { succeeded = e.isSuccess(); }});
  EXPECT_TRUE(succeeded);
  // 0 brings the default back. The limit belongs to the process, so 1 MB would otherwise hold in
  // the tests that follow.
  setMaxAnswerBytes(0);
  EXPECT_EQ(maxAnswerBytes(), kDefaultMaxAnswerMb * 1024 * 1024);
}

TEST_F(DioTest, CancelledRequestIsSilent) {
  server.on("api/a/b.do", Reply::never());
  CancelToken token;
  std::optional<ErrorSeen> seen;
  // The request gets the token by pointer, so the token has to live until the task has finished.
  auto task = dio().requestNetwork<Store>(QStringLiteral("api/a/b.do"),
                                          {.cancelToken = &token, .onError = recordError(seen)});
  // Only once the server has the request does cancelling hit one under way. Earlier, this would
  // test the case below instead.
  ASSERT_TRUE(server.waitForRequests(1));
  token.cancel();
  // A cancelled request returns no error and calls nothing, so the caller must ask the token if it
  // needs to know.
  EXPECT_FALSE(QCoro::waitFor(task));
  EXPECT_FALSE(seen);
  EXPECT_TRUE(ui.calls.isEmpty());

  // A token cancelled beforehand stops the request before it is sent.
  server.clearRequests();
  bool called = false;
  dio().asyncRequestNetwork<Store>(QStringLiteral("api/a/b.do"), [&](auto&) { called = true; },
                                   {.cancelToken = &token, .onError = [&](int, const QString&) { called = true; }});
  // There is no event to wait for when nothing should happen. Running the pending events gives a
  // request sent by mistake the chance to show up in the count.
  test::drainEvents();
  EXPECT_EQ(server.count(), 0);
  EXPECT_FALSE(called);
  EXPECT_TRUE(ui.calls.isEmpty());
}

TEST_F(DioTest, WithoutErrorDisplayServerFailuresStillCallOnErrorAndTransferFailuresAreReturned) {
  server.on("api/a/b.do", Reply::json(R"({"code":9004,"result":"无数据"})"));
  std::optional<ErrorSeen> seen;
  // showError false silences the dialog only; a failure that the server reports still reaches
  // onError.
  EXPECT_FALSE(post({.onError = recordError(seen), .showError = false}));
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->code, 9004);
  EXPECT_TRUE(ui.calls.isEmpty());

  seen.reset();
  server.on("api/a/b.do", Reply::close());
  // A transfer failure takes the other way: onError stays silent and the error is the return
  // value. A caller that switches the display off has to look at both.
  const std::optional<NetError> failed = post({.onError = recordError(seen), .showError = false});
  ASSERT_TRUE(failed);
  EXPECT_EQ(failed->code, 1002);
  EXPECT_FALSE(seen);
  EXPECT_TRUE(ui.calls.isEmpty());
}

TEST_F(DioTest, SingleRequestLeavesTheJudgingToTheCaller) {
  server.on("api/auth/getbylogin.do", Reply::json(R"({"code":500,"result":"无此账号"})"));
  auto r = QCoro::waitFor(dio().singleRequest<Json>(Method::post, QStringLiteral("api/auth/getbylogin.do"),
                                                    nullptr, Json{{"login", "13800000000"}}));
  // ok() only says that an envelope arrived. Its code is 500, and nothing is shown until the
  // caller passes it to onError.
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.value().code, 500);
  EXPECT_EQ(server.last().field("login"), QStringLiteral("13800000000"));
  EXPECT_TRUE(ui.calls.isEmpty());
  DioUtils::onError(r.value());
  EXPECT_EQ(ui.toasts, QStringList{QStringLiteral("无此账号")});

  BaseEntity<Json> noCode;
  // At 600 characters this text would open the tip dialog if it were used. With no code it is
  // ignored, the general message appears as a toast, and onError writes 9999 into the envelope it
  // was given.
  noCode.result = QString(600, QChar('x'));
  DioUtils::onError(noCode);
  EXPECT_EQ(noCode.code, 9999);
  EXPECT_EQ(ui.toasts.last(), QStringLiteral("未知异常"));
}

TEST_F(DioTest, StoreLoginAnswerIsAPlainObject) {
  // Replies set with onNext are used up in order, one for each request: first the object, then the
  // empty body.
  server.onNext("api/auth/login.do", Reply::json(R"({"code":200,"result":"登录成功","role":"BOSS"})"));
  server.onNext("api/auth/login.do", Reply::json(""));
  FormData form;
  form.add(QStringLiteral("console"), QStringLiteral("PC-NEW"));
  auto r = QCoro::waitFor(dio().post(nullptr, form));
  ASSERT_TRUE(r.ok());
  ASSERT_TRUE(r.value());
  EXPECT_EQ((*r.value())["role"], "BOSS");
  EXPECT_EQ(server.last().field("console"), QStringLiteral("PC-NEW"));
  auto empty = QCoro::waitFor(dio().post(nullptr, FormData()));
  ASSERT_TRUE(empty.ok());
  // An empty body is a success without an object, not a parse error as it is for an envelope.
  // Callers have to check the inner value before they read it.
  EXPECT_FALSE(empty.value());
}

// --- exports ---

TEST_F(DioTest, StreamAnswers) {
  // The content holds zero bytes, so it would be cut if it were handled as a C string on the way.
  const QByteArray xls = QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(100, '\0');
  // Two levels: the outer one tells whether the callback ran, the inner one whether it was given
  // bytes.
  std::optional<std::optional<QByteArray>> got;
  std::optional<ErrorSeen> seen;
  auto run = [&](const Reply& reply) {
    server.on("api/export.do", reply);
    got.reset();
    // With a value left from the run before, the wait below would end before the new answer is
    // there.
    seen.reset();
    dio().asyncRequestNetworkWithStream(
        QStringLiteral("api/export.do"), nullptr, recordError(seen),
        [&](const std::optional<QByteArray>& bytes) { got = bytes; }, Json{{"page", -1}});
    ASSERT_TRUE(test::waitFor([&] { return got || seen; }));
  };
  run(Reply::bytes(xls));
  ASSERT_TRUE(got && *got);
  EXPECT_EQ(**got, xls);

  run(Reply::json(kOk));
  ASSERT_TRUE(got);
  // A success envelope in place of a file runs the callback with no bytes and is not an error.
  EXPECT_FALSE(*got);

  run(Reply::json(R"({"code":500,"result":"x"})"));
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->code, 500);
  EXPECT_EQ(seen->message, QStringLiteral("x"));

  run(Reply::bytes("not found", "text/plain", 404));
  ASSERT_TRUE(seen);
  // The body is neither a file to hand over nor an envelope, so the HTTP status becomes the error
  // code.
  EXPECT_EQ(seen->code, 404);
}

TEST_F(DioTest, MediaDownloadHandsOverTheWholeResult) {
  // The call below names no path. The reply has to be set where the helper asks on its own.
  server.on("api/wx/media.do", Reply::bytes(QByteArray::fromHex("D0CF11E0A1"), "application/octet-stream", 200));
  std::optional<StreamResult> got;
  dio().asyncRequestNetworkWithStreamBackWhole(nullptr, {}, [&](const StreamResult& r) { got = r; }, Json{});
  ASSERT_TRUE(test::waitFor([&] { return got.has_value(); }));
  EXPECT_EQ(got->code, 200);
  EXPECT_EQ(got->data, QByteArray::fromHex("D0CF11E0A1"));
}

// --- plain GETs ---

TEST_F(DioTest, NormalRequestIsAPlainGet) {
  SpUtilHelper::setToken(QStringLiteral("tk"));
  server.on("help.json", Reply::json(R"({"a":1})"));
  Json got;
  // Takes a full address, and the call is static: the store client with its interceptor is not
  // involved. This is why the storeid header is missing below although the store settings are in
  // place.
  auto failed = QCoro::waitFor(DioUtils::normalRequest(server.baseUrl(QStringLiteral("/help.json?time=1")),
                                                       [&](const Json& j) { got = j; }));
  EXPECT_FALSE(failed);
  EXPECT_EQ(got["a"], 1);
  EXPECT_EQ(server.last().method, "GET");
  EXPECT_EQ(server.last().query, QStringLiteral("time=1"));
  EXPECT_FALSE(server.last().hasHeader("storeid"));

  std::optional<ErrorSeen> seen;
  // Valid JSON, but a list where an object is needed. This is reported as -1, not with the 1001 of
  // the envelope.
  server.on("bad.json", Reply::json("[1]"));
  QCoro::waitFor(DioUtils::normalRequest(server.baseUrl(QStringLiteral("/bad.json")), [](const Json&) {},
                                         nullptr, recordError(seen)));
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->code, -1);

  // No reply is set for this path. Without an onError callback, the returned error is what tells
  // the caller.
  auto notFound = QCoro::waitFor(DioUtils::normalRequest(server.baseUrl(QStringLiteral("/none")), [](const Json&) {}));
  ASSERT_TRUE(notFound);
  EXPECT_EQ(notFound->code, 9999);
}

TEST_F(DioTest, NormalRequestWithResponseGivesBytesOrDataEmpty) {
  server.on("qr.png", Reply::bytes("PNG"));
  server.on("empty.png", Reply::bytes(""));
  QByteArray got;
  std::optional<ErrorSeen> seen;
  QCoro::waitFor(DioUtils::normalRequestWithResponse(server.baseUrl(QStringLiteral("/qr.png")), recordError(seen),
                                                     [&](const QByteArray& b) { got = b; }));
  EXPECT_EQ(got, "PNG");
  // The request itself succeeds, but an empty body counts as missing data and goes to onError.
  QCoro::waitFor(DioUtils::normalRequestWithResponse(server.baseUrl(QStringLiteral("/empty.png")), recordError(seen),
                                                     [&](const QByteArray&) {}));
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->code, 9002);
  EXPECT_EQ(seen->message, QStringLiteral("数据为空！"));
}

// --- configuration ---

TEST_F(DioTest, StoreAddressMustBeHttpsOrLoopback) {
  // Plain http is accepted for loopback hosts only, by number, by name and in IPv6 form. An
  // address without a scheme or host, or with another scheme, is refused.
  struct Case {
    const char* url;
    bool ok;
  } cases[] = {
      {"https://store.example.com/zelto/", true}, {"http://127.0.0.1:8080/", true},
      {"http://localhost/x/", true},              {"http://[::1]:81/", true},
      {"http://store.example.com/", false},       {"ftp://store.example.com/", false},
      {"api/relative/", false},                   {"", false},
      {"javascript:alert(1)", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(isAcceptableServerUrl(QString::fromLatin1(c.url)), c.ok) << c.url;
    DioConfig cfg;
    cfg.baseUrl = QString::fromLatin1(c.url);
    // configDio has to judge as the check does and report a refusal in its result, which pointAt
    // relies on.
    EXPECT_EQ(configDio(cfg), c.ok) << c.url;
  }
  // The five addresses after [::1]:81 were refused, and the last accepted one still stands: a
  // refused configuration changes nothing.
  EXPECT_EQ(storeBaseUrl(), QStringLiteral("http://[::1]:81/"));
}

TEST_F(DioTest, ARebuiltClientLeavesRequestsUnderWayOnTheOldOne) {
  test::FakeHttpServer other;
  // The delay keeps the first request open while the client is replaced. An answer at once could
  // arrive before the switch and prove nothing.
  server.on("api/a/b.do", Reply::json(kOk).delayed(100));
  other.on("api/a/b.do", Reply::json(R"({"code":200,"result":"other"})"));
  QString first;
  auto task = dio().requestNetwork<Store>(QStringLiteral("api/a/b.do"),
                                          {.onSuccessData = [&](auto& e) { first = e.result; }});
  // Refreshes the client while task is still waiting. Its request must finish with the server it
  // was sent to and still reach its callback.
  pointAt(other.baseUrl());
  QString second;
  post({.onSuccessData = [&](auto& e) { second = e.result; }});
  QCoro::waitFor(task);
  EXPECT_EQ(first, QStringLiteral("ok"));
  EXPECT_EQ(second, QStringLiteral("other"));
}

// --- the console log ---

TEST_F(DioTest, LogHoldsNoPasswordAndNoToken) {
  // Set up before the request, since only what is logged from here on is captured.
  test::LogCapture log;
  SpUtilHelper::setToken(QStringLiteral("tok-123456"));
  server.on("api/a/b.do",
            Reply::json(R"({"code":200,"result":"ok","object":{"token":"tok-123456","secret":"s3cr3t","aes":"k3y","name":"n"}})"));
  post({.params = Json{{"passwd", "pw123"}, {"newPassword", "pw456"}, {"login", "138"}}});
  // The fake server's own request dump (Qt's HTTP server log) is not the client's log.
  QStringList clientLines;
  for (const QString& l : log.lines())
    if (!l.startsWith(QLatin1String("Request: QHttpServerRequest"))) clientLines << l;
  const QString all = clientLines.join(QLatin1Char('\n'));
  // These two show that the request was logged at all. Without them, an empty log would pass the
  // checks for absent secrets.
  EXPECT_TRUE(all.contains(QStringLiteral("url:api/a/b.do")));
  EXPECT_TRUE(all.contains(QStringLiteral("138")));
  for (const char* secret : {"pw123", "pw456", "tok-123456", "s3cr3t", "k3y"})
    EXPECT_FALSE(all.contains(QString::fromLatin1(secret))) << secret;
  // Masking takes out single values: a harmless field beside them stays readable.
  EXPECT_TRUE(all.contains(QStringLiteral("\"name\":\"n\"")));
}

TEST(NetLogTest, TheCodeThatMakesAnAccountantsLoginIsMaskedThereOnly) {
  test::LogCapture log;
  NetLog::logRequest(QStringLiteral("api/employee/addaccounting.do"),
                     Json{{"password", "e14fcd72fc01736928c70c08a0328de5"}, {"code", "4711"}, {"name", "钱会计"}});
  // The same key at another endpoint stays readable, so the endpoint is part of the decision and
  // the key alone does not cause masking.
  NetLog::logRequest(QStringLiteral("api/a/b.do"), Json{{"code", "9922"}});
  const QString all = log.lines().join(QLatin1Char('\n'));
  for (const char* secret : {"e14fcd72fc01736928c70c08a0328de5", "4711"})
    EXPECT_FALSE(all.contains(QString::fromLatin1(secret))) << secret;
  EXPECT_TRUE(all.contains(QStringLiteral("钱会计")));
  EXPECT_TRUE(all.contains(QStringLiteral("9922")));
}

TEST(NetLogTest, TheCodesThatProveAnAccountsOwnerAreMasked) {
  struct Case {
    const char* endpoint;
    Json params;
  };
  // Each endpoint needs its own case because masking of these codes depends on the endpoint. The
  // keys differ as well: code in one, code1 and code2 in the others.
  const Case cases[] = {
      {"api/auth/reset.do", {{"login", "13800138000"}, {"code", "4711"}, {"password", "e14fcd72fc01736928c70c08a0328de5"}}},
      {"api/auth/setemergency.do", {{"code1", "4711"}, {"code2", "4712"}, {"phone", "13900139001"}}},
      {"api/auth/changePhone.do", {{"code1", "4711"}, {"code2", "4712"}, {"phone", "13900139001"}}},
  };
  for (const Case& c : cases) {
    test::LogCapture log;
    NetLog::logRequest(QString::fromLatin1(c.endpoint), c.params);
    const QString all = log.lines().join(QLatin1Char('\n'));
    for (const char* secret : {"4711", "4712", "e14fcd72fc01736928c70c08a0328de5"})
      EXPECT_FALSE(all.contains(QString::fromLatin1(secret))) << c.endpoint << " " << secret;
    // Asks only for the first two digits of the phone number, so it leaves open how much of the
    // rest the log shows.
    EXPECT_TRUE(all.contains(QStringLiteral("13"))) << c.endpoint;
  }
}

TEST(NetLogTest, MaskingOfAnswersThatAreNoJson) {
  // The text breaks off, so it cannot be parsed and has to be masked as plain text. The key is
  // spelled passWord, which shows that capitals make no difference.
  const QString text = QStringLiteral(R"({"token":"abc","x":1,"passWord":"p", broken)");
  const QString m = NetLog::maskedAnswer(text);
  EXPECT_FALSE(m.contains(QStringLiteral("abc")));
  EXPECT_FALSE(m.contains(QStringLiteral("\"p\"")));
  EXPECT_TRUE(m.contains(QStringLiteral("\"x\":1")));
}

TEST(NetLogTest, TheDebtPhraseOptionIsMaskedInSavesAndAnswers) {
  // A save sends its options as JSON text in one form field; an answer lists them as records.
  const Json params = {{"option", R"([{"key":"debt_command_value","value":"abc","cloudId":null},)"
                                  R"({"key":"enable_debt_command","value":"true","cloudId":null}])"}};
  const QString sent = toQString(dumpJson(NetLog::masked(params)));
  EXPECT_FALSE(sent.contains(QStringLiteral("abc")));
  EXPECT_TRUE(sent.contains(QStringLiteral("enable_debt_command")));
  EXPECT_TRUE(sent.contains(QStringLiteral("true")));

  const QString answer = NetLog::maskedAnswer(QStringLiteral(
      R"({"code":200,"items":[{"key":"debt_command_value","value":"abc"},{"key":"print_setting_address","value":"abc路"}]})"));
  // The quotes belong to the search: the other option's value starts with the same three letters
  // and must not count as a find.
  EXPECT_FALSE(answer.contains(QStringLiteral("\"abc\"")));
  EXPECT_TRUE(answer.contains(QStringLiteral("abc路")));  // other options stay readable
  // Text that is not an option list is left alone.
  EXPECT_EQ(NetLog::masked(Json("debt_command_value")), Json(NetLog::kMask.toStdString()));
  EXPECT_EQ(NetLog::masked(Json("plain")), Json("plain"));
}

TEST(NetLogTest, AnIdentityCardNumberIsMaskedAlsoInsideARecordSentAsText) {
  // applicant is a record written as text, so its identity key can only be found by reading that
  // text. The name in the same record has to survive.
  const Json params = {{"storeid", 3},
                       {"applicant", R"({"id":null,"name":"黄小梅","identity":"310101199001011234","remark":""})"}};
  const QString sent = toQString(dumpJson(NetLog::masked(params)));
  EXPECT_FALSE(sent.contains(QStringLiteral("310101199001011234")));
  EXPECT_TRUE(sent.contains(QStringLiteral("黄小梅")));
  const QString answer =
      NetLog::maskedAnswer(QStringLiteral(R"({"code":200,"object":{"identity":"310101199001011234"}})"));
  EXPECT_FALSE(answer.contains(QStringLiteral("310101199001011234")));
}

TEST(RequestDeadlineTest, TheSettingGivesTheDeadlineOfTheStoreClientsOnly) {
  struct Case {
    const char* env;
    int ms;
  };
  // The setting is in seconds and the result in milliseconds: "5" gives 5000. "0" is kept as 0,
  // while an unset, unreadable or negative value gives the default of 120000.
  for (const Case& c : {Case{nullptr, 120000}, Case{"5", 5000}, Case{"0", 0}, Case{"abc", 120000},
                        Case{"-3", 120000}}) {
    SCOPED_TRACE(c.env ? c.env : "unset");
    if (c.env) qputenv("TALLORA_REQUEST_DEADLINE", c.env);
    else qunsetenv("TALLORA_REQUEST_DEADLINE");
    EXPECT_EQ(requestDeadlineSetting(), c.ms);
    // configDio carries the setting over into the timeouts, so a changed variable takes effect
    // with the next configuration.
    ASSERT_TRUE(configDio(DioConfig{}));
    EXPECT_EQ(dioTimeouts().totalMs, c.ms);
  }
  // The variable and the timeouts both outlive the test, so the one is removed and the other
  // configured again.
  qunsetenv("TALLORA_REQUEST_DEADLINE");
  ASSERT_TRUE(configDio(DioConfig{}));
  // The plain clients (update downloads among them) keep no deadline: they show progress
  // and can be cancelled.
  const HttpClient plain(QString(), std::nullopt, InterceptorList{});
  // The store's deadline stands at its default at this moment, so the 0 shows that a plain client
  // does not take it over.
  EXPECT_EQ(plain.options("GET", QStringLiteral("http://127.0.0.1/x")).timeouts.totalMs, 0);
}
