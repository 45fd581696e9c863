/*
 * Hashes and checks log-in passwords with libsodium's Argon2id text form. Both calls first make
 * sure the library is initialised. Both throw std::runtime_error when it cannot be, so a failed
 * initialisation never reads as a wrong password.
 */
#include "data/passwords.h"

#include <sodium.h>
#include <stdexcept>

namespace varnel {

namespace {
    void ensureSodium()
    {
        // The local static runs sodium_init only on the first call; a failed result is kept, so
        // every later call throws as well.
        static const bool ready = sodium_init() >= 0;
        if (!ready)
            throw std::runtime_error("libsodium could not be initialised");
    }

    // Interactive limits: a log-in at the counter must answer at once.
    constexpr unsigned long long OpsLimit = crypto_pwhash_OPSLIMIT_INTERACTIVE;
    constexpr size_t MemLimit = crypto_pwhash_MEMLIMIT_INTERACTIVE;
} // namespace

QString hashPassword(const QString& password)
{
    ensureSodium();
    const QByteArray pw = password.toUtf8();
    // The buffer holds libsodium's NUL-terminated ASCII string, which is why it is read back as
    // Latin-1.
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, pw.constData(), pw.size(), OpsLimit, MemLimit, crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw std::runtime_error("out of memory while hashing a password");
    return QString::fromLatin1(out);
}

bool verifyPassword(const QString& password, const QString& hash)
{
    ensureSodium();
    const QByteArray pw = password.toUtf8();
    const QByteArray h = hash.toLatin1();
    // An empty hash, or one too long to fit that buffer with its NUL, is refused before
    // verification, so a blank stored Pwd matches no password.
    if (h.isEmpty() || h.size() >= crypto_pwhash_STRBYTES)
        return false;
    return crypto_pwhash_str_verify(h.constData(), pw.constData(), pw.size()) == 0;
}

} // namespace varnel
