// The SQLite file --results names is refused, before anything is made, when
// it is the sequence, the device library or a report's file, however its
// name is spelt: a database written there would overwrite it.

#include "OutputFiles.h"

#include <filesystem>
#include <fstream>
#include <functional>

namespace {

struct ClashCase
{
    const char *what;
    // Makes the files the case needs in FOLDER; the options naming them.
    std::function<std::vector<std::string>(const std::filesystem::path &folder)> options;
    // What the refusal says, of names in FOLDER.
    std::function<std::string(const std::filesystem::path &folder)> said;
};

std::string in(const std::filesystem::path &folder, const char *name)
{
    return (folder / name).string();
}

std::string spelt(const std::filesystem::path &folder, const char *name)
{
    return (folder / "." / name).string();
}

std::string inQuotes(const std::string &text)
{
    return "\"" + text + "\"";
}

std::string oneFile(const char *option, const std::string &path, const std::string &results)
{
    return std::string(option) + " " + inQuotes(path) + " and --results " + inQuotes(results)
           + " name one file";
}

class ResultsFileClash : public RunnerFixture
{
protected:
    void SetUp() override
    {
        RunnerFixture::SetUp();
        makeFiles();
    }

    // The files every case starts from, in a folder of nothing else.
    void makeFiles()
    {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        resetLibrary();
        std::ofstream(path("old.jsonl"), std::ios::binary) << "old\n";
        std::ofstream(path("device.so"), std::ios::binary) << LibraryBytes;
        std::ofstream(path("sequence.toml"), std::ios::binary) << TwoSteps;
    }

