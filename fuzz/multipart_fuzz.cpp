// The stand-in's multipart reader: the first line of the input is the boundary, the rest
// the body.

#include <QByteArray>
#include <cstdint>

#include "lib/form_data.h"

using namespace tallora::standin;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const qsizetype eol = input.indexOf('\n');
  const QByteArray boundary = eol < 0 ? input : input.left(eol);
  const QByteArray body = eol < 0 ? QByteArray() : input.mid(eol + 1);
  const FormResult r = parseMultipart(boundary, body);
  if (r.form)
    for (const FormField& f : r.form->fields()) r.form->integer(f.name);
  return 0;
}
