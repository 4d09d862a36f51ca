#pragma once

#include "LibraryLoader.h"

#include <memory>
#include <string>

// The device library as the system loads it, on Linux and on Windows.

struct LibraryModule
{
    // Unloads the library when the last copy goes; null when it could not
    // be loaded.
    std::shared_ptr<void> module;
    // The file loaded, a full path in UTF-8.
    std::string path;
    // Otherwise the system's reason, without the file's name.
    std::string failure;
};

// Loads the library from PATH as it is written, or, with PATH empty, by its
// usual name from where the system looks; binds the library's own
// references to what it needs before anything of it is called.
LibraryModule openLibraryModule(const std::string &path);

// The address the library exports NAME at; null when it has none.
AnyFunction libraryFunction(void *module, const char *name);