    // The run with OPTIONS, on the scripted library loaded, as the program
    // would say, from the file device.so in the test's folder.
    int runWithLibraryFile(const std::vector<std::string> &options)
    {
        std::vector<std::string> arguments{"morv2744-run"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        arguments.push_back(path("sequence.toml"));
        std::ostringstream out, errors;
        const std::string library = path("device.so");
        const int code
            = runRunner(arguments, {out, errors, false}, [&library](const std::string &) {
                  return LibraryLoad{LoadedLibrary{std::make_shared<EntryPointLibrary>(
                                                       linkedEntryPoints()),
                                                   library, nullptr},
                                     {}};
              });
        terminal = out.str();
        errorOutput = errors.str();
        return code;
    }

    static constexpr const char *LibraryBytes = "\x7f" "ELF the library";
};

const ClashCase ClashCases[] = {
    {"the JSON Lines report's file",
     [](const auto &folder) {
         return std::vector<std::string>{"--jsonl", in(folder, "old.jsonl"), "--results",
                                         in(folder, "old.jsonl")};
     },
     [](const auto &folder) {
         return oneFile("--jsonl", in(folder, "old.jsonl"), in(folder, "old.jsonl"));
     }},
    {"a new JUnit file spelt another way",
     [](const auto &folder) {
         return std::vector<std::string>{"--junit", in(folder, "new.xml"), "--results",
                                         spelt(folder, "new.xml")};
     },
     [](const auto &folder) {
         return oneFile("--junit", in(folder, "new.xml"), spelt(folder, "new.xml"));
     }},
    {"the HTML report, in the --results= form",
     [](const auto &folder) {
         return std::vector<std::string>{"--html", in(folder, "page.html"),
                                         "--results=" + spelt(folder, "page.html")};
     },
     [](const auto &folder) {
         return oneFile("--html", in(folder, "page.html"), spelt(folder, "page.html"));
     }},
    {"the record by a hard link",
     [](const auto &folder) {
         std::filesystem::create_hard_link(folder / "old.jsonl", folder / "hard.sqlite");
         return std::vector<std::string>{"--record", in(folder, "old.jsonl"), "--results",
                                         in(folder, "hard.sqlite")};
     },
     [](const auto &folder) {
         return oneFile("--record", in(folder, "old.jsonl"), in(folder, "hard.sqlite"));
     }},
    {"the summary",
     [](const auto &folder) {
         return std::vector<std::string>{"--summary", in(folder, "shift.csv"), "--results",
                                         spelt(folder, "shift.csv")};
     },
     [](const auto &folder) {
         return oneFile("--summary", in(folder, "shift.csv"), spelt(folder, "shift.csv"));
     }},
    {"the sequence file",
     [](const auto &folder) {
         return std::vector<std::string>{"--results", spelt(folder, "sequence.toml")};
     },
     [](const auto &folder) {
         return "--results " + inQuotes(spelt(folder, "sequence.toml")) + " is the sequence file "
                + inQuotes(in(folder, "sequence.toml"));
     }},
    {"the device library",
     [](const auto &folder) {
         return std::vector<std::string>{"--results", spelt(folder, "device.so")};
     },
     [](const auto &folder) {
         return "--results " + inQuotes(spelt(folder, "device.so")) + " is the device library "
                + inQuotes(in(folder, "device.so"));
     }},
#ifdef _WIN32
    {"a report's name in another case",
     [](const auto &folder) {
         return std::vector<std::string>{"--jsonl", in(folder, "run.jsonl"), "--results",
                                         in(folder, "RUN.JSONL")};
     },
     [](const auto &folder) {
         return oneFile("--jsonl", in(folder, "run.jsonl"), in(folder, "RUN.JSONL"));
     }},
#else
    {"a symbolic link to a report not made yet",
     [](const auto &folder) {
         std::filesystem::create_symlink("page.html", folder / "link.sqlite");
         return std::vector<std::string>{"--html", in(folder, "page.html"), "--results",
                                         in(folder, "link.sqlite")};
     },
     [](const auto &folder) {
         return oneFile("--html", in(folder, "page.html"), in(folder, "link.sqlite"));
     }},
    {"a symbolic link to the device library",
     [](const auto &folder) {
         std::filesystem::create_symlink("device.so", folder / "link.sqlite");
         return std::vector<std::string>{"--results", in(folder, "link.sqlite")};
     },
     [](const auto &folder) {
         return "--results " + inQuotes(in(folder, "link.sqlite")) + " is the device library "
                + inQuotes(in(folder, "device.so"));
     }},
#endif
};

// Whatever the spelling, the database's file is none of the run's other
// files: refused before the library is called or a file made, and the files
// there keep their bytes.
TEST_F(ResultsFileClash, IsRefusedBeforeAnythingIsMade)
{
    for (const ClashCase &c : ClashCases) {
        SCOPED_TRACE(c.what);
        makeFiles();
        const std::vector<std::string> options = c.options(folder);
        const std::vector<std::string> before = filesIn(folder);
        ASSERT_EQ(runWithLibraryFile(options), UsageError) << terminal << errorOutput;
        EXPECT_TRUE(ScriptedLibrary::calls().empty());
        EXPECT_NE(errorOutput.find("morv2744-run: " + c.said(folder) + "; nothing was run\n"),
                  std::string::npos)
            << errorOutput;
        EXPECT_EQ(read("old.jsonl"), "old\n");
        EXPECT_EQ(read("device.so"), LibraryBytes);
        EXPECT_EQ(read("sequence.toml"), TwoSteps);
        EXPECT_EQ(filesIn(folder), before) << "no file made, none removed";
    }
}

// A connection string names no file, even one spelt as a report's file is:
// the run goes on, the report is written, and the database it cannot reach
// is told, the run kept in the spool.
TEST_F(ResultsFileClash, ConnectionStringIsNoFile)
{
    const std::string both = in(folder, "run;x.jsonl");
    EXPECT_EQ(runWithLibraryFile(
                  {"--jsonl", both, "--results", both, "--spool", in(folder, "spool")}),
              EveryStepPassed)
        << errorOutput;
    EXPECT_FALSE(ScriptedLibrary::calls().empty());
    EXPECT_EQ(jsonLinesOf("run;x.jsonl", "summary").size(), 1u);
    EXPECT_NE(errorOutput.find("the run's results wait in the spool"), std::string::npos)
        << errorOutput;
}

// A file of its own beside the reports, the sequence and the library is
// the database: the run goes on.
TEST_F(ResultsFileClash, FileOfItsOwnIsTheDatabase)
{
    EXPECT_NE(runWithLibraryFile({"--jsonl", in(folder, "run.jsonl"), "--results",
                                  in(folder, "results.sqlite")}),
              UsageError)
        << errorOutput;
    EXPECT_FALSE(ScriptedLibrary::calls().empty());
    EXPECT_EQ(jsonLinesOf("run.jsonl", "summary").size(), 1u);
}

} // namespace
