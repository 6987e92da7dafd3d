// Saving, copying and closing a persisted base, and the per-user parameter streams.
#include "core/Format.h"
#include "core/ResourceString.h"
#include "core/system/InfoSysteme.h"
#include "database/base/ExceptionsNet.h"
#include "database/base/NetBase.h"
#include <QDir>
#include <QFileInfo>
#include <filesystem>

VW_RESOURCESTRING(SEnregistrementBaseEnCours, "Enregistrement base en cours");
VW_RESOURCESTRING(SErreurEcritureBase, "Erreur écriture base");
VW_RESOURCESTRING(SCopieSousNomOrigine,
                  "Il est impossible de créer une copie de la base courante sous le nom de la base d'origine (%s)");
VW_RESOURCESTRING(SSuppressionMemeNomImpossible, "Impossible de supprimer les fichiers de même nom avant écriture");
VW_RESOURCESTRING(SErreurCopieFichier, "Erreur de copie du fichier %s en %s");
VW_RESOURCESTRING(SEchecVerifierValidite, "Echec VerifierValiditeFichiersOuverts");
VW_RESOURCESTRING(SChargementParametresUtilisateur, "Chargement des paramètres utilisateur");
VW_RESOURCESTRING(SEnregistrementParametresUtilisateurs, "Enregistrement des paramètres utilisateurs");

namespace {

const QString DossierUtilisateurs = QStringLiteral("UTILISATEURS");

// Only the last suffix goes: "d/base.v2.xi" gives "d/base.v2", while a name without suffix comes
// back unchanged. A stripped name is rebuilt from its path, so a bare "a.xi" becomes "./a".
QString SansExtension(const QString& ANom)
{
    const QFileInfo f(ANom);
    return f.suffix().isEmpty() ? ANom : f.path() + QLatin1Char('/') + f.completeBaseName();
}

// Compares absolute paths as text, so neither file has to exist; a relative name is resolved
// against the current directory first.
bool MemeFichier(const QString& A, const QString& B)
{
    return QFileInfo(A).absoluteFilePath() == QFileInfo(B).absoluteFilePath();
}

} // namespace

// ---- saving

void TNetBase::Enregistrer(RefPtr<IResultat>& AResultat, uint8_t AGenreUtilisateur, uint32_t AIdentUtilisateur,
                           TypeProduitVelloriaWorks AGenreClient, IProgression* AProgression, int32_t AParametresUtilisateur,
                           int32_t AObservateur)
{
    // The base is written before the user parameters. If that write throws, the parameters are not
    // written and evt_FinEnregistrer is not sent; listeners get evt_EchecEcritureBase from
    // EcrireBaseVers instead.
    EnvoyerEvenement(TypeEvenementNetBase::evt_DebutEnregistrer);
    if (AProgression) AProgression->SetTitre(LoadResString(SEnregistrementBaseEnCours));
    EcrireBaseDansFichier(AResultat, AProgression, 2, AObservateur);
    // 2 writes the parameters unconditionally, 1 only when AvecParametresUtilisateur agrees, and
    // other values skip them.
    if (AParametresUtilisateur == 2 || (AParametresUtilisateur == 1 && AvecParametresUtilisateur(false)))
        EcrireParametresUtilisateurStocke(FNomFichier, AGenreUtilisateur, AIdentUtilisateur, AGenreClient, AProgression);
    EnvoyerEvenement(TypeEvenementNetBase::evt_FinEnregistrer);
}

void TNetBase::EcrireBaseDansFichier(RefPtr<IResultat>& AResultat, IProgression* AProgression, uint8_t AMode, int32_t AObservateur)
{
    // These bits are the ones EcrireBase tests: observer 1 gives 16, observer 2 gives 32, anything
    // else 0. The null destination passed next means the base's own file.
    const int32_t options = AObservateur == 1 ? 16 : AObservateur == 2 ? 32 : 0;
    EcrireBaseVers(AResultat, nullptr, options, AMode, 0.0, AProgression);
}

