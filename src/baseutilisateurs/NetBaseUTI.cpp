#include "baseutilisateurs/NetBaseUTI.h"
#include "baseutilisateurs/NetGroupeUtilisateurs.h"
#include "communication/Interlocuteur.h"
#include "core/ResourceString.h"
#include "database/base/ExceptionsNet.h"

VW_RESOURCESTRING(SMauvaisProduit, "Fichier profils avec mauvais nom de produit");

namespace {

constexpr int32_t GenreInterlocuteurBaseUTI = 8192;

TypeVersion TroisPremiers(const TypeVersion& AVersion)
{
    return TypeVersion(AVersion, 3);
}

} // namespace

// ---- formatter

bool EstRefusFichierUTI(IResultat* AResultat)
{
    if (!AResultat) return false;
    if (dynamic_cast<TErreurRefusFichierUTI*>(AResultat)) return true;
    for (const RefPtr<IResultat>& r : AResultat->GetTousSousResultats())
        if (dynamic_cast<TErreurRefusFichierUTI*>(r.Get())) return true;
    return false;
}

const TClasseNetFormatter& TNetFormatterBaseUtilisateurs::Classe()
{
    static const TClasseNetFormatterDe<TNetFormatterBaseUtilisateurs, TClasseNetFormatterBaseUtilisateurs> c(
        "TNetFormatterBaseUtilisateurs");
    return c;
}

RefPtr<IResultat> TNetFormatterBaseUtilisateurs::LireEntete(uint8_t AMode)
{
    RefPtr<IResultat> r = inherited::LireEntete(AMode);
    auto* base = Fichier() ? dynamic_cast<TNetBaseUTI*>(Fichier()->GetNetBase()) : nullptr;
    if (base) {
        if (!base->EstProduitAccepte(uint8_t(ProduitEcrivain())))
            throw EExceptionRefusFichierUTI(RefPtr<IErreur>(NewObject<TErreurRefusFichierUTI>(LoadResString(SMauvaisProduit))).Get());
        if (TroisPremiers(base->GetVersionEcriture()) < TroisPremiers(Version()))
            throw EExceptionRefusFichierUTI(RefPtr<IErreur>(NewObject<TErreurRefusFichierUTI>(MessageVersionSuperieure())).Get());
    }
    return r;
}

void TListeNetFormatterClassBaseUtilisateurs::DeclarerFormatters()
{
    ClasseEcriture = &TNetFormatterBaseUtilisateurs::Classe();
    ClassesLecture = {&TNetFormatterBaseUtilisateurs::Classe()};
}

// ---- file

TNetFichierParametresUtilisateurs::TNetFichierParametresUtilisateurs(TNetBaseUTI* ANetBase)
    : inherited(static_cast<INetBaseFichier*>(ANetBase), QStringLiteral(".profils")), FBase(ANetBase)
{
}

RefPtr<IResultat> TNetFichierParametresUtilisateurs::LireParametres(IFormatter* AFormateur)
{
    // files of 4.0.0.x and older have no policy: it keeps its defaults
    if (FBase->GetVersionBase() > TypeVersion{4, 0, 1} && FBase->ParametresSaisieMotsDePasse())
        FBase->ParametresSaisieMotsDePasse()->Deserialiser(AFormateur);
    return {};
}

RefPtr<IResultat> TNetFichierParametresUtilisateurs::EcrireParametres(IFormatter* AFormateur)
{
    inherited::EcrireParametres(AFormateur);
    if (FBase->ParametresSaisieMotsDePasse()) FBase->ParametresSaisieMotsDePasse()->Serialiser(AFormateur);
    return {};
}

// ---- base

