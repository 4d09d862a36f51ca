// What a screen reader is told of the Win32 window's edits.

#include "AccessibleNames.h"
#include "Win32WindowFixture.h"

#include <map>

namespace {

// Vectors of pairs compare element by element, so this fixes the order of editNames() as well as
// each name. The two blanks in "Opakování  (0-15)" count too.
TEST(EditNames, AreTheCaptionsBesideTheEdits)
{
    std::vector<std::pair<Control, std::wstring>> names;
    for (const EditName &edit : editNames())
        names.emplace_back(edit.edit, edit.name);
    EXPECT_EQ(names, (std::vector<std::pair<Control, std::wstring>>{
                         {Control::Edit1, L"Baud"},
                         {Control::Edit2, L"Timeout (1-65535 ms)"},
                         {Control::Edit3, L"Opakování  (0-15)"},
                         {Control::Edit4, L"Vyslaná zpráva Adresa"},
                         {Control::Edit5, L"Vyslaná zpráva Funkce"},
                         {Control::Edit6, L"Vyslaná zpráva Perif."},
                         {Control::Edit7, L"Vyslaná zpráva Příkaz"},
                         {Control::Edit8, L"Vyslaná zpráva D1"},
                         {Control::Edit9, L"Vyslaná zpráva D2"},
                         {Control::Edit10, L"Vyslaná zpráva D3"},
                         {Control::Edit11, L"Vyslaná zpráva D4"}}));
}

// Wine's Active Accessibility keeps no annotation, so a screen reader's
// question cannot be asked here; what the window hands to the system's
// annotation is checked instead.
TEST_F(Win32WindowTest, WindowHandsEachEditsCaptionToTheAnnotationForThatEdit)
{
    // Keyed by window: a second name for the same window would replace the first, so a size of 11
    // means eleven different windows were named.
    std::map<HWND, std::wstring> handed;
    // The new form is built, and hands over its names, before the assignment destroys the
    // fixture's form. Both windows exist for that moment.
    form = std::make_unique<TForm1>(GetModuleHandleW(nullptr), nullptr,
                                    [&handed](HWND window, const std::wstring &name) {
                                        handed[window] = name;
                                        return S_OK;
                                    });
    ASSERT_EQ(handed.size(), 11u);
    // Looking up a window that was never named yields an empty string, which fails against the
    // caption instead of passing unnoticed.
    for (const EditName &edit : editNames())
        EXPECT_EQ(handed[control(controlName(edit.edit))], edit.name) << controlName(edit.edit);
}

TEST_F(Win32WindowTest, WindowWithoutTheAnnotationServiceWorksTheSame)
{
    // A failing HRESULT stands for a system without the service. The form must come up all the
    // same.
    form = std::make_unique<TForm1>(GetModuleHandleW(nullptr), nullptr,
                                    [](HWND, const std::wstring &) { return E_NOTIMPL; });
    click("Button1");
    // Version and the Error query that follows it.
    EXPECT_EQ(ScriptedLibrary::entries().size(), 2u);
}

} // namespace
