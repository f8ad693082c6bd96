/*
 * Runs three actions on the card itself, picked by the route's action: a card number, a card type
 * or a validity. The build step puts keyed rows on the form, the pickers write their choice into
 * those rows as typed payloads, and save reads the same keys back. A key or payload type changed
 * on one side must therefore be changed on the other. Each save asks for confirmation, and the
 * route's member is updated only after the presenter reports success; then an event announces the
 * change.
 */
#include "ui/pages/customer/card_ops/card_change_ops.h"

#include "core/audio/audio_player_utils.h"
#include "core/global/global_info.h"
#include "core/utils/clock.h"
#include "core/utils/number_ex.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/page_text.h"
#include "ui/framework/page_wait.h"
#include "ui/framework/term_dialogs.h"
#include "ui/framework/utils.h"
#include "ui/pages/customer/card_ops/card_ops_presenter.h"
#include "ui/pages/customer/customer_info_page.h"
#include "ui/pages/customer/customer_info_rules.h"
#include "ui/pages/recharge/customer_create_and_charge_page.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/toast.h"

namespace tallora {

using namespace customer_info;

namespace {

using pageText::s;

}  // namespace

// Whatever is neither kChangeCard nor kGrade gets the validity form. save() chooses by the same
// tests, so the form built and the save run belong together.
void CardChangeOps::build(CardRows& rows) {
  if (route().action == kChangeCard) buildCard(rows);
  else if (route().action == kGrade) buildGrade(rows);
  else buildVdate(rows);
}

// Serves a first card as well as a change: a member without a serial gets the plain number label
// and no row with a current number. The number field starts with the suggestion of
// nextCardNumber(), which the user may overwrite.
void CardChangeOps::buildCard(CardRows& rows) {
  const CustomerEntity& m = member();
  const QString start = member_create::nextCardNumber();
  addField(s("serial"), m.serial.isEmpty() ? s("会员卡号") : s("新会员卡号"),
           {.check = true, .keyboardType = KeyboardType::number, .maxLength = 20, .text = start});
  addField(s("remark"), s("备注"), {.maxLength = 100});
  addField(s("money"), s("换卡费用"), {.endSuffix = s("元"), .keyboardType = KeyboardType::decimal, .maxLength = 7});

  rows.value(s("会员姓名"), m.name);
  if (!m.serial.isEmpty()) rows.value(s("会员卡号"), m.serial);
  rows.field(s("serial"), CardRows::prompt(&AudioPlayerUtils::reportInputCardNumber));
  rows.field(s("remark"));
  rows.field(s("money"));
}

void CardChangeOps::buildGrade(CardRows& rows) {
  const CustomerEntity& m = member();
  // The row's payload is the whole grade, since saveGrade() needs its id, name and card type. A
  // member without a grade gets no such payload, and saveGrade() then asks for a choice.
  ObjectItemEntity g(std::nullopt, s("会员卡类型"), m.grade ? m.grade->name.value_or(QString()) : QString());
  if (m.grade) g.entity = *m.grade;
  addRow(s("gradeType"), g);

  rows.value(s("会员姓名"), m.name);
  rows.value(s("会员卡号"), m.serial);
  rows.tap(s("gradeType"), [this] { _selectGradeType(); });
}

// Only "vdate" can be seen and tapped; "field" (the kind of term) and "term" (its value) just
// carry what saveVdate() will send. The zero is written as qint64 because std::any keeps the exact
// type, and a plain 0 would be stored as int.
void CardChangeOps::buildVdate(CardRows& rows) {
  const CustomerEntity& m = member();
  ObjectItemEntity v(std::nullopt, s("会员卡有效期"), m.getVdateDesc());
  v.entity = m.vdate.value_or(0);
  addRow(s("vdate"), v);
  addRow(s("field"), ObjectItemEntity(std::nullopt, s("会员卡有效期类型"), QString()));
  ObjectItemEntity term(std::nullopt, s("会员卡有效期"), QString());
  term.entity = qint64(0);
  addRow(s("term"), term);

  rows.tap(s("vdate"), [this] { _showGradeVdateSelectDialog(); });
}

QCoro::Task<> CardChangeOps::save() {
  auto saving = route().action == kChangeCard ? saveCard() : route().action == kGrade ? saveGrade() : saveVdate();
  co_await saving;
}

// ---- pickers

void CardChangeOps::_selectGradeType() {
  DialogSelectUtils::showGradeSelectDialog(
      page(),
      [this](std::optional<CustomerGradeEntity> g) {
        // Closing the dialog without a choice leaves the row as it was.
        if (!g) return;
        setRow(s("gradeType"), g->name.value_or(QString()), *g);
      },
      false, true);
}


// Works from the member's saved validity, not from the one shown in the row. Picking half a year
// and then a whole year thus gives 12 months from the base, not 18.
void CardChangeOps::_showGradeVdateSelectDialog() {
  const qint64 vdate = route().member.vdate.value_or(0);
  const qint64 policy = route().member.getCustomerExpiredConsume();
  const qint64 base = vdateBase(vdate, policy, Clock::currentMs());
  // Holds base and policy as copies and is itself copied into the callbacks, so a dialog may
  // answer after this method has returned.
  auto period = [this, base, policy](qint64 n, bool days) {
    const VdateChoice c = periodChoice(base, n, days, policy);
    updateVtime(c.end, c.term, c.kind);
  };
  DialogSelectUtils::showCustomerVdateSelectDialog(page(), true, [this, period](std::optional<GradeVdateType> t) {
    if (!t) return;
    switch (*t) {
      case GradeVdateType::all: updateVtime(0, 0, CustomerTerm::FOREVER); break;
      // The fixed periods are counted in months (6, 12, 24, 36); only custom_day passes a count of
      // days.
      case GradeVdateType::half_year: period(6, false); break;
      case GradeVdateType::one_year: period(12, false); break;
      case GradeVdateType::two_year: period(24, false); break;
      case GradeVdateType::three_year: period(36, false); break;
      case GradeVdateType::custom_month:
      case GradeVdateType::custom_day: {
        const bool days = *t == GradeVdateType::custom_day;
        // The dialog's flag is the opposite of `days`: it is true for a count of months.
        term_dialogs::showTermCountInputDialog(page(), !days, [period, days](qint64 n) { period(n, days); });
        break;
      }
      case GradeVdateType::custom_date: {
        DateInputOptions o;
        o.title = s("自定义有效日期");
        Utils::showDateInputDialog(
            page(), 0, Clock::now(),
            [this](const QDateTime& d) {
              // The chosen date stands whatever the member's policy says.
              const qint64 ms = d.toMSecsSinceEpoch();
              setRow(s("vdate"), intEx::getVdateTime(ms), ms);
              // For a date the term is the moment itself in milliseconds, not a count, and
              // TIMESTAMP below marks it so.
              setRow(s("term"), QString(), ms);
              setRow(s("field"), QString(), CustomerTerm::TIMESTAMP);
            },
            o);
        break;
      }
    }
  });
}

// Passes the raw choice through shownChoice() with the saved validity and the policy before it
// reaches the rows. All three rows must change together: the user reads "vdate", while saveVdate()
// sends "field" and "term".
void CardChangeOps::updateVtime(qint64 end, qint64 term, CustomerTerm kind) {
  const VdateChoice c = shownChoice(VdateChoice{end, term, kind}, route().member.vdate.value_or(0),
                                    route().member.getCustomerExpiredConsume());
  setRow(s("vdate"), intEx::getVdateTime(c.end), c.end);
  setRow(s("term"), QString(), c.term);
  setRow(s("field"), QString(), c.kind);
}

// ---- saving

QCoro::Task<> CardChangeOps::saveCard() {
  const QString serial = fieldText(s("serial")).trimmed();
  if (serial.isEmpty()) {
    Toast::show(s("请输入会员卡号"));
    co_return;
  }
  auto asking = pageAsk(page(), s("会员开卡换卡"), s("确定要更换会员卡卡号吗？"));
  if (!co_await asking) co_return;
  const QString fee = shortAmount(fieldValue(s("money")));
  auto posting = presenter()->changeCard(member().id.value_or(0), serial, fieldText(s("remark")), fee);
  const bool ok = co_await posting;
  if (!ok) co_return;
  // Reached only after changeCard() succeeded, so a refused number is neither shown on the member
  // nor remembered.
  route().member.serial = serial;
  member_create::rememberCardNumber(serial);
  fire(CustomerInfoEvent{OperationType::CHANGE, member().id.value_or(0), serial});
  NavigatorUtils::goBackWithMoreLayer(page(), 2);
}

QCoro::Task<> CardChangeOps::saveGrade() {
  const auto r = row(s("gradeType"));
  // The pointer form of any_cast gives null for an empty or different payload instead of throwing;
  // null here means that no type was chosen.
  const CustomerGradeEntity* chosen = r ? std::any_cast<CustomerGradeEntity>(&r->entity) : nullptr;
  if (!chosen) {
    Toast::show(s("请选择会员卡类型"));
    co_return;
  }
  // Copied so that the grade no longer depends on the row while the question and the request are
  // awaited.
  const CustomerGradeEntity grade = *chosen;
  const CustomerEntity& m = route().member;
  // The same type again is no change: the page closes without a question or a request.
  if (m.grade && m.grade->id == grade.id) {
    NavigatorUtils::goBack(page());
    co_return;
  }
  // A NORMAL card becomes a POINTS card only when its total balance is used up: with 50 left it is
  // refused, with 0 it goes on. Other pairs of types aren't checked here.
  if (m.grade && m.grade->cardType == CardType::NORMAL && grade.cardType == CardType::POINTS &&
      m.getTotalMoney() > Money()) {
    Toast::show(s("储值卡无法修改为积分卡，如需修改请先消费完余额"));
    co_return;
  }
  auto asking = pageAsk(page(), s("修改会员卡类型"), s("确定要修改会员卡类型吗？"));
  if (!co_await asking) co_return;
  auto changing = presenter()->changeGrade(m, grade.id.value_or(0));
  std::optional<CustomerEntity> handed = co_await changing;
  if (!handed) co_return;
  // The answer gets the chosen grade before it travels in the event, so listeners find the full
  // type in it.
  handed->grade = grade;
  route().member.grade = grade;
  // An answer without a validity keeps the old one.
  if (handed->vdate) route().member.vdate = handed->vdate;
  finishByType(CustomerInfoEvent{OperationType::CHANGE_GRADE, m.id.value_or(0), *handed});
}

QCoro::Task<> CardChangeOps::saveVdate() {
  const auto f = row(s("field"));
  const CustomerTerm* kind = f ? std::any_cast<CustomerTerm>(&f->entity) : nullptr;
  // Until a validity has been picked there is no CustomerTerm in the row, and saving ends here
  // without a message.
  if (!kind) co_return;
  const CustomerTerm k = *kind;
  const qint64 term = rowId(s("term"));
  auto asking = pageAsk(page(), QString(), s("确定要会员延期吗？"));
  if (!co_await asking) co_return;
  auto posting = presenter()->updateVdate(member().id.value_or(0), k, term);
  const std::optional<CustomerEntity> answer = co_await posting;
  if (!answer) co_return;
  // The answered validity counts, not the end computed for the row. An answer without one clears
  // the member's, and the event then carries 0.
  route().member.vdate = answer->vdate;
  finishByType(CustomerInfoEvent{OperationType::VDATE, member().id.value_or(0), answer->vdate.value_or(0)});
}

}  // namespace tallora
