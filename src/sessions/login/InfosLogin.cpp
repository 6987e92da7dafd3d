/*
 * Holds what a login is asked with and, for TInfosLoginVelloria, keeps login and digest in step
 * with the user base. Once the user is identified, a change to that user's record travels from the
 * base's publisher to SurOperation and on to MettreAJourDepuisUtilisateur, which replaces both
 * values. The subscriber writes into the information object, so the subscription has to end before
 * that object does.
 */
#include "sessions/login/InfosLogin.h"
#include "baseutilisateurs/BaseXiUTI.h"

namespace {

// The publish-subscribe operation that the login information follows.
constexpr uint8_t cNotifApresModification = 4;

} // namespace

// --- TInfosLogin ---

TInfosLogin::TInfosLogin(const QString& AGUIDService, TypeGenreBaseDemandee AGenreBaseDemandee,
                         const QString& AIdentifiantBase, TypeModeDeLogin AModeLogin, TypeMethodeDeLogin AMethodeLogin,
                         TypeStatutConnexion AStatutDemande, TypeDemandeJeton ADemandeJeton)
    : inherited(true), FGUIDService(AGUIDService), FGenreBaseDemandee(AGenreBaseDemandee),
      FIdentifiantBase(AIdentifiantBase), FModeLogin(AModeLogin), FMethodeLogin(AMethodeLogin),
      FStatutDemande(AStatutDemande), FDemandeJeton(ADemandeJeton)
{
}

// --- TInfosLoginVelloria ---

TInfosLoginVelloria::TInfosLoginVelloria(const QString& AGUIDService, TypeGenreBaseDemandee AGenreBaseDemandee,
                                         const QString& AIdentifiantBase, const TypeLoginChiffre& ALogin,
                                         const TypeMotDePasseChiffre& AMotDePasse, TypeModeDeLogin AModeLogin,
                                         TypeMethodeDeLogin AMethodeLogin, TypeStatutConnexion AStatutDemande,
                                         TypeDemandeJeton ADemandeJeton, IGestionNetBaseUtilisateurs* AGestion)
    : inherited(AGUIDService, AGenreBaseDemandee, AIdentifiantBase, AModeLogin, AMethodeLogin, AStatutDemande,
                ADemandeJeton),
      FLogin(ALogin.Dupliquer()), FMotDePasse(AMotDePasse.Dupliquer()), FEmpreinte(TypeMotDePasseChiffre::Create(QString()))
{
    // Without a user base, or with a method other than ML_Standard, no subscription is made and no
    // record is followed.
    if (AGestion && AMethodeLogin == TypeMethodeDeLogin::ML_Standard) {
        const RefPtr<IInstanciateurAbonneEvenementsBaseUtilisateurs> instanciateur(
            NewObject<TInstanciateurAbonneModificationDeLogin>(this));
        FAbonnement = std::make_unique<TGestionEvenementsBaseUtilisateurs>(AGestion, instanciateur.Get());
    }
}

RefPtr<TInfosLoginVelloria> TInfosLoginVelloria::CreateCopie(IInfosLoginVelloria* ASource, IGestionNetBaseUtilisateurs* AGestion)
{
    // read in the order the original reads them
    const bool reserve = ASource->GetIndicateurReserve();
    const uint8_t genre = ASource->GetGenreUtilisateur();
    const uint32_t ident = ASource->GetIdentUtilisateur();
    const TypeLoginChiffre login = ASource->GetLogin();
    const TypeMotDePasseChiffre motDePasse = ASource->GetMotDePasse();
    const TypeMotDePasseChiffre empreinte = ASource->GetEmpreinteNumerique();
    RefPtr<TInfosLoginVelloria> r(NewObject<TInfosLoginVelloria>(
        ASource->GetGUIDService(), ASource->GetGenreBaseDemandee(), ASource->GetIdentifiantBase(), login, motDePasse,
        ASource->GetModeLogin(), ASource->GetMethodeLogin(), ASource->GetStatutDemande(), ASource->GetDemandeJeton(),
        AGestion));
    r->FIndicateurReserve = reserve;
    r->FGenreUtilisateur = genre;
    r->FIdentUtilisateur = ident;
    // Written directly: SetEmpreinteNumerique would also wipe the password that was just copied.
    r->FEmpreinte = empreinte.Dupliquer();
    r->SetJetonRelogin(ASource->GetJetonRelogin());
    return r;
}

