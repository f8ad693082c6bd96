/*
 * Opens the generic dialogs behind DialogSelectUtils and routes their answers back. The list,
 * check-box, multiple-choice and photo functions share one path: the caller's callback is bound to
 * `context` through answerWhileAlive, the dialog is built with it and shown by showElasticDialog,
 * and the resulting route goes to closeWithAsker with the same `context`. Remark input goes
 * through a page of NavigatorUtils instead, and the progress box hands its route back to the
 * caller. Nothing here waits for an answer, so code after a call runs before the user has chosen.
 */
#include "ui/framework/dialog_select_utils.h"

#include "ui/widgets/elastic_dialog.h"
#include "ui/widgets/list_checkbox_select_dialog.h"
#include "ui/widgets/list_select_dialog.h"
#include "ui/widgets/multiple_select_dialog.h"
#include "ui/widgets/navigator.h"
#include "ui/widgets/order_list_select_dialog.h"
#include "ui/widgets/photo_dialog.h"
#include "ui/widgets/progress_dialog.h"
#include "ui/widgets/routers/navigator_utils.h"

namespace tallora {

// The one untyped opener behind the showListSelectDialog template: the template wraps the typed
// callback into one that takes a row and unpacks its payload, so this code needs no knowledge of
// T.
void DialogSelectUtils::openListSelect(QWidget* context, const QString& title,
                                       const QList<ObjectItemEntity>& items,
                                       std::function<void(const ObjectItemEntity&)> onSelect,
                                       ListSelectOptions options) {
  ListSelectDialog::Options o;
  o.title = title;
  o.items = items;
  o.onSelect = answerWhileAlive(context, std::move(onSelect));
  o.search = options.search;
  o.needBack = options.needBack;
  // Moving from `options` is possible because it came in by value; the widget pointers pass to the
  // dialog, which takes them over, so the same list must not be given to a second dialog.
  o.moreItems = std::move(options.moreItems);
  o.focusIndex = options.focusIndex;
  closeWithAsker(showElasticDialog(new ListSelectDialog(std::move(o)), context, false), context);
}

void DialogSelectUtils::showListSelectWithItemDialog(QWidget* context, const QString& title,
                                                     const QList<ObjectItemEntity>& items,
                                                     std::function<void(const ObjectItemEntity&)> onSelect,
                                                     ListSelectWithItemOptions options) {
  // `moreItems` and `focusIndex` are not part of this variant's options, so the dialog keeps its
  // own defaults for them.
  ListSelectDialog::Options o;
  o.key = std::move(options.key);
  o.confirmPressed = answerWhileAlive(context, std::move(options.confirmPressed));
  o.needBack = options.needBack;
  o.title = title;
  o.items = items;
  o.onSelect = answerWhileAlive(context, std::move(onSelect));
  o.search = options.search;
  closeWithAsker(showElasticDialog(new ListSelectDialog(std::move(o)), context, false), context);
}

void DialogSelectUtils::showListSelectWithCheckBoxDialog(
    QWidget* context, const QString& title, const QList<ShiftEntity>& shifts,
    std::function<void(const ShiftEntity&)> onRow, std::function<void(ListCheckBoxSelectDialog&)> onConfirm,
    bool needBack) {
  ListCheckBoxSelectDialog::Options o;
  o.confirmPressed = answerWhileAlive(context, std::move(onConfirm));
  o.needBack = needBack;
  o.title = title;
  o.items = shifts;
  // The two callbacks differ in what they deliver: a tap on a row hands over that one shift, while
  // confirming hands over the dialog itself, from which the caller reads the switches.
  o.onRowTap = answerWhileAlive(context, std::move(onRow));
  closeWithAsker(showElasticDialog(new ListCheckBoxSelectDialog(std::move(o)), context, false), context);
}

// MultipleSelectDialogPage takes `preselected` before `items`, the reverse of this function. Both
// have the same type, so a swap would compile and go unnoticed.
void DialogSelectUtils::showMultipleSelectDialog(
    QWidget* context, const QString& title, const QList<ObjectItemEntity>& items,
    const QList<ObjectItemEntity>& preselected, std::function<bool(const QList<ObjectItemEntity>&)> onConfirm) {
  // Nothing is left to keep open for a page that is gone.
  closeWithAsker(showElasticDialog(new MultipleSelectDialogPage(title, preselected, items,
                                                              answerWhileAlive(context, std::move(onConfirm), true)),
                                 context, false),
                 context);
}

void DialogSelectUtils::showOrderListSelectWithCheckBoxDialog(
    QWidget* context, const QString& title, const QList<ObjectItemEntity>& items,
    std::function<void(const QList<ObjectItemEntity>&)> onConfirm) {
  // Copies through the rows' JSON form: switching never touches the caller's rows. The
  // payload becomes the row's on/off flag.
  QList<ObjectItemEntity> copies;
  copies.reserve(items.size());
  for (const ObjectItemEntity& r : items) {
    ObjectItemEntity c = ObjectItemEntity::fromJson(r.toJson());
    // The flag is worked out before the assignment replaces the payload. Rows given to `onConfirm`
    // therefore carry only the flag in `entity`; a caller that needs the former payload has to
    // look it up in its own rows.
    c.entity = c.selected();
    copies.append(std::move(c));
  }
  closeWithAsker(showElasticDialog(new OrderListCheckBoxSelectDialog(answerWhileAlive(context, std::move(onConfirm)),
                                                                   title, copies),
                                   context, false),
                 context);
}

void DialogSelectUtils::showRemarkInputDialog(QWidget* context, const QString& text,
                                              std::function<void(const QString&)> onText) {
  NavigatorUtils::goInputTextPage(context, QStringLiteral("备注"), QStringLiteral("请填写备注…"), text,
                                  [onText = std::move(onText)](const QVariant& result) {
                                    // The page answers with a QVariant, so it is turned into text
                                    // here. The test is needed because calling an empty
                                    // std::function throws.
                                    if (onText) onText(result.toString());
                                  });
}

void DialogSelectUtils::showImageDialog(QWidget* context, const QStringList& images,
                                        std::function<void(const QString&)> onTap) {
  closeWithAsker(showElasticDialog(new ShowImageWidget(images, answerWhileAlive(context, std::move(onTap))), context, false),
                 context);
}

ElasticDialogRoute* DialogSelectUtils::showProgress(QWidget* context, const QString& hintText) {
  return ProgressDialog::open(context, hintText);
}

}  // namespace tallora
