#pragma once

// The texts of the wheel picker by language. The picker always carries the Chinese
// (simplified) entry and reads only its two button texts from it.

#include <QString>
#include <QStringList>

namespace tallora {

// The languages of the table, in the table's order.
enum class LocaleType {
  kh, en, mn, fa, zh, tw, nl, ru, it, fr, gr, es, pl, pt, ko, kk, ar, tr, az, jp, de, da, bn,
  vi, hy, id, bg, eu, cat, th, si, no, sq, sv, fi, uk, he, hi, bs, cs, el, hr, sk, sl, sr
};

// "LocaleType." followed by the value's name ("LocaleType.zh").
QString localeTypeToString(LocaleType type);

// One language's texts.
struct I18nEntry {
  QString cancel;
  QString done;
  QString today;
  QStringList monthShort;  // January first
  QStringList monthLong;
  QStringList day;         // Monday first
  QString am;
  QString pm;
};

// The entry the picker reads: the zh entry (the en entry would be the fallback).
const I18nEntry& i18nObjInLocale();

// A language's entry; languages whose texts the table does not carry give the en entry,
// since nothing in the client reads them.
const I18nEntry& i18nEntryOf(LocaleType type);

}  // namespace tallora
