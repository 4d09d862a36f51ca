#pragma once

#include "OdbcApi.h"

#include <utility>

// One ODBC handle of TYPE, freed when its owner goes: an environment, a
// connection or a statement.
template <SQLSMALLINT Type>
class OdbcHandle
{
public:
    OdbcHandle() = default;
    explicit OdbcHandle(SQLHANDLE handle) : m_handle(handle) {}
    OdbcHandle(OdbcHandle &&other) noexcept : m_handle(std::exchange(other.m_handle, nullptr)) {}
    OdbcHandle &operator=(OdbcHandle &&other) noexcept
    {
        std::swap(m_handle, other.m_handle);
        return *this;
    }
    OdbcHandle(const OdbcHandle &) = delete;
    OdbcHandle &operator=(const OdbcHandle &) = delete;
    ~OdbcHandle()
    {
        if (m_handle)
            SQLFreeHandle(Type, m_handle);
    }

    SQLHANDLE get() const { return m_handle; }

private:
    SQLHANDLE m_handle = nullptr;
};
