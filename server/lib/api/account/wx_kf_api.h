#pragma once

// Customer service of the chain's official account ("api/wx/*"): the followers who wrote,
// one follower's messages, the store's answers (text or a picture), the media files of voice
// and picture messages, clearing a conversation and the unread count; and, for trying the
// client by hand, a follower's message posted into the running stand-in.

#include <QByteArray>
#include <QString>

namespace tallora::standin {

class AccountRoutes;
void registerWxKfApi(AccountRoutes& routes);

namespace wx_kf {
// The change bit of new WeChat messages in the heartbeat's answer.
inline constexpr qint64 kMessageBit = 0x20000000;
// Internal modules (no endpoint's module can match them), of the chain: the followers who
// wrote ({openId, name, content, cdate, read}), their messages ({openId, content, mediaId,
// type, sent, read, cdate}) and the media files ({mediaId, kind, bytes} in base64).
inline const QString kUsers = QStringLiteral("_wxkfuser");
inline const QString kMessages = QStringLiteral("_wxkfmessage");
inline const QString kMedia = QStringLiteral("_wxkfmedia");
}  // namespace wx_kf

}  // namespace tallora::standin
