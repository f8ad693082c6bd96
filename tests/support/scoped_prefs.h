#pragma once

// Installs in-memory preferences (and a password protector) for the scope of a test, so
// that no test touches the user's files or credential store.

#include "platform/prefs/preference_store.h"
#include "platform/secure/password_protector.h"

namespace tallora::test {

class ScopedMemoryPrefs : public MemoryPreferenceStore {
 public:
  ScopedMemoryPrefs() { PreferenceStore::setInstance(this); }
  ~ScopedMemoryPrefs() override { PreferenceStore::setInstance(nullptr); }
  ScopedMemoryPrefs(const ScopedMemoryPrefs&) = delete;
  ScopedMemoryPrefs& operator=(const ScopedMemoryPrefs&) = delete;
};

class ScopedMemoryProtector : public MemoryPasswordProtector {
 public:
  ScopedMemoryProtector() { PasswordProtector::setInstance(this); }
  ~ScopedMemoryProtector() override { PasswordProtector::setInstance(nullptr); }
  ScopedMemoryProtector(const ScopedMemoryProtector&) = delete;
  ScopedMemoryProtector& operator=(const ScopedMemoryProtector&) = delete;
};

}  // namespace tallora::test
