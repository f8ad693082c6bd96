/*
 * Implements the case record list with its row and add menus, the change log, and the texts made
 * from a record for copying, sharing and printing. casesList describes the list as data (address,
 * columns, search, menu), and its menu entries call back into CasesMainPage. Work that waits for a
 * dialog, the server or the printer runs as coroutines, which check after a wait whether the page
 * still exists before touching it. The log keeps its filters twice: searchMap holds what the user
 * picked, and the presenter holds what is sent; onConfirmSearch carries the one into the other.
 */
#include "ui/pages/customer/cases_pages.h"

#include <QUrl>

#include "core/endpoints/customer_endpoints.h"
#include "core/global/global_info.h"
#include "core/utils/clock.h"
#include "core/utils/criteria_utils.h"
#include "core/utils/date_time_ex_utils.h"
#include "core/utils/printer/ble_printer.h"
#include "core/utils/when_called.h"
#include "platform/folders/standard_folders.h"
#include "platform/urls/url_launcher.h"
#include "ui/framework/base_list_item.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/framework/data_export.h"
#include "ui/framework/date_search_dialog.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/export_footer.h"
#include "ui/framework/page_wait.h"
#include "ui/framework/utils.h"
#include "ui/widgets/image_picker.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/toast.h"

namespace tallora {

namespace {

// The list's search (its first page's form) as a workbook of `url` titled `title`.
template <class Presenter>
void exportSearch(Presenter* p, const QString& url, const QString& title) {
  // The presenter may be missing, and then nothing is exported.
  if (!p) return;
  // Reuses the form the list itself sends for page 1, so the workbook follows the current search
  // and order; the added "xls" flag sets the export apart from a normal query.
  Json fields = p->findMap(std::nullopt, 1);
  fields["xls"] = true;
  Export::dateExport(url, title, fields, p);
}

using CasesRow = CasesEntity;

// The non-empty parts of a record: its columns, then its sections, label and text.
QList<std::pair<QString, QString>> casesParts(const CasesRow& record) {
  // The shared source for copying, sharing and printing, so a change here shows in all three.
  // Empty texts are dropped together with their labels.
  QList<std::pair<QString, QString>> out;
  for (const ListColumn<CasesRow>& c : customer_cells::cases()) {
    const QString text = c.text(record);
    if (!text.isEmpty()) out.append({c.title, text});
  }
  for (const auto& [label, text] : record.findDetailContents())
    if (!text.isEmpty()) out.append({label, text});
  return out;
}

// Judges the whole window, not the page inside it: a width of 1000 counts as large, 999 does not,
// and neither does a missing page.
bool casesLargeWindow(QWidget* page) {
  const QWidget* top = page ? page->window() : nullptr;
  return top && top->width() >= 1000;
}

}  // namespace

// ---- the texts ----

namespace cases {

// The separator also follows the last part, and a record with no filled parts gives an empty
// string.
QString copyText(const CasesEntity& record) {
  QString out;
  for (const auto& [label, text] : casesParts(record)) out += label + QStringLiteral(":") + text + QStringLiteral("；\n");
  return out;
}

// One line per part, with just the text set; everything else keeps the defaults of
// PrintDataEntity.
QList<PrintDataEntity> printLines(const CasesEntity& record) {
  QList<PrintDataEntity> out;
  for (const auto& [label, text] : casesParts(record)) {
    PrintDataEntity line;
    line.text = label + QStringLiteral(":") + text;
    out.append(line);
  }
  return out;
}

void shareText(const QString& text) {
  // The text must be encoded, since a raw "&" would end the body and the line breaks between the
  // parts do not belong in a URL. For example ":" becomes %3A and a line break %0A.
  const QString url = QStringLiteral("mailto:?body=") + QString::fromUtf8(QUrl::toPercentEncoding(text));
  // The clipboard is the fallback for when the mail address could not be opened.
  if (UrlLauncher::instance().openUrl(url)) return;
  Utils::copyToClipboard(text);
  Toast::show(QStringLiteral("已复制到剪贴板"));
}

}  // namespace cases

// ---- the list ----

namespace {

// Used by the CasesMainPage constructor alone, which is what makes the cast to Page in the menu
// handlers valid. Giving this list to another page class would break them.
QueryList<CasesRow> casesList(const CustomerEntity& customer) {
  using Page = CasesMainPage;
  QueryList<CasesRow> d;
  d.title = QStringLiteral("病历管理");
  d.url = endpoints::kCasesQuerylist.url();
  d.order = CriterionUtils::order(QStringLiteral("cdate"), false);
  d.columns = customer_cells::cases();
  // "text": what "会员查询" was given; empty lists all.
  d.filters = Json{{"text", ""}};
  // Builds the condition for the text typed in onSearch. With "138" a record matches if its phone,
  // card number or name is like 138; an empty text adds no condition.
  d.where = [](const std::optional<QString>&, const Json& f) -> std::optional<QString> {
    const QString text = QString::fromStdString(f.value("text", std::string()));
    if (text.isEmpty()) return std::nullopt;
    return CriterionUtils::ors({CriterionUtils::like(QStringLiteral("phone"), text),
                                CriterionUtils::like(QStringLiteral("serial"), text),
                                CriterionUtils::like(QStringLiteral("name"), text)});
  };
  // A member's own records by phone, else by card number; a blank member lists all.
  const QString tel = customer.tel.value_or(QString());
  // The phone wins when the member has both. It is compared with like, whereas the card number has
  // to be equal.
  if (!tel.isEmpty())
    d.startCriteria = CriterionUtils::like(QStringLiteral("phone"), tel);
  else if (!customer.serial.isEmpty())
    d.startCriteria = CriterionUtils::eq(QStringLiteral("serial"), customer.serial);
  // Wraps a handler written for CasesMainPage into the signature the list expects, so the entries
  // below can call the page's own methods.
  const auto on = [](auto run) {
    return [run](QueryListPage<CasesRow>& base, const CasesRow& row, int index) {
      run(static_cast<Page&>(base), row, index);
    };
  };
  d.menuTitle = QStringLiteral("操作菜单");
  // The handlers that wait are started through whileOpen, the others finish at once. A row without
  // an id opens the log with caseId 0, which the log's presenter leaves out of its request, so the
  // log is then not limited to one case. 打印全部 ignores the row it was opened on.
  d.menu = {
      {QStringLiteral("查看/修改病历"), {}, on([](Page& p, const CasesRow& r, int i) { p.onTapEditWithAction(r, i, PageMode::kViewing); })},
      {QStringLiteral("删除病历"), {}, on([](Page& p, const CasesRow& r, int i) { whileOpen(&p, p.deleteItem(r, i)); })},
      {QStringLiteral("查看病历日志"), {},
       on([](Page& p, const CasesRow& r, int) { pushRoute(&p, CasesLogRoute{.caseId = r.id.value_or(0)}); })},
      {QStringLiteral("复制"), {}, on([](Page& p, const CasesRow& r, int) { p.copyItemText(r); })},
      {QStringLiteral("分享"), {}, on([](Page& p, const CasesRow& r, int) { p.shareItemText(r); })},
      {QStringLiteral("打印"), {}, on([](Page& p, const CasesRow& r, int) { whileOpen(&p, p.printRecord(r)); })},
      {QStringLiteral("打印全部"), {}, on([](Page& p, const CasesRow&, int) { whileOpen(&p, p.printAll()); })},
  };
  return d;
}

}  // namespace

// The base is initialised before customer_, so casesList reads the member before it is moved away.
// Reading route.member in the body would find it moved from.
CasesMainPage::CasesMainPage(CasesMainRoute route, QWidget* parent)
    : QueryListPage(casesList(route.member), parent), customer_(std::move(route.member)) {
  setObjectName(QStringLiteral("CasesMainPage"));
}

void CasesMainPage::onSearch() {
  InputDialogOptions o;
  o.hintText = QStringLiteral("请输入卡号或姓名或手机号码");
  o.max = 11;
  // A minimum of 0 lets an empty text be confirmed, which is how the user gets back from a search.
  o.min = 0;
  Utils::showInputDialog(
      this,
      [this](const QString& text) { searchFilters(Json{{"text", text.toStdString()}}); },
      QStringLiteral("会员查询"), o);
}

// The ids tie the rows to the switch below, so a new row needs a matching case. A row without an
// id becomes -1 and does nothing.
void CasesMainPage::onTapAdd() {
  const QList<ObjectItemEntity> rows{ObjectItemEntity(0, QStringLiteral("新增病历")),
                                     ObjectItemEntity(1, QStringLiteral("批量导入")),
                                     ObjectItemEntity(2, QStringLiteral("导出")),
                                     ObjectItemEntity(3, QStringLiteral("查看日志"))};
  DialogSelectUtils::showListSelectWithItemDialog(this, QStringLiteral("操作菜单"), rows,
                                                  [this](const ObjectItemEntity& chosen) {
                                                    switch (chosen.id.value_or(-1)) {
                                                      case 0: addRecord(); break;
                                                      case 1: importRecords(); break;
                                                      case 2: exportRecords(); break;
                                                      case 3:
                                                        // Without a caseId the log covers all records.
                                                        pushRoute(this, CasesLogRoute{});
                                                        break;
                                                      default: break;
                                                    }
                                                  });
}

// Opens the editor with this list's member, whose details it fills in. The result is the record
// the editor hands back after saving, and it is used only if the page is still mounted by then.
void CasesMainPage::addRecord() {
  pushRouteResult(this, CasesEditRoute{.member = customer_}, [this](const QVariant& result) {
    if (mounted()) onAddResult(result);
  });
}

void CasesMainPage::importRecords() {
  // The file is chosen later, when the page may be gone; the guarded pointer then turns the
  // callback into nothing.
  QPointer<CasesMainPage> self(this);
  ImagePicker::pickFile(this, QStringLiteral("选择文件"), QStringLiteral("Excel 文件"), {QStringLiteral("xls")},
                        StandardFolders::instance().downloads(), [self](const QString& path) {
                          if (self) whileOpen(self, self->importFile(path));
                        });
}

// Uploads the file, reports success and then reloads the list from page 1. It says nothing itself
// when the import does not succeed.
QCoro::Task<> CasesMainPage::importFile(QString path) {
  auto* p = queryPresenter();
  if (!p) co_return;
  QPointer<CasesMainPage> self(this);
  // The callback writes to this local by reference. That holds because the coroutine waits for the
  // upload before it ends, and just code 200 counts as success.
  bool imported = false;
  auto uploading = p->importDate(std::move(path), endpoints::kCasesImport.url(),
                                 [&imported](const BaseEntity<Json>& e) { imported = e.code == 200; });
  co_await uploading;
  if (!self || !imported) co_return;
  // On a large window the user has to close a dialog before the list reloads; on a smaller one a
  // toast appears and the reload follows at once.
  if (casesLargeWindow(this)) {
    auto telling = Utils::showTipDialogAwait(this, QStringLiteral("导入成功"));
    co_await telling;
  } else {
    Toast::show(QStringLiteral("导入成功"));
  }
  // The page may have closed while the dialog was open, so it is tested again.
  if (self && self->queryPresenter()) self->queryPresenter()->requestData(1);
}

void CasesMainPage::exportRecords() {
  exportSearch(queryPresenter(), endpoints::kCasesQuerylist.url(), QStringLiteral("病历数据"));
}

// Takes the item by value, because the list may change its rows while the question or the request
// is pending. The row disappears after the server has confirmed, not before.
QCoro::Task<> CasesMainPage::deleteItem(CasesEntity item, int index) {
  auto asking = pageAsk(this, QStringLiteral("温馨提示"), QStringLiteral("确定删除此病历吗？"));
  if (!co_await asking) co_return;
  auto* p = queryPresenter();
  if (!p) co_return;
  auto deleting = p->pageRequest<Json>(endpoints::kCasesDelete.url(), Json{{"id", item.id.value_or(0)}});
  const NetResult<BaseEntity<Json>> done = co_await deleting;
  if (!done.ok()) co_return;
  // The row may have moved while the request ran.
  const CasesEntity* at = rowAt(index);
  // For example, the record was at 3 and a reload put a new one above it: row 3 now has another
  // id, and the search finds the record at 4. If it is no longer listed, index stays -1 and no row
  // is removed.
  if (!at || at->id != item.id) {
    index = -1;
    for (int i = 0; i < provider.size(); ++i)
      if (rowAt(i)->id == item.id) index = i;
  }
  if (index >= 0) onDeleteCallback(index);
}

void CasesMainPage::copyItemText(const CasesEntity& item) {
  Utils::copyToClipboard(cases::copyText(item));
  Toast::show(QStringLiteral("复制成功"));
}

void CasesMainPage::shareItemText(const CasesEntity& item) { cases::shareText(cases::copyText(item)); }

// The item is a copy, so the printing does not depend on the row staying in the list.
QCoro::Task<> CasesMainPage::printRecord(CasesEntity item) {
  auto printing = BlePrinter::instance().printNormalReceive(cases::printLines(item));
  co_await printing;
}

// Prints the records the list holds at this moment, one after another, after checking the printer
// and asking the user.
QCoro::Task<> CasesMainPage::printAll() {
  // A second "打印全部" while the records print is ignored.
  if (printing_) co_return;
  // Copied before the first wait, so a reload of the list during the batch neither changes nor
  // invalidates what is printed.
  QList<CasesEntity> records;
  for (int i = 0; i < provider.size(); ++i) records.append(*rowAt(i));
  if (records.isEmpty()) {
    Toast::show(QStringLiteral("没有可打印的病历"));
    co_return;
  }
  // Set before the first wait; otherwise a second call could slip in while the printer is being
  // checked.
  printing_ = true;
  QPointer<CasesMainPage> self(this);
  auto checking = BlePrinter::instance().printCheck();
  const bool canPrint = co_await checking;
  if (!self) co_return;
  bool yes = false;
  if (canPrint) {
    auto asking = Utils::showConfirmDialogAwait(this, QStringLiteral("温馨提示"), QStringLiteral("确定要打印当前会员的全部病历吗？"));
    yes = co_await asking;
    if (!self) co_return;
  }
  // Reached both when the printer is not ready and when the user refuses; the flag is released so
  // that printing can be tried again.
  if (!yes) {
    printing_ = false;
    co_return;
  }
  int n = 0;
  for (const CasesEntity& record : records) {
    // Records without an id are skipped and not counted: with ids 5, 0 and 7 the messages say 第1条
    // and 第2条.
    if (record.id.value_or(0) == 0) continue;
    showProgressTips(QStringLiteral("正在打印第%1条记录").arg(++n));
    auto printing = BlePrinter::instance().printNormalReceive(cases::printLines(record), true);
    co_await printing;
    if (!self) co_return;
    // The page's closing stops the batch.
    auto pausing = delay(2000);
    co_await pausing;
    // Tested again after the pause, because the progress display below belongs to the page.
    if (!self || !mounted()) co_return;
    closeProgress();
  }
  printing_ = false;
}

// ---- the log ----

CasesLogPagePresenter::CasesLogPagePresenter(qint64 id) : caseId(id) {
  order = CriterionUtils::order(QStringLiteral("cdate"), true);
  criteria = DateTimeExUtils::dayCriteria(0);
}

// Filters left at their defaults are not sent. With caseId 42, type -1 and operatorId 7 the form
// holds just caseId and operatorId. A type of 0 is a real choice and is sent, whereas an id of 0
// means no filter.
std::optional<Json> CasesLogPagePresenter::getBaseRequestParams() {
  Json form = Json::object();
  if (caseId > 0) form["caseId"] = caseId;
  if (type >= 0) form["type"] = type;
  if (operatorId > 0) form["operatorId"] = operatorId;
  return form;
}

CasesLogPage::CasesLogPage(CasesLogRoute route, QWidget* parent)
    : BaseSearchPage(parent), caseId_(route.caseId.value_or(0)) {
  setObjectName(QStringLiteral("CasesLogPage"));
}

void CasesLogPage::initState() {
  // Adds one search entry: the text is what the user sees, the value is what onConfirmSearch later
  // reads.
  const auto entry = [this](const char* key, qint64 kind, const char* label, const char* text, std::any value) {
    ObjectItemEntity row(kind, QString::fromUtf8(label), QString::fromUtf8(text));
    row.entity = std::move(value);
    searchMap.insert(QString::fromLatin1(key), std::move(row));
  };
  // The cast matters: std::any keeps the exact type, and a plain -1 would be stored as int and not
  // be found as qint64.
  entry("type", 10, "操作类型", "全部操作", qint64(-1));
  entry("cdate", 0, "按日期查", "今天", DateTimeExUtils::dayCriteria(0));
  entry("employeeId", 6, "操作人", "全部员工", qint64(-1));
  BaseSearchPage::initState();
}

// Joins the chosen type and operator, which at the start reads 全部操作-全部员工. A bare 全部 would not say
// what it refers to, so it is replaced by the fallback.
QString CasesLogPage::getSubTitle() {
  const auto text = [this](const char* key, const char* fallback) {
    const ObjectItemEntity* row = searchMap.find(QString::fromLatin1(key));
    const QString shown = row ? row->description.value_or(QString()) : QString();
    // The pickers' "全部" reads as the whole of its kind.
    if (shown.isEmpty() || shown == QStringLiteral("全部")) return QString::fromUtf8(fallback);
    return shown;
  };
  return text("type", "全部操作") + QStringLiteral("-") + text("employeeId", "全部员工");
}

// Shows the chosen period in the search field, 今天 at the start.
std::optional<QString> CasesLogPage::getSearchHint() {
  const ObjectItemEntity* row = searchMap.find(QStringLiteral("cdate"));
  return row ? row->description : std::nullopt;
}

QWidget* CasesLogPage::createBuildItem(int index) {
  const CasesLogEntity* r = rowAt(index);
  // An index without a row still has to return a widget, so it gets an empty one.
  if (!r) return new QWidget();
  BaseListItem::Options o;
  o.item = r;
  o.onTapMenu = [this, index] { openRow(index); };
  return new BaseListItem(std::move(o));
}

QWidget* CasesLogPage::buildFooter() {
  return new ExportFooter([this] { exportLog(); });
}

void CasesLogPage::exportLog() {
  exportSearch(presenter(), endpoints::kCasesQueryloglist.url(), QStringLiteral("病历日志"));
}

void CasesLogPage::onTapAdd() {
  // The date has its own search.
  onDataSearch(0, 0);
}

// A log entry cannot be changed, so opening it shows its content on a text page; an entry without
// content shows an empty text.
void CasesLogPage::onTapEdit(const CasesLogEntity& item, int index) {
  Q_UNUSED(index);
  NavigatorUtils::goContentPage(this, item.getItem(), item.content.value_or(QString()), 2.0);
}

// Moves the choices from searchMap into the presenter and searches. The old values are kept so
// that searchOrRestore can put them back, and the bar is refreshed through searchThen because its
// subtitle depends on the choices.
void CasesLogPage::onConfirmSearch() {
  CasesLogPagePresenter* p = presenter();
  if (!p) return;
  const auto valueOf = [this](const char* key) -> std::optional<std::any> {
    const ObjectItemEntity* row = searchMap.find(QString::fromLatin1(key));
    if (!row || !row->entity.has_value()) return std::nullopt;
    return row->entity;
  };
  const std::optional<QString> oldCriteria = p->criteria;
  const qint64 oldType = p->type;
  const qint64 oldOperator = p->operatorId;
  // Today applies if the entry is missing or holds no text. An empty text is different: it removes
  // the date condition altogether.
  QString day = DateTimeExUtils::dayCriteria(0);
  if (const auto v = valueOf("cdate"))
    if (const auto c = payloadAs<QString>(*v)) day = *c;
  p->criteria = day.isEmpty() ? std::nullopt : std::optional<QString>(day);
  // A missing or unreadable value becomes -1, which getBaseRequestParams leaves out.
  const auto number = [&](const char* key) {
    const auto v = valueOf(key);
    return v ? payloadAs<qint64>(*v).value_or(-1) : qint64(-1);
  };
  p->type = number("type");
  p->operatorId = number("employeeId");
  // The old values are captured by copy, since this function has returned by the time they may be
  // needed.
  searchThen(p->searchOrRestore([p, oldCriteria, oldType, oldOperator] {
    p->criteria = oldCriteria;
    p->type = oldType;
    p->operatorId = oldOperator;
  }),
             [this] { updateMyBar(); });
}

}  // namespace tallora
