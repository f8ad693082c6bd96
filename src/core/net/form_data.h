#pragma once

// A multipart/form-data body: text fields and file parts, in the order added.

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

#include "core/entity/json.h"

namespace tallora {

struct FormFile {
  QString fileName;
  QByteArray contentType = "application/octet-stream";
  QByteArray bytes;
};

class FormData {
 public:
  struct Field {
    QString name;
    QString value;
    std::optional<FormFile> file;
  };

  FormData();

  // One text field per parameter holding the value's text; null gives an empty field, a
  // list one field per element under its name, a nested map one field per entry named
  // "outer[inner]". `params` may be null (an empty form).
  static FormData fromParams(const Json& params);

  void add(const QString& name, const QString& value);
  void addFile(const QString& name, FormFile file);
  bool has(const QString& name) const;
  const QList<Field>& fields() const { return fields_; }
  bool isEmpty() const { return fields_.isEmpty(); }

  QByteArray contentType() const;
  QByteArray encode() const;

 private:
  void addValue(const QString& name, const Json& v);

  QList<Field> fields_;
  QByteArray boundary_;
};

}  // namespace tallora
