#include "ui/pages/setting/theme_pages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "core/eventbus/event_bus.h"
#include "core/eventbus/events.h"
#include "core/utils/prefs/look_prefs.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/widgets/base_dialog.h"
#include "ui/widgets/base_scaffold.h"
#include "ui/widgets/layout_pieces.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/spoken.h"
#include "ui/widgets/theme.h"

namespace tallora {

namespace {

constexpr int kBox = 18;

}  // namespace

ThemeColorRow::ThemeColorRow(const QString& tag, std::function<void()> onTap, QWidget* parent)
    : TapButton(parent), tag_(tag) {
  setCheckable(true);
  setMinimumHeight(48);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, 4, 16 + kBox + 8, 4);
  auto* label = Spoken::partLabel(this, 14);
  label->setText(description());
  row->addWidget(label, 1);
  Spoken::set(this, description(), description());
  connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
    if (onTap) onTap();
  });
}

QString ThemeColorRow::description() const {
  const QString d = Colours::themeDescription(tag_);
  return d.isEmpty() ? QStringLiteral("跟踪系统") : d;
}

QColor ThemeColorRow::colorOf(const QString& tag) { return Colours::themeColor(tag).value_or(QColor(0xFF2196F3u)); }

void ThemeColorRow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  if (hasFocus() || isHovered()) p.fillRect(rect(), ThemeExtension::selectItemColor());
  const QRectF box(width() - 16 - kBox, (height() - kBox) / 2.0, kBox, kBox);
  const QColor colour = colorOf(tag_);
  p.setPen(QPen(colour, 2));
  p.setBrush(isChecked() ? colour : QColor(Qt::transparent));
  p.drawRoundedRect(box.adjusted(1, 1, -1, -1), 2, 2);
  if (isChecked()) {
    // The tick in the colour that reads on the box: black on white, white on the rest.
    p.setPen(QPen(colour.lightness() > 200 ? QColor(Qt::black) : QColor(Qt::white), 2));
    const QPointF a(box.left() + 4, box.center().y()), b(box.left() + 7.5, box.bottom() - 5),
        c(box.right() - 4, box.top() + 5);
    p.drawPolyline(QList<QPointF>{a, b, c});
  }
}

ThemeListPage::ThemeListPage(const QString& title, QWidget* parent) : BasePage(parent) {
  MyAppBar::Options bar;
  bar.title = title;
  QList<QWidget*> views;
  const QStringList& tags = Colours::themeStyleTags();
  for (int i = 0; i < tags.size(); ++i) {
    if (i > 0) views.append(makeDivider(false));
    auto* row = new ThemeColorRow(tags[i], [this, i] { onTap(i); });
    rows_.append(row);
    views.append(row);
  }
  BaseScaffold::Options so;
  so.appBar = new MyAppBar(bar);
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(new BaseScaffold(new MyScrollView(views), so));
}

BasePresenter* ThemeListPage::createPresenter() { return new BasePagePresenter(); }

ThemeColorRow* ThemeListPage::rowOf(const QString& tag) const {
  for (ThemeColorRow* r : rows_)
    if (r->tag() == tag) return r;
  return nullptr;
}

void ThemeListPage::markChecked(int index) {
  for (int i = 0; i < rows_.size(); ++i) {
    rows_[i]->setChecked(i == index);
    rows_[i]->update();
  }
}

ThemePage::ThemePage(QWidget* parent) : ThemeListPage(QStringLiteral("主题样式"), parent) {
  markChecked(static_cast<int>(Colours::themeStyleTags().indexOf(SpUtil::get(Prefs::appThemeColor))));
}

void ThemePage::onTap(int index) {
  ThemeProvider::instance().chooseEntry(rows()[index]->tag());
  NavigatorUtils::goBack(this);
}

BgColorPage::BgColorPage(QWidget* parent) : ThemeListPage(QStringLiteral("颜色设置"), parent) {}

void BgColorPage::onTap(int index) {
  tapped_ = index;
  EventBus::instance().publish(ColorEvent{ThemeColorRow::colorOf(rows()[index]->tag()).rgba()});
  markChecked(index);
}

}  // namespace tallora
