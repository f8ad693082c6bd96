#pragma once

// The one place where the user's rights decide how much of a member's card number or phone
// number, or of a reservation's phone number, a text may show. Every record text goes
// through it, so that no text shows what the rights hide.

#include <QString>

namespace tallora {

class DisplayMask {
 public:
  // The middle of a phone or card number replaced by "****": from position 3 when the text
  // is at least 8 characters long, else from the start, up to its last four characters;
  // a text of 3 characters or fewer becomes one "*" per character.
  static QString masked(const QString& text);

  // The card number in full with the right `c_serial`, masked otherwise.
  static QString cardNumber(const QString& serial);
  // The member's phone number in full with the right `c_tel`, masked otherwise.
  static QString memberPhone(const QString& tel);
  // Whether member titles and detail lines may show a phone number at all (right `cqp`).
  static bool memberPhoneListed();
  // Whether a reservation's phone number may be shown (right `show_res_phone`).
  static bool reservationPhoneVisible();
  // The reservation's phone number, or the empty text without `show_res_phone`.
  static QString reservationPhone(const QString& tel);
  // Whether commission amounts may be shown: the right `lued`, or the boss.
  static bool commissionVisible();
};

}  // namespace tallora
