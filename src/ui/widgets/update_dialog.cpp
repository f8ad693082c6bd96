#include "ui/widgets/update_dialog.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFuture>
#include <QHBoxLayout>
#include <QLoggingCategory>
#include <QProgressBar>
#include <QRegularExpression>
#include <QScrollArea>
#include <QUrlQuery>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>
#include <cmath>
#include <qcoro/qcorofuture.h>

#include "core/global/ui_hooks.h"
#include "core/utils/clock.h"
#include "core/utils/string_ex.h"
#include "core/utils/version_text.h"
#include "core/utils/when_called.h"
#include "platform/update/update_host.h"
#include "platform/zip/zip_extractor.h"
#include "ui/widgets/dialog_card_parts.h"
#include "ui/widgets/elastic_dialog.h"
#include "ui/widgets/focus_text.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/theme.h"
#include "ui/widgets/toast.h"

namespace tallora {
namespace {
Q_LOGGING_CATEGORY(lcUpdateDialog, "tallora.ui.update")

const QString kExecutable = QStringLiteral("zeldeskclient.exe");
const QString kUnpackFailed = QStringLiteral("解压失败");
const QString kDownloadFailed = QStringLiteral("下载失败!");

bool digestMatches(const QString& path, const QString& md5) {
  const QString expected = md5.trimmed().toLower();
  static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{32}$"));
  if (!hex.match(expected).hasMatch()) return false;
  return UpdateDialog::fileMd5(path) == expected;
}

enum class Unpacked { done, digestDiffers, failed };

// The digest check and the unpacking, which read the whole package: run on a worker thread.
// A package that does not match its digest is deleted.
Unpacked unpackPackage(const QString& path, const QString& md5, const QString& folder) {
  if (!digestMatches(path, md5)) {
    QFile::remove(path);
    return Unpacked::digestDiffers;
  }
  // An emptied folder of the package's name; a link of that name is removed, not followed.
  const QFileInfo info(folder);
  bool cleared = true;
  if (info.isSymLink() || info.isFile()) cleared = QFile::remove(folder);
  else if (info.isDir()) cleared = QDir(folder).removeRecursively();
  if (!cleared || !QDir().mkpath(folder)) {
    qCWarning(lcUpdateDialog) << "the unpack folder cannot be emptied";
    return Unpacked::failed;
  }
  const ZipResult unpacked = ZipExtractor::instance().extract(path, folder);
  if (unpacked.skipped > 0) qCWarning(lcUpdateDialog) << unpacked.skipped << "unsafe entries of the package skipped";
  if (!unpacked.ok) {
    qCWarning(lcUpdateDialog).noquote() << "the package cannot be unpacked:" << unpacked.error;
    return Unpacked::failed;
  }
  return Unpacked::done;
}

}  // namespace

UpdateDialog::UpdateDialog(UpdateInfo updateInfo, std::function<void(bool)> onPress, QWidget* parent)
    : QWidget(parent), updateInfo_(std::move(updateInfo)), onPress_(std::move(onPress)) {
  QVBoxLayout* lay = buildDialogCard(this, QStringLiteral("update_head"), ImageFormat::jpg, 280, 0, QMargins());
  title_ = new FocusText(QStringLiteral("有新版本啦~"));
  title_->setStyle(16);
  lay->addWidget(title_);
  auto* version = new FocusText(QStringLiteral("版本号：") + updateInfo_.version.value_or(QString()));
  version->setStyle(12, QColor(0xFF, 0x98, 0x00), true);
  lay->addWidget(version);

  const QString note = updateInfo_.note.value_or(QString());
  note_ = new FocusText(QStringLiteral("本次更新内容：\n\n") +
                        (updateInfo_.note ? StringEx::shownText(note) : QStringLiteral("无")));
  note_->setStyle(12);
  note_->setWordWrap(true);
  lay->addWidget(boundedScroll(note_, 200));

  bar_ = new QProgressBar();
  bar_->setRange(0, 1000);
  bar_->setTextVisible(false);
  bar_->setFixedHeight(6);
  bar_->setStyleSheet(QStringLiteral("QProgressBar { background: #EEEEEE; border: none; }"
                                     "QProgressBar::chunk { background: %1; }")
                          .arg(ThemeExtension::primaryColor().name()));
  bar_->hide();
  lay->addWidget(bar_);

  buttons_ = new QWidget();
  auto* row = new QVBoxLayout(buttons_);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  if (!updateInfo_.forced) {
    later_ = roundDialogButton(QStringLiteral("下次再说"), false, 16);
    later_->setOnPressed([this] {
      closeDialog();
      if (onPress_) onPress_(false);
    });
    row->addWidget(later_);
  }
  now_ = roundDialogButton(QStringLiteral("立即更新"), true, 16);
  now_->setOnPressed([this] { startUpdate(); });
  row->addWidget(now_);
  lay->addWidget(buttons_);

  Toast::focus(title_, true, 400);
}

UpdateDialog::~UpdateDialog() {
  // Closed while the package was still coming: the download stops with it.
  if (downloading_ && abort_) {
    cancelled_ = true;
    abort_();
  }
}

ElasticDialogRoute* UpdateDialog::open(QWidget* context, UpdateInfo updateInfo, std::function<void(bool)> onPress) {
  auto* dialog = new UpdateDialog(std::move(updateInfo), std::move(onPress));
  ElasticDialogRoute* route = showElasticDialog(dialog, context, false);
  if (route) {
    QPointer<UpdateDialog> d(dialog);
    QObject::connect(route, &ElasticDialogRoute::closedWith, dialog, [d] {
      if (d) d->closed_ = true;
      if (d && d->downloading_ && d->abort_) {
        d->cancelled_ = true;
        d->abort_();
      }
    });
  }
  return route;
}

QCoro::Task<bool> UpdateDialog::ask(QWidget* context, UpdateInfo updateInfo) {
  auto started = std::make_shared<bool>(false);
  QPointer<ElasticDialogRoute> route =
      open(context, std::move(updateInfo), [started](bool update) { *started = update; });
  if (!route) co_return false;
  auto closing = route->result();
  co_await closing;
  co_return *started;
}

bool UpdateDialog::isSafeVersion(const QString& version) { return isSafeVersionText(version); }

QString UpdateDialog::packageFileName(const QString& version) { return unpackFolderName(version) + QStringLiteral(".zip"); }

QString UpdateDialog::unpackFolderName(const QString& version) { return QStringLiteral("ZELTO_") + version; }

QString UpdateDialog::fileMd5(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  QCryptographicHash hash(QCryptographicHash::Md5);
  if (!hash.addData(&f)) return {};
  return QString::fromLatin1(hash.result().toHex());
}

void UpdateDialog::setDownloading(bool on) {
  downloading_ = on;
  bar_->setVisible(on);
  buttons_->setVisible(!on);
  bar_->setValue(static_cast<int>(progress_ * 1000));
}

void UpdateDialog::closeDialog() { closeDialogOf(this); }

void UpdateDialog::startUpdate() {
  if (onPress_) onPress_(true);
  setDownloading(true);
  _download();
}

void UpdateDialog::failDownload(const QString& why) {
  qCWarning(lcUpdateDialog).noquote() << "update download failed:" << why;
  hooks::toastShow(kDownloadFailed);
  setDownloading(false);
}

void UpdateDialog::_download() {
  const QString url = updateInfo_.url.value_or(QString());
  if (url.isEmpty()) {
    hooks::toastShow(QStringLiteral("下载链接为空"));
    setDownloading(false);
    return;
  }
  const QString version = updateInfo_.version.value_or(QString());
  if (!isSafeVersion(version)) {
    qCWarning(lcUpdateDialog) << "update refused: the version is not a plain number";
    hooks::toastShow(QStringLiteral("版本号无效，无法更新"));
    setDownloading(false);
    return;
  }
  if (updateInfo_.md5.value_or(QString()).trimmed().isEmpty()) {
    qCWarning(lcUpdateDialog) << "update refused: the record carries no digest";
    hooks::toastShow(QStringLiteral("更新包缺少校验信息，无法更新"));
    setDownloading(false);
    return;
  }
  UpdateHost& host = UpdateHost::instance();
  const QString downloads = host.downloadsFolder();
  if (downloads.isEmpty()) {
    hooks::toastShow(QStringLiteral("没有可保存的下载目录!"));
    setDownloading(false);
    return;
  }
  const QDir dir(downloads);
  const QString running = host.runningVersion();
  if (isSafeVersion(running) && running != version) QFile::remove(dir.filePath(packageFileName(running)));

  const QString path = dir.filePath(packageFileName(version));
  if (QFileInfo::exists(path)) {
    // The package of an earlier attempt: installed at once, the dialog stays.
    runDetached(beginInstall(path, true), "update install");
    return;
  }
  fetch(path);
}

void UpdateDialog::fetch(const QString& path) {
  // The time keeps caches from answering with an old package; a query the address already
  // has stays in front of it.
  QUrl address(updateInfo_.url.value_or(QString()));
  QUrlQuery query(address);
  query.addQueryItem(QStringLiteral("t"), QString::number(Clock::currentMs()));
  address.setQuery(query);
  QPointer<UpdateDialog> self(this);
  cancelled_ = false;
  abort_ = UpdateHost::instance().download(
      address, path,
      [self](qint64 received, qint64 total) {
        if (self) self->onProgress(received, total);
      },
      [self, path](bool ok, const QString& error) {
        if (self) self->onDownloaded(ok, error, path);
      });
}

void UpdateDialog::onProgress(qint64 received, qint64 total) {
  if (total <= 0) return;  // unknown length: nothing to show
  progress_ = static_cast<double>(received) / static_cast<double>(total);
  if ((progress_ - lastSpoken_) * 100 > 40) {
    Toast::toast(QStringLiteral("已下载%1%").arg(std::lround(progress_ * 100)));
    lastSpoken_ = progress_;
  }
  bar_->setValue(static_cast<int>(progress_ * 1000));
}

void UpdateDialog::onDownloaded(bool ok, const QString& error, const QString& path) {
  abort_ = nullptr;
  if (cancelled_) return;  // the dialog was closed: nothing more to say
  if (!ok) {
    failDownload(error);
    return;
  }
  Toast::toast(QStringLiteral("下载完成，准备安装"));
  downloading_ = false;
  closeDialog();
  runDetached(beginInstall(path), "update install");
}

QCoro::Task<> UpdateDialog::beginInstall(QString path, bool reused) {
  QPointer<UpdateDialog> self(this);
  UpdateHost& host = UpdateHost::instance();
  const QString program = host.programFolder();
  const QString downloads = host.downloadsFolder();
  const QString version = updateInfo_.version.value_or(QString());
  const QString md5 = updateInfo_.md5.value_or(QString());
  if (downloads.isEmpty() || !isSafeVersion(version)) {
    hooks::toastShow(kUnpackFailed);
    co_return;
  }
  const QString folder = QDir(downloads).filePath(unpackFolderName(version));
  QFuture<Unpacked> working = QtConcurrent::run([path, md5, folder] { return unpackPackage(path, md5, folder); });
  const Unpacked unpacked = co_await working;
  // Nothing of the dialog is touched past this point but through `self`.
  if (unpacked == Unpacked::digestDiffers) {
    if (reused) {
      qCWarning(lcUpdateDialog) << "the package in Downloads does not match its digest; fetching it again";
      if (self && !self->closed_) self->fetch(path);
      co_return;
    }
    qCWarning(lcUpdateDialog) << "update refused: the package does not match its digest";
  }
  // A reused package installs with the dialog still open: after a failure its buttons come
  // back, so the user is not left before a bar that never moves.
  auto offerAgain = [self] {
    if (self && !self->closed_) self->setDownloading(false);
  };
  if (unpacked != Unpacked::done) {
    hooks::toastShow(kUnpackFailed);
    offerAgain();
    co_return;
  }
  if (!UpdateHost::instance().startUpdateScript(folder, program, kExecutable)) {
    qCWarning(lcUpdateDialog) << "the update script could not be started";
    hooks::toastShow(QStringLiteral("更新程序无法启动"));
    offerAgain();
    co_return;
  }
}

}  // namespace tallora
