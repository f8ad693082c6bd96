#pragma once

// The rows of an edit page bound to the fields of its state: a row shows its field, and when
// it is chosen it runs the awaited picker, drops a cancel, refuses a bad answer with its own
// message (the field keeps its old value), writes the field and draws the page again.
//
//   struct ShiftForm { Money wage; qint64 hours = 0; QString remark; bool paid = false; };
//
//   void ShiftEditPage::buildRows(KeyedRows& rows) {
//     BoundRows bound(this, rows, [this] { rebuild(); });
//     bound.money(QStringLiteral("wage"), QStringLiteral("工资"), bind(form_, &ShiftForm::wage));
//     bound.count(QStringLiteral("hours"), QStringLiteral("工时"), bind(form_, &ShiftForm::hours),
//                 {.refuse = [](qint64 h) { return h > 24 ? std::optional(QStringLiteral("工时不能超过24")) : std::nullopt; }});
//     bound.remark(QStringLiteral("remark"), QStringLiteral("备注"), bind(form_, &ShiftForm::remark));
//     bound.check(QStringLiteral("paid"), QStringLiteral("是否已付"), bind(form_, &ShiftForm::paid));
//     rows.place();
//   }
//
// A BoundRows lives for one layout pass; its rows hold copies of what they need (the page,
// the field's binding, the redraw), so they outlive it. The page owns the state the bindings
// point into, and the rows' waits end with the page (page_wait.h).

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/entity/object_item.h"
#include "core/utils/money.h"
#include "ui/framework/page_wait.h"
#include "ui/framework/utils.h"
#include "ui/pages/base/keyed_rows.h"

namespace tallora {

class BasePage;

// A field as a row reads and writes it.
template <class T>
struct Bound {
  std::function<T()> get;
  std::function<void(T)> set;
};

// The field `field` of `state`, which outlives the rows bound to it (the page's own state).
template <class S, class T>
Bound<T> bind(S& state, T S::*field) {
  return {[&state, field] { return state.*field; }, [&state, field](T v) { state.*field = std::move(v); }};
}

template <class T>
struct BoundOptions {
  bool enabled = true;
  // The message of an answer the field may not take; none when it may.
  std::function<std::optional<QString>(const T&)> refuse{};
  // The row's text for the field's value; each kind has its own when none is given.
  std::function<QString(const T&)> shown{};
};

// One choice of a choice row: the value it writes and the list dialog's row for it.
template <class T>
struct Choice {
  T value;
  QString text;
  std::optional<QString> description{};
};

// The text input page of a remark row.
struct RemarkPage {
  QString title{};
  QString hint = QStringLiteral("请填写备注…");
};

class BoundRows {
 public:
  BoundRows(BasePage* page, KeyedRows& rows, std::function<void()> redraw)
      : page_(page), rows_(rows), redraw_(std::move(redraw)) {}

  // An amount typed into the input dialog titled `title` (no amount, or one below zero, is
  // refused there); the row shows it without trailing zeros.
  void money(const QString& key, const QString& title, Bound<Money> field, BoundOptions<Money> o = {});
  // A whole count of 0 or more, likewise.
  void count(const QString& key, const QString& title, Bound<qint64> field, BoundOptions<qint64> o = {});
  // A date or time of the action code of Utils::showDateInputDialog; the row shows it as
  // "yyyy-MM-dd" unless `o.shown` says otherwise.
  void date(const QString& key, const QString& title, Bound<QDateTime> field, int action,
            DateInputOptions dateOptions = {}, BoundOptions<QDateTime> o = {});
  // The text of the text input page of `page` (titled `title` when it names none), under the
  // title.
  void remark(const QString& key, const QString& title, Bound<QString> field, RemarkPage page = {},
              BoundOptions<QString> o = {});
  // A line typed into the input dialog of `input` (titled `title` when it names none).
  void text(const QString& key, const QString& title, Bound<QString> field, InputDialogAwaitOptions input = {},
            BoundOptions<QString> o = {});
  // An on/off switch; it writes at each toggle.
  void check(const QString& key, const QString& title, Bound<bool> field, bool enabled = true);
  // One of `choices`, from the list dialog titled `pickTitle`; the row shows the text of the
  // field's choice (empty when the value is none of them).
  template <class T>
  void choice(const QString& key, const QString& title, Bound<T> field, QString pickTitle, QList<Choice<T>> choices,
              BoundOptions<T> o = {});

