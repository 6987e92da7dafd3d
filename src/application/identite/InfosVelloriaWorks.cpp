#include "application/identite/InfosVelloriaWorks.h"
#include "core/ResourceString.h"
#include <QUrl>
#include <QUrlQuery>

VW_RESOURCESTRING(SLangueTelechargement, "fr");

namespace {

using P = TypeProduitVelloriaWorks;

// The maker's own block; AInternational gives its numbers in their international form.
TypeInfosVelloriaWorks BlocVelloriaWorks(bool AInternational)
{
    TypeInfosVelloriaWorks r;
    r.Nom = QStringLiteral("Velloria Works");
    r.Adresse1 = QStringLiteral("12 rue des Emplois du Temps");
    r.Adresse2 = QStringLiteral("13100 Aix-en-Provence");
    r.SiteWEB = QStringLiteral("https://www.velloriaworks.fr");
    r.Telephone = AInternational ? QStringLiteral("+33 4 42 00 00 00") : QStringLiteral("04 42 00 00 00");
    r.Fax = AInternational ? QStringLiteral("+33 4 42 00 00 01") : QStringLiteral("04 42 00 00 01");
    r.FaxCode = AInternational ? QStringLiteral("+33 4 42 00 00 02") : QStringLiteral("04 42 00 00 02");
    r.AdresseMailVOR[size_t(P::PVW_MD)] = QStringLiteral("assistance.meridal@velloriaworks.fr");
    r.AdresseMailVOR[size_t(P::PVW_OKT)] = QStringLiteral("assistance.okt@velloriaworks.fr");
    r.AdresseMailVOR[size_t(P::PVW_SCRIVO)] = QStringLiteral("assistance.scrivo@velloriaworks.fr");
    r.AdresseMailVOR[size_t(P::PVW_SCRIVOPRIM)] = QStringLiteral("assistance.scrivo@velloriaworks.fr");
    r.AdresseMailCode[size_t(P::PVW_MD)] = QStringLiteral("codes.meridal@velloriaworks.fr");
    r.AdresseMailCode[size_t(P::PVW_OKT)] = QStringLiteral("codes.okt@velloriaworks.fr");
    r.AdresseMailCode[size_t(P::PVW_SCRIVO)] = QStringLiteral("codes.scrivo@velloriaworks.fr");
    r.AdresseMailCode[size_t(P::PVW_SCRIVOPRIM)] = QStringLiteral("codes.scrivo@velloriaworks.fr");
    r.SiteWEBML = QStringLiteral("https://www.velloriaworks.fr/mentions-legales");
    r.UrlAssistance = QStringLiteral("https://assistance.velloriaworks.fr/demande");
    return r;
}

// A distributor serving the maker's school product in its country.
TypeInfosVelloriaWorks BlocDistributeur(const QString& ANom, const QString& AAdresse1, const QString& AAdresse2,
                                        const QString& ASite, const QString& ATelephone, const QString& AMail,
                                        const QString& AUrlAssistance)
{
    TypeInfosVelloriaWorks r;
    r.Nom = ANom;
    r.Adresse1 = AAdresse1;
    r.Adresse2 = AAdresse2;
    r.SiteWEB = ASite;
    r.Telephone = ATelephone;
    r.AdresseMailVOR[size_t(P::PVW_MD)] = AMail;
    r.AdresseMailCode[size_t(P::PVW_MD)] = AMail;
    r.SiteWEBML = ASite + QStringLiteral("/mentions-legales");
    r.UrlAssistance = AUrlAssistance;
    return r;
}

} // namespace

