#include "Unit1.h"

#include "AccessibleForm.h"
#include "CaptionLabel.h"
#include "CaptionPanel.h"
#include "DisplayText.h"
#include "EnterClicksButton.h"
#include "ErrorBox.h"
#include "StoredLayout.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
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
    setTabOrder();
    createTimer();
    connectHandlers();
    m_form.setDecimalSeparator(readDecimalSeparator());
    m_form.setRecord(record);
    m_form.FormCreate();
}

void TForm1::connectHandlers()
{
    auto *const enterClicks = new EnterClicksButton(this);
    for (const StoredControl &stored : ControlTable) {
        if (stored.kind != ControlKind::Button)
            continue;
        QPushButton *const pushButton = button(stored.control);
        connect(pushButton, &QPushButton::clicked, this,
                [this, clicked = stored.control] { m_form.click(clicked); });
        pushButton->installEventFilter(enterClicks);
    }
    // Qt does not fire a timer again while its own timeout is still being
    // handled, and a tick whose exchange fails opens the modal error box
    // inside that handler: taken from the event queue instead, the ticks go
    // on behind the box. The form drops a tick queued just before the repeat
    // was stopped or the window closed.
    connect(Timer1, &QTimer::timeout, this, [this] { m_form.tick(); }, Qt::QueuedConnection);
}

QWidget *TForm1::control(Control control) const
{
    return m_controls[controlIndex(control)];
}

CaptionLabel *TForm1::label(Control label) const
{
    return qobject_cast<CaptionLabel *>(control(label));
}

QPushButton *TForm1::button(Control button) const
{
    return qobject_cast<QPushButton *>(control(button));
}

QLineEdit *TForm1::edit(Control edit) const
{
    return qobject_cast<QLineEdit *>(control(edit));
}

CaptionPanel *TForm1::panel(Control panel) const
{
    return qobject_cast<CaptionPanel *>(control(panel));
}

std::string TForm1::text(Control control) const
{
    QWidget *const shown = this->control(control);
    if (const auto *edit = qobject_cast<const QLineEdit *>(shown))
        return edit->text().toStdString();
    if (const auto *button = qobject_cast<const QPushButton *>(shown))
        return button->text().toStdString();
    return {};
}

void TForm1::setText(Control control, std::string_view utf8)
{
    QWidget *const target = this->control(control);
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
    control(button)->setEnabled(enabled);
}

void TForm1::setTimerRunning(bool running)
{
    if (running)
        Timer1->start();
    else
        Timer1->stop();
}

// The one thread is about to block: the cursor must reach the display now,
// as no event is handled until the call returns.
void TForm1::setBusy(bool busy)
{
    if (busy) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        QGuiApplication::sync();
    } else {
        QGuiApplication::restoreOverrideCursor();
    }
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
        m_form.setDecimalSeparator(readDecimalSeparator());
    QWidget::changeEvent(event);
}

void TForm1::closeEvent(QCloseEvent *event)
{
    m_form.FormClose();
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
