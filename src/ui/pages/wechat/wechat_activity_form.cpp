/*
 * Turns the typed texts of an activity form into a refusal, a request body and the entity a save
 * results in, without touching widgets or the network. Amounts go through amountOf throughout, so
 * the check, the request and the result agree on what a text is worth. An empty list of card types
 * stands for all of them, and allGrade is derived from that alone.
 */
#include "ui/pages/wechat/wechat_activity_form.h"

#include "core/utils/money.h"

namespace tallora::wechat_activity {

namespace {

// An amount's text as money; an empty or unreadable text reads as 0.
Money amountOf(const QString& text) { return Money::fromText(text.trimmed()).value_or(Money()); }

// Gives the ids as JSON text, not as an array: 3 and 7 become "[3,7]", no ids become "[]".
QString idsText(const QList<qint64>& ids) {
  Json a = Json::array();
  for (qint64 id : ids) a.push_back(id);
  return QString::fromStdString(a.dump());
}

}  // namespace

std::optional<QString> check(const ActivityForm& f) {
  if (f.name.trimmed().isEmpty()) return QStringLiteral("充值活动名称不能为空");
  if (f.chargeValue.trimmed().isEmpty()) return QStringLiteral("充值金额不能为空");
  if (f.addValue.trimmed().isEmpty()) return QStringLiteral("赠送金额不能为空");
  // A text such as "abc" passes the empty test but reads as 0, so it is refused here.
  if (amountOf(f.chargeValue) <= Money()) return QStringLiteral("充值金额必须大于0");
  if (amountOf(f.addValue) < Money()) return QStringLiteral("赠送金额必须大于等于0");
  return std::nullopt;
}

Json record(const ActivityForm& f) {
  Json r = Json::object();
  r["name"] = f.name.trimmed().toStdString();
  // The two requests spell their keys differently: an edit uses lower case and, further down,
  // sends the term's kind as field.
  r[f.adding ? "addValue" : "addvalue"] = amountOf(f.addValue).toJson();
  r[f.adding ? "chargeValue" : "chargevalue"] = amountOf(f.chargeValue).toJson();
  r["bossId"] = f.bossId ? Json(*f.bossId) : Json();
  r["remark"] = f.remark.toStdString();
  r["allGrade"] = f.gradeIds.isEmpty();
  if (!f.gradeIds.isEmpty()) r[f.adding ? "gradeIds" : "gradeids"] = idsText(f.gradeIds).toStdString();
  if (f.adding) {
    r["term"] = f.term;
    r["termType"] = std::string(enumName(f.termType));
  } else {
    r["field"] = std::string(enumName(f.termType));
    r["term"] = f.term;
  }
  return r;
}

Json form(const ActivityForm& f) {
  const Json r = record(f);
  if (!f.adding) {
    Json flat = r;
    flat["id"] = f.id.value_or(0);
    return flat;
  }
  Json wrapped = Json::object();
  // The record travels as a string inside the body, so it is encoded twice.
  wrapped["mpactivity"] = r.dump();
  wrapped["gradeids"] = idsText(f.gradeIds).toStdString();
  return wrapped;
}

WxhActivityEntity saved(WxhActivityEntity answer, const ActivityForm& f, qint64 nowMs) {
  // The server's id wins; without one the form's own id is kept.
  if (!answer.id) answer.id = f.id;
  answer.chargeValue = amountOf(f.chargeValue);
  answer.addValue = amountOf(f.addValue);
  answer.remark = f.remark;
  answer.name = f.name.trimmed();
  answer.allGrade = f.gradeIds.isEmpty();
  answer.term = f.term;
  answer.termType = f.termType;
  answer.gradeIds = idsText(f.gradeIds);
  answer.cdate = nowMs;
  return answer;
}

}  // namespace tallora::wechat_activity
