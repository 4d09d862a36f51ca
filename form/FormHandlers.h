#pragma once

#include "CommandRecord.h"
#include "Control.h"

#include <cstdint>
#include <initializer_list>
#include <utility>

class FormWindow;
class TrafficRecord;

// The window's behaviour without its toolkit: the defaults at creation, the
// command behind each button, the repeat's tick, and which buttons are usable
// in which state. The program's state lives in the variables of
// ProgramState.h; the window this form drives shows it.
class FormHandlers
{
public:
    explicit FormHandlers(FormWindow &window);

    // What the window delivers: a click of one of Button1 to Button8 and a
    // tick of Timer1. A failure a handler does not deal with itself ends
    // that handler where it stands and is shown in the error box; while the
    // box is open, ticks go on behind it and their failures are not shown
    // again.
    void click(Control button);
    void tick();

    // From now on, every command that reaches the library or stops at an
    // input error, and each switch of the repeat, is kept in the record;
    // null keeps none. A write that fails is reported once, in the error
    // box, and ends the recording; the window goes on.
    void setRecord(TrafficRecord *record);

    void FormCreate();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void Button8Click();
    void Timer1Timer();

private:
    template<typename Handler>
    void runGuarded(Handler handler);
    bool readFields(std::initializer_list<std::pair<Control, uint32_t *>> fields,
                    CommandRecord &record);
    void exchange(Trigger trigger);
    void showReply(CommandRecord &record);
    void keep(const CommandRecord &record);
    void showClosedState();
    void setEnabled(std::initializer_list<Control> buttons, bool enabled);

    void showFailure(const char *message);

    FormWindow &m_window;
    TrafficRecord *m_record = nullptr;
    bool m_errorBoxOpen = false;
};
