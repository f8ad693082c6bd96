#include "ui/widgets/base_dialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "core/utils/string_ex.h"
#include "ui/widgets/elastic_dialog.h"
#include "ui/widgets/focus_text.h"
#include "ui/widgets/layout_pieces.h"
#include "ui/widgets/load_image.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/semantics.h"
#include "ui/widgets/theme.h"
#include "ui/widgets/toast.h"

namespace tallora {
namespace {

constexpr qreal kRadius = 8;

// The title bar, its top corners following the card's.
class TitleBar : public QWidget {
 public:
  explicit TitleBar(QWidget* parent) : QWidget(parent) {}
  QColor colour;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    const QRectF r(rect());
    path.addRoundedRect(r, kRadius, kRadius);
    path.addRect(r.adjusted(0, kRadius, 0, 0));
    p.fillPath(path.simplified(), colour);
  }
};

class Divider : public QWidget {
 public:
  Divider(bool vertical, int length, QWidget* parent) : QWidget(parent) {
    if (vertical) {
      setFixedWidth(1);
      if (length > 0) setFixedHeight(length);
    } else {
      setFixedHeight(1);
    }
    connect(&ThemeProvider::instance(), &ThemeProvider::changed, this,
            qOverload<>(&QWidget::update));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), ThemeExtension::dividerColor());
  }
};

}  // namespace

MyButton* makeDialogButton(const QString& text, const QColor& textColor,
                           std::function<void()> action, qreal fontSize, QWidget* parent) {
  auto* b = new MyButton(text, parent);
  b->setFontSize(fontSize);
  b->setTextColor(textColor);
  b->setBackgroundColor(Qt::transparent);
  b->setMinHeight(48);
  b->setMinWidth(MyButton::kFullWidth);
  b->setPadding(QMargins(16, 0, 16, 0));
  b->setRadius(kRadius);
  b->setOnPressed(std::move(action));
  return b;
}

QWidget* makeDivider(bool vertical, int length, QWidget* parent) {
  return new Divider(vertical, length, parent);
}

BaseDialog::BaseDialog(QWidget* child, std::function<void()> onPressed, const QString& title,
                       Options options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)), onPressed_(std::move(onPressed)) {
  ElasticDialogRoute::markBackdrop(this);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addStretch(1);

  column_ = new QWidget(this);
  ElasticDialogRoute::markBackdrop(column_);
  auto* col = new QVBoxLayout(column_);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(0);
  // Stretches rather than an alignment: wrapped texts inside need their height for the
  // column's width.
  auto* row = new QHBoxLayout();
  row->addStretch(1);
  row->addWidget(column_);
  row->addStretch(1);
  outer->addLayout(row);
  outer->addStretch(1);

  card_ = new RoundedBox([] { return ThemeUtils::isDark() ? argb(0xFF18191A) : QColor(Qt::white); },
                         kRadius, column_);
  col->addWidget(card_);
  auto* cardLay = new QVBoxLayout(card_);
  cardLay->setContentsMargins(0, 0, 0, 0);
  cardLay->setSpacing(0);

  if (!options_.hiddenTitle && !title.isEmpty()) {
    titleBar_ = new TitleBar(card_);
    auto* tl = new QVBoxLayout(titleBar_);
    tl->setContentsMargins(12, 12, 12, 12);
    titleText_ = new FocusText(StringEx::shownText(title), titleBar_);
    titleText_->setStyle(16, QColor(), true);
    titleText_->setCenter(true);
    titleText_->setTextAlign(Qt::AlignHCenter | Qt::AlignVCenter);
    tl->addWidget(titleText_);
    cardLay->addWidget(titleBar_);
    if (options_.autoFocusTitle) Toast::focus(titleText_, true, 400);
  }
  cardLay->addSpacing(8);
  contentBox_ = new QWidget(card_);
  auto* cl = new QVBoxLayout(contentBox_);
  cl->setContentsMargins(0, 0, 0, 0);
  if (child) cl->addWidget(child);
  cardLay->addWidget(contentBox_, 1);
  cardLay->addSpacing(8);

  const bool standardRow = !options_.hiddenBottomBtn && !options_.bottomChild;
  if (!options_.hiddenBottomBtn) {
    cardLay->addSpacing(16);
    cardLay->addWidget(makeDivider(false, 0, card_));
    if (options_.bottomChild) {
      options_.bottomChild->setParent(card_);
      cardLay->addWidget(options_.bottomChild);
    } else {
      auto* row = new QWidget(card_);
      auto* rl = new QHBoxLayout(row);
      rl->setContentsMargins(0, 0, 0, 0);
      rl->setSpacing(0);
      confirm_ = makeDialogButton(
          options_.confirmBtnText.isEmpty() ? QStringLiteral("确定") : options_.confirmBtnText,
          ThemeExtension::primaryColor(), onPressed_, 18, row);
      rl->addWidget(confirm_, 1);
      if (!options_.hiddenCancel) {
        rl->addWidget(makeDivider(true, 48, row));
        cancel_ = makeDialogButton(
            options_.cancelBtnText.isEmpty() ? QStringLiteral("取消") : options_.cancelBtnText,
            ThemeUtils::isDark() ? QColor(Qt::white) : argb(0x8A000000), [this] { cancel(); }, 18,
            row);
        rl->addWidget(cancel_, 1);
      }
      cardLay->addWidget(row);
    }
  }

  if (!options_.hiddenCancel && !standardRow) {
    auto* icon = new LoadAssetImage(QStringLiteral("icon_close"), 36, 36);
    icon->setColor(Qt::white);
    closeIcon_ = new SemanticsIcon(icon, [this] { cancel(); }, QStringLiteral("关闭"),
                                   QMargins(8, 8, 8, 8), column_);
    col->addSpacing(0);
    col->addWidget(closeIcon_, 0, Qt::AlignHCenter);
  }
  applyTheme();
  connect(&ThemeProvider::instance(), &ThemeProvider::changed, this, &BaseDialog::applyTheme);
}

