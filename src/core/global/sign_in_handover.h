#pragma once

// The password a successor types at the front desk's hand-over, for the one automatic
// sign-in that follows. It is kept in this process's memory only, and only when the
// credential store would not keep it (no keychain on this computer): the successor is signed
// in all the same, and nothing of it is written anywhere.

#include <QString>

namespace tallora::sign_in_handover {

// Hands `password` to the next sign-in; a later hand replaces it.
void hand(QString password);
// The handed password, once; empty when none was handed. Every entry of the login page
// takes it, so that it never outlives the sign-in it was handed to.
QString take();

}  // namespace tallora::sign_in_handover
