#include "LibraryModule.h"

#include <filesystem>

#include <dlfcn.h>
#include <link.h>

const char *defaultLibraryName()
{
    return MORV2744_LIBRARY_NAME;
}

LibraryModule openLibraryModule(const std::string &path)
{
    // A name without a slash would be looked for on the library path; a
    // file given by its name alone is the one in the current folder.
    const std::string file = path.empty()                          ? std::string(defaultLibraryName())
                             : path.find('/') == std::string::npos ? "./" + path
                                                                   : path;
    // dlmopen into the program's own namespace loads as dlopen does, and
    // searches the runner's RUNPATH ($ORIGIN, the private folder) after
    // LD_LIBRARY_PATH because the runner is the caller. The sanitizers take
    // over dlopen, and the search would then start from their runtime,
    // whose RUNPATH is not the runner's; dlmopen they leave alone.
    void *handle = ::dlmopen(LM_ID_BASE, file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        // dlerror starts with the name it was given, which the caller names
        // once already.
        const char *error = ::dlerror();
        std::string reason = error ? error : "the system gave no reason";
        const std::string prefix = file + ": ";
        if (reason.starts_with(prefix))
            reason.erase(0, prefix.size());
        return {nullptr, {}, reason};
    }
    LibraryModule library{std::shared_ptr<void>(handle, [](void *module) { ::dlclose(module); }),
                          {}, {}};
    link_map *map = nullptr;
    if (::dlinfo(handle, RTLD_DI_LINKMAP, &map) == 0 && map && map->l_name)
        library.path = map->l_name;
    else
        library.path = file;
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(library.path, error);
    if (!error)
        library.path = absolute.lexically_normal().string();
    return library;
}

AnyFunction libraryFunction(void *module, const char *name)
{
    return reinterpret_cast<AnyFunction>(::dlsym(module, name));
}
