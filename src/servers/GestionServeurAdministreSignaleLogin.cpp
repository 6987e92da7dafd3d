// The console's login to an administered server: the silent login by token, the challenge
// exchange behind the identification dialog, the first super-administrator, the silent re-login.
// The scheme is the servers' and kept: see docs/login-serveurs.md for its limits.
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "core/ResourceString.h"
#include "security/CleAuthenticiteServeurs.h"
#include "servers/GestionServeurAdministreSignale.h"
#include "servers/LoginServeurAdministre.h"
#include "sessions/login/CalculsLoginVelloria.h"
#include "sessions/types/ExceptionsAdministration.h"

VW_RESOURCESTRING(SQuestionDeverrouillageHebergement, "Voulez-vous déverrouiller l'interface utilisateur ?");
VW_RESOURCESTRING(STitreSpecialHebergement, "SPECIAL HEBERGEMENT !!!");
VW_RESOURCESTRING(SServeurSansAuthentification,
                  "Ce serveur ne propose pas d'authentification : il ne peut pas être déverrouillé.");
VW_RESOURCESTRING(STitreCreationSuperAdministrateur, "Création d'un superadministrateur");
VW_RESOURCESTRING(STexteCreationSuperAdministrateur,
                  "La mise en service de la base nécessite la création d'au moins un superadministrateur qui aura tous "
                  "les droits sur la base et ses données.\r\nMerci de renseigner tous les champs ci-dessous afin de "
                  "créer le premier superadministrateur.");

namespace {

// Counts refused identifications within one call of Deverrouiller; other errors do not use up an
// attempt.
constexpr int32_t RefusMaximum = 3;

// Always a readable value, the empty login included: subscribers read it in the clear.
TypeLoginChiffre LoginChiffre(const QString& ALogin)
{
    return TypeLoginChiffre::Create(ALogin);
}

// The password typed in a dialog lives only for the exchange.
struct TMotDePasseSaisi
{
    // The destructor erases the text however the scope is left: success, cancellation or
    // exception. Where the object is declared decides how long the password lives, a single
    // attempt in Deverrouiller and the whole entry loop in SaisirPremierSuperAdministrateur.
    QString Texte;
    ~TMotDePasseSaisi() { EffacerTexte(Texte); }
};

} // namespace

void TGestionServeurAdministreSignale::ActiverChiffrementCanal(const QByteArray& ASecret)
{
    // Without an interlocutor there is no channel to key, and the call does nothing.
    if (InterlocuteurServeur) DefinirCleSessionCanal(InterlocuteurServeur.Get(), ASecret);
}

// Common to the token login and the password login, which differ in the decryptor they pass. A
// reply that this decryptor cannot open, that cannot be parsed or whose secret is too short raises
// an exception, and the output parameters are then left as they were.
void TGestionServeurAdministreSignale::VerifierAuthenticiteServeur(IChiffreur* ADechiffreur, const QByteArray& AReponse,
                                                                   uint32_t& AIdentUtilisateur,
                                                                   bool& ANecessiteCreationSuperAdministrateur)
{
    QByteArray clair;
    TypeReponseAuthentificationASUtilisateur reponse;
    // no secret would leave the channel without a key (every later call fails), a short one weakly keyed
    if (!ADechiffreur || !ADechiffreur->TryDechiffrer(AReponse, clair) || !LireReponseAuthentificationAS(clair, reponse)
        || reponse.SecretChiffrement.size() < TailleMinSecretCanal) {
        clair.fill('\0');
        reponse.SecretChiffrement.fill('\0');
        throw Exception(LoadResString(SServeurNonAuthentique));
    }
    AIdentUtilisateur = reponse.IdentUtilisateur;
    ANecessiteCreationSuperAdministrateur = reponse.NecessiteCreationSuperAdministrateur;
    // Has to come before the secret is overwritten below, otherwise the channel would be keyed
    // with zeros. Both logins call SeLoguer after this point, with the channel key already set.
    ActiverChiffrementCanal(reponse.SecretChiffrement);
    clair.fill('\0');
    reponse.SecretChiffrement.fill('\0');
}

