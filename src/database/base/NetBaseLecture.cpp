// Opening, reading and creating a persisted base.
#include "core/Format.h"
#include "core/ResourceString.h"
#include "database/base/ExceptionsNet.h"
#include "database/base/FournisseurFluxLecture.h"
#include "database/base/NetBase.h"
#include <QCoreApplication>
#include <QGuiApplication>

VW_RESOURCESTRING(SFichierInvalide, "Fichier invalide");
VW_RESOURCESTRING(SDateLimiteVOR, "La date limite d'accès à cette base client en contexte VOR est dépassée.");
VW_RESOURCESTRING(SFichierNExistePas, "Le fichier n'existe pas !");
VW_RESOURCESTRING(SBaseEnCoursUtilisation,
                  "La base est en cours d'utilisation ou vos droits sur le fichier sont insuffisants.");
VW_RESOURCESTRING(SConversionBase, "Conversion de la base de %s en %s");
VW_RESOURCESTRING(SLectureBase, "Lecture de la base %s");
VW_RESOURCESTRING(SErreursLireBaseDepuisFichiers, "Erreurs LireBaseDepuisFichiers");
VW_RESOURCESTRING(SErreursLireBaseDepuisStream, "Erreurs LireBaseDepuisStream");
VW_RESOURCESTRING(SErreursInitialiserInfosUtilisateur, "Erreurs InitialiserInfosUtilisateur");
VW_RESOURCESTRING(SErreurLectureBase, "Erreur lecture base");
VW_RESOURCESTRING(SChargementBaseEnCours, "Chargement base en cours ...");
VW_RESOURCESTRING(SDetectionProblemes, "Détection problèmes. Correction en cours ...");
VW_RESOURCESTRING(SEcritureBaseEnCours, "Ecriture base en cours ...");
VW_RESOURCESTRING(SCreationBase, "Création de la base %s");
VW_RESOURCESTRING(SAucunFichierBase, "Aucun fichier pour la base %s");

namespace {

void SousResultat(IResultat* AEnfant, RefPtr<IErreur>& AErreur, const QString& ATitre)
{
    if (AEnfant) AjouterResultatFille(AEnfant, AErreur, ATitre);
}

bool ShiftEnfonce()
{
    // without a GUI application (a server program) there is no keyboard to ask
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance())
           && QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
}

bool ModeLectureSeule(TypeModeOuvertureFichier AMode)
{
    return AMode == TypeModeOuvertureFichier::GOF_LectureSeule || AMode == TypeModeOuvertureFichier::GOF_LectureSeuleExclusive;
}

QString TexteVersion(const TypeVersion& AVersion)
{
    QStringList l;
    for (uint32_t n : AVersion.Numeros) l << QString::number(n);
    return l.join(QLatin1Char('.'));
}

// The progress options for the steps that have no measure, restored when it goes.
class TOptionsIndeterminees
{
public:
    explicit TOptionsIndeterminees(IProgression* AProgression) : FProgression(AProgression)
    {
        if (!FProgression) return;
        FOptions = FProgression->GetOptions();
        FProgression->SetValeur(0);
        TVWPatienceOptions o;
        o.Inclure(TVWPatienceOption::VWPOInfinie);
        FProgression->SetOptions(o);
    }
    ~TOptionsIndeterminees()
    {
        if (FProgression) FProgression->SetOptions(FOptions);
    }

private:
    IProgression* FProgression;
    TVWPatienceOptions FOptions;
};

} // namespace

void TNetBase::NotifierResultat(IResultat* AResultat)
{
    if (FObservateurResultats) FObservateurResultats->NotifierResultat(AResultat);
}

