#pragma once

#include "Morv2744.h"

// The device library's seven entry points, each named here once: the
// table's members, the names the library exports them under and the table
// of the library a program links all come from this list.
#define MORV2744_FOR_EACH_ENTRY_POINT(X)                                                          \
    X(Version) X(Init) X(SetConfig) X(GetConfig) X(Send) X(Done) X(Error)

// Where each entry point of one device library is, typed as Morv2744.h
// declares it (__stdcall on 32-bit Windows included). Every call a front end
// makes goes through such a table: the windows and the tests fill it from
// the library they link, bound when the program loads; the runner from the
// library it loads when the run starts.
struct EntryPoints
{
#define MORV2744_ENTRY_POINT_MEMBER(name) decltype(&MORV2744_##name) name = nullptr;
    MORV2744_FOR_EACH_ENTRY_POINT(MORV2744_ENTRY_POINT_MEMBER)
#undef MORV2744_ENTRY_POINT_MEMBER
};

// Calls VISIT with each entry point's exported name ("MORV2744_Version")
// and its member of POINTS, in the header's order.
template<typename Visit>
void forEachEntryPoint(EntryPoints &points, Visit visit)
{
#define MORV2744_VISIT_ENTRY_POINT(name) visit("MORV2744_" #name, points.name);
    MORV2744_FOR_EACH_ENTRY_POINT(MORV2744_VISIT_ENTRY_POINT)
#undef MORV2744_VISIT_ENTRY_POINT
}

// The entry points of the library the program is linked with. Defined in
// LinkedEntryPoints.cpp, which morv_link_device_library adds to each
// program that links a library; a program that loads one itself (the
// runner) has no such table.
const EntryPoints &linkedEntryPoints();
