/*
 * Holds what a test data server answers about its journal, its updates and its mail sending, and
 * carries out the mail test. The settings overrides call the scripted parent first, then read or
 * change the fields kept here. The static LireOption methods set switches that the journal and
 * mail services share between instances. Tester only queues its work in TTravauxApresAppelEssai,
 * whose idle pass later sends the mail, turns the result into a server report and calls back.
 */
#include "parametres_serveur_essai.h"

#include "application/identite/InformationApplication.h"
#include "core/execution/Traceur.h"
#include "mail/ConvertisseurEMail.h"
#include "mail/MethodeSmtpAsync.h"
#include "mail/ResultatsEnvoiMail.h"
#include "mail/ServeurSmtpEssai_testsupport.h"
#include "mail/TestParametresSMTP.h"
#include "serialisation/Resultat.h"
#include "core/execution/ServicesApplication.h"
#include <QDir>
#include <QFile>
#include <functional>
#include <vector>

namespace {

// What the server does once a call has been answered: run by the idle step of its wait, on the main
// thread, where the callbacks go out.
class TTravauxApresAppelEssai : public TServiceVelloriaNonReentrant
{
    VW_CLASS(TTravauxApresAppelEssai, TServiceVelloriaNonReentrant)
public:
    TTravauxApresAppelEssai() : inherited(false) {}
    bool Executer() override
    {
        // The swap empties the queue before the first job runs, so a job that calls Ajouter fills
        // FTravaux and not the vector being looped over. With two jobs queued, the first of which
        // adds a third, this pass runs two and returns false, and the third waits for the next
        // pass.
        std::vector<std::function<void()>> travaux;
        travaux.swap(FTravaux);
        for (auto& t : travaux) t();
        return FTravaux.empty();
    }
    static void Ajouter(std::function<void()> ATravail)
    {
        // The static initialiser creates and registers the service once, on the first call. The
        // queue has no lock, so Ajouter must be called on the thread that runs Executer.
        static TTravauxApresAppelEssai* service = [] {
            auto* s = NewObject<TTravauxApresAppelEssai>();
            TServicesApplication::Ajouter(s, TypeDeclenchementServiceVelloria::dsvIdle, TypePrioriteServiceVelloria::psvIndifferent, true);
            return s;
        }();
        service->FTravaux.push_back(std::move(ATravail));
    }

private:
    std::vector<std::function<void()>> FTravaux;
};

// What a server reports of its sending: the counts, the failed recipients and the errors under it.
RefPtr<IResultat> RapportServeur(RefPtr<IResultat> AResultat)
{
    // The comma expression makes the declaration run a single time, before the first report object
    // is created.
    static const bool declarees = (DeclarerClassesResultatsEnvoiMail(), true);
    (void)declarees;
    // A result without the sending interface, a null one included, goes back unchanged;
    // RapportServeur's caller still has to test for null.
    auto* envoi = dynamic_cast<IResultatEnvoiCourriersHtml*>(AResultat.Get());
    if (!envoi) return AResultat;
    const RefPtr<TResultatEnvoiMailServeur> rapport(NewObject<TResultatEnvoiMailServeur>());
    rapport->SetNbSucces(envoi->GetNbEnvoyes());
    rapport->SetNbEchecs(envoi->GetNbEchecs());
    for (const QString& d : envoi->GetDestinatairesEnEchec()) rapport->AjouterDestinataire(d);
    for (const RefPtr<IResultat>& r : AResultat->GetSousResultats()) rapport->AjouterSousResultat(r.Get());
    return RefPtr<IResultat>(rapport.Get());
}

QString JournalVide(bool ASuivant)
{
    // The next-page flag is the only part that varies: true invites the reader to ask for another
    // page, false ends the reading.
    return QStringLiteral("<ROOT><JOURNALPRECEDENT>false</JOURNALPRECEDENT><JOURNALSUIVANT>%1</JOURNALSUIVANT><EVENTS/></ROOT>")
        .arg(ASuivant ? QStringLiteral("true") : QStringLiteral("false"));
}

QString JournalParDefaut()
{
    // One event for each of the statuses 0, 1 and 2, on a single page with no neighbour. The text
    // is constant, so repeated readings compare equal.
    return QStringLiteral(
        "<ROOT><JOURNALPRECEDENT>false</JOURNALPRECEDENT><JOURNALSUIVANT>false</JOURNALSUIVANT><EVENTS>"
        "<EVENT><CATEGORIE>HIST</CATEGORIE><STATUT>0</STATUT><MESSAGE>Démarrage du serveur</MESSAGE>"
        "<DATE>2026-12-31T08:00:00.000+01:00</DATE></EVENT>"
        "<EVENT><CATEGORIE>HIST</CATEGORIE><STATUT>1</STATUT><MESSAGE>Sauvegarde différée</MESSAGE>"
        "<DATE>2026-12-31T08:30:00.000+01:00</DATE></EVENT>"
        "<EVENT><CATEGORIE>HIST</CATEGORIE><STATUT>2</STATUT><MESSAGE>Base introuvable</MESSAGE>"
        "<DATE>2026-12-31T09:00:00.000+01:00</DATE></EVENT>"
        "</EVENTS></ROOT>");
}

} // namespace

