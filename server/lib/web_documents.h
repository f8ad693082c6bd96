#pragma once

// The documents the servers' hosts publish besides the APIs: the help document
// ("zelto/use_instructions.json", read by the client after login) and the privacy policy
// ("admin/login.do" on the account server, shown by the client's web page).

#include <QByteArray>

namespace tallora::standin {

QByteArray useInstructionsDocument();
QByteArray privacyPolicyPage();

}  // namespace tallora::standin
