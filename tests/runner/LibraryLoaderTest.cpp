// How the runner gets its device library: each entry point found by its
// name, and a library that lacks one, or a file that is none, refused with
// a sentence naming the file; on real files, the stand-in and a library
// built without MORV2744_Send.

#include "LibraryLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace {

const std::string IncompleteLibrary = MORV2744_TEST_INCOMPLETE_LIBRARY;
// The file the usual name reaches from this test program, which looks
// where the runner looks.
const std::string LibraryBesideTheTests = MORV2744_TEST_LIBRARY_BESIDE;

std::string utf8(const std::filesystem::path &path)
{
    const std::u8string bytes = path.u8string();
    return std::string(bytes.begin(), bytes.end());
}

// A distinct address for each entry point, none of them called.
AnyFunction addressOf(const char *name)
{
    static std::set<std::string> names;
    return reinterpret_cast<AnyFunction>(&*names.insert(name).first);
}

struct BindCase
{
    const char *name;
    std::set<std::string> absent;
    const char *firstMissing;   // null: all seven found
};

void PrintTo(const BindCase &c, std::ostream *out)
{
    *out << c.name;
}

class BindEntryPoints : public ::testing::TestWithParam<BindCase>
{
};

TEST_P(BindEntryPoints, NamesTheFirstEntryPointTheLibraryLacks)
{
    EntryPoints points;
    std::vector<std::string> asked;
    const char *missing = bindEntryPoints(points, [&](const char *name) {
        asked.push_back(name);
        return GetParam().absent.contains(name) ? nullptr : addressOf(name);
    });
    EXPECT_STREQ(missing, GetParam().firstMissing);
    EXPECT_EQ(asked, (std::vector<std::string>{"MORV2744_Version", "MORV2744_Init",
                                               "MORV2744_SetConfig", "MORV2744_GetConfig",
                                               "MORV2744_Send", "MORV2744_Done",
                                               "MORV2744_Error"}));
    // Each member holds what was found under its own name.
    forEachEntryPoint(points, [&](const char *name, auto entryPoint) {
        EXPECT_EQ(reinterpret_cast<AnyFunction>(entryPoint),
                  GetParam().absent.contains(name) ? nullptr : addressOf(name))
            << name;
    });
}

INSTANTIATE_TEST_SUITE_P(
    Libraries, BindEntryPoints,
    ::testing::Values(BindCase{"Complete", {}, nullptr},
                      BindCase{"WithoutSend", {"MORV2744_Send"}, "MORV2744_Send"},
                      BindCase{"WithoutTheFirst", {"MORV2744_Version"}, "MORV2744_Version"},
                      BindCase{"WithoutTheLast", {"MORV2744_Error"}, "MORV2744_Error"},
                      BindCase{"WithoutTwo", {"MORV2744_Error", "MORV2744_Init"}, "MORV2744_Init"},
                      BindCase{"WithoutAny",
                               {"MORV2744_Version", "MORV2744_Init", "MORV2744_SetConfig",
                                "MORV2744_GetConfig", "MORV2744_Send", "MORV2744_Done",
                                "MORV2744_Error"},
                               "MORV2744_Version"}),
    [](const auto &info) { return info.param.name; });

class LoadDeviceLibrary : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = std::filesystem::path(::testing::TempDir()) / "library-loader";
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }

    std::filesystem::path folder;
};

TEST_F(LoadDeviceLibrary, LibraryWithoutAnEntryPointIsRefusedNamingItAndTheFile)
{
    const LibraryLoad load = loadDeviceLibrary(IncompleteLibrary);
    EXPECT_FALSE(load.library);
    EXPECT_EQ(load.failure,
              "the device library \"" + IncompleteLibrary + "\" has no entry point MORV2744_Send");
}

