/*
 * Reads the two authentication answers the same way: a check of the leading byte or flag, then the
 * decoder. On failure the answer is reset, so that no half-decoded field reaches the caller.
 */
#include "servers/ReponsesAuthentification.h"

bool LireReponseAuthentificationAS(const QByteArray& AOctets, TypeReponseAuthentificationASUtilisateur& AReponse)
{
    // the flag is one Boolean byte: any other value is no answer of a server
    if (AOctets.size() < 5 || uint8_t(AOctets[4]) > 1 || !DecoderReponseAuthentification(AOctets, AReponse)) {
        AReponse = TypeReponseAuthentificationASUtilisateur();
        return false;
    }
    return true;
}

bool LireReponseAuthentificationUtilisateur(const QByteArray& AOctets, TypeReponseAuthentificationUtilisateur& AReponse)
{
    // The empty test comes first because AOctets[0] needs one byte.
    if (AOctets.isEmpty() || !TraitsEnum<TypeGenreUtilisateur>::Info.Contient(uint8_t(AOctets[0])) ||
        !DecoderReponseAuthentificationUtilisateur(AOctets, AReponse)) {
        AReponse = TypeReponseAuthentificationUtilisateur();
        return false;
    }
    return true;
}
