/*
 * Exports one of several reports for a chosen month or date range and saves it as a workbook in
 * the downloads folder. A table ties each report's position to its name, endpoint and kind of
 * period, and that position is the id carried by the tiles. The setters normalise the dates to
 * local midnight and refresh the rows. Tapping a tile runs the whole chain in onTapEdit: confirm,
 * download, check the content, save, offer to open. One busy flag keeps a second export from
 * starting during the steps that must not overlap.
 */
#include "ui/pages/statistics/bv_export_page.h"

#include <QDate>
#include <QDateTime>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QUrl>
#include <QVBoxLayout>

#include "core/endpoints/statistics_endpoints.h"
#include "core/net/report_download.h"
#include "core/utils/clock.h"
#include "core/utils/output_utils.h"
#include "core/utils/workbook.h"
#include "platform/folders/standard_folders.h"
#include "platform/urls/url_launcher.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/page_request.h"
#include "ui/framework/page_wait.h"
#include "ui/framework/utils.h"
#include "ui/widgets/base_scaffold.h"
#include "ui/widgets/check_box_button.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/icon_tile.h"
#include "ui/widgets/layout_pieces.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/spoken.h"
#include "ui/widgets/toast.h"

namespace tallora {
namespace {

struct BvExportKind {
  const char* name;
  Endpoint endpoint;
  bool monthOnly;  // sends `month` and `again`; refused by range
};

// The index in this table is the report's id, so the order also decides the order of the tiles.
const BvExportKind kBvExportKinds[] = {
    {"各店数据分析", endpoints::kBvexportAnalysisstore, true},
    {"各门店销售商品汇总", endpoints::kBvexportGoodsell, false},
    {"跨店结算表", endpoints::kBvexportCrossstoresettlement, false},
    {"各店业绩追踪表", endpoints::kBvexportBusinesstracking, false},
    {"合并导出", endpoints::kBvexportSummarystatistics, true},
};
// Signed and 64 bits wide like the ids, so the range check compares equal types and a negative id
// is caught.
constexpr qint64 kBvExportKindCount = sizeof(kBvExportKinds) / sizeof(kBvExportKinds[0]);

// Gives null for an id outside the table, including the -1 used for an item without an id.
const BvExportKind* bvExportKind(qint64 id) { return id >= 0 && id < kBvExportKindCount ? &kBvExportKinds[id] : nullptr; }

// Midnight in the computer's local time zone; bvExportDate converts back in the same zone, so a
// date survives the round trip.
qint64 bvExportMidnight(const QDate& d) { return QDateTime(d, QTime(0, 0)).toMSecsSinceEpoch(); }
QDate bvExportDate(qint64 ms) { return QDateTime::fromMSecsSinceEpoch(ms).date(); }
QString bvExportDay(qint64 ms) { return bvExportDate(ms).toString(QStringLiteral("yyyy年MM月dd日")); }

// One report's tile: its icon above its name; Enter, Space or a tap exports it.
class BvExportTile : public IconTile {
 public:
  explicit BvExportTile(const ObjectItemEntity& kind, QWidget* parent = nullptr)
      : IconTile({.iconSide = 36, .textPixels = 13, .iconTop = 14, .gap = 6, .roundedFill = true}, parent), kind_(kind) {
    Spoken::set(this, name(), name());
    setObjectName(name());
    setFixedHeight(96);
  }
  QString name() const { return kind_.item.value_or(QString()); }

 protected:
  QString tileTitle() const override { return name(); }
  QString tileIcon() const override { return QStringLiteral("shop/txzh"); }