void TNetBase::LireEnteteFichier(uint8_t AMode, const QString& ANom)
{
    TypeClasseNetFormatter classe = nullptr;
    TypeVersion version;
    TypeProduitVelloriaWorks produit{};
    RefPtr<IGestionSecretChiffrementSymetrique> gestion;
    const int32_t statut = FListeFormatters ? FListeFormatters->LireVersionFichier(AMode, ANom, classe, version, produit, gestion) : -1;
    RefPtr<IErreur> erreur;
    const int32_t verdict = VerifierVersionFichier(FListeFormatters.Get(), statut, version, erreur);
    if (verdict == 0 && !erreur) {
        QString texte;
        switch (statut) {
        case -5: texte = LoadResString(SDateLimiteVOR); break;
        case -3: texte = LoadResString(SFichierNExistePas); break;
        case -2: texte = LoadResString(SBaseEnCoursUtilisation); break;
        default: texte = LoadResString(SFichierInvalide); break;
        }
        erreur = RefPtr<IErreur>(NewObject<TErreur>(texte));
    }
    if (erreur) throw EExceptionNet(erreur.Get());
    if (FChiffreurBase) FChiffreurBase->SetGestionSecret(gestion.Get());
    FProduitFichier = produit;
    SetVersionBase(version, true);
}

void TNetBase::OuvrirFichier(const TModeOuvertureFichierDynArray& AModes, IObservateurModeOuverture* AObservateur,
                             IDemandeRecuperationBackup* ADemandeBackup)
{
    if (!FFichier) return;
    IObservateurModeOuverture* observateur = AObservateur ? AObservateur : FObservateurModeOuverture.Get();
    const bool creation = (FEtats & ((1u << EtatsNetBase::CreationFichier) | (1u << EtatsNetBase::CreationFichierBis))) != 0;
    for (qsizetype i = 0; i < AModes.size(); ++i) {
        const TypeModeOuvertureFichier mode = AModes[i];
        FFichier->Fermer();
        bool ok = false;
        try {
            RefPtr<IResultat> r;
            if (creation) {
                r = FFichier->Existe() ? FFichier->Ouvrir(mode, false) : FFichier->Creer(mode);
                ok = !r;
            } else if (FFichier->Existe()) {
                ok = !FFichier->Ouvrir(mode, true);
            } else if ((FEtats & (1u << EtatsNetBase::CreationSiAbsent)) != 0) {
                ok = !FFichier->Creer(mode);
            }
        } catch (const std::exception&) {
            ok = false;
        }
        if (ok) {
            FDernierModeOuverture = mode;
            if (observateur) observateur->ModeOuvert(mode);
            QString texte;
            if (ADemandeBackup && !ModeLectureSeule(mode) && ADemandeBackup->DoitRecupererBackup(FFichier->GetNomFichier(), texte))
                throw EExceptionAbandonPourRecuperationBackup(RefPtr<IResultat>(NewObject<TErreur>(texte)).Get());
            return;
        }
        FFichier->Fermer();
        if (observateur)
            observateur->ModeEchoue(mode, i + 1 < AModes.size() ? AModes[i + 1] : TypeModeOuvertureFichier::GOF_Aucun);
    }
}

void TNetBase::PreparerOuverture()
{
    if (FBaseXi) FBaseXi->ViderTables();
    if (FPersonnalisation) FPersonnalisation->AvantPreparationOuverture(this);
    if (FBaseXi) {
        TPublisherBaseXi* p = FBaseXi->Publisher();
        p->InhiberEvenementsBase();
        try {
            FBaseXi->PreparerChargement();
        } catch (...) {
            p->DesinhiberEvenementsBase();
            throw;
        }
        p->DesinhiberEvenementsBase();
    }
    if ((FEtats & (1u << EtatsNetBase::RelectureMemoire)) == 0) {
        if (FPersonnalisation) {
            FPersonnalisation->Reinitialiser(this);
            FPersonnalisation->ApresPreparationOuverture(this);
        }
        EnvoyerEvenement(TypeEvenementNetBase::evt_GestionProxiesSurOuvertureBase);
    }
}

