/*
 * Reads an identity provider's WS-Federation metadata into the same result type as the SAML
 * reader. InterpreterFichier makes the file checks and calls back InterpreterContenu with the
 * bytes; LireMetadata then takes the address, the signing certificates and the claims, in that
 * order, from the role descriptor of the security token service. An exception on the way sets
 * scs_Erreur and keeps what was already stored.
 */
#include "sessions/delegation/InterpreteurMetadataWsFed.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "serialisation/xml/DOM.h"
#include "serialisation/xml/XMLUtils.h"
#include "sessions/delegation/InterpreteurMetadataSaml.h"

VW_RESOURCESTRING(SErreurLectureMetadataWsFed, "Erreur Lecture Fichier XML de métadonnées WS-Federation");
VW_RESOURCESTRING(SClaimSansUri, "Type de revendication sans attribut \"Uri\" dans les métadonnées WS-Federation");

namespace {

QString DeclarationEspace(const char* APrefixe, const char* AEspace)
{
    return Format(QStringLiteral("xmlns:%0:s=\"%1:s\""), QString::fromLatin1(APrefixe), QString::fromLatin1(AEspace));
}

QString L1(const char* ATexte)
{
    return QString::fromLatin1(ATexte);
}

// Fills AResultat as far as it gets; raises on the first failure.
void LireMetadata(const QByteArray& AContenu, TInterpreteurMetadataWsFed::TResultatInterpretation& AResultat)
{
    TDocumentDOM document;
    try {
        document = TDocumentDOM::Charger(AContenu);
    } catch (const EExceptionDOM&) {
        throw Exception(LoadResString(SErreurLectureMetadataWsFed));
    }
    // Binds the prefixes used in the queries below; a query with an undeclared prefix cannot be
    // evaluated. They are independent of those in the document, so a new query needs its namespace
    // added here.
    document.SetSelectionNamespaces(QStringList{DeclarationEspace("m", EspacesNomsSaml::Metadata),
                                                DeclarationEspace("xsi", EspacesNomsWsFed::InstanceSchema),
                                                DeclarationEspace("fed", EspacesNomsWsFed::Federation),
                                                DeclarationEspace("dsig", EspacesNomsSaml::XmlDSig),
                                                DeclarationEspace("a", EspacesNomsWsFed::Adressage),
                                                DeclarationEspace("auth", EspacesNomsWsFed::Autorisation)}
                                        .join(QLatin1Char(' ')));

    // xsi:type is a qualified name: its prefix is resolved against the namespaces in scope of the
    // descriptor (a default namespace when it has none), whatever prefix the document chose.
    const TNoeudDOM descripteur = document.SelectNode(
        Format(QStringLiteral("m:EntityDescriptor/m:RoleDescriptor[namespace::*[. = \"%0:s\" and "
                              "(name() = \"\" and normalize-space(../@xsi:type) = \"SecurityTokenServiceType\" or "
                              "concat(name(), \":SecurityTokenServiceType\") = normalize-space(../@xsi:type))]]"),
               L1(EspacesNomsWsFed::Federation)));
    // For example, an xsi:type of f:SecurityTokenServiceType matches when f is bound to the
    // federation namespace, and the name without a prefix matches when that is the default
    // namespace. With no match the metadata still counts as contacted, and the other fields stay
    // empty.
    if (!descripteur) {
        AResultat.ServeurWsFedContacte = TypeStatutContactServeur::scs_Contacte;
        return;
    }

    // The address is element text here, not an attribute as in SAML. It is stored before the
    // certificates are loaded, so it survives if one of them is invalid.
    AResultat.UrlLogin = TXMLUtils::ValeurTexte(
        descripteur, QStringLiteral("fed:PassiveRequestorEndpoint/a:EndpointReference/a:Address/text()"), QString());

    const TListeNoeudsDOM certificats = descripteur.SelectNodes(
        QStringLiteral("m:KeyDescriptor[@use=\"signing\"]/dsig:KeyInfo/dsig:X509Data/dsig:X509Certificate/text()"));
    // A certificate that cannot be loaded stops the reading: those before it stay in the result,
    // and the claims are not reached.
    for (int32_t i = 0; i < certificats.Length(); ++i)
        AResultat.CertificatsSignature.append(
            ChargerCertificat(QByteArray::fromBase64(certificats.Item(i).NodeValue().toLatin1())));

    // The list of offered claims is optional: without it Claims stays empty and the status is
    // still scs_Contacte.
    if (const TNoeudDOM offerts = descripteur.SelectNode(QStringLiteral("fed:ClaimTypesOffered"))) {
        const TListeNoeudsDOM types = offerts.SelectNodes(QStringLiteral("auth:ClaimType"));
        QList<TypeClaim> claims;
        for (int32_t i = 0; i < types.Length(); ++i) {
            const TNoeudDOM t = types.Item(i);
            // The SAML reader requires two attributes; here a missing Uri raises, while the
            // description has no such check.
            if (!t.HasAttribute(QStringLiteral("Uri"))) throw Exception(LoadResString(SClaimSansUri));
            claims.append({t.GetAttribute(QStringLiteral("Uri")),
                           TXMLUtils::ValeurTexte(t, QStringLiteral("auth:Description/text ()"), QString())});
        }
        // Uses the SAML reader's sort so that both protocols list claims in the same order.
        // Assigning afterwards means a claim without Uri leaves Claims empty.
        TInterpreteurMetadataSaml::TrierClaims(claims);
        AResultat.Claims = claims;
    }
    AResultat.ServeurWsFedContacte = TypeStatutContactServeur::scs_Contacte;
}

} // namespace

TInterpreteurMetadataWsFed::TResultatInterpretation TInterpreteurMetadataWsFed::Interpreter(const QString& ANomFichier,
                                                                                            const QString& AUrlMetadata)
{
    // The callback must have exactly the function type InterpreterFichier expects, so the result
    // type here has to remain the SAML reader's own.
    return TInterpreteurMetadataSaml::InterpreterFichier(ANomFichier, AUrlMetadata, &InterpreterContenu);
}

TInterpreteurMetadataWsFed::TResultatInterpretation TInterpreteurMetadataWsFed::InterpreterContenu(const QByteArray& AContenu)
{
    TResultatInterpretation r;
    try {
        // InterpreterFichier has already capped what comes from a file; this check covers bytes
        // passed in directly.
        if (AContenu.size() > TailleMaxMetadata) throw Exception(LoadResString(SErreurLectureMetadataWsFed));
        LireMetadata(AContenu, r);
    } catch (const std::exception&) {
        r.ServeurWsFedContacte = TypeStatutContactServeur::scs_Erreur;
    }
    return r;
}
