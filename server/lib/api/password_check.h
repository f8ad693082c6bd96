#pragma once

// Every password the stand-in checks (an account's at login, log-off or clearing all points;
// a member card's at checkout, transfer or password change) goes through the login
// slow-down of lib/login_throttle.h: wrong answers count for the key and the caller's
// address, and while either waits no answer is tried at all.

#include <QString>
#include <functional>
#include <optional>

#include "core/entity/json.h"

namespace tallora::standin {

struct Call;
struct StandinContext;

// Nothing when `matches` answers true; else the envelope to answer: `wrong` for a wrong
// password, 4100 "<waitText>" (with %1 the minutes) while the key or address waits.
std::optional<Json> passwordRefusal(StandinContext& ctx, const QString& key, const QString& peer,
                                    const std::function<bool()>& matches, const Json& wrong,
                                    const QString& waitText = QStringLiteral("密码错误次数过多，请%1分钟后再试"));

// The member card's password as a bill, a transfer or a change sends it (its digest in
// `sent`): nothing when the card has none or the digest is its own, else 4000 "<wrongText>"
// (or the wait).
std::optional<Json> cardPasswordRefusal(Call& c, const Json& member, const QString& sent,
                                        const QString& wrongText = QStringLiteral("会员密码错误"),
                                        const char* field = "passwd");

// The caller's own account password (its digest), as clearing every member's points asks.
std::optional<Json> accountPasswordRefusal(Call& c, const QString& digest);

}  // namespace tallora::standin