void TNetBase::LancerInitialisationParametresUtilisateur()
{
    EnvoyerEvenement(TypeEvenementNetBase::evt_InitialisationParametresUtilisateurs);
    InitialiserParametresUtilisateur();
}

RefPtr<IResultat> TNetBase::LireBase(uint8_t AMode, IFournisseurFluxLecture* AFournisseur, IProgression* AProgression)
{
    if (!FFichier) throw EExceptionLectureFichier(Format(LoadResString(SAucunFichierBase), {FNomFichier}));
    RefPtr<IErreur> erreur;
    if (FChiffreurBase && FChiffreurBase->GetGestionSecret())
        if (const auto n = Interroger<INotificateurModificationsNetBase>(FNotificateur)) n->Modifie();
    EnvoyerEvenement(TypeEvenementNetBase::evt_AvantLectureDonnees);
    SousResultat(AvantLectureBase().Get(), erreur, LoadResString(SErreurLectureBase));

    // what a failure leaves behind is undone; the successful end undoes it in its own order
    TPublisherBaseXi* publisher = FBaseXi ? FBaseXi->Publisher() : nullptr;
    bool inhibe = false;
    bool veille = false;
    struct TFin
    {
        std::function<void()> F;
        ~TFin() { F(); }
    } fin{[&] {
        SortirEtat(EtatsNetBase::LectureContenu);
        if (inhibe && publisher) publisher->DesinhiberEvenementsBase();
        if (veille && FBaseXi) FBaseXi->DeEnregistrerGestionArticlesInitiauxEtCommandes();
        inhibe = veille = false;
    }};

    if (FBaseXi) {
        FBaseXi->EnregistrerGestionArticlesInitiauxEtCommandes(NewObject<TGestionArticlesInitiauxEtCommandes>(FBaseXi));
        veille = true;
    }
    SortirEtat(EtatsNetBase::Chargee);
    if (publisher) {
        publisher->InhiberEvenementsBase();
        inhibe = true;
    }
    EntrerEtat(EtatsNetBase::LectureContenu);

    QStringList classesLues;
    AFournisseur->Preparer(FFichier);
    try {
        SousResultat(FFichier->Lire(AMode, &classesLues, AProgression).Get(), erreur, LoadResString(SErreurLectureBase));
    } catch (...) {
        AFournisseur->Restaurer(FFichier);
        throw;
    }
    AFournisseur->Restaurer(FFichier);

    if (FBaseXi) {
        for (int32_t i = 0; i < FBaseXi->NombreTables(); ++i) {
            TXiClientServeur_* t = FBaseXi->GetTable(i);
            if (!classesLues.contains(t->ClassName())) FBaseXi->CreerArticlesInitiaux(t->ClassType(), GetModeArticlesInitiaux());
        }
        FBaseXi->ControlerReferences();
    }
    if (FConvertisseurs) {
        const TOptionsIndeterminees options(AProgression);
        SousResultat(FConvertisseurs->TraiterPostLecture().Get(), erreur, LoadResString(SErreurLectureBase));
    }

    SortirEtat(EtatsNetBase::LectureContenu);
    const bool fluxPartiel = (FEtats & (1u << EtatsNetBase::LectureFlux)) != 0
                             && (FEtats & (1u << EtatsNetBase::LectureFluxComplet)) == 0;
    if (fluxPartiel && (FEtats & (1u << EtatsNetBase::RelectureMemoire)) == 0 && FPersonnalisation)
        FPersonnalisation->ApresLectureFlux(this);
    DeverrouillerMiseAJour();
    EnvoyerEvenement(TypeEvenementNetBase::evt_FinLectureDonnees);
    if (FPersonnalisation) SetVerificateur(FPersonnalisation->CreerVerificateur(FBaseXi));

    {
        const TOptionsIndeterminees options(AProgression);
        RefPtr<IResultat> verification;
        SousResultat(VerifierApresLecture(verification, 5).Get(), erreur, LoadResString(SErreurLectureBase));
        SousResultat(AppliquerPatchs().Get(), erreur, LoadResString(SErreurLectureBase));
        if (FBaseXi) FBaseXi->ApresLecture();
        SousResultat(ApresLectureBase(AProgression).Get(), erreur, LoadResString(SErreurLectureBase));
    }

    if (FBaseXi) FBaseXi->SetChargee(true);
    EntrerEtat(EtatsNetBase::Chargee);
    if (inhibe && publisher) publisher->DesinhiberEvenementsBase();
    inhibe = false;
    EnvoyerEvenement(TypeEvenementNetBase::evt_ChargementBaseChange);
    LibererConvertisseurs();
    if (veille && FBaseXi) FBaseXi->DeEnregistrerGestionArticlesInitiauxEtCommandes();
    veille = false;

    SetVersionBase(GetVersionEcriture(), false);
    return erreur;
}

