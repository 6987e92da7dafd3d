#include "configuration/AccesSiteClient.h"

#include "core/Format.h"
#include "core/ResourceString.h"
#include "serialisation/optionsets/OptionsCommunProduits.h"
#include "serialisation/xml/XMLUtils.h"

#include <QUrl>

VW_RESOURCESTRING(SLangueSiteClient, "fr-FR");
VW_RESOURCESTRING(STitreRappelTelephonique, "Demande de rappel téléphonique impossible");
VW_RESOURCESTRING(STitreAccesForum, "Accéder au forum de discussion");
VW_RESOURCESTRING(SServiceIndisponible, "Ce service est momentanément indisponible, veuillez réessayer ultérieurement.");
VW_RESOURCESTRING(SErreurInattendueLongue,
                  "Une erreur inattendue s'est produite sur le serveur.\r\n\r\nMessage renvoyé par le serveur : %s (code = %s).");
VW_RESOURCESTRING(SErreurInattendueCourte, "Une erreur inattendue s'est produite sur le serveur (code = %s).");

namespace {

constexpr char UrlRappelTelephonique[] = "https://www.velloriaworks.fr/demanderappeltelephonique-connect.php";
constexpr char UrlForum[] = "https://forum.velloriaworks.fr/token/";
constexpr char UrlForumItalie[] = "https://forum.velloriaworks.it/token/";
constexpr char EnteteTypeContenuSiteClient[] = "Content-Type: application/xml; charset=\"utf-8\"";
constexpr int32_t DelaiConnexionSiteClientMs = 60000;
constexpr int32_t DelaiEnvoiSiteClientMs = 30000;
constexpr int32_t DelaiReceptionSiteClientMs = 30000;

QString TexteEnfant(const TNoeudDOM& ARacine, const QString& ANom)
{
    const TListeNoeudsDOM enfants = ARacine.ChildNodes();
    for (int32_t i = 0; i < enfants.Length(); ++i) {
        const TNoeudDOM n = enfants.Item(i);
        if (!n.EstElement() || n.NodeName() != ANom) continue;
        QString texte;
        const TListeNoeudsDOM textes = n.ChildNodes();
        for (int32_t j = 0; j < textes.Length(); ++j) texte += textes.Item(j).NodeValue();
        return texte.trimmed();
    }
    return {};
}

} // namespace

TSerialisateurXML::TSerialisateurXML(const QString& ANumeroClient, const QString& APaysDistrb, const QString& AIDNomProduit,
                                     const TypeVersion& ANumeroVersion, bool AInclureInfoEstAdmin, bool AEstAdmin,
                                     const QString& APageCible)
    : FDocument(TXMLUtils::NouveauDocumentAvecRacine(QStringLiteral("connection")))
{
    TNoeudDOM racine = FDocument.DocumentElement();
    TXMLUtils::AffecterAttribut(racine, QStringLiteral("version"), QStringLiteral("1.0"));
    TXMLUtils::AjouterNoeudTexte(racine, QStringLiteral("idclient"), ANumeroClient);
    TXMLUtils::AjouterNoeudTexte(racine, QStringLiteral("distribution"), APaysDistrb);
    TXMLUtils::AjouterNoeudTexte(racine, QStringLiteral("langue"), LoadResString(SLangueSiteClient));
    TXMLUtils::AjouterNoeudTexte(racine, QStringLiteral("produit"), AIDNomProduit);
    ANumeroVersion.SerialiserDansXml(TXMLUtils::AjouterNoeudFils(racine, QStringLiteral("release")));
    if (AInclureInfoEstAdmin)
        TXMLUtils::AjouterNoeudTexte(racine, QStringLiteral("estadmin"), AEstAdmin ? QStringLiteral("true") : QStringLiteral("false"));
    if (!APageCible.isEmpty()) TXMLUtils::AjouterNoeudTexte(racine, QStringLiteral("pagecible"), APageCible);
}

QByteArray TSerialisateurXML::Contenu() const
{
    return TXMLUtils::DocumentEnOctets(FDocument);
}

bool AdresseSiteClientAdmise(const QString& AUrl)
{
    const QUrl url(AUrl, QUrl::StrictMode);
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty();
}

TServiceAccesSiteClient_Base::TServiceAccesSiteClient_Base(ISessionsClientsHttp* ASessionsHttp,
                                                           IExploitantReponseAccesSiteClient* AExploitant)
    : inherited(true), FSessionsHttp(ASessionsHttp), FExploitant(AExploitant)
{
}

