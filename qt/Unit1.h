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

    // The controls of the stored layout, each of the kind its row names.
    QWidget *control(Control control) const;
    CaptionLabel *label(Control label) const;
    QPushButton *button(Control button) const;
    QLineEdit *edit(Control edit) const;
    CaptionPanel *panel(Control panel) const;

    QTimer *Timer1 = nullptr;

    // The behaviour behind the controls, and the program's state it owns.
    const FormHandlers &form() const { return m_form; }

    std::string text(Control control) const override;
    void setText(Control control, std::string_view utf8) override;
    void setEnabled(Control button, bool enabled) override;
    void setTimerRunning(bool running) override;
    void setBusy(bool busy) override;
    void close() override;
    void showErrorBox(std::string_view utf8Message) override;

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // Unit1Layout.cpp
    void createControls();
    void setTabOrder();
    void createTimer();

    void connectHandlers();

    FormHandlers m_form{*this};
    std::array<QWidget *, ControlCount> m_controls{};
    bool m_centred = false;
};
