#include <gtest/gtest.h>

#include <QRegularExpression>

#include "platform/qr/qr_code.h"
#include "platform/uuid/uuid_source.h"

using namespace tallora;

// libqrencode and libuuid are loaded by name with their first use; these go through them.

TEST(LibrariesByName, AShortTextGivesTheSmallestCodeWithItsFinderPatterns) {
  const std::optional<QrMatrix> m = encodeQr(QStringLiteral("room:12"));
  ASSERT_TRUE(m);
  EXPECT_EQ(m->width, 21);
  ASSERT_EQ(m->dark.size(), 21 * 21);
  // The finder pattern's dark outer ring and light inner ring, in each of three corners.
  for (const auto& [x, y] : {std::pair{0, 0}, std::pair{14, 0}, std::pair{0, 14}}) {
    EXPECT_TRUE(m->at(x, y) && m->at(x + 6, y) && m->at(x, y + 6) && m->at(x + 6, y + 6));
    EXPECT_FALSE(m->at(x + 1, y + 1));
    EXPECT_TRUE(m->at(x + 3, y + 3));
  }
  EXPECT_FALSE(encodeQr(QString()));
  EXPECT_FALSE(encodeQr(QString(8000, QLatin1Char('x')))) << "too long for any code";
}

TEST(LibrariesByName, SerialsAreDistinctTimeBasedUuids) {
  UuidSource& source = UuidSource::instance();
  const QString a = source.timeBased();
  const QString b = source.timeBased();
  const QRegularExpression v1(QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-1[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));
  EXPECT_TRUE(v1.match(a).hasMatch()) << a.toStdString();
  EXPECT_TRUE(v1.match(b).hasMatch()) << b.toStdString();
  EXPECT_NE(a, b);
}
