/*
 * Uploads a picture and returns the text from the server's answer, or an empty string when no form
 * could be built or no success arrived.
 */
#include "ui/framework/base_info_page.h"

#include "ui/framework/base_page_presenter.h"
#include "ui/widgets/toast.h"

namespace tallora {

QCoro::Task<QString> BaseInfoPageMixin::uploadImg(QString filePath, std::optional<QString> name) {
  QPointer<BaseInfoPageMixin> self(this);
  std::optional<FormData> form = upload_detail::uploadForm(filePath, name);
  if (!form) {
    closeProgress();
    Toast::show(QStringLiteral("图片上传失败！"));
    co_return QString();
  }
  // Shared with the success callback, which fills it while this coroutine is suspended; without
  // success it stays empty.
  auto result = std::make_shared<QString>();
  NetworkCall<Json> call;
  call.data = std::move(*form);
  call.onSuccessData = [result](const BaseEntity<Json>& e) { *result = e.result; };
  auto sending = DioUtils::zelraDio().requestNetwork<Json>(QStringLiteral("api/attachment/upload.do"),
                                                           std::move(call));
  co_await sending;
  co_return *result;
}

}  // namespace tallora
