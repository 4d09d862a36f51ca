#pragma once

#include <array>
#include <cstddef>

// Every control of the window, named as on it, in creation order, which is
// also the order the Tab key visits those that take focus. The names are
// written here once: the enum and the names as text both come from this
// list, and the stored layout's rows must follow it (checked where the
// layout is defined). Timer1 is no window and not among them.
#define MORV2744_FOR_EACH_CONTROL(X)                                                              \
    X(Label1) X(Label2) X(Label3) X(Label4) X(Label5) X(Label6) X(Label7) X(Label8) X(Label9)    \
    X(Label10) X(Label11) X(Label12) X(Label13) X(Label14) X(Label15)                            \
    X(Button1) X(Button2) X(Button3) X(Button4) X(Button5) X(Button6)                            \
    X(Edit1) X(Edit2) X(Edit3) X(Button7)                                                        \
    X(Edit4) X(Edit5) X(Edit6) X(Edit7) X(Edit8) X(Edit9) X(Edit10) X(Edit11)                    \
    X(Panel1) X(Button8) X(Panel2) X(Panel3) X(Panel4)

#define MORV2744_CONTROL_ENUMERATOR(name) name,
enum class Control : std::size_t { MORV2744_FOR_EACH_CONTROL(MORV2744_CONTROL_ENUMERATOR) };
#undef MORV2744_CONTROL_ENUMERATOR

#define MORV2744_CONTROL_NAME(name) #name,
inline constexpr std::array ControlNames{MORV2744_FOR_EACH_CONTROL(MORV2744_CONTROL_NAME)};
#undef MORV2744_CONTROL_NAME

inline constexpr std::size_t ControlCount = ControlNames.size();

constexpr std::size_t controlIndex(Control control)
{
    return static_cast<std::size_t>(control);
}

constexpr Control controlAt(std::size_t index)
{
    return static_cast<Control>(index);
}

// The control's name, "Button5" for Control::Button5.
constexpr const char *controlName(Control control)
{
    return ControlNames[controlIndex(control)];
}
