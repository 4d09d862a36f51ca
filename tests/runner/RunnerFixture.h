#pragma once

#include "Cells.h"
#include "FileBytes.h"
#include "RunnerProgram.h"
#include "ScriptedLibrary.h"
#include "StopRequest.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

// The runner's whole program on the scripted fake library: a sequence file
// written for the test, the command line's options, and what came out on
// the terminal, in the files and across the library boundary.
class RunnerFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        resetLibrary();
        StopRequest::clear();
        const auto *test = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = std::filesystem::path(::testing::TempDir()) / "runner"
                 / (std::string(test->test_suite_name()) + "." + test->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }

    void TearDown() override { StopRequest::clear(); }

    // A fresh script whose sends write a reply, as a library that answers
    // writes at least the receive status: the run takes a send that writes
    // nothing for one that brought no reply.
    static void resetLibrary()
    {
        ScriptedLibrary::reset();
        ScriptedLibrary::script().rxStatus = 0;
    }

    std::string path(const std::string &name) const { return (folder / name).string(); }

    // Runs SEQUENCE with OPTIONS before the file's name; the exit code.
    int run(const std::string &sequence, std::vector<std::string> options = {})
    {
        const std::string file = path("sequence.toml");
        std::ofstream(file, std::ios::binary) << sequence;
        std::vector<std::string> arguments{"morv2744-run"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        arguments.push_back(file);
        std::ostringstream out;
        std::ostringstream errors;
        const int code = runRunner(arguments, {out, errors, interactive}, libraryLoader());
        terminal = out.str();
        errorOutput = errors.str();
        return code;
    }

    // What the runner is handed in place of the library it would load: the
    // scripted fake it links (or the calls set as `library` over it), named
    // FakePath, or a refusal with libraryFailure when that is set. Each path
    // asked for is kept.
    LibraryLoader libraryLoader()
    {
        return [this](const std::string &asked) {
            librariesAsked.push_back(asked);
            if (!libraryFailure.empty())
                return LibraryLoad{std::nullopt, libraryFailure};
            std::shared_ptr<DeviceLibrary> calls = library;
            if (!calls)
                calls = std::make_shared<EntryPointLibrary>(linkedEntryPoints());
            return LibraryLoad{LoadedLibrary{calls, FakePath, nullptr}, {}};
        };
    }

    std::string read(const std::string &name) const { return wholeFile(path(name)); }

    // A page without the line that says when it was written, the one line
    // in which a page made during a run and one made from its log differ.
    static std::string withoutWritingTime(const std::string &html)
    {
        return std::regex_replace(html, std::regex("<p id=\"written\">.*</p>"), "");
    }

    // The HTML report made again from the log LOG in the test's folder, as
    // --from makes it, without its writing time.
    std::string pageFromLog(const std::string &log)
    {
        std::ostringstream out, errors;
        EXPECT_EQ(runRunner({"morv2744-run", "--html", path("later.html"), "--from", path(log)},
                            {out, errors, false}, libraryLoader()),
                  EveryStepPassed)
            << errors.str();
        return withoutWritingTime(read("later.html"));
    }

    // Every line of a JSON Lines file, parsed.
    std::vector<nlohmann::json> jsonLines(const std::string &name) const
    {
        std::vector<nlohmann::json> objects;
        std::istringstream lines(read(name));
        for (std::string line; std::getline(lines, line);)
            objects.push_back(nlohmann::json::parse(line));
        return objects;
    }

    // The lines of the JSON Lines file NAME whose "type" is TYPE.
    std::vector<nlohmann::json> jsonLinesOf(const std::string &name, const std::string &type) const
    {
        std::vector<nlohmann::json> objects;
        for (nlohmann::json &line : jsonLines(name))
            if (line.at("type") == type)
                objects.push_back(std::move(line));
        return objects;
    }

    static constexpr const char *FakePath = "scripted fake library";
    std::shared_ptr<DeviceLibrary> library;
    std::string libraryFailure;
    std::vector<std::string> librariesAsked;

    std::filesystem::path folder;
    bool interactive = false;   // whether the terminal is one
    std::string terminal;
    std::string errorOutput;
};
