/*
 * Shows a DataSet in a Qt table view. DataSetModel turns the data set's reset, insert, remove,
 * change and state signals into model resets and row notices, and keeps shownRows_ equal to the
 * rows the views know. The data set's pending insert is shown as one extra last row, and the
 * current Edit row is read from the edit buffer. DataGrid keeps its current cell and the data
 * set's current record together in both directions, with syncing_ stopping each move from echoing
 * back. After any change the model reports, column widths are fitted once per event-loop turn.
 */
#include "platform/data/data_grid.h"

#include "platform/data/dataset.h"
#include "platform/ui/ui_service.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QLocale>
#include <QTimer>
#include <QToolTip>

#include <algorithm>

namespace zvk {

// ---------------------------------------------------------------- DataSetModel

DataSetModel::DataSetModel(QObject* parent) : QAbstractTableModel(parent) {}

void DataSetModel::setDataSet(DataSet* dataSet)
{
    if (dataSet_ == dataSet)
        return;
    // Every connection from the previous data set to this model is dropped, so its late signals
    // cannot change the new rows.
    if (dataSet_)
        disconnect(dataSet_, nullptr, this, nullptr);
    beginResetModel();
    dataSet_ = dataSet;
    rebuild();
    endResetModel();
    if (!dataSet_)
        return;
    connect(dataSet_, &DataSet::dataReset, this, &DataSetModel::onReset);
    connect(dataSet_, &DataSet::aboutToInsertRow, this, &DataSetModel::onAboutToInsertRow);
    connect(dataSet_, &DataSet::rowInserted, this, &DataSetModel::onRowInserted);
    connect(dataSet_, &DataSet::aboutToRemoveRow, this, &DataSetModel::onAboutToRemoveRow);
    connect(dataSet_, &DataSet::rowRemoved, this, &DataSetModel::onRowRemoved);
    connect(dataSet_, &DataSet::rowChanged, this, &DataSetModel::onRowChanged);
    connect(dataSet_, &DataSet::stateChanged, this, &DataSetModel::onStateChanged);
    // QPointer reads null once the data set is being destroyed, so the rebuild leaves no columns
    // and no rows.
    connect(dataSet_, &QObject::destroyed, this, [this] {
        beginResetModel();
        rebuild();
        endResetModel();
    });
}

// Gives data set field indexes in order, skipping hidden names compared lower-cased; fields ID,
// Name and Sum with "id" hidden give [1, 2], so column 0 shows field 1.
QVector<int> DataSetModel::visibleFields() const
{
    QVector<int> out;
    if (!dataSet_)
        return out;
    const QStringList names = dataSet_->fieldNames();
    for (int i = 0; i < names.size(); ++i)
        if (!hiddenFields_.contains(names[i].toLower()))
            out.append(i);
    return out;
}

void DataSetModel::rebuild()
{
    columns_ = visibleFields();
    columnFields_.clear();
    for (int f : columns_)
        columnFields_.append(dataSet_->fieldNames().at(f));
    // The pending row counts as one row after the stored ones: 5 records in Insert state give
    // shownRows_ 6 and pendingRow() 5.
    pendingShown_ = dataSet_ && dataSet_->state() == DataSet::State::Insert;
    convertingPending_ = false;
    shownRows_ = dataSet_ ? dataSet_->RecordCount() + (pendingShown_ ? 1 : 0) : 0;
}

void DataSetModel::onReset()
{
    const QVector<int> fields = visibleFields();
    QStringList names;
    for (int f : fields)
        names.append(dataSet_->fieldNames().at(f));
    // Other fields, or no visible field at all, rebuild the columns with a full reset.
    if (names != columnFields_ || names.isEmpty()) {
        beginResetModel();
        rebuild();
        endResetModel();
        return;
    }
    // The same fields with other rows: tell the views about the row count only, so that they
    // keep their column widths, hidden columns and scroll position.
    const bool pending = dataSet_->state() == DataSet::State::Insert;
    const int rows = dataSet_->RecordCount() + (pending ? 1 : 0);
    // Only the difference in row count is reported: 10 shown rows and 7 now remove rows 7 to 9.
    // All remaining cells are then marked changed, because their values may differ.
    if (rows < shownRows_) {
        beginRemoveRows(QModelIndex(), rows, shownRows_ - 1);
        shownRows_ = rows;
        endRemoveRows();
    } else if (rows > shownRows_) {
        beginInsertRows(QModelIndex(), shownRows_, rows - 1);
        shownRows_ = rows;
        endInsertRows();
    }
    pendingShown_ = pending;
    if (shownRows_ > 0 && !columns_.isEmpty())
        emit dataChanged(index(0, 0), index(shownRows_ - 1, int(columns_.size()) - 1));
}

void DataSetModel::onAboutToInsertRow(int row)
{
    // Posting the pending row inserts a stored record at the index the pending row already holds.
    // The row count therefore stays, and only the conversion is noted.
    if (pendingShown_ && row == shownRows_ - 1) {
        // The pending row is being posted: it stays where it is shown.
        convertingPending_ = true;
        return;
    }
    beginInsertRows(QModelIndex(), row, row);
}

void DataSetModel::onRowInserted(int row)
{
    // The conversion ends with the rowInserted signal: the last row is now a stored record, and
    // only its cells are redrawn.
    if (convertingPending_) {
        convertingPending_ = false;
        pendingShown_ = false;
        onRowChanged(row);
        return;
    }
    ++shownRows_;
    endInsertRows();
}

// Each begin here is closed by onRowRemoved, and shownRows_ changes between the two calls as Qt
// requires.
void DataSetModel::onAboutToRemoveRow(int row) { beginRemoveRows(QModelIndex(), row, row); }

void DataSetModel::onRowRemoved(int) 
{
    --shownRows_;
    endRemoveRows();
}

void DataSetModel::onRowChanged(int row)
{
    if (row >= 0 && row < shownRows_ && !columns_.isEmpty())
        emit dataChanged(index(row, 0), index(row, int(columns_.size()) - 1));
}

// Entering Insert appends the pending row, and leaving Insert without a post removes it. Staying
// in Insert only redraws the pending row. In every case the current record's row is redrawn,
// because an edit buffer may have started or ended on it.
void DataSetModel::onStateChanged()
{
    const bool pending = dataSet_->state() == DataSet::State::Insert;
    if (pending && !pendingShown_) {
        beginInsertRows(QModelIndex(), shownRows_, shownRows_);
        ++shownRows_;
        pendingShown_ = true;
        endInsertRows();
    } else if (!pending && pendingShown_) {
        beginRemoveRows(QModelIndex(), shownRows_ - 1, shownRows_ - 1);
        --shownRows_;
        pendingShown_ = false;
        endRemoveRows();
    } else if (pending) {
        onRowChanged(shownRows_ - 1);  // a fresh pending row
    }
    // An edit buffer started or ended on the current row.
    onRowChanged(dataSet_->RecNo() - 1);
}

void DataSetModel::setFieldVisible(const QString& field, bool visible)
{
    const QString key = field.toLower();
    // Nothing changes when the field already has that visibility. Otherwise every column after it
    // shifts, which needs a full reset.
    if (visible == !hiddenFields_.contains(key))
        return;
    if (visible)
        hiddenFields_.removeAll(key);
    else
        hiddenFields_.append(key);
    beginResetModel();
    rebuild();
    endResetModel();
}

bool DataSetModel::isFieldVisible(const QString& field) const { return !hiddenFields_.contains(field.toLower()); }

QString DataSetModel::fieldName(int column) const
{
    return column >= 0 && column < columnFields_.size() ? columnFields_[column] : QString();
}

int DataSetModel::columnOfField(const QString& field) const
{
    for (int c = 0; c < columnFields_.size(); ++c)
        if (columnFields_[c].compare(field, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

void DataSetModel::setColumnTitle(int column, const QString& title)
{
    const QString field = fieldName(column);
    if (field.isEmpty())
        return;
    // Titles are kept by lower-cased field name rather than by column, so they follow their field
    // when other fields are hidden or the rows are read again.
    titles_.insert(field.toLower(), title);
    emit headerDataChanged(Qt::Horizontal, column, column);
}

QString DataSetModel::columnTitle(int column) const
{
    const QString field = fieldName(column);
    // Without a set title the field name is shown; a column out of range gives an empty string.
    return titles_.value(field.toLower(), field);
}

int DataSetModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : shownRows_; }

int DataSetModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(columns_.size()); }

// The pending row, while not being posted, and the current record in Edit state show the data
// set's edit buffer instead of the stored row. RecNo is 1-based: RecNo 3 is row 2.
bool DataSetModel::isBufferRow(int row) const
{
    if (!dataSet_)
        return false;
    if (pendingShown_ && !convertingPending_ && row == shownRows_ - 1)
        return true;
    return dataSet_->state() == DataSet::State::Edit && row == dataSet_->RecNo() - 1;
}

QVariant DataSetModel::data(const QModelIndex& index, int role) const
{
    if (!dataSet_ || !index.isValid() || index.column() >= columns_.size())
        return {};
    const int field = columns_[index.column()];
    const bool buffer = isBufferRow(index.row());
    const QVariant value = buffer ? dataSet_->fieldValue(columnFields_[index.column()])
                                  : dataSet_->value(index.row(), field);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return buffer ? dataSet_->asString(columnFields_[index.column()]) : dataSet_->text(index.row(), field);
    case Qt::TextAlignmentRole: {
        const int type = value.typeId();
        // Only these three numeric types align right; every other value, strings included, aligns
        // left.
        const bool number = type == QMetaType::Double || type == QMetaType::Int || type == QMetaType::LongLong;
        return int((number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    default:
        return {};
    }
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return columnTitle(section);
    if (orientation == Qt::Vertical && role == Qt::DisplayRole)
        return section == pendingRow() ? QStringLiteral("*") : QString();
    return {};
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // Editability depends only on the data set; DataGrid::setReadOnly changes the view's edit
    // triggers instead.
    if (dataSet_ && !dataSet_->isReadOnly())
        f |= Qt::ItemIsEditable;
    return f;
}

bool DataSetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !dataSet_ || !index.isValid() || index.column() >= columns_.size())
        return false;
    const QString field = columnFields_[index.column()];
    const int row = index.row();
    // An unchanged text writes nothing, so closing an editor without typing never runs Edit and
    // Post.
    if (data(index, Qt::EditRole) == value)
        return true;
    DataSet* ds = dataSet_;
    // A value typed into the pending row only fills the buffer; the row is written later, by Post
    // or by moving away.
    if (row == pendingRow()) {
        const bool ok = runHandler([&] { ds->setField(field, value); });
        onRowChanged(row);
        return ok;
    }
    // A stored row is made current, edited, set and posted inside one runHandler call, whose false
    // result marks any refusal.
    const bool ok = runHandler([&] {
        if (ds->RecNo() != row + 1)
            ds->setRecNo(row + 1);  // posts or drops a pending row first
        ds->Edit();
        ds->setField(field, value);
        ds->Post();
    });
    // A failed set or post leaves the row in Edit; cancelling it brings back the stored value
    // before the row is redrawn.
    if (!ok && ds->state() == DataSet::State::Edit)
        ds->Cancel();
    onRowChanged(row);
    return ok;
}

// ---------------------------------------------------------------- DataGrid

DataGrid::DataGrid(QWidget* parent) : QTableView(parent), model_(new DataSetModel(this))
{
    setModel(model_);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    // The vertical header is kept narrow; its only text is the pending row's "*".
    verticalHeader()->setFixedWidth(14);
    horizontalHeader()->setHighlightSections(false);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    // A reset, insert or removal can move the view's current cell away from the data set's record,
    // so the grid follows the record again.
    connect(model_, &QAbstractItemModel::modelReset, this, &DataGrid::followDataSet);
    connect(model_, &QAbstractItemModel::rowsInserted, this, &DataGrid::followDataSet);
    connect(model_, &QAbstractItemModel::rowsRemoved, this, &DataGrid::followDataSet);
    connect(model_, &QAbstractItemModel::modelReset, this, &DataGrid::fitColumnsSoon);
    connect(model_, &QAbstractItemModel::rowsInserted, this, &DataGrid::fitColumnsSoon);
    connect(model_, &QAbstractItemModel::dataChanged, this, &DataGrid::fitColumnsSoon);
    connect(model_, &QAbstractItemModel::headerDataChanged, this, &DataGrid::fitColumnsSoon);
    // The windows set the widths they were laid out with; the texts decide them again.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &DataGrid::fitColumnsSoon);
}

void DataGrid::fitColumnsSoon()
{
    // Any number of changes in one event-loop turn lead to a single fit, run by a zero-delay
    // timer.
    if (fitPending_)
        return;
    fitPending_ = true;
    QTimer::singleShot(0, this, [this] { fitColumnsToContent(); });
}

void DataGrid::fitColumnsToContent()
{
    fitPending_ = false;
    QHeaderView* header = horizontalHeader();
    for (int column = 0; column < model_->columnCount(); ++column) {
        if (isColumnHidden(column))
            continue;
        // Takes the wider of the cells' and the header's size hints, capped: hints of 500 and 80
        // give 360.
        const int need = std::max(sizeHintForColumn(column), header->sectionSizeHint(column));
        const int width = std::min(need, kWidestColumn);
        // A stretched or otherwise managed column that is already wide enough is left alone. A
        // narrower one becomes Interactive so its width can be set.
        if (header->sectionResizeMode(column) != QHeaderView::Interactive) {
            if (columnWidth(column) >= width)
                continue;  // a column sharing out the grid's width that gets enough of it
            header->setSectionResizeMode(column, QHeaderView::Interactive);
        }
        // A changed width emits sectionResized, which schedules one more fit; that fit finds the
        // width already set and stops.
        if (columnWidth(column) != width)
            setColumnWidth(column, width);
    }
}

void DataGrid::showEvent(QShowEvent* event)
{
    QTableView::showEvent(event);
    fitColumnsToContent();
    fitColumnsSoon();  // again once the header is polished and laid out with its final font
}

bool DataGrid::viewportEvent(QEvent* event)
{
    // A tooltip appears only over a cell whose text needs more width than its column has. The
    // event is consumed either way.
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = indexAt(help->pos());
        const QString text = index.data().toString();
        if (index.isValid() && sizeHintForIndex(index).width() > columnWidth(index.column()))
            QToolTip::showText(help->globalPos(), text, viewport(), visualRect(index));
        else
            QToolTip::hideText();
        return true;
    }
    return QTableView::viewportEvent(event);
}

void DataGrid::setDataSet(DataSet* dataSet)
{
    // Connections to the previous data set are dropped here, so only the current data set moves
    // the grid.
    for (const auto& c : connections_)
        disconnect(c);
    connections_.clear();
    model_->setDataSet(dataSet);
    if (dataSet) {
        connections_.append(connect(dataSet, &DataSet::currentChanged, this, &DataGrid::followDataSet));
        connections_.append(connect(dataSet, &DataSet::stateChanged, this, &DataGrid::followDataSet));
        // While the rows are read again, the view's current cell moves with removed rows: that
        // is no move of the user's, and the data set's record decides where the grid stands.
        connections_.append(connect(dataSet, &DataSet::aboutToReset, this, [this] { syncing_ = true; }));
        connections_.append(connect(dataSet, &DataSet::dataReset, this, [this] {
            syncing_ = false;
            followDataSet();
        }));
    }
    followDataSet();
}

DataSet* DataGrid::dataSet() const { return model_->dataSet(); }

void DataGrid::setReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    setEditTriggers(readOnly ? QAbstractItemView::NoEditTriggers
                             : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                   QAbstractItemView::AnyKeyPressed);
}

