/*
 * Compares the newly built form with the stored layout: ControlTable gives the kind, place and
 * text of the controls, and the window must show them in the same order. The tests reach a control
 * in two ways, by object name among the window's children and through the form's accessors, and
 * one test ties the two together. Others read the form as assistive technology does, through
 * QAccessible. The last ones use CaptionLabel and CaptionPanel on their own, without a form.
 */
#include "StoredLayout.h"
#include "WindowFixture.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QImage>
#include <QScreen>
#include <QTest>

namespace {

bool isLabel(ControlKind kind)
{
    return kind == ControlKind::Label || kind == ControlKind::ValueLabel;
}

// Each control is looked for by its name among the window's widgets, not
// through the window's own array, so that a control in another's place
// shows.
QWidget *widgetNamed(const TForm1 &form, Control control)
{
    return form.findChild<QWidget *>(QLatin1String(controlName(control)),
                                     Qt::FindDirectChildrenOnly);
}

// Labels size themselves to their text, so only their corner is fixed.
TEST_F(WindowTest, EveryControlHasItsNamePlaceAndSize)
{
    // Qt lists children in the order they were created, so position i must hold the control of
    // table row i.
    const QList<QWidget *> children = form->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    // The count is checked first because the loop indexes the children by table row.
    ASSERT_EQ(children.size(), static_cast<qsizetype>(ControlCount));
    for (std::size_t i = 0; i < ControlCount; ++i) {
        const StoredControl &entry = ControlTable[i];
        SCOPED_TRACE(controlName(entry.control));
        EXPECT_EQ(children[static_cast<qsizetype>(i)]->objectName(),
                  QLatin1String(controlName(entry.control)))
            << "creation order";
        const QWidget *control = widgetNamed(*form, entry.control);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->pos(), QPoint(entry.place.left, entry.place.top));
        if (!isLabel(entry.kind)) {
            EXPECT_EQ(control->size(), QSize(entry.place.width, entry.place.height));
        }
    }
    // The timer is a QObject but not a widget, so the count of children above does not include it.
    ASSERT_NE(form->findChild<QTimer *>(QStringLiteral("Timer1")), nullptr);
}

// The form writes to a control through the window's array; the array holds
// for each control the widget of that name.
TEST_F(WindowTest, EveryControlOfTheFormIsTheWidgetOfItsName)
{
    for (const StoredControl &entry : ControlTable) {
        SCOPED_TRACE(controlName(entry.control));
        const QWidget *named = widgetNamed(*form, entry.control);
        ASSERT_NE(named, nullptr);
        // Pointers are compared: an equal name or text on another widget would not be enough.
        EXPECT_EQ(form->control(entry.control), named);
    }
}

TEST_F(WindowTest, ShowsCentredOnTheScreen)
{
    form->show();
    // The frame's size is known once the window system has shown the window, so the position is
    // read after that.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    const QPoint offCentre =
        form->frameGeometry().center() - form->screen()->availableGeometry().center();
    // The centre of an even-sized rectangle is rounded to a whole pixel. An offset of (1, 0) is
    // therefore accepted, while (1, 1) adds up to 2 and fails.
    EXPECT_LE(offCentre.manhattanLength(), 1)
        << "frame at " << offCentre.x() << ", " << offCentre.y() << " from the centre";
}

TEST_F(WindowTest, TabOrderRunsThroughButtonsAndEditsAsLaidOut)
{
    std::vector<QString> expected;
    for (const StoredControl &entry : ControlTable)
        if (isTabStop(entry.kind))
            expected.push_back(QLatin1String(controlName(entry.control)));
    std::vector<QString> order;
    // The focus chain is a ring that also holds widgets without tab focus, so the walk stops by
    // count, not at an end. With a tab stop too few it comes round to Button1 again, and the
    // repeated name makes the comparison fail.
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
    // The defaults stand in the order of the edits, from Edit1 to Edit11.
    const QStringList expected = {"9600", "15", "2", "1", "200", "0", "0", "0", "0", "0", "0"};
    QStringList shown;
    for (QLineEdit *edit : {form->edit(Control::Edit1), form->edit(Control::Edit2), form->edit(Control::Edit3), form->edit(Control::Edit4), form->edit(Control::Edit5),
                            form->edit(Control::Edit6), form->edit(Control::Edit7), form->edit(Control::Edit8), form->edit(Control::Edit9), form->edit(Control::Edit10),
                            form->edit(Control::Edit11)})
        shown << edit->text();
    EXPECT_EQ(shown, expected);
    // Building the form must not touch the library; the user's first click does that.
    EXPECT_TRUE(ScriptedLibrary::calls().empty());
}

