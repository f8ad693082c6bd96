// The keychain module: QtKeychain's jobs for the program's password protector
// (platform/secure/password_protector.cpp), loaded with the first saved or read password.

#include <QObject>
#include <qt6keychain/keychain.h>

#include "platform/secure/keychain_module.h"

namespace tallora {
namespace {

class KeychainStore : public QObject, public KeychainModule {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID TALLORA_KEYCHAIN_MODULE_IID)
  Q_INTERFACES(tallora::KeychainModule)

 public:
  void write(const QString& service, const QString& key, const QByteArray& secret, Written done) override {
    auto* job = new QKeychain::WritePasswordJob(service);
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(key);
    job->setBinaryData(secret);
    QObject::connect(job, &QKeychain::Job::finished, [done = std::move(done)](QKeychain::Job* j) {
      done(j->error() == QKeychain::NoError ? QString() : j->errorString());
    });
    job->start();
  }

  void read(const QString& service, const QString& key, Read done) override {
    auto* job = new QKeychain::ReadPasswordJob(service);
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(key);
    QObject::connect(job, &QKeychain::Job::finished, [done = std::move(done)](QKeychain::Job* j) {
      auto* r = static_cast<QKeychain::ReadPasswordJob*>(j);
      if (r->error() != QKeychain::NoError) done(std::nullopt, r->errorString());
      else done(r->binaryData(), QString());
    });
    job->start();
  }
};

}  // namespace
}  // namespace tallora

#include "keychain_store.moc"
