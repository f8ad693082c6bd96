#pragma once

// How the client opens every dialog: a modal route over the whole main window, with a
// short fade and an elastic slide, registered on the root navigator. It is opened with
// open() (never exec()) and hands its result to a callback or to an awaiting coroutine.

#include <QColor>
#include <QDialog>
#include <QPixmap>
#include <QPointer>
#include <QVariant>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class QVariantAnimation;

namespace tallora {

// Hands a dialog's closing value to an awaiting coroutine.
class DialogResultRelay : public QObject {
  Q_OBJECT
 Q_SIGNALS:
  void done(const QVariant& result);
};

class ElasticDialogRoute : public QDialog {
  Q_OBJECT
 public:
  // The barrier colour of the shared dialogs: black at 50 %.
  static constexpr quint32 kDefaultBarrier = 0x80000000;

  ElasticDialogRoute(QWidget* hostWindow, QWidget* content, bool barrierDismissible,
                     QColor barrierColor = QColor::fromRgba(kDefaultBarrier));
  ~ElasticDialogRoute() override;

  QWidget* content() const { return content_; }
  QWidget* hostWindow() const { return host_; }
  bool barrierDismissible() const { return barrierDismissible_; }
  QVariant routeSettings() const { return settings_; }
  void setRouteSettings(const QVariant& s) { settings_ = s; }

  // Closes this dialog (and only it) with a result; safe to call more than once.
  void closeWith(const QVariant& result = QVariant());
  bool isClosed() const { return closed_; }
  // Completes with the value the dialog was closed with.
  QCoro::Task<QVariant> result();

  // The dialog that holds `w`, if any.
  static ElasticDialogRoute* of(const QWidget* w);

  // A widget of the content that lets clicks through to the barrier (a transparent frame).
  static void markBackdrop(QWidget* w);
  // Whether dialogs draw their owner themselves (where windows cannot be translucent: X11),
  // keeping that picture as the owner repaints; none: as the platform needs. For tests.
  static void setOwnerPicture(std::optional<bool> drawn);
  // The owner as this dialog draws it; null where the window is translucent.
  const QPixmap& ownerPicture() const { return backdrop_; }

  // Takes the dialog down; the navigator calls it when it closes this entry.
  void finish(const QVariant& result);

 Q_SIGNALS:
  void closedWith(const QVariant& result);

 public Q_SLOTS:
  void reject() override;

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* obj, QEvent* ev) override;

 private:
  void followHost();
  void placeContent();
  // Moves this dialog onto another owner (the dialog it stood on is closing under it).
  void adoptBy(QWidget* host);
  // The owner's picture anew, soon after the owner repainted (its lists filling in).
  void retakeOwnerPicture();

  QPointer<QWidget> host_;
  QWidget* content_;
  bool barrierDismissible_;
  QColor barrier_;
  QPixmap backdrop_;
  QVariant settings_;
  QVariant result_;
  bool closed_ = false;
  bool finishing_ = false;
  qreal slide_ = 0;  // fraction of the height the content sits lower
  QVariantAnimation* anim_ = nullptr;
  QPointer<QWidget> pictured_;  // the window whose picture is drawn
  bool retakePending_ = false;
};

// Opens `content` (taken over) as a modal dialog on the root navigator, whatever window
// `context` belongs to. Without any navigator it opens over the context's window.
// `onResult` receives a valid closing value while the page that asked lives (the navigator
// entry holding `context`, else `context` itself); once that page is gone the answer is
// dropped and the dialog closes, so a caller's callback captures `this` unguarded.
ElasticDialogRoute* showElasticDialog(QWidget* content, QWidget* context = nullptr,
                                      bool barrierDismissible = true,
                                      const QVariant& routeSettings = QVariant(),
                                      std::function<void(const QVariant&)> onResult = {},
                                      QColor barrierColor =
                                          QColor::fromRgba(ElasticDialogRoute::kDefaultBarrier));

// The page a callback handed with `context` belongs to: the navigator entry holding
// `context`, else `context` itself.
QWidget* askerOf(QWidget* context);

// `onAnswer` while the page that holds `context` lives (askerOf); afterwards a call does
// nothing, and one that answers gives `whenGone`. None without a callback; `onAnswer` as it
// is without a context. How the dialogs, the pickers and the navigator hand a page its answer.
template <class... A>
std::function<void(A...)> answerWhileAlive(QWidget* context, std::function<void(A...)> onAnswer) {
  if (!onAnswer || !context) return onAnswer;
  return [asker = QPointer<QWidget>(askerOf(context)), cb = std::move(onAnswer)](A... a) {
    if (asker) cb(std::forward<A>(a)...);
  };
}
template <class R, class... A>
std::function<R(A...)> answerWhileAlive(QWidget* context, std::function<R(A...)> onAnswer, R whenGone) {
  if (!onAnswer || !context) return onAnswer;
  return [asker = QPointer<QWidget>(askerOf(context)), cb = std::move(onAnswer), whenGone](A... a) -> R {
    return asker ? cb(std::forward<A>(a)...) : whenGone;
  };
}

// Closes `route` (without a result) once the page that holds `context` is gone: a question
// nobody is left to answer for. `route` as given, for chaining.
ElasticDialogRoute* closeWithAsker(ElasticDialogRoute* route, QWidget* context);

// Closes the dialog that holds `inside` (the dialog's own handle), with a result.
// False when `inside` is not in an open dialog.
bool closeDialogOf(const QWidget* inside, const QVariant& result = QVariant());

}  // namespace tallora
