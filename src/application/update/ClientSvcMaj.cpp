/*
 * Carries out an update without a user interface, by one of two procedures that LancerMiseAJour
 * chooses between. Each compares the running version with a target, records the target, has the
 * program's right to stop checked, downloads what is missing, installs, and answers through
 * Terminer. The versions, the parameters and the stop request are held by the low-level client, so
 * the order of calls on it matters.
 */
#include "application/update/ClientSvcMaj.h"
#include "core/DictionnaireExtensions.h"
#include "core/Exception.h"
#include "core/ResourceString.h"

VW_RESOURCESTRING(SExtractionJournalNonImplementee, "Extraction sur ce journal non implémentée");

TDocumentDOM TClientSvcMaj::GetJournal(const QStringList& ACategories, int32_t AIndiceJournal)
{
    // Outside the try: a failure to fetch the text reaches the caller, and only a text that does
    // not parse becomes an empty document.
    const QString texte = FClientBasNiveau->GetJournal(ACategories, AIndiceJournal);
    // the text comes from another process: the DOM's parser loads no DTD, substitutes no entity
    // and never reaches the network
    try {
        return TDocumentDOM::Charger(texte.toUtf8());
    } catch (const EExceptionDOM&) {
        return TDocumentDOM::Creer();
    }
}

TDocumentDOM TClientSvcMaj::GetExtractionJournal()
{
    throw Exception(LoadResString(SExtractionJournalNonImplementee));
}

bool TClientSvcMaj::LancerMiseAJour()
{
    // Both paths pass ASilencieux as false, so a refusal or a failed download is raised to the
    // caller. The second takes the target already recorded in the low-level client instead of
    // searching for one.
    if (GetParam().OptionsMaj.Contient(TypeOptionSvcMaj::osmDerniereVersion)) return MettreAJourDerniereVersion(false);
    return MettreAJourVersion(GetMeilleureVersion(), true, false);
}

void TClientSvcMajNonGraphique::VerifierArretPossible()
{
    QString raison;
    if (!ClientBasNiveau()->ArretPossiblePourMaj(raison)) throw Exception(raison);
}

bool TClientSvcMajNonGraphique::Terminer()
{
    const bool arret = ClientBasNiveau()->ArretPourMajDemande();
    // With no stop requested the program goes on running, so a scheduled update is allowed again.
    if (!arret) ClientBasNiveau()->SetMajProgrammeeAutorisee(true);
    return arret;
}

bool TClientSvcMajNonGraphique::MettreAJourDerniereVersion(bool ASilencieux)
{
    IClientBasNiveauSvcMaj* client = ClientBasNiveau();
    try {
        const TypeVersion courante = client->GetInformationApplication()->GetVersion();
        const TypeVersion derniere = client->ChercherDerniereVersion(!ASilencieux);
        // Recorded before the decision, so GetMeilleureVersion gives the version found even when
        // it is not installed.
        SetMeilleureVersion(derniere);
        // A newer version is required in every case. A silent call not launched for the update
        // also needs MajDemarrage and no failed installation of that version within the interval.
        const bool aInstaller =
            derniere > courante &&
            (client->EstLancePourMaj() || !ASilencieux ||
             (client->GetParametres().MajDemarrage &&
              !client->InstallerVersionAEchoue(derniere, ConstantesSvcMaj::IntervalleEchecInstallation)));
        if (aInstaller) {
            VerifierArretPossible();
            if (!client->VersionDisponible(derniere)) client->TelechargerVersion(derniere);
            client->InstallerVersion(derniere);
        }
    } catch (const std::exception&) {
        if (!ASilencieux) throw;
    }
    return Terminer();
}

bool TClientSvcMajNonGraphique::MettreAJourVersion(const TypeVersion& AVersion, bool AUniquementSiDisponible,
                                                   bool ASilencieux)
{
    IClientBasNiveauSvcMaj* client = ClientBasNiveau();
    SetMeilleureVersion(AVersion);
    const TypeVersion courante = client->GetInformationApplication()->GetVersion();
    // Equal or older targets are refused, as are two versions that answer
    // QuatriemeNumeroSuperieurA127 differently. This exit also withdraws the scheduled update and
    // bypasses Terminer.
    if (!(AVersion > courante) || QuatriemeNumeroSuperieurA127(courante) != QuatriemeNumeroSuperieurA127(AVersion)) {
        client->SetMajProgrammeeAutorisee(false);
        return false;
    }
    try {
        const bool disponible = client->VersionDisponible(AVersion);
        VerifierArretPossible();
        // AUniquementSiDisponible counts only in a silent call not launched for the update: there,
        // true with a version not yet downloaded gives no installation.
        const bool installer =
            client->EstLancePourMaj() || !ASilencieux ||
            (client->GetParametres().MajDemarrage && (disponible || !AUniquementSiDisponible) &&
             !client->InstallerVersionAEchoue(AVersion, ConstantesSvcMaj::IntervalleEchecInstallation));
        if (installer) {
            if (!disponible) client->TelechargerVersion(AVersion);
            client->InstallerVersion(AVersion);
        }
    } catch (const std::exception&) {
        if (!ASilencieux) throw;
    }
    return Terminer();
}

void DeconnecterClientSvcMajEnregistre()
{
    RefPtr<IClientSvcMaj> client;
    if (!TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(client)) return;
    // The raw pointer outlives the temporary RefPtr because a TClientSvcMaj keeps its own
    // reference. A null or another kind of low-level client fails the cast and is left alone.
    if (auto* basNiveau = dynamic_cast<TClientBasNiveauSvcMaj*>(client->GetClientBasNiveau().Get())) basNiveau->Deconnecter();
}
