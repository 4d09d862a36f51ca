#include "Sha256.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Sha256Case
{
    std::string bytes;
    const char *digest;   // as sha256sum prints it
};

// The standard's own examples, a text with a zero byte and bytes above 127,
// and a text longer than one block by far.
TEST(Sha256Test, DigestsAsSha256sumPrintsThem)
{
    const Sha256Case cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {std::string("a\0\xC4\x8D", 4),
         "92b0aa829ff0d7da8d85b4dc9ab566e85b0c0e0f37e121f19e4b632acda47eb0"},
        {std::string(1000000, 'a'),
         "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const Sha256Case &c : cases)
        EXPECT_EQ(sha256Hex(c.bytes), c.digest) << c.bytes.size() << " bytes";
}

} // namespace
