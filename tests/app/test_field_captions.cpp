// Every numeric edit of every calculation window is named, in the messages about it, by the words
// the user sees for it: never by its object name, and never by words another edit of the same
// window shares, so that a message says which field it means.
#include "shell_fixture.h"

#include "platform/fields/filled_fields.h"
#include "platform/fields/numeric_edit.h"

#include <QMap>

TEST_F(ShellTest, EveryNumericEditHasACaptionOfItsOwn)
{
    QStringList faults;
    QStringList listing;
    for (const Opening& opening : kOpenings) {
        QWidget* window = opening.window();
        const QList<TspSkinNumericEdit*> edits = window->findChildren<TspSkinNumericEdit*>();
        QMap<QString, QStringList> byCaption;
        for (const TspSkinNumericEdit* edit : edits) {
            const QString caption = zvk::fieldCaption(edit);
            listing << QStringLiteral("%1 %2: «%3»").arg(window->objectName(), edit->objectName(), caption);
            if (caption.trimmed().isEmpty() || caption == edit->objectName())
                faults << QStringLiteral("%1 %2: named «%3»").arg(window->objectName(), edit->objectName(), caption);
            byCaption[caption] << edit->objectName();
        }
        for (auto it = byCaption.cbegin(); it != byCaption.cend(); ++it)
            if (it.value().size() > 1)
                faults << QStringLiteral("%1: «%2» names %3").arg(window->objectName(), it.key(), it.value().join(", "));
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString() << "\n\nevery edit:\n"
                                  << listing.join('\n').toStdString();
}
