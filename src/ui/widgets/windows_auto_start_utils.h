#pragma once

// Start with Windows and the desktop shortcut, for the basic settings page. Each completes
// with true only when its batch file ran and ended well; otherwise the user is told why
// (the system cannot, or the batch file failed) and it completes with false.

#include <qcoro/qcorotask.h>

namespace tallora {

class WindowsAutoStartUtils {
 public:
  static QCoro::Task<bool> changeStartUp(bool on);
  static QCoro::Task<bool> addStartup();
  static QCoro::Task<bool> removeStartup();
  // Shows "桌面快捷方式创建成功" when the shortcut was made.
  static QCoro::Task<bool> createDesktopShortcut();
};

}  // namespace tallora