// Returns an empty pointer instead of throwing when the server does not offer the service.
// Deverrouiller relies on this to tell a server without authentication from one that needs a
// manual login.
RefPtr<IServiceASAuthentification> TGestionServeurAdministreSignale::ServiceAuthentification()
{
    RefPtr<IInterface> proxy;
    if (!TryGetService(GuidDInterface<IServiceASAuthentification>(), proxy) || !proxy) return {};
    return Interroger<IServiceASAuthentification>(proxy);
}

// The result reads the other way round from a success flag: true means that a manual login is
// still needed, false that the token login succeeded. A missing service, an empty reply, a refusal
// and an untrusted reply all give true.
bool TGestionServeurAdministreSignale::AuthentifierParJeton(bool ACasHeberge, TypeJetonLogin& AJeton, uint32_t& AIdentUtilisateur,
                                                            bool* ANecessiteCreation)
{
    // Set before the early returns, so the caller reads false whenever no login took place.
    if (ANecessiteCreation) *ANecessiteCreation = false;
    const RefPtr<IServiceASAuthentification> service = ServiceAuthentification();
    if (!service) return true;
    QByteArray opaques;
    // This call is outside the try block, so an exception it raises goes to the caller instead of
    // turning into a manual login.
    const QByteArray reponse = service->AuthentificationNecessaire(ACasHeberge, opaques);
    if (reponse.isEmpty()) return true;
    try {
        bool creation = false;
        VerifierAuthenticiteServeur(CreerChiffreurAuthenticiteServeur().Get(), reponse, AIdentUtilisateur, creation);
        MemoriserIdentifiants(QString(), QString());
        TypeJetonLogin jeton;
        QString refus;
        // The token and the creation flag are handed over only once the server has accepted the
        // login; a refusal leaves AJeton untouched.
        if (service->SeLoguer(opaques, jeton, refus)) {
            GetMemorisationJeton()->Memoriser(jeton);
            AJeton = jeton;
            if (ANecessiteCreation) *ANecessiteCreation = creation;
            return false;
        }
        // The server's reason is shown, then the function falls through to the manual login.
        MessageInformation(refus, QString());
    } catch (const std::exception&) {
        // a server that cannot be trusted silently gets the manual login
    }
    return true;
}

// The password exchange in order: challenge, identification, authentication, proof of the server,
// session. The exception type matters to Deverrouiller: ESAEchecAuthentification counts as a
// refusal, any other is shown without being counted.
void TGestionServeurAdministreSignale::Authentifier(const QString& ALogin, const QString& AMotDePasse, TypeJetonLogin& AJeton,
                                                    uint32_t& AIdentUtilisateur)
{
    const RefPtr<IServiceASAuthentification> service =
        Interroger<IServiceASAuthentification>(GetServiceDeGuid(GuidDInterface<IServiceASAuthentification>()));
    // The same challenge accompanies all the later calls of this exchange. An empty one means that
    // logins are barred for the moment, raised as an ordinary exception and so not counted as a
    // refusal.
    QByteArray defi = service->InitialiserLogin();
    if (defi.isEmpty()) throw Exception(LoadResString(SAuthentificationTemporairementInterdite));
    // An empty password is passed as a default-constructed value, not as the encryption of an
    // empty text.
    TCalculsLoginVelloria calculs(LoginChiffre(ALogin),
                                  AMotDePasse.isEmpty() ? TypeMotDePasseChiffre() : TypeMotDePasseChiffre::Create(AMotDePasse),
                                  TypeMotDePasseChiffre());
    const TypeReponseIdentificationUtilisateur identification =
        service->IdentifierUtilisateur(defi, calculs.ChiffreurIdentification()->Chiffrer(defi));
    // The second cipher is computed from the server's answer to the identification, so these two
    // steps cannot be swapped or merged.
    const RefPtr<IChiffreur> chiffreur = calculs.ChiffreurAuthentification(identification);
    const QByteArray reponse = service->AuthentifierUtilisateur(defi, chiffreur->Chiffrer(defi));
    if (reponse.isEmpty()) throw ESAEchecAuthentification();
    bool creation = false;
    // The server's reply must open with the cipher derived from this login before a session is
    // requested. The creation flag is not used on this path.
    VerifierAuthenticiteServeur(chiffreur.Get(), reponse, AIdentUtilisateur, creation);
    TypeJetonLogin jeton;
    QString refus;
    if (!service->SeLoguer(defi, jeton, refus)) throw ESAEchecAuthentification(refus);
    GetMemorisationJeton()->Memoriser(jeton);
    AJeton = jeton;
}

