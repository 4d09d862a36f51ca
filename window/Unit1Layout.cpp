// The window's stored layout: every control with its name, place, size and
// stored text, in creation order, at 96 pixels per inch.

#include "Unit1.h"

#include "CaptionLabel.h"
#include "CaptionPanel.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <limits>

namespace {

QFont windowFont()
{
    QFont font;
    // The layout was drawn for an 8-point sans serif at 96 dpi; the metric-
    // compatible free fonts stand in where the original face is missing.
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")});
    // 8 points at 96 dpi are 8 * 96 / 72 = 10.67 pixels, rounded to 11. A size in pixels keeps the
    // lettering in step with the fixed geometry below.
    font.setPixelSize(11);
    return font;
}

// The parent owns the new control and deletes it, so the returned pointer must not be deleted by
// the caller. The name becomes the object name, by which the control can be found.
template<typename Control>
Control *place(QWidget *parent, const char *name, QRect geometry)
{
    auto *control = new Control(parent);
    control->setObjectName(QLatin1String(name));
    control->setGeometry(geometry);
    return control;
}

CaptionLabel *label(QWidget *parent, const char *name, QRect geometry, const QString &text)
{
    auto *control = place<CaptionLabel>(parent, name, geometry);
    control->setCaption(text);
    return control;
}

// Shows its own name as stored text until FormCreate empties it.
CaptionLabel *valueLabel(QWidget *parent, const char *name, QRect geometry)
{
    auto *control = label(parent, name, geometry, QLatin1String(name));
    // Works on a copy of the label's palette, so the text colour alone changes and the other
    // colours stay.
    QPalette blue = control->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    control->setPalette(blue);
    return control;
}

QPushButton *button(QWidget *parent, const char *name, QRect geometry, const QString &text)
{
    auto *control = place<QPushButton>(parent, name, geometry);
    control->setText(text);
    // Keeps the button out of Qt's default-button handling.
    control->setAutoDefault(false);
    control->setDefault(false);
    return control;
}

QLineEdit *edit(QWidget *parent, const char *name, QRect geometry, const QString &caption)
{
    auto *control = place<QLineEdit>(parent, name, geometry);
    control->setText(QLatin1String(name));
    // Lifts QLineEdit's default limit of 32767 characters, so a long text is not cut before
    // readFields sees it.
    control->setMaxLength(std::numeric_limits<int>::max());
    // The field has no caption of its own, so a screen reader would otherwise have no name to
    // announce for it.
    control->setAccessibleName(caption);
    return control;
}

CaptionPanel *panel(QWidget *parent, const char *name, QRect geometry, const QString &heading)
{
    auto *control = place<CaptionPanel>(parent, name, geometry);
    control->setText(QLatin1String(name));
    // The heading is given as a description, beside the text the panel shows, because one label on
    // the form serves all four panels.
    control->setAccessibleDescription(heading);
    return control;
}

} // namespace

