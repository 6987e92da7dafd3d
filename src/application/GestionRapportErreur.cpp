/*
 * Turns an exception into an error report, hands it to a service, and shows results with their
 * sub-messages. EnvoyerRapport is the centre: it takes the installed factory, fills a header from
 * the application information, creates a service for this one report, asks the subscribers for
 * facts, then fills the content with the text helpers. A failure on the way gives the answer
 * false. The factory is shared by the whole program, while subscribers and exception classes
 * belong to the handler object, which holds the application's exception event from construction to
 * destruction.
 */
#include "application/GestionRapportErreur.h"

#include "application/ApplicationGraphique.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "core/system/InfoSysteme.h"
#include "network/UrlDecomposee.h"
#include "platform/HostInfo.h"
#include "serialisation/ExceptionSerialisable.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <cmath>
#include <dlfcn.h>
#include <typeinfo>

// TexteOccurrences passes the count first and the date text second, so a translation has to keep
// %d before %s.
VW_RESOURCESTRING(SRapportOccurrencesErreur, "Cette erreur est apparue %d fois depuis le %s");
VW_RESOURCESTRING(SResultatLibelleDetail, "Détail :");
VW_RESOURCESTRING(SRapportServiceAbsent, "Aucun service d'envoi des rapports d'erreur n'est disponible");

namespace {

// The static is built on the first call, so a factory can be installed even from another file's
// static initialiser. It starts empty, which EnvoyerRapport treats as having no service.
TFabriqueServiceRapportErreur& FabriqueService()
{
    static TFabriqueServiceRapportErreur f;
    return f;
}

} // namespace

// Searches from the end, so with the pairs (a, 1) and (a, 2) the answer for a is 2. An unknown
// name gives a null QString, which isEmpty does not tell from a value given empty.
QString ValeurInformation(const TInformationsRapportErreur& AInformations, const QString& ANom)
{
    for (qsizetype i = AInformations.size() - 1; i >= 0; --i)
        if (AInformations[i].Nom == ANom) return AInformations[i].Valeur;
    return {};
}

// A list filled only through here holds a name once, at the position where it was first set.
void DefinirInformation(TInformationsRapportErreur& AInformations, const QString& ANom, const QString& AValeur)
{
    for (TypeInformationRapportErreur& i : AInformations)
        if (i.Nom == ANom) {
            i.Valeur = AValeur;
            return;
        }
    AInformations.append({ANom, AValeur});
}

void DefinirFabriqueServiceRapportErreur(TFabriqueServiceRapportErreur AFabrique)
{
    FabriqueService() = std::move(AFabrique);
}

// The offset counts from the module's load base, so it does not change when the module is loaded
// elsewhere: base 0x400000 and address 0x401A2B give the file name, then "+1A2B". A null address
// skips the lookup and gives "0".
QString EmplacementAdresse(const void* AAdresse)
{
    Dl_info info{};
    if (AAdresse && dladdr(AAdresse, &info) != 0 && info.dli_fname && info.dli_fbase) {
        const auto decalage = quintptr(AAdresse) - quintptr(info.dli_fbase);
        return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).fileName() + u'+'
               + QString::number(decalage, 16).toUpper();
    }
    return QString::number(quintptr(AAdresse), 16).toUpper();
}

// typeid on a reference to a polymorphic class gives the type of the actual object, not
// std::exception. The result depends on that class alone, not on where it was thrown.
QString EmplacementException(const std::exception& AException)
{
    return EmplacementAdresse(&typeid(AException));
}

QString TexteVersionSysteme()
{
    return HostInfo::DistributionName();
}

// ADate counts days from 30 December 1899, with the time of day as the fraction: 46000.25 is
// 09/12/2025 plus 0.25 * 86400000 = 21600000 ms, so 06:00:00.
QString TexteDateRapport(TDateTime ADate)
{
    const double jours = std::floor(ADate);
    const QDate date = QDate(1899, 12, 30).addDays(qint64(jours));
    // Rounded, not truncated: such a fraction is seldom exact in binary, and truncating could show
    // the second before.
    const auto ms = qint64(std::llround((ADate - jours) * 86400000.0));
    // A time less than half a millisecond before midnight rounds to 86400000, which addMSecs would
    // wrap to 00:00:00 of the same day; the cap keeps 23:59:59.
    const QTime heure = QTime(0, 0).addMSecs(int(std::min<qint64>(ms, 86399999)));
    return date.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" à ") + heure.toString(QStringLiteral("hh:mm:ss"));
}

QString TexteOccurrences(int32_t ANombre, TDateTime APremiereDate, const QString& AInfos)
{
    // Below two there is nothing to count: APremiereDate is not read, so callers may pass 0.
    if (ANombre < 2) return AInfos;
    const QString texte = Format(LoadResString(SRapportOccurrencesErreur), {ANombre, TexteDateRapport(APremiereDate)});
    if (AInfos.isEmpty()) return texte;
    return Format(QStringLiteral("%s (%s)"), {AInfos, texte});
}

