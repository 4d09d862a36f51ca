#pragma once

#include "RecordFile.h"

#include <memory>
#include <string>

// A record file in memory, shared with the test that made it: what was
// written, and from which append on every write fails, as on a full disk.
struct MemoryFileContents
{
    std::string bytes;
    int appends = 0;
    int failFromAppend = -1;        // the first append (counting from 1) that fails; -1 never
    std::size_t bytesOfAFailure = 0; // what of a failing append still reaches the file
    bool truncateFails = false;
};

class MemoryRecordFile final : public RecordFile
{
public:
    explicit MemoryRecordFile(std::shared_ptr<MemoryFileContents> contents)
        : m_contents(std::move(contents)), m_end(endOf(m_contents->bytes))
    {
    }

    std::string append(std::string_view bytes) override
    {
        ++m_contents->appends;
        const int failFrom = m_contents->failFromAppend;
        if (failFrom > 0 && m_contents->appends >= failFrom) {
            m_contents->bytes += bytes.substr(0, m_contents->bytesOfAFailure);
            return "No space left on device";
        }
        m_contents->bytes += bytes;
        return {};
    }

    std::optional<uint64_t> size() const override { return m_contents->bytes.size(); }

    std::string truncate(uint64_t length) override
    {
        if (m_contents->truncateFails)
            return "Read-only file system";
        m_contents->bytes.resize(static_cast<std::size_t>(length));
        return {};
    }

    FileEnd endAtOpen() const override { return m_end; }

private:
    static FileEnd endOf(const std::string &bytes)
    {
        if (bytes.empty())
            return FileEnd::Empty;
        return bytes.back() == '\n' ? FileEnd::LineEnd : FileEnd::MidLine;
    }

    std::shared_ptr<MemoryFileContents> m_contents;
    FileEnd m_end;
};
