/*
 * Moves spreadsheets between the server and the Downloads folder from two pages of tappable rows.
 * An export runs through fetchAndSave, which requests the workbook, checks its bytes and writes
 * the file; its result is either nothing, an error text or a saved path. busy_ admits one export
 * run at a time, whether of one file or of all. The file stems tie saving to opening, since
 * exportAll later rebuilds the paths from them. An import picks a file, uploads it and reports
 * success.
 */
#include "ui/pages/setting/data_transfer_pages.h"

#include <QHash>
#include <QPointer>
#include <QUrl>
#include <QVBoxLayout>

#include "core/endpoints/store_endpoints.h"
#include "core/global/global_info.h"
#include "core/utils/when_called.h"
#include "core/utils/workbook.h"
#include "platform/folders/standard_folders.h"
#include "platform/urls/url_launcher.h"
#include "ui/framework/base_page_presenter.h"
#include "ui/framework/page_wait.h"
#include "ui/framework/utils.h"
#include "ui/framework/date_search_dialog.h"
#include "ui/widgets/base_scaffold.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/image_picker.h"
#include "ui/widgets/layout_pieces.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/routers/large_window.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/toast.h"

namespace tallora {
namespace {

// These serve as file names and, in exportOne, as part of the success question. storeStems also
// reserves both.
const QString kAccountStem = QStringLiteral("会员及服务相关数据");
const QString kLocalStem = QStringLiteral("本店会员及服务相关数据");

// The page: its title bar and one tappable row per action.
void buildRows(FormHostPage* page, const QString& title, const QList<QPair<QString, std::function<void()>>>& rows) {
  auto* host = new QWidget();
  auto* column = new QVBoxLayout(host);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  for (const auto& [text, onTap] : rows) {
    auto* row = new ClickItem(text, QString(), onTap);
    // The caption doubles as the object name, so changing a caption changes the name the row is
    // found by.
    row->setObjectName(text);
    column->addWidget(row);
  }
  MyAppBar::Options bo;
  bo.title = title;
  BaseScaffold::Options so;
  so.appBar = new MyAppBar(std::move(bo));
  // A widget takes one layout, so this may run once for each page.
  auto* lay = new QVBoxLayout(page);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(new BaseScaffold(new MyScrollView({host}), so));
}

void openFile(const QString& path) { UrlLauncher::instance().openUrl(QUrl::fromLocalFile(path).toString()); }

}  // namespace

// ---- export ----

ExportTlqPage::ExportTlqPage(QWidget* parent) : FormHostPage(parent) { setObjectName(QStringLiteral("ExportTlqPage")); }

BasePresenter* ExportTlqPage::createPresenter() { return new BasePagePresenter(); }

void ExportTlqPage::initState() {
  FormHostPage::initState();
  buildRows(this, QStringLiteral("Tallora数据导出"),
            {{QStringLiteral("导出全部数据"),
              [this] {
                whileOpen(this, exportAll());
              }},
             {QStringLiteral("导出会员及服务相关数据"),
              [this] {
                whileOpen(this, exportOne(endpoints::kExportExportaccount.url(), kAccountStem));
              }},
             {QStringLiteral("导出本店会员及服务相关数据"), [this] {
                whileOpen(this, exportOne(endpoints::kExportExportlocalaccount.url(), kLocalStem));
              }}});
}

QStringList ExportTlqPage::storeStems(const QList<Store>& stores) {
  QStringList safe;
  // Both account stems start with a count of 1, so a single store bearing one of those names
  // reaches 2 and gets its id appended, instead of overwriting the account's file.
  QHash<QString, int> uses{{kAccountStem, 1}, {kLocalStem, 1}};
  for (const Store& s : stores) {
    const QString name = OutputUtil::safeTitle(s.shopName.value_or(QString()));
    safe << name;
    uses[name] += 1;
  }
  // The second pass needs the complete counts, so that the first of two equal names is marked too.
  // Names "A", "A", "B" with ids 1, 2, 3 give "A_1", "A_2", "B"; an empty name with id 7 gives
  // "店铺_7".
  QStringList out;
  for (int i = 0; i < stores.size(); ++i) {
    const QString& name = safe[i];
    // One file per store: a shared or unusable name is told apart by the store's id.
    if (name.isEmpty() || uses.value(name) > 1)
      out << (name.isEmpty() ? QStringLiteral("店铺") : name) + QLatin1Char('_') +
                 QString::number(stores[i].id.value_or(0));
    else
      out << name;
  }
  return out;
}

// The parameters are taken by value because a coroutine keeps references as references, and a
// temporary such as an endpoint's url() would be gone after the first wait.
QCoro::Task<std::optional<SavedFile>> ExportTlqPage::fetchAndSave(QString endpoint, QString stem, Json fields) {
  auto* presenter = presenterAs<BasePagePresenter>();
  if (!presenter) co_return std::nullopt;
  QPointer<ExportTlqPage> self(this);
  auto fetching = presenter->streamRequest(std::move(fields), std::move(endpoint));
  // The outer optional is empty when there is no answer to work with. An empty inner one becomes
  // empty bytes and goes through the workbook check like other content.
  const std::optional<std::optional<QByteArray>> answer = co_await fetching;
  if (!self || !answer) co_return std::nullopt;
  const QByteArray bytes = answer->value_or(QByteArray());
  // The refusal text travels as the error of a SavedFile without a path, so the callers show it
  // the same way as a failed write.
  if (const QString refused = workbook_check::refusal(bytes); !refused.isEmpty())
    co_return SavedFile{QString(), refused};
  auto saving = OutputUtil::save(StandardFolders::instance().downloads(), stem, bytes, QStringLiteral(".xls"));
  SavedFile saved = co_await saving;
  // The page isn't touched after the save, so there is no test of self here; the callers make
  // their own.
  co_return saved;
}

QCoro::Task<> ExportTlqPage::exportOne(QString endpoint, QString stem) {
  if (busy_) co_return;
  // Set before the first wait, so a second tap finds it. It is cleared once the file is dealt
  // with, before the question, so an unanswered dialog doesn't block another export.
  busy_ = true;
  QPointer<ExportTlqPage> self(this);
  auto exporting = fetchAndSave(std::move(endpoint), stem, Json::object());
  const std::optional<SavedFile> saved = co_await exporting;
  if (!self) co_return;
  busy_ = false;
  if (!saved) co_return;
  if (!saved->ok()) {
    Toast::show(saved->error);
    co_return;
  }
  const QString path = saved->path;
  auto asking = Utils::showConfirmDialogAwait(this, QStringLiteral("温馨提示"), stem + QStringLiteral("导出成功，是否打开？"));
  const bool yes = co_await asking;
  // Needs just the local path, so the file opens even if the page has closed meanwhile.
  if (yes) openFile(path);
}

QCoro::Task<> ExportTlqPage::exportAll() {
  if (busy_) co_return;
  busy_ = true;
  QPointer<ExportTlqPage> self(this);
  // Copied, because the session's list may change during the waits while stores[i] and stems[i]
  // must keep meaning the same store.
  const QList<Store> stores = GlobalInfo::stores;
  const QStringList stems = storeStems(stores);
  // The account's file comes first. With three stores the later requests use stems[2], stems[1]
  // and stems[0].
  auto first = fetchAndSave(endpoints::kExportExportaccount.url(), kAccountStem, Json::object());
  std::optional<SavedFile> saved = co_await first;
  // One at a time, the last store first; a failure stops the chain, the files written stay.
  for (qsizetype i = stores.size() - 1; saved && saved->ok() && i >= 0; --i) {
    // The next fetch is a call on the page itself, so the page must still exist.
    if (!self) co_return;
    auto next = fetchAndSave(endpoints::kExportExportstore.url(), stems[i],
                             Json{{"storeid", stores[i].id.value_or(0)}});
    saved = co_await next;
  }
  if (!self) co_return;
  busy_ = false;
  if (!saved) co_return;
  if (!saved->ok()) {
    Toast::show(saved->error);
    co_return;
  }
  auto asking = Utils::showConfirmDialogAwait(this, QStringLiteral("温馨提示"), QStringLiteral("数据导出成功，是否打开？"));
  const bool yes = co_await asking;
  if (!self || !yes) co_return;
  const QString folder = StandardFolders::instance().downloads();
  DateSearchDialog::showAllExportFiles(this, stems, [folder, stems](const ObjectItemEntity& row) {
    // The dialog's rows carry their place as their code: 0 the account's file, then the stores.
    const qint64* code = row.entityAs<qint64>();
    const qint64 at = code ? *code : 0;
    // With stems {"A", "B"}, code 1 gives "A" and code 2 gives "B"; code 3 is past the end, where
    // value() returns an empty string and nothing is opened. A row without a code counts as 0.
    const QString stem = at == 0 ? kAccountStem : stems.value(at - 1);
    // The path is rebuilt rather than remembered, so the folder, stem and extension here must
    // match those fetchAndSave passes to save.
    if (!stem.isEmpty()) openFile(folder + QLatin1Char('/') + stem + QStringLiteral(".xls"));
  });
}

// ---- import ----

ImportDataPage::ImportDataPage(QWidget* parent) : FormHostPage(parent) { setObjectName(QStringLiteral("ImportDataPage")); }

BasePresenter* ImportDataPage::createPresenter() { return new BasePagePresenter(); }

void ImportDataPage::initState() {
  FormHostPage::initState();
  buildRows(this, QStringLiteral("Tallora数据导入"),
            {{QStringLiteral("导入会员及服务相关数据"),
              [this] {
                pick(endpoints::kImportImportfromaccount.url());
              }},
             {QStringLiteral("导入本店会员及服务相关数据"), [this] {
                pick(endpoints::kImportImportlocalaccount.url());
              }}});
}

void ImportDataPage::pick(const QString& endpoint) {
  // The picker answers later: the endpoint is captured by copy and the page is tested before the
  // upload starts.
  QPointer<ImportDataPage> self(this);
  ImagePicker::pickFile(this, QStringLiteral("选择文件"), QStringLiteral("Excel 文件"), {QStringLiteral("xls")},
                        StandardFolders::instance().downloads(), [self, endpoint](const QString& path) {
                          if (self) whileOpen(self, self->importFile(path, endpoint));
                        });
}

QCoro::Task<> ImportDataPage::importFile(QString path, QString endpoint) {
  auto* presenter = presenterAs<BasePagePresenter>();
  if (!presenter) co_return;
  QPointer<ImportDataPage> self(this);
  bool imported = false;
  // The callback writes to a local of this coroutine, so imported is read after the upload has
  // been awaited.
  auto uploading = presenter->importDate(std::move(path), std::move(endpoint), [&imported](const BaseEntity<Json>& e) {
    // Any code but 200 leaves the flag false, and the method then ends without a success message.
    imported = e.code == 200;
  });
  co_await uploading;
  if (!self || !imported) co_return;
  if (onLargeWindow(this)) {
    auto telling = Utils::showTipDialogAwait(this, QStringLiteral("导入成功"));
    co_await telling;
  } else {
    Toast::show(QStringLiteral("导入成功"));
  }
}

}  // namespace tallora
