#pragma once
// What the report tests do with a checking window, whatever its kind: press the report button and
// read the document back, look at every tab, store result rows as the tabs store them.
#include "support/report_fixture.h"
#include "support/checking_test_window.h"
#include "traction_common/result_scheme.h"
#include "traction_common/result_tables.h"

#include <QCoreApplication>
#include <QTabWidget>
#include <QVariantMap>

#include <limits>

namespace zvk::test {

// Starter-database records that every window's report tests choose.
inline const QString kEngine = QStringLiteral("Д6-240 (дизель 240 кВт)");
inline const QString kAxle = QStringLiteral("МВ-4.11");

template <class Base>
class ReportTestWindow : public Base {
public:
    using Base::Base;

    // Presses the report button, saving to the session's folder; the document read back.
    docxtest::Document writeReport(const ReportSession& session)
    {
        this->ui->clear();
        this->ui->saveAnswers << session.target();
        this->click(QStringLiteral("SpeedButton_Word"));
        EXPECT_TRUE(this->ui->shown.isEmpty()) << this->ui->lastText().toStdString();
        return readReport(session.target());
    }

    // Every tab in turn, as a user who looks at each before the report; none shows a message.
    void showEveryPage()
    {
        for (int page = 0; page < this->window->Zakladki()->count(); ++page)
            this->window->Zakladki()->setCurrentIndex(page);
        QCoreApplication::processEvents();
        EXPECT_EQ(this->ui->texts(), QStringList{});
    }

    QString text(const QString& control) const { return this->window->shownNow(control); }

    // Walks every acceleration-time table in stored order: within a series the time never
    // decreases.
    void expectTimeNeverRunsBackwards() const
    {
        int rows = 0;
        for (const ResultBinding& b : resultBindings(this->window->kind())) {
            if (!b.table.contains(QStringLiteral("_t_ot_V")))
                continue;
            DataSet& set = this->query(b.dataSet);
            double previous = -std::numeric_limits<double>::infinity();
            for (int r = 1; r <= set.RecordCount(); ++r, ++rows) {
                set.setRecNo(r);
                const double t = set.asFloat(QStringLiteral("t"));
                EXPECT_GE(t, previous) << b.table.toStdString() << " row " << r;
                previous = t;
            }
        }
        EXPECT_GT(rows, 0) << "no time rows at all";
    }

    // A result row written through one of the window's data sets, as its tab writes it.
    void storeRow(const QString& dataSet, const QVariantMap& values) const
    {
        DataSet& set = this->query(dataSet);
        set.Insert();
        for (auto it = values.begin(); it != values.end(); ++it)
            set.setField(it.key(), it.value());
        set.Post();
    }
};

}  // namespace zvk::test
