#pragma once
// The line a time or distance tab shows on its run: the speed the last series that stored rows
// reached and the time or distance that took, as whole numbers toward zero, and the speed limit as
// its edit shows it.
#include <QString>

namespace zvk {

struct RunSentence {
    bool reverse = false;         // worded for the reverse series: "При движении назад до скорости …"
    long long speed = 0;          // km/h
    long long amount = 0;         // s, or m for a distance
    bool distance = false;
    QString limitText;
    bool generalNumbers = false;  // the numbers in the general format (the manual gearbox's: 1E15 on)
    bool operator==(const RunSentence&) const = default;
};

// "До скорости 40 км/ч разгон за 8 с. при ограничении в закладке 2 до V= 62 км/ч."
QString RunSentenceText(const RunSentence& sentence);

}  // namespace zvk