QString TServiceJournalEssai::GetJournal(const TTableauOuvert<QString>& ACategories, int32_t AIndiceJournal)
{
    // The sources are tried in order: script, endless journal, built-in events, folder. The
    // endless option therefore wins even when a folder is also set.
    const QString scripte = inherited::GetJournal(ACategories, AIndiceJournal);
    if (!scripte.isEmpty()) return scripte;
    if (SansFin) return JournalVide(true);
    // Without a folder, index 0 gives the three events and another index gives an empty last page.
    if (Dossier.isEmpty()) return AIndiceJournal == 0 ? JournalParDefaut() : JournalVide(false);
    // only numbered pages of the folder are read
    if (AIndiceJournal < 0) return JournalVide(false);
    QFile fichier(QDir(Dossier).filePath(QStringLiteral("journal_%1.xml").arg(AIndiceJournal)));
    // A file that can't be opened counts as the end. With journal_0.xml and journal_1.xml present,
    // index 2 gets an empty page whose next flag is false.
    if (!fichier.open(QIODevice::ReadOnly)) return JournalVide(false);
    return QString::fromUtf8(fichier.readAll());
}

bool TServiceJournalEssai::LireOption(const QString& AOption)
{
    if (AOption == QLatin1String("journalsansfin")) {
        SansFin = true;
        return true;
    }
    if (!AOption.startsWith(QLatin1String("journaux="))) return false;
    // 9 is the length of "journaux=", so "journaux=pages" gives "pages". With nothing after the
    // sign the folder stays empty and the built-in events are served.
    Dossier = AOption.mid(9);
    return true;
}

TServiceConfigMajEssai::TServiceConfigMajEssai(TListeProxiesServicesInvocables* AListe) : inherited(AListe)
{
    // Starting values, reported until SetParam replaces the whole structure.
    FParam.OptionsMaj = {TypeOptionSvcMaj::osmMajAutomatique, TypeOptionSvcMaj::osmMajHeureFixe};
    FParam.HeureMaj = 180;
}

void TServiceConfigMajEssai::GetInformations(TSortie<TypeParamClientSvcMaj> AParam, TSortie<bool> AConnecte,
                                             TSortie<TypeVersion> AMeilleureVersion)
{
    // The held values go in before the inherited call, which receives the same outputs; assigned
    // afterwards, they would overwrite what a script had put there.
    AParam = FParam;
    AConnecte = true;
    AMeilleureVersion = FMeilleureVersion;
    // a script may give other values
    inherited::GetInformations(AParam, AConnecte, AMeilleureVersion);
}

void TServiceConfigMajEssai::SetParam(const TypeParamClientSvcMaj& AParam)
{
    // The parent comes first, here and in the other setters: if it throws, the held value is left
    // as it was.
    inherited::SetParam(AParam);
    FParam = AParam;
}

void TServiceConfigMajEssai::SetMeilleureVersion(const TypeVersion& AVersion)
{
    inherited::SetMeilleureVersion(AVersion);
    FMeilleureVersion = AVersion;
}