// Fills every control pointer of the class, so it has to run before the tab order, the connections
// and FormCreate. Within it the labels come before the edits, because the first three edits take
// their accessible names from label texts.
void TForm1::createControls()
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Test knihovny MORV2744  verze 1.00"));
    // CustomizeWindowHint switches off the default title bar set, leaving just the parts listed;
    // the maximize button is not among them.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    // The controls have absolute places and no layout manager, so a resized window would not
    // rearrange them.
    setFixedSize(627, 401);
    // The child controls inherit this font from the form.
    setFont(windowFont());
    // The face of a button; set as the window colour rather than as the
    // background role, which the labels would inherit along with the
    // button's text colour.
    QPalette buttonFace = palette();
    buttonFace.setColor(QPalette::Window, buttonFace.color(QPalette::Button));
    setPalette(buttonFace);
    setAutoFillBackground(true);

    // The closing space separates the prefix from the column name: Edit4 is announced as "Vyslaná
    // zpráva Adresa".
    const QString message = QStringLiteral("Vyslaná zpráva ");
    Label1 = label(this, "Label1", {32, 24, 25, 13}, QStringLiteral("Baud"));
    Label2 = label(this, "Label2", {32, 48, 102, 13}, QStringLiteral("Timeout (1-65535 ms)"));
    Label3 = label(this, "Label3", {32, 72, 86, 13}, QStringLiteral("Opakování  (0-15)"));
    Label4 = label(this, "Label4", {32, 136, 72, 13}, QStringLiteral("Vyslaná zpráva"));
    // The runs of spaces put each heading roughly over its edit; the edits start at 152 and follow
    // every 40 pixels up to 432. Another font or spacing would shift the headings off their
    // columns.
    Label5 = label(this, "Label5", {152, 112, 294, 13},
                   QStringLiteral("Adresa  Funkce  Perif.     Příkaz   D1         D2        D3"
                                  "         D4"));
    Label6 = label(this, "Label6", {32, 200, 65, 13}, QStringLiteral("Přijatá zpráva"));
    // Spaced in the same way over the four panels, which start at 152, 232, 312 and 392.
    Label7 = label(this, "Label7", {152, 176, 289, 13},
                   QStringLiteral("D1 D2  D3  D4          DWord                 Real"
                                  "                  String"));
    Label8 = label(this, "Label8", {32, 224, 61, 13}, QStringLiteral("Status registr"));
    Label9 = valueLabel(this, "Label9", {152, 224, 32, 13});
    Label10 = label(this, "Label10", {32, 240, 62, 13}, QStringLiteral("Status příjmu"));
    Label11 = valueLabel(this, "Label11", {152, 240, 38, 13});
    Label12 = label(this, "Label12", {32, 296, 73, 13}, QStringLiteral("Verze knihovny"));
    Label13 = valueLabel(this, "Label13", {152, 296, 38, 13});
    Label14 = label(this, "Label14", {32, 312, 106, 13}, QStringLiteral("Návratový kód funkce"));
    Label15 = valueLabel(this, "Label15", {152, 312, 38, 13});
    Button1 = button(this, "Button1", {520, 240, 75, 25}, QStringLiteral("Version"));
    Button2 = button(this, "Button2", {520, 272, 75, 25}, QStringLiteral("Init"));
    Button3 = button(this, "Button3", {520, 56, 75, 25}, QStringLiteral("SetConfig"));
    Button4 = button(this, "Button4", {520, 24, 75, 25}, QStringLiteral("GetConfig"));
    Button5 = button(this, "Button5", {520, 144, 75, 25}, QStringLiteral("Send"));
    Button6 = button(this, "Button6", {520, 304, 75, 25}, QStringLiteral("Done"));
    // Takes the name from the label beside it, so a changed label text carries over to screen
    // readers.
    Edit1 = edit(this, "Edit1", {152, 16, 121, 21}, Label1->text());
    Edit2 = edit(this, "Edit2", {152, 40, 121, 21}, Label2->text());
    Edit3 = edit(this, "Edit3", {152, 64, 121, 21}, Label3->text());
    // Button7Click tells its state from this text. It must differ from "Stop Send", or the first
    // click would count as stopping; it matches the text put back when the repeat ends.
    Button7 = button(this, "Button7", {520, 176, 75, 25}, QStringLiteral("Opakuj Send"));
    // Edit4 to Edit11 run from left to right in the order in which exchange() stores them in
    // TxMessage[0] to TxMessage[7].
    Edit4 = edit(this, "Edit4", {152, 128, 33, 21}, message + QStringLiteral("Adresa"));
    Edit5 = edit(this, "Edit5", {192, 128, 33, 21}, message + QStringLiteral("Funkce"));
    Edit6 = edit(this, "Edit6", {232, 128, 33, 21}, message + QStringLiteral("Perif."));
    Edit7 = edit(this, "Edit7", {272, 128, 33, 21}, message + QStringLiteral("Příkaz"));
    Edit8 = edit(this, "Edit8", {312, 128, 33, 21}, message + QStringLiteral("D1"));
    Edit9 = edit(this, "Edit9", {352, 128, 33, 21}, message + QStringLiteral("D2"));
    Edit10 = edit(this, "Edit10", {392, 128, 33, 21}, message + QStringLiteral("D3"));
    Edit11 = edit(this, "Edit11", {432, 128, 33, 21}, message + QStringLiteral("D4"));
    // Each panel shows the same four reply values in another form, written by exchange().
    Panel1 = panel(this, "Panel1", {152, 192, 73, 21}, QStringLiteral("D1 D2 D3 D4"));
    Button8 = button(this, "Button8", {280, 360, 75, 25}, QStringLiteral("Konec"));
    Panel2 = panel(this, "Panel2", {232, 192, 73, 21}, QStringLiteral("DWord"));
    Panel3 = panel(this, "Panel3", {312, 192, 73, 21}, QStringLiteral("Real"));
    Panel4 = panel(this, "Panel4", {392, 192, 73, 21}, QStringLiteral("String"));
    // Created idle; Button7Click starts and stops it.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    // A coarse timer may slip by several percent; the repeat keeps a 100 ms beat.
    Timer1->setTimerType(Qt::PreciseTimer);
}

void TForm1::setTabOrder()
{
    // The creation order with the labels and panels left out, since they take no typing. A new
    // button or edit has to be added here to get its place in the chain.
    QWidget *const chain[] = {Button1, Button2, Button3, Button4, Button5,
                                    Button6, Edit1,   Edit2,   Edit3,   Button7,
                                    Edit4,   Edit5,   Edit6,   Edit7,   Edit8,
                                    Edit9,   Edit10,  Edit11,  Button8};
    // Links each control to the one before it, so 19 entries need 18 calls, made from front to
    // back because each call builds on the last. The qualified name is needed: this method hides
    // the static function of the same name in QWidget.
    for (std::size_t i = 1; i < std::size(chain); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}