void BaseDialog::applyTheme() {
  if (titleBar_) {
    const bool normal = ThemeUtils::isNormal();
    static_cast<TitleBar*>(titleBar_)->colour =
        normal ? argb(0xFF838CFF) : ThemeUtils::getBackgroundThemeColor();
    titleText_->setStyle(16, normal ? QColor(Qt::white) : ThemeUtils::getTextColorInThemeColor(), true);
    titleBar_->update();
  }
  if (confirm_) confirm_->setTextColor(ThemeExtension::primaryColor());
  if (cancel_) cancel_->setTextColor(ThemeUtils::isDark() ? QColor(Qt::white) : argb(0x8A000000));
  card_->update();
}

void BaseDialog::cancel() {
  auto onCancel = options_.onCancel;
  closeDialogOf(this);
  if (onCancel) onCancel();
}

void BaseDialog::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  const int h = height();
  column_->setFixedWidth(qRound(h / 1.5));
  contentBox_->setMaximumHeight(qRound(h / 1.5));
  card_->setMaximumHeight(h);
}

ConfirmKeyCode::ConfirmKeyCode(std::function<void()> onConfirm, std::function<void()> onCancel,
                               QWidget* child, QWidget* parent)
    : QWidget(parent), onConfirm_(std::move(onConfirm)), onCancel_(std::move(onCancel)), child_(child) {
  setFocusPolicy(Qt::NoFocus);
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  if (child_) lay->addWidget(child_);
}

void ConfirmKeyCode::keyPressEvent(QKeyEvent* e) {
  if (e->isAutoRepeat()) {
    e->ignore();
    return;
  }
  if (e->key() == Qt::Key_Escape && onCancel_) {
    e->accept();
    onCancel_();
    return;
  }
  // Only the main keyboard's Enter: the keypad's Enter is another key here.
  if (e->key() == Qt::Key_Return && !(e->modifiers() & Qt::KeypadModifier) && onConfirm_) {
    e->accept();
    onConfirm_();
    return;
  }
  e->ignore();
}

}  // namespace tallora
