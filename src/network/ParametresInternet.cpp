#include "network/ParametresInternet.h"
#include "core/Exception.h"
#include "core/ResourceString.h"
#include "core/TempsUtc.h"

VW_RESOURCESTRING(SParametresEnvoiIncomplets, "Les paramètres d'envoi des e-mails sont incomplets.");

namespace {

// A value never given holds no bytes: it reads as the empty text.
template <typename V>
QString EnClair(const V& AValeur)
{
    return AValeur.FValeurChiffree.isEmpty() ? QString() : AValeur.EnClair();
}

template <typename V>
void Initialiser(V& AValeur)
{
    if (AValeur.FValeurChiffree.isEmpty()) AValeur = V::Create(QString());
}

template <typename V>
bool MemeValeur(const V& A, const V& B)
{
    if (A.FValeurChiffree.isEmpty() || B.FValeurChiffree.isEmpty()) return EnClair(A) == EnClair(B);
    return A.MemeValeurQue(B);
}

[[noreturn]] void ParametresIncompletsErreur()
{
    throw Exception(LoadResString(SParametresEnvoiIncomplets));
}

} // namespace

// --- sender accounts

bool TypeInfoExpediteurSmtp::ParametresIncomplets() const
{
    return !(Confirmes && !NomEtAdresse.Nom.isEmpty() && !NomEtAdresse.Adresse.isEmpty()
             && (!ConserverUneCopie || !AdresseDesCopies.isEmpty()));
}

TypeInfoExpediteurSmtp TypeInfoExpediteurSmtp::Dupliquer() const
{
    TypeInfoExpediteurSmtp copie = *this;
    copie.CleRecuperation = CleRecuperation.Dupliquer();
    return copie;
}

bool TypeComptesExpediteur::ParametresIncomplets() const
{
    for (const auto& info : InfoExpediteurs)
        if (info.NomEtAdresse.Adresse == CompteUtilise) return info.ParametresIncomplets();
    return true;
}

TypeInfoExpediteurSmtp TypeComptesExpediteur::GetInfoExpediteur() const
{
    for (const auto& info : InfoExpediteurs)
        if (info.NomEtAdresse.Adresse == CompteUtilise) return info.Dupliquer();
    TypeInfoExpediteurSmtp defaut = InfoExpediteurParDefaut();
    defaut.NomEtAdresse.Adresse = CompteUtilise;
    return defaut;
}

void TypeComptesExpediteur::AjouterInfoExpediteur(const TypeInfoExpediteurSmtp& AInfoExpediteur)
{
    CompteUtilise = AInfoExpediteur.NomEtAdresse.Adresse;
    for (auto& info : InfoExpediteurs)
        if (info.NomEtAdresse.Adresse == CompteUtilise) {
            info = AInfoExpediteur.Dupliquer();
            return;
        }
    InfoExpediteurs.push_back(AInfoExpediteur.Dupliquer());
}

TypeComptesExpediteur TypeComptesExpediteur::Dupliquer() const
{
    TypeComptesExpediteur copie;
    copie.CompteUtilise = CompteUtilise;
    copie.EnvoyerSurLeServeur = EnvoyerSurLeServeur;
    for (const auto& info : InfoExpediteurs) copie.InfoExpediteurs.push_back(info.Dupliquer());
    return copie;
}

// --- OAuth 2

bool TypeConfigOAuthSmtp::ParametresIncomplets(bool AJetonsRequis) const
{
    if (PointTermJeton.isEmpty() || Etendue.isEmpty()) return true;
    if (AJetonsRequis && !AvecJetons) return true;
    if (EnClair(IdClient).isEmpty()) return true;
    const QString& pointTerm = Scenario == TypeScenarioOAuth::soaCodeGrant ? PointTermAutorisation : PointTermPeripherique;
    return pointTerm.isEmpty();
}

bool TypeConfigOAuthSmtp::JetonsOAuthAMettreAJour() const
{
    return JetonsOAuthAMettreAJour(MsDepuis1601Courant());
}

