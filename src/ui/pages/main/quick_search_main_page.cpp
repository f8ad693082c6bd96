/*
 * Works as a presenter that filters and a page that draws. The presenter first collects the
 * functions this user may open, then filters that list on each text change and adds matching store
 * settings if the user holds the settings right. Results reach the page through setItems(), which
 * replaces the previous rows. The kind stored in each row later decides its label, its background
 * and the way it is opened. request() has to run before search() can find functions, because it
 * fills the list that search() reads.
 */
#include "ui/pages/main/quick_search_main_page.h"

#include <QTimer>
#include <QVBoxLayout>

#include "core/entity/home_item_entity.h"
#include "core/entity/page_arguments.h"
#include "core/global/global_info.h"
#include "core/global/session_catalogue.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/routes/route_table.h"
#include "ui/pages/main/main_pc_provider.h"
#include "ui/pages/setting/store_setting_page.h"
#include "ui/widgets/base_scaffold.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/layout_pieces.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/spoken.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/text_field.h"
#include "ui/widgets/text_field_item.h"
#include "ui/widgets/theme.h"
#include "ui/widgets/toast.h"

namespace tallora {
namespace {

const QString kFunctionWord = QStringLiteral("功能项");
const QString kSettingWord = QStringLiteral("设置项");

// The trailing 0 is the kind for a function; open() and setItems() branch on it.
FunctionsItem itemOf(Functions f) {
  return FunctionsItem{functionTitle(f), functionRoute(f), functionInitials(f), 0};
}

}  // namespace

// ---- presenter ----

void QuickSearchMainPresenter::initState() {
  settings_ = GlobalInfo::hasAuth(AllAuth::store_options);
  // The zero timer runs request() once control is back in the event loop. With this as context
  // object, the call is dropped if the presenter is destroyed first.
  QTimer::singleShot(0, this, [this] { request(); });
}

void QuickSearchMainPresenter::request() {
  auto* view = viewAs<QuickIview>();
  if (view) view->showProgress();
  // Both lists are filled in step below, so they are emptied together; otherwise a second
  // request() would append duplicates.
  functions_.clear();
  catalogue_.clear();
  for (Functions f : offeredFunctions()) {
    // Skipping here keeps the entry out of functions_ too, so typing its title does not bring it
    // up as a function.
    if (functionInitials(f) == QLatin1String("qtsz")) continue;
    // Only what opens for the user: a page's own right may be stricter than its function's.
    if (!RouteTable::mayOpen(functionRoute(f))) continue;
    functions_.append(f);
    catalogue_.append(itemOf(f));
  }
  if (view) {
    view->closeProgress();
    view->setItems(catalogue_);
  }
}

void QuickSearchMainPresenter::search(const QString& text) {
  QList<FunctionsItem> out;
  for (Functions f : functions_)
    if (functionMatches(f, text)) out.append(itemOf(f));
  // With an empty text every setting title would match, since contains("") is true, so settings
  // join only once something is typed.
  if (settings_ && !text.isEmpty()) {
    for (FunctionsSetting group : enumValues<FunctionsSetting>()) {
      // A setting opens its page as the store-settings hub does, and only where that opens.
      const QString route = storeSettingRoute(functionsSettingPage(group));
      if (!RouteTable::mayOpen(route)) continue;
      for (const QString& title : FunctionsSettingExtension::findValues(group))
        if (title.contains(text)) out.append(FunctionsItem{title, route, QString(), 1});
    }
  }
  if (auto* view = viewAs<QuickIview>()) view->setItems(out);
}

// ---- page ----

QuickSearchMainPage::QuickSearchMainPage(QWidget* parent) : BasePage(parent) {
  MyAppBar::Options bar;
  bar.title = QStringLiteral("快捷搜索");
  if (GlobalInfo::isTest()) {
    bar.actionName = QStringLiteral("指令");
    bar.onPressed = [this] { DialogSelectUtils::onSearch(this); };
  }
  auto* appBar = new MyAppBar(bar);

  TextEditController::Options fo;
  fo.hintText = QStringLiteral("请输入功能项关键字、拼音首字母或设置项的关键字");
  fo.focusNode = new FocusNode(this);
  fo.textAlign = Qt::AlignLeft;
  search_ = new TextEditController(QStringLiteral("search"), QStringLiteral("快捷搜索"), fo, this);
  TextFieldItem::Options io;
  io.onChanged = [this](const QString& text) {
    // Each edit filters the full functions_ again, not the rows on show, so deleting a character
    // brings rows back.
    if (auto* p = presenterAs<QuickSearchMainPresenter>()) p->search(text);
  };
  field_ = new TextFieldItem(search_, io);
  QWidget* fieldRow = field_;

  auto* rows = new QWidget();
  rowsLayout_ = new QVBoxLayout(rows);
  rowsLayout_->setContentsMargins(0, 0, 0, 0);
  rowsLayout_->setSpacing(0);

  auto* scroll = new MyScrollView({fieldRow, rows});
  BaseScaffold::Options so;
  so.appBar = appBar;
  auto* scaffold = new BaseScaffold(scroll, so);
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(scaffold);
}

BasePresenter* QuickSearchMainPage::createPresenter() { return new QuickSearchMainPresenter(); }

void QuickSearchMainPage::initState() {
  BasePage::initState();
  if (field_->field()) Toast::focus(field_->field()->editor(), true, 300);
}

void QuickSearchMainPage::dispose() {
  BasePage::dispose();
  search_->dispose();
}

void QuickSearchMainPage::setItems(const QList<FunctionsItem>& list) {
  items_ = list;
  // deleteLater() waits for the event loop, so a row whose click handler is still running is not
  // destroyed under it.
  for (QWidget* r : rows_) r->deleteLater();
  rows_.clear();
  for (const FunctionsItem& item : items_) {
    ClickItem::Options o;
    // Settings lie on blue-grey (shade 300); functions have no background.
    if (item.kind == 1) o.backgroundColor = argb(0xFF90A4AE);
    // The item is captured by value because items_ is replaced by the next search.
    auto* row = new ClickItem(item.title, item.kind == 1 ? kSettingWord : kFunctionWord,
                              [this, item] { open(item); }, o);
    rowsLayout_->addWidget(row);
    rows_.append(row);
  }
}

void QuickSearchMainPage::open(const FunctionsItem& item) {
  if (item.kind == 1) {
    PushOptions o;
    // All titles of one settings group share a route, so the title goes along to tell which one
    // was tapped.
    o.arguments = QVariant::fromValue(SettingSearchData{item.title});
    o.widthSize = 2.0;
    NavigatorUtils::push(this, item.route, o);
  } else {
    // A function found here opens as its tile does, action keys included (the attendance
    // check, the store switch, the privacy policy …).
    HomeItem tile;
    tile.routeName = item.route;
    MainPcProvider::openItem(tile, this);
  }
}

}  // namespace tallora
