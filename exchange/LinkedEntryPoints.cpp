// The table of the library this program links: each entry point is
// referenced here, so the loader binds all seven when the program loads and
// refuses to start it with a library that lacks one.

#include "EntryPoints.h"

const EntryPoints &linkedEntryPoints()
{
#define MORV2744_LINKED_ENTRY_POINT(name) .name = &MORV2744_##name,
    static const EntryPoints points{MORV2744_FOR_EACH_ENTRY_POINT(MORV2744_LINKED_ENTRY_POINT)};
#undef MORV2744_LINKED_ENTRY_POINT
    return points;
}
