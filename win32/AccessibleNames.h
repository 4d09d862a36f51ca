#pragma once

#include "Control.h"

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// What a screen reader calls each edit: its caption, as on Linux. Windows
// gives an edit no name of its own and guesses one from the static text
// created just before it, which in the layout's creation order (the tab
// order) is not its caption.
struct EditName
{
    Control edit;
    std::wstring name;
};
std::vector<EditName> editNames();

// Hands a name to Active Accessibility for one window; the result of
// IAccPropServices::SetHwndPropStr, or of getting the service.
using NameAnnotation = std::function<HRESULT(HWND window, const std::wstring &name)>;

// The system's annotation: IAccPropServices with PROPID_ACC_NAME, on the
// thread's COM apartment, which the caller keeps open.
NameAnnotation systemNameAnnotation();

// Names each edit through the annotation. A system without the service keeps
// the guessed names; the window works the same.
void nameEditsForScreenReaders(const std::function<HWND(Control)> &windowOf,
                               const NameAnnotation &annotate);
