#pragma once

#include "FormHandlers.h"
#include "FormWindow.h"

#include <QWidget>

#include <array>

class CaptionLabel;
class CaptionPanel;
class QLineEdit;
class QPushButton;
class QTimer;
class TrafficRecord;

// The test window on Qt: its controls as laid out, showing what the form's
// handlers write and delivering clicks and ticks to them.
class TForm1 : public QWidget, public FormWindow
{
    Q_OBJECT

public:
    // With a record, every command is kept in it; the window is the same.
    explicit TForm1(TrafficRecord *record = nullptr, QWidget *parent = nullptr);

    CaptionLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8;
    CaptionLabel *Label9, *Label10, *Label11, *Label12, *Label13, *Label14, *Label15;
    QPushButton *Button1, *Button2, *Button3, *Button4, *Button5, *Button6;
    QLineEdit *Edit1, *Edit2, *Edit3;
    QPushButton *Button7;
    QLineEdit *Edit4, *Edit5, *Edit6, *Edit7, *Edit8, *Edit9, *Edit10, *Edit11;
    CaptionPanel *Panel1;
    QPushButton *Button8;
    CaptionPanel *Panel2, *Panel3, *Panel4;
    QTimer *Timer1;

    std::string text(Control control) const override;
    void setText(Control control, std::string_view utf8) override;
    void setEnabled(Control button, bool enabled) override;
    void setTimerRunning(bool running) override;
    void close() override;
    void showErrorBox(std::string_view utf8Message) override;

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void createControls();
    void setTabOrder();
    void connectHandlers();
    QWidget *widget(Control control) const;

    FormHandlers m_form{*this};
    std::array<QWidget *, ControlsTheHandlersUse> m_controls{};
    bool m_centred = false;
};
