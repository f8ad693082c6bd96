#include "ui/framework/base_page_presenter.h"

#include <QFile>
#include <QMimeDatabase>

#include "core/endpoints/account/auth_endpoints.h"
#include "ui/framework/base_page.h"
#include "ui/widgets/toast.h"

namespace tallora {

namespace upload_detail {

QString uploadFileName(const QString& filePath) {
  const qsizetype slash = qMax(filePath.lastIndexOf(QLatin1Char('/')), filePath.lastIndexOf(QLatin1Char('\\')));
  return slash < 0 ? filePath : filePath.mid(slash + 1);
}

std::optional<FormData> uploadForm(const QString& filePath, const std::optional<QString>& name) {
  QFile f(filePath);
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  const QString fileName = name ? *name : uploadFileName(filePath);
  FormFile file;
  file.fileName = fileName;
  file.bytes = f.readAll();
  if (f.error() != QFileDevice::NoError) return std::nullopt;
  file.contentType = QMimeDatabase().mimeTypeForFileNameAndData(fileName, file.bytes).name().toLatin1();
  FormData form;
  form.addFile(QStringLiteral("file"), std::move(file));
  form.add(QStringLiteral("name"), fileName);
  return form;
}

}  // namespace upload_detail

BasePagePresenter::BasePagePresenter(QObject* parent)
    : BasePresenter(parent), cancelToken_(new CancelToken(this)) {}

BasePage* BasePagePresenter::page() const { return dynamic_cast<BasePage*>(view()); }

void BasePagePresenter::showViewProgress() {
  if (view()) view()->showProgress();
}

void BasePagePresenter::closeViewProgress() {
  if (view()) view()->closeProgress();
}

void BasePagePresenter::doError(int code, const QString& message, const ErrorCallback& onError) {
  closeViewProgress();
  if (onError) onError(code, message);
}

void BasePagePresenter::dispose() {
  if (cancelToken_ && !cancelToken_->isCancelled()) cancelToken_->cancel();
}

QCoro::Task<std::optional<std::optional<QByteArray>>> BasePagePresenter::streamRequest(Json params, QString url) {
  QPointer<BasePage> page(this->page());
  page_detail::ProgressGuard progress(page, true);
  auto exporting = DioUtils::instance()._requestWithStream(Method::post, url, cancelToken_, params);
  const NetResult<StreamResult> r = co_await exporting;
  progress.close();
  std::optional<std::optional<QByteArray>> out;
  const auto keep = [&out](const StreamResult& s) { out = s.data; };
  // A closed page hears nothing, but a failure is still shown.
  DioUtils::deliverStream(r, {}, page && !page->disposed() ? keep : std::function<void(const StreamResult&)>());
  co_return out;
}

QCoro::Task<QString> BasePagePresenter::upload(DioUtils& dio, QString filePath, std::optional<QString> name,
                                               QString url, QString failure,
                                               std::function<void(const BaseEntity<Json>&)> onSuccess) {
  std::optional<FormData> form = upload_detail::uploadForm(filePath, name);
  if (!form) {
    closeViewProgress();
    Toast::show(failure);
    co_return QString();
  }
  PageRequestOptions o;
  o.data = std::move(*form);
  o.dio = &dio;
  auto sending = pageRequest<Json>(std::move(url), Json(), std::move(o));
  const NetResult<BaseEntity<Json>> r = co_await sending;
  if (!r) co_return QString();
  if (onSuccess) onSuccess(r.value());
  co_return r.value().result;
}

QCoro::Task<QString> BasePagePresenter::uploadImg(QString filePath, std::optional<QString> name) {
  auto uploading = upload(DioUtils::zelraDio(), std::move(filePath), std::move(name),
                          endpoints::account::kAttachmentUpload.url(), QStringLiteral("图片上传失败！"), {});
  QString text = co_await uploading;
  co_return text;
}

QCoro::Task<QString> BasePagePresenter::importDate(QString filePath, QString url,
                                                   std::function<void(const BaseEntity<Json>&)> onSuccess) {
  auto importing = upload(DioUtils::instance(), std::move(filePath), std::nullopt, std::move(url),
                          QStringLiteral("文件导入失败！"), std::move(onSuccess));
  QString text = co_await importing;
  co_return text;
}

}  // namespace tallora
