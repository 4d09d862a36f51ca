#include "FileBytes.h"
#include "TrafficRecord.h"
#include "Win32WindowFixture.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

// The record of the Win32 window, in a file whose name Windows holds in
// UTF-16 only: Czech and Japanese letters, and a character outside the
// basic plane.
TEST_F(Win32WindowTest, KeepsItsRecordInAFileNamedInAnyCharacters)
{
    const fs::path folder = fs::temp_directory_path() / L"morv2744 záznam 記録";
    fs::create_directories(folder);
    const fs::path path = folder / L"měření \U0001F4C8.csv";
    fs::remove(path);
    TrafficRecord::Opened opened = TrafficRecord::open(path);
    ASSERT_NE(opened.record, nullptr) << opened.failure;
    form = std::make_unique<TForm1>(GetModuleHandleW(nullptr), opened.record.get());
    click("Button1");
    click("Button2");
    EXPECT_EQ(shown("Label13"), "1" + form->form().decimalSeparator() + "00") << "the window is the same";
    form.reset();
    opened.record.reset();

    const std::string written = wholeFile(path);
    fs::remove_all(folder);
    EXPECT_EQ(written.rfind(std::string(ByteOrderMark) + "time,command,trigger,", 0), 0u);
    EXPECT_NE(written.find(",Version,click,"), std::string::npos) << written;
    EXPECT_NE(written.find(",Init,click,"), std::string::npos) << written;
}

} // namespace
