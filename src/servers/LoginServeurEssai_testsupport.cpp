/*
 * Plays the server side of a challenge login so that tests can accept, refuse or falsify it. An
 * attempt runs InitialiserLogin, IdentifierUtilisateur, then AuthentifierUtilisateur, and
 * FUtilisateur carries the user found from the second call to the third. An accepted answer leaves
 * its secret in DernierSecret, which the publishing service reads straight after the call to key
 * the caller's channel. A login by token takes a shorter path through AuthentificationNecessaire.
 */
#include "servers/LoginServeurEssai_testsupport.h"
#include "communication/Interlocuteur.h"
#include "security/CleAuthenticiteServeurs.h"
#include "security/FabriqueChiffreurs.h"
#include "sessions/login/CalculsLoginVelloria.h"

// Layout: the identifier in four bytes, lowest first, then the flag byte, then the secret to the
// end. Identifier 100 gives 64 00 00 00 in hexadecimal, and a 24-byte secret makes 29 bytes in
// all.
QByteArray OctetsReponseAuthentificationAS(uint32_t AIdent, uint8_t ACreation, const QByteArray& ASecret)
{
    QByteArray r;
    for (int i = 0; i < 4; ++i) r.append(char(AIdent >> (8 * i) & 0xFF));
    r.append(char(ACreation));
    return r + ASecret;
}

namespace {

// The key texts written out as the servers write them, not taken from the console's unit: a
// console that built them otherwise fails every login against this server.
QString CleIdentificationServeurEssai(const QString& ALogin)
{
    return u'$' + PreparerPourComparaison(ALogin, OptionsComparaisonCleIdentification) + u'$';
}

// Binds the login and the password digest into one key text: a prepared login L and a digest E
// give $L-E$. A wrong login or a wrong password therefore leads to a different key.
QString CleAuthentificationServeurEssai(const QString& ALogin, uint16_t AModeLogin, const QString& AEmpreinte)
{
    return u'$' + PreparerPourComparaison(ALogin, AModeLogin) + u'-' + AEmpreinte + u'$';
}

} // namespace

QByteArray TServeurLoginEssai::Repondre(const QByteArray& AChiffree)
{
    // The replacement happens after DernierSecret is set, so a falsified answer that is not empty
    // still makes the service key its end of the channel with the real secret.
    return Falsifier ? Falsifier(AChiffree) : AChiffree;
}

QByteArray TServeurLoginEssai::AuthentificationNecessaire(bool ACasHeberge, TSortie<QByteArray> ADonneesOpaques)
{
    // Recorded before the token is tested, so refused calls appear in the list too.
    CasHeberges << ACasHeberge;
    if (!JetonValide) return {};
    ADonneesOpaques = QByteArrayLiteral("login par jeton");
    DernierSecret = OctetsAleatoires(TailleSecret);
    return Repondre(CreerChiffreurAuthenticiteServeur()->Chiffrer(OctetsReponseAuthentificationAS(IdentJeton, OctetCreation, DernierSecret)));
}

QByteArray TServeurLoginEssai::InitialiserLogin()
{
    // The counter rises before the comparison, so PanneAuDefi = 2 lets the first challenge through
    // and breaks the second. The default 0 breaks none, as the first challenge is already number
    // 1. Refused challenges are counted as well.
    if (++Defis == PanneAuDefi) throw EExceptionSerialisable(QStringLiteral("La connexion avec le serveur a été interrompue."));
    // A new challenge forgets the user of the previous attempt, so authentication fails until an
    // identification succeeds again.
    FUtilisateur = -1;
    if (RefuserLogins) return {};
    return OctetsAleatoires(32);
}

TypeReponseIdentificationUtilisateur TServeurLoginEssai::IdentifierUtilisateur(QByteArray& ADonneesOpaquesLogin,
                                                                               const QByteArray& AReponseDefiIdentification)
{
    FUtilisateur = -1;
    // The login is not passed in: the user is the one whose key makes the response match the
    // opaque data. The loop does not stop at a match, so the last of several matching users is
    // kept.
    for (int i = 0; i < Utilisateurs.size(); ++i)
        if (CreerChiffreurAESDepuisChaine(CleIdentificationServeurEssai(Utilisateurs[i].Login))
                ->DechiffrementEgal(ADonneesOpaquesLogin, AReponseDefiIdentification))
            FUtilisateur = i;
    // an unknown login gets an answer all the same: the refusal comes with the password
    return {ModeLogin, ModeMotDePasse, TypeMotDePasseChiffre::Create(Alea).EnHexa()};
}

QByteArray TServeurLoginEssai::AuthentifierUtilisateur(QByteArray& ADonneesOpaquesLogin, const QByteArray& AReponseDefiAuthentification)
{
    // An unknown login and a wrong password both give an empty answer, so the caller cannot tell
    // them apart.
    if (FUtilisateur < 0) return {};
    const TUtilisateurEssai& u = Utilisateurs[FUtilisateur];
    // Uses the same Alea and ModeMotDePasse that IdentifierUtilisateur sent. A test that changes
    // them between the two calls can make the digests differ.
    const QString empreinte = CalculerEmpreinteMotDePasse(Alea, u.MotDePasse, BitsOptionsComparaison(ModeMotDePasse));
    const RefPtr<IChiffreur> chiffreur =
        CreerChiffreurAESDepuisChaine(CleAuthentificationServeurEssai(u.Login, BitsOptionsComparaison(ModeLogin), empreinte));
    if (!chiffreur->DechiffrementEgal(ADonneesOpaquesLogin, AReponseDefiAuthentification)) return {};
    DernierSecret = OctetsAleatoires(TailleSecret);
    // Enciphered with the key that has just been checked, so reading the answer takes the same
    // login and password digest.
    return Repondre(chiffreur->Chiffrer(OctetsReponseAuthentificationAS(u.Ident, OctetCreation, DernierSecret)));
}

