#pragma once
// The application object of the program (and of its tests, which run as the program does).
#include <QApplication>

namespace zvk {

// Every event Qt delivers is handled as a handler of the program is (runHandler): an error that
// escapes a handler Qt calls ends that event with the error box, a shortage of memory named as
// such, and the program goes on; nothing is thrown into Qt's event loop, which would end the
// program. Made while the machine has room, it also takes what the program needs when memory or
// file descriptors have run out: the memory reserve (memory_reserve.h), given up for Qt's own
// work on an event once memory runs short, and Qt's worker threads.
class ProgramApplication : public QApplication {
public:
    ProgramApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace zvk