bool TServiceConfigMajEssai::ServiceTelechargementAccessible()
{
    // The parent's answer is dropped, so the service is reported as reachable whatever a script
    // returns.
    inherited::ServiceTelechargementAccessible();
    return true;
}

void TServiceConfigSmtpServeurEssai::SetConfiguration(const TypeConfigSmtp& AConfig)
{
    inherited::SetConfiguration(AConfig);
    // Duplicated on the way in, and again in GetConfiguration and Tester, so that callers and the
    // queued test each work on their own duplicate.
    FConfig = AConfig.Dupliquer();
}

TypeConfigSmtp TServiceConfigSmtpServeurEssai::GetConfiguration()
{
    inherited::GetConfiguration();
    return FConfig.Dupliquer();
}

void TServiceConfigSmtpServeurEssai::SetEnvoiServeurPossible(bool APossible)
{
    inherited::SetEnvoiServeurPossible(APossible);
    FPossible = APossible;
}

bool TServiceConfigSmtpServeurEssai::GetEnvoiServeurPossible()
{
    inherited::GetEnvoiServeurPossible();
    return FPossible;
}

void TServiceConfigSmtpServeurEssai::SetEnvoiServeurParApi(bool AValeur)
{
    inherited::SetEnvoiServeurParApi(AValeur);
    // Only the choice changes; EnvoiMailParApiPossible keeps the value it got at construction.
    FInfos.EnvoiMailParApi = AValeur;
}

bool TServiceConfigSmtpServeurEssai::GetActivationEnvoiNotifications()
{
    inherited::GetActivationEnvoiNotifications();
    return FNotifications;
}

void TServiceConfigSmtpServeurEssai::SetActivationEnvoiNotifications(bool AValeur)
{
    inherited::SetActivationEnvoiNotifications(AValeur);
    FNotifications = AValeur;
}

TypeInfosEnvoiMailServeur TServiceConfigSmtpServeurEssai::GetInfosEnvoiMailServeur()
{
    const TypeInfosEnvoiMailServeur scripte = inherited::GetInfosEnvoiMailServeur();
    // The structure alone doesn't show whether a script supplied it, so the script is asked
    // separately before choosing between its value and the held one.
    if (ScriptServeurEssai().Valeur(QStringLiteral("IServiceConfigurationSMTPServeur"), QStringLiteral("GetInfosEnvoiMailServeur"),
                                    QString()))
        return scripte;
    return FInfos;
}

void TServiceConfigSmtpServeurEssai::SetNomExpediteurEnvoiMailServeur(const QString& ANom)
{
    inherited::SetNomExpediteurEnvoiMailServeur(ANom);
    FInfos.NomExpediteurServeur = ANom;
}

void TServiceConfigSmtpServeurEssai::SetAdresseExpediteurApiEnvoiMailServeur(const QString& AAdresse)
{
    inherited::SetAdresseExpediteurApiEnvoiMailServeur(AAdresse);
    FInfos.AdresseExpediteurServeurApi = AAdresse;
}

void TServiceConfigSmtpServeurEssai::SetAdresseExpediteurSmtpEnvoiMailServeur(const QString& AAdresse)
{
    inherited::SetAdresseExpediteurSmtpEnvoiMailServeur(AAdresse);
    FInfos.AdresseExpediteurServeurSmtp = AAdresse;
}

void TServiceConfigSmtpServeurEssai::SetListeDomainesAutorises(const QString& AListe)
{
    inherited::SetListeDomainesAutorises(AListe);
    FInfos.ListeDomainesAutorises = AListe;
}

void TServiceConfigSmtpServeurEssai::SetDesactivationProtectionDomainesNonAutorises(bool ADesactiver)
{
    inherited::SetDesactivationProtectionDomainesNonAutorises(ADesactiver);
    FInfos.DesactivationProtectionDomaineNonAutorise = ADesactiver;
}

bool TServiceConfigSmtpServeurEssai::LireOption(const QString& AOption)
{
    if (AOption != QLatin1String("emailhebergement")) return false;
    // The header's field initialisers read this flag when a service is constructed, so the option
    // must be read before that; an existing instance doesn't change.
    Hebergement = true;
    return true;
}