TEST_F(WindowTest, WindowIsFixedSizeWithoutMaximiseBox)
{
    EXPECT_EQ(form->windowTitle(), QString::fromUtf8(WindowCaption));
    // Equal minimum and maximum sizes are what keep the window from being resized.
    EXPECT_EQ(form->minimumSize(), QSize(ClientWidth, ClientHeight));
    EXPECT_EQ(form->maximumSize(), QSize(ClientWidth, ClientHeight));
    const Qt::WindowFlags flags = form->windowFlags();
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
}

// The captions keep their diacritics and their runs of blanks, which place
// the headings over their columns.
TEST_F(WindowTest, LabelsAndButtonsShowTheirStoredTexts)
{
    for (const StoredControl &entry : ControlTable) {
        SCOPED_TRACE(controlName(entry.control));
        const QString stored = QString::fromUtf8(entry.storedText);
        // Value labels match neither branch, as they show results; another test checks that they
        // start empty.
        if (entry.kind == ControlKind::Label) {
            const auto *label = qobject_cast<CaptionLabel *>(widgetNamed(*form, entry.control));
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->caption(), stored);
        } else if (entry.kind == ControlKind::Button) {
            const auto *button = qobject_cast<QPushButton *>(widgetNamed(*form, entry.control));
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->text(), stored);
        }
    }
}

// Looks for one clearly blue pixel in a picture of the widget, which grab can draw without the
// window being shown. Red and green must be low as well, so a light grey such as (200, 200, 200)
// does not count although its blue is above 128.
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
        // The value labels start empty and would draw nothing, so they are given wide letters with
        // solid strokes, whose pixels reach the full text colour.
        label->setCaption(QStringLiteral("MMMM"));
        EXPECT_TRUE(drawnInBlue(label)) << label->objectName();
    }
    EXPECT_FALSE(drawnInBlue(form->label(Control::Label14)));
}

QString accessibleName(QWidget *control)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
    // Without an interface the name is empty, which fails against the texts expected here instead
    // of crashing.
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

TEST_F(WindowTest, AssistiveTechnologyReadsEveryShownText)
{
    form->label(Control::Label15)->setCaption(QStringLiteral("0 - V pořádku"));
    form->panel(Control::Panel3)->setCaption(QStringLiteral("123.45"));
    EXPECT_EQ(accessibleName(form->label(Control::Label15)), QStringLiteral("0 - V pořádku"));
    EXPECT_EQ(accessibleName(form->label(Control::Label2)),
              QString::fromUtf8(storedControl(Control::Label2).storedText));
    EXPECT_EQ(accessibleName(form->panel(Control::Panel3)), QStringLiteral("123.45"));
    EXPECT_EQ(accessibleName(form->button(Control::Button7)),
              QString::fromUtf8(storedControl(Control::Button7).storedText));
    // An edit is announced by the caption of its field, since its own text is the value and not a
    // name.
    EXPECT_EQ(accessibleName(form->edit(Control::Edit4)),
              QString::fromStdString(fieldCaption(Control::Edit4)));
}

