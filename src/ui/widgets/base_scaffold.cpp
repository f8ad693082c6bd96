/*
 * Stacks the app bar over the body, paints the page background and floats a help button in the
 * corner once the page's route matches a catalogued function. The lookup runs in the constructor
 * when a route name is given, and again on each show until it succeeds, because the route may have
 * to come from the navigator. The first show that finds a navigator also registers the pop guard,
 * which the destructor takes back.
 */
#include "ui/widgets/base_scaffold.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "ui/widgets/load_image.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/navigator.h"
#include "ui/widgets/semantics.h"
#include "ui/widgets/theme.h"
#include "ui/widgets/toast.h"

namespace tallora {
namespace {

// The small round help button floating over the page. Tab reaches it after everything else
// of the page: rows a page adds later (a bill's service lines) would otherwise come after it,
// as a new widget joins the end of the window's Tab chain.
class HelpButton : public SemanticsInkWell {
 public:
  explicit HelpButton(QWidget* parent)
      : SemanticsInkWell(makeIcon(), QStringLiteral("帮助"), QString(), true, parent) {
    setPadding(QMargins(10, 10, 10, 10));
    setFixedSize(40, 40);
    // The filter sits on the application because the keys go to other widgets. It runs before the
    // key's target does, so the Tab order is already right when Qt moves the focus.
    qApp->installEventFilter(this);
  }

  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(e)->key();
      auto* w = qobject_cast<QWidget*>(o);
      if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && w && parentWidget() &&
          (w == this || parentWidget()->isAncestorOf(w)))
        keepLastInTabChain();
    }
    // The key is only observed; returning true would swallow it and the focus would not move.
    return false;
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    QColor c = ThemeUtils::getButtonThemeColor();
    if (hasFocus() || isDown()) c = c.lighter(120);
    p.setBrush(c);
    p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
  }

 private:
  // Walks the window's focus ring once and remembers the last widget of the page that Tab can
  // reach, then links the button behind it. With the ring window, A, help, B the last one is B,
  // and the order becomes A, B, help.
  void keepLastInTabChain() {
    QWidget* page = parentWidget();
    QWidget* last = nullptr;
    QWidget* start = window();
    QWidget* w = start;
    do {
      if (w != this && page->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(page) &&
          w->isEnabled())
        last = w;
      w = w->nextInFocusChain();
    } while (w && w != start);
    if (last) QWidget::setTabOrder(last, this);
  }

  static QWidget* makeIcon() {
    auto* icon = new LoadAssetImage(QStringLiteral("icons/help"), 20, 20);
    icon->setColor(Qt::white);
    return icon;
  }
};

}  // namespace

ScaffoldHelp& BaseScaffold::help() {
  // One set of hooks shared by all scaffolds, empty until their owners install them.
  static ScaffoldHelp h;
  return h;
}

BaseScaffold::BaseScaffold(QWidget* body, Options options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)), body_(body) {
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(0);
  if (options_.appBar) col->addWidget(options_.appBar);
  if (body_) col->addWidget(body_, 1);
  if (!options_.routeName.isEmpty()) findFunction();
  connect(&ThemeProvider::instance(), &ThemeProvider::changed, this, qOverload<>(&QWidget::update));
}

BaseScaffold::~BaseScaffold() {
  // The weak pointer is null if the navigator was destroyed first, and then there is nothing to
  // take back.
  if (guarded_) guarded_->removePopGuard(this);
}

void BaseScaffold::findFunction() {
  if (function_) return;
  QString route = options_.routeName;
  if (route.isEmpty())
    if (Navigator* nav = Navigator::of(this)) route = nav->routeNameOf(this);
  if (route.isEmpty() || !help().findFunction) return;
  function_ = help().findFunction(route);
  if (function_ && !helpButton_) {
    helpButton_ = new HelpButton(this);
    connect(helpButton_, &QAbstractButton::clicked, this, &BaseScaffold::checkHelp);
    // A child made after its parent was shown stays hidden until it is shown itself.
    helpButton_->show();
    placeHelp();
  }
}

void BaseScaffold::checkHelp() {
  if (function_ && help().findHelpItem) {
    if (const auto item = help().findHelpItem(*function_); item && !item->text.isEmpty()) {
      if (help().openContentPage)
        help().openContentPage(this, item->title.isEmpty() ? QStringLiteral("帮助") : item->title,
                               item->text, 2.0);
      return;
    }
  }
  Toast::show(QStringLiteral("此界面暂无帮助信息"));
}

void BaseScaffold::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  findFunction();
  if (options_.onPopInvoked && !guarded_) {
    if (Navigator* nav = Navigator::of(this)) {
      nav->addPopGuard(this, options_.onPopInvoked);
      guarded_ = nav;
    }
  }
}

void BaseScaffold::placeHelp() {
  if (!helpButton_) return;
  // The button is outside the layout, so it is placed by hand on each resize. On a page of 400 by
  // 300 the 40 pixel button lands at 344, 244.
  helpButton_->move(width() - helpButton_->width() - 16, height() - helpButton_->height() - 16);
  helpButton_->raise();
}

void BaseScaffold::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  placeHelp();
}

void BaseScaffold::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), options_.backgroundColor.isValid() ? options_.backgroundColor
                                                        : ThemeExtension::backgroundColor());
}

}  // namespace tallora
