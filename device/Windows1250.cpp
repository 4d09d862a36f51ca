/*
 * Converts Windows-1250 bytes to UTF-8 through iconv, one byte at a time. Bytes below 0x80 are the
 * same in both encodings and are copied directly; the others go through a converter that each
 * thread opens when it first needs one and keeps until it ends.
 */
#include "Windows1250.h"

#include <cerrno>
#include <iconv.h>
#include <stdexcept>

namespace {

class Windows1250Decoder
{
public:
    Windows1250Decoder() : m_descriptor(iconv_open("UTF-8", "CP1250"))
    {
        // iconv_open reports failure as -1, not null. Throwing here means the destructor never
        // closes that value, and the thread's next call tries to open again.
        if (m_descriptor == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error("The system cannot convert Windows-1250 texts (iconv).");
    }
    ~Windows1250Decoder() { iconv_close(m_descriptor); }
    // A copy would close the same descriptor twice.
    Windows1250Decoder(const Windows1250Decoder &) = delete;
    Windows1250Decoder &operator=(const Windows1250Decoder &) = delete;

    // Converts one byte; a single byte of this code page never needs more
    // than three bytes of UTF-8.
    void append(char byte, std::string &out)
    {
        char input[1] = {byte};
        char output[4];
        char *in = input;
        char *outCursor = output;
        size_t inLeft = 1;
        size_t outLeft = sizeof output;
        if (iconv(m_descriptor, &in, &inLeft, &outCursor, &outLeft) == static_cast<size_t>(-1)) {
            // Puts the descriptor back in its initial state, so that a refused byte does not
            // affect the next one.
            iconv(m_descriptor, nullptr, nullptr, nullptr, nullptr);
            appendLatin1(static_cast<unsigned char>(byte), out);
            return;
        }
        out.append(output, outCursor);
    }

private:
    static void appendLatin1(unsigned char code, std::string &out)
    {
        // The two-byte UTF-8 form, right for codes 0x80 to 0xFF: 0x81 becomes 0xC2 0x81.
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }

    iconv_t m_descriptor;
};

} // namespace

std::string windows1250ToUtf8(std::string_view bytes)
{
    thread_local Windows1250Decoder decoder;
    std::string text;
    text.reserve(bytes.size() * 2);
    for (char byte : bytes) {
        if (static_cast<unsigned char>(byte) < 0x80)
            text.push_back(byte);
        else
            decoder.append(byte, text);
    }
    return text;
}