 private:
  ObjectItemEntity kind_;
};

// A note the screen reader reaches by Tab.
QLabel* bvExportNote(const QString& text) {
  auto* note = new QLabel(text);
  Spoken::plain(note);
  note->setWordWrap(true);
  note->setFocusPolicy(Qt::StrongFocus);
  note->setContentsMargins(12, 8, 12, 8);
  Spoken::set(note, text);
  return note;
}

}  // namespace

BvExportDataPage::BvExportDataPage(QWidget* parent) : FormHostPage(parent) {
  setObjectName(QStringLiteral("BvExportDataPage"));
}

BasePresenter* BvExportDataPage::createPresenter() { return new BasePagePresenter(); }

// Ids are assigned from the table index, which is what bvExportKind expects back.
QList<ObjectItemEntity> BvExportDataPage::reportKinds() {
  QList<ObjectItemEntity> out;
  for (qint64 i = 0; i < kBvExportKindCount; ++i) out << ObjectItemEntity(i, QString::fromUtf8(kBvExportKinds[i].name));
  return out;
}

QString BvExportDataPage::endpointOf(qint64 kind) {
  const BvExportKind* k = bvExportKind(kind);
  return k ? k->endpoint.url() : QString();
}

void BvExportDataPage::initState() {
  FormHostPage::initState();
  const QDate today = Clock::now().date();
  const QDate first(today.year(), today.month(), 1);
  month_ = start_ = bvExportMidnight(first);
  // The last day comes from going one month ahead and one day back, so month lengths and leap
  // years need no cases: for February 2024 it is 1 March minus one day, the 29th.
  end_ = bvExportMidnight(first.addMonths(1).addDays(-1));

  auto* host = new QWidget();
  auto* column = new QVBoxLayout(host);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // The rows, the box and the tiles are the page's own widgets: their callbacks end with it.
  const auto call = [this](void (BvExportDataPage::*f)()) {
    // Turns a member function into a plain callback; both the page and the function pointer are
    // captured by value, since `f` is gone once this returns.
    return [this, f] { (this->*f)(); };
  };
  typeRow_ = new ClickItem(QStringLiteral("时间类型"), QString(), call(&BvExportDataPage::selectTimeType));
  monthRow_ = new ClickItem(QStringLiteral("统计月份"), QString(), call(&BvExportDataPage::selectMonth));
  startRow_ = new ClickItem(QStringLiteral("开始时间"), QString(), call(&BvExportDataPage::selectStartTime));
  endRow_ = new ClickItem(QStringLiteral("结束时间"), QString(), call(&BvExportDataPage::selectEndTime));
  for (ClickItem* row : {typeRow_, monthRow_, startRow_, endRow_}) {
    row->setObjectName(row->title());
    column->addWidget(row);
  }
  column->addWidget(bvExportNote(
      QStringLiteral("各店数据分析和合并导出功能受数据量大小影响，比较耗时，如果数据导出出错，请过10分钟后再试。")));
  column->addWidget(
      bvExportNote(QStringLiteral("因为数据有缓存，当月或指定时间段导出一次后，下次再次数据导出不会改变，这种情况请勾选重新统计")));
  auto* againBox = new CheckBoxButton(QStringLiteral("重新统计"), again_, [this](bool v) { again_ = v; });
  againBox->setObjectName(QStringLiteral("重新统计"));
  column->addWidget(againBox);

  auto* grid = new QGridLayout();
  grid->setContentsMargins(12, 12, 12, 12);
  grid->setSpacing(8);
  const QList<ObjectItemEntity> kinds = reportKinds();
  for (int i = 0; i < kinds.size(); ++i) {
    const ObjectItemEntity kind = kinds.at(i);
    auto* tile = new BvExportTile(kind);
    // `kind` is captured by value because the list and the loop variable do not outlive this
    // method, while the tile does.
    connect(tile, &QAbstractButton::clicked, this, [this, kind] { whileOpen(this, onTapEdit(kind)); });
    grid->addWidget(tile, i / 3, i % 3);
  }
  for (int c = 0; c < 3; ++c) grid->setColumnStretch(c, 1);
  column->addLayout(grid);
  column->addStretch();
  // The rows were created with empty contents, so this fills them and hides those that do not
  // belong to the current time type.
  showValues();

  MyAppBar::Options bo;
  bo.title = QStringLiteral("Brevik数据导出");
  BaseScaffold::Options so;
  so.appBar = new MyAppBar(std::move(bo));
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(new BaseScaffold(new MyScrollView({host}), so));
}

void BvExportDataPage::showValues() {
  // The setters call this too, and before initState has built the rows there is nothing to update.
  if (!typeRow_) return;
  typeRow_->setContent(timeType_ == 0 ? QStringLiteral("按月") : QStringLiteral("按时间段"));
  monthRow_->setContent(bvExportDate(month_).toString(QStringLiteral("yyyy年MM月")));
  startRow_->setContent(bvExportDay(start_));
  endRow_->setContent(bvExportDay(end_));
  monthRow_->setVisible(timeType_ == 0);
  startRow_->setVisible(timeType_ == 1);
  endRow_->setVisible(timeType_ == 1);
}

void BvExportDataPage::setTimeType(int type) {
  // Anything other than 1 counts as by month, so showValues always has a matching set of rows.
  timeType_ = type == 1 ? 1 : 0;
  showValues();
}

void BvExportDataPage::setMonth(qint64 ms) {
  const QDate d = bvExportDate(ms);
  // Whatever day was picked, the first of its month is kept: 17 March becomes 1 March.
  month_ = bvExportMidnight(QDate(d.year(), d.month(), 1));
  showValues();
}

void BvExportDataPage::setStart(qint64 ms) {
  // Drops the time of day, so that start and end compare as whole days.
  start_ = bvExportMidnight(bvExportDate(ms));
  showValues();
}

void BvExportDataPage::setEnd(qint64 ms) {
  end_ = bvExportMidnight(bvExportDate(ms));
  showValues();
}

void BvExportDataPage::selectTimeType() {
  DialogSelectUtils::showListSelectWithItemDialog(
      this, QStringLiteral("时间类型选择"), {ObjectItemEntity(0, QStringLiteral("按月")), ObjectItemEntity(1, QStringLiteral("按时间段"))},
      [this](const ObjectItemEntity& chosen) { setTimeType(int(chosen.id.value_or(0))); });
}

void BvExportDataPage::selectMonth() {
  Utils::showDateInputDialog(
      this, 1, QDateTime::fromMSecsSinceEpoch(month_),
      [this](const QDateTime& t) { setMonth(t.toMSecsSinceEpoch()); },
      {.title = QStringLiteral("选择月份")});
}

void BvExportDataPage::selectStartTime() {
  Utils::showDateInputDialog(
      this, 0, QDateTime::fromMSecsSinceEpoch(start_),
      [this](const QDateTime& t) { setStart(t.toMSecsSinceEpoch()); },
      {.title = QStringLiteral("选择开始时间")});
}

void BvExportDataPage::selectEndTime() {
  // The start date is passed as the limit for the end. Moving the start later does not adjust the
  // end, so onTapEdit still compares the two.
  Utils::showDateInputDialog(
      this, 0, QDateTime::fromMSecsSinceEpoch(end_),
      [this](const QDateTime& t) { setEnd(t.toMSecsSinceEpoch()); },
      {.canBeforeDate = QDateTime::fromMSecsSinceEpoch(start_), .title = QStringLiteral("选择结束时间")});
}

// Becomes part of the file name, such as 2024年03月 for a month or 2024年03月01日-2024年03月31日 for a
// range.
QString BvExportDataPage::periodText() const {
  if (timeType_ == 0) return bvExportDate(month_).toString(QStringLiteral("yyyy年MM月"));
  return bvExportDay(start_) + QLatin1Char('-') + bvExportDay(end_);
}

// The month is sent with every report as year * 100 + month, so March 2024 is the text "202403".
// The remaining fields depend on the report's kind, not on the time type chosen on the page.
Json BvExportDataPage::formOf(qint64 kind) const {
  const QDate m = bvExportDate(month_);
  Json form{{"month", QString::number(m.year() * 100 + m.month()).toStdString()}};
  const BvExportKind* k = bvExportKind(kind);
  if (k && k->monthOnly) {
    form["again"] = again_;
  } else {
    form["start"] = start_;
    form["end"] = end_;
  }
  return form;
}

// `kind` is taken by value because the coroutine runs on after the caller's argument may have
// gone. After a wait, the page pointer is tested before any member is used.
QCoro::Task<> BvExportDataPage::onTapEdit(ObjectItemEntity kind) {
  const qint64 id = kind.id.value_or(-1);
  const BvExportKind* k = bvExportKind(id);
  if (!k || busy_) co_return;
  const QString name = kind.item.value_or(QString::fromUtf8(k->name));
  // Equal dates pass, which allows a range of a single day.
  if (timeType_ == 1 && end_ < start_) {
    Toast::show(QStringLiteral("开始时间不能大于结束时间"));
    co_return;
  }
  busy_ = true;
  QPointer<BvExportDataPage> self(this);
  auto asking = pageAsk(this, QStringLiteral("温馨提示"), QString(QStringLiteral("确定要导出") + name + QStringLiteral("吗？")));
  const bool yes = co_await asking;
  if (!self) co_return;
  // Released here so that the two exits below need not do it, then taken again for the download.
  busy_ = false;
  if (!yes) co_return;
  // Name and form are both built before the next wait, so the file name matches the period
  // requested even if the user changes the dates during the download.
  const QString stem = QStringLiteral("Brevik") + periodText() + name;
  if (k->monthOnly && timeType_ == 1) {
    Toast::show(name + QStringLiteral("只能指定月份"));
    co_return;
  }
  busy_ = true;
  auto fetching = download(endpointOf(id), formOf(id));
  const std::optional<QByteArray> bytes = co_await fetching;
  if (!self) co_return;
  if (!bytes) {
    busy_ = false;
    co_return;
  }
  // The bytes are checked before anything is written, so refused content shows its message and
  // leaves no file behind.
  if (const QString refused = workbook_check::refusal(*bytes); !refused.isEmpty()) {
    busy_ = false;
    Toast::show(refused);
    co_return;
  }
  auto saving = OutputUtil::save(StandardFolders::instance().downloads(), stem, *bytes, QStringLiteral(".xls"));
  const SavedFile saved = co_await saving;
  if (!self) co_return;
  // Released before the question about opening, so an unanswered question does not block another
  // export.
  busy_ = false;
  if (!saved.ok()) {
    Toast::show(saved.error);
    co_return;
  }
  auto opening = pageAsk(this, QStringLiteral("温馨提示"), QString(name + QStringLiteral("导出成功，是否打开？")));
  if (!co_await opening) co_return;
  UrlLauncher::instance().openUrl(QUrl::fromLocalFile(saved.path).toString());
}

// Returns none when the request failed or the page closed. The parameters are taken by value,
// because they must last across the wait.
QCoro::Task<std::optional<QByteArray>> BvExportDataPage::download(QString endpoint, Json fields) {
  auto* presenter = presenterAs<BasePagePresenter>();
  if (!presenter) co_return std::nullopt;
  QPointer<BvExportDataPage> self(this);
  page_detail::ProgressGuard progress(this, true);
  auto fetching = requestReportStream(std::move(endpoint), presenter->cancelToken(), std::move(fields));
  const NetResult<StreamResult> r = co_await fetching;
  progress.close();
  std::optional<QByteArray> out;
  // A success without data becomes an empty array rather than none, so the caller's content check
  // still sees it. The lambda writes to a local variable, so it is only valid during this call.
  const auto keep = [&out](const StreamResult& s) { out = s.data.value_or(QByteArray()); };
  // A closed page hears nothing; a failure is still shown.
  DioUtils::deliverStream(r, {}, self && !self->disposed() ? keep : std::function<void(const StreamResult&)>());
  co_return out;
}

}  // namespace tallora
