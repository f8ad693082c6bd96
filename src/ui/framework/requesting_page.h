#pragma once

// The base of detail and edit pages that make some requests from the page itself: a
// request on the store server (or another, through the options), and a picture upload.
// Like a presenter's, such a request is cancelled when the page closes, unless it asks to
// finish (`finishOnClose`, for the rare one that must reach the server); either way nothing
// of a closed page runs for its answer (page_request.h).
//
// An awaited load or save of the page is its page-level request:
//
//   auto saving = pageRequest<Json>(endpoints::kRoomUpdate.url(), form);
//   NetResult<BaseEntity<Json>> r = co_await saving;
//   if (!r) co_return;                 // shown already, the page stays as it was
//   Toast::show(QStringLiteral("保存成功"));

#include <QPointer>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/net/dio_utils.h"
#include "ui/framework/base_page.h"
#include "ui/framework/page_request.h"

namespace tallora {

class RequestingPage : public BasePage {
  Q_OBJECT
 public:
  using BasePage::BasePage;

  // The page-level request of this page (page_request.h).
  template <class T>
  QCoro::Task<NetResult<BaseEntity<T>>> pageRequest(QString url, Json params = Json::object(),
                                                    PageRequestOptions options = {}) {
    return tallora::pageRequest<T>(this, this, std::move(url), std::move(params), std::move(options));
  }

  // Uploads a picture to the account server; opens no progress dialog of its own. The
  // answer's reference text, empty when there is none.
  QCoro::Task<QString> uploadImg(QString filePath, std::optional<QString> name = std::nullopt);
};

}  // namespace tallora
