/*
 * Feeds hand-made content types, bodies and URL queries to the form readers and checks either the
 * fields that come back or the refusal. A result holds a form when the request was read and an
 * error text when it was not, so the tests assert the form before they look into it. Well-formed
 * multipart bodies come from one small builder, while the odd and broken ones are spelled out byte
 * by byte. No server runs and no state is shared, so the tests may run in any order.
 */
#include <gtest/gtest.h>

#include <QUrlQuery>

#include "lib/form_data.h"

using namespace tallora::standin;

namespace {

// Nothing is escaped here, so names must hold no quotes and values no delimiter line of their own.
// One part {"a", "1"} becomes the line "--BOUND", its disposition header, a blank line, "1", and
// then the closing "--BOUND--".
QByteArray multipart(const QList<QPair<QByteArray, QByteArray>>& parts, const QByteArray& boundary = "BOUND") {
  QByteArray body;
  for (const auto& p : parts) {
    body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + p.first + "\"\r\n\r\n" + p.second +
            "\r\n";
  }
  body += "--" + boundary + "--\r\n";
  return body;
}

TEST(FormData, ReadsMultipartFieldsWithTheirBytes) {
  // The value of "lines" holds a line break and, later, the text "--BOUND", but not directly after
  // the break. A reader that searched for the bare boundary would cut the value off at "b".
  const QByteArray body = multipart({{"token", "abc"}, {"criteria", "({alias}.name like '?王?')"},
                                     {"empty", ""}, {"lines", "a\r\nb--BOUNDARY-not"}});
  const FormResult r = parseRequestForm("multipart/form-data; boundary=BOUND", body, QUrlQuery());
  ASSERT_TRUE(r.form) << r.error.toStdString();
  EXPECT_EQ(r.form->text("token"), "abc");
  EXPECT_EQ(r.form->text("criteria"), QStringLiteral("({alias}.name like '?王?')"));
  // An empty value still counts as a sent field; text() alone can't tell it from an absent one,
  // which is what has() is for.
  EXPECT_EQ(r.form->text("empty"), "");
  EXPECT_EQ(r.form->text("lines"), "a\r\nb--BOUNDARY-not");
  EXPECT_FALSE(r.form->has("missing"));
}

TEST(FormData, QuotedBoundaryQuotedNamesAndFileParts) {
  // Several liberties in one body: text before the first delimiter, an escaped quote inside a
  // name, a lower-case header, filename ahead of an unquoted name, and no line break after the
  // closing delimiter.
  const QByteArray body =
      "preamble\r\n--a;b\r\nContent-Disposition: form-data; name=\"x\\\"y\"\r\nContent-Type: text/plain\r\n\r\n1\r\n"
      "--a;b\r\ncontent-disposition: form-data; filename=\"p.png\"; name=file\r\n\r\nPNG\r\n--a;b--";
  // The boundary holds a semicolon, so splitting the header at semicolons without minding the
  // quotes would leave just "a".
  const FormResult r = parseRequestForm("Multipart/Form-Data; boundary=\"a;b\"", body, QUrlQuery());
  ASSERT_TRUE(r.form) << r.error.toStdString();
  ASSERT_EQ(r.form->fields().size(), 2);
  EXPECT_EQ(r.form->fields()[0].name, "x\"y");
  EXPECT_EQ(r.form->fields()[0].contentType, "text/plain");
  EXPECT_FALSE(r.form->fields()[0].isFile);
  EXPECT_EQ(r.form->fields()[1].name, "file");
  EXPECT_TRUE(r.form->fields()[1].isFile);
  EXPECT_EQ(r.form->fields()[1].fileName, "p.png");
  // A part without its own Content-Type reports an empty one; no default is filled in.
  EXPECT_EQ(r.form->fields()[1].contentType, "");
  EXPECT_EQ(r.form->fields()[1].value, "PNG");
}

TEST(FormData, UrlEncodedBodyAndQueryFillInWhatTheBodyLacks) {
  QUrlQuery query;
  query.addQueryItem("token", "same");
  query.addQueryItem("storeid", "2");
  // The token stands in both body and query with the same value, which even the strict reader
  // accepts. "storeid" comes from the query alone, "+" decodes to a space, and "flag" without an
  // equals sign reads as empty text.
  const FormResult r = parseRequestFormOnce("application/x-www-form-urlencoded; charset=UTF-8",
                                            "token=same&name=%E7%8E%8B+%E4%BA%94&flag", query);
  ASSERT_TRUE(r.form);
  EXPECT_EQ(r.form->text("token"), "same");
  EXPECT_EQ(r.form->text("name"), QStringLiteral("王 五"));
  EXPECT_EQ(r.form->text("flag"), "");
  EXPECT_EQ(r.form->integer("storeid"), 2);
  // Text that is no number gives no value rather than 0, so a caller can tell a bad number from a
  // real zero.
  EXPECT_EQ(r.form->integer("name"), std::nullopt);
}

// The servers refuse a field named twice, which the rights check and the handler could
// read differently; the shared reader (the tests' fake server) keeps what the client sent.
TEST(FormData, TheServersRefuseAFieldNamedTwice) {
  const QByteArray form = "application/x-www-form-urlencoded";
  QUrlQuery same, other, twice;
  same.addQueryItem("token", "t");
  other.addQueryItem("role", "BOSS");
  twice.addQueryItem("x", "1");
  twice.addQueryItem("x", "2");
  // The first row passes because the repeated token has one value. The others fail on a name twice
  // in the body, on a role that differs between body and query, and on a name twice in the query
  // alone.
  const struct {
    QByteArray body;
    QUrlQuery query;
    bool read;
  } cases[] = {
      {"token=t&role=MANAGER", same, true},
      {"role=MANAGER&role=BOSS", {}, false},
      {"role=MANAGER", other, false},
      {"token=t", twice, false},
  };
  for (const auto& c : cases) {
    const FormResult r = parseRequestFormOnce(form, c.body, c.query);
    EXPECT_EQ(r.form.has_value(), c.read) << c.body.toStdString();
    if (!c.read) {
      EXPECT_TRUE(r.error.startsWith(QStringLiteral("字段重复："))) << r.error.toStdString();
    }
  }
  const FormResult kept = parseRequestForm(form, "ids=1&ids=2", {});
  ASSERT_TRUE(kept.form);
  EXPECT_EQ(kept.form->fields().size(), 2);
}

TEST(FormData, AnEmptyBodyNeedsNoContentType) {
  QUrlQuery query;
  query.addQueryItem("token", "t");
  // With no body there is nothing to interpret, so the missing content type does no harm; the same
  // empty type with "token=x" as its body is refused in the next test.
  const FormResult r = parseRequestForm({}, {}, query);
  ASSERT_TRUE(r.form);
  EXPECT_EQ(r.form->text("token"), "t");
}

TEST(FormData, MalformedBodiesAreRefusedWithAReason) {
  const QByteArray good = multipart({{"a", "1"}});
  // After the boundary cases come a part that is never closed, headers cut off before the blank
  // line, a part without a name, an unclosed quote, a header without a colon, and junk after the
  // delimiter. The last two rows have a type the reader does not take and no type at all.
  const struct {
    QByteArray contentType;
    QByteArray body;
  } cases[] = {
      {"multipart/form-data", good},                              // no boundary
      {"multipart/form-data; boundary=", good},                   // empty boundary
      {"multipart/form-data; boundary=OTHER", good},              // boundary not in the body
      {"multipart/form-data; boundary=BOUND", "--BOUND\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\n1"},
      {"multipart/form-data; boundary=BOUND", "--BOUND\r\nContent-Disposition: form-data; name=\"a\"\r\n"},
      {"multipart/form-data; boundary=BOUND", "--BOUND\r\nContent-Disposition: form-data\r\n\r\n1\r\n--BOUND--"},
      {"multipart/form-data; boundary=BOUND", "--BOUND\r\nContent-Disposition: form-data; name=\"a\r\n\r\n1\r\n--BOUND--"},
      {"multipart/form-data; boundary=BOUND", "--BOUND\r\nno colon here\r\n\r\n1\r\n--BOUND--"},
      {"multipart/form-data; boundary=BOUND", "--BOUNDjunk"},
      {"text/plain", "token=x"},
      {{}, "token=x"},
  };
  for (const auto& c : cases) {
    const FormResult r = parseRequestForm(c.contentType, c.body, QUrlQuery());
    EXPECT_FALSE(r.form) << c.contentType.constData() << " | " << c.body.constData();
    EXPECT_FALSE(r.error.isEmpty());
  }
}

TEST(FormData, TooManyFieldsAreRefused) {
  QByteArray body;
  // The loop runs up to and including kMaxFormFields, so the body holds one field more than the
  // limit.
  for (int i = 0; i <= kMaxFormFields; ++i) body += "f=" + QByteArray::number(i) + "&";
  EXPECT_FALSE(parseUrlEncoded(body).form);
}

}  // namespace