void TNetBase::TerminerLecture(IErreur* AErreur, IProgression* AProgression)
{
    try {
        ControlerPostLecture();
    } catch (EExceptionAbandonLecture& e) {
        if (AErreur) e.GetResultat()->AjouterSousResultat(AErreur);
        throw;
    }
    ApresLectureVersion(FVersionBase, AProgression);
    ApresOuverture();
    EnvoyerEvenement(TypeEvenementNetBase::evt_FinLectureBase);
}

void TNetBase::LireBaseDepuisFichiers(RefPtr<IResultat>& AResultat, const QString& ANom, const TModeOuvertureFichierDynArray& AModes,
                                      IProgression* AProgression, uint8_t AGenreUtilisateur, uint32_t AIdentUtilisateur,
                                      TypeProduitVelloriaWorks AGenreClient, bool AModeFlag,
                                      IObservateurModeOuverture* AObservateur, IDemandeRecuperationBackup* ADemandeBackup)
{
    LireBaseDepuisFichiersInterne(AResultat, ANom, AModes, AProgression, AGenreUtilisateur, AIdentUtilisateur, AGenreClient,
                                  AModeFlag, AObservateur, ADemandeBackup, false);
}

void TNetBase::LireBaseDepuisFichiersInterne(RefPtr<IResultat>& AResultat, const QString& ANom,
                                             const TModeOuvertureFichierDynArray& AModes, IProgression* AProgression,
                                             uint8_t AGenreUtilisateur, uint32_t AIdentUtilisateur,
                                             TypeProduitVelloriaWorks AGenreClient, bool AModeFlag,
                                             IObservateurModeOuverture* AObservateur,
                                             IDemandeRecuperationBackup* ADemandeBackup, bool ARelance)
{
    RefPtr<IErreur> erreur;
    bool complet = false;
    try {
        try {
            FIdentifiantBase.clear();
            FIndicateursVOR = 0;
            FDernierModeOuverture = TypeModeOuvertureFichier::GOF_Aucun;
            const uint8_t mode = AModeFlag ? 2 : 1;

            LireEnteteFichier(mode, ANom);
            const TypeVersion versionEcrivain = FVersionEcrivain;

            SetNomFichier(ANom, false);
            TModeOuvertureFichierDynArray modes = AModes;
            if (modes.isEmpty() && FPersonnalisation) FPersonnalisation->GetModesOuverture(modes, this);
            OuvrirFichier(modes, AObservateur, ADemandeBackup);

            PreparerOuverture();
            if (FOuvertureSpecialeAutorisee && ShiftEnfonce()) EntrerEtat(EtatsNetBase::OuvertureSpeciale);
            AutoriserOuverture();

            if (AProgression) {
                const bool conversion = TypeVersion(versionEcrivain, 3) < TypeVersion(GetVersionEcriture(), 3)
                                        || (FEtats & (1u << EtatsNetBase::OuvertureSpeciale)) != 0;
                AProgression->SetTitre(conversion ? Format(LoadResString(SConversionBase),
                                                           {TexteVersion(versionEcrivain), TexteVersion(GetVersionEcriture())})
                                                  : Format(LoadResString(SLectureBase), {FNomFichier}));
                AProgression->SetValeur(0);
                AProgression->SetValeurMax(int32_t(FTables.size()) + 1);
                AProgression->Afficher();
            }

            {
                const RefPtr<TFournisseurFluxLectureFichiersVerrouilles> fournisseur(NewObject<TFournisseurFluxLectureFichiersVerrouilles>());
                EntrerEtat(EtatsNetBase::LectureFichiersVerrouilles);
                try {
                    SousResultat(LireBase(mode, fournisseur.Get(), AProgression).Get(), erreur,
                                 LoadResString(SErreursLireBaseDepuisFichiers));
                } catch (...) {
                    SortirEtat(EtatsNetBase::LectureFichiersVerrouilles);
                    throw;
                }
                SortirEtat(EtatsNetBase::LectureFichiersVerrouilles);
            }

            LancerInitialisationParametresUtilisateur();
            if (AvecParametresUtilisateur(true))
                LireParametresUtilisateurStocke(AGenreUtilisateur, AIdentUtilisateur, AGenreClient, AProgression);
            if (AProgression) AProgression->Masquer();

            TerminerLecture(erreur.Get(), AProgression);
            if (FVerificateur) {
                RefPtr<IErreur> rapport;
                VerifierFinLecture(FVerificateur.get(), rapport);
                SousResultat(rapport.Get(), erreur, LoadResString(SErreurLectureBase));
            }
            complet = true;
        } catch (...) {
            NotifierResultat(erreur.Get());
            SortirEtat(EtatsNetBase::OuvertureSpeciale);
            if (AProgression) AProgression->Masquer();
            throw;
        }
        NotifierResultat(erreur.Get());
        SortirEtat(EtatsNetBase::OuvertureSpeciale);
        if (AProgression) AProgression->Masquer();
        AResultat = erreur;
    } catch (EExceptionLectureCommandesSurConversion& e) {
        if (FFichier) FFichier->Fermer();
        FermerFichier();
        ApresEchecOuverture();
        // one restoration is tried; a restored file that fails the same way is abandoned
        if (!ARelance && FGestionnaireRecuperationBackup
            && FGestionnaireRecuperationBackup->RecupererBackup(ANom, FInformationApplication.Get(), FProduitFichier,
                                                                FVersionEcrivain, AProgression)) {
            LireBaseDepuisFichiersInterne(AResultat, ANom, AModes, AProgression, AGenreUtilisateur, AIdentUtilisateur,
                                          AGenreClient, AModeFlag, AObservateur, ADemandeBackup, true);
            return;
        }
        throw EExceptionAbandonLecture(TypeCauseAbandonLecture::ErreurInconnue, e.GetResultat().Get());
    } catch (const EExceptionLectureConflitCommandeCreationArticleInitial&) {
        if (FFichier) FFichier->Fermer();
        FermerFichier();
        ApresEchecOuverture();
        // the corrective read itself meets no collision (it creates no initial article); one
        // that still does is passed on rather than read again
        if ((FEtats & (1u << EtatsNetBase::PremiereLectureCorrection)) != 0) throw;
        LireBaseAvecCorrection(AResultat, ANom, AModes, AProgression, AGenreUtilisateur, AIdentUtilisateur, AGenreClient,
                               AModeFlag, AObservateur, ADemandeBackup);
        return;
    } catch (...) {
        if (!complet) {
            if (FFichier) FFichier->Fermer();
            FermerFichier();
            ApresEchecOuverture();
        }
        throw;
    }
}

