/*
 * Gives the login enumerations their display texts, turns a rights set into bytes and decodes the
 * answer to an authentication. Nothing is kept between calls. An ordinal outside an enumeration
 * still gets a text here, whereas ErreurLectureEnumeration, which EnumerationLue calls for one
 * read from outside, throws.
 */
#include "sessions/types/TypesLogin.h"
#include "core/Exception.h"
#include "core/ResourceString.h"
#include <algorithm>
#include <cstring>

VW_RESOURCESTRING_EXTERNE(SErreurLectureDuFlux);
VW_RESOURCESTRING(SModeLoginAdministratif, "Administratif");
VW_RESOURCESTRING(SModeLoginEnseignant, "Enseignant");
VW_RESOURCESTRING(SModeLoginVieScolaire, "Vie Scolaire");
VW_RESOURCESTRING(SConnecteEnModification, "Connecté en modification");
VW_RESOURCESTRING(SConnecteEnConsultation, "Connecté en consultation");
VW_RESOURCESTRING(SConnexionEnCours, "Connexion en cours");
VW_RESOURCESTRING(SConnexionEnAttente, "En attente d'autorisation de connexion");

void ErreurLectureEnumeration()
{
    throw EReadError(LoadResString(SErreurLectureDuFlux));
}

QString TexteModeDeLogin(TypeModeDeLogin AMode)
{
    switch (AMode) {
    case TypeModeDeLogin::ML_ModeAdministratif: return LoadResString(SModeLoginAdministratif);
    case TypeModeDeLogin::ML_ModeEnseignant: return LoadResString(SModeLoginEnseignant);
    case TypeModeDeLogin::ML_VieScolaire: return LoadResString(SModeLoginVieScolaire);
    }
    return QStringLiteral("???");
}

QString TexteStatutConnexion(TypeStatutConnexion AStatut)
{
    using S = TypeStatutConnexion;
    switch (AStatut) {
    case S::AutoriseModif:
    case S::AutoriseModifRestreinte: return LoadResString(SConnecteEnModification);
    case S::AutoriseConsult: return LoadResString(SConnecteEnConsultation);
    // NonAutorise shares the text of the guest and administrator requests, so the list shows it as
    // a connection in progress, not as a refusal.
    case S::NonAutorise:
    case S::DemandeInvite:
    case S::DemandeAdmin: return LoadResString(SConnexionEnCours);
    case S::DemandeModif:
    case S::DemandeModifRestreinte:
    case S::DemandeConsult:
    case S::DemandeAutomatique: return LoadResString(SConnexionEnAttente);
    }
    // Reached only by an ordinal outside the enumeration, which gives an empty text.
    return QString();
}

QByteArray DroitsEnOctets(const TypeEnsembleDroits& ADroits)
{
    // The explicit size matters: the set holds zero bytes, and the copy must have all 32.
    return QByteArray(reinterpret_cast<const char*>(ADroits.Octets()), TypeEnsembleDroits::TailleStockage);
}

bool DecoderReponseAuthentification(const QByteArray& AOctets, TypeReponseAuthentificationASUtilisateur& AReponse)
{
    // Reset before the size check, so that a caller reusing a record finds no earlier identifier
    // or secret after a failure.
    AReponse = TypeReponseAuthentificationASUtilisateur();
    if (AOctets.size() < 5) return false;
    const auto* o = reinterpret_cast<const uint8_t*>(AOctets.constData());
    // Each byte is widened to unsigned before its shift, since a byte of 0x80 or more shifted by
    // 24 would not fit a signed int. Bytes 01 02 00 00 give 1 + 2 * 256 = 513.
    AReponse.IdentUtilisateur = uint32_t(o[0]) | uint32_t(o[1]) << 8 | uint32_t(o[2]) << 16 | uint32_t(o[3]) << 24;
    AReponse.NecessiteCreationSuperAdministrateur = o[4] != 0;
    // With exactly 5 bytes the secret is empty, and the answer is still accepted.
    AReponse.SecretChiffrement = AOctets.mid(5);
    return true;
}
