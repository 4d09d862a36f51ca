/*
 * Converts Windows-1250 bytes to UTF-8 through iconv, with a descriptor opened and closed for each
 * call, so no conversion state passes from one call to the next.
 */
#include "Cp1250.h"

#include <iconv.h>

#include <stdexcept>

namespace {

class Cp1250Decoder {
public:
    // A throw here skips the destructor, so iconv_close never gets the invalid descriptor.
    Cp1250Decoder() : descriptor_(iconv_open("UTF-8", "CP1250"))
    {
        if (descriptor_ == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error("iconv knows no CP1250");
    }
    ~Cp1250Decoder() { iconv_close(descriptor_); }
    Cp1250Decoder(const Cp1250Decoder &) = delete;
    Cp1250Decoder &operator=(const Cp1250Decoder &) = delete;

    std::optional<std::string> decode(std::string_view bytes)
    {
        // A copy, because iconv takes a pointer to non-const input.
        std::string input(bytes);
        // No Windows-1250 character takes more than three bytes in UTF-8.
        std::string output(input.size() * 3, '\0');
        char *in = input.data();
        char *out = output.data();
        size_t inLeft = input.size();
        size_t outLeft = output.size();
        if (iconv(descriptor_, &in, &inLeft, &out, &outLeft) == static_cast<size_t>(-1))
            return std::nullopt;
        // outLeft counts the unused bytes, which are cut off.
        output.resize(output.size() - outLeft);
        return output;
    }

private:
    iconv_t descriptor_;
};

} // namespace

std::optional<std::string> utf8FromCp1250(std::string_view bytes)
{
    Cp1250Decoder decoder;
    return decoder.decode(bytes);
}
