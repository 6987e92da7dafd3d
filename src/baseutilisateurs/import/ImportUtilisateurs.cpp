#include "baseutilisateurs/import/ImportUtilisateurs.h"
#include "application/identite/InformationApplication.h"
#include "baseutilisateurs/DroitsFonctionnelsAdmin.h"
#include "baseutilisateurs/GestionBaseUtilisateurs.h"
#include "baseutilisateurs/IdSourceIdentifiant.h"
#include "baseutilisateurs/Utilisateur.h"
#include "core/DictionnaireExtensions.h"
#include "core/Format.h"
#include "core/ResourceString.h"

VW_RESOURCESTRING(SViewUtiNumero, "Numero");
VW_RESOURCESTRING(SViewUtiIdentifiantLDAP, "Identifiant LDAP");
VW_RESOURCESTRING(SViewUtiCivilite, "Civilité");
VW_RESOURCESTRING(SViewUtiNom, "Nom d'utilisateur");
VW_RESOURCESTRING(SViewUtiPrenom, "Prénom");
VW_RESOURCESTRING(SViewUtiIdCAS, "Identifiant CAS");
VW_RESOURCESTRING(SViewUtiNewCAS, "Nouvel Identifiant CAS");
VW_RESOURCESTRING(SViewUtiIdADFS, "Identifiant ADFS");
VW_RESOURCESTRING(SViewUtiNewADFS, "Nouvel Identifiant ADFS");
VW_RESOURCESTRING(SViewUtiIdSAML, "Identifiant SAML");
VW_RESOURCESTRING(SViewUtiNewSAML, "Nouvel Identifiant SAML");
VW_RESOURCESTRING(SViewUtiLogin, "Identifiant de connexion");
VW_RESOURCESTRING(SViewUtiMotDePasse, "Mot de passe");
VW_RESOURCESTRING(SViewUtiEmail, "Adresse EMail");
VW_RESOURCESTRING(SViewUtiFixe, "Téléphone fixe");
VW_RESOURCESTRING(SViewUtiPortable, "Téléphone mobile");
VW_RESOURCESTRING(SViewUtiFamille, "Famille");

VW_RESOURCESTRING(SRapportUtilisateurAjoute, "Un utilisateur a été ajouté");
VW_RESOURCESTRING(SRapportUtilisateursAjoutes, "%d utilisateurs ont été ajoutés");
VW_RESOURCESTRING(SRapportUtilisateurModifie, "Un utilisateur a été modifié");
VW_RESOURCESTRING(SRapportUtilisateursModifies, "%d utilisateurs ont été modifiés");
VW_RESOURCESTRING(SRapportErreurCreationIdCAS, "Une erreur pendant la création : Id CAS existe déjà");
VW_RESOURCESTRING(SRapportErreursCreationIdCAS, "%d erreurs pendant la création : Id CAS existe déjà");
VW_RESOURCESTRING(SRapportErreurModifIdCAS, "Une erreur en modification : Id CAS existe déjà");
VW_RESOURCESTRING(SRapportErreursModifIdCAS, "%d erreurs en modification : Id CAS existe déjà");
VW_RESOURCESTRING(SRapportFamilleAjoutee, "Une famille a été ajouté");
VW_RESOURCESTRING(SRapportFamillesAjoutees, "%d familles ont été ajouté");
VW_RESOURCESTRING(SRapportRubriqueAjoutee, "Une rubrique a été ajouté");
VW_RESOURCESTRING(SRapportRubriquesAjoutees, "%d rubriques ont été ajouté");
VW_RESOURCESTRING(SRapportMotDePasseRefuse,
                  "Un mot de passe a été refusé : il ne respecte pas la politique de mots de passe");
VW_RESOURCESTRING(SRapportMotsDePasseRefuses,
                  "%d mots de passe ont été refusés : ils ne respectent pas la politique de mots de passe");
VW_RESOURCESTRING(SRapportMotDePasseNonAutorise,
                  "Un mot de passe n'a pas été modifié : vous n'avez pas le droit de modifier celui de cet utilisateur");
VW_RESOURCESTRING(SRapportMotsDePasseNonAutorises,
                  "%d mots de passe n'ont pas été modifiés : vous n'avez pas le droit de modifier ceux de ces utilisateurs");

VW_RESOURCESTRING(SImportValeurNonModifiable,
                  "La valeur actuelle n'est pas modifiable pour cet utilisateur (identifié en tant que %s)");
