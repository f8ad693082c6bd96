#pragma once

// The card operations of the member page (CustomerInfoPage), one class per group of
// operations that share their rows and steps: what the member sees and gets (finances, the
// WeChat QR code, one SMS), who may use the card (passwords, loss, unloss), the card itself
// (number, type, validity), money on the card (transfer, repayment, delete or refund) and
// points (give, clear). The page keeps the frame: the title, the rows' table, the one save
// at a time and the hand-back to the caller; its operation fills the table, lays out the
// rows and does what "确定" does.

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <any>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/entity/object_item.h"
#include "core/entity/zelto/customer_entity.h"
#include "core/enums/zelki_option.h"
#include "core/enums/zelto.h"
#include "core/eventbus/events.h"
#include "ui/pages/customer/customer_routes.h"
#include "ui/widgets/text_edit_controller.h"

class QVBoxLayout;
class QWidget;

namespace tallora {

class AudioPlayerUtils;
class CustomerInfoPage;
class CustomerInfoPresenter;

namespace customer_info {

// The groups of the operations, by what they change.
enum class CardGroup { info, access, card, money, points };
// The group of a route's action; none for a number no operation has.
std::optional<CardGroup> groupOf(int action);

// How a card-type change, repayment or validity change ends, from the route's `type`: 1 hands
// the member back to the opener as the page's result; 2 tells the event and closes this
// page; any other tells it and closes this page and the one beneath it.
enum class CardEnd { handBack, closePage, closeBoth };
CardEnd endOf(int type);

qint64 optionInt(ZELKIOption o);

}  // namespace customer_info

// The rows of an operation, laid out in the page's column and known to the page by their
// labels (CustomerInfoPage::rowLabels).
class CardRows {
 public:
  CardRows(CustomerInfoPage& page, QVBoxLayout* col) : page_(page), col_(col) {}
  // A label with its text (`lines` 0 or less: no limit).
  void value(const QString& label, const QString& text, int lines = 1);
  // The input field under `key`, when the operation made one.
  void field(const QString& key, std::function<void()> onFocus = {});
  // The row under `key` as a tap row, when the operation made one.
  void tap(const QString& key, std::function<void()> onTap, bool enabled = true);
  // A widget of the operation's own; counted under `label` when it has one.
  void add(QWidget* w, const QString& label = {});
  // Rows the operation laid out in the column itself: their labels and widgets.
  void laidOut(const QList<QPair<QString, QWidget*>>& rows);
  QVBoxLayout* column() const { return col_; }
  // A field's spoken prompt when it takes the focus.
  static std::function<void()> prompt(QCoro::Task<> (AudioPlayerUtils::*report)());

 private:
  CustomerInfoPage& page_;
  QVBoxLayout* col_;
};

// One group's operations on the page; a child of the page, it ends with it.
class CardOps : public QObject {
 public:
  explicit CardOps(CustomerInfoPage& page);

  // Makes the fields and rows the operation reads and lays them out; only on a page the
  // user may use.
  virtual void build(CardRows& rows) = 0;
  // Once the page is up.
  virtual void start() {}
  // "确定".
  virtual QCoro::Task<> save();

 protected:
  CustomerInfoPage* page() const { return &page_; }
  CustomerInfoRoute& route() const;
  const CustomerEntity& member() const;
  CustomerInfoPresenter* presenter() const;

  TextEditController* addField(const QString& key, const QString& label, TextEditOptions o);
  TextEditingController* addRemarkBox(const QString& key);
  void addRow(const QString& key, ObjectItemEntity row);
  TextEditController* field(const QString& key) const;
  QString fieldText(const QString& key) const;
  double fieldValue(const QString& key) const;
  std::optional<ObjectItemEntity> row(const QString& key) const;
  qint64 rowId(const QString& key) const;
  QString rowText(const QString& key) const;
  void setRow(const QString& key, const QString& text, std::any value);

  void fire(const CustomerInfoEvent& event) const;
  // Ends a card-type change, repayment or validity change as the route's `type` says.
  void finishByType(const CustomerInfoEvent& event) const;

 private:
  CustomerInfoPage& page_;
};

// The operation of a route's action; none for a number no operation has.
CardOps* makeCardOps(int action, CustomerInfoPage& page);

}  // namespace tallora
