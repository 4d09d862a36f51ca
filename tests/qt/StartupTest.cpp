#include "StoredLayout.h"
#include "WindowFixture.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QImage>
#include <QScreen>
#include <QTest>

namespace {

struct ControlPlace
{
    const char *name;
    QRect geometry;
    int tab;   // position in the tab order, -1 where the control takes no focus
};

// Labels size themselves to their text, so only their corner is fixed.
const ControlPlace Places[] = {
    {"Label1", {32, 24, 0, 0}, -1},     {"Label2", {32, 48, 0, 0}, -1},
    {"Label3", {32, 72, 0, 0}, -1},     {"Label4", {32, 136, 0, 0}, -1},
    {"Label5", {152, 112, 0, 0}, -1},   {"Label6", {32, 200, 0, 0}, -1},
    {"Label7", {152, 176, 0, 0}, -1},   {"Label8", {32, 224, 0, 0}, -1},
    {"Label9", {152, 224, 0, 0}, -1},   {"Label10", {32, 240, 0, 0}, -1},
    {"Label11", {152, 240, 0, 0}, -1},  {"Label12", {32, 296, 0, 0}, -1},
    {"Label13", {152, 296, 0, 0}, -1},  {"Label14", {32, 312, 0, 0}, -1},
    {"Label15", {152, 312, 0, 0}, -1},  {"Button1", {520, 240, 75, 25}, 0},
    {"Button2", {520, 272, 75, 25}, 1}, {"Button3", {520, 56, 75, 25}, 2},
    {"Button4", {520, 24, 75, 25}, 3},  {"Button5", {520, 144, 75, 25}, 4},
    {"Button6", {520, 304, 75, 25}, 5}, {"Edit1", {152, 16, 121, 21}, 6},
    {"Edit2", {152, 40, 121, 21}, 7},   {"Edit3", {152, 64, 121, 21}, 8},
    {"Button7", {520, 176, 75, 25}, 9}, {"Edit4", {152, 128, 33, 21}, 10},
    {"Edit5", {192, 128, 33, 21}, 11},  {"Edit6", {232, 128, 33, 21}, 12},
    {"Edit7", {272, 128, 33, 21}, 13},  {"Edit8", {312, 128, 33, 21}, 14},
    {"Edit9", {352, 128, 33, 21}, 15},  {"Edit10", {392, 128, 33, 21}, 16},
    {"Edit11", {432, 128, 33, 21}, 17}, {"Panel1", {152, 192, 73, 21}, -1},
    {"Button8", {280, 360, 75, 25}, 19}, {"Panel2", {232, 192, 73, 21}, -1},
    {"Panel3", {312, 192, 73, 21}, -1}, {"Panel4", {392, 192, 73, 21}, -1},
};

TEST_F(WindowTest, EveryControlHasItsNamePlaceAndSize)
{
    const QList<QWidget *> children = form->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(children.size(), static_cast<qsizetype>(std::size(Places)));
    for (std::size_t i = 0; i < std::size(Places); ++i) {
        const ControlPlace &place = Places[i];
        SCOPED_TRACE(place.name);
        EXPECT_EQ(children[static_cast<qsizetype>(i)]->objectName(), QLatin1String(place.name))
            << "creation order";
        const QWidget *control = form->findChild<QWidget *>(QLatin1String(place.name));
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->pos(), place.geometry.topLeft());
        if (!place.geometry.size().isNull()) {
            EXPECT_EQ(control->size(), place.geometry.size());
        }
    }
    ASSERT_NE(form->findChild<QTimer *>(QStringLiteral("Timer1")), nullptr);
}

TEST_F(WindowTest, ShowsCentredOnTheScreen)
{
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    const QPoint offCentre =
        form->frameGeometry().center() - form->screen()->availableGeometry().center();
    EXPECT_LE(offCentre.manhattanLength(), 1)
        << "frame at " << offCentre.x() << ", " << offCentre.y() << " from the centre";
}

