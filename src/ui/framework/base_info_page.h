#pragma once

// The base of detail and edit pages that make some requests from the page itself: a
// request on the store server, one on the account server, and a picture upload. Like a
// presenter's, they are cancelled when the page closes (unless they carry a cancel token of
// their own), and nothing of a closed page runs for their answer (page_request.h).
//
// An awaited load or save of the page is its page-level request:
//
//   auto saving = pageRequest<Json>(QStringLiteral("api/room/update.do"), form);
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

template <class T>
struct InfoRequest {
  std::function<void(const std::optional<T>& object)> onSuccess{};
  std::function<void(const BaseEntity<T>& envelope)> onSuccessData{};
  ErrorCallback onError{};
  bool showError = true;
};

class BaseInfoPageMixin : public BasePage {
  Q_OBJECT
 public:
  using BasePage::BasePage;

  // The page-level request of this page (page_request.h), cancelled when the page closes
  // unless the options give a cancel token of its own.
  template <class T>
  QCoro::Task<NetResult<BaseEntity<T>>> pageRequest(QString url, Json params = Json::object(),
                                                    PageRequestOptions options = {}) {
    return tallora::pageRequest<T>(this, this, std::move(url), std::move(params), std::move(options));
  }

  // Store server, under the page's progress dialog; the outcome goes to the callbacks
  // (DioUtils::deliver), the dialog already closed. Completes when the request and its
  // callback have run.
  template <class T>
  QCoro::Task<std::optional<NetError>> requestNetwork(QString url, Json params, InfoRequest<T> r = {}) {
    auto sink = std::make_shared<net_detail::EnvelopeSink<T>>();
    net_detail::Delivery d{net_detail::successOf<T>(sink, std::move(r.onSuccess), {}, std::move(r.onSuccessData)),
                           std::move(r.onError), r.showError, false};
    PageRequestOptions o;
    o.showError = r.showError;
    return page_detail::deliver(this, this, std::move(url), std::move(params), std::move(o), sink, std::move(d));
  }

  // Account server, under the progress dialog; a failure is only shown.
  template <class T>
  QCoro::Task<> requestZELRANetwork(QString url, std::function<void(const std::optional<T>&)> onSuccess,
                                    Json params) {
    auto sink = std::make_shared<net_detail::EnvelopeSink<T>>();
    net_detail::Delivery d{net_detail::successOf<T>(sink, std::move(onSuccess), {}, {})};
    PageRequestOptions o;
    o.dio = &DioUtils::zelraDio();
    return net_detail::withoutOutcome(
        page_detail::deliver(this, this, std::move(url), std::move(params), std::move(o), sink, std::move(d)));
  }

  // Uploads a picture to the account server; opens no progress dialog of its own. The
  // answer's reference text, empty when there is none.
  QCoro::Task<QString> uploadImg(QString filePath, std::optional<QString> name = std::nullopt);
};

}  // namespace tallora
