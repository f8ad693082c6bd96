#include "ui/pages/base/keyed_rows.h"

#include <QApplication>
#include <QVBoxLayout>

#include "ui/widgets/base_scaffold.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/layout_pieces.h"

namespace tallora {

namespace {
QString rowName(const QString& key) { return key.section(QLatin1Char('@'), 0, 0); }
}  // namespace

void KeyedRows::tapRow(const QString& key, const QString& title, const QString& value, bool enabled,
                       std::function<void()> onTap) {
  row<ClickItem>(key + (enabled ? QStringLiteral("@on") : QStringLiteral("@off")), [&] {
    return new ClickItem(title, value, std::move(onTap), {.enabled = enabled});
  })->setContent(value);
}

void KeyedRows::place() {
  // The window's focus row, also while another window (an editor handing back its result) is
  // the active one: that row gets the focus again when this window is active.
  QWidget* host = layout_->parentWidget();
  QWidget* f = host ? host->window()->focusWidget() : nullptr;
  if (!f) f = QApplication::focusWidget();
  QString focusedName;
  QHash<QString, QPointer<QWidget>> next;
  for (const auto& [key, w] : pass_) next.insert(key, w);
  for (auto it = kept_.cbegin(); it != kept_.cend(); ++it) {
    QWidget* w = it.value();
    if (!w || next.value(it.key()) == w) continue;
    if (f && (w == f || w->isAncestorOf(f))) focusedName = rowName(it.key());
    layout_->removeWidget(w);
    w->hide();
    w->deleteLater();  // it may be running the handler that asked for this pass
  }
  QWidget* heir = nullptr;
  for (int i = 0; i < pass_.size(); ++i) {
    QWidget* w = pass_[i].second;
    layout_->insertWidget(i, w);  // a kept row moves to its place
    w->show();
    if (!focusedName.isEmpty() && !heir && rowName(pass_[i].first) == focusedName) heir = w;
  }
  kept_ = next;
  pass_.clear();
  if (!heir) return;
  if (heir->focusPolicy() & Qt::TabFocus) {
    heir->setFocus();
    return;
  }
  for (QWidget* child : heir->findChildren<QWidget*>())
    if (child->focusPolicy() & Qt::TabFocus) {
      child->setFocus();
      return;
    }
}

std::unique_ptr<KeyedRows> KeyedRows::inScaffold(QWidget* page, MyAppBar* bar) {
  auto* host = new QWidget();
  auto* column = new QVBoxLayout(host);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto rows = std::make_unique<KeyedRows>(column);
  BaseScaffold::Options so;
  so.appBar = bar;
  auto* lay = new QVBoxLayout(page);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(new BaseScaffold(new MyScrollView({host}), so));
  return rows;
}

}  // namespace tallora
