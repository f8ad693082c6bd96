/*
 * Turns a value chosen in the date dialog into the period in force and then into request fields. A
 * value of the wrong kind or length for the form is refused and leaves the period as it was.
 */
#include "ui/framework/query_period.h"

#include <variant>

namespace tallora {

bool QueryPeriod::take(const DateSearchDialog::DateValue& value) {
  if (form == Form::criteria) {
    const auto* c = std::get_if<QString>(&value);
    if (!c) return false;
    // An empty text is stored as no criteria.
    criteria = c->isEmpty() ? std::nullopt : std::optional(*c);
    return true;
  }
  const auto* b = std::get_if<QList<qint64>>(&value);
  if (!b) return false;
  if (b->size() == 2) {
    // Replacing the whole entity also drops a month taken earlier; left in place, it would win in
    // fields() and hide the new bounds.
    chosen = DateEntity{b->at(0), b->at(1), std::nullopt};
    return true;
  }
  if (b->size() == 1 && form == Form::months) {
    chosen.month = b->at(0);
    return true;
  }
  return false;
}

void QueryPeriod::takeToday() {
  if (const auto today = DateSearchDialog::resultOf(DateSearchDialog::kToday, callbackType(), field, true))
    take(today->second);
}

Json QueryPeriod::fields() const {
  Json out = Json::object();
  if (form == Form::criteria) return out;
  if (chosen.month) {
    out["month"] = QString::number(*chosen.month).toStdString();
    return out;
  }
  if (chosen.start) out["start"] = *chosen.start;
  if (chosen.end) out["end"] = *chosen.end;
  return out;
}

std::optional<QList<qint64>> QueryPeriod::bounds() const {
  if (!chosen.start || !chosen.end) return std::nullopt;
  return QList<qint64>{*chosen.start, *chosen.end};
}

QueryPeriod QueryPeriod::today(Form form) {
  QueryPeriod p;
  p.form = form;
  p.takeToday();
  return p;
}

}  // namespace tallora
