#pragma once
// Handing the memory that start-up freed back to the system.

class QWidget;

namespace tvc {

// Start-up builds and drops many short-lived objects (the font database's
// lists, the style sheets' parse trees, the first paint's scratch pictures);
// glibc keeps the pages they freed inside its heap for later allocations,
// where they count as the editor's memory for as long as it runs. Once the
// window has painted itself for the first time, those pages go back: a walk
// over the heap's free lists, once. Does nothing where the C library has no
// such call.
void release_freed_memory_after_first_paint(QWidget* window);

} // namespace tvc
