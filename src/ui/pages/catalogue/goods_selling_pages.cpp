/*
 * Runs the sale of goods at the counter, for money or for member points, along with the editor of
 * one line, a separate points exchange page and a member list for it. The two settling pages share
 * GoodsLinesPage, which keeps the lines, member and remark, asks for the card password and sends
 * the sale through sell(). A line travels as a copy: editLine() opens the editor, takeLine()
 * checks the returned line against the stock, and linesChanged() updates totals and rows. A
 * settlement is a chain of coroutines handing on the form, the expense and the receipt by value:
 * it looks for an unanswered earlier sale, asks the user, then sends. The page can close during a
 * wait, so a QPointer is tested before the page is used again. An accepted sale also lowers the
 * cached stock in GlobalInfo::allGoodsStatus.
 */
#include "ui/pages/catalogue/goods_selling_pages.h"

#include <QDateTime>
#include <QLabel>
#include <QScopeGuard>
#include <QVBoxLayout>

#include "core/audio/audio_player_utils.h"
#include "core/catalogue/good_utils.h"
#include "core/endpoints/checkout_endpoints.h"
#include "core/global/boss_option_util.h"
#include "core/global/global_info.h"
#include "core/global/store_option_util.h"
#include "core/mvp/common_service.h"
#include "core/utils/clock.h"
#include "core/utils/criteria_utils.h"
#include "core/utils/number_ex.h"
#include "core/utils/printer/ble_printer.h"
#include "core/utils/string_ex.h"
#include "ui/framework/delete_question.h"
#include "ui/framework/dialog_select_utils.h"
#include "ui/framework/page_wait.h"
#include "ui/framework/utils.h"
#include "ui/pages/catalogue/catalogue_rows.h"
#include "ui/pages/catalogue/goods_sale.h"
#include "ui/pages/checkout/consume_checkout.h"
#include "ui/framework/date_search_dialog.h"
#include "ui/pages/customer/customer_routes.h"
#include "ui/pages/recharge/recharge_routes.h"
#include "ui/widgets/base_scaffold.h"
#include "ui/widgets/focus_text.h"
#include "ui/widgets/form_items.h"
#include "ui/widgets/layout_pieces.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/routers/navigator_utils.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/text_field_item.h"
#include "ui/widgets/toast.h"

