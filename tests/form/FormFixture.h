#pragma once

#include "Cells.h"
#include "FormExpectations.h"
#include "FormHandlers.h"
#include "LoggingWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A new form on a logging window and the scripted fake library, which has
// seen no call, after FormCreate.
class FormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ScriptedLibrary::reset();
        form.FormCreate();
    }

    void click(Control button) { form.click(button); }

    void openSession()
    {
        click(Control::Button2);
        ASSERT_TRUE(form.state().SessionOpen);
        ScriptedLibrary::clearCalls();
    }

    void startRepeating()
    {
        openSession();
        click(Control::Button7);
    }

    std::string shown(Control control) const { return window.shown(control); }

    ButtonStates buttonStates() const
    {
        std::vector<bool> enabled;
        for (Control button : {Control::Button1, Control::Button2, Control::Button3,
                               Control::Button4, Control::Button5, Control::Button6,
                               Control::Button7, Control::Button8})
            enabled.push_back(window.isEnabled(button));
        return {enabled, window.text(Control::Button7), window.timerRunning,
                form.state().SessionOpen};
    }

    LoggingWindow window;
    FormHandlers form{window};
};

inline const std::string InputError = "Chybné zadání parametrů";
