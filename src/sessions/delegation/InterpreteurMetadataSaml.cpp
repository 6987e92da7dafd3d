/*
 * Turns an identity provider's SAML 2 metadata into a TResultatInterpretation. Interpreter goes
 * through InterpreterFichier, which settles the cases where there is no usable file, then hands
 * the bytes to InterpreterContenu; that one runs LireMetadata and turns exceptions into
 * scs_Erreur. LireMetadata fills the caller's result in a fixed order, address, certificates,
 * claims, so an error keeps what was read earlier. The WS-Federation reader reuses
 * InterpreterFichier and TrierClaims.
 */
#include "sessions/delegation/InterpreteurMetadataSaml.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "serialisation/xml/DOM.h"
#include "serialisation/xml/XMLUtils.h"
#include <QFile>
#include <QFileInfo>
#include <algorithm>

VW_RESOURCESTRING(SErreurLectureMetadataSaml, "Erreur Lecture Fichier XML");
VW_RESOURCESTRING(SAttributClaimManquant, "Attribut \"%s\" manquant dans une déclaration d'attribut SAML");

namespace {

// These prefixes serve the XPath queries below. Matching is by namespace, so a document may use md
// or another prefix for the same elements.
const QString PrefixeMetadata = QStringLiteral("m");
const QString PrefixeDSig = QStringLiteral("dsig");
const QString PrefixeAssertion = QStringLiteral("s2");

QString DeclarationEspace(const QString& APrefixe, const char* AEspace)
{
    return Format(QStringLiteral("xmlns:%0:s=\"%1:s\""), APrefixe, QString::fromLatin1(AEspace));
}

// Fills AResultat as far as it gets; raises on the first failure.
void LireMetadata(const QByteArray& AContenu, TResultatInterpretation& AResultat)
{
    TDocumentDOM document;
    try {
        document = TDocumentDOM::Charger(AContenu);
    } catch (const EExceptionDOM&) {
        throw Exception(LoadResString(SErreurLectureMetadataSaml));
    }
    document.SetSelectionNamespaces(DeclarationEspace(PrefixeMetadata, EspacesNomsSaml::Metadata) + u' ' +
                                     DeclarationEspace(PrefixeDSig, EspacesNomsSaml::XmlDSig) + u' ' +
                                     DeclarationEspace(PrefixeAssertion, EspacesNomsSaml::Assertion));

    // The path starts at the root element: an aggregate of entities has no descriptor there.
    const TListeNoeudsDOM descripteurs =
        document.SelectNodes(Format(QStringLiteral("%0:s:EntityDescriptor/%0:s:IDPSSODescriptor"), PrefixeMetadata));
    // Takes the first descriptor in document order that lists SAML 2; the !descripteur condition
    // ends the loop. The attribute can name several protocols separated by spaces, hence contains
    // rather than equality.
    TNoeudDOM descripteur;
    for (int32_t i = 0; i < descripteurs.Length() && !descripteur; ++i)
        if (descripteurs.Item(i)
                .GetAttribute(QStringLiteral("protocolSupportEnumeration"))
                .contains(QLatin1String(EspacesNomsSaml::Protocole)))
            descripteur = descripteurs.Item(i);
    // Readable metadata without a SAML 2 provider counts as contacted, not as an error: the
    // address, certificates and claims just stay empty.
    if (!descripteur) {
        AResultat.ServeurWsFedContacte = TypeStatutContactServeur::scs_Contacte;
        return;
    }

    if (const TNoeudDOM adresse = descripteur.SelectNode(
            Format(QStringLiteral("%0:s:SingleSignOnService[@Binding=\"%1:s\"]/@Location"), PrefixeMetadata,
                   QString::fromLatin1(EspacesNomsSaml::LiaisonRedirect))))
        AResultat.UrlLogin = adresse.NodeValue();

    const TListeNoeudsDOM certificats = descripteur.SelectNodes(
        Format(QStringLiteral("%0:s:KeyDescriptor[@use=\"signing\"]/%1:s:KeyInfo/%1:s:X509Data/%1:s:X509Certificate/text()"),
               PrefixeMetadata, PrefixeDSig));
    // fromBase64 skips characters outside its alphabet, so line breaks in the text do not matter.
    // Certificates go straight into the result: if the second cannot be loaded, the first stays.
    for (int32_t i = 0; i < certificats.Length(); ++i)
        AResultat.CertificatsSignature.append(
            ChargerCertificat(QByteArray::fromBase64(certificats.Item(i).NodeValue().toLatin1())));

    const TListeNoeudsDOM attributs = descripteur.SelectNodes(Format(QStringLiteral("%0:s:Attribute"), PrefixeAssertion));
    // Collected apart and assigned after the loop, so a bad claim leaves Claims empty instead of
    // partly filled and unsorted.
    QList<TypeClaim> claims;
    for (int32_t i = 0; i < attributs.Length(); ++i) {
        const TNoeudDOM a = attributs.Item(i);
        // Presence is tested, not content: an empty FriendlyName passes. Name comes first, so an
        // element lacking both is reported for Name.
        for (const char* nom : {"Name", "FriendlyName"})
            if (!a.HasAttribute(QLatin1String(nom)))
                throw Exception(Format(LoadResString(SAttributClaimManquant), nom));
        claims.append({a.GetAttribute(QStringLiteral("Name")), a.GetAttribute(QStringLiteral("FriendlyName"))});
    }
    TInterpreteurMetadataSaml::TrierClaims(claims);
    AResultat.Claims = claims;
    AResultat.ServeurWsFedContacte = TypeStatutContactServeur::scs_Contacte;
}

} // namespace

