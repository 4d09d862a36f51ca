#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

// Texts that come again on row after row (a sequence's name, a step's, a
// station's, a reason), each held once and named by a small number.
class HeldTexts
{
public:
    uint32_t id(const std::string &text)
    {
        const auto [at, isNew] = ids_.emplace(text, uint32_t(texts_.size()));
        if (isNew)
            texts_.push_back(&at->first);
        return at->second;
    }

    // The number of TEXT if it is held; a text never met is of no one.
    std::optional<uint32_t> find(const std::string &text) const
    {
        const auto at = ids_.find(text);
        return at == ids_.end() ? std::nullopt : std::optional<uint32_t>(at->second);
    }

    const std::string &text(uint32_t id) const { return *texts_[id]; }

private:
    std::unordered_map<std::string, uint32_t> ids_;
    std::vector<const std::string *> texts_;   // the map's own keys, which stay where they are
};
