// A named pipe as the file rows are appended to: refused at once, with a
// reason that says so, while no program reads it, instead of a wait for a
// reader before anything else is done; taken, and written to, once one does.

#include "AppendFile.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

TEST(NamedPipe, WithoutAReaderIsRefusedAtOnceSayingSo)
{
    const std::string pipe = (freshTestFolder() / "rows").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    auto opening = std::async(std::launch::async, [&] { return openSystemFile(pipe); });
    if (opening.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
        // A reader lets the waiting open go, so that the test ends.
        const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
        opening.wait();
        ::close(reader);
        FAIL() << "the open waited for a reader";
    }
    const OpenedSystemFile opened = opening.get();
    EXPECT_EQ(opened.file, nullptr);
    EXPECT_EQ(opened.failure, "it is a named pipe that no program reads; start its reader first");
}

TEST(NamedPipe, WithAReaderTakesTheRows)
{
    const std::string pipe = (freshTestFolder() / "rows").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    AppendFile::Opened opened = AppendFile::open(pipe, Sharing::Shared, "heading\n");
    ASSERT_NE(opened.file, nullptr) << opened.failure;
    EXPECT_FALSE(opened.file->isRegular());
    EXPECT_FALSE(opened.file->start());
    EXPECT_FALSE(opened.file->append("row\n"));
    char bytes[64] = {};
    const ssize_t got = ::read(reader, bytes, sizeof bytes);
    ::close(reader);
    EXPECT_EQ(std::string(bytes, got > 0 ? std::size_t(got) : 0), "heading\nrow\n");
}

} // namespace
