#pragma once

// A report the store server builds while the client waits (the chain's exports): it may stay
// silent for minutes before its first byte, so the download keeps waiting for as long as the
// request deadline allows (TALLORA_REQUEST_DEADLINE) instead of the 10 s pause that ends a
// stalled byte download. Everything else is DioUtils::_requestWithStream's.

#include <QString>
#include <qcoro/qcorotask.h>

#include "core/net/dio_utils.h"

namespace tallora {

QCoro::Task<NetResult<StreamResult>> requestReportStream(QString url, CancelToken* cancelToken, Json params);

}  // namespace tallora
