#include "ui/widgets/progress_dialog.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "ui/widgets/activity_indicator.h"
#include "ui/widgets/elastic_dialog.h"
#include "ui/widgets/layout_pieces.h"
#include "ui/widgets/navigator.h"
#include "ui/widgets/spoken.h"

namespace tallora {
ProgressDialog::ProgressDialog(const QString& hintText, QWidget* parent) : QWidget(parent) {
  ElasticDialogRoute::markBackdrop(this);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(40, 24, 40, 24);
  box_ = new RoundedBox([] { return QColor::fromRgba(0xFF3A3A3A); }, 8, this);
  box_->setFixedHeight(130);
  box_->setMinimumWidth(120);
  auto* col = new QVBoxLayout(box_);
  col->setContentsMargins(16, 16, 16, 16);
  col->setSpacing(0);
  col->addStretch(1);
  col->addWidget(new ActivityIndicator(14, true, box_), 0, Qt::AlignHCenter);
  col->addSpacing(8);
  hint_ = new QLabel(box_);
  Spoken::plain(hint_);
  hint_->setAlignment(Qt::AlignCenter);
  QPalette pal = hint_->palette();
  pal.setColor(QPalette::WindowText, Qt::white);
  hint_->setPalette(pal);
  col->addWidget(hint_, 0, Qt::AlignHCenter);
  col->addStretch(1);
  outer->addWidget(box_, 0, Qt::AlignCenter);
  setHintText(hintText);
}

QString ProgressDialog::hintText() const { return hint_->text(); }

void ProgressDialog::setHintText(const QString& text) {
  hint_->setText(text);
  Spoken::setLabel(box_, text);
}

ElasticDialogRoute* ProgressDialog::open(QWidget* context, const QString& hintText) {
  ElasticDialogRoute* route = showElasticDialog(new ProgressDialog(hintText), context, false);
  if (route) {
    // The work it covers must not be interrupted: Escape leaves it open.
    if (Navigator* nav = Navigator::of(route)) nav->addPopGuard(route, [](bool) {});
  }
  return route;
}

}  // namespace tallora
