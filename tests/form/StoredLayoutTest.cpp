// The form's layout table held against the window as it is to be laid out,
// and what the layout tells a screen reader and the record about each edit
// and panel, as a person reads the window.

#include "StoredLayout.h"

#include "../layout/ExpectedLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Matches the two enumerations by name, so their members may stand in a different order or have
// different values.
ExpectedLayout::Kind expectedKind(ControlKind kind)
{
    switch (kind) {
    case ControlKind::Label: return ExpectedLayout::Kind::Label;
    case ControlKind::ValueLabel: return ExpectedLayout::Kind::ValueLabel;
    case ControlKind::Button: return ExpectedLayout::Kind::Button;
    case ControlKind::Edit: return ExpectedLayout::Kind::Edit;
    case ControlKind::Panel: return ExpectedLayout::Kind::Panel;
    }
    // Reached only by a value that is none of the named kinds; the function still has to return
    // something.
    return ExpectedLayout::Kind::Label;
}

TEST(StoredLayout, WindowHasItsCaptionAndClientSize)
{
    EXPECT_STREQ(WindowCaption, ExpectedLayout::Caption);
    EXPECT_EQ(ClientWidth, ExpectedLayout::ClientWidth);
    EXPECT_EQ(ClientHeight, ExpectedLayout::ClientHeight);
}

TEST(StoredLayout, EveryControlHasItsKindPlaceAndStoredTextInCreationOrder)
{
    // ASSERT, because the loop below reads both tables with one index and would run past the end
    // of a shorter expected table.
    ASSERT_EQ(ControlTable.size(), ExpectedLayout::Controls.size());
    for (std::size_t index = 0; index < ControlTable.size(); ++index) {
        const StoredControl &stored = ControlTable[index];
        const ExpectedLayout::Control &expected = ExpectedLayout::Controls[index];
        SCOPED_TRACE(expected.name);
        // Names are compared at equal indexes, so two swapped controls fail here even if each has
        // the right place and text.
        EXPECT_STREQ(controlName(stored.control), expected.name) << "creation order";
        EXPECT_TRUE(expectedKind(stored.kind) == expected.kind) << "kind";
        EXPECT_EQ(stored.place.left, expected.left);
        EXPECT_EQ(stored.place.top, expected.top);
        EXPECT_EQ(stored.place.width, expected.width);
        EXPECT_EQ(stored.place.height, expected.height);
        EXPECT_STREQ(stored.storedText, expected.storedText);
    }
}

TEST(StoredLayout, TabVisitsTheControlsThatTakeFocusInTheirTabOrder)
{
    // Pointers are enough, since the expected table is a constant that outlives the test.
    std::vector<const ExpectedLayout::Control *> byTab;
    for (const ExpectedLayout::Control &expected : ExpectedLayout::Controls)
        if (expected.tab >= 0)
            byTab.push_back(&expected);
    // The expected table is in creation order, so it is sorted by tab number first. The numbers
    // have gaps, and only their order counts: Button8 with 19 comes directly after Edit11 with 17.
    std::sort(byTab.begin(), byTab.end(),
              [](const auto *left, const auto *right) { return left->tab < right->tab; });
    std::vector<std::string> expectedOrder;
    for (const ExpectedLayout::Control *expected : byTab)
        expectedOrder.emplace_back(expected->name);

    // The windows visit the controls that take focus in the table's order.
    std::vector<std::string> order;
    for (const StoredControl &stored : ControlTable)
        if (isTabStop(stored.kind))
            order.emplace_back(controlName(stored.control));
    EXPECT_EQ(order, expectedOrder);
}

// What a person reads as an edit's name: the label on its left in the same
// line and, under a heading that stands right above its row, the heading's
// word over it (the heading's n-th word over the row's n-th field from the
// left). Found by the places in the form's table alone.
std::string captionByPlace(Control field)
{
    const StoredControl &edit = storedControl(field);
    // Only edits have a caption; for Label1, Button5 and Panel1 the suite below expects an empty
    // one.
    if (edit.kind != ControlKind::Edit)
        return {};
    const Place &at = edit.place;
    const StoredControl *beside = nullptr;
    const StoredControl *heading = nullptr;
    for (const StoredControl &label : ControlTable) {
        if (label.kind != ControlKind::Label)
            continue;
        const Place &place = label.place;
        // A label is in the edit's line when its middle falls within the edit's height, as their
        // tops differ. At the expected places Label4 has its middle at 136 + 13 / 2 = 142, inside
        // Edit4's 128 to 148. Of several such labels the rightmost wins, being the nearest on the
        // left.
        const int middle = place.top + place.height / 2;
        if (place.left + place.width <= at.left && middle >= at.top && middle < at.top + at.height
            && (!beside || place.left > beside->place.left))
            beside = &label;
        // A heading must end above the edit by less than the edit's height and span its left edge.
        // Label5 ends at 125, 3 pixels above Edit4, and reaches from 152 to 446. Label1 is as
        // close above Edit2 but ends at 57, left of the edit at 152, so it is no heading.
        const int gap = at.top - (place.top + place.height);
        if (gap >= 0 && gap < at.height && place.left <= at.left
            && at.left < place.left + place.width)
            heading = &label;
    }
    if (!beside)
        return {};
    std::string caption = beside->storedText;
    if (heading) {
        // The heading is one label for the whole row, so the edit's column is its rank among the
        // left edges of the edits with the same top. Edit7 at 272 comes after 152, 192 and 232,
        // which makes it column 3, and word 3 of the heading is "Příkaz". The edit itself is in
        // the list, so find() always succeeds.
        std::vector<int> rowLefts;
        for (const StoredControl &other : ControlTable)
            if (other.kind == ControlKind::Edit && other.place.top == at.top)
                rowLefts.push_back(other.place.left);
        std::sort(rowLefts.begin(), rowLefts.end());
        const auto column = static_cast<std::size_t>(
            std::find(rowLefts.begin(), rowLefts.end(), at.left) - rowLefts.begin());
        std::vector<std::string> words;
        // Reading with >> splits at runs of blanks, so the uneven padding between the words does
        // not shift the columns.
        std::istringstream headingText(heading->storedText);
        for (std::string word; headingText >> word;)
            words.push_back(word);
        // A heading with too few words gives a caption that no row expects, instead of a read past
        // the end of the list.
        caption += ' ' + (column < words.size() ? words[column] : std::string("(no heading)"));
    }
    return caption;
}

