#pragma once

// The page-level request: one request of a page or of its presenter, awaited. Presenters
// (BasePagePresenter::pageRequest) and detail pages (BaseInfoPageMixin::pageRequest) both
// go through it, and so do their callback forms (`requestNetwork`, `asyncRequestNetwork`).
//
// A presenter operation that its page waits on returns its outcome:
//
//   QCoro::Task<std::optional<RoomEntity>> RoomPresenter::load(qint64 id) {
//     auto loading = pageRequest<RoomEntity>(QStringLiteral("api/room/query.do"), Json{{"id", id}});
//     NetResult<BaseEntity<RoomEntity>> r = co_await loading;
//     if (!r) co_return std::nullopt;   // already shown; a closed page gets 1007
//     co_return r.value().object;       // the page is still open here
//   }
//
//   // in the page:
//   QPointer<RoomPage> self(this);
//   auto loading = presenterAs<RoomPresenter>()->load(id);
//   const std::optional<RoomEntity> room = co_await loading;
//   if (!self || !room) co_return;
//
// What it promises:
// - The page's progress dialog opens when `isShow` and is closed on every road out (answer,
//   failure, cancel, the page closing) before the caller's code goes on. A failure (not a
//   cancel) also closes a progress dialog that the page opened itself.
// - ok() is a success (code 200, and not an empty item list without record) of a page that
//   is still open.
// - Otherwise r.error() is the failure (DioUtils::failureOf), shown first unless
//   `showError` is false; a cancel (1007) is never shown.
// - A page closed while the request ran gets 1007 whatever came back, and none of its
//   callbacks runs. The request itself runs to its end unless its cancel token was
//   cancelled (a presenter's is, when its page closes), and a failure is still shown.
// - The answer's change bits were handed over before it completes.

#include <QPointer>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/net/dio_utils.h"
#include "ui/framework/base_page.h"

namespace tallora {

struct PageRequestOptions {
  bool isShow = true;                  // the page's progress dialog covers the request
  bool showError = true;               // a failure is shown
  CancelToken* cancelToken = nullptr;  // none: the presenter's own (a detail page: none)
  std::optional<FormData> data{};      // a form the caller built (uploads), in place of the fields
  DioUtils* dio = nullptr;             // the server: none is the store server
};

namespace page_detail {

// Opens the page's progress dialog when asked and closes it when it goes out of scope (or
// at close()), whatever road the request took.
class ProgressGuard {
 public:
  ProgressGuard(BasePage* page, bool show) : page_(show ? page : nullptr) {
    if (page_) page_->showProgress();
  }
  ~ProgressGuard() { close(); }
  ProgressGuard(const ProgressGuard&) = delete;
  ProgressGuard& operator=(const ProgressGuard&) = delete;

  void close() {
    if (page_) page_->closeProgress();
    page_ = nullptr;
  }

 private:
  QPointer<BasePage> page_;
};

// The road of every page-level request: progress, request, page check. The answer as
// DioUtils::request gives it (a refused envelope is an answer), or 1007 when the page
// closed meanwhile. Without a page it is the plain request.
template <class T>
QCoro::Task<NetResult<BaseEntity<T>>> send(QPointer<BasePage> page, QString url, Json params,
                                           PageRequestOptions o) {
  const bool forPage = !page.isNull();
  ProgressGuard progress(page, o.isShow);
  DioUtils& dio = o.dio ? *o.dio : DioUtils::instance();
  RequestArgs args{std::move(params), std::move(o.data), o.cancelToken};
  auto requesting = dio.request<T>(Method::post, std::move(url), std::move(args));
  NetResult<BaseEntity<T>> r = co_await requesting;
  const std::optional<NetError> failed = DioUtils::failureOf(r);
  if (forPage && (!page || page->disposed())) {
    // Nothing of the page runs any more; what went wrong is still the user's to know.
    if (failed) DioUtils::_onError(*failed, {}, o.showError);
    co_return NetResult<BaseEntity<T>>(ExceptionHandle::error(ExceptionHandle::kCancel));
  }
  progress.close();
  if (failed && failed->code != ExceptionHandle::kCancel && page) page->closeProgress();
  co_return r;
}

}  // namespace page_detail

// The page-level request of `page` (see above). Posts `params` to `url`.
template <class T>
QCoro::Task<NetResult<BaseEntity<T>>> pageRequest(BasePage* page, QString url, Json params = Json::object(),
                                                  PageRequestOptions options = {}) {
  const bool showError = options.showError;
  auto sending = page_detail::send<T>(QPointer<BasePage>(page), std::move(url), std::move(params), std::move(options));
  NetResult<BaseEntity<T>> r = co_await sending;
  if (const std::optional<NetError> failed = DioUtils::failureOf(r)) {
    DioUtils::_onError(*failed, {}, showError);
    co_return NetResult<BaseEntity<T>>(*failed);
  }
  co_return r;
}

}  // namespace tallora
