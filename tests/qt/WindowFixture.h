#pragma once

#include "CaptionLabel.h"
#include "CaptionPanel.h"
#include "FormExpectations.h"
#include "Unit1.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

// A fresh Qt window on the scripted fake library, with the program's state
// as a newly started process has it. What the window does is the form's and
// is tested there; these tests cover what only a real Qt window shows.
class WindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ScriptedLibrary::reset();
        form = std::make_unique<TForm1>();
    }

    void openSession()
    {
        form->button(Control::Button2)->click();
        ScriptedLibrary::clearCalls();
    }

    void startRepeating()
    {
        openSession();
        form->button(Control::Button7)->click();
    }

    ButtonStates buttonStates() const
    {
        std::vector<bool> enabled;
        for (Control button : {Control::Button1, Control::Button2, Control::Button3, Control::Button4,
                               Control::Button5, Control::Button6, Control::Button7, Control::Button8})
            enabled.push_back(form->button(button)->isEnabled());
        return {enabled, form->button(Control::Button7)->text().toStdString(),
                form->Timer1->isActive(), form->form().state().SessionOpen};
    }

    std::unique_ptr<TForm1> form;
};

inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

inline std::ostream &operator<<(std::ostream &out, const QString &text)
{
    return out << text.toStdString();
}
