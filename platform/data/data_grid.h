#pragma once
// A data-aware grid: a table view over one DataSet through DataSetModel. The grid and the code
// share the data set's current record: moving in the grid moves the data set, and the code
// moving the data set moves the grid.
//
// Where it differs from what a Qt user would expect:
// - Model columns are the data set's visible fields only: after setFieldVisible("ID", false)
//   column 0 is the first field after ID: the windows number grid columns over what they show.
//   QTableView::setColumnWidth / setColumnHidden then take these numbers.
// - A cell edit of a stored row is written to the database at once (Edit, set field, Post).
// - A new row (navigator insert, or the code calling Insert on the data set) is shown as an
//   extra last row that lives only in the data set until it is posted: by Post, by moving to
//   another row, or by the code. So an entry button can still check it and refuse it.
// - A refused write or an unreadable number shows in the error box (runHandler); the cell
//   keeps the stored value.
// - Re-reading the data set with the same fields (Refresh, or the same statement re-opened)
//   keeps column widths, hidden columns and titles; other fields rebuild the columns.
#include <QAbstractTableModel>
#include <QHash>
#include <QPointer>
#include <QTableView>
#include <QVector>

namespace zvk {

class DataSet;

class DataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DataSetModel(QObject* parent = nullptr);

    void setDataSet(DataSet* dataSet);
    DataSet* dataSet() const { return dataSet_; }

    // A hidden field has no column.
    void setFieldVisible(const QString& field, bool visible);
    bool isFieldVisible(const QString& field) const;
    // Title of a column; the field name unless set. Kept by field name across re-reads.
    void setColumnTitle(int column, const QString& title);
    QString columnTitle(int column) const;
    // Field name shown in a column; empty when there is none.
    QString fieldName(int column) const;
    // Index of the field's column, or -1 when it is hidden or absent.
    int columnOfField(const QString& field) const;
    // Row of the data set's pending new record, or -1.
    int pendingRow() const { return pendingShown_ ? shownRows_ - 1 : -1; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    void rebuild();
    void onReset();
    void onAboutToInsertRow(int row);
    void onRowInserted(int row);
    void onAboutToRemoveRow(int row);
    void onRowRemoved(int row);
    void onRowChanged(int row);
    void onStateChanged();
    QVector<int> visibleFields() const;
    bool isBufferRow(int row) const;

    QPointer<DataSet> dataSet_;
    QStringList hiddenFields_;             // lower-case names
    QHash<QString, QString> titles_;       // lower-case field name -> title
    QVector<int> columns_;                 // column -> field index of the data set
    QStringList columnFields_;             // field names of columns_, to tell a re-read apart
    int shownRows_ = 0;                    // rows the views know, the pending row included
    bool pendingShown_ = false;
    bool convertingPending_ = false;
};

class DataGrid : public QTableView {
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr);

    void setDataSet(DataSet* dataSet);
    DataSet* dataSet() const;
    DataSetModel* dataModel() const { return model_; }

    // Shorthands for the model's settings.
    void setFieldVisible(const QString& field, bool visible) { model_->setFieldVisible(field, visible); }
    void setColumnTitle(int column, const QString& title) { model_->setColumnTitle(column, title); }
    QString columnTitle(int column) const { return model_->columnTitle(column); }

    // A read-only grid shows the rows and moves the current record only.
    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return readOnly_; }

    // Gives every column the width of its header and cells, up to kWidestColumn;
    // a text still longer shows in full as the cell's tooltip. Done by itself after the rows or
    // the widths change.
    void fitColumnsToContent();
    static constexpr int kWidestColumn = 360;

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    bool viewportEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void followDataSet();
    void fitColumnsSoon();

    DataSetModel* model_;
    QList<QMetaObject::Connection> connections_;
    bool readOnly_ = false;
    bool syncing_ = false;
    bool fitPending_ = false;
};

}  // namespace zvk
