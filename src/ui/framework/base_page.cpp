#include "ui/framework/base_page.h"

#include <QEvent>
#include <QLoggingCategory>
#include <QTimer>

#include "ui/framework/base_presenter.h"
#include "ui/framework/change_notifier.h"
#include "ui/widgets/elastic_dialog.h"
#include "ui/widgets/navigator.h"
#include "ui/widgets/progress_dialog.h"

namespace tallora {
namespace {
Q_LOGGING_CATEGORY(lcPage, "tallora.ui.page")
}  // namespace

BasePage::BasePage(QWidget* parent) : BaseHotKeyPage(parent) {}

BasePage::~BasePage() {
  if (disposed_) return;
  // Taken down without being closed: the presenter still cancels its requests, but the
  // page it would call back is half gone.
  if (presenter_) presenter_->setView(nullptr);
  BasePage::dispose();
}

bool BasePage::event(QEvent* e) {
  if (e->type() == QEvent::Show && !started_) ensureStarted();
  return BaseHotKeyPage::event(e);
}

void BasePage::ensureStarted() {
  if (started_ || disposed_) return;
  started_ = true;
  if (auto* mixin = dynamic_cast<ChangeNotifierMixin*>(this)) mixin->attachChangeNotifiers();
  initState();
  didChangeDependencies();
  QPointer<BasePage> self(this);
  QTimer::singleShot(0, this, [self] {
    if (self && self->mounted()) self->updateElementFrame();
  });
}

void BasePage::initState() {
  BasePresenter* p = createPresenter();
  presenter_ = p;
  if (!p) return;
  if (!p->parent()) p->setParent(this);
  p->setView(this);
  p->initState();
}

void BasePage::updateElementFrame() {
  if (!mounted() || !frameKey_ || !frameKey_->isVisible()) return;
  frameRect_ = QRect(frameKey_->mapTo(this, QPoint(0, 0)), frameKey_->size());
  update();
}

ElasticDialogRoute* BasePage::progressDialog() const { return progress_; }

void BasePage::showProgress() { showProgressTips(QStringLiteral("正在加载...")); }

void BasePage::showProgressTips(const QString& text) {
  if (!mounted() || isShowDialog_) return;
  try {
    ElasticDialogRoute* route =
        showElasticDialog(new ProgressDialog(text), this, false, QVariant(), {}, QColor::fromRgba(0x00FFFFFF));
    if (!route) {
      qCDebug(lcPage) << "progress dialog could not be opened";
      return;
    }
    progress_ = route;
    // Closed by the user (Escape): the page knows its box is gone.
    connect(route, &ElasticDialogRoute::closedWith, this, [this, route] {
      if (progress_ == route || !progress_) isShowDialog_ = false;
    });
    isShowDialog_ = true;
  } catch (const std::exception& e) {
    qCDebug(lcPage) << "progress dialog failed:" << e.what();
  }
}

void BasePage::closeProgress() {
  if (!mounted() || !isShowDialog_) return;
  isShowDialog_ = false;
  // Through its own handle: whatever else is open above stays open.
  if (progress_) progress_->closeWith();
}

void BasePage::dispose() {
  if (disposed_) return;
  if (auto* mixin = dynamic_cast<ChangeNotifierMixin*>(this)) mixin->disposeChangeNotifiers();
  if (presenter_) presenter_->dispose();
  // A box left by this page would otherwise cover the page below for good.
  if (progress_) progress_->closeWith();
  isShowDialog_ = false;
  BaseHotKeyPage::dispose();
  const QList<EventBus::SubscriptionId> subs = subscriptions();
  for (EventBus::SubscriptionId id : subs) EventBus::instance().cancel(id);
  subscriptions().clear();
}

}  // namespace tallora
