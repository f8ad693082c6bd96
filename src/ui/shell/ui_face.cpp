#include "ui/shell/ui_face.h"

#include <QApplication>
#include <QFontDatabase>

namespace tallora {

const QStringList& chineseUiFaces() {
  static const QStringList faces{
      QStringLiteral("Microsoft YaHei UI"), QStringLiteral("Microsoft YaHei"), QStringLiteral("PingFang SC"),
      QStringLiteral("Noto Sans CJK SC"),   QStringLiteral("Source Han Sans SC"), QStringLiteral("WenQuanYi Micro Hei"),
  };
  return faces;
}

QFont inChineseUiFace(QFont base, const QStringList& installed) {
  for (const QString& face : chineseUiFaces()) {
    if (!installed.contains(face, Qt::CaseInsensitive)) continue;
    base.setFamilies({face});
    return base;
  }
  return base;
}

void applyChineseUiFace() {
  const QFont current = QApplication::font();
  // The installed families as listed: asking for one by name also resolves it as an alias,
  // a fontconfig match for every face the system lacks.
  const QFont font = inChineseUiFace(current, QFontDatabase::families());
  if (font != current) QApplication::setFont(font);
}

}  // namespace tallora