QByteArray TServiceAccesSiteClient_Base::ConstruireRequete(const QString& ANumeroClient, const QString& APaysDistrb,
                                                           const QString& AIDNomProduit, const TypeVersion& ANumeroVersion,
                                                           bool AInclureInfoEstAdmin, bool AEstAdmin, const QString& APageCible)
{
    return TSerialisateurXML(ANumeroClient, APaysDistrb, AIDNomProduit, ANumeroVersion, AInclureInfoEstAdmin, AEstAdmin,
                             APageCible)
        .Contenu();
}

void TServiceAccesSiteClient_Base::EnvoyerRequete(const QByteArray& ARequete, const QString& AUrl)
{
    LancerRequete(NewObject<TThreadRequeteHttp>(FSessionsHttp.Get(), AUrl, QStringLiteral("POST"),
                                                QString::fromLatin1(EnteteTypeContenuSiteClient), ARequete, 0, DelaiConnexionSiteClientMs,
                                                DelaiEnvoiSiteClientMs, DelaiReceptionSiteClientMs));
}

void TServiceAccesSiteClient_Base::ExploiterReponse(const QByteArray& AReponse, const QString&, std::exception_ptr AException)
{
    TraiterReponseSite(AReponse, AException);
}

void TServiceAccesSiteClient_Base::TraiterReponseSite(const QByteArray& AReponse, std::exception_ptr AException)
{
    if (!FExploitant) return;
    const QString titre = GetTitre();
    const QString indisponible = LoadResString(SServiceIndisponible);
    if (AException) {
        QString message;
        try {
            std::rethrow_exception(AException);
        } catch (const std::exception& e) {
            message = TexteException(e);
        } catch (...) {
        }
        FExploitant->AfficherErreur(titre, indisponible + QStringLiteral("\r\n\r\n") + message);
        return;
    }
    TDocumentDOM document;
    try {
        document = TDocumentDOM::Charger(AReponse);
    } catch (const std::exception&) {
        FExploitant->AfficherErreur(titre, indisponible);
        return;
    }
    const TNoeudDOM racine = document.DocumentElement();
    if (!racine) return;
    const QString nom = racine.NodeName();
    if (nom == QLatin1String("login")) {
        const QString url = TexteEnfant(racine, QStringLiteral("url"));
        // a compromised or test site must not make the console open a file or another scheme
        if (AdresseSiteClientAdmise(url))
            FExploitant->OuvrirUrl(url);
        else
            FExploitant->AfficherErreur(titre, indisponible);
    } else if (nom == QLatin1String("erreur")) {
        const QString code = TexteEnfant(racine, QStringLiteral("code"));
        const QString message = TexteEnfant(racine, QStringLiteral("message"));
        bool ok = false;
        const int32_t n = code.toInt(&ok);
        if (ok && n > 200)
            FExploitant->AfficherErreur(titre, Format(LoadResString(SErreurInattendueLongue), message, code));
        else if (ok && n >= 101 && n <= 199)
            FExploitant->AfficherErreur(titre, message);
        else
            FExploitant->AfficherErreur(titre, Format(LoadResString(SErreurInattendueCourte), code));
    }
}

QString TServiceDemandeRappelTelephonique::GetTitre()
{
    return LoadResString(STitreRappelTelephonique);
}

QString TServiceDemandeRappelTelephonique::Adresse()
{
    const TypeOptionsCPUrl& test = GOptionsCommunProduits.DemandeRappelTelephoniqueTest;
    return test.urlactive ? test.url : QString::fromLatin1(UrlRappelTelephonique);
}

void TServiceDemandeRappelTelephonique::DemanderRappelTelephonique(const QString& ANumeroClient, const QString& APaysDistrb,
                                                                   const QString& AIDNomProduit,
                                                                   const TypeVersion& ANumeroVersion)
{
    EnvoyerRequete(ConstruireRequete(ANumeroClient, APaysDistrb, AIDNomProduit, ANumeroVersion, false, false, QString()),
                   Adresse());
}

QString TServiceDemandeAccesForum::GetTitre()
{
    return LoadResString(STitreAccesForum);
}

QString TServiceDemandeAccesForum::Adresse(const QString& APaysDistrb)
{
    const TypeOptionsCPAcces& forum = GOptionsCommunProduits.DemandeAccesForum;
    if (forum.urlactive) return forum.url;
    return QString::fromLatin1(APaysDistrb == QLatin1String("IT") ? UrlForumItalie : UrlForum);
}

void TServiceDemandeAccesForum::DemanderAccesForum(const QString& ANumeroClient, const QString& APaysDistrb,
                                                   const QString& AIDNomProduit, const TypeVersion& ANumeroVersion,
                                                   bool AEstAdmin)
{
    EnvoyerRequete(ConstruireRequete(ANumeroClient, APaysDistrb, AIDNomProduit, ANumeroVersion, true, AEstAdmin, QString()),
                   Adresse(APaysDistrb));
}
