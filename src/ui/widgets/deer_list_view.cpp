#include "ui/widgets/deer_list_view.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "ui/widgets/activity_indicator.h"

namespace tallora {

DeerListView::DeerListView(AsyncAction onRefresh, AsyncAction loadMore, ItemBuilder itemBuilder,
                           StateType stateType, QWidget* parent)
    : QWidget(parent),
      onRefresh_(std::move(onRefresh)),
      loadMore_(std::move(loadMore)),
      builder_(std::move(itemBuilder)) {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  refreshIndicator_ = new ActivityIndicator(10, false, this);
  outer->addWidget(refreshIndicator_, 0, Qt::AlignHCenter);
  refreshIndicator_->hide();
  stack_ = new QStackedLayout();
  outer->addLayout(stack_, 1);

  area_ = new QScrollArea(this);
  area_->setWidgetResizable(true);
  area_->setFrameShape(QFrame::NoFrame);
  area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  rows_ = new QWidget();
  rowsLayout_ = new QVBoxLayout(rows_);
  rowsLayout_->setContentsMargins(0, 0, 0, 0);
  rowsLayout_->setSpacing(0);
  area_->setWidget(rows_);
  area_->viewport()->installEventFilter(this);
  connect(area_->verticalScrollBar(), &QScrollBar::valueChanged, this,
          [this] { loadMoreIfAtEnd(); });

  stateHost_ = new QWidget(this);
  auto* sl = new QVBoxLayout(stateHost_);
  sl->setContentsMargins(0, 0, 0, 0);
  state_ = new StateLayout(stateType, std::nullopt, stateHost_);
  sl->addWidget(state_);
  stateHost_->installEventFilter(this);
  state_->installEventFilter(this);

  stack_->addWidget(area_);
  stack_->addWidget(stateHost_);
  setItems(0, false);
}

bool DeerListView::showsState() const { return stack_->currentWidget() == stateHost_; }

void DeerListView::setItems(int itemCount, bool hasMore, bool allLoaded) {
  count_ = qMax(0, itemCount);
  hasMore_ = hasMore;
  // The row that has the keyboard (a switch just toggled) is built anew: its new self takes it.
  int focusedRow = -1;
  if (QWidget* focused = QApplication::focusWidget())
    for (int i = 0; i < rowsLayout_->count(); ++i) {
      QWidget* row = rowsLayout_->itemAt(i)->widget();
      if (row && row != footer_ && (row == focused || row->isAncestorOf(focused))) focusedRow = i;
    }
  while (QLayoutItem* it = rowsLayout_->takeAt(0)) {
    if (it->widget()) it->widget()->deleteLater();
    delete it;
  }
  footer_ = nullptr;
  if (count_ == 0) {
    stack_->setCurrentWidget(stateHost_);
    return;
  }
  QWidget* refocus = nullptr;
  for (int i = 0; i < count_; ++i) {
    QWidget* row = builder_ ? builder_(i) : nullptr;
    if (!row) continue;
    if (rowsLayout_->count() == focusedRow) refocus = row;
    rowsLayout_->addWidget(row);
    // Shown now, not on the layout's later turn: a hidden row cannot take the keyboard.
    row->show();
  }
  footer_ = new MoreWidget(count_, hasMore_, 20, rows_);
  if (allLoaded) footer_->update(count_, hasMore_, true);
  rowsLayout_->addWidget(footer_);
  rowsLayout_->addStretch(1);
  stack_->setCurrentWidget(area_);
  if (refocus) {
    if (!(refocus->focusPolicy() & Qt::TabFocus))
      for (QWidget* w : refocus->findChildren<QWidget*>())
        if (w->focusPolicy() & Qt::TabFocus) {
          refocus = w;
          break;
        }
    refocus->setFocus(Qt::OtherFocusReason);
  }
}

void DeerListView::loadMoreIfAtEnd() {
  const QScrollBar* bar = area_->verticalScrollBar();
  if (bar->maximum() > 0 && bar->value() == bar->maximum()) runLoadMore();
}

QCoro::Task<void> DeerListView::runLoadMore() {
  if (isLoading_ || !hasMore_ || !loadMore_) co_return;
  isLoading_ = true;
  QPointer<DeerListView> self(this);
  auto loading = loadMore_();
  co_await loading;
  if (self) self->isLoading_ = false;
}

void DeerListView::refresh() { runRefresh(); }

QCoro::Task<void> DeerListView::runRefresh() {
  if (refreshing_ || !onRefresh_) co_return;
  refreshing_ = true;
  refreshIndicator_->show();
  QPointer<DeerListView> self(this);
  auto refreshing = onRefresh_();
  co_await refreshing;
  if (!self) co_return;
  refreshing_ = false;
  refreshIndicator_->hide();
}

bool DeerListView::eventFilter(QObject* obj, QEvent* ev) {
  if (ev->type() == QEvent::Wheel) {
    auto* w = static_cast<QWheelEvent*>(ev);
    // Turning the wheel upwards at the top pulls the list down to refresh it.
    const bool atTop = obj != area_->viewport() || area_->verticalScrollBar()->value() == 0;
    if (w->angleDelta().y() > 0 && atTop) refresh();
  }
  return QWidget::eventFilter(obj, ev);
}

}  // namespace tallora
