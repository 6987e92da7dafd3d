/*
 * Turns one error report into an XML document, posts it through the inherited worker-thread
 * request and keeps the outcome in three fields. The long Envoyer resets those fields and starts
 * the request; ExploiterReponse fills them when the request ends. The short Envoyer, the one
 * behind the interface, calls the long one and then waits on a condition that polls the answer
 * flag. The factory at the end builds such a service from a report header.
 */
#include "configuration/ServiceRapportErreur.h"

#include "application/ApplicationVelloriaVcl.h"
#include "application/AttenteApplicationVcl.h"
#include "serialisation/optionsets/OptionsCommunProduits.h"
#include "serialisation/xml/XMLUtils.h"
#include <QDateTime>
#include <cmath>

namespace {

QString TexteBooleenRapport(bool A)
{
    return A ? QStringLiteral("True") : QStringLiteral("False");
}

// Reached once the answer came, or when the application stops.
class TConditionReponseRapport : public TAvecInterfaces<TObjetInterfacable, IConditionFinDAttente>
{
    VW_CLASS(TConditionReponseRapport, TObjetInterfacable)
public:
    explicit TConditionReponseRapport(const TServiceRapportErreur* AService) : inherited(true), FService(AService) {}
    // A stop of the application ends the wait without an answer; FEnvoye is then still false and
    // the report counts as not sent.
    bool EstAtteinte(bool AArretEnCours, bool) override { return AArretEnCours || FService->ReponseRecue(); }

private:
    // A plain pointer is enough: Envoyer declares its guard on the service before its reference to
    // the condition, so the guard is released last.
    const TServiceRapportErreur* FService;
};

// Any name other than the win32 and osx64 ones, an empty one included, gives win64.
TypePlateforme PlateformeDeNom(const QString& ANom)
{
    if (ANom == NomValeur(TypePlateforme::win32)) return TypePlateforme::win32;
    if (ANom == NomValeur(TypePlateforme::osx64)) return TypePlateforme::osx64;
    return TypePlateforme::win64;
}

} // namespace

TServiceRapportErreur::TServiceRapportErreur(ISessionsClientsHttp* ASessions, const QString& ANomProduit,
                                             const QString& ANomComposant, const QString& APaysDistrib,
                                             const TypeVersion& AVersion, TypePlateforme APlateforme,
                                             const QString& AAdresseErreur, IAttente* AAttente)
    : FSessions(ASessions), FNomProduit(ANomProduit), FNomComposant(ANomComposant), FPaysDistrib(APaysDistrib),
      FVersion(AVersion), FPlateforme(APlateforme), FAdresseErreur(AAdresseErreur), FAttente(AAttente)
{
}

// Replaces one character by one blank, so the length is kept: "d'un <x>" becomes "d un  x ". An
// ampersand stays and is left to the XML escaping.
QString TServiceRapportErreur::CommentaireNettoye(const QString& ACommentaire)
{
    QString texte = ACommentaire;
    for (QChar& c : texte)
        if (c == u'<' || c == u'>' || c == u'\'') c = u' ';
    return texte;
}

// ADate counts days from 1899-12-30, the fraction being the time of day. 46037 plus 37845.123 s /
// 86400 gives 2026-01-15 and 37845123 ms, that is 10:30:45.123.
QString TServiceRapportErreur::TexteDateMachine(TDateTime ADate, const QTimeZone& AZone)
{
    // floor, unlike a cast, rounds down below zero too, so the remaining fraction is never
    // negative.
    const double jours = std::floor(ADate);
    const auto ms = qint64(std::llround((ADate - jours) * 86400000.0));
    const QDate date = QDate(1899, 12, 30).addDays(qint64(jours));
    // A fraction just under 1 can round to 86400000 ms, which QTime would wrap to 00:00 of the
    // same day; the cap gives 23:59:59.999 instead.
    const QTime heure = QTime(0, 0).addMSecs(int(std::min<qint64>(ms, 86399999)));
    // The clock time is taken as already local to AZone and is not converted. The zone only
    // supplies the offset valid on that date: +01:00 for Paris in January, +02:00 in July.
    const QDateTime moment(date, heure, AZone);
    QString texte = moment.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    const int decalage = moment.offsetFromUtc();
    if (decalage == 0) return texte + u'Z';
    // The sign is written apart, so the division works on a positive number: -18000 s gives 300
    // minutes and "-05:00", 19800 s gives 330 and "+05:30".
    const int minutes = std::abs(decalage) / 60;
    texte += decalage < 0 ? u'-' : u'+';
    texte += QStringLiteral("%1:%2").arg(minutes / 60, 2, 10, QLatin1Char('0')).arg(minutes % 60, 2, 10, QLatin1Char('0'));
    return texte;
}