namespace tallora {

using namespace catalogue_rows;

namespace {

// Goes out as majorPaymentId when a member pays by card, whatever id the payment row held before.
constexpr qint64 kMemberCard = -2;
constexpr qint64 kCash = -1;
// Has two uses. As the counter's payment it switches the page to points mode; as a make-up payment
// it stands for settling on debt, and settleMember() then sends 0 instead of it.
constexpr qint64 kPointsExchange = -999;
const QString kAppTitle = QStringLiteral("Tallora通用版");

QString money(Money m) { return doubleEx::toMoney(m); }
QString shortForm(Money m) { return doubleEx::toStrWithSuffix(m); }
bool option(ZELKIOption o) { return StoreOptionUtils::getOptionByKey(o).toBool(); }
QString nowText() { return Clock::now().toString(QStringLiteral("yyyy年MM月dd日 HH:mm:ss")); }

// The amount of a read-only field ("196", "12.5元"); none when it is not a number.
std::optional<Money> amountOf(const TextEditController* f) {
  // A missing field gives none, while an empty one gives zero, so callers can tell a wrong amount
  // from no amount. "12.5元" loses its suffix and reads as 12.5.
  if (!f) return std::nullopt;
  QString t = f->getText();
  t.remove(QStringLiteral("元"));
  t = t.trimmed();
  if (t.isEmpty()) return Money();
  return Money::fromText(t);
}

// Text that is not a whole number counts as 0: "120" gives 120, while "12.5", an empty field, a
// null controller or a number too large for qint64 gives 0.
qint64 wholeOf(const TextEditController* f) {
  bool ok = false;
  const qint64 v = f ? f->getText().trimmed().toLongLong(&ok) : 0;
  return ok ? v : 0;
}

// lineRows() makes this text part of the row's key, so a new count, price or points value leads to
// a new row. The points form shows the line's points, the other its price.
QString lineTitle(const SupplyExpenseEntity& l, bool points) {
  QString t = l.findGname() + QStringLiteral("，") + QString::number(l.goodCount.value_or(0));
  if (points) return t + QStringLiteral("个，积分：") + QString::number(l.points.value_or(0)) + QStringLiteral("分");
  return t + QStringLiteral("个，") + money(l.shouldPay.value_or(Money()));
}

// A line without a seller, or with an empty seller name, reads as "不指定".
QString sellerText(const SupplyExpenseEntity& l) {
  const QString name = l.item.value_or(QString());
  return QStringLiteral("销售人员：") + (name.isEmpty() ? QStringLiteral("不指定") : name);
}

// 0 stands for no card type, both for a member without a grade and for a grade without an id.
qint64 gradeOf(const CustomerEntity& c) { return c.grade ? c.grade->id.value_or(0) : 0; }

// The receipt copy of what the counter holds now.
Json startReceipt(const QList<SupplyExpenseEntity>& lines) {
  // The pages call this before the confirm question, so the date is the moment the settlement
  // began, not the moment the server accepted it. Later steps add the member and the amounts to
  // the same object.
  Json r = Json::object();
  r["date"] = nowText().toStdString();
  r["supplyDetail"] = goods_sale::receiptLines(lines);
  return r;
}

// What follows an accepted sale and must not depend on the page: the stock the server took.
void lowerStock(const QList<SupplyExpenseEntity>& lines) {
  // Lines are taken off one by one, so two lines of the same goods both count: a stock of 10 with
  // lines of 2 and 3 ends at 5. Goods missing from the cache are passed over.
  for (const SupplyExpenseEntity& l : lines)
    for (SupplyExpenseEntity& s : GlobalInfo::allGoodsStatus)
      if (s.goodId == l.goodId) {
        // A missing count on either side is taken as 0, so the result can drop below zero if the
        // cached stock was already behind.
        s.goodCount = s.goodCount.value_or(0) - l.goodCount.value_or(0);
        break;
      }
}

void printDetached(QString kind, Json receipt) {
  // The lambda takes its data as parameters and captures nothing. Parameters are copied into the
  // coroutine's frame, while captures would live in the temporary lambda object and be gone once
  // the coroutine is suspended.
  runDetached(
      [](QString kind, Json receipt) -> QCoro::Task<> {
        auto printing = BlePrinter::instance().printReceive(std::move(kind), std::move(receipt));
        co_await printing;
      }(std::move(kind), std::move(receipt)),
      "goods sale receipt");
}

void announceDetached(double amount, std::optional<CustomerEntity> member, bool points) {
  // Passes the data as parameters for the same reason as printDetached(), and like it outlives the
  // page that started it.
  runDetached(
      [](double amount, std::optional<CustomerEntity> member, bool points) -> QCoro::Task<> {
        auto speaking = AudioPlayerUtils::getInstance().reportConsume(amount, std::move(member), std::nullopt, points);
        co_await speaking;
      }(amount, std::move(member), points),
      "goods sale announcement");
}

}  // namespace

// ---- the stock status ----

QCoro::Task<bool> GoodsSellingPresenter::getPriceStatus() {
  // The result tells whether the caller may go on, not whether the stock was loaded. A failed
  // request gives true and keeps the cached stock as it was; a cancelled one gives false.
  PageRequestOptions o;
  o.showError = false;
  auto loading = pageRequest<SupplyExpenseEntity>(endpoints::kExpenseQuerystatus.url(), Json{{"page", -1}}, o);
  const NetResult<BaseEntity<SupplyExpenseEntity>> r = co_await loading;
  if (!r.ok()) co_return r.error().code != ExceptionHandle::kCancel;
  // An answer without items empties the cache instead of leaving old stock in it.
  GlobalInfo::allGoodsStatus = r.value().items.value_or(QList<SupplyExpenseEntity>());
  co_return true;
}

// ---- the line editor ----

GoodDetailEditPage::GoodDetailEditPage(GoodDetailRoute route, QWidget* parent)
    : BasePage(parent), pointsEx_(route.pointsEx), action_(route.action), gradeId_(route.selectGradeId), line_(std::move(route.line)) {
  setObjectName(QStringLiteral("GoodDetailEditPage"));
}

// kViewing is the mode for a new line here, kEditing the one for a line already in the list.
QString GoodDetailEditPage::title() const {
  return action_ == PageMode::kViewing ? QStringLiteral("添加商品") : QStringLiteral("商品编辑");
}

// A new line without goods starts with the first goods of the store. A line that already names
// goods, which includes a new one sent back by correctLine(), looks its goods up by id; if they
// are not found, storeGood stays empty and save() refuses the line.
void GoodDetailEditPage::initState() {
  BasePage::initState();
  const QList<SupplyExpenseEntity> goods = GoodUtils::getStoreGoods();
  if (!goods.isEmpty()) {
    if (action_ == PageMode::kViewing && line_.goodId.value_or(0) == 0) {
      storeGood = goods.first();
    } else {
      for (const SupplyExpenseEntity& g : goods)
        if (g.goodId == line_.goodId) {
          storeGood = g;
          break;
        }
    }
  }
  // Seller id 0 means nobody is named. The label is then set here and any name left in the line is
  // ignored.
  const qint64 sellerId = line_.employeeId.value_or(0);
  seller.id = sellerId;
  seller.item = sellerId != 0 ? line_.item.value_or(QString()) : QStringLiteral("不指定");
  // A line without a count starts at 1, while a stored 0 stays 0 and is refused on saving.
  count = line_.goodCount.value_or(1);
  if (storeGood) goodsLabel = storeGood->findGname() + QStringLiteral("(库存:") +
                              QString::number(storeGood->goodCount.value_or(0)) + QLatin1Char(')');
  else goodsLabel = QStringLiteral("(库存:0)");

  num_ = new TextEditController(QStringLiteral("num"), QStringLiteral("商品数量"),
                                {.keyboardType = KeyboardType::number, .maxLength = 6, .text = QString::number(count)},
                                this);
  goodsRow_ = new ClickItem(QStringLiteral("商品"), goodsLabel, [this] {
    pickGoods();
  });
  TextFieldItemOptions no;
  no.onChanged = [this](const QString& t) {
    // setCount() writes the field itself. Without this test its setText() would come back here as
    // if the user had typed, and the price would be worked out twice.
    if (syncing_) return;
    bool ok = false;
    const qint64 n = t.trimmed().toLongLong(&ok);
    // Unreadable input counts as 0 while typing, so the total shows 0 for the moment and save()
    // refuses the line if it stays that way.
    count = ok ? n : 0;
    getPrice();
  };
  no.onMoreTap = [this] {
    DialogSelectUtils::showGoodsCountSelectDialog(this, [this](std::optional<qint64> n) {
      if (n) setCount(*n);
    });
  };
  no.onMoreTapLabel = QStringLiteral("数量下拉列表");
  no.stepMinNumber = 1;
  no.stepMaxNumber = 10;
  no.stepNumber = 1;
  no.focusSelectAll = true;
  totalRow_ = new ClickItem(pointsEx_ ? QStringLiteral("积分") : QStringLiteral("价格"), QString(), {});
  sellerRow_ = new ClickItem(QStringLiteral("销售人员"), seller.item.value_or(QString()), [this] {
    pickSeller();
  });
  auto* saveButton = new MyButton(StringEx::withCtrlS(QStringLiteral("保存")));
  saveButton->setMinWidth(MyButton::kFullWidth);
  saveButton->setOnPressed([this] {
    save();
  });
  MyAppBar::Options bo;
  bo.title = title();
  // Only a line that is already in the list can be deleted; a new one is dropped by leaving the
  // page.
  if (action_ == PageMode::kEditing) {
    bo.actionName = QStringLiteral("删除");
    bo.onPressed = [this] {
      whileOpen(this, onTapDelete());
    };
  }
  auto* scroll = new MyScrollView({goodsRow_, new TextFieldItem(num_, no), totalRow_, sellerRow_}, QMargins(),
                                  Qt::AlignLeft, saveButton);
  BaseScaffold::Options so;
  so.appBar = new MyAppBar(std::move(bo));
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(new BaseScaffold(scroll, so));
  // Comes last because getPrice() ends in refresh(), which writes into the rows created above.
  getPrice();
}

void GoodDetailEditPage::dispose() { BasePage::dispose(); }

void GoodDetailEditPage::refresh() {
  // Lets getPrice() and the choose methods run before initState() has built the rows; the values
  // are kept and shown later.
  if (!goodsRow_) return;
  goodsRow_->setContent(goodsLabel);
  totalRow_->setContent(pointsEx_ ? QString::number(pointsTotal) : money(amount));
  sellerRow_->setContent(seller.item.value_or(QString()));
}

// Asks for the price of one piece at the member's card type and multiplies it: 12.5 a piece with a
// count of 3 gives 37.5, and 20 points a piece gives 60. It has to run after a change of goods or
// count, since save() copies amount and pointsTotal as they stand.
void GoodDetailEditPage::getPrice() {
  if (storeGood) {
    const PriceQuote q = GlobalInfo::findGoodsPriceByGradeId(gradeId_, storeGood->goodId.value_or(0), 1);
    // The single price and points go into the editor's own copy of the goods, not into the cached
    // stock.
    storeGood->price = q.fullAmount;
    storeGood->points = q.points;
    amount = q.fullAmount * count;
    pointsTotal = q.points * count;
  } else {
    amount = Money();
    pointsTotal = 0;
  }
  refresh();
}

// The count stays as typed when the goods change; only the label and the totals follow. Whether
// the stock is enough is checked later, in takeLine().
void GoodDetailEditPage::chooseGoods(const SupplyExpenseEntity& stock) {
  storeGood = stock;
  goodsLabel = stock.findGname() + QStringLiteral("(库存:") + QString::number(stock.goodCount.value_or(0)) +
               QLatin1Char(')');
  getPrice();
}

void GoodDetailEditPage::chooseSeller(qint64 id, const QString& name) {
  seller.id = id;
  // The name that came with id 0 is dropped, so the row and the saved line both show the fixed
  // label.
  seller.item = id != 0 ? name : QStringLiteral("不指定");
  refresh();
}

void GoodDetailEditPage::setCount(qint64 n) {
  // count is set before the field, and getPrice() runs after both, so the total belongs to the
  // number shown.
  count = n;
  if (num_) {
    syncing_ = true;
    num_->setText(QString::number(n));
    syncing_ = false;
  }
  getPrice();
}

void GoodDetailEditPage::pickGoods() {
  DateSearchDialog::showGoodStats(this, [this](const ObjectItemEntity& row) {
    // The row carries its goods as a typed payload; a row with a payload of another type is
    // ignored and the current goods stay.
    if (const SupplyExpenseEntity* stock = row.entityAs<SupplyExpenseEntity>()) chooseGoods(*stock);
  });
}

void GoodDetailEditPage::pickSeller() {
  DateSearchDialog::showEmployees(
      this,
      [this](const ObjectItemEntity& row) {
        // A row without an id is taken as 0, which chooseSeller() turns into "不指定".
        const qint64 id = payloadAs<qint64>(row.entity).value_or(0);
        chooseSeller(id, row.item.value_or(QString()));
      },
      true, true, true);
}

void GoodDetailEditPage::save() {
  // What the field shows counts, however it was typed (an empty field is 0).
  if (num_) {
    bool ok = false;
    const qint64 typed = num_->getText().trimmed().toLongLong(&ok);
    // Goes through setCount() so that field, count and totals agree before the line is built. A
    // field reading "abc" becomes 0 and is refused below.
    if ((ok ? typed : 0) != count) setCount(ok ? typed : 0);
  }
  if (!storeGood) {
    Toast::show(QStringLiteral("商品为空"));
    return;
  }
  if (count == 0) {
    Toast::show(QStringLiteral("商品数量不能为空"));
    return;
  }
  // Starts from the line the page was opened with, so what the editor doesn't touch, such as
  // gradeId, survives the edit.
  SupplyExpenseEntity line = line_;
  line.goodId = storeGood->goodId;
  line.goodCount = count;
  // Records the stock as it was when the goods were chosen, without taking this line's count off.
  line.totalCount = storeGood->goodCount.value_or(0);
  line.gname = storeGood->findGname();
  line.shouldPay = amount;
  line.points = pointsTotal;
  line.item = seller.item;
  line.employeeId = seller.id.value_or(0);
  // The line leaves as a copy in the result; the list is changed by takeLine() on the page below,
  // once the stock check has passed.
  NavigatorUtils::goBackWithParams(this, QVariant::fromValue(line));
}

QCoro::Task<> GoodDetailEditPage::onTapDelete() {
  // A confirmed delete returns an OperationType instead of a line, and editLine() tells the two
  // results apart by their type. Declining leaves the editor open with its input.
  auto asking = pageAsk(this, QString(), deleteQuestion(QStringLiteral("商品"), line_.gname.value_or(QString())));
  if (co_await asking) NavigatorUtils::goBackWithParams(this, QVariant::fromValue(OperationType::DELETE));
}

// ---- the lines ----

GoodsLinesPage::GoodsLinesPage(QWidget* parent) : BasePage(parent) {}

// Gives 0 without a member. This is not the walk-in grade, which addGoods() and editLine() fetch
// from goods_sale for the line itself.
qint64 GoodsLinesPage::gradeId() const { return customer ? gradeOf(*customer) : 0; }

void GoodsLinesPage::addGoods() {
  // Points depend on the member's card type, so in points mode a line can't be started before a
  // member is chosen.
  if (pointsMode() && !customer) {
    Toast::show(QStringLiteral("请先选择会员"));
    return;
  }
  SupplyExpenseEntity line;
  line.gradeId = customer ? gradeId() : goods_sale::walkInGradeId();
  editLine(line, -1);
}

// index is -1 for a new line and the line's place for an edited one. The list changes only when
// the stock covers the line; otherwise the list stays as it was, correctLine() takes over and the
// result is false.
bool GoodsLinesPage::takeLine(const SupplyExpenseEntity& line, int index) {
  // Remembered even if the stock check then fails. repriceAllPoints() keeps its points in step
  // with the list.
  if (index < 0) lastLine = line;
  // The index is passed along so the check knows which entry of the list this line would replace.
  if (!goods_sale::stockCovers(lines, line, index)) {
    whileOpen(this, correctLine(line, index));
    return false;
  }
  if (index >= 0 && index < lines.size()) lines[index] = line;
  else lines.append(line);
  // Totals and rows are derived from lines, so each change of the list has to end here.
  linesChanged();
  return true;
}

QCoro::Task<> GoodsLinesPage::correctLine(SupplyExpenseEntity line, int index) {
  // Worked out before the wait, from the list as it was when the line was refused.
  const qint64 left = goods_sale::stockLeft(lines, line, index);
  auto telling = pageTip(this, left > 0 ? QStringLiteral("库存不足，该商品还剩%1件").arg(left)
                                        : QStringLiteral("库存不足，该商品已无库存"));
  // If the tip is not confirmed the typed line is dropped: a new one is not added, an edited one
  // keeps its old values.
  if (!co_await telling) co_return;
  // The line as typed, to be corrected rather than typed again.
  editLine(line, index);
}

void GoodsLinesPage::removeLine(int index) {
  // Covers the -1 of a new line as well, so a delete result for a line that was never in the list
  // does nothing.
  if (index < 0 || index >= lines.size()) return;
  lines.removeAt(index);
  linesChanged();
}

void GoodsLinesPage::openLine(int index) {
  // A row keeps the index it was built with, and the list may have become shorter since then.
  if (index < 0 || index >= lines.size()) return;
  editLine(lines[index], index);
}

void GoodsLinesPage::editLine(SupplyExpenseEntity line, int index) {
  // An index outside the list is treated as a new line, so a line that has meanwhile disappeared
  // is appended rather than written to a wrong place.
  const bool adding = index < 0 || index >= lines.size();
  // An existing line takes the grade of the present member, or the walk-in grade, before it is
  // edited, because the member may have changed since it was added.
  if (!adding && !pointsMode()) line.gradeId = customer ? gradeId() : goods_sale::walkInGradeId();
  const GoodDetailRoute route{.pointsEx = pointsMode(), .action = adding ? PageMode::kViewing : PageMode::kEditing, .selectGradeId = gradeId(), .line = line};
  const int at = adding ? -1 : index;
  pushRouteResult(
      this, route,
      [this, at](const QVariant& r) {
        // The result is either a delete mark or a line. Anything else, such as leaving the editor
        // without saving, changes nothing.
        if (r.metaType() == QMetaType::fromType<OperationType>() && r.value<OperationType>() == OperationType::DELETE)
          removeLine(at);
        else if (r.metaType() == QMetaType::fromType<SupplyExpenseEntity>())
          takeLine(r.value<SupplyExpenseEntity>(), at);
      });
}

void GoodsLinesPage::pickMember(const QString& route) {
  NavigatorUtils::pushResult(this, route, [this](const QVariant& r) {
    // Leaving the member list without a choice gives no CustomerEntity, and the present member
    // stays.
    if (r.metaType() == QMetaType::fromType<CustomerEntity>()) chooseMember(r.value<CustomerEntity>());
  });
}

void GoodsLinesPage::repriceAllPoints() {
  // The grade is read once, so the lines and lastLine are valued at the same card type. The caller
  // updates the total afterwards.
  const qint64 g = gradeId();
  for (SupplyExpenseEntity& l : lines) l.points = goods_sale::linePoints(l, g);
  if (lastLine) lastLine->points = goods_sale::linePoints(*lastLine, g);
}

void GoodsLinesPage::inputRemark() {
  NavigatorUtils::goInputTextPage(this, QStringLiteral("备注"), QString(), remark, [this](const QVariant& r) {
    // An empty text is still a QString and clears the remark; leaving the page without a text
    // keeps the old one.
    if (r.metaType() != QMetaType::fromType<QString>()) return;
    remark = r.toString();
    redraw();
  });
}

QWidget* GoodsLinesPage::rowsHost() {
  // Creates rows_, which redraw() needs: before this call a redraw returns at once. The stretch
  // takes up the free height, so the rows stay together.
  auto* host = new QWidget();
  auto* column = new QVBoxLayout(host);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addStretch(1);
  rows_ = std::make_unique<KeyedRows>(column);
  return host;
}

void GoodsLinesPage::lineRows(KeyedRows& rows) {
  rows.row<ClickItem>(QStringLiteral("addGoods"), [this] {
    return new ClickItem(QStringLiteral("添加商品"), QString(), [this] {
      addGoods();
    });
  });
  rows.row<TextItem>(QStringLiteral("linesHeading"), [] { return new TextItem(QStringLiteral("商品列表"), QString()); });
  for (int i = 0; i < lines.size(); ++i) {
    const SupplyExpenseEntity& l = lines[i];
    // The title joins the key after arg() has run, so a "%1" inside a goods name is not taken for
    // a placeholder.
    const QString title = lineTitle(l, pointsMode());
    // A row's title is fixed: a changed line gets a row of its own, which takes over the focus.
    rows.row<ClickMultipleItem>(QStringLiteral("line%1@").arg(i) + title, [&] {
          return new ClickMultipleItem(title, sellerText(l), [this, i] {
            openLine(i);
          });
        })->setSubTitle(sellerText(l));
  }
}

void GoodsLinesPage::remarkRow(KeyedRows& rows) {
  rows.row<ClickMultipleItem>(QStringLiteral("remark"), [&] {
        return new ClickMultipleItem(QStringLiteral("备注"), remark, [this] {
          inputRemark();
        });
      })->setSubTitle(remark);
}

// The result has three meanings: none stops the settlement, an empty string says the member has no
// password stored, and any other string is the digest to send. With retry a wrong input leads to a
// question and another round until it matches or the user declines; without it the first mismatch
// ends the call.
QCoro::Task<std::optional<QString>> GoodsLinesPage::cardPassword(QString title, bool retry) {
  const QString stored = customer ? customer->passwd.value_or(QString()) : QString();
  if (option(ZELKIOption::ENABLE_INPUTPASSWORD_BYTAB) || stored.isEmpty()) co_return stored;
  // Tells a closed page from an input left empty, which counts as a wrong password.
  QPointer<GoodsLinesPage> self(this);
  for (;;) {
    auto typing = pageInput(this, {.hintText = QStringLiteral("请输入会员密码"),
                                   .keyboardType = KeyboardType::visiblePassword,
                                   .min = 0,
                                   .title = title});
    const std::optional<QString> typed = co_await typing;
    if (!self) co_return std::nullopt;
    // A cancelled input counts as a wrong password.
    const QString digest = StringEx::md5String(typed.value_or(QString()));
    if (sameSecret(digest, stored)) co_return digest;
    if (!retry) co_return std::nullopt;
    auto asking = pageAsk(this, kAppTitle, QStringLiteral("密码错误，请重新输入！"));
    if (!co_await asking) co_return std::nullopt;
  }
}

// Returns true only when the sale is booked, and fills answer only then. The callers build the
// form with an empty "expense"; the real one is written here, as JSON text inside the form.
QCoro::Task<bool> GoodsLinesPage::sell(Json form, Json expense, qint64 customerId, Json* answer) {
  auto* presenter = sellingPresenter();
  if (!presenter) co_return false;
  form["expense"] = dumpJson(expense);
  // The ledger is given the customer id, 0 for a walk-in, and the expense. checkLast() is called
  // with a ledger of the same customer id, which is how an unanswered sale can be found at the
  // next settlement.
  auto sending = sale_.send(*presenter, endpoints::kExpenseSell.url(), std::move(form),
                            ConsumeCheckout::saleLedger(customerId, expense));
  const MoneyRequest::Sent sent = co_await sending;
  if (!sent.booked) co_return false;
  // An answer without an object becomes an empty one, so callers can read fields with defaults.
  if (answer) *answer = sent.answer.object.value_or(Json::object());
  co_return true;
}

// Shared by the counter and the exchange page. It runs the checks that need no server first, then
// the search for an earlier sale, the question and the password, and sends last. What follows a
// sale, such as stock, receipt and notice, is left to the caller.
QCoro::Task<bool> GoodsLinesPage::settlePoints(bool counter, Json* answer) {
  QPointer<GoodsLinesPage> self(this);
  if (!customer) {
    Toast::show(QStringLiteral("请先选择会员"));
    co_return false;
  }
  if (lines.isEmpty()) {
    Toast::show(QStringLiteral("请先添加商品后再结账"));
    co_return false;
  }
  // Goods worth 0 points are not open to exchange, and one such line stops the whole settlement.
  for (const SupplyExpenseEntity& l : lines)
    if (l.points.value_or(0) == 0) {
      Toast::show(QStringLiteral("包含不允许使用积分消费的商品，无法进行积分消费！"));
      co_return false;
    }
  // Taken from the field, which linesChanged() fills from the lines. A balance equal to the
  // required points is enough: 120 of 120 passes, 119 does not.
  const qint64 required = wholeOf(points_);
  if (customer->points.value_or(0) < required) {
    Toast::show(QStringLiteral("会员积分余额不足，无法进行积分消费！"));
    co_return false;
  }
  const qint64 customerId = customer->id.value_or(0);
  // A sale whose answer never came is looked for first.
  auto checking = sale_.checkLast(*sellingPresenter(), ConsumeCheckout::saleLedger(customerId));
  const MoneyRequest::Last last = co_await checking;
  // Only the state none lets a new sale start. Any other state ends this attempt before the user
  // is asked anything.
  if (!self || last.state != MoneyRequest::Last::none) co_return false;
  auto asking = Utils::showConfirmDialogAwait(this, QStringLiteral("确认结账"),
                                              QStringLiteral("本次消费") + QString::number(required) +
                                                  QStringLiteral("积分，确认要进行积分结账吗"));
  const bool yes = co_await asking;
  if (!self || !yes) co_return false;
  auto asked = cardPassword(QStringLiteral("会员密码"), true);
  const std::optional<QString> digest = co_await asked;
  if (!self || !digest) co_return false;
  Json form = Json::object();
  form["cash"] = 1;
  form["expense"] = "";
  form["customerid"] = customerId;
  // Set for the counter alone; the exchange page sends its form without this field.
  if (counter) form["sendWx"] = false;
  // An empty digest means no password is stored, and the field is then left out rather than sent
  // empty.
  if (!digest->isEmpty()) form["password"] = digest->toStdString();
  auto selling = sell(std::move(form), goods_sale::pointsExpense(lines, required, remark), customerId, answer);
  co_return co_await selling;
}

// ---- the counter ----

GoodsSellingPage::GoodsSellingPage(QWidget* parent) : GoodsLinesPage(parent) {
  setObjectName(QStringLiteral("GoodsSellingPage"));
  secondaryPayment = ObjectItemEntity(kPointsExchange, QStringLiteral("欠费结账"), QString());
}

QString GoodsSellingPage::title() const {
  return pointsMode() ? QStringLiteral("商品积分兑换") : QStringLiteral("商品销售");
}

void GoodsSellingPage::initState() {
  BasePage::initState();
  // Has to be known before initCtls(), which creates the real pay field enabled or disabled by it.
  canChangeRealPay = GlobalInfo::hasAuth(AllAuth::c_change_realpay);
  const QList<PaymentEntity> payments = GlobalInfo::findPaymentBySort();
  // The first payment in sorted order is preselected; with no payments at all the entity stays
  // empty and its id is sent as 0.
  if (!payments.isEmpty()) payment = payments.first();
  initCtls();
  QPointer<GoodsSellingPage> self(this);
  QWidget* outer = rowsHost();
  settle_ = new MyButton(StringEx::withCtrlS(QStringLiteral("结账")));
  settle_->setMinWidth(MyButton::kFullWidth);
  settle_->setOnPressed([this] { keyCtrlS2SaveData(); });
  MyAppBar::Options bo;
  bo.title = title();
  bar_ = new MyAppBar(std::move(bo));
  auto* scroll = new MyScrollView({outer}, QMargins(), Qt::AlignLeft, settle_);
  BaseScaffold::Options so;
  so.appBar = bar_;
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(new BaseScaffold(scroll, so));
  redraw();
  // The editor opens for the first line once the stock is known, or its request failed.
  whileOpen(this, firstLine());
}

QCoro::Task<> GoodsSellingPage::firstLine() {
  auto loading = sellingPresenter()->getPriceStatus();
  // A failed request still opens the editor, with the stock known so far. The second test covers a
  // page that was left during the request.
  if (co_await loading && mounted()) addGoods();
}

void GoodsSellingPage::dispose() { BasePage::dispose(); }

void GoodsSellingPage::initCtls() {
  // Runs again when the page switches to points mode. deleteLater() is used because the rows drawn
  // before may still point at the old fields until redraw() replaces them.
  for (TextEditController* c : {shouldPay_, realPay_, points_})
    if (c) c->deleteLater();
  shouldPay_ = new TextEditController(
      QStringLiteral("shouldPay"), QStringLiteral("应收"),
      {.enabled = false, .endSuffix = QStringLiteral("元"), .keyboardType = KeyboardType::decimal, .maxLength = 9,
       .text = QStringLiteral("0")},
      this);
  realPay_ = new TextEditController(
      QStringLiteral("realPay"), QStringLiteral("实收"),
      {.enabled = canChangeRealPay, .endSuffix = QStringLiteral("元"), .keyboardType = KeyboardType::decimal,
       .maxLength = 9, .text = QStringLiteral("0")},
      this);
  points_ = new TextEditController(
      QStringLiteral("points"), QStringLiteral("所需积分"),
      {.enabled = false, .keyboardType = KeyboardType::number, .maxLength = 6, .text = QStringLiteral("0")}, this);
}

void GoodsSellingPage::getPrice() {
  // Writing the fields discards a real pay typed by hand, so a change of lines, member or payment
  // resets it.
  const Money due = goods_sale::amountDue(lines);
  shouldPay_->setText(shortForm(due));
  // A member's real pay starts at the full amount due. A walk-in's also depends on the payment,
  // which is why a change of payment has to come through here.
  realPay_->setText(shortForm(customer ? due : goods_sale::walkInRealPay(due, payment)));
  redraw();
}

void GoodsSellingPage::getPoints() {
  points_->setText(QString::number(goods_sale::pointsDue(lines)));
  redraw();
}

void GoodsSellingPage::linesChanged() {
  if (pointsMode()) getPoints();
  else getPrice();
}

// The member card opens the member list, and prices change once chooseMember() gets the result.
// Points exchange turns the page into points mode, where redraw() shows no payment row. Any other
// payment makes the sale a walk-in.
void GoodsSellingPage::choosePayment(const PaymentEntity& p) {
  const qint64 id = p.id.value_or(0);
  payment = p;
  if (id == kMemberCard) {
    pickMember(routeText(CustomerMainRoute{
        .selectType = 1, .notOnceCard = true, .consume = true, .removeOnceCard = true, .goodsSelling = true}));
  } else if (id == kPointsExchange) {
    mode = 1;
    // New controllers start at "0", so getPoints() has to follow to fill in the points of the
    // lines already added.
    initCtls();
    getPoints();
  } else {
    // The member goes before getPrice() runs, since that method decides by the member which real
    // pay to propose.
    customer.reset();
    goods_sale::applyGradePrices(lines, goods_sale::walkInGradeId());
  }
  getPrice();
}

void GoodsSellingPage::chooseMember(const CustomerEntity& member) {
  customer = member;
  if (pointsMode()) {
    customerText = member.getViewTitle(2);
    // Every line at the member's card type, not only the last one: the lines added before
    // the member was chosen would keep another card type's points and be settled at them.
    repriceAllPoints();
    getPoints();
    return;
  }
  // Lines added earlier hold the prices of another grade, so they are repriced before the total is
  // taken.
  goods_sale::applyGradePrices(lines, gradeId());
  getPrice();
}

void GoodsSellingPage::pickPayment() {
  PaymentSelectOptions o;
  o.hasCustomerPay = true;
  // Points exchange is offered only if the option for member points is switched on.
  o.hasPointsEx = BossOptionUtils::getOptionBoolByKey(QStringLiteral("vip_points_turn_on"));
  DialogSelectUtils::showPaymentSelectDialog(
      this,
      [this](std::optional<PaymentEntity> p) {
        if (p) choosePayment(*p);
      },
      o);
}

void GoodsSellingPage::redraw() {
  // initCtls() and others may lead here before rowsHost() has made the rows.
  if (!rows_) return;
  // The title depends on the mode, which can change while the page is open.
  if (bar_) bar_->titleText()->setText(title());
  KeyedRows& rows = *rows_;
  const auto memberInfo = [&] {
    if (!customer) return;
    const QString text = customer->getViewTitle(2);
    const auto info = [text] { return new TextItem(QStringLiteral("会员信息"), text, 3); };
    // The texts are the row's own: another member (or text) gets a row of its own.
    if (customer->wx.value_or(false)) {
      rows.row<TextItem>(QStringLiteral("memberInfo@") + text, info);
      return;
    }
    rows.row<RowSplitItem>(QStringLiteral("memberInfo@qr@") + text, [&] {
      auto* qr = new MyButton(QStringLiteral("会员微信二维码"));
      qr->setOnPressed([this] {
        // The member is read at the click, not when the row was built, and may be gone by then.
        if (customer)
          pushRouteResult(this, CustomerInfoRoute{.action = 1, .member = *customer}, {});
      });
      return new RowSplitItem(info(), qr);
    });
  };
  if (pointsMode()) {
    rows.row<ClickItem>(QStringLiteral("member"), [this] {
          return new ClickItem(QStringLiteral("选择会员"), QString(), [this] {
            pickMember(routeText(CustomerMainRoute{
                .selectType = 1, .notOnceCard = true, .consume = true, .removeOnceCard = true, .goodsSelling = true}));
          });
        })->setContent(customerText);
    memberInfo();
  }
  lineRows(rows);
  // A field's row belongs to its controller (points mode makes the controllers anew).
  const auto fieldKey = [](const char* name, const TextEditController* c, bool enabled) -> QString {
    // Holds the controller's address and the enabled flag, so a new controller or a changed right
    // gives a new key and the row is built again instead of showing a deleted field.
    return QString::fromLatin1(name) + QStringLiteral("@%1@%2").arg(quintptr(c)).arg(enabled ? 1 : 0);
  };
  if (!pointsMode()) {
    rows.row<ClickItem>(QStringLiteral("payment"), [this] {
          return new ClickItem(QStringLiteral("支付方式"), QString(), [this] {
            pickPayment();
          });
        })->setContent(payment.name.value_or(QString()));
    memberInfo();
    rows.row<TextFieldItem>(fieldKey("shouldPay", shouldPay_, false), [this] { return new TextFieldItem(shouldPay_); });
    rows.row<TextFieldItem>(fieldKey("realPay", realPay_, canChangeRealPay),
                            [this] { return new TextFieldItem(realPay_, {.enabled = canChangeRealPay}); });
  } else {
    rows.row<TextFieldItem>(fieldKey("points", points_, false), [this] { return new TextFieldItem(points_); });
  }
  remarkRow(rows);
  rows.place();
  // The button follows saving_. The settling coroutines pass redraw() to saving_.start() so that
  // this line runs when the state changes.
  if (settle_) settle_->setEnabled(!saving_.running());
}

void GoodsSellingPage::keyCtrlS2SaveData() {
  // Stops a second press while a settlement is running, which would otherwise start the same sale
  // twice.
  if (saving_.running() || !mounted()) return;
  whileOpen(this, pointsMode() ? pointsSave() : save());
}

QCoro::Task<> GoodsSellingPage::pointsSave() {
  if (saving_.running()) co_return;
  QPointer<GoodsSellingPage> self(this);
  // The guard is kept to the end of the coroutine, so each early return below releases the page as
  // well.
  auto done = saving_.start(this, [this] { redraw(); });
  // Lines and member are copied before the wait: the stock must drop by what was sold, even if the
  // page closes before the answer arrives.
  const QList<SupplyExpenseEntity> sold = lines;
  const std::optional<CustomerEntity> member = customer;
  Json answer;
  auto settling = settlePoints(true, &answer);
  const bool ok = co_await settling;
  if (!ok) co_return;
  // Accepted: what follows does not wait for the page. Goods paid with points leave the
  // stock as sold ones do, so the cached stock drops here too.
  lowerStock(sold);
  CommonService::refreshLater(CommonService::queryAllGoodPrice(), "goods prices after points");
  if (!self) co_return;
  auto* presenter = sellingPresenter();
  NoticeKind notice;
  // A missing id in the answer becomes 0. The page is left only after the notice step has
  // finished.
  auto noticing = presenter->sendSmsOrWx(this, 1, answer.value("id", qint64(0)), member, notice);
  co_await noticing;
  if (self) NavigatorUtils::goBack(self);
}

QCoro::Task<> GoodsSellingPage::save() {
  if (saving_.running()) co_return;
  QPointer<GoodsSellingPage> self(this);
  auto done = saving_.start(this, [this] { redraw(); });
  if (lines.isEmpty()) {
    Toast::show(QStringLiteral("请先添加商品后再结账"));
    co_return;
  }
  // Both amounts are read from the fields. An unreadable due becomes zero and is refused as such,
  // while an unreadable real pay gets its own message. A real pay of zero is allowed here and
  // handled further down.
  const std::optional<Money> real = amountOf(realPay_);
  const Money due = amountOf(shouldPay_).value_or(Money());
  if (due.isZero()) {
    auto tip = pageTip(this, QStringLiteral("商品应收总价为0，不允许结账！"));
    co_await tip;
    co_return;
  }
  if (!real) {
    Toast::show(QStringLiteral("实收金额输入有误"));
    co_return;
  }
  const qint64 customerId = customer ? customer->id.value_or(0) : 0;
  auto checking = sale_.checkLast(*sellingPresenter(), ConsumeCheckout::saleLedger(customerId));
  const MoneyRequest::Last last = co_await checking;
  // Only none lets the settlement go on; any other state ends it before a form exists.
  if (!self || last.state != MoneyRequest::Last::none) co_return;

  Json form = Json::object();
  form["cash"] = 1;
  form["expense"] = "";
  Json expense = Json::object();
  expense["majorPaymentId"] = payment.id.value_or(0);
  // Assumes one payment covers everything. settleMember() overwrites this with the card's balance
  // when a second payment makes up the difference.
  expense["majorPaymentValue"] = real->toYuan();
  expense["pointPaymentValue"] = 0;
  expense["points"] = 0;
  expense["remark"] = remark.toStdString();
  expense["secondaryPaymentId"] = 0;
  expense["secondaryPaymentValue"] = 0;
  expense["shouldPay"] = due.toYuan();
  Json receipt = startReceipt(lines);
  receipt["shouldPay"] = shouldPay_->getText().toStdString();
  receipt["realPay"] = real->toYuan();
  receipt["majorPayment"] = real->toYuan();
  receipt["majorPaymentName"] = payment.name.value_or(QString()).toStdString();
  receipt["secondaryPayment"] = 0;
  receipt["points"] = 0;

  // A walk-in has no card, balance or password, so the question comes next, with no digest.
  if (!customer) {
    auto settling = settle(form, expense, receipt, due, *real, std::nullopt);
    co_await settling;
    co_return;
  }
  // For members only: a real pay of zero needs a confirmation and then the debt pass phrase. After
  // that the normal card path continues with an amount of zero.
  if (real->isZero()) {
    auto asking = Utils::showConfirmDialogAwait(
        this, kAppTitle, QStringLiteral("检测到实收为零，请输入结账时已欠费会员的提醒口令确认结账！"));
    const bool yes = co_await asking;
    if (!self || !yes) co_return;
    auto phrase = askDebtPassPhrase(this);
    const bool passed = co_await phrase;
    if (!self || !passed) co_return;
  }
  auto paying = customerPay(form, expense, receipt, due, *real);
  co_await paying;
}

QCoro::Task<> GoodsSellingPage::customerPay(Json form, Json expense, Json receipt, Money due, Money real) {
  QPointer<GoodsSellingPage> self(this);
  const Money balance = customer->getTotalMoney();
  const bool canRecharge = goods_sale::rechargeable(*customer);
  const bool debtAllowed = option(ZELKIOption::VIP_ENABLE_DEBT_CONSUME);
  // A balance equal to the real pay is enough. The card is then the only payment and the amounts
  // set in save() stay as they are.
  if (balance >= real) {
    form["customerid"] = customer->id.value_or(0);
    expense["majorPaymentId"] = kMemberCard;
    receipt["preConsumeRemainSum"] = balance.toYuan();
    auto asking = showPassword(form, expense, receipt, due, real);
    co_await asking;
    co_return;
  }
  // With a real pay of 100 and a balance of 60 the shortfall is 40, and the three choices below
  // are ways to deal with it.
  const Money shortfall = real - balance;
  const ShortBalanceOffer offer = goods_sale::shortBalanceOffer(canRecharge, debtAllowed);
  auto choosing = Utils::showConfirmDialogWithMoreBtnsAwait(this, offer.message, offer.buttons);
  const int at = co_await choosing;
  // The buttons match offer.choices by position. A closed question gives an index outside the list
  // and ends the settlement.
  if (!self || at < 0 || at >= offer.choices.size()) co_return;
  switch (offer.choices[at]) {
    case ShortBalanceChoice::Recharge: {
      const CustomerEntity member = *customer;
      // Recharging ends this settlement. The returned member replaces the old one and the user has
      // to press settle again, with the new balance.
      pushRouteResult(
          this, ChargeActivityAddRoute{.customerId = member.id.value_or(0), .tag = 1},
          [this, member](const QVariant& r) {
            if (r.metaType() != QMetaType::fromType<CustomerEntity>()) return;
            Toast::show(QStringLiteral("充值成功"));
            CustomerEntity charged = r.value<CustomerEntity>();
            // Name and grade are carried over from the member chosen before. With the grade
            // unchanged the lines keep their prices, so getPrice() alone is enough.
            charged.name = member.name;
            charged.grade = member.grade;
            customer = charged;
            getPrice();
          });
      co_return;
    }
    case ShortBalanceChoice::MakeUp: {
      receipt["realPay"] = 0;
      receipt["majorPayment"] = 0;
      receipt["preConsumeRemainSum"] = 0;
      PaymentSelectOptions o;
      // Debt appears among the make-up payments only if the store allows it.
      o.hasOwConsume = debtAllowed;
      // The payment dialog answers through a callback after this coroutine has ended, so form,
      // expense and receipt are captured as copies for makeUp().
      DialogSelectUtils::showPaymentSelectDialog(
          this,
          [this, form, expense, receipt, due, real, balance, shortfall](std::optional<PaymentEntity> p) {
            if (p) whileOpen(this, makeUp(form, expense, receipt, due, real, balance, shortfall, *p));
          },
          o);
      co_return;
    }
    case ShortBalanceChoice::Debt: {
      receipt["realPay"] = 0;
      receipt["majorPayment"] = 0;
      receipt["preConsumeRemainSum"] = 0;
      secondaryPayment = ObjectItemEntity(kPointsExchange, QStringLiteral("欠费结账"), QString());
      receipt["secondaryPayment"] = 0;
      auto settling = settleMember(form, expense, receipt, due, real, balance, shortfall);
      co_await settling;
      co_return;
    }
  }
}

QCoro::Task<> GoodsSellingPage::makeUp(Json form, Json expense, Json receipt, Money due, Money real, Money balance,
                                       Money shortfall, PaymentEntity chosen) {
  // save() and its guard have ended by the time a payment is chosen, so this step takes a guard of
  // its own and checks again that no other settlement runs and a member is still there.
  if (saving_.running() || !customer) co_return;
  auto done = saving_.start(this, [this] { redraw(); });
  const qint64 id = chosen.id.value_or(0);
  if (id == kPointsExchange) {
    secondaryPayment = ObjectItemEntity(kPointsExchange, QStringLiteral("欠费结账"), QString());
    receipt["secondaryPayment"] = 0;
  } else {
    const QString label = goods_sale::payLabel(chosen.name.value_or(QString()));
    // This text is used later by settle() in the question; the receipt gets the label without the
    // prefix.
    secondaryPayment = ObjectItemEntity(id, QStringLiteral("补差价") + label, QString());
    receipt["secondaryPayment"] = id;
    receipt["secondaryPaymentName"] = label.toStdString();
  }
  auto settling = settleMember(form, expense, receipt, due, real, balance, shortfall);
  co_await settling;
}

QCoro::Task<> GoodsSellingPage::settleMember(Json form, Json expense, Json receipt, Money due, Money real,
                                             Money balance, Money shortfall) {
  form["customerid"] = customer->id.value_or(0);
  expense["majorPaymentId"] = kMemberCard;
  // Debt is not a payment of its own for the server form, so its id is replaced by 0, the value
  // for no second payment.
  const qint64 second = secondaryPayment.id.value_or(0) == kPointsExchange ? 0 : secondaryPayment.id.value_or(0);
  expense["secondaryPaymentId"] = second;
  // On debt the whole real pay stays on the card: 100 against a balance of 60 is sent as 100 on
  // the card and 0 beside it. With a make-up payment the same sale is sent as 60 and 40.
  if (second == 0) {
    expense["secondaryPaymentValue"] = 0;
  } else {
    expense["majorPaymentValue"] = balance.toYuan();
    expense["secondaryPaymentValue"] = shortfall.toYuan();
    receipt["secondaryPayment"] = second;
    receipt["secondaryPaymentValue"] = shortfall.toYuan();
  }
  auto asking = showPassword(form, expense, receipt, due, real);
  co_await asking;
}

// Stands between the choice of payment and the final question, so a wrong password ends the
// settlement before settle() is reached.
QCoro::Task<> GoodsSellingPage::showPassword(Json form, Json expense, Json receipt, Money due, Money real) {
  auto asked = cardPassword(QStringLiteral("确认结账"), true);
  const std::optional<QString> digest = co_await asked;
  if (!digest) co_return;  // wrong, or the page closed
  auto settling = settle(form, expense, receipt, due, real, digest);
  co_await settling;
}

// The last step for walk-ins and members alike. It completes the expense with the lines, asks once
// more, sends the sale and then deals with stock, voice, receipt and notice. Nothing has been sent
// before the sell() call.
QCoro::Task<> GoodsSellingPage::settle(Json form, Json expense, Json receipt, Money due, Money real,
                                       std::optional<QString> digest) {
  QPointer<GoodsSellingPage> self(this);
  const bool byRealPay = StoreOptionUtils::getOptionStringByKey(QStringLiteral("goods_deduct_real_pay"),
                                                                QStringLiteral("false")) == QStringLiteral("true");
  // due, real and byRealPay are passed along because the lines sent to the server may be valued by
  // the real pay rather than by the price.
  expense["supplyExpenses"] = goods_sale::saleLines(lines, due, real, byRealPay);
  const std::optional<CustomerEntity> member = customer;
  QString question;
  if (!member) {
    question = QStringLiteral("应收") + money(due) + QStringLiteral("，实收") + money(real) + QStringLiteral("，") +
               goods_sale::payLabel(payment.name.value_or(QString())) + QStringLiteral("，确认要结账吗？");
  } else {
    // Read back from the expense because settleMember() may have split the amount. For 60 on the
    // card and 40 in addition the question names both parts; a second part of 0 is left out.
    const Money major = Money::fromJson(expense["majorPaymentValue"], "majorPaymentValue").value_or(Money());
    const Money second =
        Money::fromJson(expense["secondaryPaymentValue"], "secondaryPaymentValue").value_or(Money());
    QString pay = QStringLiteral("会员卡支付") + money(major);
    if (second.fen() > 0)
      pay += QStringLiteral("，") + goods_sale::payLabel(secondaryPayment.getItem()) + money(second);
    question = QStringLiteral("应收") + money(due) + QStringLiteral("，实收") + money(real) + QStringLiteral("，") +
               pay + QStringLiteral("，确认要结账吗？");
  }
  auto asking = Utils::showConfirmDialogAwait(this, member ? QStringLiteral("温馨提示") : QStringLiteral("确认结账"),
                                              question);
  const bool yes = co_await asking;
  if (!self || !yes) co_return;
  if (member) {
    // An empty digest is left out of the form, as in settlePoints().
    if (digest && !digest->isEmpty()) form["password"] = digest->toStdString();
    form["sendWx"] = false;
  }
  // Copied before sending, so that the stock drops by the lines of this sale whatever happens to
  // the page during the wait.
  const QList<SupplyExpenseEntity> sold = lines;
  Json answer;
  auto selling = sell(form, expense, member ? member->id.value_or(0) : 0, &answer);
  const bool ok = co_await selling;
  if (!ok) co_return;
  // Accepted: the stock, the voice and the receipt follow whatever the page does.
  lowerStock(sold);
  if (!member) {
    announceDetached(real.toYuan(), std::nullopt, false);
    if (self) {
      auto tip = Utils::showTipDialogAwait(
          this, QStringLiteral("恭喜您结账成功！应收") + money(due) + QStringLiteral("，实收") + money(real));
      co_await tip;
    }
    // Works from the receipt held by this coroutine, so a walk-in's receipt is printed without a
    // question, also after the page has closed.
    printDetached(QStringLiteral("consume"), receipt);
    if (self) NavigatorUtils::goBack(self);
    co_return;
  }
  // Balance and debt come from the server's answer. A missing field is read as 0.0 and so as zero.
  const Money after = Money::fromJson(answer.value("moneyAfterConsume", Json(0.0)), "moneyAfterConsume").value_or(Money());
  const Money debt = Money::fromJson(answer.value("debt", Json(0.0)), "debt").value_or(Money());
  const qint64 saleId = answer.value("id", qint64(0));
  // Stays false if the page is already gone, since nobody can be asked; a member's receipt is then
  // not printed.
  bool printIt = false;
  if (self) {
    auto asking2 = Utils::showConfirmDialogAwait(
        this, kAppTitle,
        QStringLiteral("恭喜您结账成功！客户本次消费") + money(real) + QStringLiteral("，卡内余额") + money(after));
    printIt = co_await asking2;
  }
  CustomerEntity spoken;
  // The spoken balance is worked out here from the balance before the sale: 100 less 30 gives 70.
  // The dialog and the receipt use the server's figure instead.
  spoken.money = member->getTotalMoney() - real;
  announceDetached(real.toYuan(), spoken, false);
  if (printIt) {
    // Replaces the payment name set in save(), because the member paid by card. The member's data
    // is added only now, when the receipt is wanted.
    receipt["majorPaymentName"] = "会员卡支付";
    receipt["name"] = member->name.toStdString();
    receipt["cardNumber"] = member->serial.toStdString();
    receipt["cardType"] = (member->grade ? member->grade->item.value_or(QString()) : QString()).toStdString();
    receipt["validate"] = member->getVdateDesc().toStdString();
    receipt["remainSum"] = after.toYuan();
    receipt["debt"] = debt.toYuan();
    printDetached(receipt.value("points", qint64(0)) < 1 ? QStringLiteral("customerConsume") : QStringLiteral("points"),
                  receipt);
  }
  // The notice and the return need the page; stock, voice and a wanted receipt have been dealt
  // with by now.
  if (!self) co_return;
  NoticeKind notice;
  auto noticing = sellingPresenter()->sendSmsOrWx(this, 1, saleId, member, notice);
  co_await noticing;
  if (self) NavigatorUtils::goBack(self);
}

// ---- the points exchange page ----

GoodsPointsExchangePage1::GoodsPointsExchangePage1(PointsExchange2Route route, QWidget* parent)
    : GoodsLinesPage(parent), routeMember_(std::move(route.member)) {
  setObjectName(QStringLiteral("GoodsPointsExchangePage1"));
}

void GoodsPointsExchangePage1::initState() {
  // The points field is created before redraw(), which builds a row around it, and rowsHost() has
  // to run before redraw() as well.
  BasePage::initState();
  points_ = new TextEditController(
      QStringLiteral("points"), QStringLiteral("所需积分"),
      {.enabled = false, .keyboardType = KeyboardType::number, .maxLength = 6, .text = QStringLiteral("0")}, this);
  QWidget* outer = rowsHost();
  auto* settle = new MyButton(StringEx::withCtrlS(QStringLiteral("结账")));
  settle->setMinWidth(MyButton::kFullWidth);
  settle->setOnPressed([this] {
    keyCtrlS2SaveData();
  });
  MyAppBar::Options bo;
  bo.title = QStringLiteral("商品积分兑换");
  auto* scroll = new MyScrollView({outer}, QMargins(), Qt::AlignLeft, settle);
  BaseScaffold::Options so;
  so.appBar = new MyAppBar(std::move(bo));
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(new BaseScaffold(scroll, so));
  redraw();
}

void GoodsPointsExchangePage1::chooseMember(const CustomerEntity& member) {
  customer = member;
  routeMember_ = member;
  // Comes before linesChanged(), which sums the points of the lines; in the other order the total
  // would still show the former card type.
  repriceAllPoints();
  QString text = member.name + QStringLiteral("，");
  if (member.grade) text += member.grade->name.value_or(QString()) + QStringLiteral("，");
  text += QStringLiteral("余额：") + money(member.getTotalMoney()) + QStringLiteral("，积分") +
          QString::number(member.points.value_or(0)) + QStringLiteral("，有效期：") + member.getVdateDesc();
  customerText = text;
  linesChanged();
}

void GoodsPointsExchangePage1::linesChanged() {
  // The total is derived from the lines on each change, so an empty list shows 0.
  points_->setText(QString::number(goods_sale::pointsDue(lines)));
  redraw();
}

void GoodsPointsExchangePage1::redraw() {
  if (!rows_) return;
  KeyedRows& rows = *rows_;
  rows.row<ClickItem>(QStringLiteral("member"), [this] {
        return new ClickItem(QStringLiteral("选择会员"), QString(), [this] {
          pickMember(routeText(
              CustomerMainRoute{.selectType = 1, .notOnceCard = true, .consume = true, .removeOnceCard = true}));
        });
      })->setContent(customerText);
  lineRows(rows);
  rows.row<TextFieldItem>(QStringLiteral("points"), [this] { return new TextFieldItem(points_); });
  remarkRow(rows);
  rows.place();
}

void GoodsPointsExchangePage1::keyCtrlS2SaveData() {
  if (saving_.running() || !mounted()) return;
  whileOpen(this, save());
}

QCoro::Task<> GoodsPointsExchangePage1::save() {
  if (saving_.running()) co_return;
  QPointer<GoodsPointsExchangePage1> self(this);
  // The callback is empty because nothing drawn by redraw() on this page depends on saving_;
  // keyCtrlS2SaveData() asks it directly.
  auto done = saving_.start(this, [] {});
  // Required points, member and receipt are taken before settling, because after a success the
  // lines are cleared and the field goes back to 0.
  const qint64 required = wholeOf(points_);
  const std::optional<CustomerEntity> member = customer;
  Json receipt = startReceipt(lines);
  Json answer;
  auto settling = settlePoints(false, &answer);
  const bool ok = co_await settling;
  if (!ok) co_return;
  lowerStock(lines);
  // settlePoints() returns true only with a member chosen, so member holds a value here. With 500
  // points and 120 required, 380 are left; the figure is worked out here, not read from the
  // answer.
  const qint64 left = member->points.value_or(0) - required;
  receipt["name"] = member->name.toStdString();
  receipt["cardNumber"] = member->serial.toStdString();
  receipt["cardType"] = (member->grade ? member->grade->item.value_or(QString()) : QString()).toStdString();
  receipt["points"] = required;
  // A closed page needs no new totals, tip or notice, but the receipt is still printed.
  if (!self) {
    printDetached(QStringLiteral("points"), receipt);
    co_return;
  }
  // The exchange is done: the lines go and the member's points drop.
  lines.clear();
  lastLine.reset();
  // The page stays open for another exchange, and settlePoints() checks against this balance, so
  // it has to drop now.
  if (customer) customer->points = left;
  routeMember_.points = left;
  linesChanged();
  auto tip = Utils::showTipDialogAwait(this, QStringLiteral("恭喜您，积分消费成功！客户本次消费") +
                                                 QString::number(required) + QStringLiteral("积分，剩余") +
                                                 QString::number(left) + QStringLiteral("积分"));
  co_await tip;
  if (self) {
    NoticeKind notice;
    auto noticing = sellingPresenter()->sendSmsOrWx(this, 1, answer.value("id", qint64(0)), member, notice);
    co_await noticing;
  }
  // Printing starts after the tip and the notice are done, and also if the page was closed during
  // the tip.
  printDetached(QStringLiteral("points"), receipt);
}

// ---- the member list of a points exchange ----

void GoodsPointsExPresenter::search(const QString& text) {
  // The text may match any one of the five fields. An empty or blank text clears the criterion,
  // and the list starts again from page 1 without a filter.
  const QString t = text.trimmed();
  criteria = t.isEmpty() ? QString()
                         : CriterionUtils::ors({CriterionUtils::like(QStringLiteral("name"), t),
                                                CriterionUtils::like(QStringLiteral("tel"), t),
                                                CriterionUtils::like(QStringLiteral("pinyin"), t),
                                                CriterionUtils::like(QStringLiteral("py"), t),
                                                CriterionUtils::like(QStringLiteral("serial"), t)});
  requestData(1);
}

GoodPointsExchangePage::GoodPointsExchangePage(PointsExchangeRoute route, QWidget* parent)
    : BaseMainPageState(parent), goodsSelling_(route.goodsSelling) {
  setObjectName(QStringLiteral("GoodPointsExchangePage"));
}

void GoodPointsExchangePage::initState() {
  BaseMainPageState::initState();
  for (const StoreOption& o : GlobalInfo::bossOptions)
    if (o.key == QStringLiteral("search_customer_mode"))
      exactMode = o.value.value_or(QString()).trimmed() == QStringLiteral("true");
}

QString GoodPointsExchangePage::searchTitle() const {
  return QStringLiteral("请输入会员的卡号或姓名或姓名首字母或电话号码，当前查询模式：") +
         (exactMode ? QStringLiteral("精确查询") : QStringLiteral("模糊查询"));
}

void GoodPointsExchangePage::onSearch() {
  InputDialogOptions o;
  o.hintText = QStringLiteral("请输入");
  o.min = 0;
  Utils::showInputDialog(
      this,
      [this](const QString& text) {
        if (auto* p = presenterAs<GoodsPointsExPresenter>()) p->search(text);
      },
      searchTitle(), o);
}

QWidget* GoodPointsExchangePage::createBuildItem(int index) { return listRow(this, index); }

void GoodPointsExchangePage::onTapEdit(const CustomerEntity& member, int index) {
  Q_UNUSED(index);
  // choose() takes the member by value, so its copy survives a reload of the list while the
  // question is open.
  whileOpen(this, choose(member));
}

QCoro::Task<> GoodPointsExchangePage::choose(CustomerEntity member) {
  QPointer<GoodPointsExchangePage> self(this);  // a decline still leaves the page
  const Money owed = member.owConsume.value_or(Money());
  // The reminder comes only when the list was opened for selling goods and the member owes more
  // than zero; otherwise the member is returned at once.
  if (goodsSelling_ && owed.fen() > 0) {
    auto asking = Utils::showConfirmDialogAwait(this, kAppTitle,
                                                QStringLiteral("欠款提醒：该会员存在消费欠款") + money(owed) +
                                                    QStringLiteral("，是否立即充值？"));
    const bool yes = co_await asking;
    if (!self) co_return;
    if (yes) {
      // Going to recharge leaves this list open and returns no member, so the user has to tap the
      // member again afterwards.
      pushRouteResult(this, ChargeActivityAddRoute{.customerId = member.id.value_or(0), .tag = 1}, {});
      co_return;
    }
  }
  NavigatorUtils::goBackWithParams(this, QVariant::fromValue(member));
}

}  // namespace tallora
