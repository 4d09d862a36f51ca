#pragma once

#include "SystemFile.h"

#include <memory>
#include <string>

// A file in memory, shared with the test that made it: what was written,
// and from which write on every write fails, as on a full disk, leaving
// some of its bytes as a short write does.
struct MemoryFileContents
{
    std::string bytes;
    bool regular = true;            // false for a pipe: no length, no lock
    bool created = false;           // as a file this program made
    int writes = 0;
    int failFromWrite = -1;         // the first write (counting from 1) that fails; -1 never
    std::size_t bytesOfAFailure = 0; // what of a failing write still reaches the file
    bool truncateFails = false;
    bool locked = false;
    int unlockedChanges = 0;        // writes and cuts made without the lock
    bool removed = false;
    bool closed = false;
};

class MemoryFile final : public SystemFile
{
public:
    explicit MemoryFile(std::shared_ptr<MemoryFileContents> contents)
        : m_contents(std::move(contents))
    {
    }

    bool isRegular() const override { return m_contents->regular; }
    bool created() const override { return m_contents->created; }

    std::string lock() override
    {
        m_contents->locked = true;
        return {};
    }
    void unlock() override { m_contents->locked = false; }

    std::optional<uint64_t> size() const override
    {
        if (!m_contents->regular)
            return std::nullopt;
        return m_contents->bytes.size();
    }

    std::optional<char> byteAt(uint64_t offset) const override
    {
        if (offset >= m_contents->bytes.size())
            return std::nullopt;
        return m_contents->bytes[static_cast<std::size_t>(offset)];
    }

    std::string write(std::string_view bytes) override
    {
        noteChange();
        ++m_contents->writes;
        const int failFrom = m_contents->failFromWrite;
        if (failFrom > 0 && m_contents->writes >= failFrom) {
            m_contents->bytes += bytes.substr(0, m_contents->bytesOfAFailure);
            return "No space left on device";
        }
        m_contents->bytes += bytes;
        return {};
    }

    std::string truncate(uint64_t length) override
    {
        noteChange();
        if (m_contents->truncateFails)
            return "Read-only file system";
        m_contents->bytes.resize(static_cast<std::size_t>(length));
        return {};
    }

    void remove() override { m_contents->removed = true; }

    std::string close() override
    {
        m_contents->closed = true;
        return {};
    }

private:
    void noteChange()
    {
        if (!m_contents->locked)
            ++m_contents->unlockedChanges;
    }

    std::shared_ptr<MemoryFileContents> m_contents;
};
