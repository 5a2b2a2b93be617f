/*
 * Ties dn::Encrypt to the common EncryptByRule with the front-end's rule, whose byte test rejects
 * apostrophes and every byte up to 32.
 */
#include "uDNCrypting.h"

namespace {

bool rejectsUnprintable(unsigned char byte)
{
    return byte == '\'' || byte <= 32;
}

} // namespace

const ScrambleRule FrontendScrambleRule = {32, 200, rejectsUnprintable, false};

namespace dn {

QString Encrypt(const QString &plain)
{
    return EncryptByRule(plain, FrontendScrambleRule);
}

} // namespace dn
