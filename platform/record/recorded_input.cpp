/*
 * A thread-local chain of InputReads: each new one hides the outer until destroyed, so reads reach
 * only the innermost.
 */
#include "platform/record/recorded_input.h"

namespace zvk {

namespace {

thread_local InputReads* gathering = nullptr;

}  // namespace

void RecordedInput::noteRead() const
{
    if (gathering)
        gathering->read_.insert(this);
}

InputReads::InputReads() : outer_(gathering) { gathering = this; }

InputReads::~InputReads() { gathering = outer_; }

}  // namespace zvk
