#pragma once

// Per-user protection of the saved login password. `protect` hands back opaque bytes that
// reveal nothing of the password; only `unprotect` for the same user gives it back.
// Both complete through a callback, possibly later on the UI thread; nothing on failure.

#include <QByteArray>
#include <functional>
#include <memory>
#include <optional>

namespace tallora {

class PasswordProtector {
 public:
  using Done = std::function<void(std::optional<QByteArray>)>;

  virtual ~PasswordProtector() = default;
  virtual void protect(const QByteArray& plain, Done done) = 0;
  virtual void unprotect(const QByteArray& protectedBytes, Done done) = 0;

  // The program's protector: the installed one, else one that keeps secrets in this
  // process's memory only (nothing outlives the process).
  static PasswordProtector& instance();
  // Installs a protector (not owned); nullptr restores the in-memory one.
  static void setInstance(PasswordProtector* p);
  // The user's credential store (Secret Service, Windows credential manager); the protected
  // bytes only name the entry. There is no clear-text fallback.
  static std::unique_ptr<PasswordProtector> makeSystem();
};

}  // namespace tallora
