#pragma once
// A logout (SIGHUP) or a request to end (SIGTERM) ends the program only where that leaves nothing
// behind: a save under way is abandoned and its temporary file removed, the database is closed,
// and then the process ends as the signal's default action ends it.

namespace zvk {

// Installs the handlers where the signals still have their default action (a handler installed
// on purpose stays); once per process. Until watchEndingSignals, a signal that comes while no save
// runs ends the process at once, as it would without them.
void catchEndingSignals();

// For the program's event loop: from now on a signal is only noted, and the loop ends the program
// (endIfRequested) the next time it runs. Needs the application object.
void watchEndingSignals();

// Whether a signal has asked the program to end.
bool endingRequested();

// Where a signal has asked: takes the closing steps (the last added first) and ends the process
// as the signal's default action does. Returns when none has asked.
void endIfRequested();

// A step taken before the program ends for a signal, such as closing the database; a step added
// twice is taken once.
void addClosingStep(void (*step)());

// While one lives, a signal only asks: the save ends the program at its next step
// (FileReplacement::abandonIfEnding), after it has removed its temporary file.
class SaveUnderWay {
public:
    SaveUnderWay();
    ~SaveUnderWay();
    SaveUnderWay(const SaveUnderWay&) = delete;
    SaveUnderWay& operator=(const SaveUnderWay&) = delete;
};

}  // namespace zvk
