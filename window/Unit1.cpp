/*
 * Starts the window, routes its clicks and ticks to the handlers and sets which buttons can be
 * used. The constructor creates the controls before anything touches them and ends with
 * FormCreate, which fills in the starting values. Clicks and ticks then pass through runGuarded,
 * so an exception does not escape into Qt's event loop. SessionOpen changes together with the
 * buttons in showClosedState.
 */
#include "Unit1.h"

#include "CaptionLabel.h"
#include "CaptionPanel.h"
#include "DisplayText.h"
#include "ProgramState.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <exception>

TForm1::TForm1(QWidget *parent) : QWidget(parent)
{
    createControls();
    setTabOrder();
    connectHandlers();
    // Read before a handler can run, because the version and reply texts are formatted with it.
    DecimalSeparator = readDecimalSeparator();
    FormCreate();
}

void TForm1::connectHandlers()
{
    const std::pair<QPushButton *, void (TForm1::*)()> clicks[] = {
        {Button1, &TForm1::Button1Click}, {Button2, &TForm1::Button2Click},
        {Button3, &TForm1::Button3Click}, {Button4, &TForm1::Button4Click},
        {Button5, &TForm1::Button5Click}, {Button6, &TForm1::Button6Click},
        {Button7, &TForm1::Button7Click}, {Button8, &TForm1::Button8Click},
    };
    for (const auto &[button, handler] : clicks)
        connect(button, &QPushButton::clicked, this,
                [this, handler = handler] { runGuarded([this, handler] { (this->*handler)(); }); });
    connect(Timer1, &QTimer::timeout, this, [this] { runGuarded([this] { Timer1Timer(); }); });
}

// A failure a handler does not deal with itself ends that handler where it
// stands and is reported in the standard error box; the window goes on.
void TForm1::runGuarded(const std::function<void()> &handler)
{
    QString message;
    try {
        handler();
        return;
    } catch (const std::exception &failure) {
        message = QString::fromLocal8Bit(failure.what());
    } catch (...) {
        message = QStringLiteral("Unknown failure");
    }
    QMessageBox::critical(this, QCoreApplication::applicationName(), message);
}

void TForm1::FormCreate()
{
    Timer1->stop();
    // Clears the control names that createControls left as placeholder texts.
    for (CaptionLabel *valueLabel : {Label9, Label11, Label13, Label15})
        valueLabel->setCaption(QString());
    Edit1->setText(QStringLiteral("9600"));
    Edit2->setText(QStringLiteral("15"));
    Edit3->setText(QStringLiteral("2"));
    Edit4->setText(QStringLiteral("1"));
    Edit5->setText(QStringLiteral("200"));
    for (QLineEdit *dataEdit : {Edit6, Edit7, Edit8, Edit9, Edit10, Edit11})
        dataEdit->setText(QStringLiteral("0"));
    for (CaptionPanel *replyPanel : {Panel1, Panel2, Panel3, Panel4})
        replyPanel->setCaption(QString());
    showClosedState();
}

// The counterpart of the success path in Button2Click: Init becomes available and the five session
// buttons do not. FormCreate and Button6Click both end here.
void TForm1::showClosedState()
{
    Button1->setEnabled(true);
    Button2->setEnabled(true);
    for (QPushButton *sessionButton : {Button3, Button4, Button5, Button6, Button7})
        sessionButton->setEnabled(false);
    Button8->setEnabled(true);
    SessionOpen = false;
}

void TForm1::changeEvent(QEvent *event)
{
    // Keeps later number texts in step with a locale changed while the window is open.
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
    // Just the first showing centres the window; later ones leave it where the user has moved it.
    if (!m_centred) {
        m_centred = true;
        // The difference of the centres is the shift needed, added to the present position. With
        // an available area of 1920 by 1040 at 0, 0 and a frame of 627 by 430 at 0, 0, the centres
        // are 959, 519 and 313, 214, so the window moves to 646, 305.
        if (const QScreen *display = screen())
            move(display->availableGeometry().center() - frameGeometry().center() + pos());
    }
    QWidget::showEvent(event);
}