TEST_F(WindowTest, AssistiveTechnologyReadsLabelsAndPanelsWithoutTheAccessMarker)
{
    struct Shown
    {
        const char *caption;
        const char *read;
    };
    // The marker is removed from left to right: a doubled & leaves one, and a single & goes while
    // the character after it stays. In "&&&x" the first two give "&" and the third marks x, so
    // "&x" is read. A single & at the end, as in "50 &", simply disappears.
    for (const Shown &example : {Shown{"R&D && co", "RD & co"}, Shown{"&&&&", "&&"},
                                 Shown{"50 &", "50 "}, Shown{"&&&x", "&x"},
                                 Shown{"Chyba &č. 5", "Chyba č. 5"}}) {
        SCOPED_TRACE(example.caption);
        form->setText(Control::Label15, example.caption);
        form->setText(Control::Panel4, example.caption);
        EXPECT_EQ(accessibleName(form->label(Control::Label15)), QString::fromUtf8(example.read));
        EXPECT_EQ(accessibleName(form->panel(Control::Panel4)), QString::fromUtf8(example.read));
        // Only the spoken name loses the marker; caption returns the text as it was set.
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
    // Two empty texts would also be equal, so the name is checked to say something.
    EXPECT_FALSE(window->text(QAccessible::Name).isEmpty());
}

TEST_F(WindowTest, EditsCarryTheirCaptionsForAssistiveTechnology)
{
    for (const StoredControl &entry : ControlTable)
        if (entry.kind == ControlKind::Edit) {
            const auto *edit = qobject_cast<QLineEdit *>(widgetNamed(*form, entry.control));
            // The cast gives null both for a missing control and for one of another class, so the
            // test ends before using it.
            ASSERT_NE(edit, nullptr) << controlName(entry.control);
            EXPECT_EQ(edit->accessibleName(), QString::fromStdString(fieldCaption(entry.control)))
                << controlName(entry.control);
        }
}

TEST_F(WindowTest, NoButtonIsTheDefaultOne)
{
    for (QPushButton *button : form->findChildren<QPushButton *>()) {
        EXPECT_FALSE(button->isDefault()) << button->objectName();
        // An autoDefault button in a dialog can become the default one by taking the focus, so
        // that property must be off too.
        EXPECT_FALSE(button->autoDefault()) << button->objectName();
    }
}

TEST_F(WindowTest, EditsTakeLongTexts)
{
    // QLineEdit cuts its text at 32767 characters unless its maximum length is raised, so 100000
    // shows that the limit was changed.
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
    // setCaption changes the label's size but must leave its corner where it was moved.
    EXPECT_EQ(label.pos(), QPoint(10, 20));
    // The width is checked in two ways. "A&&B&C" is drawn as "A&BC", so measuring the caption with
    // mnemonics and measuring the visible text plainly must agree, with no margin added.
    EXPECT_EQ(label.width(), metrics.size(Qt::TextShowMnemonic, QStringLiteral("A&&B&C")).width());
    EXPECT_EQ(label.width(), metrics.horizontalAdvance(QStringLiteral("A&BC")));
    // The height is kept now, because the next caption resizes the label.
    const int oneLine = label.height();
    label.setCaption(QStringLiteral("first\nsecond"));
    EXPECT_GT(label.height(), oneLine) << "a line break makes the label taller";
}

TEST(CaptionLabel, ShowsTextOnlyUpToTheFirstZeroCharacter)
{
    CaptionLabel label;
    // The zero is added as a QChar because a QString may hold it in the middle, and the caption
    // must then end before "CD".
    label.setCaption(QStringLiteral("AB") + QChar(u'\0') + QStringLiteral("CD"));
    EXPECT_EQ(label.caption(), QStringLiteral("AB"));
    CaptionPanel panel;
    // With the zero in front nothing remains, and the caption is empty.
    panel.setCaption(QChar(u'\0') + QStringLiteral("X"));
    EXPECT_EQ(panel.caption(), QString());
}

TEST(CaptionLabel, NeverTakesTextForMarkup)
{
    CaptionLabel label;
    label.setCaption(QStringLiteral("<b>bold</b>"));
    // A QLabel left at Qt::AutoText would take this caption for rich text and draw it bold without
    // the tags.
    EXPECT_EQ(label.textFormat(), Qt::PlainText);
    CaptionPanel panel;
    EXPECT_EQ(panel.textFormat(), Qt::PlainText);
}

} // namespace
