#pragma once

// Pieces that the pages of one line of a record share: a reserved service
// ("/ReservationAddService"), a work order's service ("/WorkOrderAddService") and its goods
// ("/WorkOrderAddGoods"), and a work order row's token, room and bed ("/ReserveAddService").
// Each page keeps its own rows, texts and rules.

#include <QString>
#include <functional>

class QVBoxLayout;
class QWidget;

namespace tallora {

class TextEditController;
class TextFieldItem;

namespace line_page {

// The count field: steps of `step`, from `step` to 10, and the button (`listLabel`) that
// opens the list of counts.
TextFieldItem* countField(TextEditController* count, double step, const QString& listLabel,
                          std::function<void()> openList, std::function<void(const QString&)> onChanged = {});
// The save button (`label`) after the fields, and the room below it.
void addSave(QVBoxLayout* fields, std::function<void()> save, const QString& label = QStringLiteral("保存(Ctrl+S)"));
// Lays out `page`: `body` under the app bar titled `title`, which offers "删除" (running
// `onDelete`) when one is given.
void frame(QWidget* page, QWidget* body, const QString& title, std::function<void()> onDelete);

}  // namespace line_page

}  // namespace tallora