void TServiceConfigSmtpServeurEssai::Tester(const QString& AAdresseExpediteur, RefPtr<ICallbackEMail> ACallback)
{
    inherited::Tester(AAdresseExpediteur, ACallback);
    // Without a callback nobody would receive the result, and a scripted answer replaces the real
    // sending; in both cases no mail is queued.
    if (!ACallback || ScriptServeurEssai().Valeur(QStringLiteral("IServiceConfigurationSMTPServeur"), QStringLiteral("Tester"), QString()))
        return;
    // as the server does: the call ends first, the result comes back later
    const TypeConfigSmtp config = FConfig.Dupliquer();
    const QString nom = FInfos.NomExpediteurServeur;
    // The captures are values and leave out this: settings changed after the call don't affect the
    // queued test, and the service may be gone when it runs. The captured reference keeps the
    // callback alive until then.
    TTravauxApresAppelEssai::Ajouter([config, nom, AAdresseExpediteur, ACallback] {
        static const RefPtr<IInformationApplication> info(NewObject<TInformationApplication>(
            QStringLiteral("MERIDAL"), TypeProduitVelloriaWorks::PVW_MD, TypeGenreApplicationVelloria::GAV_ServeurDonnees,
            TypeVersion{7, 1, 2, 5}, PlateformeExecutable(), TypePaysDistribution::FRANCE, SourceEnvironnement::Aucune));
        // Declared before the manager whose sending method receives it, so it is released after
        // that manager.
        const RefPtr<TAttenteEssai> attente(NewObject<TAttenteEssai>());
        const RefPtr<TGestionnaireMethodeEnvoiEMail> gestionnaire(
            NewObject<TGestionnaireMethodeEnvoiEMail>(NewObject<TInstanciateurConvertisseurStandard>(), nullptr));
        gestionnaire->AjouterConstructeur(NewObject<TConstructeurMethodeSmtpAsync>(attente.Get()));
        // Defaults supply everything except the SMTP configuration and the sender account, which
        // combines the held name with the address passed to Tester.
        TypeParametresSmtp p = ParametresSmtpParDefaut();
        p.ConfigSmtp = config.Dupliquer();
        TypeInfoExpediteurSmtp compte = InfoExpediteurParDefaut();
        compte.NomEtAdresse = TypeNomEtAdresseEMail::Create(nom, AAdresseExpediteur);
        p.ComptesExpediteur.AjouterInfoExpediteur(compte);
        TTraceurTexte traceur;
        QStringList lignes;
        // The lines are gathered by reference in a local list, then joined with line feeds as the
        // second argument of SurFinEnvoi.
        traceur.SetOnTraceChangeEvent([&lignes](TCustomTraceur*, const QString& ALigne) { lignes << ALigne; });
        TTestParametresSMTP test(info.Get());
        test.SetParametresSmtp(p);
        test.SetGestionnaireMethodeEnvoiEMail(gestionnaire.Get());
        test.SetTraceur(&traceur);
        const RefPtr<IResultat> resultat = RapportServeur(test.Tester(nullptr));
        // A null result counts as a failure and is journaled as "erreur" with an empty message.
        const bool succes = resultat && !resultat->EstErreur();
        // Journaled before the callback, so the outcome is recorded even if that call throws.
        // simplified() folds line breaks and runs of spaces, which keeps the message on one line.
        ScriptServeurEssai().Recevoir(QStringLiteral("ICallbackEMail"), QStringLiteral("SurFinEnvoi"),
                                      {succes ? QStringLiteral("succes") : QStringLiteral("erreur"),
                                       resultat ? resultat->GetMessage().simplified() : QString()});
        // An exception let out here would leave the loop in Executer and lose the jobs still
        // waiting in its local vector.
        try {
            ACallback->SurFinEnvoi(resultat, lignes.join(u'\n'));
        } catch (const std::exception& E) {
            // the console went away meanwhile
            std::fprintf(stderr, "rappel du test d'envoi perdu : %s\n", E.what());
        }
    });
}
