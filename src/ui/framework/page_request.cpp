#include "ui/framework/page_request.h"

#include <memory>

#include "ui/framework/base_page.h"
#include "ui/framework/base_page_presenter.h"

namespace tallora::page_detail {

ProgressGuard::ProgressGuard(BasePage* page, bool show) : page_(show ? page : nullptr) {
  if (page_) page_->showProgress();
}

ProgressGuard::~ProgressGuard() { close(); }

void ProgressGuard::close() {
  if (page_) page_->closeProgress();
  page_ = nullptr;
}

QCoro::Task<std::optional<NetError>> exchange(BasePage* page, QObject* owner, QString url, Json params,
                                              PageRequestOptions o, net_detail::AnswerSinkPtr sink) {
  const bool forPage = page != nullptr;
  const bool forOwner = owner != nullptr;
  QPointer<BasePage> pageAlive(page);
  QPointer<QObject> ownerAlive(owner);
  // What ends the request when the page closes: its presenter's token, which the page's
  // closing cancels, else one cancelled when the page goes.
  CancelToken* token = o.cancelToken;
  std::unique_ptr<CancelToken> own;
  if (!token && !o.finishOnClose && page) {
    if (auto* presenter = dynamic_cast<BasePagePresenter*>(page->presenter()); presenter && presenter->cancelToken()) {
      token = presenter->cancelToken();
    } else {
      own = std::make_unique<CancelToken>();
      QObject::connect(page, &QObject::destroyed, own.get(), &CancelToken::cancel);
      token = own.get();
    }
  }
  ProgressGuard progress(page, o.isShow);
  DioUtils& dio = o.dio ? *o.dio : DioUtils::instance();
  RequestArgs args{std::move(params), std::move(o.data), token};
  auto requesting = dio.exchange(Method::post, std::move(url), std::move(args), sink);
  const std::optional<NetError> transferFailed = co_await requesting;
  const std::optional<NetError> failed = DioUtils::failureOf(transferFailed, *sink);
  if ((forPage && (!pageAlive || pageAlive->disposed())) || (forOwner && !ownerAlive)) {
    // Nothing of the page runs any more; what went wrong is still the user's to know. The
    // guard leaves a page that is gone alone and closes the box of one being closed.
    if (failed) DioUtils::_onError(*failed, {}, o.showError);
    co_return ExceptionHandle::error(ExceptionHandle::kCancel);
  }
  progress.close();
  if (failed && failed->code != ExceptionHandle::kCancel && pageAlive) pageAlive->closeProgress();
  co_return transferFailed;
}

QCoro::Task<std::optional<NetError>> fetch(BasePage* page, QObject* owner, QString url, Json params,
                                           PageRequestOptions o, net_detail::AnswerSinkPtr sink) {
  const bool showError = o.showError;
  auto sending = exchange(page, owner, std::move(url), std::move(params), std::move(o), sink);
  const std::optional<NetError> transferFailed = co_await sending;
  // A closed page's 1007 comes through here as a cancel: never shown twice.
  std::optional<NetError> failed = DioUtils::failureOf(transferFailed, *sink);
  if (failed) DioUtils::_onError(*failed, {}, showError);
  co_return failed;
}

}  // namespace tallora::page_detail