// Read at each post, so a change of the option applies from the next report on, even for a service
// that already exists.
QString TServiceRapportErreur::AdresseEnvoi()
{
    const TypeOptionsCPUrl& test = GOptionsCommunProduits.RapportErreurTest;
    return test.urlactive ? test.url : QString::fromLatin1(UrlRapportsErreur);
}

// Changes nothing in the service and sends nothing. The order of the calls is the order of the
// elements, which the tests compare as a whole.
QByteArray TServiceRapportErreur::Document(TDateTime ADate, const QString& AIdClient, const QString& AIdMachine,
                                           const QString& AOs, const QString& AClassName, const QString& ACauseTechnique,
                                           const QString& AAffichageCourant, QChar AFormatDecimal,
                                           const QString& ACommentaire, bool AAdmin, bool ADisqueDistant) const
{
    TDocumentDOM document = TXMLUtils::NouveauDocumentAvecRacine(QStringLiteral("RapportErreur"));
    TNoeudDOM racine = document.DocumentElement();
    TXMLUtils::AffecterAttribut(racine, QStringLiteral("version"), QStringLiteral("1.0"));

    TNoeudDOM identification = TXMLUtils::AjouterNoeudFils(racine, QStringLiteral("IdentificationErreur"));
    TNoeudDOM produit = TXMLUtils::AjouterNoeudFils(identification, QStringLiteral("Produit"));
    TXMLUtils::AffecterAttribut(produit, QStringLiteral("NomProduit"), FNomProduit);
    TXMLUtils::AffecterAttribut(produit, QStringLiteral("NomComposant"), FNomComposant);
    TXMLUtils::AffecterAttribut(produit, QStringLiteral("PaysDistrib"), FPaysDistrib);
    TXMLUtils::AffecterAttribut(produit, QStringLiteral("Plateforme"),
                                FPlateforme == TypePlateforme::win32 ? QStringLiteral("32bit") : QStringLiteral("64bit"));
    FVersion.SerialiserDansXml(produit);
    TXMLUtils::AjouterNoeudTexte(produit, QStringLiteral("AdresseErreur"), FAdresseErreur);

    TNoeudDOM client = TXMLUtils::AjouterNoeudFils(racine, QStringLiteral("IdentificationClient"));
    TXMLUtils::AjouterNoeudTexte(client, QStringLiteral("IdClient"), AIdClient);
    TXMLUtils::AjouterNoeudTexte(client, QStringLiteral("IdMachine"), AIdMachine);
    TXMLUtils::AjouterNoeudTexte(client, QStringLiteral("Os"), AOs);

    TXMLUtils::AjouterNoeudTexte(racine, QStringLiteral("ClassName"), AClassName);
    TXMLUtils::AjouterNoeudTexte(racine, QStringLiteral("CauseTechnique"), ACauseTechnique);
    // Only the comment is cleaned; the technical cause goes in unchanged and relies on XML
    // escaping.
    TXMLUtils::AjouterNoeudTexte(racine, QStringLiteral("Commentaire"), CommentaireNettoye(ACommentaire));
    TXMLUtils::AjouterNoeudTexte(racine, QStringLiteral("FormatDecimal"), QString(AFormatDecimal));
    TXMLUtils::AjouterNoeudTexte(racine, QStringLiteral("DateMachine"), TexteDateMachine(ADate));
    TXMLUtils::AjouterNoeudTexte(racine, QStringLiteral("AffichageCourant"), AAffichageCourant);
    // Taken from the global options, unlike the two flags below, which the caller passes in.
    TXMLUtils::AjouterNoeudTexte(racine, QStringLiteral("Debug"), TexteBooleenRapport(GOptionsCommunProduits.debug));
    TXMLUtils::AjouterNoeudTexte(racine, QStringLiteral("DisqueDistant"), TexteBooleenRapport(ADisqueDistant));
    TXMLUtils::AjouterNoeudTexte(racine, QStringLiteral("Admin"), TexteBooleenRapport(AAdmin));
    return TXMLUtils::DocumentEnOctets(document);
}

