#pragma once

// The largest answer the client reads. Above it a transfer stops, before the answer is read
// whole, and fails with a message that says so: an answer is held in memory several times
// over while it is decoded. The limit is the environment's TALLORA_MAX_ANSWER_MB (default
// 256); a value that is no positive number keeps the default.

#include <QString>
#include <QtGlobal>

#include "core/net/net_error.h"

namespace tallora {

inline constexpr qint64 kDefaultMaxAnswerMb = 256;

qint64 maxAnswerBytes();
// Replaces the limit (tests); 0 returns to the setting.
void setMaxAnswerBytes(qint64 bytes);

// The transfer failure of an answer above the limit (its own kind).
TransferError answerTooLarge(const QString& address);
bool isAnswerTooLarge(const TransferError& e);
// What the user is told: code 1003 (a bad answer of the server) with the limit named.
NetError answerTooLargeError();

}  // namespace tallora
