#pragma once

// What the WeChat shop's pages share of their pictures: a picture value is a stored address
// (it starts with "http"), the local path of a picture picked here, or empty; a local one is
// uploaded only when its page saves, under "store_<store>_<kind>_<seconds>" (the upload adds
// the picture's format).

#include <QString>

#include "core/global/global_info.h"
#include "core/utils/clock.h"

namespace tallora::wechat_pictures {

inline bool isLocal(const QString& v) { return !v.isEmpty() && !v.startsWith(QStringLiteral("http")); }

inline QString uploadBaseName(const char* kind) {
  const qint64 store = GlobalInfo::store ? GlobalInfo::store->id.value_or(0) : 0;
  return QStringLiteral("store_%1_%2_%3").arg(store).arg(QString::fromLatin1(kind)).arg(Clock::currentMs() / 1000);
}

}  // namespace tallora::wechat_pictures