TEST_F(WindowTest, TabOrderRunsThroughButtonsAndEditsAsLaidOut)
{
    std::vector<QString> expected;
    for (int tab = 0; tab <= 19; ++tab)
        for (const ControlPlace &place : Places)
            if (place.tab == tab)
                expected.push_back(QLatin1String(place.name));
    std::vector<QString> order;
    for (QWidget *control = form->button(Control::Button1); order.size() < expected.size();
         control = control->nextInFocusChain()) {
        if (control->focusPolicy() & Qt::TabFocus) {
            order.push_back(control->objectName());
        }
    }
    EXPECT_EQ(order, expected);
    for (CaptionPanel *panel : {form->panel(Control::Panel1), form->panel(Control::Panel2), form->panel(Control::Panel3), form->panel(Control::Panel4)})
        EXPECT_EQ(panel->focusPolicy(), Qt::NoFocus);
}

TEST_F(WindowTest, StartsClosedWithTheDefaults)
{
    EXPECT_EQ(buttonStates(), closedState());
    for (CaptionLabel *label : {form->label(Control::Label9), form->label(Control::Label11), form->label(Control::Label13), form->label(Control::Label15)})
        EXPECT_TRUE(label->caption().isEmpty()) << label->objectName();
    for (CaptionPanel *panel : {form->panel(Control::Panel1), form->panel(Control::Panel2), form->panel(Control::Panel3), form->panel(Control::Panel4)})
        EXPECT_TRUE(panel->caption().isEmpty()) << panel->objectName();
    const QStringList expected = {"9600", "15", "2", "1", "200", "0", "0", "0", "0", "0", "0"};
    QStringList shown;
    for (QLineEdit *edit : {form->edit(Control::Edit1), form->edit(Control::Edit2), form->edit(Control::Edit3), form->edit(Control::Edit4), form->edit(Control::Edit5),
                            form->edit(Control::Edit6), form->edit(Control::Edit7), form->edit(Control::Edit8), form->edit(Control::Edit9), form->edit(Control::Edit10),
                            form->edit(Control::Edit11)})
        shown << edit->text();
    EXPECT_EQ(shown, expected);
    EXPECT_TRUE(ScriptedLibrary::calls().empty());
}

TEST_F(WindowTest, WindowIsFixedSizeWithoutMaximiseBox)
{
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Test knihovny MORV2744  verze 1.00"));
    EXPECT_EQ(form->minimumSize(), QSize(627, 401));
    EXPECT_EQ(form->maximumSize(), QSize(627, 401));
    const Qt::WindowFlags flags = form->windowFlags();
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
}

TEST_F(WindowTest, CaptionsKeepTheirRunsOfBlanks)
{
    EXPECT_EQ(form->label(Control::Label3)->caption(), QStringLiteral("Opakování  (0-15)"));
    EXPECT_EQ(form->label(Control::Label5)->caption(),
              QStringLiteral("Adresa  Funkce  Perif.     Příkaz   D1         D2        D3         D4"));
    EXPECT_EQ(form->label(Control::Label7)->caption(),
              QStringLiteral("D1 D2  D3  D4          DWord                 Real                  String"));
    EXPECT_EQ(form->button(Control::Button7)->text(), QStringLiteral("Opakuj Send"));
}

bool drawnInBlue(QWidget *widget)
{
    const QImage image = widget->grab().toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.blue() > 128 && pixel.red() < 64 && pixel.green() < 64)
                return true;
        }
    return false;
}

TEST_F(WindowTest, ValueLabelsAreDrawnBlueAndTheOthersAreNot)
{
    for (CaptionLabel *label : {form->label(Control::Label9), form->label(Control::Label11), form->label(Control::Label13), form->label(Control::Label15)}) {
        label->setCaption(QStringLiteral("MMMM"));
        EXPECT_TRUE(drawnInBlue(label)) << label->objectName();
    }
    EXPECT_FALSE(drawnInBlue(form->label(Control::Label14)));
}

QString accessibleName(QWidget *control)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

TEST_F(WindowTest, AssistiveTechnologyReadsEveryShownText)
{
    form->label(Control::Label15)->setCaption(QStringLiteral("0 - V pořádku"));
    form->panel(Control::Panel3)->setCaption(QStringLiteral("123.45"));
    EXPECT_EQ(accessibleName(form->label(Control::Label15)), QStringLiteral("0 - V pořádku"));
    EXPECT_EQ(accessibleName(form->label(Control::Label2)), QStringLiteral("Timeout (1-65535 ms)"));
    EXPECT_EQ(accessibleName(form->panel(Control::Panel3)), QStringLiteral("123.45"));
    EXPECT_EQ(accessibleName(form->button(Control::Button7)), QStringLiteral("Opakuj Send"));
    EXPECT_EQ(accessibleName(form->edit(Control::Edit4)), QStringLiteral("Vyslaná zpráva Adresa"));
}

