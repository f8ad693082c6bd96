#include "ui/pages/main/phone_main_page.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "core/enums/others.h"
#include "core/global/global_info.h"
#include "core/utils/setting_utils.h"
#include "core/utils/sp_util.h"
#include "core/utils/when_called.h"
#include "ui/framework/base_presenter.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/pc/menu_icon.h"
#include "ui/pc/main_pc_provider.h"
#include "ui/widgets/double_tap_back_exit_app.h"
#include "ui/widgets/focus_text.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/routers/not_found_page.h"
#include "ui/widgets/spoken.h"
#include "ui/widgets/tap_button.h"
#include "ui/widgets/theme.h"

namespace tallora {

namespace {

constexpr int kTileHeight = 90;

// One tab of the bottom bar: its title, marked while its page shows.
class TabButton : public TapButton {
 public:
  explicit TabButton(const QString& title, QWidget* parent = nullptr) : TapButton(parent), title_(title) {
    setFocusPolicy(Qt::StrongFocus);
    setCheckable(true);
    setAutoExclusive(true);
    Spoken::setLabel(this, title_);
    setToolTip(title_);
    setMinimumHeight(48);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    if (hasFocus() || isHovered()) p.fillRect(rect(), ThemeExtension::selectItemColor());
    QFont f = font();
    f.setPixelSize(13);
    f.setBold(isChecked());
    p.setFont(f);
    p.setPen(isChecked() ? ThemeExtension::primaryColor()
                         : (ThemeUtils::isDark() ? QColor(Qt::white) : QColor(0x99, 0x99, 0x99)));
    p.drawText(rect(), Qt::AlignCenter, title_);
  }

 private:
  QString title_;
};

QScrollArea* scrolled(QWidget* content) {
  auto* scroll = new QScrollArea();
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(content);
  return scroll;
}

FocusText* heading(const QString& text, int size) {
  auto* t = new FocusText(text);
  t->setTextFormat(Qt::PlainText);  // a store name is outside text
  t->setStyle(size, QColor(), true);
  return t;
}

}  // namespace

class PhoneTile : public TapButton {
 public:
  explicit PhoneTile(const HomeItem& item, QWidget* parent = nullptr) : TapButton(parent), item_(item) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    Spoken::setLabel(this, item_.title.value_or(QString()));
    setToolTip(item_.title.value_or(QString()));
  }
  const HomeItem& item() const { return item_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (hasFocus() || isHovered()) p.fillRect(rect(), ThemeExtension::selectItemColor());
    const QString icon = ThemeUtils::isDark() ? item_.darkIcon.value_or(item_.icon.value_or(QString()))
                                              : item_.icon.value_or(QString());
    const int side = 30;
    const QPixmap pm = menuIcon(icon.isEmpty() ? QStringLiteral("shop/txzh") : icon, item_.title.value_or(QString()), side);
    p.drawPixmap(QPointF((width() - side) / 2.0, 12), pm);
    QFont f = font();
    f.setPixelSize(12);
    p.setFont(f);
    p.setPen(ThemeUtils::getTextColor());
    p.drawText(QRectF(2, 12 + side + 4, width() - 4, height() - side - 16), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
               item_.title.value_or(QString()));
  }

 private:
  HomeItem item_;
};

// ---- ShopFunctionModule ----

ShopFunctionModule::ShopFunctionModule(QWidget* parent) : QWidget(parent) {
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(8, 4, 8, 4);
  grid->setSpacing(4);
}

void ShopFunctionModule::setItems(const QList<HomeItem>& items) {
  auto* grid = static_cast<QGridLayout*>(layout());
  for (PhoneTile* t : tiles_) delete t;
  tiles_.clear();
  for (int i = 0; i < items.size(); ++i) {
    auto* tile = new PhoneTile(items.at(i));
    tile->setFixedHeight(kTileHeight);
    const HomeItem item = items.at(i);
    connect(tile, &QAbstractButton::clicked, this, [this, item] { MainPcProvider::openItem(item, this); });
    grid->addWidget(tile, i / 4, i % 4);
    tiles_ << tile;
  }
  for (int c = 0; c < 4; ++c) grid->setColumnStretch(c, 1);
}

QStringList ShopFunctionModule::titles() const {
  QStringList out;
  for (PhoneTile* t : tiles_) out << t->item().title.value_or(QString());
  return out;
}

// ---- the tabs' common part ----

BasePresenter* PhoneTabPage::createPresenter() { return nullptr; }

QString PhoneTabPage::shopName() {
  const QString name = GlobalInfo::store ? GlobalInfo::store->shopName.value_or(QString()) : QString();
  return name.isEmpty() ? QStringLiteral("Tallora通用版") : name;
}

QWidget* PhoneTabPage::barActions() {
  auto* row = new QWidget();
  auto* lay = new QHBoxLayout(row);
  lay->setContentsMargins(0, 0, 0, 0);
  QPointer<PhoneTabPage> self(this);
  if (MainPcProvider::hasSelectShop()) {
    auto* b = new MyButton(QStringLiteral("切换店铺"));
    b->setOnPressed([self] {
      if (!self) return;
      DialogSelectUtils::updateShop(self, [self] {
        if (self) NavigatorUtils::pushAndClear(self, QStringLiteral("/main_page"));
      });
    });
    lay->addWidget(b);
  }
  if (SpUtil::get(Prefs::phoneMainSearchShow)) {
    auto* b = new MyButton(QStringLiteral("搜索"));
    b->setOnPressed([self] {
      if (self) NavigatorUtils::push(self, QStringLiteral("/QuickSearchMain"));
    });
    lay->addWidget(b);
  }
  return row;
}

// ---- HomePage ----