 private:
  template <class T>
  using Picker = std::function<QCoro::Task<std::optional<T>>(T current)>;

  // A row showing `shown` whose tap runs `pick` from the field's value and writes its answer.
  template <class T>
  void pickRow(const QString& key, const QString& title, const QString& shown, Bound<T> field, Picker<T> pick,
               std::function<std::optional<QString>(const T&)> refuse, bool enabled);
  template <class T>
  static QCoro::Task<> pickInto(Bound<T> field, Picker<T> pick, std::function<std::optional<QString>(const T&)> refuse,
                                std::function<void()> redraw);
  template <class T>
  static QCoro::Task<std::optional<T>> pickChoice(BasePage* page, QString title, QList<Choice<T>> choices);
  // Shows `message` when there is one: true when the answer is refused.
  static bool refused(const std::optional<QString>& message);

  BasePage* page_;
  KeyedRows& rows_;
  std::function<void()> redraw_;
};

template <class T>
void BoundRows::pickRow(const QString& key, const QString& title, const QString& shown, Bound<T> field, Picker<T> pick,
                        std::function<std::optional<QString>(const T&)> refuse, bool enabled) {
  rows_.tapRow(key, title, shown, enabled,
               [page = page_, field = std::move(field), pick = std::move(pick), refuse = std::move(refuse),
                redraw = redraw_] { whileOpen(page, pickInto<T>(field, pick, refuse, redraw)); });
}

template <class T>
QCoro::Task<> BoundRows::pickInto(Bound<T> field, Picker<T> pick,
                                  std::function<std::optional<QString>(const T&)> refuse,
                                  std::function<void()> redraw) {
  auto picking = pick(field.get());
  const std::optional<T> picked = co_await picking;
  if (!picked) co_return;  // cancelled, refused by the dialog, or the page closed
  if (refuse && refused(refuse(*picked))) co_return;
  field.set(*picked);
  if (redraw) redraw();
}

template <class T>
QCoro::Task<std::optional<T>> BoundRows::pickChoice(BasePage* page, QString title, QList<Choice<T>> choices) {
  QList<ObjectItemEntity> rows;
  for (qsizetype i = 0; i < choices.size(); ++i) {
    ObjectItemEntity r(i, choices[i].text);
    r.description = choices[i].description;
    rows.append(std::move(r));
  }
  auto picking = pagePick(page, std::move(title), std::move(rows));
  const std::optional<ObjectItemEntity> row = co_await picking;
  const qsizetype at = row ? row->id.value_or(-1) : -1;
  if (at < 0 || at >= choices.size()) co_return std::nullopt;
  co_return std::optional<T>(choices[at].value);
}

template <class T>
void BoundRows::choice(const QString& key, const QString& title, Bound<T> field, QString pickTitle,
                       QList<Choice<T>> choices, BoundOptions<T> o) {
  const T current = field.get();
  QString shown;
  if (o.shown) {
    shown = o.shown(current);
  } else {
    for (const Choice<T>& c : choices)
      if (c.value == current) shown = c.text;
  }
  Picker<T> pick = [page = page_, pickTitle = std::move(pickTitle), choices](T) {
    return pickChoice<T>(page, pickTitle, choices);
  };
  pickRow<T>(key, title, shown, std::move(field), std::move(pick), std::move(o.refuse), o.enabled);
}

}  // namespace tallora