// Whatever the system's reason, the failure names the file as it was given.
TEST_F(LoadDeviceLibrary, FileThatIsNoLibraryIsRefusedNamingIt)
{
    const std::filesystem::path text = folder / u8"pokyny ✓.txt";
    std::ofstream(text) << "MORV2744_Version MORV2744_Init\n";
    // Windows would load a name without an extension with ".dll" added.
    const std::filesystem::path noExtension = folder / "morv2744";
    std::ofstream(noExtension) << "not a library\n";
    std::filesystem::copy_file(IncompleteLibrary, folder / "morv2744.dll");
    for (const std::filesystem::path &file :
         {text, noExtension, folder / u8"chybí ✓.so", folder / "absent" / "morv2744.dll", folder}) {
        const LibraryLoad load = loadDeviceLibrary(utf8(file));
        EXPECT_FALSE(load.library) << utf8(file);
        const std::string start = "the device library \"" + utf8(file) + "\" cannot be loaded: ";
        EXPECT_TRUE(load.failure.starts_with(start)) << load.failure;
        EXPECT_GT(load.failure.size(), start.size()) << "with the system's reason";
    }
}

#ifdef _WIN32
// A file whose PE header names MACHINE, and nothing after it.
void writePeHeader(const std::filesystem::path &file, uint16_t machine)
{
    std::string bytes(0x80 + 6, '\0');
    bytes[0] = 'M';
    bytes[1] = 'Z';
    bytes[0x3C] = 0x40;
    bytes.replace(0x40, 4, std::string("PE\0\0", 4));
    bytes[0x44] = static_cast<char>(machine & 0xFF);
    bytes[0x45] = static_cast<char>(machine >> 8);
    std::ofstream(file, std::ios::binary) << bytes;
}

// A library of the other width is refused naming both widths, before the
// system is asked to load it; one of the program's own width goes to the
// system, which gives its own reason.
TEST_F(LoadDeviceLibrary, DllOfTheOtherWidthIsRefusedNamingBothWidths)
{
    const bool wide = sizeof(void *) == 8;
    const std::filesystem::path other = folder / "other.dll";
    writePeHeader(other, wide ? 0x014C : 0x8664);
    const LibraryLoad refused = loadDeviceLibrary(utf8(other));
    EXPECT_FALSE(refused.library);
    EXPECT_EQ(refused.failure,
              "the device library \"" + utf8(other) + "\" cannot be loaded: "
                  + (wide ? "it is a 32-bit DLL, and this morv2744-run is 64-bit, which loads "
                            "64-bit DLLs only"
                          : "it is a 64-bit DLL, and this morv2744-run is 32-bit, which loads "
                            "32-bit DLLs only"));

    const std::filesystem::path own = folder / "own.dll";
    writePeHeader(own, wide ? 0x8664 : 0x014C);
    const LibraryLoad broken = loadDeviceLibrary(utf8(own));
    EXPECT_FALSE(broken.library);
    EXPECT_EQ(broken.failure.find("-bit DLL"), std::string::npos) << broken.failure;
}
#endif

// The simulated library, where it is built in place of a vendor's.
#ifdef MORV2744_TEST_STANDIN_LIBRARY
TEST_F(LoadDeviceLibrary, LibraryFromItsPathIsCalledThroughTheTable)
{
    const std::string StandinLibrary = MORV2744_TEST_STANDIN_LIBRARY;
    const LibraryLoad load = loadDeviceLibrary(StandinLibrary);
    ASSERT_TRUE(load.library) << load.failure;
    EXPECT_TRUE(std::filesystem::path(load.library->path).is_absolute()) << load.library->path;
    EXPECT_TRUE(std::filesystem::equivalent(load.library->path, StandinLibrary))
        << load.library->path;
    uint32_t version = 0;
    EXPECT_EQ(load.library->calls->version(version), 0u);
    EXPECT_EQ(version, 100u);
}
#endif

// The usual name, looked for where the system looks for this program's
// libraries: beside it, or where the library it is built with lies.
TEST_F(LoadDeviceLibrary, UsualNameIsFoundWhereTheProgramsLibrariesAre)
{
    const LibraryLoad load = loadDeviceLibrary("");
    ASSERT_TRUE(load.library) << load.failure;
    EXPECT_TRUE(std::filesystem::equivalent(load.library->path, LibraryBesideTheTests))
        << load.library->path;
    EXPECT_EQ(std::filesystem::path(load.library->path).filename(), defaultLibraryName());
}

} // namespace
