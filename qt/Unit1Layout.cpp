// The window's stored layout on Qt: every control of the layout table with
// its name, place, size, stored text, focus and colours, in creation order,
// at 96 pixels per inch, in the layout's font, and what only Qt needs of it:
// the faces that stand in for the font and the accessible names.

#include "Unit1.h"

#include "CaptionLabel.h"
#include "CaptionPanel.h"
#include "RepeatClock.h"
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
    font.setFamilies({QString::fromUtf8(FontFace), QStringLiteral("Liberation Sans"),
                      QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")});
    font.setPixelSize(FontPixelSize);
    return font;
}

QString storedText(const StoredControl &entry)
{
    return QString::fromUtf8(entry.storedText);
}

template<typename Widget>
Widget *place(QWidget *parent, const StoredControl &entry)
{
    auto *control = new Widget(parent);
    control->setObjectName(QLatin1String(controlName(entry.control)));
    control->setGeometry(entry.place.left, entry.place.top, entry.place.width, entry.place.height);
    control->setFocusPolicy(isTabStop(entry.kind) ? Qt::StrongFocus : Qt::NoFocus);
    return control;
}

QWidget *label(QWidget *parent, const StoredControl &entry)
{
    auto *control = place<CaptionLabel>(parent, entry);
    control->setCaption(storedText(entry));
    return control;
}

QWidget *button(QWidget *parent, const StoredControl &entry)
{
    auto *control = place<QPushButton>(parent, entry);
    control->setText(storedText(entry));
    control->setAutoDefault(false);
    control->setDefault(false);
    return control;
}

QWidget *edit(QWidget *parent, const StoredControl &entry)
{
    auto *control = place<QLineEdit>(parent, entry);
    control->setText(storedText(entry));
    control->setMaxLength(EditMaxLength.value_or(std::numeric_limits<int>::max()));
    control->setAccessibleName(QString::fromStdString(fieldCaption(entry.control)));
    return control;
}

QWidget *panel(QWidget *parent, const StoredControl &entry)
{
    auto *control = place<CaptionPanel>(parent, entry);
    control->setText(storedText(entry));
    control->setAccessibleDescription(QString::fromStdString(panelHeading(entry.control)));
    return control;
}

QColor qtColour(Rgb colour)
{
    return QColor(colour.red, colour.green, colour.blue);
}

// In the roles the control draws its text and fills its background with;
// a control whose kind has no colours of its own keeps the palette it takes
// from the window.
void colour(QWidget *control, ControlKind kind)
{
    const KindColours colours = kindColours(kind);
    if (!colours.text && !colours.background)
        return;
    QPalette palette = control->palette();
    if (colours.text)
        palette.setColor(control->foregroundRole(), qtColour(*colours.text));
    if (colours.background) {
        palette.setColor(control->backgroundRole(), qtColour(*colours.background));
        control->setAutoFillBackground(true);
    }
    control->setPalette(palette);
}

QWidget *createControl(QWidget *parent, const StoredControl &entry)
{
    switch (entry.kind) {
    case ControlKind::Label:
    case ControlKind::ValueLabel: return label(parent, entry);
    case ControlKind::Button: return button(parent, entry);
    case ControlKind::Edit: return edit(parent, entry);
    case ControlKind::Panel: return panel(parent, entry);
    }
    return nullptr;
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

    for (const StoredControl &entry : ControlTable) {
        QWidget *const control = createControl(this, entry);
        colour(control, entry.kind);
        m_controls[controlIndex(entry.control)] = control;
    }
}

void TForm1::createTimer()
{
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(RepeatClock::WindowInterval);
    // A coarse timer may slip by several percent; the repeat keeps its beat.
    Timer1->setTimerType(Qt::PreciseTimer);
}

void TForm1::setTabOrder()
{
    QWidget *previous = nullptr;
    for (const StoredControl &entry : ControlTable) {
        if (!isTabStop(entry.kind))
            continue;
        QWidget *const next = control(entry.control);
        if (previous)
            QWidget::setTabOrder(previous, next);
        previous = next;
    }
}