// Wraps EcrireBase so that its outcome is announced by one event, success or failure; exceptions
// still reach the caller after the announcement.
void TNetBase::EcrireBaseVers(RefPtr<IResultat>& AResultat, IFormatter* ADestination, int32_t AOptions, uint8_t AMode,
                              double AValeur, IProgression* AProgression)
{
    try {
        EcrireBase(AResultat, ADestination, AOptions, AMode, AValeur, AProgression);
    } catch (EExceptionEcritureFichier& e) {
        EnvoyerEvenement(TypeEvenementNetBase::evt_EchecEcritureBase);
        NotifierResultat(e.GetResultat().Get());
        throw;
    } catch (...) {
        // Other exceptions bring no known result to pass to NotifierResultat, so only the event is
        // sent.
        EnvoyerEvenement(TypeEvenementNetBase::evt_EchecEcritureBase);
        throw;
    }
    // Getting here means that nothing was thrown, not that nothing was found: AResultat may still
    // hold the findings EcrireBase gathered along the way.
    EnvoyerEvenement(TypeEvenementNetBase::evt_ReussiteEcritureBase);
    NotifierResultat(AResultat.Get());
}

void TNetBase::EcrireBase(RefPtr<IResultat>& AResultat, IFormatter* ADestination, int32_t AOptions, uint8_t AMode,
                          double AValeur, IProgression* AProgression)
{
    // Comes before any state is entered, so a refusal thrown here needs no state to be restored.
    ControlerPreEcriture();
    AvantEcriture(ADestination != nullptr);
    EntrerEtat(EtatsNetBase::Ecriture);
    // Only a write to the base's own file touches these states. CreationSiAbsent lasts for the
    // duration of the write, whereas RejeuCommandes is left for good: fin does not enter it again.
    if (!ADestination) {
        SortirEtat(EtatsNetBase::RejeuCommandes);
        EntrerEtat(EtatsNetBase::CreationSiAbsent);
        FVersionEnregistree = FVersionBase;
    }
    // Must run on both exits, normal and thrown, or the base would stay in the Ecriture state. It
    // leaves CreationSiAbsent only in the case where it was entered.
    const auto fin = [&] {
        if (!ADestination) SortirEtat(EtatsNetBase::CreationSiAbsent);
        SortirEtat(EtatsNetBase::Ecriture);
    };
    RefPtr<IErreur> erreur;
    try {
        if (AProgression) {
            AProgression->SetValeur(0);
            // One step more than there are tables: with 5 tables the maximum is 6, and the extra
            // step is the Avancer(1) made after the file has been written.
            AProgression->SetValeurMax(int32_t(FTables.size()) + 1);
        }
        EnvoyerEvenement(TypeEvenementNetBase::evt_AvantEcritureBase);
        try {
            RefPtr<IResultat> verification;
            // Findings of the check do not stop the write. They are added under erreur, which ends
            // up in AResultat, or in the exception if the write then fails.
            if (const RefPtr<IResultat> v = VerifierApresLecture(verification, 12))
                AjouterResultatFille(v.Get(), erreur, LoadResString(SErreurEcritureBase));
            if (!FFichier) throw EExceptionEcritureFichier(LoadResString(SErreurEcritureBase));
            RefPtr<IResultat> r;
            // The option bits become three separate flags: AOptions 32, from observer 2, gives
            // false, false, true.
            FFichier->Ecrire(r, ADestination, AMode, AValeur, (AOptions & 1) != 0, (AOptions & 16) != 0,
                             (AOptions & 32) != 0, AProgression, true);
            if (r) AjouterResultatFille(r.Get(), erreur, LoadResString(SErreurEcritureBase));
            if (AProgression) AProgression->Avancer(1);
            if (const auto n = Interroger<INotificateurModificationsNetBase>(FNotificateur)) n->Ecrit();
            // The lock observer is told only after a write to the base's own file, and only if the
            // base is locked; a write to a formatter does not concern it.
            if (FObservateurVerrouillage && !ADestination && EstVerrouillee()) FObservateurVerrouillage->SurVerrouillage();
        } catch (EExceptionNet& e) {
            if (e.GetResultat()) AjouterResultatFille(e.GetResultat().Get(), erreur, LoadResString(SErreurEcritureBase));
            // The exception may carry no result and nothing may have been gathered before it; a
            // plain error is then made so that the exception thrown below does not wrap a null.
            if (!erreur) erreur = RefPtr<IErreur>(NewObject<TErreur>(LoadResString(SErreurEcritureBase)));
            throw EExceptionEcritureFichier(erreur.Get());
        } catch (const Exception& e) {
            // This kind of exception is used for its message alone, wrapped in an error so that it
            // joins the findings already gathered.
            AjouterResultatFille(RefPtr<IResultat>(NewObject<TErreur>(e.Message())).Get(), erreur,
                                 LoadResString(SErreurEcritureBase));
            throw EExceptionEcritureFichier(erreur.Get());
        }
    } catch (...) {
        fin();
        throw;
    }
    fin();
    // Null when nothing was found. It is assigned only on the normal exit: when the write throws,
    // the caller's AResultat is untouched and the findings travel in the exception.
    AResultat = erreur;
}

