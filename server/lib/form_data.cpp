#include "lib/form_data.h"

#include <QSet>
#include <QUrlQuery>

#include "lib/checked_math.h"

namespace tallora::standin {

void FormData::add(const QString& name, const QByteArray& value, bool isFile) {
  _fields.append({name, value, isFile, {}, {}});
}

void FormData::add(FormField field) { _fields.append(std::move(field)); }

bool FormData::has(const QString& name) const {
  for (const auto& f : _fields)
    if (f.name == name) return true;
  return false;
}

std::optional<QString> FormData::text(const QString& name) const {
  for (const auto& f : _fields)
    if (f.name == name) return QString::fromUtf8(f.value);
  return std::nullopt;
}

std::optional<qint64> FormData::integer(const QString& name) const {
  const auto t = text(name);
  if (!t) return std::nullopt;
  bool ok = false;
  const qint64 v = t->trimmed().toLongLong(&ok);
  if (!ok || v > kMaxWholeNumber || v < -kMaxWholeNumber) return std::nullopt;
  return v;
}

namespace {

FormResult failed(const QString& why) { return FormResult{std::nullopt, why}; }

// Splits a header value such as `form-data; name="a;b"; filename=x` into its parameters,
// honouring quotes and backslash escapes inside them. The first item is the bare value.
QList<QPair<QByteArray, QByteArray>> headerParams(const QByteArray& value, bool* ok) {
  QList<QPair<QByteArray, QByteArray>> out;
  *ok = true;
  int i = 0;
  const int n = value.size();
  bool first = true;
  while (i < n) {
    while (i < n && (value[i] == ' ' || value[i] == '\t')) ++i;
    QByteArray key;
    while (i < n && value[i] != '=' && value[i] != ';') key.append(value[i++]);
    key = key.trimmed();
    QByteArray val;
    if (i < n && value[i] == '=') {
      ++i;
      while (i < n && (value[i] == ' ' || value[i] == '\t')) ++i;
      if (i < n && value[i] == '"') {
        ++i;
        bool closed = false;
        while (i < n) {
          const char c = value[i++];
          if (c == '\\' && i < n) {
            val.append(value[i++]);
          } else if (c == '"') {
            closed = true;
            break;
          } else {
            val.append(c);
          }
        }
        if (!closed) {
          *ok = false;
          return out;
        }
        while (i < n && value[i] != ';') ++i;
      } else {
        while (i < n && value[i] != ';') val.append(value[i++]);
        val = val.trimmed();
      }
    }
    if (i < n && value[i] == ';') ++i;
    if (first) {
      out.append({key.toLower(), {}});
      first = false;
    } else if (!key.isEmpty()) {
      out.append({key.toLower(), val});
    }
  }
  return out;
}

QByteArray paramOf(const QList<QPair<QByteArray, QByteArray>>& params, const QByteArray& key,
                   bool* found) {
  for (int i = 1; i < params.size(); ++i) {
    if (params[i].first == key) {
      *found = true;
      return params[i].second;
    }
  }
  *found = false;
  return {};
}

}  // namespace

FormResult parseMultipart(const QByteArray& boundary, const QByteArray& body) {
  if (boundary.isEmpty() || boundary.size() > 200) return failed(QStringLiteral("表单分隔符无效"));
  const QByteArray dash = "--" + boundary;
  const QByteArray delimiter = "\r\n" + dash;

  FormData form;
  qsizetype pos;
  if (body.startsWith(dash)) {
    pos = dash.size();
  } else {
    const qsizetype at = body.indexOf(delimiter);
    if (at < 0) return failed(QStringLiteral("表单缺少分隔符"));
    pos = at + delimiter.size();
  }

  for (;;) {
    // After a delimiter: "--" closes the body, otherwise optional blanks and a line end.
    if (body.mid(pos, 2) == "--") return FormResult{form, {}};
    while (pos < body.size() && (body[pos] == ' ' || body[pos] == '\t')) ++pos;
    if (body.mid(pos, 2) != "\r\n") return failed(QStringLiteral("表单格式错误"));
    pos += 2;

    const qsizetype headerEnd = body.indexOf("\r\n\r\n", pos);
    if (headerEnd < 0) return failed(QStringLiteral("表单段缺少头部"));
    const QList<QByteArray> headerLines = body.mid(pos, headerEnd - pos).split('\n');
    const qsizetype contentStart = headerEnd + 4;
    const qsizetype next = body.indexOf(delimiter, contentStart - 2);
    if (next < 0) return failed(QStringLiteral("表单没有结束分隔符"));
    // A part with an empty body puts the delimiter right after the blank line.
    const qsizetype contentEnd = next < contentStart ? contentStart : next;

    QByteArray name;
    bool haveName = false;
    FormField field;
    for (QByteArray line : headerLines) {
      line = line.trimmed();
      if (line.isEmpty()) continue;
      const qsizetype colon = line.indexOf(':');
      if (colon <= 0) return failed(QStringLiteral("表单段头部格式错误"));
      const QByteArray key = line.left(colon).trimmed().toLower();
      if (key == "content-type") {
        field.contentType = line.mid(colon + 1).trimmed();
        continue;
      }
      if (key != "content-disposition") continue;
      bool ok = false;
      const auto params = headerParams(line.mid(colon + 1), &ok);
      if (!ok || params.isEmpty() || params[0].first != "form-data")
        return failed(QStringLiteral("表单段头部格式错误"));
      name = paramOf(params, "name", &haveName);
      field.fileName = QString::fromUtf8(paramOf(params, "filename", &field.isFile));
    }
    if (!haveName) return failed(QStringLiteral("表单段缺少字段名"));
    if (form.fields().size() >= kMaxFormFields) return failed(QStringLiteral("表单字段过多"));
    field.name = QString::fromUtf8(name);
    field.value = body.mid(contentStart, contentEnd - contentStart);
    form.add(std::move(field));
    pos = next + delimiter.size();
  }
}

FormResult parseUrlEncoded(const QByteArray& body) {
  FormData form;
  // Pair by pair, counting as it goes: a body of a million "a&" costs no more than its own
  // bytes before it is refused.
  qsizetype start = 0;
  while (start <= body.size()) {
    qsizetype end = body.indexOf('&', start);
    if (end < 0) end = body.size();
    const QByteArrayView pair(body.constData() + start, end - start);
    start = end + 1;
    if (pair.isEmpty()) continue;
    if (form.fields().size() >= kMaxFormFields) return failed(QStringLiteral("表单字段过多"));
    const qsizetype eq = pair.indexOf('=');
    QByteArray key = (eq < 0 ? pair : pair.first(eq)).toByteArray();
    QByteArray value = eq < 0 ? QByteArray() : pair.sliced(eq + 1).toByteArray();
    key.replace('+', ' ');
    value.replace('+', ' ');
    form.add(QString::fromUtf8(QByteArray::fromPercentEncoding(key)), QByteArray::fromPercentEncoding(value));
  }
  return FormResult{form, {}};
}

FormResult parseRequestForm(const QByteArray& contentType, const QByteArray& body,
                            const QUrlQuery& query) {
  FormResult result{FormData{}, {}};
  if (!body.isEmpty()) {
    bool ok = false;
    const auto params = headerParams(contentType, &ok);
    const QByteArray mime = ok && !params.isEmpty() ? params[0].first : QByteArray();
    if (mime == "multipart/form-data") {
      bool found = false;
      const QByteArray boundary = paramOf(params, "boundary", &found);
      if (!found) return failed(QStringLiteral("表单缺少分隔符"));
      result = parseMultipart(boundary, body);
    } else if (mime == "application/x-www-form-urlencoded") {
      result = parseUrlEncoded(body);
    } else {
      return failed(QStringLiteral("不支持的请求格式"));
    }
    if (!result.form) return result;
  }
  for (const auto& item : query.queryItems(QUrl::FullyDecoded)) {
    if (result.form->has(item.first)) continue;
    if (result.form->fields().size() >= kMaxFormFields) return failed(QStringLiteral("表单字段过多"));
    result.form->add(item.first, item.second.toUtf8());
  }
  return result;
}

FormResult parseRequestFormOnce(const QByteArray& contentType, const QByteArray& body, const QUrlQuery& query) {
  // A field named twice could be read one way by the rights check and another by the
  // handler: it is refused. The query may repeat a body field with the same value (the
  // client sends its session in both).
  FormResult result = parseRequestForm(contentType, body, QUrlQuery());
  if (!result.form) return result;
  QSet<QString> seen;
  for (const FormField& f : result.form->fields()) {
    if (seen.contains(f.name)) return failed(QStringLiteral("字段重复：") + f.name.left(64));
    seen.insert(f.name);
  }
  QSet<QString> inQuery;
  for (const auto& item : query.queryItems(QUrl::FullyDecoded)) {
    if (inQuery.contains(item.first)) return failed(QStringLiteral("字段重复：") + item.first.left(64));
    inQuery.insert(item.first);
    if (seen.contains(item.first)) {
      if (result.form->text(item.first) != item.second)
        return failed(QStringLiteral("字段重复：") + item.first.left(64));
      continue;
    }
    if (result.form->fields().size() >= kMaxFormFields) return failed(QStringLiteral("表单字段过多"));
    result.form->add(item.first, item.second.toUtf8());
  }
  return result;
}

}  // namespace tallora::standin
