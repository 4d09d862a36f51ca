#pragma once

#include "DeviceLibrary.h"
#include "EntryPoints.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

// The device library a run calls: its seven entry points and the file the
// system loaded it from, a full path in UTF-8, which the reports name. A
// library loaded into this process stays loaded while the module, shared by
// every copy, lives; a library the program links, or one loaded in a
// process of its own, has none.
struct LoadedLibrary
{
    std::shared_ptr<DeviceLibrary> calls;
    std::string path;
    std::shared_ptr<void> module;
};

// The library, or a sentence that names the file and says why not.
struct LibraryLoad
{
    std::optional<LoadedLibrary> library;
    std::string failure;
};

// The library's usual name, the one the window is bound to when it loads:
// the name it was linked against on Linux ("libmorv2744.so"),
// "morv2744.dll" on Windows.
const char *defaultLibraryName();

// Loads the device library and finds all seven entry points in it before
// any is called. PATH (UTF-8) is the library's file, loaded from there as
// it is written, a name without a folder from the current folder; empty, the
// library is looked for under its usual name (defaultLibraryName()) where
// the system looks for a program's libraries. A library that cannot be
// loaded, or that lacks an entry point, is refused: the failure names the
// file and the first entry point missing.
LibraryLoad loadDeviceLibrary(const std::string &path);

// How the runner gets its library: the program has it loaded in a process
// of its own; the tests and the benchmark hand it the library they link.
using LibraryLoader = std::function<LibraryLoad(const std::string &path)>;

// Any function's address, as a library gives it before its type is known.
using AnyFunction = void (*)();

// Fills POINTS with what FIND gives for each entry point's exported name,
// in the header's order. The name of the first entry point FIND gives no
// address for (POINTS is then incomplete), or null when it found all seven.
const char *bindEntryPoints(EntryPoints &points,
                            const std::function<AnyFunction(const char *name)> &find);
