#include "Sha256.h"

#include <windows.h>

#include <bcrypt.h>

#include <stdexcept>

namespace {

// The system's SHA-256 provider, opened once: hashing a file is then four
// calls.
class Sha256Provider
{
public:
    Sha256Provider()
    {
        if (!BCRYPT_SUCCESS(::BCryptOpenAlgorithmProvider(&m_algorithm, BCRYPT_SHA256_ALGORITHM,
                                                          nullptr, 0)))
            throw std::runtime_error("the system offers no SHA-256");
    }
    ~Sha256Provider() { ::BCryptCloseAlgorithmProvider(m_algorithm, 0); }
    Sha256Provider(const Sha256Provider &) = delete;
    Sha256Provider &operator=(const Sha256Provider &) = delete;

    BCRYPT_ALG_HANDLE algorithm() const { return m_algorithm; }

private:
    BCRYPT_ALG_HANDLE m_algorithm = nullptr;
};

} // namespace

Sha256Digest sha256(std::string_view bytes)
{
    static const Sha256Provider provider;
    BCRYPT_HASH_HANDLE hash = nullptr;
    Sha256Digest digest{};
    // The hash object's memory is the provider's own (Windows 7 and later).
    bool hashed = BCRYPT_SUCCESS(
        ::BCryptCreateHash(provider.algorithm(), &hash, nullptr, 0, nullptr, 0, 0));
    // Fed in pieces a ULONG can count, whatever the file's size.
    for (std::string_view rest = bytes; hashed && !rest.empty();) {
        const std::string_view piece = rest.substr(0, 1u << 30);
        hashed = BCRYPT_SUCCESS(::BCryptHashData(
            hash, reinterpret_cast<PUCHAR>(const_cast<char *>(piece.data())),
            static_cast<ULONG>(piece.size()), 0));
        rest.remove_prefix(piece.size());
    }
    hashed = hashed && BCRYPT_SUCCESS(::BCryptFinishHash(hash, digest.data(), digest.size(), 0));
    if (hash)
        ::BCryptDestroyHash(hash);
    if (!hashed)
        throw std::runtime_error("the system could not compute a SHA-256");
    return digest;
}
