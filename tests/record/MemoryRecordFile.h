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
    int failFromAppend = -1;   // the first append (counting from 1) that fails; -1 never
};

class MemoryRecordFile final : public RecordFile
{
public:
    explicit MemoryRecordFile(std::shared_ptr<MemoryFileContents> contents)
        : m_contents(std::move(contents))
    {
    }

    std::string append(std::string_view bytes) override
    {
        ++m_contents->appends;
        const int failFrom = m_contents->failFromAppend;
        if (failFrom > 0 && m_contents->appends >= failFrom)
            return "No space left on device";
        m_contents->bytes += bytes;
        return {};
    }

    bool wasEmpty() const override { return m_contents->bytes.empty(); }

private:
    std::shared_ptr<MemoryFileContents> m_contents;
};