void TServiceRapportErreur::Envoyer(TDateTime ADate, const QString& AIdClient, const QString& AIdMachine,
                                    const QString& AOs, const QString& AClassName, const QString& ACauseTechnique,
                                    const QString& AAffichageCourant, QChar AFormatDecimal, const QString& ACommentaire,
                                    bool AAdmin, bool ADisqueDistant)
{
    const QByteArray document = Document(ADate, AIdClient, AIdMachine, AOs, AClassName, ACauseTechnique,
                                         AAffichageCourant, AFormatDecimal, ACommentaire, AAdmin, ADisqueDistant);
    // Reset before the request starts: a flag left from an earlier report would end the new wait
    // at once, with the old result.
    FReponseRecue = false;
    FEnvoye = false;
    FMessageEchec.clear();
    LancerRequete(NewObject<TThreadRequeteHttp>(FSessions.Get(), AdresseEnvoi(), QStringLiteral("POST"),
                                                QString::fromLatin1(EnteteTypeContenu), document, 0, DelaiConnexionMs,
                                                DelaiEnvoiMs, DelaiReceptionMs));
}

bool TServiceRapportErreur::Envoyer(const TContenuRapportErreur& AContenu)
{
    if (!FSessions) return false;
    // The client identifier is left empty on this path, and the occurrences travel as the
    // document's comment.
    Envoyer(AContenu.Date, QString(), AContenu.Machine, AContenu.Systeme, AContenu.Classe, AContenu.Message,
            AContenu.AffichageCourant, AContenu.SeparateurDecimal, AContenu.Occurrences, AContenu.Administrateur,
            AContenu.DisqueDistant);
    // The wait given to the constructor comes first, then the application's, then a new one.
    RefPtr<IAttente> attente = FAttente;
    if (!attente) {
        try {
            attente = GetAttente();
        } catch (const std::exception&) {
            // no application wait registered (a tool, a test): one of our own
        }
    }
    if (!attente) attente = RefPtr<IAttente>(NewObject<TAttenteApplicationVcl>());
    // held by the application services too, until the worker has ended
    const RefPtr<TServiceRapportErreur> garde(this);
    const RefPtr<IConditionFinDAttente> condition(NewObject<TConditionReponseRapport>(this));
    attente->Attendre(condition.Get(), 100);
    return FEnvoye;
}

// Success means only that no exception came; the body and its type are not looked at.
void TServiceRapportErreur::ExploiterReponse(const QByteArray&, const QString&, std::exception_ptr AException)
{
    // nothing is shown: the report manager tells the user
    FEnvoye = !AException;
    if (AException) {
        // Rethrowing is the way to reach the object behind an exception_ptr. An exception of a
        // foreign type gives "?", so the message is not left empty after a failure.
        try {
            std::rethrow_exception(AException);
        } catch (const std::exception& e) {
            FMessageEchec = TexteException(e);
        } catch (...) {
            FMessageEchec = QStringLiteral("?");
        }
    }
    // Set last: the wait tests this flag alone, and once it is true the two other fields must
    // already describe this answer.
    FReponseRecue = true;
}

TFabriqueServiceRapportErreur FabriqueServiceRapportErreur()
{
    return [](ISessionsClientsHttp* ASessions, const TEnTeteRapportErreur& AEnTete) -> RefPtr<IServiceRapportErreur> {
        // Without sessions there is no service, so the caller must be ready for a null result.
        if (!ASessions) return nullptr;
        // The result of the parsing is dropped on purpose, so an unreadable version does not
        // prevent the report.
        TypeVersion version;
        (void)TypeVersion::TryDepuisChaine(AEnTete.Version, version);
        // No wait is passed, which leaves the choice to Envoyer.
        return RefPtr<IServiceRapportErreur>(NewObject<TServiceRapportErreur>(
            ASessions, AEnTete.Application, AEnTete.CodeGenre, AEnTete.Pays, version, PlateformeDeNom(AEnTete.Plateforme),
            AEnTete.Emplacement));
    };
}
