#pragma once

// Installs in-memory preferences (and a password protector) for the scope of a test, so
// that no test touches the user's files or credential store.

#include <QHash>

#include "platform/prefs/preference_store.h"
#include "platform/secure/password_protector.h"

namespace tallora::test {

class ScopedMemoryPrefs : public MemoryPreferenceStore {
 public:
  ScopedMemoryPrefs() { PreferenceStore::setInstance(this); }
  // A window made in place of another installs its preferences before the old ones go: only
  // the installed one uninstalls itself.
  ~ScopedMemoryPrefs() override {
    if (&PreferenceStore::instance() == this) PreferenceStore::setInstance(nullptr);
  }
  ScopedMemoryPrefs(const ScopedMemoryPrefs&) = delete;
  ScopedMemoryPrefs& operator=(const ScopedMemoryPrefs&) = delete;
};

// Secrets stay in this object; it can be told to fail, and counts what it protected.
class ScopedMemoryProtector : public PasswordProtector {
 public:
  ScopedMemoryProtector() { PasswordProtector::setInstance(this); }
  ~ScopedMemoryProtector() override { PasswordProtector::setInstance(nullptr); }
  ScopedMemoryProtector(const ScopedMemoryProtector&) = delete;
  ScopedMemoryProtector& operator=(const ScopedMemoryProtector&) = delete;

  void protect(const QByteArray& plain, Done done) override {
    ++protectCalls_;
    if (failing_) return done(std::nullopt);
    const QByteArray ref = "mem:" + QByteArray::number(secrets_.size() + 1);
    secrets_.insert(ref, plain);
    done(ref);
  }
  void unprotect(const QByteArray& protectedBytes, Done done) override {
    if (failing_ || !secrets_.contains(protectedBytes)) return done(std::nullopt);
    done(secrets_.value(protectedBytes));
  }
  void setFailing(bool failing) { failing_ = failing; }
  int protectCalls() const { return protectCalls_; }

 private:
  QHash<QByteArray, QByteArray> secrets_;
  bool failing_ = false;
  int protectCalls_ = 0;
};

}  // namespace tallora::test