void TNetBase::LireBaseDepuisStream(RefPtr<IResultat>& AResultat, TBinaryFormatter* ASource,
                                    TBinaryFormatter* AParametresUtilisateur, IProgression* AProgression, int32_t AOptions,
                                    IReceveurFluxBase* AReceveur, IInterface* AContexteArticlesInitiaux)
{
    RefPtr<IErreur> erreur;
    EntrerEtat(EtatsNetBase::LectureFlux);
    if ((AOptions & 1) == 0) EntrerEtat(EtatsNetBase::LectureFluxComplet);
    if (FBaseXi) FBaseXi->SetContexteArticlesInitiaux(AContexteArticlesInitiaux);
    const auto fin = [&] {
        NotifierResultat(erreur.Get());
        SortirEtat(EtatsNetBase::LectureFluxComplet);
        SortirEtat(EtatsNetBase::LectureFlux);
        if (FBaseXi) FBaseXi->SetContexteArticlesInitiaux(nullptr);
    };
    try {
        RefPtr<IFournisseurFluxLecture> fournisseur;
        if ((AOptions & 2) != 0) fournisseur = NewObject<TFournisseurFluxLectureFluxAgglomere>(ASource);
        else fournisseur = NewObject<TFournisseurFluxLectureFluxMemoireBrut>(ASource);
        SousResultat(LireBase(0, fournisseur.Get(), AProgression).Get(), erreur, LoadResString(SErreursLireBaseDepuisStream));
        if (AReceveur) AReceveur->RecevoirFlux(static_cast<IBinaryFormatter*>(ASource));
        if (AParametresUtilisateur) {
            EnvoyerEvenement(TypeEvenementNetBase::evt_InitialisationParametresUtilisateurs);
            SousResultat(InitialiserParametresUtilisateur().Get(), erreur, LoadResString(SErreursInitialiserInfosUtilisateur));
            LireParametresUtilisateurDepuis(AParametresUtilisateur, AProgression);
        }
        ControlerPostLecture();
        ApresOuverture();
        EnvoyerEvenement(TypeEvenementNetBase::evt_FinLectureBase);
        if (FVerificateur) {
            RefPtr<IErreur> rapport;
            VerifierFinLecture(FVerificateur.get(), rapport);
            SousResultat(rapport.Get(), erreur, LoadResString(SErreurLectureBase));
        }
    } catch (...) {
        fin();
        throw;
    }
    fin();
    AResultat = erreur;
}

