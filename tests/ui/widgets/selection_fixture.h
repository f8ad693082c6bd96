#pragma once

// Helpers of the selection dialog tests: rows, the dialog on top and typing into a field.

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <any>

#include "core/entity/object_item.h"
#include "ui/widgets/elastic_dialog.h"
#include "ui/widgets/forms_support.h"
#include "ui/widgets/test_window.h"
#include "ui/widgets/text_field.h"
#include "ui/widgets/text_field_item.h"

namespace tallora::test {

inline ObjectItemEntity itemRow(std::optional<qint64> id, const QString& text, std::any payload = {}) {
  ObjectItemEntity r(id, text);
  r.entity = std::move(payload);
  return r;
}

// n rows "行1" … "行n" with ids 1 … n and the id as payload.
inline QList<ObjectItemEntity> numberedRows(int n) {
  QList<ObjectItemEntity> rows;
  for (int i = 1; i <= n; ++i) rows.append(itemRow(i, QStringLiteral("行%1").arg(i), qint64(i)));
  return rows;
}

// Types into the row's field as the user does (every key an edit).
inline void typeInto(TextFieldItem* row, const QString& text) {
  QWidget* editor = row->field()->editor();
  editor->setFocus();
  typeText(editor, text);
}

inline bool hasFocus(QWidget* w) { return w && QApplication::focusWidget() == w; }

}  // namespace tallora::test
