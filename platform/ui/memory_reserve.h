#pragma once
// Memory for the program's steps. Qt's widgets, drawing and charts do not check every allocation
// they make: a shortage met inside them ends the program. So a step (a handler, a chart's redraw)
// begins only where the memory it may need is to be had, and otherwise ends at once with
// std::bad_alloc, which the handler names. The program also keeps a reserve of memory, given up
// once memory runs short so that the message naming the shortage and the windows' redraws find
// room, and taken again once memory is free.

namespace zvk {

// Takes the reserve where it is not held: at the start of the program.
void holdMemoryReserve();

// Whether the memory a step may need cannot be had now (the reserve first taken again where it
// was given up). Where it cannot, the reserve is given up, so that what Qt does next finds room.
bool memoryRunsShort();

// Throws std::bad_alloc where memory runs short (memoryRunsShort).
void requireMemoryForStep();

}  // namespace zvk
