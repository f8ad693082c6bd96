/*
 * Fetches a server-built workbook, writes it to the Downloads folder and offers to open it, as one
 * detached chain of coroutines. dateExport starts exportAndAsk, which awaits exportToFile and then
 * shows either a toast or the question. The page can close during an await, so the presenter is
 * held in a QPointer and tested before use.
 */
#include "ui/framework/data_export.h"

#include <QDateTime>
#include <QPointer>
#include <QUrl>

#include "core/utils/clock.h"
#include "core/utils/when_called.h"
#include "core/utils/workbook.h"
#include "platform/folders/standard_folders.h"
#include "platform/urls/url_launcher.h"
#include "ui/framework/base_page.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/framework/utils.h"
#include "ui/widgets/toast.h"

namespace tallora {
namespace {

// Takes its parameters by value because the coroutine goes on after dateExport has returned, when
// the caller's references may be gone.
QCoro::Task<> exportAndAsk(QString endpoint, QString title, Json fields, QPointer<BasePagePresenter> presenter) {
  const QString stem = Export::fileStem(Clock::currentMs(), title);
  auto exporting = Export::exportToFile(std::move(endpoint), stem, std::move(fields), presenter);
  const std::optional<SavedFile> saved = co_await exporting;
  if (!saved) co_return;
  if (!saved->ok()) {
    Toast::show(saved->error);
    co_return;
  }
  // The page may have closed while the file was being saved; the question is then asked with a
  // null context.
  QWidget* context = presenter ? presenter->page() : nullptr;
  const QString path = saved->path;
  Utils::showConfirmDialog(context, QStringLiteral("温馨提示"), stem + QStringLiteral("导出成功，是否打开？"),
                           [path] { UrlLauncher::instance().openUrl(QUrl::fromLocalFile(path).toString()); });
}

}  // namespace

QString Export::fileStem(qint64 ms, const QString& title) {
  return QDateTime::fromMSecsSinceEpoch(ms).toString(QStringLiteral("yyyy年MM月dd日 HH时mm分ss秒")) + title;
}

void Export::dateExport(const QString& endpoint, const QString& title, Json& fields, BasePagePresenter* presenter) {
  fields["page"] = -1;
  runDetached(exportAndAsk(endpoint, title, fields, presenter), "export");
}

QCoro::Task<std::optional<SavedFile>> Export::exportToFile(QString endpoint, QString stem, Json fields,
                                                           BasePagePresenter* presenterPtr) {
  QPointer<BasePagePresenter> presenter(presenterPtr);
  // Set here too because this method can be called without going through dateExport.
  fields["page"] = -1;
  if (!presenter) co_return std::nullopt;
  auto fetching = presenter->streamRequest(std::move(fields), std::move(endpoint));
  // Two layers: the outer optional is empty when the request gave no answer, the inner one when it
  // was answered without a workbook.
  const std::optional<std::optional<QByteArray>> answer = co_await fetching;
  if (!answer) co_return std::nullopt;
  // An envelope of 200 without a workbook fails the save like an empty file; other bytes are
  // neither saved nor offered to open.
  const QByteArray bytes = answer->value_or(QByteArray());
  if (!bytes.isEmpty())
    if (const QString refused = workbook_check::refusal(bytes); !refused.isEmpty())
      co_return SavedFile{QString(), refused};
  auto saving = OutputUtil::save(StandardFolders::instance().downloads(), stem, bytes, QStringLiteral(".xls"));
  SavedFile saved = co_await saving;
  co_return saved;
}

}  // namespace tallora