struct NamedControl
{
    Control control;
    std::string name;
};

void PrintTo(const NamedControl &entry, std::ostream *out)
{
    *out << controlName(entry.control);
}

class FieldCaptionTest : public ::testing::TestWithParam<NamedControl>
{
};

TEST_P(FieldCaptionTest, IsTheCaptionBesideTheField)
{
    // The program's caption and the one worked out from the places are each held against the same
    // written name, so a moved label fails the second check even when fieldCaption() still gives
    // the old name.
    EXPECT_EQ(fieldCaption(GetParam().control), GetParam().name);
    EXPECT_EQ(captionByPlace(GetParam().control), GetParam().name) << "as the window shows it";
}

INSTANTIATE_TEST_SUITE_P(
    EveryEdit, FieldCaptionTest,
    ::testing::Values(NamedControl{Control::Edit1, "Baud"},
                      NamedControl{Control::Edit2, "Timeout (1-65535 ms)"},
                      NamedControl{Control::Edit3, "Opakování  (0-15)"},
                      NamedControl{Control::Edit4, "Vyslaná zpráva Adresa"},
                      NamedControl{Control::Edit5, "Vyslaná zpráva Funkce"},
                      NamedControl{Control::Edit6, "Vyslaná zpráva Perif."},
                      NamedControl{Control::Edit7, "Vyslaná zpráva Příkaz"},
                      NamedControl{Control::Edit8, "Vyslaná zpráva D1"},
                      NamedControl{Control::Edit9, "Vyslaná zpráva D2"},
                      NamedControl{Control::Edit10, "Vyslaná zpráva D3"},
                      NamedControl{Control::Edit11, "Vyslaná zpráva D4"},
                      NamedControl{Control::Label1, ""}, NamedControl{Control::Button5, ""},
                      NamedControl{Control::Panel1, ""}));

class PanelHeadingTest : public ::testing::TestWithParam<NamedControl>
{
};

TEST_P(PanelHeadingTest, IsTheHeadingAboveThePanel)
{
    EXPECT_EQ(panelHeading(GetParam().control), GetParam().name);
}

// Edit4 stands for the controls that are not panels, which must get an empty heading.
INSTANTIATE_TEST_SUITE_P(EveryPanel, PanelHeadingTest,
                         ::testing::Values(NamedControl{Control::Panel1, "D1 D2 D3 D4"},
                                           NamedControl{Control::Panel2, "DWord"},
                                           NamedControl{Control::Panel3, "Real"},
                                           NamedControl{Control::Panel4, "String"},
                                           NamedControl{Control::Edit4, ""}));

// A control is found by the name the window gives it, and a name's word
// says what kind of control it is, so that no row names one control with
// another's kind.
TEST(StoredLayout, EveryControlIsFoundByItsNameOfItsKind)
{
    for (const StoredControl &entry : ControlTable) {
        const std::string name = controlName(entry.control);
        EXPECT_EQ(controlNamed(name), entry.control) << name;
        const char *word = "";
        // Both label kinds share one word, because value labels such as Label9 are named like the
        // plain ones.
        switch (entry.kind) {
        case ControlKind::Label:
        case ControlKind::ValueLabel: word = "Label"; break;
        case ControlKind::Button: word = "Button"; break;
        case ControlKind::Edit: word = "Edit"; break;
        case ControlKind::Panel: word = "Panel"; break;
        }
        EXPECT_TRUE(name.starts_with(word)) << name;
    }
    // The lookup must give no control for a name outside the table, and it minds the case:
    // "Button5" is found, "button5" is not.
    EXPECT_EQ(controlNamed("Timer1"), std::nullopt);
    EXPECT_EQ(controlNamed("button5"), std::nullopt);
}

} // namespace
