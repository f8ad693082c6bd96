/*
 * Builds a column of text fields from the specs a derived page supplies and leaves returning the
 * values to that page. Starting the page creates the title bar, the row layout and, when editing,
 * the save button, then calls rebuildFields, which can run again later to replace the rows and
 * controllers. The static readers turn a field's text or key into a number and fall back to zero.
 */
#include "ui/pages/catalogue/price_fields_page.h"

#include <QVBoxLayout>

#include "ui/framework/base_page_presenter.h"
#include "ui/widgets/base_scaffold.h"
#include "ui/widgets/layout_pieces.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/text_field.h"
#include "ui/widgets/text_field_item.h"
#include "ui/widgets/toast.h"

namespace tallora {

PriceFieldsPage::PriceFieldsPage(QString title, bool viewing, QWidget* parent)
    : BasePage(parent), title_(std::move(title)), viewing_(viewing) {}

BasePresenter* PriceFieldsPage::createPresenter() { return new BasePagePresenter(); }

QString PriceFieldsPage::title() const {
  // A title that already says "设置" ("设置价格") gets no second one.
  const bool saysIt = title_.contains(QStringLiteral("设置"));
  return viewing_ || plainTitle_ || saysIt ? title_ : title_ + QStringLiteral("设置");
}

// Null when no spec had this key; moneyOf and wholeOf read that null as 0, so a lookup can be
// passed straight to them. With duplicate keys the first one wins.
TextEditController* PriceFieldsPage::field(const QString& key) const {
  for (TextEditController* f : fields_)
    if (f->fieldKey() == key) return f;
  return nullptr;
}

Money PriceFieldsPage::moneyOf(const TextEditController* field) {
  if (!field) return Money();
  return Money::fromText(field->getText().trimmed()).value_or(Money());
}

qint64 PriceFieldsPage::wholeOf(const TextEditController* field) {
  if (!field) return 0;
  bool ok = false;
  // Only a complete integer counts: " 12 " gives 12, while "12.5" or a value beyond 64 bits gives
  // 0.
  const qint64 v = field->getText().trimmed().toLongLong(&ok);
  return ok ? v : 0;
}

qint64 PriceFieldsPage::idOfKey(const QString& key) {
  // The last underscore splits the key: "grade_12" splits at 5 and gives 12; "name" and "grade_"
  // give 0.
  const qsizetype at = key.lastIndexOf(QLatin1Char('_'));
  bool ok = false;
  const qint64 id = at < 0 ? 0 : key.mid(at + 1).toLongLong(&ok);
  return ok ? id : 0;
}

void PriceFieldsPage::initState() {
  BasePage::initState();
  MyAppBar::Options bo;
  bo.title = title();
  bo.actionName = viewing_ ? QString() : actionName();
  bo.onPressed = [this] {
    if (!viewing_) onAction();
  };
  auto* bar = new MyAppBar(std::move(bo));

  auto* box = new QWidget();
  rows_ = new QVBoxLayout(box);
  rows_->setContentsMargins(0, 0, 0, 0);
  rows_->setSpacing(0);
  if (!viewing_) {
    save_ = new MyButton(QStringLiteral("保存"));
    save_->setMinWidth(MyButton::kFullWidth);
    save_->setOnPressed([this] {
      if (!viewing_) savePrices();
    });
  }
  auto* scroll = new MyScrollView({box}, QMargins(), Qt::AlignLeft, save_);
  BaseScaffold::Options so;
  so.appBar = bar;
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(new BaseScaffold(scroll, so));
  rebuildFields();
}

// Pointers taken earlier from field() or fields() must not be kept across this call: the old
// controllers are deleted, and typed text gives way to the text of the new specs.
void PriceFieldsPage::rebuildFields() {
  if (!rows_) return;
  while (QLayoutItem* it = rows_->takeAt(0)) {
    if (QWidget* w = it->widget()) w->deleteLater();
    delete it;
  }
  for (TextEditController* f : fields_) {
    f->dispose();
    f->deleteLater();
  }
  fields_.clear();
  bool first = true;
  for (const PriceFieldSpec& s : fieldSpecs()) {
    auto* f = new TextEditController(s.key, s.label,
                                     {.enabled = !viewing_,
                                      .hintText = s.hint,
                                      .keyboardType = s.keyboard,
                                      .maxLength = s.maxLength,
                                      .text = s.text},
                                     this);
    fields_.append(f);
    // The controller is already in fields_, so field() still finds a hidden value. Skipping here
    // also leaves `first` set, so the focus goes to the first visible row.
    if (!s.shown) continue;
    auto* row = new TextFieldItem(f, {.focusSelectAll = true});
    rows_->addWidget(row);
    // The first value takes the focus, ready for typing.
    if (first && !viewing_ && row->field()) Toast::focus(row->field()->editor(), true);
    first = false;
  }
}

void PriceFieldsPage::keyCtrlS2SaveData() {
  if (!viewing_ && mounted()) savePrices();
}

void PriceFieldsPage::dispose() {
  BasePage::dispose();
  for (TextEditController* f : fields_) f->dispose();
}

}  // namespace tallora