void TNetBase::LireBaseAvecCorrection(RefPtr<IResultat>& AResultat, const QString& ANom, const TModeOuvertureFichierDynArray& AModes,
                                      IProgression* AProgression, uint8_t AGenreUtilisateur, uint32_t AIdentUtilisateur,
                                      TypeProduitVelloriaWorks AGenreClient, bool AModeFlag,
                                      IObservateurModeOuverture* AObservateur, IDemandeRecuperationBackup* ADemandeBackup)
{
    RefPtr<IErreur> erreur;
    EntrerEtat(EtatsNetBase::PremiereLectureCorrection);
    EntrerEtat(EtatsNetBase::CorrectionA);
    EntrerEtat(EtatsNetBase::CorrectionB);
    if (AProgression) {
        AProgression->SetTitre(LoadResString(SChargementBaseEnCours));
        TVWPatienceOptions o = AProgression->GetOptions();
        o.Inclure(TVWPatienceOption::VWPOInfoSecondaire);
        AProgression->SetOptions(o);
        AProgression->SetTexteInfo(LoadResString(SDetectionProblemes));
    }
    const auto sortir = [&] {
        SortirEtat(EtatsNetBase::CorrectionA);
        SortirEtat(EtatsNetBase::PremiereLectureCorrection);
        SortirEtat(EtatsNetBase::CorrectionB);
    };
    RefPtr<IResultat> r;
    try {
        LireBaseDepuisFichiers(r, ANom, AModes, AProgression, AGenreUtilisateur, AIdentUtilisateur, AGenreClient, AModeFlag,
                               AObservateur, ADemandeBackup);
    } catch (...) {
        sortir();
        throw;
    }
    sortir();
    SousResultat(r.Get(), erreur, LoadResString(SErreurLectureBase));

    std::unique_ptr<TBinaryFormatter, FreeObjectDeleter> memoire(
        NewObject<TBinaryFormatter>(QStringConverter::Utf8, NewObject<TBytesStream>(), true));
    if (AProgression) {
        AProgression->SetTitre(LoadResString(SEcritureBaseEnCours));
        AProgression->Afficher();
    }
    RefPtr<IResultat> ecriture;
    EcrireBaseVers(ecriture, memoire.get(), 0, 2, 0.0, AProgression);
    SousResultat(ecriture.Get(), erreur, LoadResString(SErreurLectureBase));
    memoire->GetFlux()->SetPosition(0);
    if (AProgression) AProgression->SetTitre(LoadResString(SChargementBaseEnCours));
    EntrerEtat(EtatsNetBase::RelectureCorrection);
    EntrerEtat(EtatsNetBase::RelectureMemoire);
    EntrerEtat(EtatsNetBase::RelectureCorrectionB);
    const auto sortirRelecture = [&] {
        SortirEtat(EtatsNetBase::RelectureCorrection);
        SortirEtat(EtatsNetBase::RelectureMemoire);
        SortirEtat(EtatsNetBase::RelectureCorrectionB);
    };
    RefPtr<IResultat> relecture;
    try {
        LireBaseDepuisStream(relecture, memoire.get(), nullptr, AProgression, 0);
    } catch (...) {
        sortirRelecture();
        throw;
    }
    sortirRelecture();
    SousResultat(relecture.Get(), erreur, LoadResString(SErreurLectureBase));
    if (AvecParametresUtilisateur(true))
        LireParametresUtilisateurStocke(AGenreUtilisateur, AIdentUtilisateur, AGenreClient, AProgression);
    AResultat = erreur;
}

