/*
 * Lets the user type a date or a time of day, either in one field per part or as a single run of
 * digits, depending on a stored preference. TimeEntryDialog builds the fields and runs confirm();
 * the two subclasses supply the parts, the checks and the pattern for writing a bound. Digits
 * typed in one run are split into the same list of numbers that the separate fields give, so both
 * ways end in the same static checkParts(). An entry that passes is then held against the
 * configured bounds, and only after that does the dialog close and hand the value to the callback.
 */
#include "ui/widgets/time_input_dialog.h"

#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "core/utils/clock.h"
#include "core/utils/prefs/look_prefs.h"
#include "ui/widgets/base_dialog.h"
#include "ui/widgets/blind_mode.h"
#include "ui/widgets/elastic_dialog.h"
#include "ui/widgets/focus_text.h"
#include "ui/widgets/painted_icon.h"
#include "ui/widgets/special_text_field.h"
#include "ui/widgets/spoken.h"
#include "ui/widgets/text_field.h"
#include "ui/widgets/theme.h"
#include "ui/widgets/toast.h"

namespace tallora {
namespace {

constexpr int kSpeakDelayMs = 50;

// confirm() later writes a bounds message into the same field and tests ok() again, so a refusal
// looks the same whether it comes from the checks or the bounds.
TimeEntryCheck refuse(const QString& message) { return {.message = message}; }
// `compared` is what the bounds are tested against and `value` what the caller receives. They are
// equal here; the hour and minute entry moves them apart afterwards.
TimeEntryCheck accept(const QDateTime& value) { return {.value = value, .compared = value}; }

// The parts of an entry by kind; a kind the entry does not ask for takes `fallback`.
struct PartValues {
  // Both lists are held by reference and matched by position, so they have to outlive this object
  // and keep the same order.
  const QList<TimePart>& kinds;
  const QList<qint64>& values;
  bool has(TimePart p) const { return kinds.contains(p); }
  qint64 get(TimePart p, qint64 fallback) const {
    const auto i = kinds.indexOf(p);
    // A list of values shorter than the kinds also yields the fallback instead of reading past its
    // end.
    return i < 0 || i >= values.size() ? fallback : values.at(i);
  }
};

// Gives the first failure, or an empty string when all is well. Only upper limits are tested,
// because typed parts consist of digits and cannot be negative. The minute has no flag, as all the
// time entries ask for it.
QString timeChecks(qint64 hour, qint64 minute, qint64 second, bool hasHour, bool hasSecond) {
  if (hasHour && hour > 23) return QStringLiteral("小时数不能超过23点");
  if (minute > 59) return QStringLiteral("请输入正确的分钟数");
  if (hasSecond && second > 59) return QStringLiteral("请输入正确的秒数");
  return QString();
}

// The code of a date entry as the dialog handles it: anything outside 0 to 4 is code 5.
int dateCode(int action) { return action >= 0 && action <= 4 ? action : 5; }
// 0 is hour, minute and second, 1 is hour and minute, and any other action counts as 2, minute and
// second. The result is also the index into the tables of names, examples and patterns.
int hmsCode(int action) { return action == 0 || action == 1 ? action : 2; }

}  // namespace

// --- the shared frame of both dialogs ---

QString TimeEntryDialog::labelOf(TimePart part) {
  switch (part) {
    case TimePart::year: return QStringLiteral("年");
    case TimePart::month: return QStringLiteral("月");
    case TimePart::day: return QStringLiteral("日");
    case TimePart::hour: return QStringLiteral("小时");
    case TimePart::minute: return QStringLiteral("分钟");
    case TimePart::second: return QStringLiteral("秒");
  }
  return QString();
}

// Zero is worded as not yet entered, since an emptied field is stored as 0. So 5 gives "，已输入5。",
// while 0 gives the prompt, even for an hour or minute where 0 is a valid entry.
QString TimeEntryDialog::partTooltip(const QString& label, qint64 value) {
  if (value < 1) return QStringLiteral("请输入") + label;
  return QStringLiteral("，已输入") + QString::number(value) + QStringLiteral("。");
}

// Both bounds are inclusive: an entry equal to a bound passes. The lower bound is tested first,
// and an empty pattern leaves the bound's date out of the message.
QString TimeEntryDialog::boundsMessage(const QDateTime& compared, const Config& config,
                                       const QString& pattern) {
  const qint64 ms = compared.toMSecsSinceEpoch();
  auto written = [&](const QDateTime& bound) {
    return pattern.isEmpty() ? QString() : bound.toString(pattern);
  };
  if (config.canBeforeDate && ms < config.canBeforeDate->toMSecsSinceEpoch())
    return QStringLiteral("不能选择") + written(*config.canBeforeDate) + QStringLiteral("之前的时间");
  if (config.canAfterDate && ms > config.canAfterDate->toMSecsSinceEpoch())
    return QStringLiteral("不能选择") + written(*config.canAfterDate) + QStringLiteral("之后的时间");
  return QString();
}

TimeEntryDialog::TimeEntryDialog(Config config, Layout layout,
                                 std::function<void(const QDateTime&)> onSelect, QWidget* parent)
    : QWidget(parent),
      config_(std::move(config)),
      layout_(std::move(layout)),
      onSelect_(std::move(onSelect)) {
  ElasticDialogRoute::markBackdrop(this);
  // Mode 1 is the single field for a run of digits; any other value gives one field per part.
  mode_ = static_cast<int>(SpUtil::get(Prefs::dateInputMode));
  kinds_ = layout_.kinds;
  const QDate d = config_.initial.date();
  const QTime t = config_.initial.time();
  // parts_ follows the order of kinds_, and fields_ and specials_ are filled in that order too.
  // One index therefore stands for the same part in all four lists.
  for (TimePart k : kinds_) {
    switch (k) {
      case TimePart::year: parts_ << d.year(); break;
      case TimePart::month: parts_ << d.month(); break;
      case TimePart::day: parts_ << d.day(); break;
      case TimePart::hour: parts_ << t.hour(); break;
      case TimePart::minute: parts_ << t.minute(); break;
      case TimePart::second: parts_ << t.second(); break;
    }
  }

  auto makeField = [](const QString& label) {
    TextField::Config fc;
    fc.keyboardType = KeyboardType::number;
    fc.action = TextInputAction::next;
    // A function and not a fixed colour, so the background can be asked for again after a theme
    // change.
    fc.fill = [] { return ThemeExtension::backgroundColor(); };
    auto* f = new TextField(nullptr, fc);
    f->setLabel(label);
    f->setHint(QStringLiteral("请输入") + label);
    f->addLeading(new PaintedIcon(PaintedIcon::Kind::dateRange, 20));
    f->setMinimumHeight(52);
    return f;
  };

  auto* body = new QWidget();
  auto* col = new QVBoxLayout(body);
  col->setContentsMargins(16, 16, 16, 16);
  col->setSpacing(12);
  if (mode_ == 1) {
    const QColor exampleColor = ThemeUtils::isDark() ? QColor(Qt::white) : argb(0x8A000000);
    if (layout_.focusableExample) {
      auto* text = new FocusText(layout_.example);
      text->setStyle(12, exampleColor);
      text->setCenter(true);
      example_ = text;
    } else {
      example_ = new QLabel(layout_.example);
      Spoken::plain(example_);
      QFont f = example_->font();
      f.setPixelSize(12);
      example_->setFont(f);
      QPalette pal = example_->palette();
      pal.setColor(QPalette::WindowText, exampleColor);
      example_->setPalette(pal);
    }
    example_->setWordWrap(true);
    example_->setContentsMargins(16, 0, 0, 0);
    col->addWidget(example_);
    col->addSpacing(12);
    compact_ = makeField(layout_.compactName);
    compactSpecial_ = new SpecialTextField(compact_, {});
    col->addWidget(compactSpecial_);
    // Repeats the text as typed, without checking it; the format is tested only on confirming.
    connect(compact_->controller(), &TextEditingController::changed, this, [this] {
      const QString text = compact_->text();
      compactSpecial_->setTooltip(text.isEmpty() ? QString() : QStringLiteral("，已输入") + text);
    });
    connect(compact_, &TextField::submitted, this, [this] { confirm(); });
  } else {
    for (int i = 0; i < kinds_.size(); ++i) {
      const QString label = labelOf(kinds_.at(i));
      TextField* f = makeField(label);
      // Set before the change signal is connected below. Otherwise the prefilled number would run
      // partEdited() while specials_ has no entry at this index yet.
      f->controller()->setText(QString::number(parts_.at(i)));
      auto* special = new SpecialTextField(f, {.tooltip = partTooltip(label, parts_.at(i))});
      fields_ << f;
      specials_ << special;
      col->addWidget(special);
      connect(f->controller(), &TextEditingController::changed, this, [this, i] { partEdited(i); });
      // The editor receives the mouse press, so eventFilter() has to watch it and not the
      // surrounding field.
      f->editor()->installEventFilter(this);
    }
    // Enter in the last part confirms; the others move on by themselves.
    if (!fields_.isEmpty())
      connect(fields_.last(), &TextField::submitted, this, [this] { confirm(); });
  }
  col->addStretch(1);

  const QString title = config_.title.isEmpty() ? layout_.defaultTitle : config_.title;
  // The frame's callback and Enter lead to the same confirm(), whose closed_ flag stops a second
  // delivery.
  frame_ = new BaseDialog(body, [this] { confirm(); }, title, {}, this);
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(frame_);
}

// Keeps the number in parts_ and the tooltip in step with the text. An emptied field becomes 0,
// which the date checks take as missing for year, month and day, but which is simply zero for
// hour, minute and second.
void TimeEntryDialog::partEdited(int index) {
  const QString text = fields_.at(index)->text();
  bool ok = true;
  // toLongLong() alone would also take a sign or surrounding blanks, so "-5" has to be stopped
  // here for parts_ to stay free of negative numbers.
  static const QRegularExpression digitsOnly(QStringLiteral("^[0-9]+$"));
  if (text.isEmpty()) {
    parts_[index] = 0;
  } else if (digitsOnly.match(text).hasMatch()) {
    // `ok` turns false when the digits exceed what a qint64 holds, and the part then keeps its
    // earlier value.
    const qint64 v = text.toLongLong(&ok);
    if (ok) parts_[index] = v;
  } else {
    ok = false;
  }
  if (!ok) return;  // not a number: the part keeps its value
  specials_.at(index)->setTooltip(partTooltip(labelOf(kinds_.at(index)), parts_.at(index)));
}

// Only listens: the press still goes on to the editor. In the single-field mode fields_ is empty,
// so nothing is spoken from here.
bool TimeEntryDialog::eventFilter(QObject* obj, QEvent* ev) {
  if (ev->type() == QEvent::MouseButtonPress) {
    for (int i = 0; i < fields_.size(); ++i)
      if (fields_.at(i)->editor() == obj) speakLater(specials_.at(i)->tooltip());
  }
  return QWidget::eventFilter(obj, ev);
}

void TimeEntryDialog::speakLater(const QString& text) {
  if (!BlindMode::on() || text.isEmpty()) return;
  // The dialog may be gone before the delay ends, so the callback holds a guarded pointer. The
  // text is copied at the press and does not follow later edits.
  QPointer<TimeEntryDialog> guard(this);
  TimerSource::instance().start(kSpeakDelayMs, false, [guard, text] {
    if (guard) fieldSpeech::speak(text);
  });
}

// The way out for both modes. A refused entry shows its message and leaves the dialog open with
// the text untouched, so the user can correct it.
void TimeEntryDialog::confirm() {
  if (closed_) return;
  TimeEntryCheck check;
  if (mode_ == 1) {
    check = checkCompact(compact_->text());
  } else {
    check = checkParts();
  }
  // Bounds are tested only on an entry that passed its own checks, so a format error is reported
  // ahead of a bounds error.
  if (check.ok()) check.message = boundsMessage(check.compared, config_, boundPattern());
  if (!check.ok()) {
    Toast::show(check.message);
    return;
  }
  closed_ = true;
  // Callback and value are copied out because closing may destroy this object; no member is read
  // after closeDialogOf(). The callback runs last, so it can open another dialog without this one
  // in the way.
  const auto onSelect = onSelect_;
  const QDateTime value = check.value;
  closeDialogOf(this);
  if (onSelect) onSelect(value);
}

// --- dates ---

namespace {

// These names and the examples below are indexed by dateCode() and have six entries, the last for
// the hour and minute entry.
const char* const kDateCompactNames[] = {"年月日", "年月", "月日", "年月日时分秒", "年月日时分", "时分"};
const char* const kDateExamples[] = {
    "指定年月日示例：20200501，代表选择2020年5月1日",
    "指定年月示例：202005，代表选择2020年5月",
    "指定月日示例：0501，代表选择5月1日",
    "指定年月日时分秒示例：20200501120625，代表选择2020年5月1日12时06分25秒",
    "指定年月日时分示例：202005011206，代表选择2020年5月1日12时06分",
    "指定时分示例：1507，代表选择15点07分",
};
// One entry fewer than the tables above: checkParts() returns for code 5 before it reaches this
// one.
const char* const kIncomplete[] = {"请填写完整年月日信息", "请填写完整年月信息", "请填写完整月日信息",
                                   "请填写完整年月日时分秒信息", "请填写完整年月日时分信息"};

}  // namespace

// The order returned here is the order of the fields on screen and of the numbers in the parts
// list, so checkCompact() has to split its text in the same order.
QList<TimePart> TimeInputDialog::partsOf(int action) {
  using P = TimePart;
  switch (dateCode(action)) {
    case 0: return {P::year, P::month, P::day};
    case 1: return {P::year, P::month};
    case 2: return {P::month, P::day};
    case 3: return {P::year, P::month, P::day, P::hour, P::minute, P::second};
    case 4: return {P::year, P::month, P::day, P::hour, P::minute};
    default: return {P::hour, P::minute};
  }
}

// Year and month are compared together, which matters in January: on 15 January 2024, December
// 2023 passes and December 2024 is refused. addMonths() shortens the day where needed, so 31 March
// still leads to February.
QString TimeInputDialog::monthLimitMessage(int year, int month, const QDate& today) {
  const QDate previous = today.addMonths(-1);
  if ((year == today.year() && month == today.month()) ||
      (year == previous.year() && month == previous.month()))
    return QString();
  return QStringLiteral("月份只能选择本月（%1月）和上月（%2月）").arg(today.month()).arg(previous.month());
}

TimeInputDialog::TimeInputDialog(Config config, std::function<void(const QDateTime&)> onSelect,
                                 QWidget* parent)
    : TimeEntryDialog(config,
                      {.defaultTitle = QStringLiteral("选择日期"),
                       .kinds = partsOf(config.action),
                       .compactName = QString::fromUtf8(kDateCompactNames[dateCode(config.action)]),
                       .example = QString::fromUtf8(kDateExamples[dateCode(config.action)]),
                       .focusableExample = true},
                      std::move(onSelect), parent) {}

TimeEntryCheck TimeInputDialog::checkParts(const Config& config, const QList<qint64>& parts,
                                           const QDate& today) {
  const int code = dateCode(config.action);
  const QList<TimePart> kinds = partsOf(code);
  const PartValues v{kinds, parts};
  using P = TimePart;
  const qint64 hour = v.get(P::hour, 0), minute = v.get(P::minute, 0), second = v.get(P::second, 0);
  if (code == 5) {
    if (const QString m = timeChecks(hour, minute, 0, true, false); !m.isEmpty()) return refuse(m);
    // Only the time of day carries meaning here; 1 January of year 1 is a filler date.
    return accept(QDateTime(QDate(1, 1, 1), QTime(int(hour), int(minute))));
  }
  const bool hasYear = v.has(P::year), hasDay = v.has(P::day);
  // Parts not asked for are filled in: the year from the initial date, month and day with 1. A
  // year and month entry of 2020 and 5 thus becomes 1 May 2020, 00:00. For month and day, 29
  // February passes only when the initial date lies in a leap year.
  const qint64 year = v.get(P::year, config.initial.date().year());
  const qint64 month = v.get(P::month, 1);
  const qint64 day = v.get(P::day, 1);
  if ((hasYear && year < 1) || month < 1 || (hasDay && day < 1))
    return refuse(QString::fromUtf8(kIncomplete[code]));
  // The limits are tested on the 64-bit numbers before int() narrows them. Without that order
  // 4294967297 would turn into 1 and pass as a valid part.
  if (hasYear && year > 2200) return refuse(QStringLiteral("年份不能超过2200年"));
  if (month > 12) return refuse(QStringLiteral("请输入正确的月份"));
  // A day its month does not have is refused, never rolled over into the next month.
  if (hasDay && (day > 31 || !QDate::isValid(int(year), int(month), int(day))))
    return refuse(QStringLiteral("请输入正确的日期"));
  if (code == 3 || code == 4) {
    if (const QString m = timeChecks(hour, minute, second, true, code == 3); !m.isEmpty())
      return refuse(m);
  }
  // Month and day entries are left out because their year was not typed but comes from the initial
  // date.
  if (code != 2 && config.limitMonthToCurrentAndPrevious) {
    if (const QString m = monthLimitMessage(int(year), int(month), today); !m.isEmpty()) return refuse(m);
  }
  return accept(QDateTime(QDate(int(year), int(month), int(day)),
                          QTime(int(hour), int(minute), code == 3 ? int(second) : 0)));
}

// The pattern fixes the length and the range of each group, but not whether the day exists:
// 20230231 matches and is refused later by checkParts(), as is a year above 2200.
TimeEntryCheck TimeInputDialog::checkCompact(const Config& config, const QString& text,
                                             const QDate& today) {
  const int code = dateCode(config.action);
  const QString name = QString::fromUtf8(kDateCompactNames[code]);
  if (text.isEmpty()) return refuse(QStringLiteral("请输入") + name);
  static const QString kYmd = QStringLiteral("[1-9]\\d{3}(0[1-9]|1[0-2])(0[1-9]|[12]\\d|3[01])");
  static const QString kHm = QStringLiteral("([01]\\d|2[0-3])([0-5]\\d)");
  // Indexed by the date code, so the order has to match kDateCompactNames and the cases of the
  // switch below.
  static const QRegularExpression patterns[] = {
      QRegularExpression(QStringLiteral("^") + kYmd + QStringLiteral("$")),
      QRegularExpression(QStringLiteral("^[1-9]\\d{3}(0[1-9]|1[0-2])$")),
      QRegularExpression(QStringLiteral("^(0[1-9]|1[0-2])(0[1-9]|[12]\\d|3[01])$")),
      QRegularExpression(QStringLiteral("^") + kYmd + kHm + QStringLiteral("([0-5]\\d)$")),
      QRegularExpression(QStringLiteral("^") + kYmd + kHm + QStringLiteral("$")),
      QRegularExpression(QStringLiteral("^") + kHm + QStringLiteral("$")),
  };
  if (!patterns[code].match(text).hasMatch())
    return refuse(QStringLiteral("请输入正确的") + name + QStringLiteral("格式"));
  // Cutting by position works because the pattern has already fixed the width of each part.
  // 20200501 gives 2020, 5 and 1; leading zeros drop out as the numbers are read in base 10.
  auto num = [&](int from, int len) { return static_cast<qint64>(text.mid(from, len).toInt()); };
  // The same parts as the fields give, so that both modes check and build alike.
  QList<qint64> parts;
  switch (code) {
    case 0: parts = {num(0, 4), num(4, 2), num(6, 2)}; break;
    case 1: parts = {num(0, 4), num(4, 2)}; break;
    case 2: parts = {num(0, 2), num(2, 2)}; break;
    case 3: parts = {num(0, 4), num(4, 2), num(6, 2), num(8, 2), num(10, 2), num(12, 2)}; break;
    case 4: parts = {num(0, 4), num(4, 2), num(6, 2), num(8, 2), num(10, 2)}; break;
    default: parts = {num(0, 2), num(2, 2)}; break;
  }
  return checkParts(config, parts, today);
}

// Supplies today's date from Clock, which the static check needs only for the limit to this month
// and the previous one.
TimeEntryCheck TimeInputDialog::checkParts() const {
  return checkParts(config_, parts(), Clock::now().date());
}

TimeEntryCheck TimeInputDialog::checkCompact(const QString& text) const {
  return checkCompact(config_, text, Clock::now().date());
}

// Used for writing a bound into the refusal message, not for reading the entry. The hour and
// minute entry has no pattern, so its message names no bound.
QString TimeInputDialog::boundPattern() const {
  switch (dateCode(config_.action)) {
    case 0: return QStringLiteral("yyyy年MM月dd日");
    case 1: return QStringLiteral("yyyy年MM月");
    case 2: return QStringLiteral("MM月dd日");
    case 3: return QStringLiteral("yyyy年MM月dd日 HH:mm:ss");
    case 4: return QStringLiteral("yyyy年MM月dd日 HH:mm");
    default: return QString();
  }
}

// --- times of day ---

namespace {
const char* const kHmsCompactNames[] = {"时分秒", "时分", "分秒"};
const char* const kHmsExamples[] = {
    "指定时分秒示例：150725，代表选择15点07分25秒",
    "指定时分示例：1507，代表选择15点07分",
    "指定分秒示例：0725，代表选择07分25秒",
};
}  // namespace

QList<TimePart> TimeHmsInputDialog::partsOf(int action) {
  using P = TimePart;
  switch (hmsCode(action)) {
    case 0: return {P::hour, P::minute, P::second};
    case 1: return {P::hour, P::minute};
    default: return {P::minute, P::second};
  }
}

TimeHmsInputDialog::TimeHmsInputDialog(Config config, std::function<void(const QDateTime&)> onSelect,
                                       QWidget* parent)
    : TimeEntryDialog(config,
                      {.defaultTitle = QStringLiteral("选择时间"),
                       .kinds = partsOf(config.action),
                       .compactName = QString::fromUtf8(kHmsCompactNames[hmsCode(config.action)]),
                       .example = QString::fromUtf8(kHmsExamples[hmsCode(config.action)]),
                       .focusableExample = false},
                      std::move(onSelect), parent) {}

// Unlike the date entry, parts not asked for keep the initial time's value. With 08:00:30 as
// initial time, an hour and minute entry of 15:07 gives the value 15:07:30 and compares as
// 15:07:59.
TimeEntryCheck TimeHmsInputDialog::checkParts(const Config& config, const QList<qint64>& parts) {
  const int code = hmsCode(config.action);
  const QList<TimePart> kinds = partsOf(code);
  const PartValues v{kinds, parts};
  const QTime initial = config.initial.time();
  const qint64 hour = v.get(TimePart::hour, initial.hour());
  const qint64 minute = v.get(TimePart::minute, initial.minute());
  const qint64 second = v.get(TimePart::second, initial.second());
  // The hour or second is tested only when it was typed; one taken from the initial time is left
  // alone.
  if (const QString m = timeChecks(hour, minute, second, code != 2, code != 1); !m.isEmpty())
    return refuse(m);
  const QDate date = config.initial.date();
  TimeEntryCheck out = accept(QDateTime(date, QTime(int(hour), int(minute), int(second))));
  // An hour and minute stand for the whole minute when compared with the bounds.
  if (code == 1) out.compared = QDateTime(date, QTime(int(hour), int(minute), 59));
  return out;
}

// The anchors force one way of splitting despite the optional digit: "70725" is read as 7, 07 and
// 25, and "150725" as 15, 07 and 25. Cutting at fixed positions would fail on the shorter form.
TimeEntryCheck TimeHmsInputDialog::checkCompact(const Config& config, const QString& text) {
  const int code = hmsCode(config.action);
  const QString name = QString::fromUtf8(kHmsCompactNames[code]);
  if (text.isEmpty()) return refuse(QStringLiteral("请输入") + name);
  // The hour may have one digit; every part is read from its own group.
  static const QRegularExpression patterns[] = {
      QRegularExpression(QStringLiteral("^(0?[0-9]|1[0-9]|2[0-3])([0-5][0-9])([0-5][0-9])$")),
      QRegularExpression(QStringLiteral("^(0?[0-9]|1[0-9]|2[0-3])([0-5][0-9])$")),
      QRegularExpression(QStringLiteral("^([0-5][0-9])([0-5][0-9])$")),
  };
  const QRegularExpressionMatch m = patterns[code].match(text);
  if (!m.hasMatch()) return refuse(QStringLiteral("请输入正确的") + name + QStringLiteral("格式"));
  QList<qint64> parts;
  // Group 0 is the whole match, so reading starts at 1. The groups stand in the order of
  // partsOf(), which is what checkParts() expects.
  for (int g = 1; g <= m.lastCapturedIndex(); ++g) parts << m.captured(g).toLongLong();
  return checkParts(config, parts);
}

TimeEntryCheck TimeHmsInputDialog::checkParts() const { return checkParts(config_, parts()); }

TimeEntryCheck TimeHmsInputDialog::checkCompact(const QString& text) const {
  return checkCompact(config_, text);
}

// As with dates, this only words the bound in a refusal; the comparison itself uses milliseconds,
// date included.
QString TimeHmsInputDialog::boundPattern() const {
  switch (config_.action) {
    case 0: return QStringLiteral("HH时mm分ss秒");
    case 1: return QStringLiteral("HH时mm分");
    case 2: return QStringLiteral("mm分ss秒");
    default: return QString();
  }
}

}  // namespace tallora
