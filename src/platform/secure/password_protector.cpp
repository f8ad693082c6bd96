#include "platform/secure/password_protector.h"

#include <QHash>
#include <QLoggingCategory>
#include <QTimer>

#include "platform/modules/program_module.h"
#include "platform/secure/keychain_module.h"

namespace tallora {

Q_LOGGING_CATEGORY(lcSecure, "tallora.platform.secure")

namespace {

PasswordProtector* g_protector = nullptr;

const QString kService = QStringLiteral("Tallora");
const QString kEntry = QStringLiteral("login_password");
const QByteArray kRefPrefix = QByteArrayLiteral("keychain:");

class KeychainPasswordProtector : public PasswordProtector {
 public:
  void protect(const QByteArray& plain, Done done) override;
  void unprotect(const QByteArray& protectedBytes, Done done) override;
};

class MemoryPasswordProtector : public PasswordProtector {
 public:
  void protect(const QByteArray& plain, Done done) override {
    const QByteArray ref = "mem:" + QByteArray::number(secrets_.size() + 1);
    secrets_.insert(ref, plain);
    done(ref);
  }
  void unprotect(const QByteArray& protectedBytes, Done done) override {
    const auto it = secrets_.constFind(protectedBytes);
    done(it == secrets_.cend() ? std::nullopt : std::optional<QByteArray>(*it));
  }

 private:
  QHash<QByteArray, QByteArray> secrets_;
};

}  // namespace

PasswordProtector& PasswordProtector::instance() {
  static MemoryPasswordProtector memory;
  return g_protector ? *g_protector : memory;
}

void PasswordProtector::setInstance(PasswordProtector* p) { g_protector = p; }

std::unique_ptr<PasswordProtector> PasswordProtector::makeSystem() {
  return std::make_unique<KeychainPasswordProtector>();
}

namespace {

// QtKeychain comes with the module, loaded with the first password saved or read; without
// it the store is missing and nothing is kept (there is no clear-text fallback).
KeychainModule* keychain() {
  auto* m = ProgramModule::load<KeychainModule>(QStringLiteral(TALLORA_MODULE_KEYCHAIN));
  if (!m) qCWarning(lcSecure) << "no credential store: the keychain module is missing";
  return m;
}

// Completes later, as the store's jobs do.
void noStore(PasswordProtector::Done done) {
  QTimer::singleShot(0, [done = std::move(done)] { done(std::nullopt); });
}

}  // namespace

void KeychainPasswordProtector::protect(const QByteArray& plain, Done done) {
  KeychainModule* store = keychain();
  if (!store) return noStore(std::move(done));
  store->write(kService, kEntry, plain, [done = std::move(done)](const QString& error) {
    if (!error.isEmpty()) {
      qCWarning(lcSecure) << "credential store refused the password:" << error;
      done(std::nullopt);
      return;
    }
    done(kRefPrefix + kEntry.toUtf8());
  });
}

void KeychainPasswordProtector::unprotect(const QByteArray& protectedBytes, Done done) {
  // Only references to our own entry are followed.
  if (protectedBytes != kRefPrefix + kEntry.toUtf8()) {
    done(std::nullopt);
    return;
  }
  KeychainModule* store = keychain();
  if (!store) return noStore(std::move(done));
  store->read(kService, kEntry, [done = std::move(done)](std::optional<QByteArray> secret, const QString& error) {
    if (!secret) {
      qCWarning(lcSecure) << "credential store gave no password:" << error;
      done(std::nullopt);
      return;
    }
    done(std::move(secret));
  });
}

}  // namespace tallora
