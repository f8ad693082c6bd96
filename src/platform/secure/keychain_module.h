#pragma once

// The user's credential store over QtKeychain, in a module of its own (keychain/, loaded with
// the first saved or read password): the program starts without QtKeychain's library. The
// module links none of the client's code.

#include <QByteArray>
#include <QString>
#include <QtPlugin>
#include <functional>
#include <optional>

namespace tallora {

class KeychainModule {
 public:
  // The secret, or none with the store's reason.
  using Read = std::function<void(std::optional<QByteArray> secret, const QString& error)>;
  // Empty on success, else the store's reason.
  using Written = std::function<void(const QString& error)>;

  virtual ~KeychainModule() = default;
  // Both complete through the callback, later, on the calling thread; never in clear text
  // elsewhere when the store is missing.
  virtual void write(const QString& service, const QString& key, const QByteArray& secret, Written done) = 0;
  virtual void read(const QString& service, const QString& key, Read done) = 0;
};

}  // namespace tallora

#define TALLORA_KEYCHAIN_MODULE_IID "tallora.KeychainModule/1"
Q_DECLARE_INTERFACE(tallora::KeychainModule, TALLORA_KEYCHAIN_MODULE_IID)
