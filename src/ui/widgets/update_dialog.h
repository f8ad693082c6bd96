#pragma once

// "有新版本啦~": the new version and its notes, with "立即更新" and, unless the update is
// forced, "下次再说". Updating downloads the package "ZELTO_<version>.zip" into Downloads,
// checks it against the update record's digest, unpacks it into an emptied folder of the
// same name and starts the package's "update.bat".
//
// A package is installed only when it came over https, the record carries its MD5 digest
// and the file matches it (also a package found in Downloads from an earlier attempt), and
// the version is a plain dotted number, since it becomes part of a file name.

#include <QPointer>
#include <QWidget>
#include <functional>
#include <qcoro/qcorotask.h>

#include "core/entity/update_info.h"

class QProgressBar;

namespace tallora {

class ElasticDialogRoute;
class FocusText;
class MyButton;

class UpdateDialog : public QWidget {
  Q_OBJECT
 public:
  // `onPress` gets true when the user starts the update, false when it is put off.
  UpdateDialog(UpdateInfo updateInfo, std::function<void(bool)> onPress, QWidget* parent = nullptr);
  ~UpdateDialog() override;

  // Opens the dialog, which a click outside does not close.
  static ElasticDialogRoute* open(QWidget* context, UpdateInfo updateInfo, std::function<void(bool)> onPress);
  // Opens the dialog and completes once it has closed: true when the user started the
  // update, false when it was put off (or no dialog could open).
  static QCoro::Task<bool> ask(QWidget* context, UpdateInfo updateInfo);

  // A version that may become part of a file name: 1 to 4 dot-separated numbers.
  static bool isSafeVersion(const QString& version);
  // "ZELTO_" + version + ".zip", and the unpack folder's name without ".zip".
  static QString packageFileName(const QString& version);
  static QString unpackFolderName(const QString& version);
  // The lower-case hexadecimal MD5 of a file; empty when it cannot be read.
  static QString fileMd5(const QString& path);

  const UpdateInfo& updateInfo() const { return updateInfo_; }
  bool downloading() const { return downloading_; }
  double progress() const { return progress_; }
  FocusText* titleText() const { return title_; }
  FocusText* noteText() const { return note_; }
  MyButton* laterButton() const { return later_; }
  MyButton* nowButton() const { return now_; }
  QProgressBar* progressBar() const { return bar_; }

  // "立即更新".
  void startUpdate();
  // Fetches the package (or takes the one already in Downloads) and installs it.
  void _download();
  // Checks, unpacks and starts the update script. The package is hashed and unpacked on a
  // worker thread; the dialog may close meanwhile. `reused`: the package of an earlier
  // attempt, which is fetched again (while the dialog is open) when it does not match.
  QCoro::Task<> beginInstall(QString path, bool reused = false);

 private:
  void fetch(const QString& path);
  void onProgress(qint64 received, qint64 total);
  void onDownloaded(bool ok, const QString& error, const QString& path);
  void failDownload(const QString& why);
  void setDownloading(bool on);
  void closeDialog();

  UpdateInfo updateInfo_;
  std::function<void(bool)> onPress_;
  bool downloading_ = false;
  double progress_ = 0;
  double lastSpoken_ = 0;
  bool cancelled_ = false;
  bool closed_ = false;
  std::function<void()> abort_;
  FocusText* title_ = nullptr;
  FocusText* note_ = nullptr;
  QProgressBar* bar_ = nullptr;
  QWidget* buttons_ = nullptr;
  MyButton* later_ = nullptr;
  MyButton* now_ = nullptr;
};

}  // namespace tallora