VW_RESOURCESTRING(SImportMotDePasseNonAutorise,
                  "Vous n'avez pas le droit de modifier le mot de passe de cet utilisateur : il ne sera pas importé");

namespace {

const QString EntiteUtilisateurs = QStringLiteral("Utilisateurs");
const QString EntiteIdCAS = QStringLiteral("IdCAS");
const QString EntiteFamille = QStringLiteral("Famille utilisateur");
const QString EntiteRubrique = QStringLiteral("Rubrique utilisateur");
const QString EntiteMotDePasseRefuse = QStringLiteral("Mot de passe refusé");
const QString EntiteMotDePasseNonAutorise = QStringLiteral("Mot de passe non autorisé");

// The Boolean of the administrators' functional rights that allows importing passwords.
constexpr int32_t DroitImportMotsDePasse = 111;
// The identity format of the messages shown to the administrator.
constexpr uint8_t FormatIdentiteMessage = 0;
// The change kind asked of the rights: setting a user's password.
constexpr uint8_t GenreModificationMotDePasse = uint8_t(TypeActionIHMSecurisationCompte::AIHMSC_PersonnalisationMotDePasse);

QString IndicatifParPays(TypePaysDistribution APays)
{
    switch (APays) {
    case TypePaysDistribution::ITALIE: return QStringLiteral("39");
    case TypePaysDistribution::ANGLETERRE: return QStringLiteral("44");
    default: return QStringLiteral("33");
    }
}

// A step of the update in its own guard: a refusal of the service fails that step only.
template <typename F>
bool Etape(F&& AEtape)
{
    try {
        return AEtape();
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

// --- creation -------------------------------------------------------------------------------

void TImportUtilisateurs::SurCreation()
{
    const RefPtr<IGestionBaseUtilisateurs> gestion = Interroger<IGestionBaseUtilisateurs>(Service(IGestionBaseUtilisateurs::IID));
    FBaseUTI = gestion ? gestion->GetBaseXi() : nullptr;
}

void TImportUtilisateurs::DeclarerChamps()
{
    FIdCAS = new TChampImportString(QStringLiteral("CAS"), false);
    FIdADFS = new TChampImportString(QStringLiteral("ADFS"), false);
    FIdSAML = new TChampImportString(QStringLiteral("SAML"), false);
    FIdCnx = new TChampImportString(QStringLiteral("Login"), false, 128, 2);
    FNom = new TChampImportString(QStringLiteral("Nom"), false);
    auto* loginEtNom = TChampImportExport::CreateComposite<TChampImportExport>(QStringLiteral("IDetNOM"), false, {FIdCnx, FNom});
    AjouterChamp(TChampImportExport::CreateComposite<TChampImportExport>(QStringLiteral("IDetNOM"), true,
                                                                         {FIdCAS, FIdADFS, FIdSAML, loginEtNom}));
    FIdentLDAP = new TChampImportString(QStringLiteral("IDLDAP"), false);
    AjouterChamp(FIdentLDAP);
    FCiv = new TChampImportString(QStringLiteral("Civ"), false);
    AjouterChamp(FCiv);
    FPreNom = new TChampImportString(QStringLiteral("Prenom"), false);
    AjouterChamp(FPreNom);
    FNewCAS = new TChampImportString(QStringLiteral("NewCAS"), false);
    AjouterChamp(FNewCAS);
    FNewADFS = new TChampImportString(QStringLiteral("NewADFS"), false);
    AjouterChamp(FNewADFS);
    FNewSAML = new TChampImportString(QStringLiteral("NewSAML"), false);
    AjouterChamp(FNewSAML);
    if (AvecChampMotDePasse()) {
        FPwd = new TChampImportMotDePasseMD(QStringLiteral("Pwd"), false);
        AjouterChamp(FPwd);
    }
    FEmail = new TChampImportString(QStringLiteral("Mail"), false, 100);
    AjouterChamp(FEmail);
    FFixe = new TChampImportTelephone(QStringLiteral("Fixe"), false);
    AjouterChamp(FFixe);
    QString indicatif = FIndicateurSMSDefaut;
    if (indicatif.isEmpty()) {
        RefPtr<IInformationApplication> information;
        TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(information);
        if (!information)
            if (auto gestion = Interroger<IGestionBaseUtilisateurs>(Service(IGestionBaseUtilisateurs::IID)))
                information = gestion->GetInformationApplication();
        indicatif = IndicatifParPays(information ? information->GetPaysDistribution() : TypePaysDistribution::FRANCE);
    }
    FPort = new TChampImportTelephonePortable(QStringLiteral("Port"), indicatif);
    AjouterChamp(FPort);
    FFam = new TChampImportFamillesUTI(QStringLiteral("Famille"), false, TypeGenreFamilleBU::GFBU_Utilisateur);
    AjouterChamp(FFam);
}

RefPtr<ISessionAdministrateurImport> TImportUtilisateurs::SessionAdministrateur() const
{
    if (auto s = Interroger<ISessionAdministrateurImport>(Service(ISessionAdministrateurImport::IID))) return s;
    return FBaseUTI ? Interroger<ISessionAdministrateurImport>(FBaseUTI->FournisseurSession()) : nullptr;
}

bool TImportUtilisateurs::AvecChampMotDePasse()
{
    const RefPtr<IGestionDroitsFonctionnelsAdmin> droits =
        Interroger<IGestionDroitsFonctionnelsAdmin>(Service(IGestionDroitsFonctionnelsAdmin::IID));
    if (!droits) return false;
    const RefPtr<ISessionAdministrateurImport> session = SessionAdministrateur();
    if (session && session->EstSuperAdministrateur()) return true;
    const RefPtr<IInfosServeurDonneesEnCours> infos = Interroger<IInfosServeurDonneesEnCours>(Service(IInfosServeurDonneesEnCours::IID));
    const uint32_t serveur = infos ? infos->GetNumeroServeurDonneesEnCours() : 0;
    try {
        return droits->GetDroitsFonctionnelsUtilisateur(session ? session->GetNumeroUtilisateur() : 0, serveur)[DroitImportMotsDePasse];
    } catch (const std::exception&) {
        return false;
    }
}

RefPtr<IServiceUtilisateur> TImportUtilisateurs::ServiceUtilisateur()
{
    if (!FEnCours) return FBaseUTI ? FBaseUTI->ServiceUtilisateur() : nullptr;
    if (!FServiceUtilisateur && FBaseUTI) FServiceUtilisateur = FBaseUTI->ServiceUtilisateur();
    return FServiceUtilisateur;
}

uint32_t TImportUtilisateurs::NumeroServeurDonneesEnCours() const
{
    RefPtr<IInfosServeurDonneesEnCours> infos;
    TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(infos);
    return infos ? infos->GetNumeroServeurDonneesEnCours() : 0;
}

TListeViewImportExportChamps TImportUtilisateurs::ConstruireListeViewChamps(bool ADroitGererFamille)
{
    std::vector<TypeViewImportExportPRS> champs = {
        {QStringLiteral("Numero"), &SViewUtiNumero, 80},
        {QStringLiteral("IDLDAP"), &SViewUtiIdentifiantLDAP, 255},
        {QStringLiteral("Civ"), &SViewUtiCivilite, 255},
        {QStringLiteral("Nom"), &SViewUtiNom, 255},
        {QStringLiteral("Prenom"), &SViewUtiPrenom, 255},
        {QStringLiteral("CAS"), &SViewUtiIdCAS, 80},
        {QStringLiteral("NewCAS"), &SViewUtiNewCAS, 80},
        {QStringLiteral("ADFS"), &SViewUtiIdADFS, 80},
        {QStringLiteral("NewADFS"), &SViewUtiNewADFS, 80},
        {QStringLiteral("SAML"), &SViewUtiIdSAML, 80},
        {QStringLiteral("NewSAML"), &SViewUtiNewSAML, 80},
        {QStringLiteral("Login"), &SViewUtiLogin, 255},
        {QStringLiteral("Pwd"), &SViewUtiMotDePasse, 255},
        {QStringLiteral("Mail"), &SViewUtiEmail, 100},
        {QStringLiteral("Fixe"), &SViewUtiFixe, 0},
        {QStringLiteral("Port"), &SViewUtiPortable, 0},
    };
    if (ADroitGererFamille) champs.push_back({QStringLiteral("Famille"), &SViewUtiFamille, 255});
    TListeViewImportExportChamps r = ConvertirChampsPRS(champs);
    r = TChampImportTelephone::RemplacerRacineListeViewChamps(QStringLiteral("Fixe"), r);
    return TChampImportTelephone::RemplacerRacineListeViewChamps(QStringLiteral("Port"), r);
}

// --- a run ----------------------------------------------------------------------------------

void TImportUtilisateurs::InitialiserImport(TCorrespondanceImport* ACorrespondance)
{
    inherited::InitialiserImport(ACorrespondance);
    InitialiserTexteRapport({
        {EntiteUtilisateurs, SRapportUtilisateurAjoute, SRapportUtilisateursAjoutes, SRapportUtilisateurModifie,
         SRapportUtilisateursModifies},
        {EntiteIdCAS, SRapportErreurCreationIdCAS, SRapportErreursCreationIdCAS, SRapportErreurModifIdCAS,
         SRapportErreursModifIdCAS},
        {EntiteFamille, SRapportFamilleAjoutee, SRapportFamillesAjoutees, std::nullopt, std::nullopt},
        {EntiteRubrique, SRapportRubriqueAjoutee, SRapportRubriquesAjoutees, std::nullopt, std::nullopt},
        {EntiteMotDePasseRefuse, SRapportMotDePasseRefuse, SRapportMotsDePasseRefuses, std::nullopt, std::nullopt},
        {EntiteMotDePasseNonAutorise, SRapportMotDePasseNonAutorise, SRapportMotsDePasseNonAutorises, std::nullopt,
         std::nullopt},
    });
    if (FBaseUTI) {
        if (FPwd) FPwd->InitialiserOptions(FBaseUTI);
        FFam->SetBase(FBaseUTI, FDroitAffecterFamille);
    }
    FFam->RemettreCompteursAZero();
    FServiceUtilisateur = nullptr;
    FEnCours = true;
    FSimulationEnErreur = false;
    FNbMotsDePasseRefuses = 0;
    FNbMotsDePasseNonAutorises = 0;
}

void TImportUtilisateurs::SignalerMotDePasse(int32_t ANumeroTuple, const TypeHandlerImportExport& AHandler,
                                             const QString& AMessage)
{
    if (AHandler && FPwd) AHandler(CodesImportExport::ConseilMotDePasse, FPwd, nullptr, ANumeroTuple - 1, {AMessage});
}

bool TImportUtilisateurs::ValiderTuple(int32_t ANumeroTuple, TCorrespondanceImport* ACorrespondance,
                                       const TypeHandlerImportExport& AHandler)
{
    if (!FBaseUTI) return false;
    if (FEnSimulation) {
        if (Couvert(ACorrespondance, FPort) && Renseigne(FPort))
            FPort->VerifierIndicatifPortable(ANumeroTuple, ACorrespondance, AHandler);
        bool cree = false;
        const uint32_t numero = ChercherOuCreerUtilisateur(FNom->Val(), FIdCnx->Val(), cree);
        TypeUtilisateur u{};
        const bool trouve = numero != 0 && FBaseUTI->XiUtilisateur()->TryGetArticle(numero, u);
        if (trouve && TXiUtilisateur::EstSuperAdministrateur(u)) {
            const EExceptionImportStatut e(TypeSolutionErreurImportation::SEI_AIgnorer, QString(),
                                           Format(LoadResString(SImportValeurNonModifiable),
                                                  FBaseUTI->XiUtilisateur()->GetIdentite(numero, FormatIdentiteMessage)));
            const auto ignorer = [&](TChampImportExport* AChamp) {
                if (AHandler) AHandler(CodesImportExport::ExceptionChamp, AChamp, &e, ANumeroTuple - 1, {});
            };
            if (Renseigne(FNom) && FNom->Val() != u.Nom) ignorer(FNom);
            if (Renseigne(FIdCnx) && FIdCnx->Val() != u.SecretAuthentification.Login.EnClair()) ignorer(FIdCnx);
            if (Renseigne(FCiv) && FCiv->Val() != u.Civilite) ignorer(FCiv);
            if (Renseigne(FPreNom) && FPreNom->Val() != u.Prenom) ignorer(FPreNom);
            if (Couvert(ACorrespondance, FPwd)) ignorer(FPwd);
        } else if (Couvert(ACorrespondance, FPwd)) {
            FPwd->ViderMotsInterdits();
            if (trouve) {
                FPwd->AjouterMotInterdit(u.Nom);
                FPwd->AjouterMotInterdit(u.SecretAuthentification.Login.EnClair());
            }
            if (Couvert(ACorrespondance, FNom)) FPwd->AjouterMotInterdit(FNom->Val());
            if (Couvert(ACorrespondance, FIdCnx)) FPwd->AjouterMotInterdit(FIdCnx->Val());
            const QString message = FPwd->RevaliderMotDePasse();
            if (!message.isEmpty()) SignalerMotDePasse(ANumeroTuple, AHandler, message);
            else if (trouve && !FPwd->ValeurSaisie().isEmpty()) {
                const RefPtr<ISessionAdministrateurImport> session = SessionAdministrateur();
                if (!session || !session->PeutModifierMotDePasseUtilisateur(numero))
                    SignalerMotDePasse(ANumeroTuple, AHandler, LoadResString(SImportMotDePasseNonAutorise));
            }
        }
        VerifierIdentificationUtilisateur(ANumeroTuple, ACorrespondance, AHandler);
        return true;
    }

    const bool identite = (Couvert(ACorrespondance, FIdCAS) && Renseigne(FIdCAS)) ||
                          (Couvert(ACorrespondance, FIdADFS) && Renseigne(FIdADFS)) ||
                          (Couvert(ACorrespondance, FIdSAML) && Renseigne(FIdSAML)) ||
                          (Couvert(ACorrespondance, FNom) && Couvert(ACorrespondance, FIdCnx) && Renseigne(FNom) && Renseigne(FIdCnx));
    if (!identite) return false;
    bool cree = false;
    const uint32_t numero = ChercherOuCreerUtilisateur(FNom->Val(), FIdCnx->Val(), cree);
    if (numero == 0) return false;
    if (cree) AjouterCreationEntite(EntiteUtilisateurs, true, 1);
    // The policy again with the user's own name and login forbidden, as the dry run checked it:
    // a refused password is dropped, counted and reported rather than passed over in silence.
    TArticle<TypeUtilisateur>* article = nullptr;
    if (FPwd && FBaseUTI->XiUtilisateur()->TryGetArticleObjet(numero, article) && !TXiUtilisateur::EstSuperAdministrateur(article->Valeurs())) {
        const TypeUtilisateur& u = article->Valeurs();
        FPwd->ViderMotsInterdits();
        FPwd->AjouterMotInterdit(u.Nom);
        FPwd->AjouterMotInterdit(u.SecretAuthentification.Login.EnClair());
        if (Renseigne(FNom)) FPwd->AjouterMotInterdit(FNom->Val());
        if (Renseigne(FIdCnx)) FPwd->AjouterMotInterdit(FIdCnx->Val());
        const QString message = FPwd->RevaliderMotDePasse();
        if (!message.isEmpty()) {
            ++FNbMotsDePasseRefuses;
            AjouterCreationEntite(EntiteMotDePasseRefuse, false, 1);
            SignalerMotDePasse(ANumeroTuple, AHandler, message);
        }
    }
    bool modifie = false;
    TypeEtapesMiseAJourUtilisateur echecs;
    const bool r = MettreAJourUtilisateur(numero, modifie, echecs);
    if (r && !cree && modifie) AjouterModificationEntite(EntiteUtilisateurs, true, 1);
    if (echecs.Contient(TypeEtapeMiseAJourUtilisateur::emuCAS)) {
        if (cree) AjouterCreationEntite(EntiteIdCAS, false, 1);
        else AjouterModificationEntite(EntiteIdCAS, false, 1);
    }
    if (echecs.Contient(TypeEtapeMiseAJourUtilisateur::emuDroitMotDePasse)) {
        ++FNbMotsDePasseNonAutorises;
        AjouterCreationEntite(EntiteMotDePasseNonAutorise, false, 1);
        SignalerMotDePasse(ANumeroTuple, AHandler, LoadResString(SImportMotDePasseNonAutorise));
    }
    return r;
}

void TImportUtilisateurs::VerifierIdentificationUtilisateur(int32_t ANumeroTuple, TCorrespondanceImport* ACorrespondance,
                                                            const TypeHandlerImportExport& AHandler)
{
    if (!AHandler) return;
    const int32_t ligne = ANumeroTuple - 1;
    const bool nomCouvert = Couvert(ACorrespondance, FNom), loginCouvert = Couvert(ACorrespondance, FIdCnx);
    const auto controlesNomLogin = [&] {
        if (!Renseigne(FNom)) AHandler(CodesImportExport::ChampObligatoireManquant, FNom, nullptr, ligne, {});
        else if (!Renseigne(FIdCnx)) AHandler(CodesImportExport::ChampObligatoireManquant, FIdCnx, nullptr, ligne, {});
    };
    QStringList manquants;
    if (!nomCouvert) manquants << FNom->GetPath();
    if (!loginCouvert) manquants << FIdCnx->GetPath();
    if (Couvert(ACorrespondance, FIdCAS)) {
        if (Renseigne(FIdCAS) &&
            FBaseUTI->XiIdSourceIdentifiant()->NumeroUtilisateurDeIdentifiant(TypeSrcIdentifiant::SI_Cas,
                                                                             TypeLoginChiffre::Create(FIdCAS->Val())) != 0)
            return;
        if (Renseigne(FNom) && Renseigne(FIdCnx)) return;
        if (!manquants.isEmpty()) {
            if (FSimulationEnErreur) return;
            AHandler(CodesImportExport::AucunChampDuGroupeAssocie, FIdCAS, nullptr, ligne, manquants);
            FSimulationEnErreur = true;
            return;
        }
        controlesNomLogin();
        return;
    }
    if (!manquants.isEmpty()) {
        if (FSimulationEnErreur) return;
        FSimulationEnErreur = true;
        AHandler(CodesImportExport::AucunChampDuGroupeAssocie, FIdCAS, nullptr, ligne, QStringList{FIdCAS->GetPath()} + manquants);
        return;
    }
    controlesNomLogin();
}

void TImportUtilisateurs::ValiderEtTransfererImport(const TypeHandlerImportExport&, TCorrespondanceImport*)
{
    if (FFam->NbCreationFamille() > 0) AjouterCreationEntite(EntiteFamille, false, FFam->NbCreationFamille());
    if (FFam->NbCreationSousFamille() > 0) AjouterCreationEntite(EntiteRubrique, false, FFam->NbCreationSousFamille());
    FFam->RemettreCompteursAZero();
}

void TImportUtilisateurs::FinaliserImport()
{
    FEnCours = false;
    FServiceUtilisateur = nullptr;
    inherited::FinaliserImport();
}

// --- users ----------------------------------------------------------------------------------

uint32_t TImportUtilisateurs::ChercherOuCreerUtilisateur(const QString& ANom, const QString& ALogin, bool& AEstCree)
{
    AEstCree = false;
    FRecherche = {};
    if (!FBaseUTI) return 0;
    TXiIdSourceIdentifiant* ids = FBaseUTI->XiIdSourceIdentifiant();
    const auto titulaire = [&](TypeSrcIdentifiant ASource, TChampImportString* AChamp) -> uint32_t {
        if (!Renseigne(AChamp)) return 0;
        const uint32_t n = ids->NumeroUtilisateurDeIdentifiant(ASource, TypeLoginChiffre::Create(AChamp->Val()));
        if (n == 0) {
            FRecherche.Source = ASource;
            FRecherche.IdentifiantSansTitulaire = AChamp->Val();
        }
        return n;
    };
    uint32_t numero = 0;
    if (Renseigne(FIdCAS)) numero = titulaire(TypeSrcIdentifiant::SI_Cas, FIdCAS);
    else if (Renseigne(FIdADFS)) numero = titulaire(TypeSrcIdentifiant::SI_WsFed, FIdADFS);
    else if (Renseigne(FIdSAML)) numero = titulaire(TypeSrcIdentifiant::SI_Saml, FIdSAML);
    if (numero != 0) return numero;
    if (ANom.isEmpty() || ALogin.isEmpty()) return 0;
    TXiUtilisateur* utilisateurs = FBaseUTI->XiUtilisateur();
    // scrambled once: for the search and, when none is found, for the creation
    const TypeLoginChiffre login = TypeLoginChiffre::Create(ALogin);
    const uint32_t parLogin = utilisateurs->TrouverParLogin(login);
    TArticle<TypeUtilisateur>* article = nullptr;
    if (parLogin != 0 && utilisateurs->TryGetArticleObjet(parLogin, article) && article->Valeurs().Nom == ANom) return parLogin;
    if (FEnSimulation) return 0;
    try {
        uint32_t cree = 0;
        ServiceUtilisateur()->Creer(QString(), ANom, FPreNom->Val(), login,
                                              TypeFonctionsUtilisateur{TypeFonctionUtilisateur::FU_UtilisateurBase}, cree);
        AEstCree = cree != 0;
        FRecherche.Cree = cree;
        FRecherche.LoginEnClair = ALogin;
        FRecherche.Login = login;
        return cree;
    } catch (const std::exception&) {
        return 0;
    }
}

bool TImportUtilisateurs::MettreAJourIdentifiant(uint32_t ANumeroUtilisateur, TypeSrcIdentifiant ASource,
                                                 TChampImportString* AActuel, TChampImportString* ANouveau, bool& AModifie)
{
    // most lines carry neither: no lookup, no service
    if (!Renseigne(AActuel) && !Renseigne(ANouveau)) return true;
    TXiIdSourceIdentifiant* ids = FBaseUTI->XiIdSourceIdentifiant();
    const RefPtr<IServiceUtilisateur> service = ServiceUtilisateur();
    const auto modifier = [&](const QString& AIdentifiant) {
        switch (ASource) {
        case TypeSrcIdentifiant::SI_Cas: service->ModifierIdentifiantCAS(ANumeroUtilisateur, AIdentifiant); break;
        case TypeSrcIdentifiant::SI_WsFed: service->ModifierIdentifiantADFS(ANumeroUtilisateur, AIdentifiant); break;
        default: service->ModifierIdentifiantSAML(ANumeroUtilisateur, AIdentifiant); break;
        }
    };
    const auto effacer = [&] {
        const QList<uint32_t> numeros{ANumeroUtilisateur};
        switch (ASource) {
        case TypeSrcIdentifiant::SI_Cas: service->EffacerIdentifiantCASTableau(numeros); break;
        case TypeSrcIdentifiant::SI_WsFed: service->EffacerIdentifiantADFSTableau(numeros); break;
        default: service->EffacerIdentifiantSAMLTableau(numeros); break;
        }
    };
    const uint32_t article = ids->TrouverParUtilisateurEtSource(ANumeroUtilisateur, ASource);
    const auto titulaire = [&](const QString& AIdentifiant) -> uint32_t {
        // the user was just created after the search found no holder: there is still none
        if (FRecherche.Cree == ANumeroUtilisateur && FRecherche.Source == ASource && FRecherche.IdentifiantSansTitulaire == AIdentifiant)
            return 0;
        return ids->NumeroUtilisateurDeIdentifiant(ASource, TypeLoginChiffre::Create(AIdentifiant));
    };
    if (Renseigne(ANouveau) && ANouveau->Val() != (article ? ids->Valeurs(article).Identifiant.EnClair() : QString())) {
        const uint32_t autre = titulaire(ANouveau->Val());
        if (autre != 0 && autre != ANumeroUtilisateur) return false;
        if (article) effacer();
        modifier(ANouveau->Val());
        AModifie = true;
    } else if (Renseigne(AActuel) && article == 0) {
        if (titulaire(AActuel->Val()) != 0) return false;
        modifier(AActuel->Val());
        AModifie = true;
    }
    return true;
}

bool TImportUtilisateurs::MettreAJourUtilisateur(uint32_t ANumeroUtilisateur, bool& AModifie, TypeEtapesMiseAJourUtilisateur& AEchecs)
{
    using E = TypeEtapeMiseAJourUtilisateur;
    AModifie = false;
    AEchecs = {};
    TypeUtilisateur u{};
    if (!FBaseUTI || !FBaseUTI->XiUtilisateur()->TryGetArticle(ANumeroUtilisateur, u)) return false;
    TXiUtilisateur* utilisateurs = FBaseUTI->XiUtilisateur();
    const RefPtr<IServiceUtilisateur> service = ServiceUtilisateur();
    const auto echec = [&](E AEtape, bool AReussi) {
        if (!AReussi) AEchecs.Inclure(AEtape);
    };

    if (!TXiUtilisateur::EstSuperAdministrateur(u)) {
        echec(E::emuIdentite, Etape([&] {
                  if (Renseigne(FNom) && ChainesImportDifferentes(FNom->Val(), u.Nom)) {
                      service->ModifierNom(ANumeroUtilisateur, FNom->Val());
                      AModifie = true;
                  }
                  return true;
              }));
        echec(E::emuIdentite, Etape([&] {
                  if (Renseigne(FIdCnx) && !CreeAvecCeLogin(ANumeroUtilisateur, u.SecretAuthentification.Login) &&
                      ChainesImportDifferentes(FIdCnx->Val(), u.SecretAuthentification.Login.EnClair())) {
                      service->ModifierLogin(ANumeroUtilisateur, TypeLoginChiffre::Create(FIdCnx->Val()));
                      AModifie = true;
                  }
                  return true;
              }));
        echec(E::emuIdentite, Etape([&] {
                  if (Renseigne(FCiv) && FCiv->Val() != u.Civilite) {
                      service->ModifierCivilite(ANumeroUtilisateur, FCiv->Val());
                      AModifie = true;
                  }
                  return true;
              }));
        echec(E::emuIdentite, Etape([&] {
                  if (Renseigne(FPreNom) && ChainesImportDifferentes(FPreNom->Val(), u.Prenom)) {
                      service->ModifierPrenom(ANumeroUtilisateur, FPreNom->Val());
                      AModifie = true;
                  }
                  return true;
              }));
        if (Renseigne(FPwd)) {
            const TypeMotDePasseChiffre motDePasse = TypeMotDePasseChiffre::Create(FPwd->Val());
            if (!u.SecretAuthentification.VerifierMotDePasse(motDePasse)) {
                // every target is checked: another administrator's password is not the importer's to set
                const RefPtr<ISessionAdministrateurImport> session = SessionAdministrateur();
                if (!session || !session->PeutModifierMotDePasseUtilisateur(ANumeroUtilisateur))
                    AEchecs.Inclure(E::emuDroitMotDePasse);
                else
                    echec(E::emuMotDePasse, Etape([&] {
                              service->AffecterMotDePasseInitial(ANumeroUtilisateur, motDePasse, NumeroServeurDonneesEnCours());
                              AModifie = true;
                              return true;
                          }));
            }
        }
    }

    echec(E::emuCAS, Etape([&] { return MettreAJourIdentifiant(ANumeroUtilisateur, TypeSrcIdentifiant::SI_Cas, FIdCAS, FNewCAS, AModifie); }));
    echec(E::emuADFS,
          Etape([&] { return MettreAJourIdentifiant(ANumeroUtilisateur, TypeSrcIdentifiant::SI_WsFed, FIdADFS, FNewADFS, AModifie); }));
    echec(E::emuSAML,
          Etape([&] { return MettreAJourIdentifiant(ANumeroUtilisateur, TypeSrcIdentifiant::SI_Saml, FIdSAML, FNewSAML, AModifie); }));
    echec(E::emuLDAP, Etape([&] {
              if (!Renseigne(FIdentLDAP)) return true;
              TXiIdSourceIdentifiant* ids = FBaseUTI->XiIdSourceIdentifiant();
              const uint32_t article = ids->TrouverParUtilisateurEtSource(ANumeroUtilisateur, TypeSrcIdentifiant::SI_LDap);
              const QString actuel = article ? ids->Valeurs(article).Identifiant.EnClair() : QString();
              if (FIdentLDAP->Val() != actuel) {
                  service->ModifierIdentifiantLDAP(ANumeroUtilisateur, FIdentLDAP->Val());
                  AModifie = true;
              }
              return true;
          }));
    echec(E::emuEmail, Etape([&] {
              if (Renseigne(FEmail) && FEmail->Val() != utilisateurs->GetEmail(ANumeroUtilisateur)) {
                  service->ModifierEmail(ANumeroUtilisateur, utilisateurs->ChiffrerChaineSensible(FEmail->Val()));
                  AModifie = true;
              }
              return true;
          }));
    const auto telephone = [&](TChampImportTelephone* AChamp, const TypeTelephoneChiffre& AStocke, bool APortable) {
        if (!Renseigne(AChamp)) return true;
        const TypeTelephone stocke = AStocke.EnTypeTelephone(utilisateurs->GetFournisseurChiffreurs());
        if (!AChamp->EstDifferentDe(stocke)) return true;
        const TypeTelephone nouveau = AChamp->GetValeur();
        if (AChamp->NumeroEstDifferentDe(stocke)) {
            if (APortable) service->ModifierNumeroTelephonePortable(ANumeroUtilisateur, nouveau.GetNumero());
            else service->ModifierNumeroTelephoneFixe(ANumeroUtilisateur, nouveau.GetNumero());
            AModifie = true;
        }
        if (AChamp->IndicatifEstDifferentDe(stocke)) {
            if (APortable) service->ModifierIndicatifTelephonePortable(ANumeroUtilisateur, nouveau.GetIndicatif());
            else service->ModifierIndicatifTelephoneFixe(ANumeroUtilisateur, nouveau.GetIndicatif());
            AModifie = true;
        }
        return true;
    };
    echec(E::emuTelephones, Etape([&] { return telephone(FFixe, u.TelephoneFixe, false); }));
    echec(E::emuTelephones, Etape([&] { return telephone(FPort, u.TelephonePortable, true); }));
    echec(E::emuFamilles, Etape([&] {
              if (Renseigne(FFam)) FFam->CreerEtAssocierFamilles(int32_t(ANumeroUtilisateur));
              return true;
          }));
    return true;
}
