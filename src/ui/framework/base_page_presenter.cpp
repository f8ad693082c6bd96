#include "ui/framework/base_page_presenter.h"

#include <QFile>
#include <QMimeDatabase>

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

void BasePagePresenter::asyncRequestNetworkWithStream(
    std::function<void(const std::optional<QByteArray>&)> onSuccess, Json params, QString url) {
  QPointer<BasePagePresenter> self(this);
  showViewProgress();
  DioUtils::instance().asyncRequestNetworkWithStream(
      std::move(url), cancelToken_,
      [self](int, const QString&) {
        if (self) self->closeViewProgress();
      },
      [self, cb = std::move(onSuccess)](const std::optional<QByteArray>& bytes) {
        if (!self) return;
        self->closeViewProgress();
        if (cb) cb(bytes);
      },
      std::move(params));
}

QCoro::Task<QString> BasePagePresenter::upload(DioUtils& dio, QString filePath, std::optional<QString> name,
                                               QString url, QString failure,
                                               std::function<void(const BaseEntity<Json>&)> onSuccess) {
  QPointer<BasePagePresenter> self(this);
  showViewProgress();
  std::optional<FormData> form = upload_detail::uploadForm(filePath, name);
  if (!form) {
    closeViewProgress();
    Toast::show(failure);
    co_return QString();
  }
  auto result = std::make_shared<QString>();
  NetworkCall<Json> call;
  call.data = std::move(*form);
  call.cancelToken = cancelToken_;
  call.onSuccessData = [self, result, cb = std::move(onSuccess)](const BaseEntity<Json>& e) {
    *result = e.result;
    if (!self) return;
    self->closeViewProgress();
    if (cb) cb(e);
  };
  auto sending = dio.requestNetwork<Json>(std::move(url), std::move(call));
  const std::optional<NetError> failed = co_await sending;
  if (!self) co_return QString();
  if (!failed || failed->code != ExceptionHandle::kCancel) self->closeViewProgress();
  co_return *result;
}

QCoro::Task<QString> BasePagePresenter::uploadImg(QString filePath, std::optional<QString> name) {
  auto uploading = upload(DioUtils::zelraDio(), std::move(filePath), std::move(name),
                          QStringLiteral("api/attachment/upload.do"), QStringLiteral("图片上传失败！"), {});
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
