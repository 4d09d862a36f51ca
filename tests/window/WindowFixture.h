/*
 * Sets up the window tests and gives them a way to compare the window's state as one value. SetUp
 * clears the fake library and the program's globals and then builds the form, so nothing carries
 * over from an earlier test. The helpers reach a state by clicking the real buttons, and
 * buttonStates takes a snapshot to hold against closedState, openState or repeatingState. The
 * printing functions make failed comparisons readable.
 */
#pragma once

#include "CaptionLabel.h"
#include "CaptionPanel.h"
#include "ProgramState.h"
#include "RecordingLibrary.h"
#include "Unit1.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

// A fresh window on the recording fake library, with the program's state as
// a newly started process has it.
class WindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FakeLibrary::reset();
        DeviceHandle = LibraryVersion = Baud = Timeout = Retries = 0;
        StatusRegister = RxStatus = ReturnCode = 0;
        TxMessage = RxMessage = CodeText = TCellBuffer{};
        SessionOpen = false;
        // Built last, so that the constructor already finds the cleared globals and the reset
        // fake.
        form = std::make_unique<TForm1>();
    }

    // Opens the session through Init and then forgets the calls that took. Values Init is to hand
    // back are scripted before this call, answers for later commands after it. It does not check
    // that Init succeeded.
    void openSession()
    {
        form->Button2->click();
        FakeLibrary::reset();
    }

    void startRepeating()
    {
        openSession();
        // The same button stops the repeat on its next click. Calls recorded from here on belong
        // to the repeat.
        form->Button7->click();
    }

    // The state a person sees: which buttons are usable and what the switch reads.
    struct ButtonStates
    {
        std::vector<bool> enabled;
        QString switchCaption;
        bool timerRunning;
        bool sessionOpen;
        friend bool operator==(const ButtonStates &, const ButtonStates &) = default;
        friend void PrintTo(const ButtonStates &states, std::ostream *out)
        {
            for (bool enabled : states.enabled)
                *out << (enabled ? "on " : "off ");
            *out << '"' << states.switchCaption.toStdString() << '"'
                 << (states.timerRunning ? " timer on" : " timer off")
                 << (states.sessionOpen ? " session open" : " session closed");
        }
    };

    ButtonStates buttonStates() const
    {
        std::vector<bool> enabled;
        // The order here fixes the meaning of the positions in the three expected lists below: the
        // first flag is Button1, the last Button8.
        for (QPushButton *button : {form->Button1, form->Button2, form->Button3, form->Button4,
                                    form->Button5, form->Button6, form->Button7, form->Button8})
            enabled.push_back(button->isEnabled());
        return {enabled, form->Button7->text(), form->Timer1->isActive(), SessionOpen};
    }

    // Without a session only Version, Init and Konec can be used.
    static ButtonStates closedState()
    {
        return {{true, true, false, false, false, false, false, true},
                QStringLiteral("Opakuj Send"), false, false};
    }
    // With a session everything but Init can be used, and the repeat is not running.
    static ButtonStates openState()
    {
        return {{true, false, true, true, true, true, true, true},
                QStringLiteral("Opakuj Send"), false, true};
    }
    // While repeating, only the switch and Konec stay usable; the session remains open.
    static ButtonStates repeatingState()
    {
        return {{false, false, false, false, false, false, true, true},
                QStringLiteral("Stop Send"), true, true};
    }

    std::unique_ptr<TForm1> form;
};

inline void PrintTo(const FakeLibrary::Entry &entry, std::ostream *out)
{
    // Indexed by the enumerator's value, so the names must stand in the order of Entry and grow
    // with it.
    static const char *const names[] = {"Version", "Init", "SetConfig", "GetConfig",
                                        "Send", "Done", "Error"};
    *out << names[static_cast<int>(entry)];
}

inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

// Writes the text without quotes, for messages put together with <<.
inline std::ostream &operator<<(std::ostream &out, const QString &text)
{
    return out << text.toStdString();
}
