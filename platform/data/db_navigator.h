#pragma once
// A bar of buttons that moves and edits a DataSet: first, prior, next, last, insert, delete,
// edit, post, cancel, refresh. Buttons are enabled as the data set's state allows (moving
// backwards not at the first row, post and cancel only while a record is edited or inserted).
//
// Delete asks no question (the program has no question dialogs); an error of the data set shows
// in the error box and ends only that click.
#include <QPointer>
#include <QWidget>

class QToolButton;

namespace zvk {

class DataSet;

class DbNavigator : public QWidget {
    Q_OBJECT
public:
    enum Button { First, Prior, Next, Last, Insert, Delete, Edit, Post, Cancel, Refresh, ButtonCount };

    explicit DbNavigator(QWidget* parent = nullptr);

    void setDataSet(DataSet* dataSet);
    DataSet* dataSet() const { return dataSet_; }

    void setOrientation(Qt::Orientation orientation);
    // Which buttons the bar shows (all by default).
    void setVisibleButtons(const QList<Button>& buttons);
    QToolButton* button(Button which) const { return buttons_[which]; }

    // Runs one button's action, as a click does.
    void click(Button which);

private:
    void updateButtons();

    QPointer<DataSet> dataSet_;
    QList<QMetaObject::Connection> connections_;
    QToolButton* buttons_[ButtonCount] = {};
};

}  // namespace zvk