void TNetBase::EcrireFichierDans(IFormatter* AFormateur, bool AEnBloc)
{
    // A missing file and a file that fails VerifierOuvert end in the same exception, so the caller
    // handles a single failure case.
    bool ok = FFichier != nullptr;
    if (ok) {
        try {
            FFichier->VerifierOuvert(true);
        } catch (const std::exception&) {
            ok = false;
        }
    }
    if (!ok) throw EExceptionEcritureFichier(LoadResString(SEchecVerifierValidite));
    FFichier->EcrireDans(AFormateur, AEnBloc);
}

// ---- copies

QStringList TNetBase::ListerFichiersAssocies(const QString& ANomBase, bool AAvecRecherche, bool AAvecBase)
{
    // For "d/x.xi" the files are those directly inside "d/x/UTILISATEURS", sorted by name, hidden
    // ones included. A folder that does not exist simply adds nothing.
    QStringList fichiers;
    if (AAvecBase) fichiers << ANomBase;
    if (!AAvecRecherche) return fichiers;
    const QDir dossier(SansExtension(ANomBase) + QLatin1Char('/') + DossierUtilisateurs);
    for (const QFileInfo& f : dossier.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
        fichiers << f.absoluteFilePath();
    return fichiers;
}

// The associated files go only once the base's own file has been deleted, so a refusal leaves them
// in place. Returns false when there is no file object.
bool TNetBase::SupprimerFichiersMemeNom()
{
    if (!FFichier) return false;
    const bool supprime = FFichier->Supprimer();
    if (supprime)
        for (const QString& f : ListerFichiersAssocies(FFichier->GetNomFichier(), true, true)) QFile::remove(f);
    return supprime;
}

// Writes through a second TNetBase obtained from Copie(), so this base keeps its own name and
// file. Failures derived from Exception or std::exception are not thrown to the caller but end up
// in AResultat, which is null on success.
void TNetBase::EnregistrerCopieSous(RefPtr<IResultat>& AResultat, const QString& ANom, uint8_t AMode, bool AAvecRecherche,
                                    bool ASupprimerAvant, double AValeur)
{
    const auto erreur = [&](const QString& ATexte) { AResultat = RefPtr<IResultat>(NewObject<TErreur>(ATexte)); };
    AResultat = nullptr;
    try {
        const QString nomOrigine = FFichier ? FFichier->GetNomFichier() : FNomFichier;
        // A base that has no file name yet has no origin to protect, so the comparison is skipped.
        if (!nomOrigine.isEmpty() && MemeFichier(ANom, nomOrigine)) {
            erreur(Format(LoadResString(SCopieSousNomOrigine), {ANom}));
            return;
        }
        QString message;
        if (!TDisqueInfos::LeDisqueEstPret(QFileInfo(ANom).absolutePath(), &message, false)) {
            erreur(message);
            return;
        }
        try {
            ControlerPreEcriture();
        } catch (const EExceptionControlePreEcriture& e) {
            erreur(e.Message());
            return;
        }

        std::unique_ptr<TNetBase, FreeObjectDeleter> copie(Copie());
        copie->SetNomFichier(ANom, false);
        TFichierNetBase* fichier = copie->Fichier();
        if (!fichier) throw EExceptionEcritureFichier(LoadResString(SErreurEcritureBase));
        // Read back from the file object, and used instead of ANom for the existence tests, the
        // opening and the clean-up.
        const QString nomCopie = fichier->GetNomFichier();
        bool ecrit = false;
        bool existait = QFileInfo::exists(nomCopie);
        if (ASupprimerAvant && !copie->SupprimerFichiersMemeNom()) {
            erreur(LoadResString(SSuppressionMemeNomImpossible));
        } else {
            // Asked again because the deletion may just have removed the file. With true before
            // and false now, a failed write may remove its partial file; a stale true would leave
            // it behind.
            existait = QFileInfo::exists(nomCopie);
            // an existing file is opened as it is: the write replaces it whole only once the
            // new content is complete, so a failed copy leaves it as it was
            try {
                fichier->SetFichierReseau(TFichierReseau::CreateFichier(
                    nomCopie, int32_t(TypeModeOuvertureFichier::GOF_LectureEcriture), true, false, false));
                copie->AvantEcriture(true);
                RefPtr<IResultat> verification;
                copie->VerifierApresLecture(verification, 12);
                fichier->Ecrire(AResultat, nullptr, AMode, AValeur, false, false, false, nullptr, true);
                ecrit = true;
            } catch (...) {
                // Closed before the removal, since some platforms refuse to delete an open file.
                // The exception then goes on to the outer handlers, which turn it into AResultat.
                fichier->Fermer();
                if (!existait) QFile::remove(nomCopie);
                throw;
            }
        }
        // The copy is closed and destroyed before the associated files are handled. The pointer
        // fichier dangles after the reset; nomCopie, a string of its own, stays usable.
        fichier->Fermer();
        copie.reset();
        if (!ecrit) return;

        // Skipped when both names differ only by extension: copying "d/x.a" to "d/x.b" compares
        // "d/x.a" with itself, and both bases would share the folder "d/x/UTILISATEURS" anyway.
        if (FFichier && FFichier->EstOuvert()
            && !MemeFichier(SansExtension(ANom) + FFichier->GetExtension(), FFichier->GetNomFichier())) {
            const QString source = SansExtension(FFichier->GetNomFichier());
            const QString cible = SansExtension(nomCopie);
            for (const QString& f : ListerFichiersAssocies(FFichier->GetNomFichier(), AAvecRecherche, false)) {
                if (!QFileInfo::exists(f)) continue;
                QString destination = f;
                // Moves the path under the copy's name: with source "/d/x" and cible "/e/y",
                // "/d/x/UTILISATEURS/u" becomes "/e/y/UTILISATEURS/u". A path left unchanged is
                // skipped, as it would be copied onto itself.
                destination.replace(source, cible);
                if (destination == f) continue;
                std::error_code ec;
                std::filesystem::create_directories(std::filesystem::path(QFileInfo(destination).absolutePath().toStdString()), ec);
                // Stops at the first failure, which the handlers below report in AResultat; the
                // copied base and the files already copied stay on disk.
                if (ec || !std::filesystem::copy_file(f.toStdString(), destination.toStdString(),
                                                      std::filesystem::copy_options::overwrite_existing, ec)
                    || ec)
                    throw Exception(Format(LoadResString(SErreurCopieFichier), {f, destination}));
            }
        }
        AResultat = nullptr;
    } catch (EExceptionNet& e) {
        AResultat = e.GetResultat();
        if (!AResultat) erreur(e.Message());
    } catch (const Exception& e) {
        erreur(e.Message());
    } catch (const std::exception& e) {
        erreur(QString::fromUtf8(e.what()));
    }
}

// ---- closing

void TNetBase::FermerBase(bool ASauverParametres, uint8_t AGenreUtilisateur, uint32_t AIdentUtilisateur,
                          TypeProduitVelloriaWorks AGenreClient, IProgression* AProgression)
{
    // Has to precede FermerFichier, which resets the file name under which the parameters are
    // stored. A failure to save them is swallowed so that the base still closes.
    if (ASauverParametres && AvecParametresUtilisateur(false)) {
        try {
            EcrireParametresUtilisateurStocke(FNomFichier, AGenreUtilisateur, AIdentUtilisateur, AGenreClient, AProgression);
        } catch (const std::exception&) {
        }
    }
    FermerFichier();
}

void TNetBase::FermerFichier()
{
    EnvoyerEvenement(TypeEvenementNetBase::evt_AvantFermetureBase);
    Fermer();
    // a closed base no longer holds its file (nor its lock)
    if (FFichier) FFichier->Fermer();
    EnvoyerEvenement(TypeEvenementNetBase::evt_ApresFermetureBase);
    // The tables are emptied last, after evt_ApresFermetureBase has been sent, so that event's
    // handlers run before the emptying.
    if (FBaseXi) FBaseXi->ViderTables();
}

void TNetBase::Fermer()
{
    // The personalisation is called first, while the base still has its loaded state and its file
    // name.
    if (FPersonnalisation) {
        FPersonnalisation->AvantFermeture(this, 0, 0);
        FPersonnalisation->Reinitialiser(this);
    }
    SortirEtat(EtatsNetBase::Chargee);
    // The state and the flag of FBaseXi both change before the event, so its handlers find the two
    // in agreement.
    if (FBaseXi) FBaseXi->SetChargee(false);
    EnvoyerEvenement(TypeEvenementNetBase::evt_ChargementBaseChange);
    SetNomFichier(QString(), true);
}

// ---- user parameters

void TNetBase::LireParametresUtilisateurStocke(uint8_t AGenreUtilisateur, uint32_t AIdentUtilisateur,
                                               TypeProduitVelloriaWorks AGenreClient, IProgression* AProgression)
{
    // Stays empty when there is no storage or when the storage throws;
    // LireParametresUtilisateurDepuis takes an empty stream as a sign to initialise the
    // parameters.
    QByteArray octets;
    if (FStockageParametresUtilisateur) {
        try {
            octets = FStockageParametresUtilisateur->RecupererFlux(FNomFichier, AGenreUtilisateur, AIdentUtilisateur, AGenreClient);
        } catch (const std::exception&) {
            octets.clear();
        }
    }
    std::unique_ptr<TBinaryFormatter, FreeObjectDeleter> formateur(
        NewObject<TBinaryFormatter>(QStringConverter::Utf8, NewObject<TBytesStream>(octets), true));
    LireParametresUtilisateurDepuis(formateur.get(), AProgression);
}

// Accepts a null formatter. No stream, an empty one or a read that throws all lead to the
// initialisation, and the closing event and ApresLectureParametresUtilisateur follow in each of
// these cases as after a good read.
void TNetBase::LireParametresUtilisateurDepuis(IFormatter* AFormateur, IProgression* AProgression)
{
    AvantLectureParametresUtilisateur(AProgression);
    bool ok = AFormateur && AFormateur->GetFlux() && AFormateur->GetFlux()->GetSize() > 0;
    if (ok) {
        if (AProgression) AProgression->SetTitre(LoadResString(SChargementParametresUtilisateur));
        try {
            LireParametresUtilisateur(AFormateur, AProgression);
        } catch (const std::exception&) {
            ok = false;
        }
    }
    if (!ok) LancerInitialisationParametresUtilisateur();
    EnvoyerEvenement(TypeEvenementNetBase::evt_FinLectureParametresUtilisateurs);
    ApresLectureParametresUtilisateur();
}

// The parameters are first serialised in memory and handed to the storage in one piece, so an
// exception during serialisation means SauverFlux is not called. Without a storage the bytes are
// dropped.
void TNetBase::EcrireParametresUtilisateurStocke(const QString& ANomBase, uint8_t AGenreUtilisateur, uint32_t AIdentUtilisateur,
                                                 TypeProduitVelloriaWorks AGenreClient, IProgression* AProgression)
{
    if (AProgression) AProgression->SetTitre(LoadResString(SEnregistrementParametresUtilisateurs));
    std::unique_ptr<TBinaryFormatter, FreeObjectDeleter> formateur(
        NewObject<TBinaryFormatter>(QStringConverter::Utf8, NewObject<TBytesStream>(), true));
    RefPtr<IResultat> r;
    EcrireParametresUtilisateur(r, formateur.get());
    if (FStockageParametresUtilisateur)
        FStockageParametresUtilisateur->SauverFlux(static_cast<TBytesStream*>(formateur->GetFlux())->Bytes(), ANomBase,
                                                   AGenreUtilisateur, AIdentUtilisateur, AGenreClient);
}
