#pragma once

// Per-user protection of the saved login password. `protect` hands back opaque bytes that
// reveal nothing of the password; only `unprotect` for the same user gives it back.
// Both complete through a callback, possibly later on the UI thread; nothing on failure.

#include <QByteArray>
#include <QHash>
#include <functional>
#include <optional>

namespace tallora {

class PasswordProtector {
 public:
  using Done = std::function<void(std::optional<QByteArray>)>;

  virtual ~PasswordProtector() = default;
  virtual void protect(const QByteArray& plain, Done done) = 0;
  virtual void unprotect(const QByteArray& protectedBytes, Done done) = 0;

  // The program's protector (the system credential store unless one is installed).
  static PasswordProtector& instance();
  // Installs a protector (not owned); nullptr restores the credential-store one.
  static void setInstance(PasswordProtector* p);
};

// Keeps the password in the user's credential store (Secret Service, Windows credential
// manager); the protected bytes only name the entry. There is no clear-text fallback.
class KeychainPasswordProtector : public PasswordProtector {
 public:
  void protect(const QByteArray& plain, Done done) override;
  void unprotect(const QByteArray& protectedBytes, Done done) override;
};

// A stand-in for tests: secrets stay in this object; can be told to fail.
class MemoryPasswordProtector : public PasswordProtector {
 public:
  void protect(const QByteArray& plain, Done done) override;
  void unprotect(const QByteArray& protectedBytes, Done done) override;
  void setFailing(bool failing) { failing_ = failing; }
  int protectCalls() const { return protectCalls_; }

 private:
  QHash<QByteArray, QByteArray> secrets_;
  bool failing_ = false;
  int protectCalls_ = 0;
};

}  // namespace tallora