bool TypeConfigOAuthSmtp::JetonsOAuthAMettreAJour(int64_t AMaintenantMs1601) const
{
    return ExpirationJetonAcces < AMaintenantMs1601;
}

bool TypeConfigOAuthSmtp::EstVide() const
{
    return PointTermAutorisation.isEmpty() && PointTermJeton.isEmpty() && PointTermPeripherique.isEmpty()
           && Etendue.isEmpty() && EnClair(IdClient).isEmpty() && EnClair(SecretClient).isEmpty();
}

bool TypeConfigOAuthSmtp::MemeValeurQue(const TypeConfigOAuthSmtp& B) const
{
    if (Scenario != B.Scenario || PointTermAutorisation != B.PointTermAutorisation || PointTermJeton != B.PointTermJeton
        || PointTermPeripherique != B.PointTermPeripherique || Etendue != B.Etendue || Pkce != B.Pkce
        || AvecJetons != B.AvecJetons || ExpirationJetonAcces != B.ExpirationJetonAcces)
        return false;
    if (!MemeValeur(IdClient, B.IdClient) || !MemeValeur(SecretClient, B.SecretClient)) return false;
    return !AvecJetons || (MemeValeur(JetonAcces, B.JetonAcces) && MemeValeur(JetonActualisation, B.JetonActualisation));
}

void TypeConfigOAuthSmtp::InitialiserValeursChiffrees()
{
    Initialiser(IdClient);
    Initialiser(SecretClient);
    Initialiser(JetonAcces);
    Initialiser(JetonActualisation);
}

TypeConfigOAuthSmtp TypeConfigOAuthSmtp::Dupliquer() const
{
    TypeConfigOAuthSmtp copie = *this;
    copie.IdClient = IdClient.Dupliquer();
    copie.SecretClient = SecretClient.Dupliquer();
    copie.JetonAcces = JetonAcces.Dupliquer();
    copie.JetonActualisation = JetonActualisation.Dupliquer();
    return copie;
}

// --- SMTP

bool TypeConfigSmtp::ParametresIncomplets() const
{
    if (!Confirmes || NomServeur.isEmpty() || PortTcpServeur == 0) return true;
    if (!AvecAuthentification) return false;
    if (EnClair(Identifiant).isEmpty()) return true;
    if (GenreAuthentification == TypeGenreAuthentificationSmtp::gasIdentifiantMotDePasse) return EnClair(MotDePasse).isEmpty();
    return ConfigOAuth.ParametresIncomplets(true);
}

bool TypeConfigSmtp::JetonsOAuthAMettreAJour() const
{
    return AvecAuthentification && GenreAuthentification == TypeGenreAuthentificationSmtp::gasOAuth
           && ConfigOAuth.JetonsOAuthAMettreAJour();
}

void TypeConfigSmtp::Verifier() const
{
    if (ParametresIncomplets()) ParametresIncompletsErreur();
}

bool TypeConfigSmtp::Equals(const TypeConfigSmtp& B) const
{
    return NomServeur == B.NomServeur && PortTcpServeur == B.PortTcpServeur && AvecAuthentification == B.AvecAuthentification
           && MemeValeur(Identifiant, B.Identifiant) && GenreAuthentification == B.GenreAuthentification
           && MemeValeur(MotDePasse, B.MotDePasse) && ConfigOAuth.MemeValeurQue(B.ConfigOAuth)
           && TLSImplicite == B.TLSImplicite && SansChiffrement == B.SansChiffrement
           && AccepterAnciennesVersionsTLS == B.AccepterAnciennesVersionsTLS && TimeOut == B.TimeOut;
}

QString TypeConfigSmtp::Adresse() const
{
    return NomServeur + u':' + QString::number(PortTcpServeur);
}

void TypeConfigSmtp::InitialiserValeursChiffrees()
{
    Initialiser(Identifiant);
    Initialiser(MotDePasse);
    ConfigOAuth.InitialiserValeursChiffrees();
}

