#pragma once

// A page the application's save key (Ctrl+S) can reach: it follows its navigator, so that
// the page last pushed or last uncovered is the top page, and it knows whether it is
// started and not yet closed. Every page (BasePage) and the dialogs that save with Ctrl+S
// derive from it.

#include <QPointer>
#include <QWidget>

namespace tallora {

class Navigator;

class BaseHotKeyPage : public QWidget {
  Q_OBJECT
 public:
  explicit BaseHotKeyPage(QWidget* parent = nullptr);
  ~BaseHotKeyPage() override;

  // The page last pushed or last uncovered; none at start.
  static BaseHotKeyPage* topPage();

  // The application's save key (Ctrl+S): the top page saves when nothing covers it.
  static void deliverSaveKey();

  // Saves the page; nothing by default.
  virtual void keyCtrlS2SaveData() {}

  // The page is started and not yet closed.
  bool mounted() const { return started_ && !disposed_; }
  // The page has been closed (nothing of it may run any more).
  bool disposed() const { return disposed_; }

 protected:
  // Subscribes to the navigator's changes; the page becomes the top page.
  virtual void didChangeDependencies();
  virtual void didPush();
  virtual void didPopNext();
  virtual void dispose();

  bool started_ = false;
  bool disposed_ = false;
  QPointer<Navigator> navigator_;
  QPointer<QWidget> entry_;

 private:
  void unsubscribe();
  QMetaObject::Connection removedConn_;
};

}  // namespace tallora
