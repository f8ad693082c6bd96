#pragma once

// The page-level request: one request of a page or of its presenter, awaited. Presenters
// (BasePagePresenter::pageRequest) and detail pages (RequestingPage::pageRequest) both
// go through it; it is the pages' one road to the servers.
//
// A presenter operation that its page waits on returns its outcome (Task<bool>,
// Task<std::optional<T>>), never a callback or a shared optional:
//
//   QCoro::Task<bool> CustomerEditPresenter::update(Json form) {
//     auto updating = pageRequest<Json>(endpoints::kCustomerUpdate.url(), std::move(form));
//     NetResult<BaseEntity<Json>> r = co_await updating;
//     co_return bool(r);                // false: already shown, or the closed page's 1007
//   }
//
//   // in the page (name every awaited task first: g++ 12 mishandles temporaries in co_await):
//   auto updating = presenterAs<CustomerEditPresenter>()->update(form);
//   if (!co_await updating) co_return;  // the page closed, or the failure was shown
//   // the page is still open here
//
// Its other waits (a question, a pause, a pushed page) and its own tasks are in page_wait.h.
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
//   code runs. The page's closing cancels the request (a presenter's and a detail page's
//   alike) unless it asked `finishOnClose`: such a request runs to its end, and its failure
//   is still shown. A request with a cancel token of its own ends when that one is cancelled.
// - The answer's change bits were handed over before it completes; a long answer was
//   decoded off the UI thread.
//
// Build cost: everything but the record type's decode and the hand-over of the typed
// envelope is compiled once, in page_request.cpp and dio_utils.cpp. Keep it so: a helper
// added here takes an AnswerSink, not a T.

#include <QPointer>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/net/dio_utils.h"

namespace tallora {

class BasePage;

struct PageRequestOptions {
  bool isShow = true;                  // the page's progress dialog covers the request
  bool showError = true;               // a failure is shown
  CancelToken* cancelToken = nullptr;  // none: one that the page's closing cancels
  // The request runs to its end when the page closes (a message that must go out); the page
  // still hears nothing of it.
  bool finishOnClose = false;
  std::optional<FormData> data{};      // a form the caller built (uploads), in place of the fields
  DioUtils* dio = nullptr;             // the server: none is the store server
};

namespace page_detail {

// Opens the page's progress dialog when asked and closes it when it goes out of scope (or
// at close()), whatever road the request took; a page already gone is left alone.
class ProgressGuard {
 public:
  ProgressGuard(BasePage* page, bool show);
  ~ProgressGuard();
  ProgressGuard(const ProgressGuard&) = delete;
  ProgressGuard& operator=(const ProgressGuard&) = delete;
  void close();

 private:
  QPointer<BasePage> page_;
};

// The page road, compiled once: the page's progress while it runs, the request, then the
// check that the page is still open. `page` is the page whose progress it shows and whose
// closing ends it, `owner` the object whose code its callbacks run (the presenter, or the
// page itself); with neither it is a plain request. None: the sink holds the answer of an open page; else
// the transfer failure, or 1007 for a page closed meanwhile (after the answer's failure,
// if any, was shown when `showError`).
QCoro::Task<std::optional<NetError>> exchange(BasePage* page, QObject* owner, QString url, Json params, PageRequestOptions o,
                                              net_detail::AnswerSinkPtr sink);
// pageRequest's road: the answer judged (DioUtils::failureOf), its failure shown unless
// `showError` is false.
QCoro::Task<std::optional<NetError>> fetch(BasePage* page, QObject* owner, QString url, Json params, PageRequestOptions o,
                                           net_detail::AnswerSinkPtr sink);
}  // namespace page_detail

// The page-level request of `page` (see above), its callbacks' code belonging to `owner`
// (none: the page). Posts `params` to `url`.
template <class T>
QCoro::Task<NetResult<BaseEntity<T>>> pageRequest(BasePage* page, QObject* owner, QString url,
                                                  Json params = Json::object(), PageRequestOptions options = {}) {
  auto sink = std::make_shared<net_detail::EnvelopeSink<T>>();
  return net_detail::typedAnswer<T>(page_detail::fetch(page, owner, std::move(url),
                                                       std::move(params), std::move(options), sink),
                                    sink);
}

}  // namespace tallora