TypeConfigSmtp TypeConfigSmtp::Dupliquer() const
{
    TypeConfigSmtp copie = *this;
    copie.Identifiant = Identifiant.Dupliquer();
    copie.MotDePasse = MotDePasse.Dupliquer();
    copie.ConfigOAuth = ConfigOAuth.Dupliquer();
    return copie;
}

bool TypeParametresSmtp::ParametresIncomplets() const
{
    return ComptesExpediteur.ParametresIncomplets()
           || (!ComptesExpediteur.EnvoyerSurLeServeur && ConfigSmtp.ParametresIncomplets());
}

bool TypeParametresSmtp::JetonsOAuthAMettreAJour() const
{
    return !ComptesExpediteur.EnvoyerSurLeServeur && ConfigSmtp.JetonsOAuthAMettreAJour();
}

void TypeParametresSmtp::Verifier() const
{
    if (ParametresIncomplets()) ParametresIncompletsErreur();
}

void TypeParametresSmtp::InitialiserValeursChiffrees()
{
    for (auto& info : ComptesExpediteur.InfoExpediteurs) Initialiser(info.CleRecuperation);
    ConfigSmtp.InitialiserValeursChiffrees();
}

TypeParametresSmtp TypeParametresSmtp::Dupliquer() const
{
    return {ComptesExpediteur.Dupliquer(), ConfigSmtp.Dupliquer()};
}

bool TypeInfosEnvoiMailServeur::Equals(const TypeInfosEnvoiMailServeur& B) const
{
    return EnvoiMailParApiPossible == B.EnvoiMailParApiPossible && EnvoiMailParApi == B.EnvoiMailParApi
           && NomExpediteurServeur == B.NomExpediteurServeur && AdresseExpediteurServeurApi == B.AdresseExpediteurServeurApi
           && AdresseExpediteurServeurSmtp == B.AdresseExpediteurServeurSmtp && DomaineServeurSmtp == B.DomaineServeurSmtp
           && ListeDomainesAutorises == B.ListeDomainesAutorises
           && DesactivationProtectionDomaineNonAutorise == B.DesactivationProtectionDomaineNonAutorise;
}

bool TypeParametresEmail::ParametresIncomplets() const
{
    return !MethodeEnvoiEMail || !MethodeEnvoiEMail->ParametresComplets();
}

void TypeParametresEmail::Verifier() const
{
    if (ParametresIncomplets()) ParametresIncompletsErreur();
}

// --- defaults

TypeComptesExpediteur ComptesExpediteurParDefaut()
{
    TypeComptesExpediteur c;
    c.EnvoyerSurLeServeur = true;
    return c;
}

TypeInfoExpediteurSmtp InfoExpediteurParDefaut()
{
    TypeInfoExpediteurSmtp i;
    i.TousEnCopieCachee = true;
    i.EnvoyerSurLeServeur = true;
    i.UtiliserIdentiteConnecte = true;
    return i;
}

TypeParametresSmtp ParametresSmtpParDefaut()
{
    TypeParametresSmtp p;
    p.ConfigSmtp.PortTcpServeur = 587;
    p.ConfigSmtp.TimeOut = 10000;
    return p;
}

bool DomaineExpediteurAutorise(const QString& AAdresseExpediteur, const QString& ANomHoteSmtp,
                               const QString& AListeDomainesAutorises)
{
    // an address without a domain matches nothing, not even an empty element of the list
    const qsizetype arobase = AAdresseExpediteur.indexOf(u'@');
    if (arobase < 0 || arobase + 1 == AAdresseExpediteur.size()) return false;
    const QString domaine = u'.' + AAdresseExpediteur.mid(arobase + 1);
    // host names are not case-sensitive
    if (ANomHoteSmtp.endsWith(domaine, Qt::CaseInsensitive)) return true;
    const QStringList autorises = AListeDomainesAutorises.split(u';');
    for (const QString& a : autorises)
        if ((u'.' + a).compare(domaine, Qt::CaseInsensitive) == 0) return true;
    return false;
}
