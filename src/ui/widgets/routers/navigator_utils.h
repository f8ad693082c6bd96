#pragma once

// How every page opens another, waits for its result and goes back. On a window of at
// least 420 × 420 a pushed page opens as a centred modal box over the current screen
// (the window's width / widthSize (1.5 when not given) × the window's height − 100);
// a push asked for as a whole page, pushAndClear and smaller windows open full pages.

#include <QSizeF>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

namespace tallora {

struct PushOptions {
  QVariant arguments{};  // the record handed to the page's factory
  bool whole = false;  // a full page also on a large window
  std::optional<double> widthSize{};  // the box is the window's width divided by it; 0: unbounded
};

// The box a page opened as a dialog sits in: the page inside the scaffold, centred.
class DialogPageBox : public QWidget {
  Q_OBJECT
 public:
  DialogPageBox(QWidget* page, QSizeF box, const QString& routeName, QWidget* parent = nullptr);
  QWidget* page() const { return page_; }
  QWidget* box() const { return box_; }
  QSizeF boxSize() const { return size_; }

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  QWidget* page_;
  QWidget* box_;
  QSizeF size_;
};

class NavigatorUtils {
 public:
  using ResultAction = std::function<void(const QVariant& result)>;

  // Opens the route; gives the entry opened (the dialog or the page), none without a
  // navigator. `onClosed` runs when that entry has closed, if the page that pushed it is still
  // open (a page gone meanwhile is told nothing).
  static QWidget* push(QWidget* context, const QString& name, const PushOptions& options = {},
                       std::function<void()> onClosed = {});
  // The same, completing when the opened page or dialog has closed.
  static QCoro::Task<> pushAndWait(QWidget* context, QString name, PushOptions options = {});
  // The route's page in a modal box, whatever the window's size.
  static QWidget* pushDialog(QWidget* context, const QString& name, const QVariant& arguments = {},
                             std::optional<double> widthSize = std::nullopt,
                             ResultAction onResult = {});
  // Opens the route (a box on a large window) and hands `onResult` the result the page
  // closes with; a page closed without one never calls it.
  static void pushResult(QWidget* context, const QString& name, ResultAction onResult,
                         const QVariant& arguments = {});
  static void pushResultDialog(QWidget* context, const QString& name, ResultAction onResult,
                               const QVariant& arguments = {});
  // The route as a full page that replaces every other page and dialog.
  static void pushAndClear(QWidget* context, const QString& name);

  // Closes the page or dialog that holds `context` (without, or with, a result).
  static void goBack(QWidget* context);
  static void goBackWithParams(QWidget* context, const QVariant& result);
  // n = 0 closes one route, n > 0 closes n, n < 0 none.
  static void goBackWithLayer(QWidget* context, int n);
  // Closes n routes; n <= 0 closes none.
  static void goBackWithMoreLayer(QWidget* context, int n);

  static void goInputTextPage(QWidget* context, const QString& title, const QString& hintText,
                              const QString& content, ResultAction action,
                              std::optional<int> max = std::nullopt);
  static void goInputTextActionPage(QWidget* context, int code, const QString& title,
                                    const QString& hintText, const QString& content,
                                    ResultAction action, int maxLength = 0);
  static void goContentPage(QWidget* context, const QString& title, const QString& content,
                            double widthSize = 0);

  // The box of a page opened as a dialog in a window of that size.
  static QSizeF dialogBoxSize(QSize window, std::optional<double> widthSize);
  // The account server's fixed web page (goWebViewPage of the web page): TALLORA_WEB_PAGE_URL, else "admin/login.do" of the
  // production account server.
  static QString webPageUrl();

 private:
  static void closeLayers(QWidget* context, int count);
};

}  // namespace tallora
