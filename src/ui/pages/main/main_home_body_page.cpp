/*
 * Builds the home page: a tab bar over a pager of lists, with a floating refresh button. Clicks
 * and letter keys both end in jumpToPage, which builds the list on first use, shows it and marks
 * its tab. The tabs, the slots and the pager's widgets share one index per home item, and that
 * correspondence must survive every change. Shortcuts are registered in initState and given back
 * in dispose or, at the latest, in the destructor.
 */
#include "ui/pages/main/main_home_body_page.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "ui/framework/base_page_presenter.h"
#include "ui/pages/main/main_home_list_page.h"
#include "ui/widgets/layout_pieces.h"
#include "ui/widgets/menu_icon.h"
#include "ui/widgets/navigator.h"
#include "ui/widgets/painted_icon.h"
#include "ui/widgets/routers/not_found_page.h"
#include "ui/widgets/semantics.h"
#include "ui/widgets/spoken.h"
#include "ui/widgets/theme.h"

namespace tallora {
namespace {

constexpr int kHeaderHeight = 100;
constexpr int kIconSize = 24;

// One entry of the tab bar: the kind's icon over the title; the title is its tooltip.
class TabEntry : public TapButton {
 public:
  TabEntry(const HomeItem& item, QWidget* parent) : TapButton(parent), item_(item) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setMinimumWidth(96);
    Spoken::set(this, item_.title.value_or(QString()), item_.title.value_or(QString()));
  }
  void setSelected(bool on) {
    selected_ = on;
    update();
  }
  bool selected() const { return selected_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool dark = ThemeUtils::isDark();
    if (hasFocus()) p.fillRect(rect(), ThemeExtension::selectItemColor());
    const QString title = item_.title.value_or(QString());
    // Several titles start alike ("当前…"); a drawn stand-in takes the list kind's name.
    const QString icon = item_.icon.value_or(QString());
    // The name passed on is the part after the last slash: "img/queue" gives "queue".
    const QPixmap pm = menuIcon(icon, icon.section(QLatin1Char('/'), -1), kIconSize);
    // The 22 is the 4 pixel gap plus the 18 pixel title line. At a height of 64 the icon starts at
    // 9 and the title at 37.
    const int top = (height() - kIconSize - 22) / 2;
    p.drawPixmap(QPointF((width() - kIconSize) / 2.0, top), pm);
    QFont f = font();
    f.setPixelSize(12);
    f.setBold(selected_);
    p.setFont(f);
    QColor c = dark ? QColor(Qt::white) : selected_ ? argb(0xFF333333) : QColor::fromRgbF(0, 0, 0, 0.54);
    p.setPen(c);
    p.drawText(QRect(0, top + kIconSize + 4, width(), 18), Qt::AlignCenter, title);
  }
  QSize sizeHint() const override { return QSize(120, 64); }

 private:
  HomeItem item_;
  bool selected_ = false;
};

}  // namespace

// Returned by reference, so the factory can be replaced; a replacement affects only lists not yet
// built.
MainHomeBodyPage::ListPageFactory& MainHomeBodyPage::listPageFactory() {
  static ListPageFactory factory = &home_list::makePage;
  return factory;
}

MainHomeBodyPage::MainHomeBodyPage(QList<HomeItem> items, QWidget* parent)
    : BasePage(parent), items_(std::move(items)) {
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->setSpacing(0);

  auto* bar = new QWidget();
  auto* barLay = new QHBoxLayout(bar);
  barLay->setContentsMargins(8, 4, 8, 4);
  barLay->setSpacing(0);
  for (int i = 0; i < items_.size(); ++i) {
    auto* entry = new TabEntry(items_[i], bar);
    connect(entry, &QAbstractButton::clicked, this, [this, i] { selectTab(i); });
    barLay->addWidget(entry, 1);
    tabs_.append(entry);
  }
  // Only the last tab is watched, as eventFilter redirects Tab from there into the list.
  if (!tabs_.isEmpty()) tabs_.last()->installEventFilter(this);
  auto* card = new MyCard(bar);
  QWidget* header = paddedBox(card, QMargins(10, 10, 10, 10));
  header->setFixedHeight(kHeaderHeight);
  lay->addWidget(header);

  pager_ = new QStackedWidget();
  // A blank widget per item gives the pager its full set of indexes from the start; the null slot
  // records that the real list is still to be built.
  for (int i = 0; i < items_.size(); ++i) {
    slots_.append(QPointer<QWidget>());
    pager_->addWidget(new QWidget());  // filled when the page is first shown
  }
  lay->addWidget(pager_, 1);

  // Belongs to the page and to no layout, so resizeEvent has to place it, and it must be raised to
  // lie above the pager.
  refresh_ = new SemanticsIcon(
      [] {
        auto* glyph = new PaintedText(26);
        glyph->setText(QStringLiteral("↻"));
        glyph->setColor(ThemeUtils::isNormal() ? QColor(Qt::black) : QColor(Qt::white));
        return glyph;
      }(),
      [this] { refreshCurrent(); }, QStringLiteral("刷新"), QMargins(14, 10, 14, 10), this);
  Spoken::setTooltip(refresh_, QStringLiteral("刷新"));
  refresh_->setRadius(28);
  refresh_->raise();

  if (!items_.isEmpty()) jumpToPage(0);
  // jumpToPage marks a tab only when the index differs from currentIndex_, so the first tab is
  // marked here in either case.
  if (!tabs_.isEmpty()) static_cast<TabEntry*>(tabs_.first())->setSelected(true);
}

