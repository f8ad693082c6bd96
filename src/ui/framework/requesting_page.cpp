/*
 * Builds a form from the picture, sends it and gives back the answer's result text. Without a form
 * nothing is sent.
 */
#include "ui/framework/requesting_page.h"

#include "core/endpoints/account/auth_endpoints.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/widgets/toast.h"

namespace tallora {

QCoro::Task<QString> RequestingPage::uploadImg(QString filePath, std::optional<QString> name) {
  std::optional<FormData> form = upload_detail::uploadForm(filePath, name);
  if (!form) {
    closeProgress();
    Toast::show(QStringLiteral("图片上传失败！"));
    co_return QString();
  }
  RequestArgs args;
  args.data = std::move(*form);
  auto sending = DioUtils::zelraDio().fetch<Json>(endpoints::account::kAttachmentUpload.url(), std::move(args));
  // A failed request ends in the same empty text as a missing form.
  const NetResult<BaseEntity<Json>> r = co_await sending;
  co_return r ? r.value().result : QString();
}

}  // namespace tallora
