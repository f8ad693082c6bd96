#pragma once

// The fields of one request: a multipart or url-encoded body plus the query string.

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

class QUrlQuery;

namespace tallora::standin {

struct FormField {
  QString name;
  QByteArray value;
  bool isFile = false;     // the part named a file name, even an empty one
  QString fileName;        // that file name
  QByteArray contentType;  // the part's own Content-Type; empty when it sent none
};

class FormData {
 public:
  void add(const QString& name, const QByteArray& value, bool isFile = false);
  void add(FormField field);

  bool has(const QString& name) const;
  // The first field of that name as UTF-8 text.
  std::optional<QString> text(const QString& name) const;
  // The first field of that name read as a decimal integer; nothing when absent or not one.
  std::optional<qint64> integer(const QString& name) const;
  const QList<FormField>& fields() const { return _fields; }

 private:
  QList<FormField> _fields;
};

struct FormResult {
  std::optional<FormData> form;
  QString error;  // why the body could not be read, when `form` is empty
};

// Limits that keep a hostile body from costing more than a small copy of itself.
constexpr int kMaxFormFields = 2000;

// Reads the body by its Content-Type (multipart/form-data with its boundary, or
// application/x-www-form-urlencoded; an empty body needs none), then appends the query
// parameters whose names the body does not already carry.
FormResult parseRequestForm(const QByteArray& contentType, const QByteArray& body,
                            const QUrlQuery& query);
// The servers' reading of a request: the same, but a field named twice in the body or in
// the query, or in both with two values, refuses it ("字段重复").
FormResult parseRequestFormOnce(const QByteArray& contentType, const QByteArray& body, const QUrlQuery& query);

FormResult parseMultipart(const QByteArray& boundary, const QByteArray& body);
FormResult parseUrlEncoded(const QByteArray& body);

}  // namespace tallora::standin
