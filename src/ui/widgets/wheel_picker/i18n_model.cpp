/*
 * Looks up picker texts by language in a table that is built once and never changed, and writes a
 * language value as text. Texts exist for zh and en; a lookup of another language ends at the en
 * entry. The returned references point into that table and stay valid until static data is
 * destroyed at program end.
 */
#include "ui/widgets/wheel_picker/i18n_model.h"

#include <QHash>
#include <iterator>

namespace tallora {
namespace {

// Indexed by the enum's number, so the order has to match LocaleType; the assertion below compares
// only the count, and two swapped names would still compile.
const char* const kNames[] = {"kh", "en", "mn", "fa", "zh", "tw", "nl", "ru", "it", "fr", "gr", "es",
                              "pl", "pt", "ko", "kk", "ar", "tr", "az", "jp", "de", "da", "bn", "vi",
                              "hy", "id", "bg", "eu", "cat", "th", "si", "no", "sq", "sv", "fi", "uk",
                              "he", "hi", "bs", "cs", "el", "hr", "sk", "sl", "sr"};
static_assert(std::size(kNames) == static_cast<std::size_t>(LocaleType::sr) + 1);

// Built on first use; only the two entries the client can reach are filled.
const QHash<LocaleType, I18nEntry>& i18nModel() {
  static const QHash<LocaleType, I18nEntry> model = [] {
    QHash<LocaleType, I18nEntry> m;
    const QStringList zhMonths = {"一月", "二月", "三月", "四月",   "五月",   "六月",
                                  "七月", "八月", "九月", "十月", "十一月", "十二月"};
    m.insert(LocaleType::zh,
             {"取消", "确定", "今天", zhMonths, zhMonths,
              {"星期一", "星期二", "星期三", "星期四", "星期五", "星期六", "星期日"}, "上午",
              "下午"});
    m.insert(LocaleType::en,
             {"Cancel", "Done", "Today",
              {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"},
              {"January", "February", "March", "April", "May", "June", "July", "August",
               "September", "October", "November", "December"},
              {"Mon", "Tue", "Wed", "Thur", "Fri", "Sat", "Sun"}, "AM", "PM"});
    return m;
  }();
  return model;
}

}  // namespace

QString localeTypeToString(LocaleType type) {
  return QStringLiteral("LocaleType.") + QLatin1String(kNames[static_cast<int>(type)]);
}

// The fallback relies on the en entry being in the table, so that entry has to stay.
const I18nEntry& i18nEntryOf(LocaleType type) {
  const auto& m = i18nModel();
  auto it = m.constFind(type);
  return it != m.constEnd() ? *it : *m.constFind(LocaleType::en);
}

const I18nEntry& i18nObjInLocale() { return i18nEntryOf(LocaleType::zh); }

}  // namespace tallora
