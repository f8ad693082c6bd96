// Every page class a route row names is built by a registered factory, or is one of the
// pages not built yet (pages_not_built.inc): a misspelt class name in a row or in a factory
// would otherwise open the placeholder without a word.

#include <gtest/gtest.h>

#include <QSet>
#include <QStringList>

#include "support/test_util.h"
#include "ui/framework/routes/page_factories.h"
#include "ui/framework/routes/route_table.h"
#include "ui/shell/routers/routes.h"

using namespace tallora;
using tallora::test::u;

namespace {

// The page classes some route row names whose pages are not built yet. A change that builds
// one registers its factory and takes its line out.
const QSet<QString>& pagesNotBuilt() {
  static const QSet<QString> pages = {
#include "pages_not_built.inc"
  };
  return pages;
}

// The rows that open the placeholder for a class that is not on the list.
QStringList unexpectedPlaceholders() {
  QStringList out;
  for (const RouteTable::Row& r : RouteTable::rowsWithoutFactory(PageFactories::shared()))
    if (!pagesNotBuilt().contains(r.page)) out << r.route + QStringLiteral(" → ") + r.page;
  return out;
}

class PageFactoriesTest : public ::testing::Test {
 protected:
  void SetUp() override { Routes::initRoutes(); }
  void TearDown() override { Routes::initRoutes(); }
};

}  // namespace

TEST_F(PageFactoriesTest, EveryRowNamesARegisteredPageOrOneNotBuiltYet) {
  const QStringList unexpected = unexpectedPlaceholders();
  EXPECT_TRUE(unexpected.isEmpty()) << "rows whose class no factory builds:\n" << unexpected.join(u'\n').toStdString();
  // The list names only classes of rows: a misspelt line would hide nothing but itself.
  QSet<QString> named;
  for (const RouteTable::Row& r : RouteTable::rows()) named.insert(r.page);
  QStringList strays;
  for (const QString& page : pagesNotBuilt())
    if (!named.contains(page)) strays << page;
  strays.sort();
  EXPECT_TRUE(strays.isEmpty()) << "no row names: " << strays.join(u' ').toStdString();
  // A page built since is no longer "not built": its line would hide a later misspelling.
  QStringList built;
  for (const QString& page : pagesNotBuilt())
    if (PageFactories::shared().contains(page)) built << page;
  built.sort();
  EXPECT_TRUE(built.isEmpty()) << "built, still listed: " << built.join(u' ').toStdString();
}

TEST_F(PageFactoriesTest, ARowNamingAClassNoFactoryBuildsIsNamed) {
  RouteTable t(Router::shared());
  t.add("/MemberLedgerMain", "MemberLedgerMianPage");  // misspelt on purpose
  EXPECT_EQ(unexpectedPlaceholders().join(u'|').toStdString(), "/MemberLedgerMain → MemberLedgerMianPage");

  // A factory under the misspelt name would satisfy it; under the right one it does not.
  PageFactories f;
  f.add(QStringLiteral("MemberLedgerMainPage"), [](const RouteValues&) -> QWidget* { return nullptr; });
  bool named = false;
  for (const RouteTable::Row& r : RouteTable::rowsWithoutFactory(f)) named |= r.page == u("MemberLedgerMianPage");
  EXPECT_TRUE(named);
}
