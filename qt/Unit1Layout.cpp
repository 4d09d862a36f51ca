// The window's stored layout on Qt: every control of the layout table with
// its name, place, size and stored text, in creation order, at 96 pixels per
// inch, and what only Qt needs of it: fonts, colours and accessible names.

#include "Unit1.h"

#include "CaptionLabel.h"
#include "CaptionPanel.h"
#include "StoredLayout.h"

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
    font.setPixelSize(11);
    return font;
}

const StoredControl &stored(const char *name)
{
    return ControlTable[*controlIndex(name)];
}

QString storedText(const StoredControl &entry)
{
    return QString::fromUtf8(entry.storedText);
}

template<typename Widget>
Widget *place(QWidget *parent, const StoredControl &entry)
{
    auto *control = new Widget(parent);
    control->setObjectName(QLatin1String(entry.name));
    control->setGeometry(entry.place.left, entry.place.top, entry.place.width, entry.place.height);
    return control;
}

CaptionLabel *label(QWidget *parent, const char *name)
{
    const StoredControl &entry = stored(name);
    auto *control = place<CaptionLabel>(parent, entry);
    control->setCaption(storedText(entry));
    if (entry.kind == ControlKind::ValueLabel) {
        QPalette blue = control->palette();
        blue.setColor(QPalette::WindowText, Qt::blue);
        control->setPalette(blue);
    }
    return control;
}

QPushButton *button(QWidget *parent, const char *name)
{
    const StoredControl &entry = stored(name);
    auto *control = place<QPushButton>(parent, entry);
    control->setText(storedText(entry));
    control->setAutoDefault(false);
    control->setDefault(false);
    return control;
}

QLineEdit *edit(QWidget *parent, Control field)
{
    const StoredControl &entry = ControlTable[controlIndex(field)];
    auto *control = place<QLineEdit>(parent, entry);
    control->setText(storedText(entry));
    control->setMaxLength(std::numeric_limits<int>::max());
    control->setAccessibleName(QString::fromStdString(fieldCaption(field)));
    return control;
}

CaptionPanel *panel(QWidget *parent, const char *name, const QString &heading)
{
    const StoredControl &entry = stored(name);
    auto *control = place<CaptionPanel>(parent, entry);
    control->setText(storedText(entry));
    control->setAccessibleDescription(heading);
    return control;
}

} // namespace

void TForm1::createControls()
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromUtf8(WindowCaption));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(ClientWidth, ClientHeight);
    setFont(windowFont());
    // The face of a button; set as the window colour rather than as the
    // background role, which the labels would inherit along with the
    // button's text colour.
    QPalette buttonFace = palette();
    buttonFace.setColor(QPalette::Window, buttonFace.color(QPalette::Button));
    setPalette(buttonFace);
    setAutoFillBackground(true);

    Label1 = label(this, "Label1");
    Label2 = label(this, "Label2");
    Label3 = label(this, "Label3");
    Label4 = label(this, "Label4");
    Label5 = label(this, "Label5");
    Label6 = label(this, "Label6");
    Label7 = label(this, "Label7");
    Label8 = label(this, "Label8");
    Label9 = label(this, "Label9");
    Label10 = label(this, "Label10");
    Label11 = label(this, "Label11");
    Label12 = label(this, "Label12");
    Label13 = label(this, "Label13");
    Label14 = label(this, "Label14");
    Label15 = label(this, "Label15");
    Button1 = button(this, "Button1");
    Button2 = button(this, "Button2");
    Button3 = button(this, "Button3");
    Button4 = button(this, "Button4");
    Button5 = button(this, "Button5");
    Button6 = button(this, "Button6");
    Edit1 = edit(this, Control::Edit1);
    Edit2 = edit(this, Control::Edit2);
    Edit3 = edit(this, Control::Edit3);
    Button7 = button(this, "Button7");
    Edit4 = edit(this, Control::Edit4);
    Edit5 = edit(this, Control::Edit5);
    Edit6 = edit(this, Control::Edit6);
    Edit7 = edit(this, Control::Edit7);
    Edit8 = edit(this, Control::Edit8);
    Edit9 = edit(this, Control::Edit9);
    Edit10 = edit(this, Control::Edit10);
    Edit11 = edit(this, Control::Edit11);
    Panel1 = panel(this, "Panel1", QStringLiteral("D1 D2 D3 D4"));
    Button8 = button(this, "Button8");
    Panel2 = panel(this, "Panel2", QStringLiteral("DWord"));
    Panel3 = panel(this, "Panel3", QStringLiteral("Real"));
    Panel4 = panel(this, "Panel4", QStringLiteral("String"));
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    // A coarse timer may slip by several percent; the repeat keeps a 100 ms beat.
    Timer1->setTimerType(Qt::PreciseTimer);
}

void TForm1::setTabOrder()
{
    QWidget *const chain[] = {Button1, Button2, Button3, Button4, Button5,
                                    Button6, Edit1,   Edit2,   Edit3,   Button7,
                                    Edit4,   Edit5,   Edit6,   Edit7,   Edit8,
                                    Edit9,   Edit10,  Edit11,  Button8};
    for (std::size_t i = 1; i < std::size(chain); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}
