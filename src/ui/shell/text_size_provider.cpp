#include "ui/shell/text_size_provider.h"

#include <QApplication>

#include "core/utils/prefs/look_prefs.h"

namespace tallora {

TextSizeProvider& TextSizeProvider::instance() {
  static TextSizeProvider p;
  return p;
}

double TextSizeProvider::factorForCode(qint64 code) {
  switch (code) {
    case 0: return 0.8;
    case 1: return 1.0;
    case 2: return 1.3;
    case 3: return 1.6;
    case 4: return 0;
    default: return 1.0;
  }
}

double TextSizeProvider::textScaleFactor() const {
  return factorForCode(SpUtil::get(Prefs::textScale));
}

bool TextSizeProvider::textBold() const { return SpUtil::get(Prefs::textBold); }

bool TextSizeProvider::accessibleNavigation() const {
  return SpUtil::get(Prefs::accessibleNavigation);
}

void TextSizeProvider::setTextScale(int code) {
  SpUtil::set(Prefs::textScale, code);
  apply();
  Q_EMIT changed();
}

void TextSizeProvider::setTextBold(bool bold) {
  SpUtil::set(Prefs::textBold, bold);
  apply();
  Q_EMIT changed();
}

void TextSizeProvider::apply() {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
  if (!systemFont_) systemFont_ = QApplication::font();
  const double factor = textScaleFactor();
  if (factor == 0) {
    QApplication::setFont(*systemFont_);
    return;
  }
  QFont f = *systemFont_;
  if (f.pointSizeF() > 0)
    f.setPointSizeF(f.pointSizeF() * factor);
  else if (f.pixelSize() > 0)
    f.setPixelSize(qMax(1, qRound(f.pixelSize() * factor)));
  f.setBold(textBold());
  QApplication::setFont(f);
}

qreal TextSizeProvider::scaled(qreal pixelSize) {
  const double factor = instance().textScaleFactor();
  return factor == 0 ? pixelSize : pixelSize * factor;
}

}  // namespace tallora
