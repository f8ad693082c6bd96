#include "support/ui/page_kit.h"

#include <QKeyEvent>  // before test_window.h, which uses it
#include <QLabel>

#include "core/global/global_info.h"
#include "core/net/auth_interceptor.h"
#include "core/net/dio_utils.h"
#include "core/utils/printer/ble_printer.h"
#include "support/store_session.h"
#include "ui/shell/routers/routes.h"
#include "ui/widgets/base_dialog.h"
#include "ui/widgets/confirm_dialog.h"
#include "ui/widgets/input_dialog.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/text_field.h"
#include "ui/widgets/forms_support.h"
#include "ui/widgets/toast_dialog.h"

namespace tallora::test {

void signIn(RoleEnum role, int stores, QStringList auths) {
  GlobalInfo::clearData();
  GlobalInfo::role = role;
  Store s;
  s.id = 2;
  s.shopName = QStringLiteral("演示店");
  GlobalInfo::store = s;
  GlobalInfo::stores.clear();
  for (int i = 0; i < stores; ++i) {
    Store t = s;
    t.id = 2 + i;
    GlobalInfo::stores.append(t);
  }
  AccountEntity a;
  a.name = QStringLiteral("王老板");
  GlobalInfo::account = a;
  GlobalInfo::myAuths = std::move(auths);
  GlobalInfo::remindShown = true;
}

QStringList grantedNames(RoleEnum role, const QList<AllAuth>& rights) {
  QStringList out;
  for (AllAuth a : rights) out << grantedName(role, a);
  return out;
}

Form pageForm(const RecordedRequest& r) {
  Form out;
  for (const auto& f : r.textFields())
    if (f.first != QLatin1String("token") && f.first != QLatin1String("storeid")) out << f;
  return out;
}

StoreOption storeOption(const char* key, const char* value) {
  StoreOption o;
  o.key = QString::fromUtf8(key);
  o.value = QString::fromUtf8(value);
  return o;
}

SheetPrinter::SheetPrinter() {
  BlePrinter::instance().release();
  printers = {RecordingSpooler::printer(QStringLiteral("POS58"))};
  setStoreOption(ZELKIOption::PRINT_METHOD_SHEET, QStringLiteral("1"));
}

SheetPrinter::~SheetPrinter() { BlePrinter::instance().release(); }

void PageRecorder::record(const QStringList& pages) {
  for (const QString& page : pages)
    scoped_.push_back(std::make_unique<ScopedPageFactory>(page, [this](const RouteValues& v) -> QWidget* {
      auto* shown = new QLabel(v.page);
      opened.append({v, shown});
      return shown;
    }));
}

QStringList PageRecorder::routes() const {
  QStringList out;
  for (const Opened& o : opened) out << o.values.route;
  return out;
}

void PageRecorder::answer(const QVariant& result) {
  ASSERT_FALSE(opened.isEmpty()) << "no page was opened";
  ASSERT_TRUE(opened.last().page) << "the page opened last has closed";
  NavigatorUtils::goBackWithParams(opened.last().page, result);
  drainEvents();
}

void PageTest::SetUp() {
  w = std::make_unique<TestWindow>();
  DioConfig c;
  c.baseUrl = server.baseUrl("/store/");
  c.baseZelraUrl = server.baseUrl("/zelra/");
  c.interceptors = InterceptorList{std::make_shared<AuthInterceptor>()};
  ASSERT_TRUE(configDio(c));
  DioUtils::instance().refreshDio();
  DioUtils::zelraDio().refreshZELRA();
  signIn(role);
  GlobalInfo::store->cloudId = cloudId;
  Routes::initRoutes();
}

void PageTest::TearDown() {
  settleStoreRequests();
  w.reset();
  GlobalInfo::clearData();
  if (shortWait_) {
    setDioTimeouts(Timeouts{});
    DioUtils::instance().refreshDio();
    shortWait_ = false;
  }
}

void PageTest::answersGiveUpAfterASecond() {
  setDioTimeouts(Timeouts{5000, 1000, 5000});
  DioUtils::instance().refreshDio();
  shortWait_ = true;
}

bool PageTest::closes(const QPointer<BaseHotKeyPage>& page) {
  return waitFor([page] { return !page || page->disposed(); });
}

QString PageTest::toast() {
  waitFor([&] { return topContent<ToastDialog>(*w) != nullptr; });
  return takeToast(*w);
}

ConfirmDialog* PageTest::question() {
  ConfirmDialog* c = nullptr;
  waitFor([&] { return (c = topContent<ConfirmDialog>(*w)) != nullptr; });
  return c;
}

QString PageTest::confirm(bool yes) {
  ConfirmDialog* c = question();
  if (!c) return QString();
  const QString asked = c->contentText()->text();
  (yes ? c->frame()->confirmButton() : c->frame()->cancelButton())->click();
  drainEvents();
  return asked;
}

InputDialog* PageTest::inputDialog() {
  InputDialog* d = nullptr;
  waitFor([&] { return (d = topContent<InputDialog>(*w)) != nullptr; });
  return d;
}

bool PageTest::input(const QString& text) {
  InputDialog* d = inputDialog();
  if (!d) return false;
  // As typed: the field's own filters and length bound apply.
  d->field()->controller()->clear();
  typeText(d->field()->editor(), text);
  d->confirm();
  drainEvents();
  return true;
}

QStringList PageTest::menuRows() {
  waitFor([&] { return topContent<ListSelectDialog>(*w) != nullptr; });
  return listDialogRows(*w);
}

namespace {

void failAt(const std::source_location& at, const std::string& what) {
  ADD_FAILURE_AT(at.file_name(), int(at.line())) << what;
}

}  // namespace

void PageTest::expectNoToast(std::source_location at) {
  drainEvents();
  if (topContent<ToastDialog>(*w)) failAt(at, "a toast showed: " + takeToast(*w).toStdString());
}

void PageTest::expectNoQuestion(std::source_location at) {
  drainEvents();
  if (ConfirmDialog* c = topContent<ConfirmDialog>(*w)) {
    failAt(at, "a question showed: " + c->contentText()->text().toStdString());
    c->frame()->cancelButton()->click();
    drainEvents();
  }
}

void PageTest::expectNoInputDialog(std::source_location at) {
  drainEvents();
  if (topContent<InputDialog>(*w)) {
    failAt(at, "an input dialog showed");
    pressKey(Qt::Key_Escape);
    drainEvents();
  }
}

void PageTest::expectNoMenu(std::source_location at) {
  drainEvents();
  if (topContent<ListSelectDialog>(*w)) {
    failAt(at, "a menu showed: " + listDialogRows(*w).join(QStringLiteral(" | ")).toStdString());
    pressKey(Qt::Key_Escape);
    drainEvents();
  }
}

void PageTest::chooseFromMenu(const QString& text) {
  ASSERT_TRUE(chooseListRow(*w, text)) << "no menu row " << text.toStdString();
}

}  // namespace tallora::test
