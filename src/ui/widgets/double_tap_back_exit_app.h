#pragma once

// Guards the back of the phone-size main frames: the first back shows a hint, a second
// one within 2.5 s sends the application to the background. The frame never closes by back.

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

namespace tallora {

class Navigator;

class DoubleTapBackExitApp : public QWidget {
  Q_OBJECT
 public:
  explicit DoubleTapBackExitApp(QWidget* child, QWidget* parent = nullptr);
  ~DoubleTapBackExitApp() override;

  // One back press; answers false: the route is never popped.
  bool onBackPressed();
  std::optional<qint64> lastPressMs() const { return last_; }

  // What "to the background" does (minimising the window by default).
  static void setMoveToBackground(std::function<void(QWidget*)> fn);

 Q_SIGNALS:
  void movedToBackground();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  std::optional<qint64> last_;
  QPointer<Navigator> guarded_;
};

}  // namespace tallora