const std::array<TNetBaseUTI::TypeTableStockee, 22>& TNetBaseUTI::TablesStockees()
{
    static const std::array<TypeTableStockee, 22> t{{
        {"ProfilServeur", 168},
        {"CompteExpediteur", 96},
        {"FAMILLEBU", 29},
        {"GroupeUtilisateurs", 50},
        {"ModeleServeurDonnees", 50},
        {"NOTIFICATIONAPPLICATIVE", 274},
        {"PAYSBU", 37},
        {"REGIONBU", 15},
        {"ServeurDonnees", 260},
        {"ServeurSecondaire", 120},
        {"SOUSFAMILLEBU", 33},
        {"UTILISATEURSERVEURDONNEES", 148},
        {"VILLEBU", 31},
        {"Utilisateur", 148},
        {"AffectationUtilisateur", 16},
        {"CIBLENOTIFICATIONAPPLICATIVE", 110},
        {"CONTEXTENOTIFICATIONAPPLICATIVE", 110},
        {"IdSourceIdentifiant", 128},
        {"InformationsExpediteur", 96},
        {"ModeleAffectationUtilisateur", 16},
        {"RELATIONFAMILLEBU", 17},
        {"SOURCECONNEXIONCONNUE", 20},
    }};
    return t;
}

TNetBaseUTI::TNetBaseUTI(int32_t AValeurGenre, TBaseXi* ABaseXi, int32_t AOptions, IPersonnalisationNetBase* APersonnalisation,
                         IInformationApplication* AInformationApplication)
    : inherited(AValeurGenre, ABaseXi, AOptions, APersonnalisation, AInformationApplication),
      FBaseUTI(dynamic_cast<TBaseXiUTI*>(ABaseXi))
{
    // a console reads the streams of servers of older versions one after another
    SetGarderNetDonneesDeCote(true);
}

TNetBaseUTI::~TNetBaseUTI() = default;

void TNetBaseUTI::AfterConstruction()
{
    inherited::AfterConstruction();
    SetInterlocuteur(RefPtr<IInterlocuteur>(NewObject<TInterlocuteur>(GenreInterlocuteurBaseUTI)).Get());
}

void TNetBaseUTI::DefinirVersionEtProduit(TypeProduitVelloriaWorks AProduit, uint8_t AQuatriemeNumero, uint32_t AProduitsAcceptes)
{
    FVersionEcriture = TypeVersion{8, 0, 12, AQuatriemeNumero};
    FProduitAttendu = AProduit;
    FProduitsAcceptes = AProduitsAcceptes;
    if (GetVersionBase().EstVide()) SetVersionBase(FVersionEcriture, false);
}

bool TNetBaseUTI::EstProduitAccepte(uint8_t AProduit) const
{
    return AProduit == uint8_t(FProduitAttendu) || (AProduit <= 31 && (FProduitsAcceptes & (1u << AProduit)) != 0);
}

void TNetBaseUTI::EcrireEtatsServeurs(IFormatter* AFormateur)
{
    for (const char* nom : {"ServeurDonnees", "ServeurSecondaire"})
        if (TNetXiBaseUtilisateurs* item = Item(QString::fromLatin1(nom))) item->EcrireControleNombreArticles(AFormateur);
}

void TNetBaseUTI::LireEtatsServeurs(IFormatter* AFormateur)
{
    for (const char* nom : {"ServeurDonnees", "ServeurSecondaire"})
        if (TNetXiBaseUtilisateurs* item = Item(QString::fromLatin1(nom))) item->LireControleNombreArticles(AFormateur);
}

void TNetBaseUTI::SetBaseXi(TBaseXi* ABaseXi)
{
    inherited::SetBaseXi(ABaseXi);
    FBaseUTI = dynamic_cast<TBaseXiUTI*>(ABaseXi);
}

TNetXi* TNetBaseUTI::InstancierGroupeUtilisateurs(int32_t ATailleMoyenne, bool ACacheServeurOptimise)
{
    return TInstanciateurGroupeUtilisateurs::Instancier(this, ATailleMoyenne, ACacheServeurOptimise);
}