void TNetBase::InitialiserNouvelleBase(RefPtr<IResultat>& AResultat, const TInitialiseurBase& AInitialiseur, bool AChargee,
                                       bool AIndicateurVOR2)
{
    AResultat = nullptr;
    try {
        SetIndicateurVOR2(AIndicateurVOR2);
        if (FListeFormatters && FChiffreurBase)
            if (const auto fournisseur = FListeFormatters->GetFournisseurSecret())
                FChiffreurBase->SetGestionSecret(
                    RefPtr<IGestionSecretChiffrementSymetrique>(NewObject<TGestionSecretChiffrementSymetrique>(fournisseur.Get())).Get());
        if (FListeFormatters)
            if (const TypeClasseNetFormatter c = FListeFormatters->GetClasseEcriture()) FProduitFichier = c->ProduitFichier();
        SetVersionBase(GetVersionEcriture(), true);

        TPublisherBaseXi* publisher = FBaseXi ? FBaseXi->Publisher() : nullptr;
        if (publisher) publisher->InhiberEvenementsBase();
        try {
            PreparerOuverture();
            if (AInitialiseur) AInitialiseur(this);
            NouvelIdentifiantBase();
            for (TNetXi* t : std::vector<TNetXi*>(FTables)) t->SurNouvelleBase();
            if (FBaseXi) {
                FBaseXi->CreerArticlesInitiaux(nullptr, false);
                FBaseXi->ControlerReferences();
            }
            RefPtr<IResultat> verification;
            VerifierApresLecture(verification, 5);
            ApresCreationBase();
            if (FBaseXi) FBaseXi->ApresNouvelleBase();
            LancerInitialisationParametresUtilisateur();
        } catch (...) {
            if (publisher) publisher->DesinhiberEvenementsBase();
            throw;
        }
        if (publisher) publisher->DesinhiberEvenementsBase();

        if (AChargee) {
            if (FBaseXi) FBaseXi->SetChargee(true);
            EntrerEtat(EtatsNetBase::Chargee);
            if (FPersonnalisation) SetVerificateur(FPersonnalisation->CreerVerificateur(FBaseXi));
            EnvoyerEvenement(TypeEvenementNetBase::evt_ChargementBaseChange);
            ApresOuverture();
            EnvoyerEvenement(TypeEvenementNetBase::evt_FinLectureDonnees);
            EnvoyerEvenement(TypeEvenementNetBase::evt_FinLectureBase);
            EnvoyerEvenement(TypeEvenementNetBase::evt_FinLectureParametresUtilisateurs);
        }
    } catch (...) {
        FermerFichier();
        throw;
    }
}