TResultatInterpretation TInterpreteurMetadataSaml::Interpreter(const QString& ANomFichier, const QString& AUrlMetadata)
{
    return InterpreterFichier(ANomFichier, AUrlMetadata, &InterpreterContenu);
}

TResultatInterpretation TInterpreteurMetadataSaml::InterpreterFichier(
    const QString& ANomFichier, const QString& AUrlMetadata, TResultatInterpretation (*AInterpreterContenu)(const QByteArray&))
{
    TResultatInterpretation r;
    if (ANomFichier.isEmpty() && AUrlMetadata.isEmpty()) {
        r.ServeurWsFedContacte = TypeStatutContactServeur::scs_Inconnu;
        return r;
    }
    // The early returns below rely on this status. An address without a file also ends there,
    // since the address is not fetched.
    r.ServeurWsFedContacte = TypeStatutContactServeur::scs_Erreur;
    const QFileInfo info(ANomFichier);
    if (ANomFichier.isEmpty() || !info.isFile() || info.size() > TailleMaxMetadata) return r;
    QFile fichier(ANomFichier);
    if (!fichier.open(QIODevice::ReadOnly)) return r;
    // the file may have grown since it was measured
    const QByteArray contenu = fichier.read(TailleMaxMetadata + 1);
    // One byte more than the cap was requested, so a longer result proves the file too large,
    // while one of exactly the cap goes through.
    if (contenu.size() > TailleMaxMetadata) return r;
    return AInterpreterContenu(contenu);
}

void TInterpreteurMetadataSaml::TrierClaims(QList<TypeClaim>& AClaims)
{
    // Code unit order puts upper case before lower: b, B, a becomes B, a, b.
    std::stable_sort(AClaims.begin(), AClaims.end(), [](const TypeClaim& A, const TypeClaim& B) {
        return QString::compare(A.Description, B.Description, Qt::CaseSensitive) < 0;
    });
}

TResultatInterpretation TInterpreteurMetadataSaml::InterpreterContenu(const QByteArray& AContenu)
{
    TResultatInterpretation r;
    try {
        // Covers callers that pass bytes directly; thrown inside the try, it ends as scs_Erreur
        // like a parse failure.
        if (AContenu.size() > TailleMaxMetadata) throw Exception(LoadResString(SErreurLectureMetadataSaml));
        LireMetadata(AContenu, r);
    } catch (const std::exception&) {
        // r was filled by reference, so only the status is replaced and the earlier fields
        // survive.
        r.ServeurWsFedContacte = TypeStatutContactServeur::scs_Erreur;
    }
    return r;
}