HomePage::HomePage(QWidget* parent) : PhoneTabPage(parent) {
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  auto* bar = new QHBoxLayout();
  bar->setContentsMargins(16, 8, 8, 8);
  title_ = heading(shopName(), 20);
  bar->addWidget(title_, 1);
  bar->addWidget(barActions());
  lay->addLayout(bar);
  top_ = new ShopFunctionModule();
  top_->setObjectName(QStringLiteral("topTiles"));
  lay->addWidget(top_);
  auto* column = new QWidget();
  auto* cl = new QVBoxLayout(column);
  cl->setContentsMargins(0, 0, 0, 0);
  lower_ = new ShopFunctionModule();
  lower_->setObjectName(QStringLiteral("lowerTiles"));
  cl->addWidget(lower_);
  cl->addStretch(1);
  lay->addWidget(scrolled(column), 1);
}

void HomePage::initState() {
  PhoneTabPage::initState();
  initDate();
  listen<OperationType>([this](const OperationType& type) {
    if (type == OperationType::REFRESH_MAIN_BOSS_BODY) initDate();
    if (type == OperationType::REFRESH_MAIN_PAGE) title_->setText(shopName());
  });
  if (!GlobalInfo::remindShown) runDetached(SettingUtils::showSmsCountDialog(), "sms balance");
}

void HomePage::initDate() {
  const PhoneHomeTiles tiles = phone_menus::sessionHomeTiles();
  top_->setItems(tiles.top);
  lower_->setItems(tiles.lower);
}

// ---- SettingPage ----

SettingPage::SettingPage(QWidget* parent) : PhoneTabPage(parent) {
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  auto* bar = new QHBoxLayout();
  bar->setContentsMargins(16, 8, 8, 8);
  header_ = heading(shopName(), 24);
  bar->addWidget(header_, 1);
  auto* info = new MyButton(QStringLiteral("我的信息"));
  info->setSemanticLabel(QStringLiteral("，点击进入我的信息"));
  info->setOnPressed([this] { NavigatorUtils::push(this, QStringLiteral("/myInfo")); });
  bar->addWidget(info);
  bar->addWidget(barActions());
  lay->addLayout(bar);
  tiles_ = new ShopFunctionModule();
  auto* column = new QWidget();
  auto* cl = new QVBoxLayout(column);
  cl->setContentsMargins(0, 0, 0, 0);
  cl->addWidget(tiles_);
  cl->addStretch(1);
  lay->addWidget(scrolled(column), 1);
}

void SettingPage::initState() {
  PhoneTabPage::initState();
  tiles_->setItems(phone_menus::settingTiles());
  listen<OperationType>([this](const OperationType& type) {
    if (type == OperationType::REFRESH_MAIN_PAGE) header_->setText(shopName());
  });
}

// ---- DataStatisticsPage ----

DataStatisticsPage::DataStatisticsPage(QWidget* parent) : PhoneTabPage(parent) {
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  MyAppBar::Options bar;
  bar.title = QStringLiteral("数据统计");
  bar.showBack = false;
  lay->addWidget(new MyAppBar(std::move(bar)));
  auto* column = new QWidget();
  column_ = new QVBoxLayout(column);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(4);
  column_->addStretch(1);
  lay->addWidget(scrolled(column), 1);
}

void DataStatisticsPage::initState() {
  PhoneTabPage::initState();
  int at = 0;
  for (const auto& [title, tiles] : phone_menus::statisticsSections()) {
    column_->insertWidget(at++, heading(title, 16));
    auto* grid = new ShopFunctionModule();
    grid->setItems(tiles);
    column_->insertWidget(at++, grid);
    sections_ << qMakePair(title, grid);
  }
}

QList<QPair<QString, QStringList>> DataStatisticsPage::sections() const {
  QList<QPair<QString, QStringList>> out;
  for (const auto& [title, grid] : sections_) out << qMakePair(title, grid->titles());
  return out;
}

// ---- MainPage ----

QStringList MainPage::tabTitles() {
  return {QStringLiteral("首页"), QStringLiteral("营业状态"), QStringLiteral("数据查询"), QStringLiteral("数据统计"),
          QStringLiteral("设置")};
}

MainPage::MainPage(QWidget* parent) : PhoneTabPage(parent) {
  auto* body = new QWidget();
  auto* lay = new QVBoxLayout(body);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->setSpacing(0);
  pages_ = new QStackedWidget();
  pages_->addWidget(new HomePage());
  // Not built yet: the turn queue and the data searches of the phone frame.
  pages_->addWidget(new PendingRoutePage(QStringLiteral("/work_queue_page"), false));
  pages_->addWidget(new PendingRoutePage(QStringLiteral("/data_search_page"), false));
  pages_->addWidget(new DataStatisticsPage());
  pages_->addWidget(new SettingPage());
  lay->addWidget(pages_, 1);
  auto* bar = new QHBoxLayout();
  bar->setContentsMargins(0, 0, 0, 0);
  const QStringList titles = tabTitles();
  for (int i = 0; i < titles.size(); ++i) {
    auto* tab = new TabButton(titles.at(i));
    connect(tab, &QAbstractButton::clicked, this, [this, i] { selectTab(i); });
    bar->addWidget(tab, 1);
    tabs_ << tab;
  }
  tabs_.first()->setChecked(true);
  lay->addLayout(bar);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(new DoubleTapBackExitApp(body));
}

int MainPage::currentIndex() const { return pages_->currentIndex(); }

QWidget* MainPage::tabPage(int index) const { return pages_->widget(index); }

void MainPage::selectTab(int index) {
  if (index < 0 || index >= pages_->count()) return;
  pages_->setCurrentIndex(index);
  tabs_.at(index)->setChecked(true);
  if (index == 2) runDetached(SettingUtils::settleDayAlert(this), "settlement day");
}

}  // namespace tallora