// The opaque data is ignored: RefusSeLoguer alone decides. Each accepted call creates a new token
// and keeps it in Jetons, where a test can compare it.
bool TServeurLoginEssai::SeLoguer(const QByteArray&, TSortie<TypeJetonLogin> AJetonObtenu, TSortie<QString> AMessageRefus)
{
    if (!RefusSeLoguer.isEmpty()) {
        AMessageRefus = RefusSeLoguer;
        return false;
    }
    const TypeJetonLogin jeton = TGUID::Creer();
    Jetons << jeton;
    AJetonObtenu = jeton;
    return true;
}

void TServeurLoginEssai::RecupererOptionsGenerationMotDePasse(TSortie<int32_t> ATailleMin,
                                                             TSortie<TypeOptionsGenerationMotDePasse> AOptions)
{
    ATailleMin = TailleMinMotDePasse;
    AOptions = TypeOptionsGenerationMotDePasse();
}

void TServeurLoginEssai::CreerPremierSuperAdministrateur(const QString&, const QString&, const TypeLoginChiffre& ALogin,
                                                          const TypeMotDePasseChiffre& AMotDePasse)
{
    if (!ErreurCreation.isEmpty()) {
        // Copied and cleared before the throw, so the error serves once and the next creation
        // succeeds.
        const QString e = ErreurCreation;
        ErreurCreation.clear();
        throw EExceptionSerialisable(e);
    }
    // Identifiers start at 100 plus the users already present: 100 on an empty list, then 101.
    // Login and password are kept in clear because the keys are recomputed from them at each
    // attempt.
    Utilisateurs << TUtilisateurEssai{ALogin.EnClair(), AMotDePasse.EnClair(), uint32_t(100 + Utilisateurs.size())};
}

// --- TServiceLoginServeurEssai ---

void TServiceLoginServeurEssai::ChiffrerCanalAppelant(const QByteArray& ASecret)
{
    // The route is that of the call being served, so this must run inside that call. When no route
    // or channel is found, the channel is left without the key and no error is raised.
    TypeInfoRoutageInterlocuteur route;
    auto* interlocuteur = dynamic_cast<TInterlocuteur*>(FInterlocuteur);
    if (!interlocuteur || !interlocuteur->TryGetRoute(interlocuteur->GetIdSourceAppelCourant(), route)) return;
    if (const RefPtr<IIntermediaireCommunication> canal = Interroger<IIntermediaireCommunication>(route.Intermediaire))
        canal->SetCleSession(ASecret);
}

QByteArray TServiceLoginServeurEssai::AuthentificationNecessaire(bool ACasHeberge, TSortie<QByteArray> ADonneesOpaques)
{
    const QByteArray r = Serveur->AuthentificationNecessaire(ACasHeberge, ADonneesOpaques);
    // An empty answer is a refusal and must leave the channel's key alone, since DernierSecret may
    // still hold the secret of an earlier login.
    if (!r.isEmpty()) ChiffrerCanalAppelant(Serveur->DernierSecret);
    return r;
}

QByteArray TServiceLoginServeurEssai::AuthentifierUtilisateur(QByteArray& ADonneesOpaquesLogin,
                                                             const QByteArray& AReponseDefiAuthentification)
{
    const QByteArray r = Serveur->AuthentifierUtilisateur(ADonneesOpaquesLogin, AReponseDefiAuthentification);
    if (!r.isEmpty()) ChiffrerCanalAppelant(Serveur->DernierSecret);
    return r;
}

void TServiceLoginServeurEssai::DeclarerProxies()
{
    // the login travels before any session key: under the connection cipher, without a token
    const RefPtr<TInfoServiceInvocable> a = DescriptionDe<IServiceASAuthentification>();
    for (int32_t i = 3; i < a->GetNombreMethodes(); ++i) a->GetMethode(i)->AutorisationsSpeciales = DrapeauxMessage::ChiffrementConnexion;
    AjouterProxy(RefPtr<TProxyGeneriqueServiceInvocable>(NewObject<TProxyGeneriqueServiceInvocable>(a.Get(), 0xFFFFFFFF, false)).Get());
    const RefPtr<TInfoServiceInvocable> g = DescriptionDe<IServiceASGestionUtilisateurs>();
    // The user service needs the same marking, because the password rules and the first
    // administrator are also dealt with before a session exists.
    for (int32_t i = 3; i < g->GetNombreMethodes(); ++i) g->GetMethode(i)->AutorisationsSpeciales = DrapeauxMessage::ChiffrementConnexion;
    AjouterProxy(RefPtr<TProxyGeneriqueServiceInvocable>(NewObject<TProxyGeneriqueServiceInvocable>(g.Get(), 0xFFFFFFFF, false)).Get());
}
