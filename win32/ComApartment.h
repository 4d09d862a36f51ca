#pragma once

#include <objbase.h>

// The thread's COM apartment, open for as long as this lives: the
// accessibility services the window hands its names to are COM objects.
class ComApartment
{
public:
    ComApartment() : m_opened(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
    ~ComApartment()
    {
        if (m_opened)
            CoUninitialize();
    }
    ComApartment(const ComApartment &) = delete;
    ComApartment &operator=(const ComApartment &) = delete;

private:
    bool m_opened;
};
