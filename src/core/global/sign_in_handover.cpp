#include "core/global/sign_in_handover.h"

#include <utility>

namespace tallora::sign_in_handover {

namespace {
QString& handed() {
  static QString password;
  return password;
}
}  // namespace

void hand(QString password) { handed() = std::move(password); }

QString take() {
  QString out = std::exchange(handed(), QString());
  return out;
}

}  // namespace tallora::sign_in_handover
