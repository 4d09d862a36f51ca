#include "Unit1.h"

#include "AccessibleForm.h"
#include "CaptionLabel.h"
#include "CaptionPanel.h"
#include "DisplayText.h"
#include "EnterClicksButton.h"
#include "ErrorBox.h"
#include "ProgramState.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace {

QString fromUtf8(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

} // namespace

TForm1::TForm1(TrafficRecord *record, QWidget *parent) : QWidget(parent)
{
    exposeTheFormAsAFrame();
    createControls();
    m_controls = {Label9,  Label11, Label13, Label15, Button1, Button2, Button3,
                  Button4, Button5, Button6, Button7, Button8, Edit1,   Edit2,
                  Edit3,   Edit4,   Edit5,   Edit6,   Edit7,   Edit8,   Edit9,
                  Edit10,  Edit11,  Panel1,  Panel2,  Panel3,  Panel4};
    setTabOrder();
    connectHandlers();
    DecimalSeparator = readDecimalSeparator();
    m_form.setRecord(record);
    m_form.FormCreate();
}

void TForm1::connectHandlers()
{
    auto *const enterClicks = new EnterClicksButton(this);
    for (Control button : {Control::Button1, Control::Button2, Control::Button3, Control::Button4,
                           Control::Button5, Control::Button6, Control::Button7, Control::Button8}) {
        connect(static_cast<QPushButton *>(widget(button)), &QPushButton::clicked, this,
                [this, button] { m_form.click(button); });
        widget(button)->installEventFilter(enterClicks);
    }
    connect(Timer1, &QTimer::timeout, this, [this] { m_form.tick(); });
}

QWidget *TForm1::widget(Control control) const
{
    return m_controls[static_cast<std::size_t>(control)];
}

std::string TForm1::text(Control control) const
{
    QWidget *const shown = widget(control);
    if (const auto *edit = qobject_cast<const QLineEdit *>(shown))
        return edit->text().toStdString();
    if (const auto *button = qobject_cast<const QPushButton *>(shown))
        return button->text().toStdString();
    return {};
}

void TForm1::setText(Control control, std::string_view utf8)
{
    QWidget *const target = widget(control);
    const QString text = fromUtf8(utf8);
    if (auto *label = qobject_cast<CaptionLabel *>(target))
        label->setCaption(text);
    else if (auto *panel = qobject_cast<CaptionPanel *>(target))
        panel->setCaption(text);
    else if (auto *edit = qobject_cast<QLineEdit *>(target))
        edit->setText(text);
    else if (auto *button = qobject_cast<QPushButton *>(target))
        button->setText(text);
}

void TForm1::setEnabled(Control button, bool enabled)
{
    widget(button)->setEnabled(enabled);
}

void TForm1::setTimerRunning(bool running)
{
    if (running)
        Timer1->start();
    else
        Timer1->stop();
}

void TForm1::close()
{
    QWidget::close();
}

void TForm1::showErrorBox(std::string_view utf8Message)
{
    ::showErrorBox(this, fromUtf8(utf8Message));
}

void TForm1::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LocaleChange)
        DecimalSeparator = readDecimalSeparator();
    QWidget::changeEvent(event);
}

// Closing the window ends the program without a word to the library; the
// repeat must not send once more while the program winds down.
void TForm1::closeEvent(QCloseEvent *event)
{
    Timer1->stop();
    event->accept();
}

void TForm1::showEvent(QShowEvent *event)
{
    if (!m_centred) {
        m_centred = true;
        if (const QScreen *display = screen())
            move(display->availableGeometry().center() - frameGeometry().center() + pos());
    }
    QWidget::showEvent(event);
}
