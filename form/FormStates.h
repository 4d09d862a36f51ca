#pragma once

#include "Control.h"

#include <array>
#include <string_view>

// The window's three states and what each shows: which buttons are usable,
// what the repeat switch reads and whether the repeat's timer runs. The
// form holds the state as one value and shows a state's row whole.
enum class FormState { Closed, Open, Repeating };

inline constexpr std::string_view RepeatOffCaption = "Opakuj Send";
inline constexpr std::string_view RepeatOnCaption = "Stop Send";

// Button1 to Button8, in this order.
inline constexpr std::array<Control, 8> CommandButtons{
    Control::Button1, Control::Button2, Control::Button3, Control::Button4,
    Control::Button5, Control::Button6, Control::Button7, Control::Button8};

struct StateRow
{
    std::array<bool, CommandButtons.size()> usable;
    std::string_view switchCaption;
    bool timerRunning;
};

// Version, Init, SetConfig, GetConfig, Send, Done, the repeat switch, Konec.
constexpr StateRow stateRow(FormState state)
{
    switch (state) {
    case FormState::Closed:
        return {{true, true, false, false, false, false, false, true}, RepeatOffCaption, false};
    case FormState::Open:
        return {{true, false, true, true, true, true, true, true}, RepeatOffCaption, false};
    case FormState::Repeating:
        return {{false, false, false, false, false, false, true, true}, RepeatOnCaption, true};
    }
    return stateRow(FormState::Closed);
}