void TNetBaseUTI::CreerNetDonnees()
{
    inherited::CreerNetDonnees();
    const auto& t = TablesStockees();
    TInstanciateurProfilServeur::Instancier(this, t[0].Taille, false);
    TInstanciateurCompteExpediteur::Instancier(this, t[1].Taille, false);
    TInstanciateurFamilleBU::Instancier(this, t[2].Taille, false);
    InstancierGroupeUtilisateurs(t[3].Taille, false);
    TInstanciateurModeleServeurDonnees::Instancier(this, t[4].Taille, false);
    TInstanciateurNotificationApplicative::Instancier(this, t[5].Taille, false);
    TInstanciateurPaysBU::Instancier(this, t[6].Taille, false);
    TInstanciateurRegionBU::Instancier(this, t[7].Taille, false);
    TInstanciateurServeurDonnees::Instancier(this, t[8].Taille, false);
    TInstanciateurServeurSecondaire::Instancier(this, t[9].Taille, false);
    TInstanciateurSousFamilleBU::Instancier(this, t[10].Taille, false);
    TInstanciateurUtilisateurServeurDonnees::Instancier(this, t[11].Taille, false);
    TInstanciateurVilleBU::Instancier(this, t[12].Taille, false);
    TInstanciateurUtilisateur::Instancier(this, t[13].Taille, false);
    TInstanciateurAffectationUtilisateur::Instancier(this, t[14].Taille, false);
    TInstanciateurCibleNotificationApplicative::Instancier(this, t[15].Taille, false);
    TInstanciateurContexteNotificationApplicative::Instancier(this, t[16].Taille, false);
    TInstanciateurIdSourceIdentifiant::Instancier(this, t[17].Taille, false);
    TInstanciateurInformationsExpediteur::Instancier(this, t[18].Taille, false);
    TInstanciateurModeleAffectationUtilisateur::Instancier(this, t[19].Taille, false);
    TInstanciateurRelationFamilleBU::Instancier(this, t[20].Taille, false);
    TInstanciateurSourceConnexionConnue::Instancier(this, t[21].Taille, false);

    FNotifications.reset(NewObject<TNetDonneeNotification>(this));
    AjouterNetDonnee(FNotifications.get());

    if (FBaseUTI && !FGestionnairesEnregistres) {
        FGestionnairesEnregistres = true;
        const std::pair<TClass, IGestionnaireArticlesInitiaux*> gestionnaires[] = {
            {TXiServeurDonnees::StaticClass(), FGestionnaires.ServeursDonnees.Get()},
            {TXiServeurSecondaire::StaticClass(), FGestionnaires.ServeursSecondaires.Get()},
            {TXiUtilisateur::StaticClass(), FGestionnaires.Utilisateurs.Get()},
            {TXiGroupeUtilisateurs::StaticClass(), FGestionnaires.GroupesUtilisateurs.Get()},
            {TXiAffectationUtilisateur::StaticClass(), FGestionnaires.Affectations.Get()},
        };
        for (const auto& [classe, g] : gestionnaires)
            if (g) FBaseUTI->AjouterGestionnaireArticlesInitiaux(classe, g);
    }
}

void TNetBaseUTI::CreerParametresBase()
{
    inherited::CreerParametresBase();
    FParametresSaisie = nullptr;
    FParametresBase.reset(NewObject<TNetDonneeParametresBaseUTI>(this));
    AjouterNetDonnee(FParametresBase.get());
    if (FBaseUTI && FBaseUTI->ParametresSaisieMotsDePasse()) {
        FParametresSaisie = NewObject<TNetParametresSaisieMotsDePasse>(this, FBaseUTI->ParametresSaisieMotsDePasse());
        FParametresBase->AjouterNetParametresBase(FParametresSaisie);
    }
}

void TNetBaseUTI::CopierDepuis(TNetBase* ASource)
{
    inherited::CopierDepuis(ASource);
    if (auto* s = dynamic_cast<TNetBaseUTI*>(ASource)) {
        FVersionEcriture = s->GetVersionEcriture();
        FProduitAttendu = s->FProduitAttendu;
        FProduitsAcceptes = s->FProduitsAcceptes;
        ReservesServeurs() = s->ReservesServeurs();
    }
}