MainHomeBodyPage::~MainHomeBodyPage() {
  // After dispose the key list is empty and refreshKey_ unset, so this does work only when dispose
  // has not run.
  HotKeys::unregisterHotKeys(letterKeys_);
  if (refreshKey_) HotKeys::unregisterHotKey(*refreshKey_);
}

BasePresenter* MainHomeBodyPage::createPresenter() { return new BasePagePresenter(); }

void MainHomeBodyPage::initState() {
  BasePage::initState();
  letterKeys_ = HotKeys::initHomeWorkQueueKey([this](int key) { onLetter(key); });
  const HotKey ctrlF5 = HotKey::make(Qt::Key_F5, Qt::ControlModifier);
  // Any earlier holder of Ctrl+F5 is removed first, so that the key refreshes this page.
  HotKeys::unregisterHotKey(ctrlF5);
  HotKeys::registerHotKey(ctrlF5, [this](const HotKey&) { onRefreshKey(); });
  refreshKey_ = ctrlF5;
}

void MainHomeBodyPage::dispose() {
  HotKeys::unregisterHotKeys(letterKeys_);
  letterKeys_.clear();
  if (refreshKey_) HotKeys::unregisterHotKey(*refreshKey_);
  refreshKey_.reset();
  BasePage::dispose();
}

QWidget* MainHomeBodyPage::listPage(int i) const { return i >= 0 && i < slots_.size() ? slots_[i].data() : nullptr; }

TapButton* MainHomeBodyPage::tabEntry(int i) const { return i >= 0 && i < tabs_.size() ? tabs_[i] : nullptr; }

// True while the root navigator has something to pop, that is, another page lies over the home;
// the shortcuts then do nothing.
bool MainHomeBodyPage::covered() const {
  Navigator* nav = Navigator::root();
  return nav && nav->canPop();
}

void MainHomeBodyPage::selectTab(int i) {
  // Clicks on a hidden page are ignored. The constructor calls jumpToPage directly, since the page
  // is not visible yet.
  if (!isVisible()) return;
  jumpToPage(i);
}

void MainHomeBodyPage::ensureListPage(int i) {
  if (slots_[i]) return;
  QWidget* page = listPageFactory()(items_[i]);
  // A factory that returns null still gets a widget, so the slot is filled and the pager keeps its
  // indexes.
  if (!page) page = new QWidget();
  QWidget* old = pager_->widget(i);
  // Inserting at i pushes the blank widget to i + 1, and removing it brings the later pages back
  // to their indexes. removeWidget does not delete, hence the deleteLater.
  pager_->insertWidget(i, page);
  pager_->removeWidget(old);
  old->deleteLater();
  slots_[i] = page;
}

void MainHomeBodyPage::jumpToPage(int i) {
  if (i < 0 || i >= items_.size()) return;
  // Built before the switch, so the blank widget is not what gets shown.
  ensureListPage(i);
  pager_->setCurrentIndex(i);
  // A jump ends the pager's scroll at once: the index follows before the caller goes on.
  if (i != currentIndex_) {
    currentIndex_ = i;
    onPageChange(i);
  }
}

bool MainHomeBodyPage::eventFilter(QObject* obj, QEvent* ev) {
  // Tab from the last tab goes on to the rows of the list shown. A list is built when its tab
  // is first shown and its rows when they arrive, so they join the window's Tab chain at its
  // end, after the rail and the quick bar.
  if (ev->type() == QEvent::KeyPress && !tabs_.isEmpty() && obj == tabs_.last()) {
    auto* key = static_cast<QKeyEvent*>(ev);
    if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::NoModifier) {
      QWidget* page = listPage(currentIndex_);
      if (auto* list = dynamic_cast<HomeListPage*>(page)) {
        // The key is swallowed only if the focus really landed inside the list. With no rows to
        // take it, Tab goes its normal way.
        list->jumpToFirst();
        QWidget* focused = QApplication::focusWidget();
        if (focused && page->isAncestorOf(focused)) return true;
      }
    }
  }
  return BasePage::eventFilter(obj, ev);
}

void MainHomeBodyPage::onPageChange(int page) {
  for (int k = 0; k < tabs_.size(); ++k) static_cast<TabEntry*>(tabs_[k])->setSelected(k == page);
}

void MainHomeBodyPage::onLetter(int key) {
  if (covered()) return;
  for (int i = 0; i < items_.size(); ++i) {
    if (items_[i].shortcutKey != key) continue;
    // Has to be read before jumpToPage, which fills the slot. A list built just now gets no jump
    // to its first row, as its rows arrive later.
    const bool built = !slots_[i].isNull();
    jumpToPage(i);
    if (built)
      if (auto* list = dynamic_cast<HomeListPage*>(slots_[i].data())) list->jumpToFirst();
    return;
  }
}

void MainHomeBodyPage::onRefreshKey() {
  if (covered()) return;
  refreshCurrent();
}

void MainHomeBodyPage::refreshCurrent() {
  if (currentIndex_ < 0 || currentIndex_ >= slots_.size()) return;
  if (auto* list = dynamic_cast<HomeListPage*>(slots_[currentIndex_].data())) list->onRefresh();
}

void MainHomeBodyPage::resizeEvent(QResizeEvent* e) {
  BasePage::resizeEvent(e);
  placeRefreshButton();
}

void MainHomeBodyPage::placeRefreshButton() {
  // The button measures at least 56 by 56 and keeps 24 pixels from the right and bottom edges: at
  // that size on an 800 by 600 page it sits at 720, 520.
  const QSize s = refresh_->sizeHint().expandedTo(QSize(56, 56));
  refresh_->setGeometry(width() - s.width() - 24, height() - s.height() - 24, s.width(), s.height());
  refresh_->raise();
}

}  // namespace tallora