// The grid's current cell follows the data set's current record (or its pending new row).
void DataGrid::followDataSet()
{
    DataSet* ds = dataSet();
    if (!ds || syncing_ || model_->columnCount() == 0)
        return;
    // The pending row comes before the current record, whose 1-based RecNo is turned into a row.
    // An out-of-range row leaves the current cell where it is.
    int row = model_->pendingRow();
    if (row < 0)
        row = ds->RecNo() - 1;
    if (row < 0 || row >= model_->rowCount())
        return;
    // The column the user stood in is kept; column 0 is used when there is no current cell.
    const int column = currentIndex().isValid() ? currentIndex().column() : 0;
    if (currentIndex().row() == row && currentIndex().isValid())
        return;
    // syncing_ stops currentChanged from moving the data set back while the grid follows it.
    syncing_ = true;
    setCurrentIndex(model_->index(row, column));
    syncing_ = false;
}

// The user's move in the grid moves the data set; leaving a pending row posts it.
void DataGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    DataSet* ds = dataSet();
    // Only a change of row moves the data set; a move between cells of the same row does not.
    if (syncing_ || !ds || !current.isValid() || current.row() == previous.row())
        return;
    // The pending row is the data set's current buffer already and has no record number to move
    // to.
    if (current.row() == model_->pendingRow())
        return;
    // Rows are 0-based and record numbers 1-based. Only a stored record, target up to RecordCount,
    // is moved to, inside runHandler so that a refused post is reported.
    const int target = current.row() + 1;
    syncing_ = true;
    runHandler([&] {
        // setRecNo posts (or drops, when nothing was typed) a pending row before it moves.
        if (ds->Active() && target <= ds->RecordCount())
            ds->setRecNo(target);
    });
    syncing_ = false;
    // A refused post keeps the pending row, and the grid goes back to it.
    followDataSet();
}

}  // namespace zvk