int32_t TNetBaseUTI::VerifierVersionFichier(IListeNetFormatterClass* AListe, int32_t AStatut, const TypeVersion& AVersionEcrivain,
                                            RefPtr<IErreur>& AErreur)
{
    const int32_t r = inherited::VerifierVersionFichier(AListe, AStatut, AVersionEcrivain, AErreur);
    if (r == -1) return -1;
    // a file the list could not read keeps the base's own refusal and its message
    return AStatut == 1 ? 1 : r;
}

TNetBase* TNetBaseUTI::CreerInstance(int32_t AValeurGenre, TBaseXi* ABaseXi, int32_t AOptions,
                                     IPersonnalisationNetBase* APersonnalisation, IInformationApplication* AInformation)
{
    auto* b = NewObject<TNetBaseUTI>(AValeurGenre, ABaseXi, AOptions, APersonnalisation, AInformation);
    b->FVersionEcriture = FVersionEcriture;
    b->FProduitAttendu = FProduitAttendu;
    b->FProduitsAcceptes = FProduitsAcceptes;
    return b;
}

// the password policy travels in the file's parameters: a copy writes them as the base's own file does
TFichierNetBase* TNetBaseUTI::CreerFichierCopie() { return NewObject<TNetFichierParametresUtilisateurs>(this); }

// ---- the transfer stream

namespace {

// The received bytes are overwritten, not only released, where the stream alone holds them.
// Bytes it shares belong to another holder too, who clears them (as the loader below does):
// zeroing them here would first copy the whole stream, only to zero the copy.
void EffacerFlux(TStream* AFlux)
{
    auto* m = dynamic_cast<TMemoryStream*>(AFlux);
    if (!m) return;
    m->Reinitialiser();   // lets go of shared bytes, keeps its own room
    const int64_t taille = m->Capacite();
    m->SetSize(0);
    m->SetSize(taille);   // zero-filled
    m->SetSize(0);
}

} // namespace

void EcrireFluxBaseUTI(TNetBaseUTI* ABase, TStream* AFlux)
{
    std::unique_ptr<TBinaryFormatter, FreeObjectDeleter> f(NewObject<TBinaryFormatter>(QStringConverter::Utf8, AFlux, false));
    RefPtr<IResultat> r;
    ABase->EcrireBase(r, f.get(), 0, 0, 0, nullptr);
    ABase->EcrireEtatsServeurs(f.get());
}

RefPtr<IResultat> LireFluxBaseUTI(TNetBaseUTI* ABase, TStream* AFlux, int32_t AOptions)
{
    struct TEffacement
    {
        TStream* Flux;
        ~TEffacement() { EffacerFlux(Flux); }
    } effacement{AFlux};
    AFlux->SetPosition(0);
    std::unique_ptr<TBinaryFormatter, FreeObjectDeleter> f(NewObject<TBinaryFormatter>(QStringConverter::Utf8, AFlux, false));
    RefPtr<IResultat> r;
    ABase->LireBaseDepuisStream(r, f.get(), nullptr, nullptr, AOptions);
    ABase->LireEtatsServeurs(f.get());
    return r;
}

RefPtr<IResultat> ChargerBaseUtilisateursServeur(TNetBaseUTI* ABase, IServiceRecupBaseUtilisateurs* AService, const TGUID& AIdCible,
                                                 ICallbackFinFabricationFlux* ACallback)
{
    QByteArray octets = AService->RecupererBaseUtilisateurs(AIdCible, RefPtr<ICallbackFinFabricationFlux>(ACallback));
    struct TEffacement
    {
        QByteArray& Octets;
        ~TEffacement() { Octets.fill('\0'); }
    } effacement{octets};
    TBytesStream flux(octets);
    // the server's stream: once read, the replica follows the server's interlocutor
    return LireFluxBaseUTI(ABase, &flux, 1);
}
