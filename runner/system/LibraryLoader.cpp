#include "LibraryLoader.h"

#include "LibraryModule.h"

#include <type_traits>

const char *bindEntryPoints(EntryPoints &points,
                            const std::function<AnyFunction(const char *name)> &find)
{
    const char *missing = nullptr;
    forEachEntryPoint(points, [&](const char *name, auto &entryPoint) {
        const AnyFunction address = find(name);
        if (!address && !missing)
            missing = name;
        // The library's export is the function Morv2744.h declares, calling
        // convention included: the header is the contract it was built to.
        entryPoint = reinterpret_cast<std::remove_reference_t<decltype(entryPoint)>>(address);
    });
    return missing;
}

LibraryLoad loadDeviceLibrary(const std::string &path)
{
    const std::string asked = path.empty() ? defaultLibraryName() : path;
    const LibraryModule opened = openLibraryModule(path);
    if (!opened.module)
        return {std::nullopt,
                "the device library \"" + asked + "\" cannot be loaded: " + opened.failure};
    EntryPoints points;
    const char *missing = bindEntryPoints(points, [&](const char *name) {
        return libraryFunction(opened.module.get(), name);
    });
    // A library found by its name is named by the file it was found in.
    if (missing)
        return {std::nullopt, "the device library \"" + (path.empty() ? opened.path : path)
                                  + "\" has no entry point " + missing};
    return {LoadedLibrary{std::make_shared<EntryPointLibrary>(points), opened.path, opened.module},
            {}};
}
