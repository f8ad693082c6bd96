/*
 * Shared helpers for pages: dialogs to await, date limits, value comparison, text counting and
 * desktop actions. The awaitable dialogs that ask something follow one pattern: a shared answer
 * starts at its default, a dialog callback overwrites it, and the coroutine reads it once the
 * route's result has arrived. A dialog closed without a choice therefore yields the default. The
 * check for editable dates combines the store's settlement day with the clock, and tells the user
 * the limit when a date lies before it.
 */
#include "ui/framework/utils.h"

#include "ui/framework/file_names.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QInputMethod>
#include <QLocale>
#include <QPointer>
#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>
#include <QWidget>
#include <memory>

#include "core/audio/audio_player_utils.h"
#include "core/entity/zelto/bare_key_json.h"
#include "core/entity/zelto/display_mask.h"
#include "core/global/global_info.h"
#include "core/utils/chinese_number.h"
#include "core/utils/clock.h"
#include "core/utils/prefs/look_prefs.h"
#include "core/utils/string_ex.h"
#include "core/utils/when_called.h"
#include "platform/folders/standard_folders.h"
#include "platform/urls/url_launcher.h"
#include "ui/widgets/confirm_dialog.h"
#include "ui/widgets/consume_confirm_dialog.h"
#include "ui/widgets/elastic_dialog.h"
#include "ui/widgets/input_dialog.h"
#include "ui/widgets/navigator.h"
#include "ui/widgets/toast.h"
#include "ui/widgets/toast_dialog.h"
#include "ui/widgets/ument_agree_dialog.h"

