#pragma once
// What tests of database windows share: reading and writing the database file behind a window's
// back, through connections of their own, and picking a list item as the user does.
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <gtest/gtest.h>

#include <vector>

class QComboBox;

namespace zvk::test {

// Rows of a statement as a file reader sees them (what the file holds).
std::vector<QVariantList> readStored(const QString& databasePath, const QString& sql, const QVariantList& values = {});

// Runs a statement on the file, as another program would.
void storeElsewhere(const QString& databasePath, const QString& sql, const QVariantList& values = {});

// The user picks the item with this text from the list; the choice runs.
void chooseItem(QComboBox* combo, const QString& item);

// A named child of a window; a missing one fails the test and gives null.
template <class T>
T* findControl(const QObject* root, const QString& name)
{
    T* c = root->findChild<T*>(name);
    EXPECT_NE(c, nullptr) << name.toStdString();
    return c;
}

}  // namespace zvk::test
