#pragma once

// The store server's answers as page tests script them (FakeHttpServer::on(path,
// Reply::json(...))): the envelope the client decodes, in one place.

#include <QByteArray>
#include <QString>

#include "core/entity/json.h"

namespace tallora::test {

inline QByteArray answerText(const Json& envelope) { return QByteArray::fromStdString(dumpJson(envelope)); }

// {"code":200,"result":""} with the object when one is given.
inline QByteArray okAnswer(const Json& object = Json()) {
  Json e{{"code", 200}, {"result", ""}};
  if (!object.is_null()) e["object"] = object;
  return answerText(e);
}

// A list answer of one page: the rows, with a paging block when `page` is given.
inline QByteArray rowsAnswer(const Json& items, int page = 0, bool hasNext = false) {
  Json e{{"code", 200}, {"result", ""}, {"items", items}};
  if (page > 0) e["page"] = Json{{"page", page}, {"hasNext", hasNext}};
  return answerText(e);
}

// A refusal of the server: its code and message.
inline QByteArray failAnswer(int code, const QString& message) {
  return answerText(Json{{"code", code}, {"result", message.toStdString()}});
}

}  // namespace tallora::test