TypeInfosVelloriaWorks GetInfosVelloriaWorks(IInformationApplication* AInformationApplication)
{
    TypeInfosVelloriaWorks r;
    const TypePaysDistribution pays = AInformationApplication->GetPaysDistribution();
    using Pays = TypePaysDistribution;
    switch (pays) {
    case Pays::FRANCE: r = BlocVelloriaWorks(false); break;
    case Pays::ITALIE:
        r = BlocDistributeur(QStringLiteral("Velloria Italia"), QStringLiteral("Via degli Orari 5"),
                             QStringLiteral("20121 Milano"), QStringLiteral("https://www.velloriaworks.it"),
                             QStringLiteral("+39 02 0000 0000"), QStringLiteral("assistenza@velloriaworks.it"),
                             QStringLiteral("https://assistenza.velloriaworks.it/richiesta"));
        break;
    case Pays::BELGIQUE:
        r = BlocDistributeur(QStringLiteral("Velloria Benelux"), QStringLiteral("Rue des Horaires 8"),
                             QStringLiteral("1000 Bruxelles"), QStringLiteral("https://www.velloriaworks.be"),
                             QStringLiteral("+32 2 000 00 00"), QStringLiteral("support@velloriaworks.be"), QString());
        break;
    case Pays::PAYSBAS:
        r = BlocDistributeur(QStringLiteral("Velloria Benelux"), QStringLiteral("Roosterstraat 3"),
                             QStringLiteral("1011 Amsterdam"), QStringLiteral("https://www.velloriaworks.nl"),
                             QStringLiteral("+31 20 000 0000"), QStringLiteral("support@velloriaworks.nl"), QString());
        break;
    case Pays::CANADA:
        r = BlocDistributeur(QStringLiteral("Velloria Canada"), QStringLiteral("100 rue des Horaires"),
                             QStringLiteral("Montréal (Québec) H2X 0A0"), QStringLiteral("https://www.velloriaworks.ca"),
                             QStringLiteral("+1 514 000 0000"), QStringLiteral("soutien@velloriaworks.ca"), QString());
        break;
    case Pays::SUISSE:
    case Pays::ALLEMAGNE:
    case Pays::ANGLETERRE:
    case Pays::MAROC:
    case Pays::USA: r = BlocVelloriaWorks(true); break;
    }
    r.UrlServiceWebRGPD = GetUrlServiceWebRGPD(pays);
    return r;
}

QString GetUrlServiceWebRGPD(TypePaysDistribution APays)
{
    using Pays = TypePaysDistribution;
    switch (APays) {
    case Pays::FRANCE:
    case Pays::SUISSE:
    case Pays::ALLEMAGNE:
    case Pays::ANGLETERRE:
    case Pays::MAROC:
    case Pays::USA: return QStringLiteral("https://rgpd.velloriaworks.fr/service");
    case Pays::ITALIE: return QStringLiteral("https://rgpd.velloriaworks.it/service");
    default: return {};
    }
}

QString CodeProduitSiteWeb(TypeProduitVelloriaWorks AProduit)
{
    switch (AProduit) {
    case P::PVW_BRANIX: return QStringLiteral("branix");
    case P::PVW_OKT: return QStringLiteral("okt");
    case P::PVW_SCRIVO: return QStringLiteral("scrivo");
    case P::PVW_MD: return QStringLiteral("meridal");
    case P::PVW_SCRIVOPRIM: return QStringLiteral("scrprim");
    case P::PVW_CONSOLEHEBMD: return QStringLiteral("consolehebmd");
    case P::PVW_CONSOLEHEBSCR: return QStringLiteral("consolehebscr");
    default: return QStringLiteral("inconnu");
    }
}

QString GetUrlPageSiteVelloriaWorks(IInformationApplication* AInformationApplication, const QString& APage,
                                    const QString& ALangue, const QString& AFlag)
{
    QUrlQuery requete;
    // every value escaped: a page or a flag may hold "&", "=", "#" or blanks
    const auto ajouter = [&](const QString& ANom, const QString& AValeur) {
        requete.addQueryItem(ANom, QString::fromLatin1(QUrl::toPercentEncoding(AValeur)));
    };
    ajouter(QStringLiteral("produit"), CodeProduitSiteWeb(AInformationApplication->GetProduit()));
    ajouter(QStringLiteral("page"), APage);
    ajouter(QStringLiteral("version"), TypeVersion(AInformationApplication->GetVersion(), 4).EnChaine(QStringLiteral("."), 0));
    ajouter(QStringLiteral("distrib"), NomPaysDistribution(AInformationApplication->GetPaysDistribution()));
    ajouter(QStringLiteral("lg"), ALangue);
    if (!AFlag.isEmpty()) ajouter(QStringLiteral("flag"), AFlag);
    QUrl url(QString::fromLatin1(UrlPageRedirectionSiteVelloriaWorks));
    url.setQuery(requete);
    return url.toString(QUrl::FullyEncoded);
}

QString GetUrlPageTelechargementMiseAJour(IInformationApplication* AInformationApplication, const QString& AFlag)
{
    return GetUrlPageSiteVelloriaWorks(AInformationApplication, QStringLiteral("TelechMAJ"),
                                       LoadResString(SLangueTelechargement), AFlag);
}