void TNetBase::CreerFichierBase(RefPtr<IResultat>& AResultat, const QString& ANom, const TModeOuvertureFichierDynArray& AModes,
                                IProgression* AProgression, uint8_t AGenreUtilisateur, uint32_t AIdentUtilisateur,
                                TypeProduitVelloriaWorks AGenreClient)
{
    RefPtr<IErreur> erreur;
    EntrerEtat(EtatsNetBase::CreationFichier);
    try {
        SetNomFichier(ANom, false);
        TModeOuvertureFichierDynArray modes = AModes;
        if (modes.isEmpty() && FPersonnalisation) FPersonnalisation->GetModesOuverture(modes, this);
        OuvrirFichier(modes, nullptr);
        if (AProgression) {
            AProgression->SetTitre(Format(LoadResString(SCreationBase), {FNomFichier}));
            AProgression->Afficher();
        }
        RefPtr<IResultat> r;
        Enregistrer(r, AGenreUtilisateur, AIdentUtilisateur, AGenreClient, nullptr, 1, 0);
        SousResultat(r.Get(), erreur, LoadResString(SErreurLectureBase));

        if (AProgression) AProgression->SetTitre(Format(LoadResString(SLectureBase), {FNomFichier}));
        PreparerOuverture();
        AutoriserOuverture();
        {
            const RefPtr<TFournisseurFluxLectureFichiersVerrouilles> fournisseur(NewObject<TFournisseurFluxLectureFichiersVerrouilles>());
            EntrerEtat(EtatsNetBase::LectureFichiersVerrouilles);
            try {
                SousResultat(LireBase(0, fournisseur.Get(), AProgression).Get(), erreur, LoadResString(SErreurLectureBase));
            } catch (...) {
                SortirEtat(EtatsNetBase::LectureFichiersVerrouilles);
                throw;
            }
            SortirEtat(EtatsNetBase::LectureFichiersVerrouilles);
        }
        if (AvecParametresUtilisateur(true))
            LireParametresUtilisateurStocke(AGenreUtilisateur, AIdentUtilisateur, AGenreClient, AProgression);

        TerminerLecture(erreur.Get(), AProgression);
        EnvoyerEvenement(TypeEvenementNetBase::evt_FinLectureParametresUtilisateurs);
        if (FBaseXi) FBaseXi->ApresNouvelleBase();
        r = nullptr;
        Enregistrer(r, AGenreUtilisateur, AIdentUtilisateur, AGenreClient, nullptr, 1, 0);
        SousResultat(r.Get(), erreur, LoadResString(SErreurLectureBase));
    } catch (...) {
        SortirEtat(EtatsNetBase::CreationFichier);
        FermerBase(false, AGenreUtilisateur, AIdentUtilisateur, AGenreClient, AProgression);
        ApresEchecOuverture();
        throw;
    }
    SortirEtat(EtatsNetBase::CreationFichier);
    AResultat = erreur;
}

void TNetBase::CreerEtOuvrir(const QString& ANom, const TModeOuvertureFichierDynArray& AModes, IProgression* AProgression,
                             uint8_t AGenreUtilisateur, uint32_t AIdentUtilisateur, TypeProduitVelloriaWorks AGenreClient,
                             const TInitialiseurBase& AInitialiseur)
{
    SetNomFichier(ANom, false);
    RefPtr<IResultat> r;
    InitialiserNouvelleBase(r, AInitialiseur, false, false);
    CreerFichierBase(r, ANom, AModes, AProgression, AGenreUtilisateur, AIdentUtilisateur, AGenreClient);
}
