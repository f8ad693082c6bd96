/*
 * Maps a route's action to a group and builds that group's operation, then gives it two views of
 * the member page. CardRows adds widgets to the page's column and records labelled ones in the
 * page's shown_ list, while CardOps reads and writes the page's fields, rows and route.
 * Controllers and rows have to be registered through addField and addRow before CardRows::field
 * and CardRows::tap can find them. The state lives in the page, so an operation and the rows it
 * laid out work on the same controllers. An operation may end through finishByType, which picks
 * between handing the member back and publishing an event.
 */
#include "ui/pages/customer/card_ops/card_ops.h"

#include <QVBoxLayout>

#include "core/audio/audio_player_utils.h"
#include "core/eventbus/event_bus.h"
#include "core/global/store_option_util.h"
#include "core/utils/when_called.h"
#include "ui/pages/customer/card_ops/card_access_ops.h"
#include "ui/pages/customer/card_ops/card_change_ops.h"
#include "ui/pages/customer/card_ops/card_info_ops.h"
#include "ui/pages/customer/card_ops/card_money_ops.h"
#include "ui/pages/customer/card_ops/card_points_ops.h"
#include "ui/pages/customer/customer_info_page.h"
#include "ui/pages/customer/customer_info_rules.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/text_field_item.h"

namespace tallora {

namespace customer_info {

// Each known action belongs to exactly one group, and makeCardOps turns the empty result into a
// null operation. A new action needs its case here before any operation can be built for it.
std::optional<CardGroup> groupOf(int action) {
  switch (action) {
    case kFinance:
    case kQrCode:
    case kSms: return CardGroup::info;
    case kPassword:
    case kWxPassword:
    case kLoss:
    case kUnloss: return CardGroup::access;
    case kChangeCard:
    case kGrade:
    case kVdate: return CardGroup::card;
    case kTransfer:
    case kRepay:
    case kDelete: return CardGroup::money;
    case kGivePoints:
    case kClearPoints: return CardGroup::points;
    default: return std::nullopt;
  }
}

// Only 1 and 2 are special; a type of 0 or 7, for example, ends with closeBoth.
CardEnd endOf(int type) {
  switch (type) {
    case 1: return CardEnd::handBack;
    case 2: return CardEnd::closePage;
    default: return CardEnd::closeBoth;
  }
}

qint64 optionInt(ZELKIOption o) { return StoreOptionUtils::getOptionByKey(o).toLongLong(); }

}  // namespace customer_info

// Returns null for an unknown action, so the caller has to check. The new object is handed out as
// a raw pointer because CardOps makes the page its QObject parent, which deletes it.
CardOps* makeCardOps(int action, CustomerInfoPage& page) {
  const std::optional<customer_info::CardGroup> group = customer_info::groupOf(action);
  if (!group) return nullptr;
  switch (*group) {
    case customer_info::CardGroup::info: return new CardInfoOps(page);
    case customer_info::CardGroup::access: return new CardAccessOps(page);
    case customer_info::CardGroup::card: return new CardChangeOps(page);
    case customer_info::CardGroup::money: return new CardMoneyOps(page);
    case customer_info::CardGroup::points: return new CardPointsOps(page);
  }
  return nullptr;
}

// ---- the rows

void CardRows::value(const QString& label, const QString& text, int lines) {
  auto* w = new TextItem(label, text, lines);
  col_->addWidget(w);
  page_.shown_.append({label, w});
}

// Lays out nothing when no controller is registered under the key. The enabled state is read from
// the controller once, here, so it has to be set before the row is built.
void CardRows::field(const QString& key, std::function<void()> onFocus) {
  TextEditController* c = page_.field(key);
  if (!c) return;
  TextFieldItem::Options o;
  o.onFocus = std::move(onFocus);
  o.enabled = c->enabled();
  auto* w = new TextFieldItem(c, o);
  col_->addWidget(w);
  page_.shown_.append({c->title(), w});
}

// Does nothing without a row under the key; a row lacking its item or description shows an empty
// text instead. The widget is recorded twice: by key in tapRows_ and by label in shown_.
void CardRows::tap(const QString& key, std::function<void()> onTap, bool enabled) {
  const auto r = page_.row(key);
  if (!r) return;
  ClickItem::Options o;
  o.enabled = enabled;
  auto* w = new ClickItem(r->item.value_or(QString()), r->description.value_or(QString()), std::move(onTap), o);
  col_->addWidget(w);
  page_.tapRows_.insert(key, w);
  page_.shown_.append({r->item.value_or(QString()), w});
}

// The closure holds only the member pointer and asks for the player when the focus arrives. The
// report runs detached, so the focus handler does not wait for the sound.
std::function<void()> CardRows::prompt(QCoro::Task<> (AudioPlayerUtils::*report)()) {
  return [report] { runDetached((AudioPlayerUtils::getInstance().*report)(), "field prompt"); };
}

// Without a label the widget still appears in the column but stays out of shown_.
void CardRows::add(QWidget* w, const QString& label) {
  col_->addWidget(w);
  if (!label.isEmpty()) page_.shown_.append({label, w});
}

// Only records the rows; their widgets are already in the column and are not added again.
void CardRows::laidOut(const QList<QPair<QString, QWidget*>>& rows) { page_.shown_.append(rows); }

// ---- an operation's view of the page

CardOps::CardOps(CustomerInfoPage& page) : QObject(&page), page_(page) {}

// Completes at once, for an operation that has nothing to do on "确定".
QCoro::Task<> CardOps::save() { co_return; }

CustomerInfoRoute& CardOps::route() const { return page_.route_; }
const CustomerEntity& CardOps::member() const { return page_.route_.member; }
CustomerInfoPresenter* CardOps::presenter() const { return page_.presenter(); }

// The page is the controller's parent and holds it under the key, so the returned pointer is for
// use, not for deleting.
TextEditController* CardOps::addField(const QString& key, const QString& label, TextEditOptions o) {
  auto* c = new TextEditController(key, label, o, &page_);
  page_.fields_.insert(key, c);
  return c;
}

TextEditingController* CardOps::addRemarkBox(const QString& key) {
  auto* c = new TextEditingController(QString(), &page_);
  page_.remarks_.insert(key, c);
  return c;
}

void CardOps::addRow(const QString& key, ObjectItemEntity row) { page_.rows_.insert(key, std::move(row)); }

TextEditController* CardOps::field(const QString& key) const { return page_.field(key); }

// A missing field reads as empty text, the same as a field left blank; fieldValue likewise gives 0
// for both a missing field and a typed 0.
QString CardOps::fieldText(const QString& key) const {
  TextEditController* c = field(key);
  return c ? c->getText() : QString();
}

double CardOps::fieldValue(const QString& key) const {
  TextEditController* c = field(key);
  return c ? c->doubleValue() : 0;
}

std::optional<ObjectItemEntity> CardOps::row(const QString& key) const { return page_.row(key); }

// 0 stands for no choice: no row under the key, or a row whose payload gives no qint64.
qint64 CardOps::rowId(const QString& key) const {
  const auto r = row(key);
  if (!r) return 0;
  return payloadAs<qint64>(r->entity).value_or(0);
}

QString CardOps::rowText(const QString& key) const {
  const auto r = row(key);
  return r ? r->description.value_or(QString()) : QString();
}

void CardOps::setRow(const QString& key, const QString& text, std::any value) {
  page_.setRow(key, text, std::move(value));
}

void CardOps::fire(const CustomerInfoEvent& e) const { EventBus::instance().publish(e); }

// For handBack the event is not published, since the opener gets route().member itself; the caller
// must have updated that member first. Otherwise the event goes out before the page closes.
void CardOps::finishByType(const CustomerInfoEvent& e) const {
  const customer_info::CardEnd end = customer_info::endOf(route().type);
  if (end == customer_info::CardEnd::handBack) {
    NavigatorUtils::goBackWithParams(&page_, QVariant::fromValue(route().member));
    return;
  }
  fire(e);
  if (end == customer_info::CardEnd::closePage) NavigatorUtils::goBack(&page_);
  else NavigatorUtils::goBackWithMoreLayer(&page_, 2);
}

}  // namespace tallora
