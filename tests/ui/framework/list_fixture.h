#pragma once

// A member list as the business pages build it, on the page-test kit: a record with four grid
// cells, its presenter on "api/customer/query.do" with one field of its own, and a page whose
// columns, edit route and leading row each test chooses. The shell's route table is replaced
// by a recorder that keeps every route opened (any path, a made-up one too) and answers for it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "core/entity/base_item_entity.h"
#include "core/global/global_info.h"
#include "support/recording_hooks.h"
#include "support/ui/page_kit.h"
#include "ui/framework/base_list_item.h"
#include "ui/framework/base_list_page.h"
#include "ui/widgets/data_grid/datagrid_widget/datagrid.h"
#include "ui/widgets/data_grid/my_table_data_source.h"
#include "ui/widgets/deer_list_view.h"
#include "ui/widgets/theme.h"

namespace tallora::test {

struct Member : BaseItemEntity {
  TALLORA_ITEM_RECORD(Member)
  std::optional<QString> name;
  std::optional<QString> tel;
  std::optional<QString> sex;
  std::optional<double> money;

  QHash<QString, QString> getTableColumns() const override {
    return {{"name", name.value_or("")},
            {"tel", tel.value_or("")},
            {"sex", sex.value_or("")},
            {"money", money ? QString::number(*money) : QString()}};
  }
  QString getItem() const override { return name.value_or(QString()); }
  QString getDescription() const override { return tel.value_or(QString()); }
};

inline Member member(qint64 id, const QString& name) {
  Member m;
  m.id = id;
  m.name = name;
  m.tel = QStringLiteral("1380000%1").arg(id, 4, 10, QLatin1Char('0'));
  m.sex = QStringLiteral("女");
  m.money = static_cast<double>(id);
  return m;
}

// A list answer: `count` members "<prefix><i>" with ids from `from`, and its page block.
QByteArray pageAnswer(int from, int count, int page, bool hasNext, const QString& prefix = QStringLiteral("会员"));

inline QList<ColumnEntity> columnsOf(int n) {
  const QList<ColumnEntity> all = {ColumnEntity("姓名", "name"), ColumnEntity("电话", "tel"),
                                   ColumnEntity("性别", "sex"), ColumnEntity("余额", "money")};
  return all.mid(0, n);
}

class MemberListPresenter : public BaseListPagePresenter<ListIMvpView<Member>, Member> {
 public:
  using ListPagePresenterBase::beginRequest;
  std::optional<Json> fields = Json{{"storeid", 2}};
  std::optional<QString> extra;
  int baseErrors = 0;

 protected:
  QString getBaseRequestUrl() override { return QStringLiteral("api/customer/query.do"); }
  std::optional<Json> getBaseRequestParams() override { return fields; }
  std::optional<QString> getExtraCriteria() override { return extra; }
  void onBaseErrorCallback() override { ++baseErrors; }
};

class MemberListPage : public BaseMainPageState<Member> {
 public:
  QList<ColumnEntity> cols = columnsOf(3);
  QString editRoute = QStringLiteral("/CustomerEdit");
  bool leading = false;
  std::function<void(MemberListPresenter&)> setUp;

  MemberListPresenter* p() const { return presenterAs<MemberListPresenter>(); }
  int rows() const { return rowCount(); }
  QString rowName(int i) const { return rowAt(i) ? rowAt(i)->getItem() : QString(); }

  QString getTitle() override { return QStringLiteral("会员列表"); }
  std::optional<QList<ColumnEntity>> findColumnEntity() override { return cols; }
  QString getEditRoutePage() override { return editRoute; }
  bool hasLeadingRow() override { return leading; }
  QWidget* createBuildItem(int index) override {
    BaseListItem::Options o;
    o.item = rowAt(index);
    o.onTapMenu = [this, index] { openRow(index); };
    return new BaseListItem(std::move(o));
  }

 protected:
  BasePresenter* createPresenter() override {
    auto* presenter = new MemberListPresenter();
    if (setUp) setUp(*presenter);
    return presenter;
  }
};

// Viewport centre of a record's cell in the grid, after layout.
QPoint cellCentre(DataGrid* grid, int record, int column);

// Routes the list pages open: each opened page is recorded with its route name and
// arguments, and closes with the result a test gives. In place of the route table from
// `listen` on.
class RouteRecorder {
 public:
  struct Opened {
    QString route;  // as navigated, query included
    QVariant arguments;
    QPointer<QWidget> page;
  };
  void listen(const QStringList& paths = {"/CustomerEdit", "/X", "/EmployeeMain"});
  ~RouteRecorder();
  QList<Opened> opened;
  // The page opened last closes with `result`.
  void answer(const QVariant& result);
};

// The kit's window (desktop size unless given) and the list page pushed once the test has
// scripted the first answer; messages go to the recording hooks.
class ListPageTest : public PageTest {
 protected:
  void SetUp() override;

  // Opens the page in a new window of that size; the first page is requested after its
  // first frame.
  MemberListPage* open(QSize window = QSize(1600, 900), std::function<void(MemberListPage&)> before = {});
  // Waits until the page shows `n` rows.
  bool waitRows(int n);
  // The grid's header texts.
  QStringList headers() const;

  const QString path = QStringLiteral("api/customer/query.do");
  RecordingUiHooks hooks;
  RouteRecorder routes;
  MemberListPage* page = nullptr;
};

}  // namespace tallora::test
