#include "platform/secure/password_protector.h"

#include <QHash>
#include <QLoggingCategory>
#include <qt6keychain/keychain.h>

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

void KeychainPasswordProtector::protect(const QByteArray& plain, Done done) {
  auto* job = new QKeychain::WritePasswordJob(kService);
  job->setAutoDelete(true);
  job->setInsecureFallback(false);
  job->setKey(kEntry);
  job->setBinaryData(plain);
  QObject::connect(job, &QKeychain::Job::finished, [done = std::move(done)](QKeychain::Job* j) {
    if (j->error() != QKeychain::NoError) {
      qCWarning(lcSecure) << "credential store refused the password:" << j->errorString();
      done(std::nullopt);
      return;
    }
    done(kRefPrefix + kEntry.toUtf8());
  });
  job->start();
}

void KeychainPasswordProtector::unprotect(const QByteArray& protectedBytes, Done done) {
  // Only references to our own entry are followed.
  if (protectedBytes != kRefPrefix + kEntry.toUtf8()) {
    done(std::nullopt);
    return;
  }
  auto* job = new QKeychain::ReadPasswordJob(kService);
  job->setAutoDelete(true);
  job->setInsecureFallback(false);
  job->setKey(kEntry);
  QObject::connect(job, &QKeychain::Job::finished, [done = std::move(done)](QKeychain::Job* j) {
    auto* r = static_cast<QKeychain::ReadPasswordJob*>(j);
    if (r->error() != QKeychain::NoError) {
      qCWarning(lcSecure) << "credential store gave no password:" << r->errorString();
      done(std::nullopt);
      return;
    }
    done(r->binaryData());
  });
  job->start();
}

}  // namespace tallora
