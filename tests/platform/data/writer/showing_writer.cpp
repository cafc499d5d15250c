// Writes showings into a result table until it is stopped: each showing deletes the rows the one
// before wrote and writes its own, in one batch, as a result tab does, and prints its number once
// it is committed.
//     showing_writer DATABASE ROWS_PER_SHOWING
#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

#include "platform/data/dataset.h"
#include "platform/data/db_connection.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: showing_writer DATABASE ROWS_PER_SHOWING\n");
        return 2;
    }
    const int rowsPerShowing = args[2].toInt();
    try {
        zvk::DbConnection connection;
        connection.open(QStringLiteral("writer"), args[1]);
        zvk::DataSet rows(QStringLiteral("Query_Temp_F_ot_V1"), &connection);
        rows.setSql(QStringLiteral("SELECT * FROM Tab_Temp_F_ot_V1"));
        rows.Open();
        for (int showing = 1;; ++showing) {
            {
                zvk::WriteBatch batch(connection);
                while (rows.RecordCount() > 0) {
                    rows.First();
                    rows.Delete();
                }
                for (int i = 0; i < rowsPerShowing; ++i) {
                    rows.Insert();
                    rows.setField(QStringLiteral("V"), showing);
                    rows.setField(QStringLiteral("F"), i);
                    rows.Post();
                }
            }
            std::printf("%d\n", showing);
            std::fflush(stdout);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