TEST_F(WindowTest, AssistiveTechnologyReadsLabelsAndPanelsWithoutTheAccessMarker)
{
    struct Shown
    {
        const char *caption;
        const char *read;
    };
    for (const Shown &example : {Shown{"R&D && co", "RD & co"}, Shown{"&&&&", "&&"},
                                 Shown{"50 &", "50 "}, Shown{"&&&x", "&x"},
                                 Shown{"Chyba &č. 5", "Chyba č. 5"}}) {
        SCOPED_TRACE(example.caption);
        form->setText(Control::Label15, example.caption);
        form->setText(Control::Panel4, example.caption);
        EXPECT_EQ(accessibleName(form->label(Control::Label15)), QString::fromUtf8(example.read));
        EXPECT_EQ(accessibleName(form->panel(Control::Panel4)), QString::fromUtf8(example.read));
        EXPECT_EQ(form->label(Control::Label15)->caption(), QString::fromUtf8(example.caption))
            << "the label still draws the caption with its access marker";
    }
}

TEST_F(WindowTest, AssistiveTechnologySeesAFrameNamedByTheCaption)
{
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(form.get());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name), QString::fromUtf8(WindowCaption));
    EXPECT_FALSE(window->text(QAccessible::Name).isEmpty());
}

TEST_F(WindowTest, EditsCarryTheirCaptionsForAssistiveTechnology)
{
    EXPECT_EQ(form->edit(Control::Edit1)->accessibleName(), QStringLiteral("Baud"));
    EXPECT_EQ(form->edit(Control::Edit2)->accessibleName(), QStringLiteral("Timeout (1-65535 ms)"));
    EXPECT_EQ(form->edit(Control::Edit7)->accessibleName(), QStringLiteral("Vyslaná zpráva Příkaz"));
    EXPECT_EQ(form->edit(Control::Edit11)->accessibleName(), QStringLiteral("Vyslaná zpráva D4"));
}

TEST_F(WindowTest, NoButtonIsTheDefaultOne)
{
    for (QPushButton *button : form->findChildren<QPushButton *>()) {
        EXPECT_FALSE(button->isDefault()) << button->objectName();
        EXPECT_FALSE(button->autoDefault()) << button->objectName();
    }
}

TEST_F(WindowTest, EditsTakeLongTexts)
{
    const QString longText(100000, u'7');
    form->edit(Control::Edit1)->setText(longText);
    EXPECT_EQ(form->edit(Control::Edit1)->text(), longText);
}

TEST(CaptionLabel, SizesItselfToItsTextAndHidesTheAccessMarker)
{
    CaptionLabel label;
    label.move(10, 20);
    label.setCaption(QStringLiteral("A&&B&C"));
    const QFontMetrics metrics(label.font());
    EXPECT_EQ(label.pos(), QPoint(10, 20));
    EXPECT_EQ(label.width(), metrics.size(Qt::TextShowMnemonic, QStringLiteral("A&&B&C")).width());
    EXPECT_EQ(label.width(), metrics.horizontalAdvance(QStringLiteral("A&BC")));
    const int oneLine = label.height();
    label.setCaption(QStringLiteral("first\nsecond"));
    EXPECT_GT(label.height(), oneLine) << "a line break makes the label taller";
}

TEST(CaptionLabel, ShowsTextOnlyUpToTheFirstZeroCharacter)
{
    CaptionLabel label;
    label.setCaption(QStringLiteral("AB") + QChar(u'\0') + QStringLiteral("CD"));
    EXPECT_EQ(label.caption(), QStringLiteral("AB"));
    CaptionPanel panel;
    panel.setCaption(QChar(u'\0') + QStringLiteral("X"));
    EXPECT_EQ(panel.caption(), QString());
}

TEST(CaptionLabel, NeverTakesTextForMarkup)
{
    CaptionLabel label;
    label.setCaption(QStringLiteral("<b>bold</b>"));
    EXPECT_EQ(label.textFormat(), Qt::PlainText);
    CaptionPanel panel;
    EXPECT_EQ(panel.textFormat(), Qt::PlainText);
}

} // namespace
