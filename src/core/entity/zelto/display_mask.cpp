#include "core/entity/zelto/display_mask.h"

#include "core/entity/zelto/record_context.h"

namespace tallora {

QString DisplayMask::masked(const QString& text) {
  const qsizetype n = text.size();
  if (n <= 3) return QString(n, QLatin1Char('*'));
  const qsizetype from = n >= 8 ? 3 : 0;
  return text.left(from) + QStringLiteral("****") + text.right(4);
}

QString DisplayMask::cardNumber(const QString& serial) {
  return RecordContext::instance().hasAuth("c_serial") ? serial : masked(serial);
}

QString DisplayMask::memberPhone(const QString& tel) {
  return RecordContext::instance().hasAuth("c_tel") ? tel : masked(tel);
}

bool DisplayMask::memberPhoneListed() { return RecordContext::instance().hasAuth("cqp"); }

bool DisplayMask::reservationPhoneVisible() {
  return RecordContext::instance().hasAuth("show_res_phone");
}

QString DisplayMask::reservationPhone(const QString& tel) {
  return reservationPhoneVisible() ? tel : QString();
}

bool DisplayMask::commissionVisible() {
  const RecordContext& c = RecordContext::instance();
  return c.canSeeCommission() || c.isBoss();
}

}  // namespace tallora
