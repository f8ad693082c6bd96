#include "support/fake_record_context.h"

namespace tallora::test {

namespace {
QString latin(std::string_view s) {
  return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}
}  // namespace

FakeRecordContext::~FakeRecordContext() {
  if (previous_) RecordContext::set(previous_);
}

FakeRecordContext& FakeRecordContext::install() {
  if (!previous_) previous_ = &RecordContext::instance();
  RecordContext::set(this);
  return *this;
}

bool FakeRecordContext::hasAuth(std::string_view code) const { return rights.contains(latin(code)); }

bool FakeRecordContext::customerDisplay(std::string_view key) const {
  return display.value(latin(key), true);
}

qint64 FakeRecordContext::intOption(std::string_view key) const {
  return options.value(latin(key), 0);
}

bool FakeRecordContext::boolOption(std::string_view key) const {
  return onOptions.contains(latin(key));
}

QString FakeRecordContext::findStoreNameById(qint64 id, const QString& defaultName) const {
  return storeNames.value(id, defaultName);
}

std::optional<QString> FakeRecordContext::findGoodNameById(qint64 id) const {
  if (!goodNames.contains(id)) return std::nullopt;
  return goodNames.value(id);
}

std::optional<QString> FakeRecordContext::findPaymentName(qint64 id) const {
  if (!paymentNames.contains(id)) return std::nullopt;
  return paymentNames.value(id);
}

std::optional<PaymentEntity> FakeRecordContext::findPayment(qint64 id) const {
  for (auto it = payments.crbegin(); it != payments.crend(); ++it)
    if (it->id == id) return *it;
  return std::nullopt;
}

}  // namespace tallora::test
