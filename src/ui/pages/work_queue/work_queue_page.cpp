/*
 * Shows the shop floor's lists behind a tab bar, building a list only when its tab is first
 * chosen. One index ties together tabs_, pages_ and body_, so a tab, its list and its place in the
 * stack always share a number. Clicks and calls from code both end in selectTab, which builds,
 * shows and focuses the list and then repaints the tabs. A refresh does not touch the lists
 * directly: refreshData publishes an event on the bus, and the list that listens to it reloads
 * itself.
 */
#include "ui/pages/work_queue/work_queue_page.h"

#include <QIcon>
#include <QVBoxLayout>

#include "core/eventbus/event_bus.h"
#include "ui/pages/work_queue/bv_queue_state_page.h"
#include "ui/pages/work_queue/room_status_main_page.h"
#include "ui/widgets/base_scaffold.h"
#include "ui/widgets/menu_icon.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/theme.h"

namespace tallora {

namespace work_queue {

// Tab 3 cannot keep its own number, because kind 3 of the presenter is the birthday list.
int kindOfTab(int tab) { return tab == 3 ? 4 : tab; }

QString tabTitle(int tab) {
  switch (tab) {
    case 0: return QStringLiteral("排钟状态");
    case 1: return QStringLiteral("工单列表");
    case 2: return QStringLiteral("预约列表");
    case 3: return QStringLiteral("房间床位");
    default: return QStringLiteral("服务");
  }
}

QString tabIcon(int tab) {
  switch (tab) {
    case 0: return QStringLiteral("tab/排钟状态");
    case 1: return QStringLiteral("tab/工单列表");
    case 2: return QStringLiteral("tab/预约列表");
    default: return QStringLiteral("tab/房间床位状态");
  }
}

// The place comes from the index that the presenter counts from 1 on load, so a row without one
// shows 0. In the chain edition an employee without a shift who is third reads "排班：无，状态：…，顺位：3".
QString employeeStateLine(const EmployeeItemEntity& e, bool chainEdition) {
  if (!chainEdition) return QStringLiteral("状态：") + e.getStatus();
  const QString shift = e.circleOrder && !e.circleOrder->name.isEmpty() ? e.circleOrder->name : QStringLiteral("无");
  return QStringLiteral("排班：") + shift + QStringLiteral("，状态：") + e.getBvStatus() + QStringLiteral("，顺位：") +
         QString::number(e.index.value_or(0));
}

}  // namespace work_queue

WorkQueuePage::WorkQueuePage(QWidget* parent) : BasePage(parent) {
  MyAppBar::Options bar;
  bar.title = QStringLiteral("营业状态");
  bar.showBack = false;

  tabs_ = new QTabBar();
  tabs_->setExpanding(true);
  tabs_->setDrawBase(false);
  QFont f = tabs_->font();
  f.setPointSize(14);
  f.setBold(true);
  tabs_->setFont(f);
  for (int i = 0; i < 4; ++i) {
    const int at = tabs_->addTab(work_queue::tabTitle(i));
    tabs_->setTabToolTip(at, work_queue::tabTitle(i));
    tabs_->setAccessibleTabName(at, work_queue::tabTitle(i));
  }
  tabs_->setAccessibleName(QStringLiteral("营业状态"));
  tabs_->setIconSize(QSize(24, 24));
  connect(&ThemeProvider::instance(), &ThemeProvider::changed, this, &WorkQueuePage::paintTabs);
  body_ = new QStackedWidget();
  // The empty widgets hold the places in the stack so that stack index and tab index agree from
  // the start; a null in pages_ marks a list not yet built.
  for (int i = 0; i < 4; ++i) {
    pages_.append(nullptr);
    body_->addWidget(new QWidget());  // a tab's list is built when first shown
  }
  // Connected only after the tabs exist: adding the first tab already makes it current, and that
  // signal is not received here. The selectTab(0) at the end of the constructor therefore builds
  // the first list.
  connect(tabs_, &QTabBar::currentChanged, this, [this](int tab) { selectTab(tab); });

  auto* content = new QWidget();
  auto* cl = new QVBoxLayout(content);
  cl->setContentsMargins(0, 0, 0, 0);
  cl->setSpacing(0);
  cl->addWidget(tabs_);
  cl->addWidget(body_, 1);
  BaseScaffold::Options so;
  so.appBar = new MyAppBar(std::move(bar));
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(new BaseScaffold(content, so));
  selectTab(0);
}

BasePresenter* WorkQueuePage::createPresenter() { return new BasePresenter(this); }

int WorkQueuePage::selectedTab() const { return tabs_->currentIndex(); }

QWidget* WorkQueuePage::tabPage(int tab) const { return tab >= 0 && tab < pages_.size() ? pages_.at(tab) : nullptr; }

// Takes the tab, not the kind; the list page maps it itself, so 3 passed here becomes kind 4
// there.
QWidget* WorkQueuePage::build(int tab) {
  switch (tab) {
    case 0: return new WorkQueueListPage<EmployeeItemEntity>(0);
    case 1: return new WorkQueueListPage<WorkOrderEntity>(1);
    case 2: return new WorkQueueListPage<ReservationEntity>(2);
    default: return new WorkQueueListPage<RoomEntity>(3);
  }
}

void WorkQueuePage::selectTab(int tab) {
  if (tab < 0 || tab >= pages_.size()) return;
  // The nested call does the building, so on return pages_[tab] is set and the block below is
  // skipped.
  if (tabs_->currentIndex() != tab) tabs_->setCurrentIndex(tab);  // comes back here once
  if (!pages_[tab]) {
    pages_[tab] = build(tab);
    QWidget* placeholder = body_->widget(tab);
    // Inserting first moves the placeholder to tab + 1; removing it brings the later pages back to
    // their own indexes. The stack does not delete a removed widget, hence the deleteLater.
    body_->insertWidget(tab, pages_[tab]);
    body_->removeWidget(placeholder);
    placeholder->deleteLater();
  }
  body_->setCurrentIndex(tab);
  pages_[tab]->setFocus();
  paintTabs();
}

void WorkQueuePage::paintTabs() {
  const QColor tint = QColor::fromRgba(work_queue::kTabTint);
  const QColor label = ThemeUtils::isDark() ? QColor(Qt::white) : argb(0x8A000000);
  for (int i = 0; i < tabs_->count(); ++i) {
    const bool chosen = i == tabs_->currentIndex();
    tabs_->setTabIcon(i,
                      QIcon(menuIcon(work_queue::tabIcon(i), work_queue::tabTitle(i), 24, chosen ? tint : QColor())));
    tabs_->setTabTextColor(i, chosen ? tint : label);
  }
}

void WorkQueuePage::refreshData() {
  EventBus& bus = EventBus::instance();
  switch (selectedTab()) {
    // The focus field stays unset: the list tests it against false, so only an explicit false
    // would suppress the progress dialog here.
    case 0: bus.publish(WorkQueueEvent{true, std::nullopt}); break;
    case 1: bus.publish(WorkOrderNotifyEvent{true}); break;
    case 2: bus.publish(ReservationEvent{}); break;
    case 3: bus.publish(TodayBirthdayEvent{}); break;
    default: break;
  }
}

}  // namespace tallora
