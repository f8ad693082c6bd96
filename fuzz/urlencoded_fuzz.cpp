// The stand-in's url-encoded form reader, and the whole request form by content type.

#include <QByteArray>
#include <QUrlQuery>
#include <cstdint>

#include "lib/form_data.h"

using namespace tallora::standin;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray body(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const FormResult r = parseUrlEncoded(body);
  if (r.form)
    for (const FormField& f : r.form->fields()) r.form->integer(f.name);
  // The same bytes as a query string next to an empty body.
  parseRequestForm("application/x-www-form-urlencoded", {}, QUrlQuery(QString::fromUtf8(body)));
  return 0;
}
