#pragma once

// Pieces that the pages of one line of a record share: a reserved service
// ("/ReservationAddService"), a work order's service ("/WorkOrderAddService") and its goods
// ("/WorkOrderAddGoods"), a work order row's token, room and bed ("/ReserveAddService"), and
// the chain edition's service rows (the batch, the pre-assignment and its change). Each page
// keeps its own rows, texts and rules; what it picks that is no widget is in line_picks.h.

#include <QList>
#include <QString>
#include <functional>

#include "core/enums/zelto.h"
#include "ui/framework/base_page.h"
#include "ui/framework/base_presenter.h"  // base_page.h reads the presenter inline
#include "ui/pages/base/line_picks.h"
#include "ui/widgets/text_edit_controller.h"

class QVBoxLayout;
class QWidget;

namespace tallora {

class ClickItem;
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

// How a line page's form ends: its save button's label, and whether the rows scroll.
struct FormEnd {
  QString saveLabel = QStringLiteral("保存(Ctrl+S)");
  bool scrolls = true;
};

}  // namespace line_page

// A page of one line (or a few lines made at once) that closes with what it made and sends
// nothing of its own: its form of rows, the fields it disposes when it closes, and the
// pickers the line pages share. Ctrl+S saves unless the page says otherwise.
class LinePage : public BasePage {
  Q_OBJECT
 public:
  // "保存": checks the rows and closes the page with the line.
  virtual void save() = 0;
  void keyCtrlS2SaveData() override {
    if (ctrlSaves_) save();
  }
  // The form's picker row titled `title` (the first of that title), for tests.
  virtual ClickItem* row(const QString& title) const;

 protected:
  explicit LinePage(QWidget* parent, bool ctrlSaves = true) : BasePage(parent), ctrlSaves_(ctrlSaves) {}
  BasePresenter* createPresenter() override { return nullptr; }
  void dispose() override;

  // A text field's controller, disposed with the page.
  TextEditController* field(const QString& key, const QString& title, TextEditOptions options = {});
  // "服务次数" in 次, a decimal of up to five characters.
  TextEditController* serviceCountField(const QString& text = {});

  // The form: its rows one under the other, 8 from its top and bottom, `spacing` apart (-1:
  // the style's).
  QVBoxLayout* beginForm(int spacing = 2);
  // A picker row of the form.
  ClickItem* addClick(const QString& title, std::function<void()> tap, bool enabled = true);
  // The save button under the rows, and the page laid out under its bar titled `title`
  // (with "删除" when `onDelete` is given).
  void endForm(const QString& title, std::function<void()> onDelete = {}, line_page::FormEnd end = {});

  // The service-count list: a chosen count goes into `count`, then `then` runs.
  void pickServiceCount(TextFieldItem* count, std::function<void()> then = {});
  // The assign types of an employee's row (`needAdd` as the store's picker takes it); a choice
  // goes to `chosen`.
  void pickAssignType(std::function<void(AssignType)> chosen, bool needAdd = false);
  // The rooms (with "不选择" when `withNone`): a choice goes into `place`, then `then` runs,
  // told whether another room dropped the bed.
  void pickRoom(line_picks::RoomAndBed& place, bool withNone, std::function<void(bool bedDropped)> then);
  // The beds of `place`'s room: a choice goes into `place`, then `then` runs.
  void pickBed(line_picks::RoomAndBed& place, std::function<void()> then);

 private:
  bool ctrlSaves_;
  QList<TextEditController*> fields_;
  QList<ClickItem*> clicks_;
  QWidget* form_ = nullptr;
  QVBoxLayout* formRows_ = nullptr;
};

}  // namespace tallora
