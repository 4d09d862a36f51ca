#pragma once

#include "Control.h"
#include "FormStates.h"
#include "LibraryCalls.h"
#include "ProgramState.h"

#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

class FormWindow;
class RecordRow;
class TrafficRecord;

// What started a command: a click of its button, a tick of the repeat, or
// the closing of the window by "Konec".
enum class Trigger { Click, Tick, Konec };

// The record's name for it: "click", "tick", "Konec".
std::string_view triggerName(Trigger trigger);

// The window's behaviour without its toolkit: the defaults at creation, the
// command behind each button, the repeat's tick, and which buttons are usable
// in which state. The form owns the program's state and lends it to the
// library; the window this form drives shows it.
class FormHandlers
{
public:
    explicit FormHandlers(FormWindow &window);

    // What the window delivers: a click of one of Button1 to Button8 and a
    // tick of Timer1. A failure a handler does not deal with itself ends
    // that handler where it stands and is shown in the error box; while the
    // box is open, ticks go on behind it and their failures are not shown
    // again. A tick is dropped unless the repeat runs: a toolkit may still
    // deliver one it had queued before the repeat was stopped or the window
    // closed.
    void click(Control button);
    void tick();

    // From now on, every command that reaches the library or stops at an
    // input error, and each switch of the repeat, is kept in the record;
    // null keeps none. A write that fails is reported once, in the error
    // box, and ends the recording; the window goes on.
    void setRecord(TrafficRecord *record);

    // The user's decimal separator (UTF-8), which real numbers are shown
    // with: the window reads it at start and again whenever it changes.
    void setDecimalSeparator(std::string_view separator);
    const std::string &decimalSeparator() const { return m_library.decimalSeparator(); }

    const ProgramState &state() const { return m_state; }
    FormState formState() const { return m_formState; }

    void FormCreate();
    // The window is closing, by its close box, its system menu or "Konec":
    // the repeat stops and the library hears nothing of it.
    void FormClose();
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
    // The busy cursor over the window for just as long as a call blocks, so
    // that a window that answers nothing says why.
    class BusyWhileCalling final : public CallWatcher
    {
    public:
        explicit BusyWhileCalling(FormWindow &window) : m_window(window) {}
        void callStarting(LibraryCall) override;
        void callEnded() override;

    private:
        FormWindow &m_window;
    };

    template<typename Handler>
    void runGuarded(Handler handler);
    bool readFields(std::initializer_list<std::pair<Control, uint32_t *>> fields,
                    std::string_view command, Trigger trigger);
    void exchange(Trigger trigger);
    void showResultLine(const LibraryExchange &exchange);
    void showReply(const LibraryExchange &exchange);
    bool recording() const;
    void keep(const RecordRow &row);
    void keep(const LibraryExchange &exchange, Trigger trigger);
    void enter(FormState state);

    void showFailure(const char *message);

    FormWindow &m_window;
    ProgramState m_state;
    // The window calls the library it is linked with, every entry point
    // bound before the window exists.
    EntryPointLibrary m_linkedLibrary{linkedEntryPoints()};
    LibraryCalls m_library{m_state, m_linkedLibrary};
    BusyWhileCalling m_busy{m_window};
    FormState m_formState = FormState::Closed;
    bool m_windowClosing = false;
    TrafficRecord *m_record = nullptr;
    bool m_errorBoxOpen = false;
};
