#include "CodeTexts.h"

#include "StandinCodes.h"

#include <algorithm>
#include <array>

namespace standin {
namespace {

struct CodeAndText {
    uint32_t code;
    std::string_view text;
};

// The texts are written byte by byte in Windows-1250, the code page the tool
// shows them in; each line's comment holds the same text in UTF-8. A literal
// is split where a hexadecimal escape would otherwise swallow the next letter.
constexpr std::array codeTexts{
    // Funkce proběhla úspěšně
    CodeAndText{Success, "Funkce prob\xEChla \xFAsp\xEC\x9An\xEC"},
    // Relace je již otevřena, nejprve ji ukončete funkcí Done
    CodeAndText{SessionAlreadyOpen,
                "Relace je ji\x9E otev\xF8" "ena, nejprve ji ukon\xE8" "ete funkc\xED Done"},
    // Neplatný ukazatel: funkce dostala nulovou adresu
    CodeAndText{NullPointer, "Neplatn\xFD ukazatel: funkce dostala nulovou adresu"},
    // SetConfig: neplatné číslo relace
    CodeAndText{SetConfigWrongHandle, "SetConfig: neplatn\xE9 \xE8\xEDslo relace"},
    // GetConfig: neplatné číslo relace
    CodeAndText{GetConfigWrongHandle, "GetConfig: neplatn\xE9 \xE8\xEDslo relace"},
    // Send: neplatné číslo relace
    CodeAndText{SendWrongHandle, "Send: neplatn\xE9 \xE8\xEDslo relace"},
    // Done: neplatné číslo relace
    CodeAndText{DoneWrongHandle, "Done: neplatn\xE9 \xE8\xEDslo relace"},
    // Nepodporovaná přenosová rychlost
    CodeAndText{BaudUnsupported, "Nepodporovan\xE1 p\xF8" "enosov\xE1 rychlost"},
    // Časový limit mimo rozsah 1 až 65535 ms
    CodeAndText{TimeoutOutOfRange, "\xC8" "asov\xFD limit mimo rozsah 1 a\x9E 65535 ms"},
    // Počet opakování mimo rozsah 0 až 15
    CodeAndText{RepetitionsOutOfRange, "Po\xE8" "et opakov\xE1n\xED mimo rozsah 0 a\x9E 15"},
    // Zařízení neodpovědělo, zpráva nebyla doručena
    CodeAndText{SendNoReply,
                "Za\xF8\xEDzen\xED neodpov\xEC" "d\xEClo, zpr\xE1va nebyla doru\xE8" "ena"},
    // Odpověď nepřišla ani po všech opakováních
    CodeAndText{NoReply, "Odpov\xEC\xEF nep\xF8i\x9Ala ani po v\x9A" "ech opakov\xE1n\xED" "ch"},
};

// Neznámý kód chyby
constexpr std::string_view unknownCodeText = "Nezn\xE1m\xFD k\xF3" "d chyby";

constexpr std::size_t longestText = 99;

static_assert(std::ranges::all_of(codeTexts, [](const CodeAndText &entry) {
    return !entry.text.empty() && entry.text.size() <= longestText;
}));

} // namespace

std::string_view codeText(uint32_t code)
{
    const auto found = std::ranges::find(codeTexts, code, &CodeAndText::code);
    return found != codeTexts.end() ? found->text : unknownCodeText;
}

} // namespace standin
