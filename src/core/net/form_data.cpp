/*
 * Builds a multipart/form-data request body from JSON parameters, text values and files.
 * Parameters are flattened into one ordered field list, which encode() writes out part by part.
 * The boundary is drawn once, in the constructor, so the header from contentType() matches the
 * body only when both come from the same form.
 */
#include "core/net/form_data.h"

#include <QRandomGenerator>

#include "core/entity/json_convert.h"

namespace tallora {

namespace {

// Quotes and line breaks would end the header value early.
QByteArray headerSafe(const QString& s) {
  QByteArray b = s.toUtf8();
  b.replace('"', "%22");
  b.replace('\r', "%0D");
  b.replace('\n', "%0A");
  return b;
}

}  // namespace

FormData::FormData() {
  boundary_ = "--tallora-boundary-" + QByteArray::number(QRandomGenerator::global()->generate64(), 16);
}

FormData FormData::fromParams(const Json& params) {
  FormData f;
  if (params.is_object()) {
    for (auto it = params.begin(); it != params.end(); ++it) f.addValue(toQString(it.key()), it.value());
  }
  return f;
}

void FormData::addValue(const QString& name, const Json& v) {
  if (v.is_null()) {
    add(name, QString());
  } else if (v.is_array()) {
    // Recursion flattens nested values: {"a": {"b": [1, 2]}} gives two fields, both named a[b]. An
    // empty list or map adds no field at all, unlike null.
    for (const auto& el : v) addValue(name, el);
  } else if (v.is_object()) {
    for (auto it = v.begin(); it != v.end(); ++it)
      addValue(name + QLatin1Char('[') + toQString(it.key()) + QLatin1Char(']'), it.value());
  } else {
    add(name, json_detail::textForm(v));
  }
}

void FormData::add(const QString& name, const QString& value) { fields_.push_back({name, value, {}}); }

void FormData::addFile(const QString& name, FormFile file) {
  fields_.push_back({name, QString(), std::move(file)});
}

bool FormData::has(const QString& name) const {
  for (const auto& f : fields_)
    if (f.name == name) return true;
  return false;
}

QByteArray FormData::contentType() const { return "multipart/form-data; boundary=" + boundary_; }

QByteArray FormData::encode() const {
  QByteArray out;
  for (const auto& f : fields_) {
    out += "--" + boundary_ + "\r\n";
    out += "content-disposition: form-data; name=\"" + headerSafe(f.name) + "\"";
    if (f.file) {
      out += "; filename=\"" + headerSafe(f.file->fileName) + "\"\r\n";
      out += "content-type: " + f.file->contentType + "\r\n\r\n";
      // File bytes go in unchanged, so binary content survives. The line break added after them
      // belongs to the next delimiter, not to the file.
      out += f.file->bytes;
    } else {
      out += "\r\n\r\n";
      out += f.value.toUtf8();
    }
    out += "\r\n";
  }
  // The trailing dashes mark the end of the body; a form without fields consists of this line
  // alone.
  out += "--" + boundary_ + "--\r\n";
  return out;
}

}  // namespace tallora
