#include "ui/pages/common_view/multiple_select_page.h"

#include <QListView>
#include <QVBoxLayout>

#include "ui/framework/base_presenter.h"
#include "core/eventbus/event_bus.h"
#include "core/eventbus/events.h"
#include "ui/widgets/base_scaffold.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/text_edit_controller.h"
#include "ui/widgets/text_field_item.h"

namespace tallora {

// ---- model ----

MultipleSelectModel::MultipleSelectModel(QList<ObjectItemEntity> rows, QObject* parent)
    : QAbstractListModel(parent), rows_(std::move(rows)) {
  flags_.reserve(rows_.size());
  shown_.reserve(rows_.size());
  for (int i = 0; i < rows_.size(); ++i) {
    flags_.append(rows_[i].selected());
    shown_.append(i);
  }
}

int MultipleSelectModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(shown_.size());
}

const ObjectItemEntity* MultipleSelectModel::shownRow(int shown) const {
  if (shown < 0 || shown >= shown_.size()) return nullptr;
  return &rows_[shown_[shown]];
}

QVariant MultipleSelectModel::data(const QModelIndex& index, int role) const {
  const ObjectItemEntity* r = shownRow(index.row());
  if (!r) return {};
  const int i = shown_[index.row()];
  switch (role) {
    case Qt::DisplayRole: {
      const QString second = r->description.value_or(QString());
      return second.isEmpty() ? r->item.value_or(QString()) : QString(r->item.value_or(QString()) + QStringLiteral("  ") + second);
    }
    case Qt::AccessibleTextRole:
      return QString(r->item.value_or(QString()) + QLatin1Char(' ') + r->description.value_or(QString()));
    case Qt::CheckStateRole:
      return flags_[i] ? Qt::Checked : Qt::Unchecked;
    default:
      return {};
  }
}

bool MultipleSelectModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::CheckStateRole || !shownRow(index.row())) return false;
  flags_[shown_[index.row()]] = value.toInt() == Qt::Checked;
  Q_EMIT dataChanged(index, index, {Qt::CheckStateRole});
  Q_EMIT selectionChanged();
  return true;
}

Qt::ItemFlags MultipleSelectModel::flags(const QModelIndex& index) const {
  if (!shownRow(index.row())) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
}

void MultipleSelectModel::search(const QString& text) {
  beginResetModel();
  shown_.clear();
  for (int i = 0; i < rows_.size(); ++i)
    if (text.isEmpty() || rows_[i].item.value_or(QString()).contains(text, Qt::CaseSensitive)) shown_.append(i);
  endResetModel();
}

void MultipleSelectModel::showAll() { search(QString()); }

bool MultipleSelectModel::allSelected() const {
  return std::all_of(flags_.cbegin(), flags_.cend(), [](bool f) { return f; });
}

void MultipleSelectModel::setAll(bool selected) {
  for (bool& f : flags_) f = selected;
  if (!shown_.isEmpty()) Q_EMIT dataChanged(index(0), index(static_cast<int>(shown_.size()) - 1), {Qt::CheckStateRole});
  Q_EMIT selectionChanged();
}

QList<ObjectItemEntity> MultipleSelectModel::result() const {
  QList<ObjectItemEntity> out = rows_;
  for (int i = 0; i < out.size(); ++i) out[i].entity = bool(flags_[i]);
  return out;
}

void MultipleSelectModel::toggle(int shown) {
  if (!shownRow(shown)) return;
  setData(index(shown), flags_[shown_[shown]] ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

// ---- page ----

MultipleSelectPage::MultipleSelectPage(MultipleSelectRoute route, QWidget* parent)
    : BasePage(parent), model_(new MultipleSelectModel(route.args.items, this)) {
  const MultipleSelectPageArgumentsData& args = route.args;
  MyAppBar::Options bar;
  bar.title = args.title;
  bar.actionName = QStringLiteral("全选");
  bar.onPressed = [this] { onSelectAll(); };

  TextEditController::Options fo;
  fo.hintText = QStringLiteral("请输入电话号码");
  fo.focusNode = new FocusNode(this);
  search_ = new TextEditController(QStringLiteral("search"), QStringLiteral("搜索"), fo, this);
  TextFieldItem::Options io;
  io.onChanged = [this](const QString& text) { model_->search(text); };
  searchRow_ = new TextFieldItem(search_, io);

  list_ = new QListView();
  list_->setModel(model_);
  list_->setUniformItemSizes(true);
  list_->setAccessibleName(args.title);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);

  auto* body = new QWidget();
  auto* bl = new QVBoxLayout(body);
  bl->setContentsMargins(0, 0, 0, 0);
  bl->addWidget(searchRow_);
  bl->addWidget(list_, 1);
  BaseScaffold::Options so;
  so.appBar = new MyAppBar(std::move(bar));
  action_ = so.appBar->actionButton();
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(new BaseScaffold(body, so));

  connect(model_, &MultipleSelectModel::selectionChanged, this, [this] { refreshAction(); });
  refreshAction();
}

MultipleSelectPage::~MultipleSelectPage() { fireOnce(); }

void MultipleSelectPage::refreshAction() {
  action_->setText(model_->allSelected() ? QStringLiteral("取消全选") : QStringLiteral("全选"));
}

void MultipleSelectPage::onSelectAll() {
  model_->setAll(!model_->allSelected());
  // Every row shows again, also while the search still holds a text.
  model_->showAll();
}

QList<ObjectItemEntity> MultipleSelectPage::result() const { return model_->result(); }

void MultipleSelectPage::fireOnce() {
  if (fired_) return;
  fired_ = true;
  EventBus::instance().publish(CustomerMassSmsSelectEvent{result()});
}

void MultipleSelectPage::dispose() {
  search_->dispose();
  fireOnce();
  BasePage::dispose();
}

}  // namespace tallora
