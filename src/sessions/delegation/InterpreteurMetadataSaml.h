#pragma once
// The reading of an identity provider's SAML 2 metadata: its single-sign-on address, the claims
// it offers and its signing certificates. The metadata comes from outside: it is parsed without
// network access, DTD or entity substitution, a document type is refused, and its size is capped.
// Neither its signature nor its origin is checked here.
#include "core/ClasseFinalisable.h"
#include "security/Certificat.h"
#include "sessions/types/TypesDomaine.h"
#include <QByteArray>
#include <QList>
#include <QString>

namespace EspacesNomsSaml {
inline constexpr char Metadata[] = "urn:oasis:names:tc:SAML:2.0:metadata";
inline constexpr char Assertion[] = "urn:oasis:names:tc:SAML:2.0:assertion";
inline constexpr char Protocole[] = "urn:oasis:names:tc:SAML:2.0:protocol";
inline constexpr char XmlDSig[] = "http://www.w3.org/2000/09/xmldsig#";
inline constexpr char LiaisonRedirect[] = "urn:oasis:names:tc:SAML:2.0:bindings:HTTP-Redirect";
inline constexpr char LiaisonPost[] = "urn:oasis:names:tc:SAML:2.0:bindings:HTTP-POST";
} // namespace EspacesNomsSaml

struct TResultatInterpretation
{
    QString UrlLogin;
    QList<TypeClaim> Claims;   // sorted by Description
    TypeStatutContactServeur ServeurWsFedContacte = TypeStatutContactServeur::scs_Inconnu;
    QList<RefPtr<ICertificat>> CertificatsSignature;
};

class TInterpreteurMetadataSaml : public TClasseNonInstanciable
{
    VW_CLASS(TInterpreteurMetadataSaml, TClasseNonInstanciable)
public:
    // Local metadata files larger than this are refused unread (scs_Erreur).
    static constexpr int64_t TailleMaxMetadata = 64 * 1024 * 1024;

    // Reads the local file only, never the address; never raises. scs_Inconnu when both are
    // empty, scs_Erreur when the file is missing or its reading fails (what was gathered before
    // the failure is kept), else scs_Contacte.
    static TResultatInterpretation Interpreter(const QString& ANomFichier, const QString& AUrlMetadata);
    // The same reading of a document already in memory.
    static TResultatInterpretation InterpreterContenu(const QByteArray& AContenu);

    // What every protocol's metadata reading shares: the status of a missing, unreadable or too
    // large local file; the bytes within the cap go to AInterpreterContenu.
    static TResultatInterpretation InterpreterFichier(const QString& ANomFichier, const QString& AUrlMetadata,
                                                      TResultatInterpretation (*AInterpreterContenu)(const QByteArray&));
    // UTF-16 code units, case-sensitive, equal descriptions kept in document order.
    static void TrierClaims(QList<TypeClaim>& AClaims);
};
