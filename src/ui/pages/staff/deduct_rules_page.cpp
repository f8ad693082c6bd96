/*
 * Keeps commission rules pages in step with their mode and writes checked amounts into a shared
 * rules object. initState creates the controllers first and then calls buildPage(), which sets up
 * the frame and does the first redraw; later changes of mode or unit only redraw. Saving checks
 * every field before the derived page's store() is called, and finish() then returns the same
 * object.
 */
#include "ui/pages/staff/deduct_rules_page.h"

#include <QApplication>
#include <QVBoxLayout>

#include "ui/framework/base_list_item.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/widgets/base_scaffold.h"
#include "ui/widgets/focus_text.h"
#include "ui/widgets/layout_pieces.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/semantics.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/text_field_item.h"
#include "ui/widgets/toast.h"

namespace tallora {

bool readsAsNumber(const QString& text) {
  bool ok = false;
  const QString t = text.trimmed();
  t.toDouble(&ok);
  return ok && !t.isEmpty();
}

// ---- the base ----

DeductRulesPage::DeductRulesPage(PageMode action, DeductRules rules, QWidget* parent)
    : BaseUpdateChangeDateState(parent),
      action_(action),
      rules_(rules ? std::move(rules) : std::make_shared<DeductEntity>()) {}

BasePresenter* DeductRulesPage::createPresenter() { return new BasePagePresenter(); }

// `rules_` can be used without a test: the constructor puts a new DeductEntity in place of a null
// argument.
Json DeductRulesPage::itemJson() const { return rules_->toJson(); }
std::optional<qint64> DeductRulesPage::itemId() const { return rules_->id; }

void DeductRulesPage::onSaveOrUpdate() {
  if (!viewing()) save();
}

// Text rows keep their widgets over a change of mode, so the fields are switched through their
// controllers; the redraw then updates the title, the button and the other rows.
void DeductRulesPage::onPageModeChanged() {
  for (TextEditController* c : controllers()) c->setEnabled(!viewing());
  redraw();
}

// The texts are set only when the row is made. A text that changes while the row's key stays the
// same belongs in tapRow, which sets it each time.
void DeductRulesPage::headerRow(KeyedRows& rows, const QString& key, const QString& title, const QString& description) {
  rows.row<BaseListItem>(key, [&] {
    BaseListItem::Options o;
    o.title = title;
    o.description = description;
    return new BaseListItem(std::move(o));
  });
}

QString DeductRulesPage::clockTitle() const {
  return viewing() ? QStringLiteral("服务钟数详情") : QStringLiteral("服务钟数编辑");
}

void DeductRulesPage::tapRow(KeyedRows& rows, const QString& key, const QString& title, const QString& description,
                             std::function<void()> onTap, bool alsoViewing) {
  BaseListItem* row = rows.row<BaseListItem>(key, [&] {
    BaseListItem::Options o;
    o.title = title;
    o.description = description;
    // The mode is tested at the tap, because the row outlives a change of mode. A row that stays
    // also keeps its first `onTap`, so values captured there by copy would grow stale.
    o.onTapMenu = [this, alsoViewing, onTap = std::move(onTap)] {
      if ((alsoViewing || !viewing()) && onTap) onTap();
    };
    return new BaseListItem(std::move(o));
  });
  row->setTitle(title);
  row->setDescription(description);
}

TextEditController* DeductRulesPage::amountField(const QString& key, const QString& label, const QString& unit,
                                                 const QString& text) {
  return new TextEditController(
      key, label, {.enabled = !viewing(), .endSuffix = unit, .keyboardType = KeyboardType::decimal, .text = text},
      this);
}

// Call after the controllers are registered, since the redraw at the end already builds the rows
// from them.
void DeductRulesPage::buildPage() {
  MyAppBar::Options bo;
  bo.title = pageTitle();
  bar_ = new MyAppBar(std::move(bo));
  auto* host = new QWidget();
  auto* column = new QVBoxLayout(host);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  rows_ = std::make_unique<KeyedRows>(column);
  save_ = new MyButton(QStringLiteral("保存"));
  save_->setMinWidth(MyButton::kFullWidth);
  save_->setMinHeight(48);
  save_->setOnPressed([this] {
    if (!viewing()) save();
  });
  auto* scroll = new MyScrollView({host}, QMargins(), Qt::AlignLeft, save_);
  BaseScaffold::Options so;
  so.appBar = bar_;
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(new BaseScaffold(scroll, so));
  redraw();
}

void DeductRulesPage::redraw() {
  if (!rows_) return;
  if (bar_ && bar_->titleText()) {
    bar_->titleText()->setText(pageTitle());
    if (bar_->titleGroup()) bar_->titleGroup()->refresh();
  }
  if (save_) save_->setVisible(!viewing());
  buildRows(*rows_);
  rows_->place();
}

void DeductRulesPage::finish() { NavigatorUtils::goBackWithParams(this, QVariant::fromValue(rules_)); }

// ---- six amount fields ----

QList<DeductField> assignFields(const char* family, const char* labelEnd, bool messages) {
  // Matched by position with the assign types, so a new type needs its suffix here at the same
  // place. For a family "pay" the first key is "pay" and the third "payCond".
  static const char* const kSuffixes[] = {"", "Ex", "Cond", "Temp", "Add", "AddWork"};
  QList<DeductField> out;
  int i = 0;
  for (AssignType t : enumValues<AssignType>()) {
    const QString name = deductAssignLabel(t);
    out.append({QString::fromLatin1(family) + QString::fromLatin1(kSuffixes[i++]), name + QString::fromUtf8(labelEnd),
                messages ? name + QStringLiteral("不能为空，请补全") : QString()});
  }
  return out;
}

// Works by position, so the list must keep the order assignFields gave it. A field that is not in
// the list has index -1 and falls back to QUEUE.
AssignType assignOf(const QList<DeductField>& fields, const DeductField& f) {
  return enumValues<AssignType>().value(int(fields.indexOf(f)), AssignType::QUEUE);
}

DeductFieldsPage::DeductFieldsPage(PageMode action, DeductRules rules, QList<DeductField> fields, QString unit,
                                   QString anyEmptyMessage, QWidget* parent)
    : DeductRulesPage(action, std::move(rules), parent),
      fields_(std::move(fields)),
      unit_(std::move(unit)),
      anyEmptyMessage_(std::move(anyEmptyMessage)) {}

// openingText() is answered by the derived page, so it is called here and not in the constructor,
// where the override could not be reached yet.
void DeductFieldsPage::initState() {
  DeductRulesPage::initState();
  QList<TextEditController*> list;
  for (const DeductField& f : fields_) list.append(amountField(f.key, f.label, unit_, openingText(f)));
  initControllerMap(list);
  buildPage();
}

void DeductFieldsPage::buildRows(KeyedRows& rows) {
  leadingRows(rows);
  // The prefix keeps these keys apart from those of the leading rows.
  for (const DeductField& f : fields_)
    rows.row<TextFieldItem>(QStringLiteral("field:") + f.key, [&] { return new TextFieldItem(controller(f.key)); });
}

// Changes the rule of save() as well as the suffix: "%" turns the limit of 100 on, another unit
// turns it off. Texts already entered stay as they are.
void DeductFieldsPage::setUnit(const QString& unit) {
  unit_ = unit;
  for (TextEditController* c : controllers()) c->setEndSuffix(unit);
  redraw();
}

// All or nothing: the first bad field shows its message and returns with the rules untouched. With
// the unit "%", "100" passes and "100.5" is refused; with another unit 250 is accepted.
void DeductFieldsPage::save() {
  QStringList texts;
  for (const DeductField& f : fields_) {
    const QString text = controller(f.key)->getText().trimmed();
    if (!readsAsNumber(text)) {
      // A message for the whole page takes precedence over the field's own.
      Toast::show(anyEmptyMessage_.isEmpty() ? f.emptyMessage : anyEmptyMessage_);
      return;
    }
    // A share of the takings is at most all of it.
    if (unit_ == QLatin1String("%") && text.toDouble() > 100) {
      Toast::show(f.label + QStringLiteral("不能超过100%"));
      return;
    }
    texts.append(text);
  }
  store(texts);
  finish();
}

}  // namespace tallora