// Works in two stages: obtain a login if the entity is locked, silently first and by dialog next,
// then tell the subscribers and release the lock. An entity already unlocked skips the first stage
// and its success notification, but still goes through the login memorisation and the release.
bool TGestionServeurAdministreSignale::Deverrouiller()
{
    bool resultat = !Verrouille;
    bool creation = false;
    QString login;   // of this unlock: empty after a silent login
    TypeJetonLogin jeton;
    uint32_t ident = 0;
    if (!resultat) {
        bool casHeberge = false;
        // The question is asked only when both conditions hold; otherwise casHeberge stays false
        // and the ordinary login applies.
        if (ModeDeverrouillageSpecialHebergement == uint8_t(TypeModeDeverrouillageSpecialHebergement::MDSH_Velloria) &&
            InstallationHebergee)
            casHeberge = MessageConfirmation(LoadResString(SQuestionDeverrouillageHebergement),
                                             LoadResString(STitreSpecialHebergement)) == mrYes;
        bool baseSansSuperAdministrateur = false;
        // False means logged in, so this branch is the success of the silent login.
        if (!AuthentifierParJeton(casHeberge, jeton, ident, &baseSansSuperAdministrateur)) {
            resultat = true;
            // a server whose base has no super-administrator yet says so: one is created first
            creation = (ControleSuperAdministrateur || baseSansSuperAdministrateur) && !casHeberge;
        } else if (!ServiceAuthentification()) {
            // no login to check the administrator's rights with: the entity stays locked
            MessageInformation(LoadResString(SServeurSansAuthentification), QString());
        } else {
            const RefPtr<IDialoguesLoginServeur> dialogues = GetDialoguesLoginServeur();
            int32_t refus = 0;
            // Without dialogues the loop does not run and the entity stays locked.
            while (dialogues && !resultat && refus < RefusMaximum) {
                QString saisi;
                TMotDePasseSaisi motDePasse;
                // Cancelling leaves the loop with resultat still false, whatever number of
                // attempts remain.
                if (!dialogues->DemanderLoginEtMotDePasse(QString(), QString(), DernierLogin, saisi, motDePasse.Texte)) break;
                // Kept before the check, so the next dialog proposes this login again even after a
                // refusal.
                DernierLogin = saisi;
                try {
                    Authentifier(saisi, motDePasse.Texte, jeton, ident);
                    MemoriserIdentifiants(saisi, motDePasse.Texte);
                    login = saisi;
                    resultat = true;
                } catch (const ESAEchecAuthentification& E) {
                    // This handler must stay ahead of the general one, which would otherwise take
                    // refusals too and leave the loop without a limit. Two refusals and one
                    // connection error still allow another attempt; a third refusal ends the loop.
                    ++refus;
                    MessageInformation(E.Message(), QString());
                } catch (const std::exception& E) {
                    // a refused right, a connection error: shown, not counted
                    MessageInformation(TexteException(E), QString());
                }
            }
        }
    }
    if (resultat) {
        bool echec = false;
        // Sent while the entity is still marked as locked, before the lock is released below. The
        // login is empty after a silent login, when the token and the identifier carry the
        // information.
        if (Verrouille) FInvocateurReussiteLogin->Invoquer()(LoginChiffre(login), jeton, ident);
        if (creation) {
            QString nouveau;
            // On success this has also memorised the new credentials, which the re-login below
            // picks up to continue as the new super-administrator.
            if (SaisirPremierSuperAdministrateur(nouveau)) {
                uint32_t nouvelIdent = 0;
                ReauthentifierAvecIdentifiantsMemorises(nouvelIdent, true);
                DernierLogin = nouveau;
            } else {
                // Giving up the creation cancels the unlock even though the token login succeeded:
                // the lock is imposed and the function returns false.
                echec = true;
            }
        }
        if (!echec) {
            FInvocateurMemorisationLogin->Invoquer()(LoginChiffre(DernierLogin));
            if (Verrouillage) Verrouillage->SetVerrouille(false);
        } else {
            if (Verrouille && Verrouillage) Verrouillage->ImposerVerrouille(true);
            resultat = false;
        }
    }
    // the exchange is over: no typed password stays behind, later re-logins go by token
    MemoriserIdentifiants(QString(), QString());
    return resultat;
}