// ASessionsClientsHttp may be null and is merely passed on to the factory. FPile is declared
// before FFournisseurs in the class and so is built first; the invoker depends on that order,
// since its creation receives FPile's pointer.
TGestionRapportErreur::TGestionRapportErreur(IInformationApplication* AInformationApplication,
                                             ISessionsClientsHttp* ASessionsClientsHttp,
                                             TClassesException AClassesIgnorees, TClassesException AClassesSansRapport)
    : inherited(true), FSessionsClientsHttp(ASessionsClientsHttp), FInformationApplication(AInformationApplication),
      FPile(std::make_unique<TPileInvocationsMultiples>()),
      FFournisseurs(TInvocateurMultiple::CreerPourType<IFournisseurInformationsRapportErreur>(
          TypeGestionExceptionInvocationMultiple::geiAbandonner, FPile.get(), false)),
      FClassesIgnorees(std::move(AClassesIgnorees)), FClassesSansRapport(std::move(AClassesSansRapport))
{
    // the handler holds no reference: the object gives the event back when it goes
    TApplicationGraphique::SetOnException(
        [this](QObject* ASender, const std::exception& AException) { TraiterException(ASender, AException); });
}

// The event goes first, because its handler captures this. It is cleared whoever set it, so the
// lives of two such objects must not overlap: the end of one would silence the other. The invoker
// is then released before the stack it was given.
TGestionRapportErreur::~TGestionRapportErreur()
{
    TApplicationGraphique::SetOnException({});
    FFournisseurs = nullptr;
    FPile.reset();
}

void TGestionRapportErreur::AjouterFournisseur(IFournisseurInformationsRapportErreur* AFournisseur)
{
    FFournisseurs->Abonner(AFournisseur, false);
}

void TGestionRapportErreur::RetirerFournisseur(IFournisseurInformationsRapportErreur* AFournisseur)
{
    FFournisseurs->Desabonner(AFournisseur);
}

bool TGestionRapportErreur::EnvoyerRapport(const QString& AClasse, const QString& AMessage, TDateTime APremiereDate,
                                           TDateTime ADate, int32_t ANombre, const QString& AInfos,
                                           const QString& AEmplacement)
{
    try {
        TInformationsRapportErreur informations;
        const TFabriqueServiceRapportErreur fabrique = FabriqueService();
        // Thrown to the catch below, so a missing service gives the same false as a failed
        // sending.
        if (!fabrique) throw Exception(LoadResString(SRapportServiceAbsent));
        TEnTeteRapportErreur entete;
        entete.Application = FInformationApplication->GetNom();
        entete.CodeGenre = FInformationApplication->GetCodeGenre();
        entete.Pays = CodePaysDistribution(FInformationApplication->GetPaysDistribution());
        entete.Version = FInformationApplication->GetVersion().EnChaine();
        entete.Plateforme = NomValeur(FInformationApplication->GetPlateforme());
        entete.Emplacement = AEmplacement;
        // The header has to be complete by now, as the factory receives it at creation.
        const RefPtr<IServiceRapportErreur> service = fabrique(FSessionsClientsHttp.Get(), entete);
        if (!service) throw Exception(LoadResString(SRapportServiceAbsent));
        // Asked only once a service exists. An exception that comes out of a subscriber abandons
        // the whole report.
        FFournisseurs->Invoquer()->AjouterInformations(informations);
        TContenuRapportErreur contenu;
        contenu.Date = ADate;
        contenu.Systeme = TexteVersionSysteme();
        contenu.Machine = GetNomDNSCompletMachine();
        contenu.SeparateurDecimal = FormatSettings().DecimalSeparator;
        contenu.AffichageCourant = ValeurInformation(informations, QStringLiteral("AffichageCourant"));
        contenu.Administrateur = EstMembreAdministrateurs();
        contenu.DisqueDistant = TVWPartition::EstDisqueDistant(QCoreApplication::applicationDirPath());
        contenu.Occurrences = TexteOccurrences(ANombre, APremiereDate, AInfos);
        contenu.Classe = AClasse;
        contenu.Message = AMessage;
        return service->Envoyer(contenu);
    } catch (...) {
        // a report that cannot be built or sent is lost; the caller tells the user
        return false;
    }
}

int32_t TGestionRapportErreur::ClasserException(const std::exception& AException) const
{
    // Tested first, so an exception that fits both lists gives 1. An entry without a test function
    // is passed over.
    for (const TClasseException& c : FClassesSansRapport)
        if (c.Inclut && c.Inclut(AException)) return 1;
    for (const TClasseException& c : FClassesIgnorees)
        if (c.Inclut && c.Inclut(AException)) return 2;
    return 0;
}

QString MessageResultatAvecDetail(IResultat* AResultat)
{
    QString texte = AResultat->GetMessage();
    const IResultats sous = AResultat->GetSousResultats();
    if (sous.isEmpty()) return texte;
    texte += QStringLiteral("\n\n") + LoadResString(SResultatLibelleDetail);
    // GetMessage is used rather than a recursive call, so the sub-results of a sub-result are left
    // out.
    for (const RefPtr<IResultat>& s : sous) texte += u'\n' + s->GetMessage();
    return texte;
}

int32_t AfficherResultat(IResultat* AResultat, const QString& ATitre, bool ANePasAfficherAnnulation,
                         uint8_t AGenreCaseACocher, bool ALargeurAuto)
{
    if (ANePasAfficherAnnulation && AResultat->EstAnnulation()) return 1;
    const QString texte = MessageResultatAvecDetail(AResultat);
    const uint8_t genre = AResultat->EstErreur() ? GenreMessageInformation : GenreMessageInformationTitree;
    return MessageSimple(true, texte, ATitre, genre, TMsgDlgButtons{TMsgDlgBtn::mbClose}, nullptr, ALargeurAuto, true,
                         AGenreCaseACocher, 0);
}
