/*
 * Builds the form of a line page and runs the pickers its rows open. A page calls beginForm first,
 * adds its rows, and calls endForm last, which puts the save button under them and frames the form
 * in the page. The rows and controllers made here are also kept in lists, one for finding a row by
 * title and one for disposing the controllers. A picker writes its choice into an object the
 * caller owns and then runs the caller's callback.
 */
#include "ui/pages/base/line_page_parts.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include "core/utils/number_ex.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/widgets/base_scaffold.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/text_field_item.h"

namespace tallora {

namespace line_page {

TextFieldItem* countField(TextEditController* count, double step, const QString& listLabel,
                          std::function<void()> openList, std::function<void(const QString&)> onChanged) {
  TextFieldItem::Options co;
  co.focusSelectAll = true;
  co.stepNumber = step;
  co.stepMinNumber = step;
  co.stepMaxNumber = 10;
  co.onMoreTap = std::move(openList);
  co.onMoreTapLabel = listLabel;
  // An empty function is not handed over, so the options keep their own default.
  if (onChanged) co.onChanged = std::move(onChanged);
  return new TextFieldItem(count, co);
}

void addSave(QVBoxLayout* fields, std::function<void()> save, const QString& label) {
  auto* saveButton = new MyButton(label);
  saveButton->setMinHeight(44);
  saveButton->setMinWidth(MyButton::kFullWidth);
  saveButton->setOnPressed(std::move(save));
  fields->addSpacing(12);
  fields->addWidget(saveButton);
  // The stretch takes the spare height; without it the rows would spread out in a form taller than
  // they need.
  fields->addStretch(1);
}

// Call it once per page: Qt does not install a second layout on a widget that already has one.
void frame(QWidget* page, QWidget* body, const QString& title, std::function<void()> onDelete) {
  MyAppBar::Options bar;
  bar.title = title;
  if (onDelete) {
    bar.actionName = QStringLiteral("删除");
    bar.onPressed = std::move(onDelete);
  }
  BaseScaffold::Options so;
  so.appBar = new MyAppBar(std::move(bar));
  auto* lay = new QVBoxLayout(page);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(new BaseScaffold(body, so));
}

}  // namespace line_page

// Knows only the rows made by addClick; null when none has the title.
ClickItem* LinePage::row(const QString& title) const {
  for (ClickItem* r : clicks_)
    if (r->title() == title) return r;
  return nullptr;
}

void LinePage::dispose() {
  BasePage::dispose();
  for (TextEditController* c : fields_) c->dispose();
}

// Controllers made any other way are not in `fields_`, so dispose() does not reach them.
TextEditController* LinePage::field(const QString& key, const QString& title, TextEditOptions options) {
  auto* c = new TextEditController(key, title, std::move(options), this);
  fields_.append(c);
  return c;
}

TextEditController* LinePage::serviceCountField(const QString& text) {
  return field(
      QStringLiteral("count"), QStringLiteral("服务次数"),
      {.endSuffix = QStringLiteral("次"), .keyboardType = KeyboardType::decimal, .maxLength = 5, .text = text});
}

QVBoxLayout* LinePage::beginForm(int spacing) {
  // Made without a parent: endForm hands it to the scroll area or straight to the scaffold.
  form_ = new QWidget();
  formRows_ = new QVBoxLayout(form_);
  formRows_->setContentsMargins(0, 8, 0, 8);
  if (spacing >= 0) formRows_->setSpacing(spacing);
  return formRows_;
}

// Needs beginForm before it, as `formRows_` is null until then. Rows stand in the order of the
// calls.
ClickItem* LinePage::addClick(const QString& title, std::function<void()> tap, bool enabled) {
  ClickItem::Options o;
  o.enabled = enabled;
  auto* r = new ClickItem(title, QString(), std::move(tap), o);
  clicks_.append(r);
  formRows_->addWidget(r);
  return r;
}

void LinePage::endForm(const QString& title, std::function<void()> onDelete, line_page::FormEnd end) {
  line_page::addSave(
      formRows_, [this] { save(); }, end.saveLabel);
  QWidget* body = form_;
  if (end.scrolls) {
    auto* scroll = new QScrollArea();
    // Without this the form would keep its own size instead of following the width of the
    // viewport.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(form_);
    body = scroll;
  }
  line_page::frame(this, body, title, std::move(onDelete));
}

void LinePage::pickServiceCount(TextFieldItem* count, std::function<void()> then) {
  DialogSelectUtils::showServiceCountSelectDialog(this, [count, then = std::move(then)](std::optional<double> c) {
    // No choice leaves the text as it was, and `then` does not run.
    if (!c) return;
    count->updateText(doubleEx::toStr(*c));
    if (then) then();
  });
}

void LinePage::pickAssignType(std::function<void(AssignType)> chosen, bool needAdd) {
  DialogSelectUtils::showAssignTypeSelectDialog(
      this,
      [chosen = std::move(chosen)](std::optional<AssignType> t) {
        if (t) chosen(*t);
      },
      true, needAdd);
}

// `place` is held by reference until the dialog answers, so it must outlive this call, as a member
// of the page does. An empty answer is not skipped here: it clears the room. `then` is called
// unchecked and must not be empty.
void LinePage::pickRoom(line_picks::RoomAndBed& place, bool withNone, std::function<void(bool)> then) {
  DialogSelectUtils::showRoomSelectDialog(
      this,
      [&place, then = std::move(then)](std::optional<RoomEntity> room) {
        const bool dropped = place.setRoom(std::move(room));
        then(dropped);
      },
      withNone);
}

void LinePage::pickBed(line_picks::RoomAndBed& place, std::function<void()> then) {
  DialogSelectUtils::showBedSelectDialog(
      this,
      [&place, then = std::move(then)](std::optional<WorkBedEntity> bed) {
        place.bed = std::move(bed);
        then();
      },
      place.room);
}

}  // namespace tallora