// Repeats the entry until the server accepts the account or the user cancels. ALogin is written
// only on success.
bool TGestionServeurAdministreSignale::SaisirPremierSuperAdministrateur(QString& ALogin)
{
    const RefPtr<IServiceASGestionUtilisateurs> gestion =
        Interroger<IServiceASGestionUtilisateurs>(GetServiceDeGuid(GuidDInterface<IServiceASGestionUtilisateurs>()));
    int32_t tailleMin = 0;
    TypeOptionsGenerationMotDePasse options;
    // The server's own password rules are given to the dialog.
    gestion->RecupererOptionsGenerationMotDePasse(tailleMin, options);
    const RefPtr<IDialoguesLoginServeur> dialogues = GetDialoguesLoginServeur();
    if (!dialogues) return false;
    // Declared outside the loop, so what was typed is passed back to the dialog after an error and
    // need not be entered again.
    QString nom, prenom, login;
    TMotDePasseSaisi motDePasse;
    for (;;) {
        if (!dialogues->SaisirNouvelUtilisateur(LoadResString(STitreCreationSuperAdministrateur),
                                                LoadResString(STexteCreationSuperAdministrateur), tailleMin, options, nom,
                                                prenom, login, motDePasse.Texte))
            return false;
        try {
            gestion->CreerPremierSuperAdministrateur(nom, prenom, TypeLoginChiffre::Create(login),
                                                     TypeMotDePasseChiffre::Create(motDePasse.Texte));
            // Comes after the creation, so credentials the server refused are not memorised.
            MemoriserIdentifiants(login, motDePasse.Texte);
            ALogin = login;
            return true;
        } catch (const std::exception& E) {
            MessageInformationSansTitre(TexteException(E));
        }
    }
}

// Uses the memorised login and password if there are any, otherwise the memorised token. If
// neither exists or the attempt fails, the lock is imposed and false is returned.
bool TGestionServeurAdministreSignale::ReauthentifierAvecIdentifiantsMemorises(uint32_t& AIdentUtilisateur, bool APrevenirAbonnes)
{
    QString login;
    TMotDePasseSaisi motDePasse;
    bool reussi = false;
    if (RecupererIdentifiantsMemorises(login, motDePasse.Texte)) {
        // The refresh is held off while the old token is dropped, the session closed and the new
        // login made. Exceptions derived from std::exception are absorbed below, so after such a
        // failure too the refresh is turned on again.
        ActiverActualisation(false);
        GetMemorisationJeton()->Oublier();
        GetGestionSessions()->FermerSessionCourante();
        try {
            TypeJetonLogin jeton;
            uint32_t ident = 0;
            Authentifier(login, motDePasse.Texte, jeton, ident);
            // Written after Authentifier has returned, so a failed attempt leaves the caller's
            // identifier unchanged.
            AIdentUtilisateur = ident;
            if (APrevenirAbonnes) FInvocateurReussiteLogin->Invoquer()(LoginChiffre(login), jeton, ident);
            reussi = true;
        } catch (const std::exception&) {
        }
        ActiverActualisation(true);
    } else if (GetMemorisationJeton()->EstMemorise()) {
        // no password is kept past an unlock: the server's token of the session logs in again
        try {
            // the subscribers get the token of this login, never the one it replaces
            TypeJetonLogin jeton;
            uint32_t ident = 0;
            // False again means success. The hosted case is not proposed here, and no creation
            // flag is requested.
            if (!AuthentifierParJeton(false, jeton, ident)) {
                AIdentUtilisateur = ident;
                if (APrevenirAbonnes) FInvocateurReussiteLogin->Invoquer()(LoginChiffre(QString()), jeton, ident);
                reussi = true;
            }
        } catch (const std::exception&) {
        }
    }
    // One place for all the failures, including the case where nothing was memorised.
    if (!reussi && Verrouillage) Verrouillage->ImposerVerrouille(true);
    return reussi;
}