TInfosLoginVelloria::~TInfosLoginVelloria()
{
    // ends the subscription before the fields it writes go
    FAbonnement.reset();
    FMotDePasse.FValeurChiffree.fill('\0');
}

void TInfosLoginVelloria::SetEmpreinteNumerique(const TypeMotDePasseChiffre& AValeur)
{
    FEmpreinte = AValeur.Dupliquer();
    // From here the digest serves in place of the password. The scrambled bytes are overwritten
    // first, because the assignment alone would only let go of the buffer.
    FMotDePasse.FValeurChiffree.fill('\0');
    FMotDePasse = TypeMotDePasseChiffre::Create(QString());
}

void TInfosLoginVelloria::SetUtilisateurAuthentifie(uint8_t AGenreUtilisateur, uint32_t AIdentUtilisateur)
{
    // The pair decides which record is followed; an identifier of 0 turns the updates off.
    FGenreUtilisateur = AGenreUtilisateur;
    FIdentUtilisateur = AIdentUtilisateur;
}

void TInfosLoginVelloria::MettreAJourDepuisUtilisateur(const TypeUtilisateur& AUtilisateur)
{
    // With user 42 logged in, a change to user 43 stops here, as does any change while the
    // logged-in user is not of the GU_BaseUti kind.
    if (FGenreUtilisateur != uint8_t(TypeGenreUtilisateur::GU_BaseUti) || FIdentUtilisateur == 0
        || FIdentUtilisateur != AUtilisateur.Ident || GetMethodeLogin() != TypeMethodeDeLogin::ML_Standard)
        return;
    // Login and digest come from the same record, so they stay a matching pair.
    FLogin = AUtilisateur.SecretAuthentification.Login.Dupliquer();
    FEmpreinte = AUtilisateur.SecretAuthentification.GetEmpreinteNumerique().Dupliquer();
}

// --- subscriber and its instantiator ---

void TAbonneModificationDeLogin::Abonner(bool AActiver)
{
    TBaseXiUTI* base = BaseXiUTI();
    // Asking for the state already held does nothing, so a subscription is neither doubled nor
    // removed twice. Without a base, FAbonne keeps its value.
    if (!base || AActiver == FAbonne) return;
    // Built from the same method and object both times, so DesabonnerTable can find what
    // AbonnerTable added.
    const auto methode = TypeCallbackNotificationXi::De<&TAbonneModificationDeLogin::SurOperation>(this);
    if (AActiver) base->Publisher()->AbonnerTable(methode, base->XiUtilisateur());
    else base->Publisher()->DesabonnerTable(methode, base->XiUtilisateur());
    FAbonne = AActiver;
}

bool TAbonneModificationDeLogin::BeforeDestruction()
{
    const bool r = inherited::BeforeDestruction();
    // Done while the object is still whole: a subscription left behind would let the publisher
    // call a destroyed subscriber.
    Abonner(false);
    return r;
}

void TAbonneModificationDeLogin::SurOperation(const TypeOperationXi& AOperation)
{
    TBaseXiUTI* base = BaseXiUTI();
    if (AOperation.Genre != cNotifApresModification || !base || !FInfos) return;
    // only the logged-in user's record is followed: a change of many users reads none of the others
    const uint32_t ident = FInfos->GetIdentUtilisateur();
    if (ident == 0) return;
    TXiUtilisateur* t = base->XiUtilisateur();
    for (uint32_t numero : AOperation.Numeros) {
        // Numeros holds record numbers, not identifiers. If 5 and 9 belong to users 41 and 42 and
        // 42 is logged in, only 9 is read below.
        if (t->IdentDeNumero(numero) != ident) continue;
        TypeUtilisateur u;
        // When the record cannot be fetched, login and digest stay as they were.
        if (t->TryGetArticle(numero, u)) FInfos->MettreAJourDepuisUtilisateur(u);
    }
}

TObject* TInstanciateurAbonneModificationDeLogin::CreerAbonne(TBaseXiUTI* ABaseXiUTI, TNetBaseUTI* ANetBaseUTI)
{
    // An earlier subscriber of this class is removed before the new one is created, so the newest
    // information object is the one followed.
    if (ABaseXiUTI->GetObjet(TAbonneModificationDeLogin::StaticClass()))
        ABaseXiUTI->DeEnregistrerObjet(TAbonneModificationDeLogin::StaticClass(), true);
    return NewObject<TAbonneModificationDeLogin>(ABaseXiUTI, ANetBaseUTI, FInfos);
}