namespace tallora {
namespace {

// Strings come back without the quotes a JSON dump would add, which lets compareValue match them
// against numbers and booleans.
QString textForm(const Json& v) {
  if (v.is_string()) return QString::fromStdString(v.get<std::string>());
  return toQString(dumpJson(v));
}

}  // namespace

QString safeFileName(const QString& name) {
  // Path separators, characters Windows forbids in names and control characters each become an
  // underscore, so "a/b:c" turns into "a_b_c".
  static const QRegularExpression bad(QStringLiteral(R"([<>:"/\\|?*\x00-\x1F])"));
  QString s = name;
  s.replace(bad, QStringLiteral("_"));
  while (s.endsWith(QLatin1Char('.')) || s.endsWith(QLatin1Char(' '))) s.chop(1);
  // Trimming trailing dots and spaces can use up the whole name: ".." is empty by now and becomes
  // "_", so the result is never empty.
  if (s.isEmpty() || s == QStringLiteral(".") || s == QStringLiteral("..")) s = QStringLiteral("_");
  return s;
}

// --- dialogs ---

ElasticDialogRoute* Utils::showConfirmDialog(QWidget* context, const QString& title,
                                             const QString& content,
                                             std::function<void()> onConfirm,
                                             std::function<void()> onCancel) {
  ConfirmDialog::Options o;
  o.title = title;
  o.content = content;
  o.onCancel = answerWhileAlive(context, std::move(onCancel));
  return closeWithAsker(ConfirmDialog::open(context, answerWhileAlive(context, std::move(onConfirm)), std::move(o)),
                        context);
}

QCoro::Task<bool> Utils::showConfirmDialogAwait(QWidget* context, std::optional<QString> title,
                                                std::optional<QString> content,
                                                ConfirmAwaitOptions options) {
  // Shared between the two callbacks and this coroutine: 1 is confirm, -1 is cancel. If neither
  // callback runs, options.escape stays in place, and only a value of 1 there makes the result
  // true.
  auto answer = std::make_shared<int>(options.escape);
  ConfirmDialog::Options o;
  o.title = title.value_or(QString());
  o.content = content.value_or(QStringLiteral("是否确认此操作？"));
  o.confirmText = options.confirmBtnText;
  o.cancelText = options.cancelBtnText;
  o.escape = options.escape;
  o.onCancel = [answer] { *answer = -1; };
  QPointer<ElasticDialogRoute> route =
      ConfirmDialog::open(context, [answer] { *answer = 1; }, std::move(o));
  if (!route) co_return false;
  auto closing = route->result();
  co_await closing;
  // Only the shared answer is read after the wait, since the route may already have been deleted
  // with its dialog.
  co_return *answer == 1;
}

QCoro::Task<int> Utils::showConfirmDialogWithMoreBtnsAwait(QWidget* context, QString content,
                                                           QStringList buttons) {
  // Three kinds of result share one int: -2 means no choice was made or the dialog did not open,
  // -1 is the confirm callback, and other values are the index handed to btnsCallback.
  auto answer = std::make_shared<int>(-2);
  ConfirmDialog::Options o;
  o.content = content;
  o.buttons = buttons;
  o.btnsCallback = [answer](int i) { *answer = i; };
  QPointer<ElasticDialogRoute> route =
      ConfirmDialog::open(context, [answer] { *answer = -1; }, std::move(o));
  if (!route) co_return -2;
  auto closing = route->result();
  co_await closing;
  co_return *answer;
}

QCoro::Task<bool> Utils::showTipDialogAwait(QWidget* context, QString message, bool forced) {
  // Both variants return false on every path, so the result carries no answer; callers await it
  // just to go on after the tip has ended.
  if (!forced) {
    auto shown = Toast::showTipDialog(message, {}, context);
    co_await shown;
    co_return false;
  }
  QPointer<ElasticDialogRoute> route =
      showElasticDialog(new ToastDialog([] {}, message), context, true);
  if (!route) co_return false;
  auto closing = route->result();
  co_await closing;
  co_return false;
}

ElasticDialogRoute* Utils::showInputDialog(QWidget* context,
                                           std::function<void(const QString&)> onConfirm,
                                           const QString& title, InputDialogOptions options) {
  InputDialog::Config c;
  c.title = title;
  c.hintText = options.hintText;
  c.value = options.value;
  c.min = options.min;
  c.max = options.max;
  c.keyboardType = options.keyboardType;
  c.minNumber = options.minNumber;
  c.secret = options.secret;
  return closeWithAsker(
      showElasticDialog(new InputDialog(std::move(c), answerWhileAlive(context, std::move(onConfirm))), context, false),
      context);
}

QCoro::Task<std::optional<QString>> Utils::showInputDialogAwait(QWidget* context,
                                                               InputDialogAwaitOptions options) {
  // Starts without a value, so the caller can tell a dialog closed without confirming (nullopt)
  // from a confirmed text, even an empty one.
  auto answer = std::make_shared<std::optional<QString>>();
  // The title falls back to the hint, then to a general heading, so the dialog is never opened
  // with an empty title.
  const QString title = !options.title.isEmpty()      ? options.title
                        : !options.hintText.isEmpty() ? options.hintText
                                                      : QStringLiteral("温馨提示");
  InputDialogOptions o;
  o.hintText = options.hintText;
  o.keyboardType = options.keyboardType;
  o.max = options.max;
  o.min = options.min;
  o.secret = options.secret;
  QPointer<ElasticDialogRoute> route =
      showInputDialog(context, [answer](const QString& t) { *answer = t; }, title, std::move(o));
  if (!route) co_return std::nullopt;
  auto closing = route->result();
  co_await closing;
  co_return *answer;
}

QCoro::Task<QString> Utils::showConsumeInputDialogAwait(QWidget* context, QString tips,
                                                        bool recharge, qint64 customerId) {
  // The voice prompt asks the member for the card password while the dialog opens.
  runDetached(AudioPlayerUtils::getInstance().reportInputCustomerPassword(), "password prompt");
  // Stays empty unless the dialog hands over a password, so a dismissed dialog and one that did
  // not open look the same to the caller.
  auto answer = std::make_shared<QString>();
  QPointer<ElasticDialogRoute> route = showElasticDialog(
      // The bill's text so far ends in "，" where the checkout goes on; the dialog shows it whole.
      new ConsumeConfirmDialog(StringEx::removeEndSuffix(tips, QStringLiteral("，")), recharge, customerId,
                               [answer](const QString& p) { *answer = p; }),
      context, false);
  if (!route) co_return QString();
  auto closing = route->result();
  co_await closing;
  co_return *answer;
}

QCoro::Task<bool> Utils::showUmengAgreeDialogAwait(QWidget* context) {
  // Consent is recorded by the dialog's callback alone; closing it any other way leaves this
  // false.
  auto agreed = std::make_shared<bool>(false);
  QPointer<ElasticDialogRoute> route =
      showElasticDialog(new UmentAgreeDialog([agreed] { *agreed = true; }), context, false);
  if (!route) co_return false;
  auto closing = route->result();
  co_await closing;
  co_return *agreed;
}

// --- editable months ---

QDateTime Utils::editableMonthsStart(const QDateTime& now, int settlementDay) {
  // A day of zero or below is treated as the 1st.
  const int a = settlementDay > 0 ? settlementDay : 1;
  const QDate today = now.date();
  const QDate first(today.year(), today.month(), 1);
  // The comparison is strict, so the settlement day itself still reaches back two months. With day
  // 5, 10 March gives 5 February, while 5 March gives 5 January.
  const QDate month = first.addMonths(today.day() > a ? -1 : -2);
  // Short months cap the day: with day 30, on 31 March 2023 the limit falls on 28 February.
  const int d = qMin(a, month.daysInMonth());
  // The limit starts at 03:00, so 02:59 on that same date is already too early to edit.
  return QDateTime(QDate(month.year(), month.month(), d), QTime(3, 0, 0));
}

int Utils::settlementDay() {
  // Without a store or a settlement date the 1st applies, the same fallback editableMonthsStart
  // uses.
  if (!GlobalInfo::store || !GlobalInfo::store->sdate) return 1;
  return static_cast<int>(*GlobalInfo::store->sdate);
}

bool Utils::checkEditableMonths(const QDateTime& initial, int action) {
  const QDateTime limit = editableMonthsStart(Clock::now(), settlementDay());
  // A time exactly on the limit may still be edited.
  if (initial.toMSecsSinceEpoch() >= limit.toMSecsSinceEpoch()) return true;
  QString format;
  // The action changes only how the limit is worded in the toast; the check above is the same for
  // each value.
  switch (action) {
    case 0: format = QStringLiteral("yyyy年MM月dd日"); break;
    case 1: format = QStringLiteral("yyyy年MM月"); break;
    case 2: format = QStringLiteral("MM月dd日"); break;
    default: format = QStringLiteral("yyyy年MM月dd日 HH:mm"); break;
  }
  Toast::show(limit.toString(format) + QStringLiteral("之前的时间无法修改"));
  return false;
}

// --- values ---

bool Utils::isEmpty(const Json& v) {
  // Null, "", [] and {} are empty; numbers and booleans are not, so 0 and false count as real
  // values.
  if (v.is_null()) return true;
  if (v.is_string()) return v.get_ref<const std::string&>().empty();
  if (v.is_array() || v.is_object()) return v.empty();
  return false;
}

// A missing value, zero and negative numbers all count as zero; 1 is the smallest that does not.
bool Utils::isLfZero(std::optional<qint64> value) { return !value || *value < 1; }

bool Utils::compareValue(const Json& a, const Json& b) {
  const bool ea = isEmpty(a);
  const bool eb = isEmpty(b);
  // Empty values equal one another whatever their type, so null matches "" and [], but none of
  // them matches 0.
  if (ea && eb) return true;
  if (ea != eb) return false;
  if (a.is_string() && b.is_string()) return a == b;
  if ((a.is_object() && b.is_object()) || (a.is_array() && b.is_array()))
    return dumpJson(a) == dumpJson(b);
  // Values of different types meet as text, so the number 5 equals the string "5".
  return textForm(a) == textForm(b);
}

Json& Utils::removeEmptyValue(Json& map) {
  if (!map.is_object()) return map;
  for (auto it = map.begin(); it != map.end();) {
    // Erasing returns the next position, so the iterator advances only when nothing was removed.
    // Only nulls at the top level go; empty strings and nulls inside nested objects stay.
    if (it->is_null()) it = map.erase(it);
    else ++it;
  }
  return map;
}

void Utils::removeEmptyListValue(QList<Json>& maps) {
  for (Json& m : maps) removeEmptyValue(m);
}

bool Utils::isTop(const QWidget* context) {
  Navigator* nav = context ? Navigator::of(context) : nullptr;
  // The context may sit deep inside a page, so its enclosing entry is compared with the top one. A
  // null context, or one without a navigator or entry, gives false.
  QWidget* entry = nav ? nav->entryOf(context) : nullptr;
  return entry && entry == nav->top();
}

bool Utils::isTopMostAndVisible(const QWidget* context) { return Navigator::onTop(context); }

QString Utils::mapIntToJson(const IntKeyMap& map) {
  Json obj = Json::object();
  // If a key occurs twice in the list, the later value replaces the earlier one.
  for (const auto& [key, value] : map) obj[std::to_string(key)] = value;
  return writeBareIntKeys(obj);
}

std::optional<Utils::IntKeyMap> Utils::jsonToMapInt(const QString& text) {
  const auto json = readBareIntKeys(text);
  if (!json || !json->is_object()) return std::nullopt;
  IntKeyMap out;
  for (auto it = json->begin(); it != json->end(); ++it) {
    bool ok = false;
    const qint64 key = QString::fromStdString(it.key()).toLongLong(&ok);
    // One key that is not an integer rejects the whole text, so callers never receive a partly
    // filled map.
    if (!ok) return std::nullopt;
    out.append(QPair<qint64, Json>(key, it.value()));
  }
  return out;
}

// --- texts ---

QString Utils::convertToChineseNumber(double amount) { return tallora::convertToChineseNumber(amount); }

QString Utils::showTel(const QString& tel) { return DisplayMask::masked(tel); }

QString Utils::addOne(const QString& t) {
  if (t.isEmpty()) return t;
  // Looks for the last character that is not 9, because a carry stops there. "A099" splits into
  // "A" and "099" and becomes "A100"; "0017" converts just its 7, which keeps the leading zeros.
  // If only the first character is left to try, the cut stays at 0 and the whole text is the tail.
  int cut = 0;
  for (int i = static_cast<int>(t.size()) - 1; i > 0; --i) {
    if (t.at(i) != QLatin1Char('9')) {
      cut = i;
      break;
    }
  }
  const QString head = t.left(cut);
  const QString tail = t.mid(cut);
  if (StringEx::isNumber(tail)) {
    bool ok = false;
    const qulonglong n = tail.toULongLong(&ok);
    // A run of nines too long for 64 bits fails to convert and falls through to the carry done on
    // characters below.
    if (ok) return head + QString::number(n + 1);
  }
  // No number at the cut: count up the trailing digits, keeping their width ("A-9" → "A-10");
  // without trailing digits the number starts at 1.
  int digits = 0;
  while (digits < t.size() && t.at(t.size() - 1 - digits).isDigit() &&
         t.at(t.size() - 1 - digits).unicode() < 128)
    ++digits;
  if (digits == 0) return t + QLatin1Char('1');
  QString run = t.right(digits);
  // Nines become 0 from the right until a digit can take the carry. If i drops below 0 none could,
  // and a 1 goes in front: "A99" becomes "A100".
  int i = digits - 1;
  while (i >= 0 && run.at(i) == QLatin1Char('9')) run[i--] = QLatin1Char('0');
  if (i >= 0) run[i] = QChar(run.at(i).unicode() + 1);
  else run.prepend(QLatin1Char('1'));
  return t.left(t.size() - digits) + run;
}

QString Utils::dateToString(qint64 ms) {
  return QDateTime::fromMSecsSinceEpoch(ms).toString(QStringLiteral("yyyy年MM月dd日"));
}

qint64 Utils::getDifferenceNowToCdate(qint64 cdate, qint64 minutes) {
  // Whole minutes since cdate, with the given minutes added on top; the division drops the
  // remainder. A cdate 90 seconds ago with minutes at 5 gives 390000 / 60000, which is 6.
  return (Clock::currentMs() + minutes * 60000 - cdate) / 60000;
}

bool Utils::judgeSmsContent(const QString& text) {
  if (text.isEmpty()) return false;
  // True means one of these words was found, anywhere in the text and not just as a word of its
  // own.
  return text.contains(QStringLiteral("测试")) || text.contains(QStringLiteral("调试")) ||
         text.contains(QStringLiteral("按摩"));
}

// --- desktop services ---

void Utils::launchTelURL(const QString& tel) {
  if (tel.isEmpty()) {
    Toast::show(QStringLiteral("电话号码不能为空！"));
    return;
  }
  // The number comes from a server: only digits, "+" and "-" reach the dialler, so that no
  // other scheme, path or argument can ride along.
  static const QRegularExpression kDialable(QStringLiteral("^[0-9+\\-]+$"));
  if (!kDialable.match(tel).hasMatch()) {
    Toast::show(QStringLiteral("电话号码格式不正确"));
    return;
  }
  QUrl url;
  url.setScheme(QStringLiteral("tel"));
  url.setPath(tel);
  UrlLauncher::instance().openUrl(url.toString());
}

void Utils::launchSmsURL() { Toast::toast(QStringLiteral("本地短信无法发送！")); }

void Utils::callQQ(const QString& number, const QString& label) {
  if (number.isEmpty()) {
    Toast::toast(QStringLiteral("QQ群号不能为空！"));
    return;
  }
  QUrl url;
  url.setScheme(QStringLiteral("mqqapi"));
  url.setHost(QStringLiteral("card"));
  url.setPath(QStringLiteral("/show_pslcard"));
  QUrlQuery q;
  q.addQueryItem(QStringLiteral("src_type"), QStringLiteral("internal"));
  q.addQueryItem(QStringLiteral("version"), QStringLiteral("1"));
  q.addQueryItem(QStringLiteral("uin"), number);
  q.addQueryItem(QStringLiteral("card_type"), QStringLiteral("group"));
  q.addQueryItem(QStringLiteral("source"), QStringLiteral("qrcode"));
  url.setQuery(q);
  // If the link cannot be opened, the number goes to the clipboard instead, so the user can still
  // search for it by hand.
  if (UrlLauncher::instance().openUrl(url.toString(QUrl::FullyEncoded))) return;
  copyToClipboard(number);
  Toast::toast(label + QStringLiteral("复制成功"));
}

void Utils::copyToClipboard(const QString& text) {
  if (QClipboard* c = QGuiApplication::clipboard()) c->setText(text);
}

void Utils::hideKeyShowUnfocus() {
  if (QWidget* w = QApplication::focusWidget()) w->clearFocus();
}

void Utils::hideKeyShowfocus() {
  // Hides the input panel but leaves the focus where it is, unlike hideKeyShowUnfocus.
  if (QInputMethod* im = QGuiApplication::inputMethod()) im->hide();
}

QString Utils::getCurrLocale() {
  const QString pref = SpUtil::get(Prefs::locale);
  if (!pref.isEmpty()) return pref;
  // Keeps the part before the underscore, so a system locale of "zh_CN" gives "zh". A stored
  // preference is returned unshortened.
  return QLocale::system().name().section(QLatin1Char('_'), 0, 0);
}

// Completes at once with true and asks the user nothing.
QCoro::Task<bool> Utils::getPermiation() { co_return true; }

void Utils::saveCapturePng2File(QWidget* view, const QString& relativePath,
                                std::function<void(const QString&)> onSuccess,
                                std::function<void()> onFailure) {
  // Without a view neither callback runs, so a caller waiting for one gets no answer.
  if (!view) return;
  QByteArray png;
  {
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    view->grab().toImage().save(&buffer, "PNG");
  }
  // The result of save is not looked at; an image that could not be encoded shows up here as an
  // empty array.
  if (png.isEmpty()) {
    if (onFailure) onFailure();
    return;
  }
  QStringList parts;
  const QStringList given = relativePath.split(QRegularExpression(QStringLiteral(R"([/\\])")),
                                               Qt::SkipEmptyParts);
  // Each part is cleaned on its own after the split, so the separators survive as folder levels
  // while ".." becomes "_" and cannot lead out of the target folder.
  for (const QString& p : given) parts << safeFileName(p);
  if (parts.isEmpty()) {
    if (onFailure) onFailure();
    return;
  }
  const QString documents = StandardFolders::instance().documents();
  if (documents.isEmpty()) {
    if (onFailure) onFailure();
    return;
  }
  QDir dir(documents);
  QString folder = QStringLiteral("Tallora通用版");
  // Stops before the last part, which is the file name: "2024/05/a.png" creates the folders 2024
  // and 05.
  for (int i = 0; i + 1 < parts.size(); ++i) folder += QLatin1Char('/') + parts.at(i);
  if (!dir.mkpath(folder)) {
    if (onFailure) onFailure();
    return;
  }
  const QString full = dir.filePath(folder + QLatin1Char('/') + parts.last());
  QFile f(full);
  // Opening for writing truncates, so an existing file of that name is replaced. A short write
  // counts as a failure too.
  if (!f.open(QIODevice::WriteOnly) || f.write(png) != png.size()) {
    if (onFailure) onFailure();
    return;
  }
  // Closed before the callback, so that buffered bytes are flushed and onSuccess can open the
  // complete file.
  f.close();
  if (onSuccess) onSuccess(QDir::toNativeSeparators(full));
}

}  // namespace tallora
