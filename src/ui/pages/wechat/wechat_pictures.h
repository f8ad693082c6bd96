#pragma once

// What the WeChat shop's pages share of their pictures: a picture value is a stored address
// (it starts with "http"), the local path of a picture picked here, or empty (the server
// may also hold its marker "empty" for none); a local one is
// uploaded only when its page saves, under "store_<store>_<kind>_<seconds>" (the upload adds
// the picture's format).

#include <QString>

#include "core/global/global_info.h"
#include "core/utils/clock.h"

namespace tallora::wechat_pictures {

inline bool isLocal(const QString& v) { return !v.isEmpty() && !v.startsWith(QStringLiteral("http")); }

// The server's marker for no picture.
inline const QString kNoPicture = QStringLiteral("empty");

// "未设置，点击设置" for no picture (an empty value or the marker), else "已设置，点击查看与修改".
inline QString stateText(const QString& v) {
  const bool none = v.isEmpty() || v == kNoPicture;
  return none ? QStringLiteral("未设置，点击设置") : QStringLiteral("已设置，点击查看与修改");
}

inline QString uploadBaseName(const char* kind) {
  const qint64 store = GlobalInfo::store ? GlobalInfo::store->id.value_or(0) : 0;
  return QStringLiteral("store_%1_%2_%3").arg(store).arg(QString::fromLatin1(kind)).arg(Clock::currentMs() / 1000);
}

}  // namespace tallora::wechat_pictures
