#pragma once

// Confirmations by a password that never leaves the computer: a member's card password
// against its stored digest, and the signed-in user's login password (the boss's, before a
// dangerous store action) against the one the session keeps. Digests are compared in time
// that tells nothing of where they differ.

#include <QString>
#include <qcoro/qcorotask.h>

namespace tallora {

// The MD5 digest of `typed` against a stored digest (any case, blanks around it ignored).
bool digestMatches(const QString& typed, const QString& storedDigest);

// Whether `typed` is the saved login password (GlobalInfo::findUserPassword); false when
// none is saved. No copy of either text is kept.
QCoro::Task<bool> userPasswordMatches(QString typed);

}  // namespace tallora
